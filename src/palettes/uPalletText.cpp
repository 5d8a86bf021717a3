/*
 * Edits the rich text of one rich-text or text-art object in a text box, with a tool bar for face,
 * size, bold, italic, underline, alignment, background and merge fields, and a second page listing
 * text-art effects as pictures. BindObject picks BindRichText, BindTextArt or Unbind; these load
 * the object's RTF with Updating set, so the editor's own signals run no command while loading.
 * After that, each change in the editor reaches EditorChanged, and RunTextCommand writes the
 * document back as RTF through an undo command. Changes made inside Formatting become "Text
 * Format" steps; plain typing becomes "Typing" steps, which merge while a burst lasts. Effect
 * pictures are drawn once and kept in a static cache shared by every list.
 */
#include "palettes/uPalletText.h"

#include "base/Exceptions.h"
#include "base/Graphics.h"
#include "base/Services.h"
#include "objects/FormatCmd.h"
#include "palettes/PaletteHost.h"
#include "palettes/PaletteWidgets.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"
#include "text/oDrawRichText.h"
#include "text/oDrawTextArt.h"
#include "undo/UndoMngr.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <exception>

namespace {

// The word the effect pictures bend.
const QByteArray PictureWord = R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}}\pard\f0\b\fs40 Abc\par})";

// Draws the word "Abc" centred in a square picture for the indexes that are not engine effects: 0
// filled, 1 outlined, 14 with a grey shadow 3 px down-right, 15 turned upright, any other index
// filled with a blue-to-red blend.
QImage PlainPicture(int Index) {
    QImage img = ScreenImage(QSize(EffectPictureSize, EffectPictureSize));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPixelSize(20);
    QPainterPath word;
    word.addText(0, 0, f, QStringLiteral("Abc"));
    const QRectF b = word.boundingRect();
    QTransform t;
    // addText puts the baseline at y 0, so the word lies mostly above the origin; this shift moves
    // the centre of its box onto the centre of the picture.
    t.translate(EffectPictureSize / 2.0 - b.center().x(), EffectPictureSize / 2.0 - b.center().y());
    word = t.map(word);
    const QColor ink(0, 0, 128);
    switch (Index) {
    case 0: // plain text
        p.fillPath(word, ink);
        break;
    case 1: // outline only
        p.strokePath(word, QPen(ink, 1.2));
        break;
    case 14: // with a shadow
        p.fillPath(word.translated(3, 3), QColor(150, 150, 150));
        p.fillPath(word, ink);
        break;
    case 15: { // standing upright
        QTransform r;
        // Turns about the picture's centre (move there, rotate, move back), so the upright word
        // stays centred; with y pointing down, -90 makes it read from bottom to top.
        r.translate(EffectPictureSize / 2.0, EffectPictureSize / 2.0);
        r.rotate(-90);
        r.translate(-EffectPictureSize / 2.0, -EffectPictureSize / 2.0);
        p.fillPath(r.map(word), ink);
        break;
    }
    default: { // a blend
        // b is the box before the shift, so t.dy() is added to make the blend span the moved word
        // from top to bottom.
        QLinearGradient g(0, b.top() + t.dy(), 0, b.bottom() + t.dy());
        g.setColorAt(0, QColor(0, 0, 200));
        g.setColorAt(1, QColor(200, 0, 0));
        p.fillPath(word, g);
        break;
    }
    }
    return img;
}

// Renders one effect with the real text-art engine: a throwaway object gets the effect and the
// sample word, and its warped path is scaled to fit the square.
QImage EnginePicture(int Effect) {
    QImage img = ScreenImage(QSize(EffectPictureSize, EffectPictureSize));
    try {
        TDrawTextArt art;
        // A tall frame: the round and arch effects bend by a part of the height, which must show at
        // this size.
        art.Width = 40;
        art.Height = 48;
        art.SetEffectKind(std::uint8_t(Effect));
        art.SetRtfText(PictureWord);
        art.EnsureEffect();
        const QPainterPath& path = art.GetWarpedPath();
        const QRectF b = path.boundingRect();
        // An empty box also has a zero width or height, which would make the scale below divide by
        // zero.
        if (b.isEmpty())
            return img;
        const double margin = 3;
        // One scale for both axes keeps the shape's proportions, and the smaller ratio makes both
        // sides fit. Example: with room R = size − 6 and a path box of 60×20, s = min(R/60, R/20)
        // = R/60, so the width decides.
        const double s = std::min((EffectPictureSize - 2 * margin) / b.width(),
                                  (EffectPictureSize - 2 * margin) / b.height());
        gp::Graphics g(&img);
        g.SetSmoothing(true);
        QTransform m;
        // Points take these steps in reverse: path centre to the origin, then the scale, then onto
        // the picture's centre.
        m.translate(EffectPictureSize / 2.0, EffectPictureSize / 2.0);
        m.scale(s, s);
        m.translate(-b.center().x(), -b.center().y());
        g.SetWorldTransform(m);
        // Opaque navy, the same ink as the plain pictures, so every picture in the list has one
        // colour.
        g.FillPath(gp::Brush::Solid(0xFF000080), path);
    } catch (const std::exception&) {
        // A picture the engine cannot make stays empty; the effect itself still works.
    }
    return img;
}

// Paints the items normally, then a focus rectangle around the item of the bound text art's effect,
// so that the current effect stays marked when the list's selection moves.
class TEffectMarkDelegate : public QStyledItemDelegate {
  public:
    // Parented to the palette, so it is deleted with it; the palette is asked again at each paint,
    // so the mark follows the bound object's current effect.
    TEffectMarkDelegate(TfmText* Palette) : QStyledItemDelegate(Palette), palette_(Palette) {}
    void paint(QPainter* P, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
        QStyledItemDelegate::paint(P, Option, Index);
        // MarkedEffect is -1 while no text art is bound, so no row is marked.
        if (Index.row() != palette_->MarkedEffect())
            return;
        QStyleOptionFocusRect fr;
        // Inset by one pixel so the focus frame sits inside the cell and does not touch its
        // neighbours.
        fr.rect = Option.rect.adjusted(1, 1, -1, -1);
        fr.state = QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
        fr.backgroundColor = Option.palette.color(QPalette::Base);
        const QWidget* w = Option.widget;
        (w ? w->style() : QApplication::style())->drawPrimitive(QStyle::PE_FrameFocusRect, &fr, P, w);
        // Focus rectangles are faint in some styles; the mark must show in every one.
        P->save();
        P->setPen(QPen(Option.palette.color(QPalette::Text), 1, Qt::DotLine));
        // A one-pixel pen draws a rectangle one pixel wider and taller than asked, so the
        // rectangle is shrunk by one to stay inside fr.rect.
        P->drawRect(fr.rect.adjusted(0, 0, -1, -1));
        P->restore();
    }

  private:
    TfmText* palette_;
};

// The values 0, 1 and 2 are also the Which values that StyleClicked takes.
enum TCharStyle { csBold, csItalic, csUnderline };

// The letter is the language's own (B, I, U in English); the button's font shows the style itself.
QToolButton* StyleButton(QWidget* Parent, const char* Name, TCharStyle Style, const QString& Letter,
                         const QString& Tip) {
    auto* b = new QToolButton(Parent);
    b->setObjectName(QLatin1String(Name));
    b->setCheckable(true);
    b->setText(Letter);
    b->setToolTip(Tip);
    QFont f = b->font();
    f.setBold(Style == csBold);
    f.setItalic(Style == csItalic);
    f.setUnderline(Style == csUnderline);
    b->setFont(f);
    return b;
}

// Makes a checkable button whose 16×16 icon shows four lines of widths 14, 9, 12 and 7, aligned by
// Tag: 0 flush at x 1, 1 ending at x 14 (x = 15 − w), 2 centred (w 9 gives x 3 to 11). Tag is also
// kept as the "tag" property, which the constructor reads back for AlignClicked.
QToolButton* AlignButton(QWidget* Parent, const char* Name, int Tag, const QString& Tip) {
    auto* b = new QToolButton(Parent);
    b->setObjectName(QLatin1String(Name));
    b->setCheckable(true);
    b->setToolTip(Tip);
    b->setProperty("tag", Tag);
    QPixmap pm = ScreenPixmap(QSize(16, 16));
    QPainter p(&pm);
    p.setPen(QPen(Qt::black, 1));
    const int widths[4] = {14, 9, 12, 7};
    for (int i = 0; i < 4; ++i) {
        const int w = widths[i];
        const int x = Tag == 0 ? 1 : Tag == 1 ? 15 - w : (16 - w) / 2;
        p.drawLine(x, 2 + i * 4, x + w - 1, 2 + i * 4);
    }
    b->setIcon(QIcon(pm));
    return b;
}

} // namespace

// Names exist only for kinds 2 to 13 (names[Kind − 2]); any other kind gets an empty string.
// QT_TRANSLATE_NOOP only marks the strings, and the translation is made at each call.
QString EffectName(int Kind) {
    static const char* const names[] = {QT_TRANSLATE_NOOP("Zarvello", "Perspective Left"),
                                        QT_TRANSLATE_NOOP("Zarvello", "Perspective Right"),
                                        QT_TRANSLATE_NOOP("Zarvello", "Perspective Bottom"),
                                        QT_TRANSLATE_NOOP("Zarvello", "Perspective Top"),
                                        QT_TRANSLATE_NOOP("Zarvello", "Inflate"),
                                        QT_TRANSLATE_NOOP("Zarvello", "Squeeze"),
                                        QT_TRANSLATE_NOOP("Zarvello", "Round Top"),
                                        QT_TRANSLATE_NOOP("Zarvello", "Round Bottom"),
                                        QT_TRANSLATE_NOOP("Zarvello", "Arch Top"),
                                        QT_TRANSLATE_NOOP("Zarvello", "Arch Bottom"),
                                        QT_TRANSLATE_NOOP("Zarvello", "Arch Up"),
                                        QT_TRANSLATE_NOOP("Zarvello", "Arch Down")};
    return Kind >= 2 && Kind <= 13 ? QCoreApplication::translate("Zarvello", names[Kind - 2]) : QString();
}

// Adds one item per effect kind, from FirstEffectKind to LastEffectKind, with its picture and
// name; the kind is stored under Qt::UserRole.
void FillEffectList(QListWidget* List) {
    List->setViewMode(QListView::IconMode);
    List->setIconSize(QSize(EffectPictureSize, EffectPictureSize));
    // Room for a name of two lines under each picture: longer names wrap instead of being cut.
    const int line = List->fontMetrics().lineSpacing();
    // Each cell is 70 px wider than the picture, and as tall as the picture plus two text lines
    // and 10 px of spacing.
    List->setGridSize(QSize(EffectPictureSize + 70, EffectPictureSize + 2 * line + 10));
    List->setWordWrap(true);
    List->setMovement(QListView::Static);
    List->setResizeMode(QListView::Adjust);
    for (int kind = FirstEffectKind; kind <= LastEffectKind; ++kind) {
        auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(EffectPicture(kind))), EffectName(kind));
        item->setToolTip(EffectName(kind));
        item->setData(Qt::UserRole, kind);
        List->addItem(item);
    }
}

// Builds each picture on first request and keeps it in a static array for the life of the process.
// An index out of range gives a null image. An engine picture that failed is blank but not null,
// so it stays cached and is never retried.
QImage EffectPicture(int Index) {
    static QImage cache[EffectPictureCount];
    if (Index < 0 || Index >= EffectPictureCount)
        return {};
    QImage& img = cache[Index];
    // Indexes in the effect range come from the engine; all others, such as 0, 1, 14 and 15, are
    // drawn by PlainPicture.
    if (img.isNull())
        img = WithLightEdge(Index >= FirstEffectKind && Index <= LastEffectKind ? EnginePicture(Index)
                                                                                : PlainPicture(Index));
    return img;
}

// Builds page 0 (tool bar, field row, editor) and page 1 (the effect list), connects the controls,
// then starts unbound. RtfOf is the serialiser that RunTextCommand calls; here it is set to
// WriteRtf.
TfmText::TfmText(TPaletteHost* AHost)
    : TfmPallet(AHost, QStringLiteral("TEXT"), QCoreApplication::translate("Zarvello", "Text"),
                QSize(515, 283)) {
    setObjectName(QStringLiteral("fmText"));
    RtfOf = [](const QTextDocument& Doc) { return QByteArray::fromStdString(WriteRtf(Doc)); };

    TabSheet1 = new QWidget(pc);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    auto* l1 = new QVBoxLayout(TabSheet1);
    l1->setContentsMargins(0, 0, 0, 0);
    l1->setSpacing(0);
    ToolBar1 = new QToolBar(TabSheet1);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setIconSize(QSize(16, 16));
    FontName = new QComboBox(ToolBar1);
    FontName->setObjectName(QStringLiteral("FontName"));
    FontName->setToolTip(QCoreApplication::translate("Zarvello", "Font Name"));
    FontName->setMinimumContentsLength(14);
    FontName->setEditable(true);
    FontName->setInsertPolicy(QComboBox::NoInsert);
    FontSize = new QLineEdit(QStringLiteral("0"), ToolBar1);
    FontSize->setObjectName(QStringLiteral("FontSize"));
    FontSize->setToolTip(QCoreApplication::translate("Zarvello", "Font Size"));
    FontSize->setStatusTip(QCoreApplication::translate("Zarvello", "Select font size"));
    FontSize->setFixedWidth(36);
    UpDown1 = new QWidget(ToolBar1);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    auto* ud = new QVBoxLayout(UpDown1);
    ud->setContentsMargins(0, 0, 0, 0);
    ud->setSpacing(0);
    for (int step : {1, -1}) {
        auto* b = new QToolButton(UpDown1);
        b->setObjectName(step > 0 ? QStringLiteral("UpDown1Up") : QStringLiteral("UpDown1Down"));
        b->setArrowType(step > 0 ? Qt::UpArrow : Qt::DownArrow);
        b->setFixedSize(14, 11);
        b->setAutoRaise(true);
        ud->addWidget(b);
        // Steps the size box by one: text that is not a number counts as 10, and the result is
        // never below 1. "12" up gives 13, an empty box down gives 9, and "1" down stays 1.
        // setText does not emit textEdited, so the size is applied here directly.
        connect(b, &QToolButton::clicked, this, [this, step] {
            bool ok = false;
            const int v = FontSize->text().toInt(&ok);
            FontSize->setText(QString::number(std::max(1, (ok ? v : 10) + step)));
            FontSizeChanged();
        });
    }
    ToolButton2 = new QToolButton(ToolBar1);
    ToolButton2->setObjectName(QStringLiteral("ToolButton2"));
    ToolButton2->setText(QStringLiteral("A"));
    ToolButton2->setToolTip(QCoreApplication::translate("Zarvello", "Character format"));
    btnTextBkgnd = new TColorButton(ToolBar1, QCoreApplication::translate("Zarvello", "&Other..."),
                                    QCoreApplication::translate("Zarvello", "none"), {});
    btnTextBkgnd->setObjectName(QStringLiteral("btnTextBkgnd"));
    LeftAlign = AlignButton(ToolBar1, "LeftAlign", 0, QCoreApplication::translate("Zarvello", "Align Left"));
    CenterAlign = AlignButton(ToolBar1, "CenterAlign", 2, QCoreApplication::translate("Zarvello", "Center"));
    RightAlign =
        AlignButton(ToolBar1, "RightAlign", 1, QCoreApplication::translate("Zarvello", "Align Right"));
    // A button group is exclusive by default, so at most one alignment shows checked.
    auto* aligns = new QButtonGroup(this);
    for (QToolButton* b : {LeftAlign, CenterAlign, RightAlign}) {
        aligns->addButton(b);
        const int tag = b->property("tag").toInt();
        connect(b, &QToolButton::clicked, this, [this, tag] { AlignClicked(tag); });
    }
    ToolBar1->addWidget(FontName);
    ToolBar1->addWidget(FontSize);
    ToolBar1->addWidget(UpDown1);
    ToolBar1->addWidget(ToolButton2);
    ToolBar1->addWidget(btnTextBkgnd);
    ToolBar1->addSeparator();
    btnBold = StyleButton(ToolBar1, "btnBold", csBold, QCoreApplication::translate("Zarvello", "B"),
                          QCoreApplication::translate("Zarvello", "Bold (Ctrl+B)"));
    btnItalic = StyleButton(ToolBar1, "btnItalic", csItalic, QCoreApplication::translate("Zarvello", "I"),
                            QCoreApplication::translate("Zarvello", "Italic (Ctrl+I)"));
    btnUnderline =
        StyleButton(ToolBar1, "btnUnderline", csUnderline, QCoreApplication::translate("Zarvello", "U"),
                    QCoreApplication::translate("Zarvello", "Underline (Ctrl+U)"));
    ToolBar1->addWidget(btnBold);
    ToolBar1->addWidget(btnItalic);
    ToolBar1->addWidget(btnUnderline);
    ToolBar1->addSeparator();
    ToolBar1->addWidget(LeftAlign);
    ToolBar1->addWidget(CenterAlign);
    ToolBar1->addWidget(RightAlign);
    M0004ed = new QTextEdit(TabSheet1);
    M0004ed->setObjectName(QStringLiteral("M0004ed"));
    M0004ed->setAcceptRichText(true);
    M0004ed->setTabChangesFocus(false);
    // Without wrapping, lines break only where the text itself breaks, as they do in the object.
    M0004ed->setLineWrapMode(QTextEdit::NoWrap);
    M0004ed->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    M0004ed->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    l1->addWidget(ToolBar1);
    // The fields of the project's data, on a row of their own (the tool bar hides what does not fit
    // a narrow palette), shown while there are some.
    pnFields = new QWidget(TabSheet1);
    pnFields->setObjectName(QStringLiteral("pnFields"));
    btnInsertField = new QToolButton(pnFields);
    btnInsertField->setObjectName(QStringLiteral("btnInsertField"));
    btnInsertField->setText(QCoreApplication::translate("Zarvello", "Insert field"));
    btnInsertField->setToolTip(
        QCoreApplication::translate("Zarvello", "Insert a field of the merge data at the cursor"));
    btnInsertField->setPopupMode(QToolButton::InstantPopup);
    btnInsertField->setToolButtonStyle(Qt::ToolButtonTextOnly);
    pmFields = new QMenu(btnInsertField);
    pmFields->setObjectName(QStringLiteral("pmFields"));
    btnInsertField->setMenu(pmFields);
    auto* fieldRow = new QHBoxLayout(pnFields);
    fieldRow->setContentsMargins(2, 0, 2, 0);
    fieldRow->addWidget(btnInsertField);
    fieldRow->addStretch(1);
    // Stays hidden until SetMergeColumns receives at least one column.
    pnFields->setVisible(false);
    l1->addWidget(pnFields);
    l1->addWidget(M0004ed, 1);
    pc->addTab(TabSheet1, QCoreApplication::translate("Zarvello", "Text Style"));

    TabSheet2 = new QWidget(pc);
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    auto* l2 = new QVBoxLayout(TabSheet2);
    l2->setContentsMargins(0, 0, 0, 0);
    lv = new QListWidget(TabSheet2);
    lv->setObjectName(QStringLiteral("lv"));
    lv->setItemDelegate(new TEffectMarkDelegate(this));
    FillEffectList(lv);
    l2->addWidget(lv);
    pc->addTab(TabSheet2, QCoreApplication::translate("Zarvello", "Text effect"));

    // The screen's font faces; longer names than the text services keep cannot be chosen.
    QStringList faces;
    // Faces longer than 32 characters are dropped; the list is then sorted without regard to case,
    // and duplicate names are removed.
    for (const QString& f : QFontDatabase::families())
        if (f.size() <= 32)
            faces.append(f);
    faces.sort(Qt::CaseInsensitive);
    faces.removeDuplicates();
    FontName->addItems(faces);

    connect(M0004ed, &QTextEdit::textChanged, this, &TfmText::EditorChanged);
    connect(M0004ed, &QTextEdit::cursorPositionChanged, this, &TfmText::SelectionChanged);
    connect(M0004ed, &QTextEdit::selectionChanged, this, &TfmText::SelectionChanged);
    // textActivated comes only from the user picking or entering a face, so SelectionChanged
    // setting the combo programmatically never applies a font.
    connect(FontName, &QComboBox::textActivated, this, &TfmText::FontNameChanged);
    // textEdited comes only from the user typing, so SelectionChanged writing the size back does
    // not loop into FontSizeChanged.
    connect(FontSize, &QLineEdit::textEdited, this, &TfmText::FontSizeChanged);
    connect(ToolButton2, &QToolButton::clicked, this, &TfmText::FontDialogClicked);
    connect(btnTextBkgnd, &TColorButton::ColorChanged, this, &TfmText::BackgroundChanged);
    // Button i is connected with its own index, so bold, italic and underline reach StyleClicked
    // as 0, 1 and 2.
    for (int i = 0; i < 3; ++i)
        connect(std::array<QToolButton*, 3>{btnBold, btnItalic, btnUnderline}[std::size_t(i)],
                &QToolButton::clicked, this, [this, i] { StyleClicked(i); });
    // Ctrl+B, Ctrl+I and Ctrl+U in the editor, as in every text editor.
    M0004ed->installEventFilter(this);
    // Only a single selected row applies an effect; BindTextArt blocks these signals while it
    // selects the object's own row.
    connect(lv, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> sel = lv->selectedItems();
        if (sel.size() == 1)
            EffectClicked(EffectOfRow(lv->row(sel.front())));
    });

    // Unbound, the editor is read-only and the controls are disabled, so SelectionChanged changes
    // no control; the size box then loses the "0" it was created with.
    Unbind();
    SelectionChanged();
    FontSize->clear();
}

// The bound object counts as live if it has no owner, or if its owner still lists it; an object
// its owner no longer lists must not receive commands.
bool TfmText::BindingLive() const {
    const TDrawObject* o = BoundRichText ? static_cast<const TDrawObject*>(BoundRichText) : BoundTextArt;
    return o && (!o->Owner || o->Owner->IndexOf(o) >= 0);
}

// Gives the list row of the bound text art's effect, or -1 when no text art is bound.
int TfmText::MarkedEffect() const {
    return BoundTextArt ? RowOfEffect(BoundTextArt->EffectKind) : -1;
}

bool TfmText::eventFilter(QObject* Watched, QEvent* E) {
    // ShortcutOverride is accepted too, so Ctrl+B/I/U is not taken by a window shortcut and
    // arrives here as a KeyPress; the style toggles only on the KeyPress, so once per press.
    // Modifiers must be exactly Control, so Ctrl+Shift+B passes on.
    if (Watched == M0004ed && (E->type() == QEvent::KeyPress || E->type() == QEvent::ShortcutOverride)) {
        auto* k = static_cast<QKeyEvent*>(E);
        const int which = k->key() == Qt::Key_B   ? 0
                          : k->key() == Qt::Key_I ? 1
                          : k->key() == Qt::Key_U ? 2
                                                  : -1;
        if (which >= 0 && k->modifiers() == Qt::ControlModifier) {
            E->accept();
            if (E->type() == QEvent::KeyPress)
                StyleClicked(which);
            return true;
        }
    }
    return TfmPallet::eventFilter(Watched, E);
}

// Does nothing while unbound; otherwise it shows the text page and selects the whole text, so the
// first key typed replaces it.
void TfmText::FocusForTyping() {
    if (!BoundRichText && !BoundTextArt)
        return;
    pc->setCurrentIndex(0);
    M0004ed->selectAll();
    activateWindow();
    M0004ed->setFocus();
}

// Toggles one style from the format at the cursor. Any weight above Normal counts as bold, so a
// demi-bold selection becomes Normal. Only that property is merged, so other formatting stays.
void TfmText::StyleClicked(int Which) {
    if (Updating || M0004ed->isReadOnly())
        return;
    const QTextCharFormat cur = M0004ed->currentCharFormat();
    QTextCharFormat f;
    switch (Which) {
    case 0:
        f.setFontWeight(cur.fontWeight() > QFont::Normal ? QFont::Normal : QFont::Bold);
        break;
    case 1:
        f.setFontItalic(!cur.fontItalic());
        break;
    default:
        f.setFontUnderline(!cur.fontUnderline());
        break;
    }
    Formatting([&] { M0004ed->mergeCurrentCharFormat(f); });
    SelectionChanged();
}

// Runs a format change with formatting_ set, so the textChanged it causes makes EditorChanged send
// a "Text Format" step. The previous flag is restored, also when Change throws, so nested calls
// keep the outer value.
void TfmText::Formatting(const std::function<void()>& Change) {
    const bool was = formatting_;
    formatting_ = true;
    // What is typed after a change of format is a step of its own, even when the change altered
    // no text (bold set for the characters still to come).
    burstEnded_ = true;
    try {
        Change();
    } catch (...) {
        formatting_ = was;
        throw;
    }
    formatting_ = was;
}

// Counts characters by fragment. A fragment with no foreground counts as black, and one with its
// own background never counts as light. Example: of 10 characters, 6 white without background
// gives 12 > 10, so the paper turns dark grey. An empty document keeps white paper.
void TfmText::UpdatePaper() {
    // Light text on white would vanish: count how much of the text is light.
    int light = 0, all = 0;
    for (QTextBlock b = M0004ed->document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat cf = f.charFormat();
            const QColor c =
                cf.hasProperty(QTextFormat::ForegroundBrush) ? cf.foreground().color() : QColor(Qt::black);
            const bool hasBack =
                cf.hasProperty(QTextFormat::BackgroundBrush) && cf.background().style() != Qt::NoBrush;
            if (!hasBack && c.lightnessF() > 0.8)
                light += f.length();
            all += f.length();
        }
    const bool dark = all > 0 && light * 2 > all;
    QPalette p = M0004ed->palette();
    p.setColor(QPalette::Base, dark ? QColor(64, 64, 64) : QColor(Qt::white));
    M0004ed->setPalette(p);
    M0004ed->setProperty("darkPaper", dark);
}

// Ignored while Updating is set, that is while the palette loads an object or runs its own
// command; any object that is neither rich text nor text art unbinds the palette.
void TfmText::BindObject(TDrawObject* Object) {
    if (Updating)
        return;
    if (auto* r = dynamic_cast<TDrawRichText*>(Object))
        BindRichText(r);
    else if (auto* a = dynamic_cast<TDrawTextArt*>(Object))
        BindTextArt(a);
    else
        Unbind();
}

void TfmText::EnableTextControls(bool On) {
    for (QWidget* w : std::initializer_list<QWidget*>{LeftAlign, CenterAlign, RightAlign, ToolButton2,
                                                      FontName, FontSize, UpDown1, btnTextBkgnd, M0004ed,
                                                      btnBold, btnItalic, btnUnderline, btnInsertField})
        w->setEnabled(On);
}

// Each column becomes a menu entry "${column}". Inserting it changes the editor like typing, so it
// reaches the object as a Typing step through EditorChanged.
void TfmText::SetMergeColumns(const QStringList& Columns) {
    pmFields->clear();
    for (const QString& column : Columns) {
        const QString field = QStringLiteral("${%1}").arg(column);
        QAction* a = pmFields->addAction(field);
        connect(a, &QAction::triggered, this, [this, field] {
            // Typed in as the user would type it: the text command follows the editor's change.
            M0004ed->textCursor().insertText(field);
            M0004ed->setFocus();
        });
    }
    pnFields->setVisible(!Columns.isEmpty());
}

// A text that cannot be read leaves an empty editor, and the error text is dropped. The document
// is then marked unmodified, with the cursor at the start.
void TfmText::LoadEditor(const QByteArray& Rtf) {
    QString error;
    if (!ReadRtf(std::string_view(Rtf.constData(), std::size_t(Rtf.size())), *M0004ed->document(), {},
                 &error))
        M0004ed->clear();
    M0004ed->document()->setModified(false);
    M0004ed->moveCursor(QTextCursor::Start);
}

// Both bound pointers are cleared first and the object is bound only at the end, so any signal
// raised while loading finds nothing bound and sends no command to it. Rich text has no effects,
// so the effect page is hidden.
void TfmText::BindRichText(TDrawRichText* Object) {
    Updating = true;
    BoundRichText = nullptr;
    BoundTextArt = nullptr;
    EnableTextControls(true);
    lv->setEnabled(false);
    LoadEditor(Object->RtfText);
    M0004ed->setReadOnly(false);
    pc->setTabVisible(1, false);
    Updating = false;
    UpdatePaper();
    lv->clearSelection();
    BoundRichText = Object;
    lv->viewport()->update();
    SelectionChanged();
}

// For text art, the background button shows and sets the object's PenColor (see
// BackgroundChanged), not a character background.
void TfmText::BindTextArt(TDrawTextArt* Object) {
    Updating = true;
    BoundRichText = nullptr;
    BoundTextArt = nullptr;
    EnableTextControls(true);
    btnTextBkgnd->SetColor(Object->PenColor);
    lv->setEnabled(true);
    LoadEditor(Object->RtfText);
    M0004ed->setReadOnly(false);
    pc->setTabVisible(1, true);
    // The face colour travels with every text change; it starts as the object's own. The label
    // draws every glyph in it, so the editor shows the text in it too.
    FontColor = TColorToQColor(Object->FrontColor1);
    {
        QTextCursor all(M0004ed->document());
        all.select(QTextCursor::Document);
        QTextCharFormat color;
        color.setForeground(FontColor);
        // Merging the colour into every character changes the document; setting it unmodified
        // again and the Updating flag keep this from counting as an edit.
        all.mergeCharFormat(color);
        M0004ed->document()->setModified(false);
        M0004ed->moveCursor(QTextCursor::Start);
    }
    Updating = false;
    {
        // The blocker keeps selecting the object's row from reaching EffectClicked, which would
        // otherwise send the effect back as a command.
        const QSignalBlocker block(lv);
        lv->clearSelection();
        const int row = RowOfEffect(Object->EffectKind);
        if (row >= 0 && row < lv->count()) {
            lv->setCurrentRow(row);
            lv->item(row)->setSelected(true);
        }
    }
    BoundTextArt = Object;
    lv->viewport()->update();
    UpdatePaper();
    SelectionChanged();
}

// Clears the editor with Updating set, restoring the caller's value afterwards, so the clear sends
// no command and an outer Updating stays set.
void TfmText::Unbind() {
    BoundRichText = nullptr;
    BoundTextArt = nullptr;
    const bool was = Updating;
    Updating = true;
    M0004ed->clear();
    Updating = was;
    M0004ed->setReadOnly(true);
    for (QToolButton* b : {LeftAlign, CenterAlign, RightAlign}) {
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // switched off around each uncheck.
        b->group()->setExclusive(false);
        b->setChecked(false);
        b->group()->setExclusive(true);
    }
    EnableTextControls(false);
    FontName->setCurrentIndex(-1);
    FontSize->clear();
    btnTextBkgnd->Clear();
    pc->setTabVisible(1, false);
    lv->setEnabled(false);
    lv->clearSelection();
    lv->viewport()->update();
}

void TfmText::AfterShow() {
    if (!BoundRichText && !BoundTextArt)
        FontSize->clear();
}

// An edit made after the object was deleted or removed from its owner unbinds the palette instead
// of sending a command. Outside Formatting the change counts as typing.
void TfmText::EditorChanged() {
    if (Updating || (!BoundRichText && !BoundTextArt))
        return;
    if (!BindingLive()) {
        Unbind();
        return;
    }
    RunTextCommand(!formatting_);
}

// Writes the whole document as RTF and sends it through the history as one command: rich text gets
// its text, text art its text plus FontColor. With no undo manager nothing is sent.
void TfmText::RunTextCommand(bool Typing) {
    TUndoMngr* undo = Services().UndoMngr;
    if (!undo)
        return;
    Updating = true;
    const QByteArray rtf = RtfOf(*M0004ed->document());
    TDrawRichText* rich = BoundRichText;
    TDrawTextArt* art = BoundTextArt;
    // Kept before the command, so that a failure can put the object back to it.
    const QByteArray lastGood = rich ? rich->RtfText : art->RtfText;
    QString failure;
    // A burst of typing is one undo step: a pause, or anything else done meanwhile, ends it. A
    // change of the format (a font, bold, an alignment) is a step of its own.
    const QString key =
        Typing ? QStringLiteral("text:%1").arg(quintptr(rich ? static_cast<void*>(rich) : art)) : QString();
    const QString name = Typing ? QCoreApplication::translate("Zarvello", "Typing")
                                : QCoreApplication::translate("Zarvello", "Text Format");
    try {
        // Typing continues the previous step with the same key unless a format change or other
        // command ended the burst; 1500 is the limit passed for the pause.
        if (Typing && !burstEnded_)
            undo->Extend(key, 1500);
        // After a format step the next keystroke opens a new step; after typing, the next
        // keystroke may extend this one.
        burstEnded_ = !Typing;
        if (rich) {
            TDrawRichTextCmd cmd(rich, rtf);
            undo->Execute(cmd);
            undo->CloseGroup({cmd.Kind}, name, key);
        } else {
            TDrawTextArtCmd cmd(art, rtf, QColorToTColor(FontColor));
            undo->Execute(cmd);
            undo->CloseGroup({cmd.Kind}, name, key);
        }
    } catch (const TException& e) {
        failure = e.Message();
    } catch (const std::exception& e) {
        failure = QString::fromLocal8Bit(e.what());
    }
    if (!failure.isNull()) {
        // The object goes back to the text it last showed; what the user typed stays in the editor,
        // so nothing is lost and the next keystroke tries again.
        try {
            if (rich) {
                rich->RtfText.clear();
                rich->SetRtfText(lastGood);
            } else {
                art->RtfText.clear();
                art->SetRtfText(lastGood);
            }
        } catch (const std::exception&) {
        }
    }
    // Updating stays set while the command runs, so calls back into this palette return at once;
    // the error box appears only after the paper and the window are repainted.
    Updating = false;
    UpdatePaper();
    RepaintActiveWindow();
    if (!failure.isNull())
        PaletteDialogs().ShowError(this, failure);
}

// Updates the controls from the format at the cursor: a size of 0 falls back to the document's
// default font. A face missing from the list is shown as typed text, and MatchFixedString finds
// faces regardless of case. Updating is set meanwhile and restored if anything throws.
void TfmText::SelectionChanged() {
    if (Updating)
        return;
    Updating = true;
    try {
        const QTextCharFormat f = M0004ed->currentCharFormat();
        const QTextCursor c = M0004ed->textCursor();
        if (BoundRichText || BoundTextArt) {
            const double pt =
                f.fontPointSize() > 0 ? f.fontPointSize() : M0004ed->document()->defaultFont().pointSizeF();
            FontSize->setText(QString::number(qRound(pt)));
            const QStringList fam = f.fontFamilies().toStringList();
            const QString face = fam.isEmpty() ? M0004ed->document()->defaultFont().family() : fam.front();
            const int i = FontName->findText(face, Qt::MatchFixedString);
            if (i >= 0)
                FontName->setCurrentIndex(i);
            else
                FontName->setEditText(face);
            // Only rich text shows a character background; for text art the button keeps the pen
            // colour set at binding.
            if (BoundRichText) {
                if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
                    btnTextBkgnd->SetColor(QColorToTColor(f.background().color()));
                else
                    btnTextBkgnd->SetColor(clNone);
            }
            btnBold->setChecked(f.fontWeight() > QFont::Normal);
            btnItalic->setChecked(f.fontItalic());
            btnUnderline->setChecked(f.fontUnderline());
            const Qt::Alignment a = c.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
            // Right wins over centre, and anything else shows as left, so justified text (neither
            // bit) marks the left button.
            QToolButton* b = a & Qt::AlignRight ? RightAlign : a & Qt::AlignHCenter ? CenterAlign : LeftAlign;
            b->setChecked(true);
        }
    } catch (...) {
        Updating = false;
        throw;
    }
    Updating = false;
}

// An empty face is ignored, so clearing the combo's text changes nothing.
void TfmText::FontNameChanged(const QString& Name) {
    if (Updating || Name.isEmpty())
        return;
    QTextCharFormat f;
    f.setFontFamilies(QStringList{Name});
    Formatting([&] { M0004ed->mergeCurrentCharFormat(f); });
}

// Text that is not a positive number counts as 10, and sizes are capped at 1638: "2000" gives
// 1638, "abc" gives 10. The box keeps what was typed until SelectionChanged runs.
void TfmText::FontSizeChanged() {
    if (Updating)
        return;
    bool ok = false;
    int size = FontSize->text().trimmed().toInt(&ok);
    if (!ok || size <= 0)
        size = 10;
    QTextCharFormat f;
    f.setFontPointSize(std::min(size, 1638));
    Formatting([&] { M0004ed->mergeCurrentCharFormat(f); });
}

// Tags match AlignButton: 1 right, 2 centre, anything else left.
void TfmText::AlignClicked(int Tag) {
    if (Updating)
        return;
    Formatting([&] {
        M0004ed->setAlignment(Tag == 1 ? Qt::AlignRight : Tag == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
    });
}

// The dialog starts from the cursor's font; its colour comes from the cursor for rich text with
// its own foreground, and from FontColor otherwise. Cancelling changes nothing. Only the
// properties the chosen font sets are merged.
void TfmText::FontDialogClicked() {
    const QTextCharFormat cur = M0004ed->currentCharFormat();
    QFont initial = cur.font();
    const QColor initialColor =
        BoundRichText && cur.hasProperty(QTextFormat::ForegroundBrush) ? cur.foreground().color() : FontColor;
    const auto choice = PaletteDialogs().ChooseFont(this, initial, initialColor);
    if (!choice)
        return;
    FontColor = choice->Color;
    QTextCharFormat f;
    f.setFont(choice->Font, QTextCharFormat::FontPropertiesSpecifiedOnly);
    if (BoundRichText) {
        f.setForeground(choice->Color);
        Formatting([&] { M0004ed->mergeCurrentCharFormat(f); });
    } else {
        // Text art takes its colours from its format: the whole text gets the font colour, and the
        // colour reaches the object as its face colour with one text command.
        Updating = true;
        M0004ed->mergeCurrentCharFormat(f);
        QTextCursor all(M0004ed->document());
        all.select(QTextCursor::Document);
        QTextCharFormat color;
        color.setForeground(choice->Color);
        all.mergeCharFormat(color);
        Updating = false;
        if (BoundTextArt && BindingLive())
            RunTextCommand(false);
    }
    SelectionChanged();
    M0004ed->setFocus();
}

// For rich text, the colour (or none) becomes the background of the selection as a format step;
// for live text art, it becomes the object's pen colour through a step of its own.
void TfmText::BackgroundChanged() {
    if (Updating)
        return;
    const TColor c = btnTextBkgnd->Color();
    if (BoundRichText) {
        QTextCharFormat f;
        if (c == clNone)
            f.setBackground(Qt::NoBrush);
        else
            f.setBackground(TColorToQColor(c));
        Formatting([&] { M0004ed->mergeCurrentCharFormat(f); });
    } else if (BoundTextArt && BindingLive()) {
        if (TUndoMngr* undo = Services().UndoMngr) {
            TPenColorCmd cmd(BoundTextArt, c);
            undo->Execute(cmd);
            undo->CloseGroup({cmd.Kind});
            RepaintActiveWindow();
        }
    }
}

// Applies only effect kinds in the list's range, and only to live text art. The list is repainted
// even when no command ran, so the focus mark goes back to the object's actual effect.
void TfmText::EffectClicked(int Index) {
    if (Updating)
        return;
    if (BoundTextArt && BindingLive() && Index >= FirstEffectKind && Index <= LastEffectKind) {
        if (TUndoMngr* undo = Services().UndoMngr) {
            TDrawTextArtEffectCmd cmd(BoundTextArt, std::uint8_t(Index));
            undo->Execute(cmd);
            undo->CloseGroup({cmd.Kind});
            RepaintActiveWindow();
        }
    }
    if (BoundTextArt)
        lv->viewport()->update();
}
