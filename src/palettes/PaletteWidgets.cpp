/*
 * Builds the small controls and pictures that the palettes share. TColorToQColor and
 * QColorToTColor translate between the packed TColor, with red in the low byte, and QColor. The
 * swatch and the colour button each keep a TColor plus a cleared flag, and they repaint from those
 * two whenever either changes. The colour button's Other entry reaches the colour dialog only
 * through PaletteDialogs(). The list pictures are drawn on ScreenImage grounds through
 * gp::Graphics, and the Fill…List functions add them to combo boxes in style order.
 */
#include "palettes/PaletteWidgets.h"

#include "base/Graphics.h"
#include "palettes/PaletteHost.h"

#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QDial>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <cmath>

// Bits above the third byte are dropped. For example, 0x0000FF gives red 255, green 0 and blue 0.
QColor TColorToQColor(TColor C) {
    return QColor(int(C & 0xFF), int((C >> 8) & 0xFF), int((C >> 16) & 0xFF));
}
// This is the inverse packing, always with a zero top byte; QColor's alpha is ignored.
TColor QColorToTColor(const QColor& C) {
    return TColor(C.red()) | (TColor(C.green()) << 8) | (TColor(C.blue()) << 16);
}

namespace {

// Qt's font dialog has no colour; this one puts a colour button under it.
std::optional<TPaletteDialogs::TFontChoice> RunFontDialog(QWidget* Parent, const QFont& Initial,
                                                          const QColor& InitialColor) {
    QDialog dlg(Parent);
    dlg.setWindowTitle(QCoreApplication::translate("Zarvello", "Font"));
    auto* font = new QFontDialog(Initial, &dlg);
    // NoButtons and the Qt::Widget flag turn the font dialog into an embedded panel, so the outer
    // dialog's button box decides the result and the colour row can sit below it.
    font->setOptions(QFontDialog::NoButtons);
    font->setWindowFlags(Qt::Widget);
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(new QLabel(QCoreApplication::translate("Zarvello", "Color:"), &dlg));
    // The empty no-colour text leaves that entry out, so the font colour is a grid colour, a
    // dialog colour or Automatic, which chooses 0.
    auto* color = new TColorButton(&dlg, QCoreApplication::translate("Zarvello", "&Other..."), {},
                                   QCoreApplication::translate("Zarvello", "Automatic"), 0);
    color->setObjectName(QStringLiteral("btnFontColor"));
    color->SetColor(QColorToTColor(InitialColor));
    colorRow->addWidget(color);
    colorRow->addStretch();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    auto* lay = new QVBoxLayout(&dlg);
    lay->addWidget(font);
    lay->addLayout(colorRow);
    lay->addWidget(buttons);
    // Cancel or closing the window gives no choice. OK returns the font currently shown together
    // with the button's colour.
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return TPaletteDialogs::TFontChoice{font->currentFont(), TColorToQColor(color->Color())};
}

} // namespace

TPaletteDialogs& PaletteDialogs() {
    // The table is built once, on the first call, by an immediately run lambda. The reference is
    // not const, so a caller may replace any entry, and every later use through PaletteDialogs()
    // gets the replacement.
    static TPaletteDialogs d = [] {
        TPaletteDialogs r;
        r.ChooseColor = [](QWidget* Parent, const QColor& Initial) -> std::optional<QColor> {
            const QColor c = QColorDialog::getColor(Initial, Parent);
            // QColorDialog gives an invalid colour when cancelled, and that becomes no value.
            if (!c.isValid())
                return std::nullopt;
            return c;
        };
        r.ChoosePicture = [](QWidget* Parent) {
            // This returns an empty string when cancelled.
            return QFileDialog::getOpenFileName(
                Parent, QCoreApplication::translate("Zarvello", "Open"), {},
                QCoreApplication::translate("Zarvello",
                                            "Pictures (*.png *.jpg *.jpeg *.bmp *.gif);;All files (*)"));
        };
        r.ChooseFont = RunFontDialog;
        r.ShowError = [](QWidget* Parent, const QString& Message) {
            QMessageBox::critical(Parent, QCoreApplication::translate("Zarvello", "Zarvello"), Message);
        };
        return r;
    }();
    return d;
}

TSwatch::TSwatch(QWidget* Parent) : QFrame(Parent) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setMinimumSize(22, 20);
    setCursor(Qt::PointingHandCursor);
}

// Setting a colour also ends the cleared state; update() schedules a repaint rather than painting
// at once.
void TSwatch::SetColor(TColor C) {
    color_ = C;
    cleared_ = false;
    update();
}

// color_ is kept, so Color() still returns the last colour while the swatch shows the button face.
void TSwatch::Clear() {
    cleared_ = true;
    update();
}

void TSwatch::paintEvent(QPaintEvent* E) {
    QPainter p(this);
    const QColor fill = cleared_ ? palette().button().color() : TColorToQColor(color_);
    // The fill stays two pixels inside the edge, and the sunken frame is drawn over it afterwards.
    // The painter ends first, so QFrame::paintEvent starts its own painting with no other painter
    // active on the widget.
    p.fillRect(rect().adjusted(2, 2, -2, -2), fill);
    p.end();
    QFrame::paintEvent(E);
}

// Only left and right presses raise signals. Other buttons are ignored, and the press is not
// passed on to QFrame.
void TSwatch::mousePressEvent(QMouseEvent* E) {
    if (E->button() == Qt::LeftButton)
        emit Pressed();
    else if (E->button() == Qt::RightButton)
        emit ContextPressed();
}

namespace {

// The forty colours of the drop-down grid, as 0x00BBGGRR.
constexpr TColor GridColors[40] = {
    0x000000, 0x003399, 0x003333, 0x003300, 0x663300, 0x800000, 0x993333, 0x333333, 0x000080, 0x0066FF,
    0x008080, 0x008000, 0x808000, 0xFF0000, 0x996666, 0x808080, 0x0000FF, 0x0099FF, 0x00CC99, 0x669933,
    0xCCCC33, 0xFF6633, 0x800080, 0x999999, 0xFF00FF, 0x00CCFF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFFCC00,
    0x663399, 0xC0C0C0, 0xCC99FF, 0x99CCFF, 0x99FFFF, 0xCCFFCC, 0xFFFFCC, 0xFFCC99, 0xFF99CC, 0xFFFFFF};

} // namespace

TColorButton::TColorButton(QWidget* Parent, const QString& OtherText, const QString& NoColorText,
                           const QString& AutomaticText, TColor AutomaticColor)
    : QToolButton(Parent), menu_(new QMenu(this)) {
    // InstantPopup opens the menu on any click, so only menu entries make a choice. The entries
    // are, in order: no colour, automatic, the 40-colour grid, a separator and Other.
    setPopupMode(QToolButton::InstantPopup);
    setMenu(menu_);
    setIconSize(QSize(28, 14));
    if (!NoColorText.isEmpty()) {
        QAction* a = menu_->addAction(NoColorText);
        a->setObjectName(QStringLiteral("acNoColor"));
        // The no-colour entry chooses clNone, which UpdateIcon draws as white crossed by a red
        // line.
        connect(a, &QAction::triggered, this, [this] { Choose(clNone); });
    }
    if (!AutomaticText.isEmpty()) {
        QAction* a = menu_->addAction(AutomaticText);
        a->setObjectName(QStringLiteral("acAutomatic"));
        // AutomaticColor is captured by value, so the entry keeps the colour given at
        // construction.
        connect(a, &QAction::triggered, this, [this, AutomaticColor] { Choose(AutomaticColor); });
    }
    auto* grid = new QWidget(menu_);
    auto* lay = new QGridLayout(grid);
    lay->setSpacing(2);
    lay->setContentsMargins(4, 4, 4, 4);
    // The grid has eight columns and five rows. Colour i sits at row i / 8, column i % 8, so
    // colour 13 lands at row 1, column 5.
    for (int i = 0; i < 40; ++i) {
        auto* b = new QToolButton(grid);
        b->setObjectName(QStringLiteral("color%1").arg(i));
        b->setAutoRaise(true);
        b->setFixedSize(18, 18);
        // The 12×12 view-pixel icon is made at screen density, so it stays sharp at high ratios.
        QPixmap pm = ScreenPixmap(QSize(12, 12));
        pm.fill(TColorToQColor(GridColors[i]));
        b->setIcon(QIcon(pm));
        const TColor c = GridColors[i];
        connect(b, &QToolButton::clicked, this, [this, c] {
            // A click on a widget inside a QWidgetAction does not close the menu by itself, so the
            // menu is closed before the choice is applied.
            menu_->close();
            Choose(c);
        });
        lay->addWidget(b, i / 8, i % 8);
    }
    auto* wa = new QWidgetAction(menu_);
    wa->setDefaultWidget(grid);
    menu_->addAction(wa);
    menu_->addSeparator();
    QAction* other = menu_->addAction(OtherText);
    other->setObjectName(QStringLiteral("acOtherColor"));
    connect(other, &QAction::triggered, this, [this] {
        // The dialog starts from the current colour, or from black while the button is cleared. A
        // cancelled dialog changes nothing and raises no signal.
        const auto c = PaletteDialogs().ChooseColor(window(), TColorToQColor(cleared_ ? 0 : color_));
        if (c)
            Choose(QColorToTColor(*c));
    });
    // The first icon shows the cleared state, since cleared_ starts true.
    UpdateIcon();
}

void TColorButton::SetColor(TColor C) {
    color_ = C;
    cleared_ = false;
    UpdateIcon();
}

// color_ is kept, so Color() still returns the last colour while the icon shows the button face.
void TColorButton::Clear() {
    cleared_ = true;
    UpdateIcon();
}

// SetColor runs before the signal, so a slot that reads Color() sees the new value.
void TColorButton::Choose(TColor C) {
    SetColor(C);
    emit ColorChanged(C);
}

void TColorButton::UpdateIcon() {
    QPixmap pm = ScreenPixmap(iconSize());
    // iconSize() is in view pixels. Drawing uses the device-independent size, so the lines land on
    // view pixels whatever the ratio.
    const QSizeF size = pm.deviceIndependentSize();
    if (cleared_) {
        pm.fill(palette().button().color());
    } else if (color_ == clNone) {
        pm.fill(Qt::white);
        QPainter p(&pm);
        p.setPen(Qt::red);
        p.drawLine(QPointF(0, size.height() - 1), QPointF(size.width() - 1, 0));
    } else {
        pm.fill(TColorToQColor(color_));
    }
    // Every state gets a one-pixel outline in the shadow colour. The minus one keeps its right and
    // bottom edges inside the pixmap.
    QPainter p(&pm);
    p.setPen(palette().shadow().color());
    p.drawRect(QRectF(0, 0, size.width() - 1, size.height() - 1));
    p.end();
    setIcon(QIcon(pm));
}

QSpinBox* IntEdit(QWidget* Parent, const QString& Name, int Min, int Max) {
    auto* e = new QSpinBox(Parent);
    e->setObjectName(Name);
    e->setRange(Min, Max);
    return e;
}

QDoubleSpinBox* FloatEdit(QWidget* Parent, const QString& Name, double Min, double Max) {
    auto* e = new QDoubleSpinBox(Parent);
    e->setObjectName(Name);
    e->setRange(Min, Max);
    // With one decimal shown, values in the edit are rounded to tenths.
    e->setDecimals(1);
    return e;
}

QDial* AngleDial(QWidget* Parent, const QString& Name) {
    auto* d = new QDial(Parent);
    d->setObjectName(Name);
    d->setRange(0, 359);
    // Wrapping makes 359 and 0 neighbours, so turning past either end carries on round.
    d->setWrapping(true);
    d->setNotchesVisible(false);
    d->setFixedSize(34, 34);
    return d;
}

namespace {

// A picture drawn in view pixels on a white ground, through the 2D layer.
template <class F> QIcon Picture(QSize Size, F Draw) {
    QImage img = ScreenImage(Size);
    // The white ground replaces ScreenImage's transparent fill. The inner block ends the Graphics
    // object before the image becomes the icon, so its drawing on img is finished by then.
    img.fill(Qt::white);
    {
        gp::Graphics g(&img);
        g.SetSmoothing(true);
        Draw(g, QRectF(0, 0, Size.width(), Size.height()));
    }
    return QIcon(QPixmap::fromImage(img));
}

} // namespace

QPixmap ScreenPixmap(QSize Size) {
    return QPixmap::fromImage(ScreenImage(Size));
}

QImage ScreenImage(QSize Size) {
    // This uses the application's device pixel ratio, or 1 when no GUI application exists. The
    // tiny subtraction keeps a product that is whole apart from rounding error from gaining a
    // pixel, so 12 view pixels at 1.5 give 18 pixels, not 19.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1;
    QImage img(int(std::ceil(Size.width() * ratio - 1e-6)), int(std::ceil(Size.height() * ratio - 1e-6)),
               QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(ratio);
    img.fill(Qt::transparent);
    return img;
}

QIcon IconAtEveryRatio(QSize Size, const std::function<void(QPainter&)>& Paint) {
    QIcon icon;
    for (const qreal ratio : {1.0, 1.5, 2.0, 3.0}) {
        // Each ratio gets its own pixmap; for example, 16×16 view pixels at 1.5 become 24×24
        // pixels. Because the ratio is set on the pixmap, Paint still draws in view pixels, and
        // QIcon picks the pixmap that fits the screen.
        QPixmap pm(QSize(int(std::ceil(Size.width() * ratio)), int(std::ceil(Size.height() * ratio))));
        pm.setDevicePixelRatio(ratio);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        Paint(p);
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

QImage WithLightEdge(const QImage& Picture) {
    // The picture's shape in white, laid around it a view pixel each way, then the picture on top.
    QImage edge = Picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QRectF all(QPointF(0, 0), edge.deviceIndependentSize());
    {
        QPainter p(&edge);
        // SourceIn keeps each pixel's coverage and replaces its colour. The result is a white
        // silhouette at 210/255 of the picture's opacity.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(all, QColor(255, 255, 255, 210));
    }
    QImage out(Picture.size(), QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(Picture.devicePixelRatio());
    out.fill(Qt::transparent);
    QPainter p(&out);
    // The silhouette is drawn one view pixel left, right, up and down, not diagonally. Since out
    // has the picture's size, the edge is cut off at the picture's borders.
    for (const QPointF d : {QPointF(-1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(0, 1)})
        p.drawImage(d, edge);
    // The picture goes on last, so only the part of the edge outside its shapes stays visible.
    p.drawImage(QPointF(0, 0), Picture);
    return out;
}

QIcon DashPicture(int Style, QSize Size) {
    return Picture(Size, [Style](gp::Graphics& G, const QRectF& R) {
        // This is an opaque black line two pixels wide, inset four pixels from each side, across
        // the vertical middle.
        gp::Pen pen(0xFF000000, 2, Style);
        QPainterPath path;
        path.moveTo(R.left() + 4, R.center().y());
        path.lineTo(R.right() - 4, R.center().y());
        G.DrawPath(pen, path);
    });
}

QIcon BlendPicture(int Mode, QSize Size) {
    return Picture(Size, [Mode](gp::Graphics& G, const QRectF& R) {
        const QRectF box = R.adjusted(2, 2, -2, -2);
        QPainterPath path;
        path.addRect(box);
        const gp::ARGB c1 = ColorToArgb(0x000000, 255), c2 = ColorToArgb(0xFFFFFF, 255);
        // Mode 0 is a left-to-right linear blend from black to white. Any other mode is a path
        // gradient between the same two colours, rectangular for 1 and elliptic otherwise.
        if (Mode == 0)
            G.FillPath(gp::Brush::Linear(box.topLeft(), box.topRight(), c1, c2), path);
        else
            G.FillPath(
                gp::Brush::PathGradient(Mode == 1 ? gp::Brush::Shape::Rectangle : gp::Brush::Shape::Ellipse,
                                        Mode == 1 ? box
                                                  : box.adjusted(-box.width() / 2, -box.height() / 2,
                                                                 box.width() / 2, box.height() / 2),
                                        {}, c2, c1),
                path);
        // Every blend picture gets a grey outline.
        G.DrawPath(gp::Pen(0xFF808080, 1), path);
    });
}

QIcon HatchPicture(int Style, QSize Size) {
    return Picture(Size, [Style](gp::Graphics& G, const QRectF& R) {
        const QRectF box = R.adjusted(2, 2, -2, -2);
        QPainterPath path;
        path.addRect(box);
        // The hatching is opaque black on opaque white.
        G.FillPath(gp::Brush::Hatch(Style, 0xFF000000, 0xFFFFFFFF), path);
        G.DrawPath(gp::Pen(0xFF808080, 1), path);
    });
}

void FillDashList(QComboBox* Combo, bool WithNotLine) {
    const QSize size(90, 14);
    Combo->setIconSize(size);
    if (WithNotLine)
        Combo->addItem(QCoreApplication::translate("Zarvello", "Not Line"));
    // The pictures follow the optional text item in style order, so a style's index is Style, or
    // Style + 1 with WithNotLine. The picture items carry no text.
    for (int s = 0; s <= 4; ++s)
        Combo->addItem(DashPicture(s, size), QString());
}

void FillBlendList(QComboBox* Combo) {
    const QSize size(60, 16);
    Combo->setIconSize(size);
    // An item's index equals its blend mode.
    for (int m = 0; m <= 2; ++m)
        Combo->addItem(BlendPicture(m, size), QString());
}

void FillHatchList(QComboBox* Combo, int First, int Count, bool LeadingEmpty) {
    const QSize size(60, 16);
    Combo->setIconSize(size);
    if (LeadingEmpty)
        Combo->addItem(QString());
    // This adds styles First through First + Count − 1. With LeadingEmpty, First 0 and Count 6,
    // the list has 7 items and style s sits at index s + 1. A Count of 0 or less adds no pictures.
    for (int s = First; s < First + Count; ++s)
        Combo->addItem(HatchPicture(s, size), QString());
}
