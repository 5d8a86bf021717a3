#include "view/uChild.h"

#include "base/Graphics.h"
#include "base/Services.h"
#include "document/oMediaBody.h"
#include "document/oMediaVersion.h"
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

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <cmath>

TfmChild::TfmChild(IChildHost& AHost, QWidget* parent) : TfmChildToolbar(AHost, parent) {
    setObjectName(QStringLiteral("fmChild"));
    pmView = new QMenu(this);
    pmView->setObjectName(QStringLiteral("pmView"));
    auto item = [this](const char* name, const char* caption, void (TfmChild::*handler)()) {
        QAction* a = pmView->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        return a;
    };
    miCut = item("miCut", "Cut", &TfmChild::miCutClick);
    miCopy = item("miCopy", "Copy", &TfmChild::miCopyClick);
    miPaste = item("miPaste", "Paste", &TfmChild::miPasteClick);
    miDelete = item("miDelete", "Delete", &TfmChild::miDeleteClick);
    pmView->addSeparator();
    miBringtofront = item("miBringtofront", "Bring to Front", &TfmChild::miBringtofrontClick);
    miSendtoBack = item("miSendtoBack", "Send to Back", &TfmChild::miSendtoBackClick);
    miMoveUp = item("miMoveUp", "Move Up", &TfmChild::miMoveUpClick);
    miMoveDown = item("miMoveDown", "Move Down", &TfmChild::miMoveDownClick);
    miPropSeporator = pmView->addSeparator();
    miPropSeporator->setObjectName(QStringLiteral("miPropSeporator"));
    miPropSeporator->setVisible(false);
    miProps = item("miProps", "Properties", &TfmChild::miPropsClick);
    miProps->setVisible(false);
    miEdit = item("miEdit", "Edit", &TfmChild::miEditClick);
    pmView->addSeparator();
    auto* convert = new QMenu(QStringLiteral("Convert To"), pmView);
    convert->setObjectName(QStringLiteral("miConvertToMenu"));
    miConvertTo = pmView->addMenu(convert);
    miConvertTo->setObjectName(QStringLiteral("miConvertTo"));
    auto sub = [this, convert](const char* name, const char* caption, void (TfmChild::*handler)()) {
        QAction* a = convert->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        return a;
    };
    miSquare = sub("miSquare", "Square", &TfmChild::miSquareClick);
    miPolygon = sub("miPolygon", "Polygon", &TfmChild::miPolygonClick);
    miEllipse = sub("miEllipse", "Ellipse", &TfmChild::miEllipseClick);
    miCircle = sub("miCircle", "Circle", &TfmChild::miCircleClick);
    miRectangle = sub("miRectangle", "Rectangle", &TfmChild::miRectangleClick);

    sb->OnContextMenu = [this](QContextMenuEvent* e) {
        if (!pwContextPopup())
            return;
        pmViewPopup();
        pmView->popup(e->globalPos());
    };
    sb->OnDrop = [this](QDropEvent* e) { DropFiles(e); };
}

TfmChild::~TfmChild() {
    if (TDrawObjects* list = Objects())
        Host.ListClosing(list);
    Host.ChildDestroyed(this);
}

// ---------------------------------------------------------------------------------------------
// Operations of the main window

void TfmChild::OpenVersion(TMediaBody* ABody, TMediaVersion* AVersion) {
    Body = ABody;
    Version = AVersion;
    if (Version && !Version->DrawObjects)
        Version->DrawObjects = std::make_unique<TDrawObjects>();
    SetClientSizeFromArea();
    Control->SetObjects(Objects());
    VersionOpened = true;
    Host.ShowVersionLayers(Version);
}

void TfmChild::SetLabelSize(float Width, float Height) {
    Scale->SetDesignSize(Width, Height);
    UpdateRanges();
}

void TfmChild::LastZoom() {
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
    const int i = list->FirstSelected();
    return i >= 0 ? list->Items(i) : nullptr;
}

void TfmChild::RefreshPalettes() {
    Host.RefreshPalettes(FirstSelectedObject());
    Host.SelectionChanged(this);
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
    if (!list || !first || first->Kind != okPicture)
        return;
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
    if (Host.RunImageEffect(*first, Effect))
        pw->update();
}

void TfmChild::PrintPreview() {
    if (!Body || !Version)
        return;
    if (Host.RunPrintPreview(*Body, *Version))
        PrintVersion();
}

void TfmChild::PrintVersion() {
    if (Body && Version)
        Host.RunPrintVersion(*Body, *Version);
}

// ---------------------------------------------------------------------------------------------
// Text objects get their starting text once drawn out

void TfmChild::FinishText(int X, int Y) {
    TDrawObjects* list = Objects();
    const int index = Control->EndText(X, Y);
    DragState = dsCreated;
    TDrawObject* obj = list ? list->Items(index) : nullptr;
    if (auto* art = dynamic_cast<TDrawTextArt*>(obj))
        art->SetRtfText(QByteArray(TextArtStartingText));
    else if (auto* rich = dynamic_cast<TDrawRichText*>(obj))
        rich->SetRtfText(QByteArray(RichTextStartingText));
    if (obj)
        Host.ShowTextPalette(obj);
    pw->update();
    CreationDone();
}

// ---------------------------------------------------------------------------------------------
// Context menu

bool TfmChild::pwContextPopup() const {
    return !(DragState == dsCreating && Host.CurrentTool() == etLine);
}

void TfmChild::pmViewPopup() {
    const int n = SelectedCount();
    for (QAction* a : {miCut, miCopy, miDelete, miBringtofront, miSendtoBack, miMoveUp, miMoveDown})
        a->setEnabled(n > 0);
    miPaste->setEnabled(true);
    if (n == 1) {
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
    miPropSeporator->setVisible(miProps->isVisible() || miEdit->isVisible());
}

// ---------------------------------------------------------------------------------------------
// Clipboard

QImage TfmChild::SelectionPicture() const {
    const TDrawObjects* list = Objects();
    if (!list)
        return {};
    QRectF bounds;
    for (const auto& o : list->Objects)
        if (o->State == osSelected) {
            QPainterPath path;
            o->GetOutline(path);
            bounds = bounds.united(path.boundingRect());
        }
    bounds.adjust(-1, -1, 1, 1);
    constexpr double dpi = 150;
    const int w = int(std::ceil(bounds.width() * dpi / 25.4));
    const int h = int(std::ceil(bounds.height() * dpi / 25.4));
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
    g.TranslateWorldTransform(-bounds.left(), -bounds.top(), gp::MatrixOrder::Append);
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
    return mime && mime->hasImage() && !mime->hasFormat(QLatin1String(OwnCopyFormat));
}

void TfmChild::OfferToOtherPrograms(const QImage& Picture) {
    if (Picture.isNull())
        return;
    auto* mime = new QMimeData;
    mime->setImageData(Picture);
    mime->setData(QLatin1String(OwnCopyFormat), QByteArray("1"));
    QApplication::clipboard()->setMimeData(mime);
}

void TfmChild::miCopyClick() {
    TDrawObjects* list = Objects();
    TClipboardList* clip = Services().Clipboard;
    if (!list || !clip)
        return;
    clip->clear();
    list->CopySelected(*clip);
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
        list->PasteFrom(*clip);
        ChangedWithoutUndo({ckObjects});
    } else {
        // Nothing of ours to paste: take a picture another program put on the clipboard.
        // Our own copy is not pasted a second time as a picture: the internal list decides.
        if (ForeignPictureOnClipboard()) {
            const QImage image = qvariant_cast<QImage>(QGuiApplication::clipboard()->mimeData()->imageData());
            if (!image.isNull())
                PlacePicture(image, QPoint(0, 0));
        }
    }
    pw->update();
    RefreshPalettes();
}

bool TfmChild::PlacePicture(const QImage& Image, const QPoint& At, const QString& FileName) {
    TDrawObjects* list = Objects();
    if (!list || Image.isNull())
        return false;
    auto pic = std::make_unique<TDrawImage>();
    pic->Image = std::make_unique<QImage>(Image.convertToFormat(QImage::Format_ARGB32));
    pic->FileName = FileName;
    // Natural size at the picture's own resolution (96 dpi when it has none), shrunk to fit the label.
    const double dpmX = Image.dotsPerMeterX() > 0 ? Image.dotsPerMeterX() : 96 / 0.0254;
    const double dpmY = Image.dotsPerMeterY() > 0 ? Image.dotsPerMeterY() : 96 / 0.0254;
    double w = Image.width() * 1000.0 / dpmX, h = Image.height() * 1000.0 / dpmY;
    if (Body && Body->Width > 0 && Body->Height > 0) {
        const double f = std::min({1.0, Body->Width / w, Body->Height / h});
        w *= f;
        h *= f;
    }
    pic->X = float(At.x());
    pic->Y = float(At.y());
    pic->Width = float(w);
    pic->Height = float(h);
    list->DeselectAll();
    pic->State = osSelected;
    const int index = list->Add(std::move(pic));
    if (TUndoMngr* undo = Services().UndoMngr) {
        undo->Add(std::make_unique<TDeleteDrawObjectCmd>(list->Items(index), list, index,
                                                         list->DrawingPositionOf(index)));
        undo->CloseGroup(TUndoCmdKinds{ckObjects});
    }
    pw->update();
    RefreshPalettes();
    return true;
}

void TfmChild::DropFiles(QDropEvent* e) {
    const QPoint at = DesignPoint(e->position().toPoint());
    bool any = false;
    for (const QUrl& url : e->mimeData()->urls()) {
        if (!url.isLocalFile())
            continue;
        // A project dropped here opens, as it does on the main window and the tree.
        const QString suffix = QFileInfo(url.toLocalFile()).suffix().toLower();
        if (suffix == QLatin1String("zvp") || suffix == QLatin1String("zvt")) {
            e->acceptProposedAction();
            Host.OpenDroppedProject(url.toLocalFile());
            return;
        }
        QImageReader reader(url.toLocalFile());
        const QImage image = reader.read();
        if (!image.isNull() && PlacePicture(image, at, QFileInfo(url.toLocalFile()).fileName()))
            any = true;
    }
    if (any)
        e->acceptProposedAction();
}

// ---------------------------------------------------------------------------------------------
// Order and conversions

void TfmChild::Order(void (TDrawObjects::*Op)()) {
    TDrawObjects* list = Objects();
    if (!list || list->SelectedCount() == 0)
        return;
    const std::vector<TDrawObject*> before = list->DrawOrder;
    (list->*Op)();
    if (list->DrawOrder != before)
        ChangedWithoutUndo({ckObjects});
    pw->update();
}

void TfmChild::miBringtofrontClick() {
    Order(&TDrawObjects::BringSelectedToFront);
}
void TfmChild::miSendtoBackClick() {
    Order(&TDrawObjects::SendSelectedToBack);
}
void TfmChild::miMoveUpClick() {
    Order(&TDrawObjects::MoveSelectedUp);
}
void TfmChild::miMoveDownClick() {
    Order(&TDrawObjects::MoveSelectedDown);
}

void TfmChild::miPropsClick() {
    if (TDrawObject* o = FirstSelectedObject())
        Host.ShowPropertiesPalette(o);
}

void TfmChild::miEditClick() {
    if (TDrawObject* o = FirstSelectedObject())
        Host.ShowTextPalette(o);
}

void TfmChild::Convert(bool (*Op)(TDrawObjects&), bool Refresh) {
    TDrawObjects* list = Objects();
    if (!list || list->SelectedCount() != 1)
        return;
    Op(*list);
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
