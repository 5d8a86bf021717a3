/*
 * Runs one label editing window. It builds the context menu and turns menu and host commands into
 * operations on the version's object list, then repaints the drawing area pw and refreshes the
 * host's palettes. Beside the objects it keeps the on-label rich-text editor (textEditor_, with
 * editorChanging_ marking its own changes) and a merged copy of the objects for the record bar
 * (merged_, cached under mergedKey_). Two file-scope paste counters are shared by every window.
 * Commands fetch the list through Objects() and leave it alone when that is null.
 */
#include "view/uChild.h"

#include "base/Config.h"
#include "base/Graphics.h"
#include "base/Services.h"
#include "document/oMediaBody.h"
#include "document/oMediaVersion.h"
#include "merge/MergeObjects.h"
#include "merge/MergeRun.h"
#include "merge/uMergeBar.h"
#include "objects/BasicCmd.h"
#include "objects/DrawObjectCmd.h"
#include "objects/ImageCmd.h"
#include "objects/ShapeActions.h"
#include "objects/oDrawImage.h"
#include "text/oDrawRichText.h"
#include "text/oDrawTextArt.h"
#include "undo/UndoMngr.h"
#include "view/ChildHost.h"
#include "view/DiagramDraw.h"
#include "view/StartingTexts.h"
#include "view/oScale.h"
#include "view/uTextInPlace.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QMimeData>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <cmath>

TfmChild::TfmChild(IChildHost& AHost, QWidget* parent) : TfmChildToolbar(AHost, parent) {
    setObjectName(QStringLiteral("fmChild"));
    pmView = new QMenu(this);
    pmView->setObjectName(QStringLiteral("pmView"));
    // The editing commands carry the same texts and accelerators as on the Edit menu.
    auto item = [this](const char* name, const char* caption, void (TfmChild::*handler)()) {
        // translate runs at run time under the Zarvello context; QT_TRANSLATE_NOOP at the call
        // sites only marks the captions for extraction.
        QAction* a = pmView->addAction(QCoreApplication::translate("Zarvello", caption));
        a->setObjectName(QString::fromLatin1(name));
        // The handler pointer is captured by value, and the connection's context is this window,
        // so it ends with the window.
        connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        return a;
    };
    miCut = item("miCut", QT_TRANSLATE_NOOP("Zarvello", "Cu&t"), &TfmChild::miCutClick);
    miCopy = item("miCopy", QT_TRANSLATE_NOOP("Zarvello", "&Copy"), &TfmChild::miCopyClick);
    miPaste = item("miPaste", QT_TRANSLATE_NOOP("Zarvello", "&Paste"), &TfmChild::miPasteClick);
    miDelete = item("miDelete", QT_TRANSLATE_NOOP("Zarvello", "&Delete"), &TfmChild::miDeleteClick);
    miDuplicate =
        item("miDuplicate", QT_TRANSLATE_NOOP("Zarvello", "D&uplicate"), &TfmChild::miDuplicateClick);
    pmView->addSeparator();
    miBringtofront = item("miBringtofront", QT_TRANSLATE_NOOP("Zarvello", "Bring to Front"),
                          &TfmChild::miBringtofrontClick);
    miSendtoBack =
        item("miSendtoBack", QT_TRANSLATE_NOOP("Zarvello", "Send to Back"), &TfmChild::miSendtoBackClick);
    miMoveUp = item("miMoveUp", QT_TRANSLATE_NOOP("Zarvello", "Move Up"), &TfmChild::miMoveUpClick);
    miMoveDown = item("miMoveDown", QT_TRANSLATE_NOOP("Zarvello", "Move Down"), &TfmChild::miMoveDownClick);
    pmView->addSeparator();
    miGroup = item("miGroup", QT_TRANSLATE_NOOP("Zarvello", "Group"), &TfmChild::GroupCommand);
    miUngroup = item("miUngroup", QT_TRANSLATE_NOOP("Zarvello", "Ungroup"), &TfmChild::UngroupCommand);
    miRotate = item("miRotate", QT_TRANSLATE_NOOP("Zarvello", "Rotate"), &TfmChild::miRotateClick);
    // Hidden until pmViewPopup shows Properties or Edit for a single selection.
    miPropSeporator = pmView->addSeparator();
    miPropSeporator->setObjectName(QStringLiteral("miPropSeporator"));
    miPropSeporator->setVisible(false);
    miProps = item("miProps", QT_TRANSLATE_NOOP("Zarvello", "Properties"), &TfmChild::miPropsClick);
    miProps->setVisible(false);
    miEdit = item("miEdit", QT_TRANSLATE_NOOP("Zarvello", "Edit"), &TfmChild::miEditClick);
    pmView->addSeparator();
    auto* convert = new QMenu(QCoreApplication::translate("Zarvello", "Convert To"), pmView);
    convert->setObjectName(QStringLiteral("miConvertToMenu"));
    // The submenu's own action is kept so that pmViewPopup can hide the whole Convert To entry.
    miConvertTo = pmView->addMenu(convert);
    miConvertTo->setObjectName(QStringLiteral("miConvertTo"));
    auto sub = [this, convert](const char* name, const char* caption, void (TfmChild::*handler)()) {
        QAction* a = convert->addAction(QCoreApplication::translate("Zarvello", caption));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        return a;
    };
    miSquare = sub("miSquare", QT_TRANSLATE_NOOP("Zarvello", "Square"), &TfmChild::miSquareClick);
    miPolygon = sub("miPolygon", QT_TRANSLATE_NOOP("Zarvello", "Polygon"), &TfmChild::miPolygonClick);
    miEllipse = sub("miEllipse", QT_TRANSLATE_NOOP("Zarvello", "Ellipse"), &TfmChild::miEllipseClick);
    miCircle = sub("miCircle", QT_TRANSLATE_NOOP("Zarvello", "Circle"), &TfmChild::miCircleClick);
    miRectangle = sub("miRectangle", QT_TRANSLATE_NOOP("Zarvello", "Rectangle"), &TfmChild::miRectangleClick);

    sb->OnContextMenu = [this](QContextMenuEvent* e) {
        // While a line is being drawn with the line tool, no menu appears; otherwise the items are
        // set for the current selection just before the popup.
        if (!pwContextPopup())
            return;
        pmViewPopup();
        pmView->popup(e->globalPos());
    };
    MergeBar = new TMergeBar(this);
    MergeBar->setVisible(false);
    // The bar goes into row 2 across two columns only when the layout is a grid; otherwise it has
    // no place in the layout.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(MergeBar, 2, 0, 1, 2);
    // A new record repaints, and the paint's call to ShownObjects merges again because the current
    // record is part of its cache key.
    connect(MergeBar, &TMergeBar::Changed, this, [this] { pw->update(); });

    sb->OnDrop = [this](QDropEvent* e) { DropFiles(e); };
    // A press anywhere on the drawing area beside the on-label editor ends the editing first.
    sb->OnMouseDown = [this, down = sb->OnMouseDown](QMouseEvent* e) {
        // The earlier handler was captured by value before being replaced, so the usual press
        // handling still runs once the edit has ended.
        EndTextEdit();
        down(e);
    };
}

TfmChild::~TfmChild() {
    // The editor is deleted at once rather than later because its window is going; a null pointer
    // makes this do nothing.
    delete textEditor_.data();
    // The host hears of the closing list before it hears that the window is destroyed.
    if (TDrawObjects* list = Objects())
        Host.ListClosing(list);
    Host.ChildDestroyed(this);
}

// ---------------------------------------------------------------------------------------------
// Operations of the main window

void TfmChild::OpenVersion(TMediaBody* ABody, TMediaVersion* AVersion) {
    Body = ABody;
    Version = AVersion;
    // A version without objects gets an empty list here, so the control and merge bar below see a
    // list whenever a version is given.
    if (Version && !Version->DrawObjects)
        Version->DrawObjects = std::make_unique<TDrawObjects>();
    SetClientSizeFromArea();
    Control->SetObjects(Objects());
    VersionOpened = true;
    // The merged copy of the previous version is dropped before the bar decides whether to show.
    merged_.reset();
    UpdateMergeBar();
    LoadGuides();
    Host.ShowVersionLayers(Version);
}

void TfmChild::SetLabelSize(float Width, float Height) {
    // Pixel sizes follow from the new design size first; the scroll ranges and guides then use
    // them.
    Scale->SetDesignSize(Width, Height);
    UpdateRanges();
    LoadGuides();
}

void TfmChild::LastZoom() {
    // The host's zoom action is re-checked to match the level now in force.
    SetZoomLevel(PreviousZoom);
    Host.CheckZoomAction(Scale->Zoom());
}

void TfmChild::SetRulersVisible(bool On) {
    RulersVisible = On;
    px->setVisible(On);
    py->setVisible(On);
    if (On) {
        px->update();
        py->update();
    }
}

TDrawObject* TfmChild::FirstSelectedObject() const {
    const TDrawObjects* list = Objects();
    if (!list)
        return nullptr;
    // FirstSelected gives a negative index when nothing is selected.
    const int i = list->FirstSelected();
    return i >= 0 ? list->Items(i) : nullptr;
}

void TfmChild::RefreshPalettes() {
    // A change that did not come from the on-label editor (an undo, a palette) ends the editing,
    // so that the editor never shows a text the object no longer has.
    if (textEditor_ && !editorChanging_ && !textEditor_->Applying()) {
        // This runs only for a change from outside: editorChanging_ is up while the editor's own
        // TextChanged handler refreshes, and Applying covers the editor writing into the object.
        TDrawObject* o = textEditor_->Object();
        // The edit ends if the object left its list or lost its selection, or if its RTF differs
        // from the copy in the editor's "rtf" property. The static cast holds because only rich
        // texts ever get an editor.
        if (!o->Owner || o->Owner->IndexOf(o) < 0 || o->State != osSelected ||
            static_cast<TDrawRichText*>(o)->RtfText != textEditor_->property("rtf").toByteArray())
            EndTextEdit();
    }
    Host.RefreshPalettes(FirstSelectedObject());
    Host.SelectionChanged(this);
    // Typing the first field into a text brings the record bar up.
    UpdateMergeBar();
}

// ---------------------------------------------------------------------------------------------
// Merge: the label shows a record of the project's data

void TfmChild::SetMerge(const TMergeSource& Source, const QString& ProjectFile) {
    // mergeFolder_ goes to MergeObjects with every merge; it is empty when no project file is
    // given.
    mergeFolder_ = ProjectFile.isEmpty() ? QString() : QFileInfo(ProjectFile).absolutePath();
    MergeBar->SetSource(Source.Empty() ? QString() : Source.Path(ProjectFile), Source.Options);
    // A cached merge was made from the old source, so it is dropped.
    merged_.reset();
    UpdateMergeBar();
    pw->update();
}

void TfmChild::UpdateMergeBar() {
    const TDrawObjects* list = Objects();
    // The bar shows only with a source, a list and fields among the objects; the drawing area
    // repaints only when that visibility flips.
    const bool show = MergeBar->HasSource() && list && ObjectsHaveFields(*list);
    if (show != MergeBar->isVisible()) {
        MergeBar->setVisible(show);
        pw->update();
    }
}

const TDrawObjects* TfmChild::ShownObjects() const {
    // The real objects whenever the user works on them: something selected, a gesture under way or
    // the on-label editor open. What is edited is then what is seen, fields and all.
    const TDrawObjects* list = Objects();
    // A null return tells the painter to draw the real list.
    if (!list || !MergeBar->isVisible() || MergeBar->ShowFields() || !MergeBar->Values() ||
        list->SelectedCount() > 0 || DragState != dsIdle || textEditor_) {
        return nullptr;
    }
    // An undo or redo changes the objects with nothing selected: the history's counts tell.
    const TUndoMngr* undo = Services().UndoMngr;
    // The history counts and memory use change with every undo, redo or new command, so a stale
    // merge is noticed with nothing selected. Without an undo manager they stay at −1, −1 and 0.
    const TMergedKey key{Version, MergeBar->Current(), undo ? undo->UndoStack.Count() : -1,
                         undo ? undo->RedoStack.Count() : -1, undo ? undo->MemoryUsed() : 0};
    if (!merged_ || !(key == mergedKey_)) {
        // Field names the record lacks come back in unknown and are shown on the bar.
        QSet<QString> unknown;
        merged_ = MergeObjects(*list, TMergeRecord(MergeBar->Columns(), *MergeBar->Values()), mergeFolder_,
                               &unknown);
        mergedKey_ = key;
        MergeBar->SetUnknownFields(unknown);
    }
    return merged_.get();
}

void TfmChild::UpdateCaption() {
    setWindowTitle(Version ? Version->Name : QString());
    pw->update();
}

int TfmChild::SelectedCount() const {
    const TDrawObjects* list = Objects();
    return list ? list->SelectedCount() : 0;
}

int TfmChild::SingleShapeKind() const {
    const TDrawObjects* list = Objects();
    if (!list)
        return 0;
    const TDrawObject* o = SingleSelected(*list);
    // Only rectangles and ellipses count; any other single object, several objects or none give 0.
    if (o && (o->Kind == okRectangle || o->Kind == okEllipse))
        return o->Kind;
    return 0;
}

void TfmChild::SelectAll() {
    if (TDrawObjects* list = Objects())
        list->SelectAll();
    pw->update();
    RefreshPalettes();
}

void TfmChild::PictureCommand(int N) {
    TDrawObjects* list = Objects();
    TDrawObject* first = FirstSelectedObject();
    // The first selected object must be a picture, though the operations are handed the whole
    // list.
    if (!list || !first || first->Kind != okPicture)
        return;
    // 1 flips vertically, 2 flips horizontally, and 3 fits to the label when a body is open; any
    // other number only repaints.
    switch (N) {
    case 1:
        FlipVertical(*list);
        break;
    case 2:
        FlipHorizontal(*list);
        break;
    case 3:
        if (Body)
            FitToLabel(*list, Body->Width, Body->Height);
        break;
    default: // cropping is not offered yet
        break;
    }
    pw->update();
}

void TfmChild::ImageEffect(int Effect) {
    TDrawObject* first = FirstSelectedObject();
    if (!first || first->Kind != okPicture)
        return;
    // Repaints only when the host reports that the effect ran.
    if (Host.RunImageEffect(*first, Effect))
        pw->update();
}

void TfmChild::PrintPreview() {
    if (!Body || !Version)
        return;
    // Printing follows only when the preview returns true.
    if (Host.RunPrintPreview(*Body, *Version))
        PrintVersion();
}

void TfmChild::PrintVersion() {
    if (Body && Version)
        Host.RunPrintVersion(*Body, *Version);
}

// ---------------------------------------------------------------------------------------------
// Text objects get their starting text once drawn out

void TfmChild::FinishText(float X, float Y) {
    TDrawObjects* list = Objects();
    // EndText gives the index of the object just drawn out; DragState becomes dsCreated before
    // CreationDone runs.
    const int index = Control->EndText(X, Y);
    DragState = dsCreated;
    TDrawObject* obj = list ? list->Items(index) : nullptr;
    // The text-art cast is tried first, so an object that is both gets the text-art starting text.
    if (auto* art = dynamic_cast<TDrawTextArt*>(obj))
        art->SetRtfText(QByteArray(TextArtStartingText));
    else if (auto* rich = dynamic_cast<TDrawRichText*>(obj))
        rich->SetRtfText(QByteArray(RichTextStartingText));
    pw->update();
    CreationDone();
    if (obj) {
        // The starting text is selected, so that what the user types replaces it: on the label for
        // rich text, in the palette for text art.
        Host.ShowTextPalette(obj, obj->Kind == okTextArt, KeepClearOf(obj));
        // Rich text goes straight into the on-label editor with its text selected; text art is
        // edited only in the palette opened above.
        if (obj->Kind == okRichText)
            EditTextInPlace(obj, true);
    }
}

// ---------------------------------------------------------------------------------------------
// Text on the label

bool TfmChild::EditTextInPlace(TDrawObject* Obj, bool SelectAll) {
    auto* rich = dynamic_cast<TDrawRichText*>(Obj);
    TDrawObjects* list = Objects();
    // Refuses anything but a rich text that is still in the list and not locked.
    if (!rich || !list || list->IndexOf(rich) < 0 || rich->Locked)
        return false;
    // There is at most one editor: the previous one ends, and this object becomes the only
    // selected one.
    EndTextEdit();
    list->DeselectAll();
    rich->State = osSelected;
    // The click before the double click may have shown the turning corners: typing wants none.
    if (DragState == dsAngleCursor)
        DragState = dsIdle;
    // Scrolls before the editor is placed, so its position comes from the scrolled view.
    EnsureVisible(rich->Bounds());
    textEditor_ = new TTextInPlace(pw, rich);
    // The stored RTF is the baseline RefreshPalettes compares against to notice outside changes.
    textEditor_->setProperty("rtf", rich->RtfText);
    connect(textEditor_, &TTextInPlace::TextChanged, this, [this] {
        // A late signal can arrive after the editor has ended.
        if (!textEditor_)
            return;
        textEditor_->setProperty("rtf", textEditor_->Object()->RtfText);
        // The flag stays up during the host's palette refresh, so a RefreshPalettes reached from
        // there does not end this edit.
        editorChanging_ = true;
        pw->update();
        Host.RefreshPalettes(FirstSelectedObject());
        editorChanging_ = false;
        // The text may have grown, so the editor is placed again.
        PlaceTextEditor();
    });
    connect(textEditor_, &TTextInPlace::Finished, this, &TfmChild::EndTextEdit);
    PlaceTextEditor();
    textEditor_->show();
    if (SelectAll)
        textEditor_->SelectAll();
    textEditor_->setFocus();
    pw->update();
    RefreshPalettes();
    return true;
}

void TfmChild::EnsureVisible(const QRectF& Area) {
    // want is the area in viewport pixels; each axis scrolls on its own.
    const QRect view(0, 0, sb->ClientWidth(), sb->ClientHeight());
    const QRect want = QRect(ViewportPoint(Area.topLeft()), ViewportPoint(Area.bottomRight())).normalized();
    auto scroll = [](QScrollBar* bar, int lo, int hi, int size) {
        // Already in view, or too large to show whole: its start goes to the view's start.
        if (lo >= 0 && hi <= size)
            return;
        // Otherwise the area's far edge goes 8 pixels inside, and in the other case its start
        // does. With a view 400 wide and an area from 350 to 450, the bar moves on by 450 − 400 +
        // 8 = 58.
        bar->setValue(bar->value() + (hi - lo > size || lo < 0 ? lo - 8 : hi - size + 8));
    };
    scroll(sb->horizontalScrollBar(), want.left(), want.right(), view.width());
    scroll(sb->verticalScrollBar(), want.top(), want.bottom(), view.height());
}

TTextInPlace* TfmChild::TextEditor() const {
    return textEditor_.data();
}

void TfmChild::PlaceTextEditor() {
    if (!textEditor_)
        return;
    // The label's top-left corner in the widget is its centring margin plus the offset where the
    // scroll area's drawing area begins.
    const QPointF origin(Scale->MarginX() + sb->AreaLeft(), Scale->MarginY() + sb->AreaTop());
    textEditor_->Place(Scale->PixelsPerUnit(), origin);
}

void TfmChild::EndTextEdit() {
    if (!textEditor_)
        return;
    TTextInPlace* e = textEditor_;
    // The pointer is cleared before hide, so a call reached from the hide or the focus change
    // returns at once. deleteLater lets this run from the editor's own Finished signal.
    textEditor_ = nullptr;
    e->hide();
    e->deleteLater();
    // Focus comes back to the window only when it is shown.
    if (isVisible())
        setFocus();
    pw->update();
}

void TfmChild::resizeEvent(QResizeEvent* e) {
    TfmChildToolbar::resizeEvent(e);
    // A resize changes the centring margins, so the editor follows the label.
    PlaceTextEditor();
}

// ---------------------------------------------------------------------------------------------
// Context menu

void TfmChild::miRotateClick() {
    // The angle state needs a selection; entering it ends any text edit, and the next paint shows
    // the turning corners.
    if (SelectedCount() == 0)
        return;
    EndTextEdit();
    DragState = dsAngleCursor;
    SetCursorIndex(crAngle1);
    pw->update();
}

bool TfmChild::pwContextPopup() const {
    // False only while a line is being created with the line tool.
    return !(DragState == dsCreating && Host.CurrentTool() == etLine);
}

void TfmChild::pmViewPopup() {
    const int n = SelectedCount();
    for (QAction* a : {miCut, miCopy, miDelete, miBringtofront, miSendtoBack, miMoveUp, miMoveDown})
        a->setEnabled(n > 0);
    // Paste stays enabled because an empty internal clipboard can still paste a foreign picture or
    // picture files.
    miPaste->setEnabled(true);
    miDuplicate->setEnabled(n > 0);
    const TDrawObjects* list = Objects();
    // Rotate also needs every selected object to be unlocked.
    miRotate->setEnabled(n > 0 && list && !list->AnySelectedLocked());
    miGroup->setEnabled(list && CanGroup(*list));
    miUngroup->setEnabled(list && CanUngroup(*list));
    if (n == 1) {
        // With exactly one object selected, FirstSelectedObject is not null. A rectangle offers
        // square, polygon and ellipse; an ellipse offers circle and rectangle.
        const int k = FirstSelectedObject()->Kind;
        miProps->setVisible(true);
        miEdit->setVisible(k == okRichText || k == okTextArt);
        miConvertTo->setVisible(k == okRectangle || k == okEllipse);
        miSquare->setVisible(k == okRectangle);
        miPolygon->setVisible(k == okRectangle);
        miEllipse->setVisible(k == okRectangle);
        miCircle->setVisible(k == okEllipse);
        miRectangle->setVisible(k == okEllipse);
    } else {
        miConvertTo->setVisible(false);
        miProps->setVisible(false);
        miEdit->setVisible(false);
    }
    // The separator shows only above a visible Properties or Edit.
    miPropSeporator->setVisible(miProps->isVisible() || miEdit->isVisible());
}

// ---------------------------------------------------------------------------------------------
// Clipboard

QImage TfmChild::SelectionPicture() const {
    const TDrawObjects* list = Objects();
    if (!list)
        return {};
    QRectF bounds;
    // The bounds are the union of the selected outlines' bounding boxes in millimetres; objects on
    // hidden layers count here though they are not drawn below.
    for (const auto& o : list->Objects)
        if (o->State == osSelected) {
            QPainterPath path;
            o->GetOutline(path);
            bounds = bounds.united(path.boundingRect());
        }
    // One millimetre of margin on each side.
    bounds.adjust(-1, -1, 1, 1);
    constexpr double dpi = 150;
    // Pixels at 150 dpi: 50.8 mm becomes ceil(50.8 × 150 / 25.4) = 300.
    const int w = int(std::ceil(bounds.width() * dpi / 25.4));
    const int h = int(std::ceil(bounds.height() * dpi / 25.4));
    // Nothing selected gives a null image, and so does anything over 25 million pixels; 5000 ×
    // 5000 is still allowed.
    if (bounds.isEmpty() || w <= 0 || h <= 0 || qint64(w) * h > 25'000'000)
        return {};
    QImage image = gp::NewBitmap(w, h, dpi, dpi);
    gp::Graphics g(&image);
    g.SetDpi(float(dpi), float(dpi));
    g.SetPageUnit(gp::Unit::Millimetre);
    g.SetPageScale(1);
    g.SetSmoothing(true);
    g.SetInterpolation(true);
    g.SetTextAntialias(true);
    // Shifts the bounds' top-left corner to the image origin.
    g.TranslateWorldTransform(-bounds.left(), -bounds.top(), gp::MatrixOrder::Append);
    // Drawing order keeps the stacking; objects on hidden layers are left out.
    for (const TDrawObject* o : list->DrawOrder)
        if (o->State == osSelected && list->Layers.IsVisible(o->Layer)) {
            o->Draw(g);
        }
    return image;
}

namespace {
// Marks what this program put on the system clipboard.
constexpr const char* OwnCopyFormat = "application/x-zarvello-objects";
} // namespace

bool TfmChild::ForeignPictureOnClipboard() {
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    // A picture counts as foreign only when the marker format is absent.
    return mime && mime->hasImage() && !mime->hasFormat(QLatin1String(OwnCopyFormat));
}

void TfmChild::OfferToOtherPrograms(const QImage& Picture) {
    if (Picture.isNull())
        return;
    // The clipboard takes ownership of the mime data; a null picture leaves the system clipboard
    // as it was.
    auto* mime = new QMimeData;
    mime->setImageData(Picture);
    // Only the marker's presence is tested, not its contents.
    mime->setData(QLatin1String(OwnCopyFormat), QByteArray("1"));
    QApplication::clipboard()->setMimeData(mime);
}

namespace {
// Pastes of one copy so far: each lands one step further on. After a cut the first paste lands
// where the objects were.
int pastes = 0;
// Both live at file scope and are shared by every label window; a cut sets pastesFromCut so that
// the first paste gets no offset.
bool pastesFromCut = false;
} // namespace

QPointF TfmChild::PasteStep() const {
    const TConfig& c = Config();
    // Uses the grid step when it is positive, otherwise 5 millimetres, for each axis separately.
    return {c.WidthGrid > 0 ? double(c.WidthGrid) : 5.0, c.HeightGrid > 0 ? double(c.HeightGrid) : 5.0};
}

void TfmChild::miCopyClick() {
    TDrawObjects* list = Objects();
    TClipboardList* clip = Services().Clipboard;
    if (!list || !clip)
        return;
    // A new copy restarts the paste offsets.
    clip->clear();
    pastes = 0;
    pastesFromCut = false;
    list->CopySelected(*clip);
    // The picture goes to other programs only when something was copied.
    if (!clip->empty())
        OfferToOtherPrograms(SelectionPicture());
    pw->update();
    RefreshPalettes();
}

void TfmChild::miCutClick() {
    TDrawObjects* list = Objects();
    TClipboardList* clip = Services().Clipboard;
    if (!list || !clip)
        return;
    clip->clear();
    pastes = 0;
    pastesFromCut = true;
    // The picture must be made before the delete, while the objects are still in the list.
    const QImage picture = list->SelectedCount() ? SelectionPicture() : QImage();
    // A delete that keeps copies: one undo step puts the objects back.
    DeleteSelection(clip);
    OfferToOtherPrograms(picture);
}

void TfmChild::miPasteClick() {
    TDrawObjects* list = Objects();
    TClipboardList* clip = Services().Clipboard;
    if (!list || !clip)
        return;
    if (!clip->empty()) {
        ++pastes;
        // After a copy, the first paste lands one step on (5, 5 with no grid) and the second two
        // steps on; after a cut, the first paste lands at offset 0.
        const int steps = pastesFromCut ? pastes - 1 : pastes;
        const QPointF d = PasteStep() * steps;
        PasteClipboard(*list, *clip, float(d.x()), float(d.y()));
    } else if (const QMimeData* mime = QGuiApplication::clipboard()->mimeData()) {
        // Nothing of ours to paste: take a picture another program put on the clipboard, or the
        // picture files a file manager copied. Our own copy is not pasted a second time as a
        // picture: the internal list decides.
        if (ForeignPictureOnClipboard()) {
            // A foreign picture goes to the label's top-left corner.
            const QImage image = qvariant_cast<QImage>(mime->imageData());
            if (!image.isNull())
                PlacePicture(image, QPointF(0, 0));
            else
                Host.ShowMessage(QCoreApplication::translate("Zarvello",
                                                             "Cannot paste the picture: the picture on the "
                                                             "clipboard cannot be read."));
        } else if (mime->hasUrls()) {
            // Each local file is placed at the origin, and other URLs are skipped; unreadable
            // files are reported one at a time.
            for (const QUrl& url : mime->urls())
                if (url.isLocalFile())
                    PlacePictureFile(url.toLocalFile(), QPointF(0, 0));
        }
    }
    pw->update();
    RefreshPalettes();
}

void TfmChild::miDuplicateClick() {
    TDrawObjects* list = Objects();
    if (!list || list->SelectedCount() == 0)
        return;
    const QPointF d = PasteStep();
    // Duplicates land one step on and leave the paste counters alone.
    DuplicateSelected(*list, float(d.x()), float(d.y()));
    pw->update();
    RefreshPalettes();
}

bool TfmChild::PlacePicture(const QImage& Image, const QPointF& At, const QString& FileName) {
    TDrawObjects* list = Objects();
    if (!list || Image.isNull())
        return false;
    auto pic = std::make_unique<TDrawImage>();
    // The new object owns a copy converted to ARGB32; the file name is empty for a pasted picture.
    pic->Image = std::make_unique<QImage>(Image.convertToFormat(QImage::Format_ARGB32));
    pic->FileName = FileName;
    // Natural size at the picture's own resolution (96 dpi when it has none), shrunk to fit the label.
    const QSizeF size =
        Body ? NaturalPictureSize(Image, Body->Width, Body->Height) : NaturalPictureSize(Image);
    pic->X = float(At.x());
    pic->Y = float(At.y());
    pic->Width = float(size.width());
    pic->Height = float(size.height());
    // The new picture becomes the only selection.
    list->DeselectAll();
    pic->State = osSelected;
    const int index = list->Add(std::move(pic));
    if (TUndoMngr* undo = Services().UndoMngr) {
        // The insertion's undo step is a delete of the object at its list index and drawing
        // position, closed as one group; with no undo manager nothing is recorded.
        undo->Add(std::make_unique<TDeleteDrawObjectCmd>(list->Items(index), list, index,
                                                         list->DrawingPositionOf(index)));
        undo->CloseGroup(TUndoCmdKinds{ckObjects}, QCoreApplication::translate("Zarvello", "Insert Picture"));
    }
    pw->update();
    RefreshPalettes();
    return true;
}

bool TfmChild::CheckPictureFile(const QString& FileName) {
    QString why;
    // The file is read only to test it; on failure the message carries the reason ReadPictureFile
    // gives.
    if (!ReadPictureFile(FileName, &why).isNull())
        return true;
    Host.ShowMessage(QCoreApplication::translate("Zarvello", "Cannot insert the picture \"%1\": %2.")
                         .arg(QFileInfo(FileName).fileName(), why));
    return false;
}

bool TfmChild::PlacePictureFile(const QString& FileName, const QPointF& At) {
    QString why;
    const QImage image = ReadPictureFile(FileName, &why);
    if (image.isNull()) {
        Host.ShowMessage(QCoreApplication::translate("Zarvello", "Cannot insert the picture \"%1\": %2.")
                             .arg(QFileInfo(FileName).fileName(), why));
        return false;
    }
    // The object keeps only the file's name, not its folder.
    return PlacePicture(image, At, QFileInfo(FileName).fileName());
}

void TfmChild::DropFiles(QDropEvent* e) {
    // The drop position in design units; every picture from this drop uses it.
    const QPointF at = DesignPoint(e->position());
    bool any = false;
    for (const QUrl& url : e->mimeData()->urls()) {
        if (!url.isLocalFile())
            continue;
        // A project dropped here opens, as it does on the main window and the tree.
        const QString suffix = QFileInfo(url.toLocalFile()).suffix().toLower();
        // Suffixes compare case-insensitively. Pictures earlier in the same drop are already
        // queued and are still placed.
        if (suffix == QLatin1String("zvp") || suffix == QLatin1String("zvt")) {
            e->acceptProposedAction();
            Host.OpenDroppedProject(url.toLocalFile());
            return;
        }
        // The drop ends before a refused picture is reported: no message box inside a drag.
        any = true;
        const QString file = url.toLocalFile();
        // The file and position are copied into the deferred call.
        QTimer::singleShot(0, this, [this, file, at] { PlacePictureFile(file, at); });
    }
    // The drop is accepted when any local file was seen, even one that later proves unreadable.
    if (any)
        e->acceptProposedAction();
}

// ---------------------------------------------------------------------------------------------
// Order and conversions

void TfmChild::Order(void (TDrawObjects::*Op)(), const QString& Name) {
    TDrawObjects* list = Objects();
    if (!list || list->SelectedCount() == 0)
        return;
    // The old order is copied so the undo step can restore it. The step is recorded only when the
    // operation really changed the order, so bringing the topmost object to the front adds none.
    std::vector<TDrawObject*> before = list->DrawOrder;
    (list->*Op)();
    if (list->DrawOrder != before) {
        if (TUndoMngr* undo = Services().UndoMngr) {
            undo->Add(std::make_unique<TDrawOrderCmd>(list, std::move(before)));
            undo->CloseGroup({ckObjects}, Name);
        }
    }
    pw->update();
}

void TfmChild::miBringtofrontClick() {
    Order(&TDrawObjects::BringSelectedToFront, QCoreApplication::translate("Zarvello", "Bring To Front"));
}
void TfmChild::miSendtoBackClick() {
    Order(&TDrawObjects::SendSelectedToBack, QCoreApplication::translate("Zarvello", "Send To Back"));
}
void TfmChild::miMoveUpClick() {
    Order(&TDrawObjects::MoveSelectedUp, QCoreApplication::translate("Zarvello", "Move Up"));
}
void TfmChild::miMoveDownClick() {
    Order(&TDrawObjects::MoveSelectedDown, QCoreApplication::translate("Zarvello", "Move Down"));
}

// ---------------------------------------------------------------------------------------------
// Arrange

void TfmChild::AlignCommand(TAlign How) {
    TDrawObjects* list = Objects();
    if (!list || !Body)
        return;
    // One piece has nothing to line up with but the label.
    const bool toLabel = Config().AlignToLabel || SelectedPieces(*list) == 1;
    // AlignToLabel in the settings, or a single piece, aligns against the label; otherwise an
    // empty rectangle is passed.
    AlignSelected(*list, How, toLabel ? QRectF(0, 0, Body->Width, Body->Height) : QRectF());
    pw->update();
    RefreshPalettes();
}

void TfmChild::DistributeCommand(bool Horizontally) {
    if (TDrawObjects* list = Objects())
        DistributeSelected(*list, Horizontally);
    pw->update();
    RefreshPalettes();
}

void TfmChild::SameSizeCommand(bool Width, bool Height) {
    if (TDrawObjects* list = Objects())
        SameSizeSelected(*list, Width, Height);
    pw->update();
    RefreshPalettes();
}

void TfmChild::CentreOnLabelCommand() {
    if (TDrawObjects* list = Objects(); list && Body)
        CentreOnLabel(*list, QRectF(0, 0, Body->Width, Body->Height));
    pw->update();
    RefreshPalettes();
}

void TfmChild::RotateCommand(float Degrees) {
    if (TDrawObjects* list = Objects())
        RotateSelected(*list, Degrees);
    pw->update();
    RefreshPalettes();
}

void TfmChild::GroupCommand() {
    if (TDrawObjects* list = Objects())
        GroupSelected(*list);
    pw->update();
    RefreshPalettes();
}

void TfmChild::UngroupCommand() {
    if (TDrawObjects* list = Objects())
        UngroupSelected(*list);
    pw->update();
    RefreshPalettes();
}

void TfmChild::miPropsClick() {
    if (TDrawObject* o = FirstSelectedObject())
        Host.ShowPropertiesPalette(o);
}

void TfmChild::miEditClick() {
    if (TDrawObject* o = FirstSelectedObject())
        Host.ShowTextPalette(o, false, KeepClearOf(o));
}

QList<QRect> TfmChild::KeepClearOf(const TDrawObject* Obj) const {
    // The object as the screen shows it, then the part of the label in view.
    auto onScreen = [this](const QRectF& Design) {
        const QRect r =
            QRect(ViewportPoint(Design.topLeft()), ViewportPoint(Design.bottomRight())).normalized();
        return QRect(pw->mapToGlobal(r.topLeft()), pw->mapToGlobal(r.bottomRight()));
    };
    // Global screen rectangles: the object grown by 4 pixels on each side, then the part of the
    // label in view, when there is one.
    QList<QRect> out{onScreen(Obj->Bounds()).adjusted(-4, -4, 4, 4)};
    if (Body) {
        // The label in viewport pixels, clipped to the drawing area.
        const QRect label =
            QRect(ViewportPoint(QPointF(0, 0)), ViewportPoint(QPointF(Body->Width, Body->Height)))
                .normalized()
                .intersected(pw->rect());
        if (!label.isEmpty())
            out << QRect(pw->mapToGlobal(label.topLeft()), pw->mapToGlobal(label.bottomRight()));
    }
    return out;
}

void TfmChild::Convert(bool (*Op)(TDrawObjects&), bool Refresh) {
    TDrawObjects* list = Objects();
    // Needs exactly one selected object.
    if (!list || list->SelectedCount() != 1)
        return;
    Op(*list);
    // The host is told through ObjectsGone whatever Op returned; only the polygon conversion skips
    // RefreshPalettes.
    Host.ObjectsGone(list);
    pw->update();
    if (Refresh)
        RefreshPalettes();
}

void TfmChild::miSquareClick() {
    Convert(&ConvertToSquare, true);
}
void TfmChild::miPolygonClick() {
    Convert(&ConvertToPolygon, false);
}
void TfmChild::miEllipseClick() {
    Convert(&ConvertToEllipse, true);
}
void TfmChild::miCircleClick() {
    Convert(&ConvertToCircle, true);
}
void TfmChild::miRectangleClick() {
    Convert(&ConvertToRectangle, true);
}
