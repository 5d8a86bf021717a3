#include "view/uChildDraw.h"

#include "base/Config.h"
#include "base/Graphics.h"
#include "base/Services.h"
#include "document/oMediaBody.h"
#include "document/oMediaVersion.h"
#include "objects/oDrawObject.h"
#include "view/ChildHost.h"
#include "view/DiagramDraw.h"
#include "view/oAxis.h"
#include "view/oScale.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

TfmChildDraw::TfmChildDraw(IChildHost& AHost, QWidget* parent) : TfmChildControl(AHost, parent) {
    px->OnPaint = [this](QPainter& p) { pxPaint(p); };
    py->OnPaint = [this](QPainter& p) { pyPaint(p); };
    sb->OnPaint = [this](QPaintEvent*) { pwPaint(); };
}

void TfmChildDraw::pxPaint(QPainter& p) {
    if (!RulersVisible)
        return;
    // Unit 0 of the ruler lies over the label's left edge as drawn, wherever the drawing area sits
    // below the ruler (the scroll box's frame) and however far it is scrolled.
    const int view = pw->mapTo(this, QPoint(0, 0)).x() - px->mapTo(this, QPoint(0, 0)).x();
    AxisX->Paint(p, RulerWindow(true), px->width());
    if (PointerInside && LastMarkerX > 0) {
        // Where the pointer is, shifted by the scroll position into the ruler's view.
        const int x = LastMarkerX + sb->AreaLeft() + view;
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.drawLine(x, 0, x, px->height());
    }
}

void TfmChildDraw::pyPaint(QPainter& p) {
    if (!RulersVisible)
        return;
    const int view = pw->mapTo(this, QPoint(0, 0)).y() - py->mapTo(this, QPoint(0, 0)).y();
    AxisY->Paint(p, RulerWindow(false), py->height());
    if (PointerInside && LastMarkerY > 0) {
        const int y = LastMarkerY + sb->AreaTop() + view;
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.drawLine(0, y, py->width(), y);
    }
}

TVisibleWindow TfmChildDraw::RulerWindow(bool Horizontal) {
    const int view = Horizontal ? pw->mapTo(this, QPoint(0, 0)).x() - px->mapTo(this, QPoint(0, 0)).x()
                                : pw->mapTo(this, QPoint(0, 0)).y() - py->mapTo(this, QPoint(0, 0)).y();
    TVisibleWindow w = Horizontal ? Box->HorzWindow() : Box->VertWindow();
    w.HasOrigin = true;
    w.Origin = Horizontal ? view - TAxis::RulerSize + Scale->MarginX() + sb->AreaLeft()
                          : view + Scale->MarginY() + sb->AreaTop();
    return w;
}

void TfmChildDraw::Prepare(gp::Graphics& g) const {
    g.SetDpi(SurfaceDpi, SurfaceDpi);
    g.SetPageUnit(gp::Unit::Millimetre);
    g.SetPageScale(float(Scale->Zoom()) / TScale::ZoomDenominator);
    g.SetInterpolation(true);
    g.SetTextAntialias(true);
    g.SetSmoothing(true);
    // The drawing area starts at minus the scroll position; the label sits centred in it by the
    // same pixel margin the pointer arithmetic takes off.
    const float ppu = Scale->PixelsPerUnit();
    g.TranslateWorldTransform((sb->AreaLeft() + Scale->MarginX()) / ppu,
                              (sb->AreaTop() + Scale->MarginY()) / ppu, gp::MatrixOrder::Append);
}

void TfmChildDraw::PaintRange(gp::Graphics& g, int From, int To) const {
    const TDrawObjects* list = Objects();
    if (!list)
        return;
    To = std::min(To, int(list->DrawOrder.size()));
    for (int i = std::max(0, From); i < To; ++i) {
        const TDrawObject* o = list->DrawOrder[std::size_t(i)];
        if (list->Layers.IsVisible(o->Layer))
            o->Draw(g);
    }
}

void TfmChildDraw::PaintMarks(gp::Graphics& g) const {
    g.ResetClip();
    if (Config().ShowGrid)
        Control->PaintGrid(g, Body->Width, Body->Height);
    if (Config().ShowGuidlines) {
        // Guidelines run across the whole view, beyond the label.
        const float beyond = float(std::max(sb->AreaWidth(), sb->AreaHeight())) / Scale->PixelsPerUnit();
        Control->PaintGuides(g, Body->Width, Body->Height, beyond);
    }
    if (const TDrawObjects* list = Objects()) {
        // In the angle state the corners turn: the resize handles would only be in the way.
        if (DragState == dsAngleCursor || DragState == dsRotating)
            list->PaintFrames(g);
        else
            list->Paint(g, 2);
        list->Paint(g, 1);
    }
    Control->PaintOverlay(g, Host.CurrentTool(), DragState);
}

TfmChildDraw::TCacheKey TfmChildDraw::CurrentKey(const QSize& Size, int First, int Last) const {
    return {.Zoom = Scale->Zoom(),
            .Left = sb->AreaLeft(),
            .Top = sb->AreaTop(),
            .First = First,
            .Last = Last,
            .Size = Size,
            .Ratio = buffer_.devicePixelRatio(),
            .Background = Config().ShowBackground,
            .Version = Version};
}

namespace {

// A picture of Size device pixels that paints at the given ratio: what is drawn on it in the view's
// own pixels lands on the screen's pixels, not on an enlargement of them.
QImage DeviceImage(const QSize& Size, qreal Ratio) {
    QImage image(Size, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(Ratio);
    return image;
}

// Device pixels that cover a size in view pixels at a ratio (rounded up, at least one).
QSize DeviceSize(const QSize& Logical, qreal Ratio) {
    return {std::max(1, int(std::ceil(Logical.width() * Ratio - 1e-6))),
            std::max(1, int(std::ceil(Logical.height() * Ratio - 1e-6)))};
}

// The same pixels seen at a ratio of 1, for copying one cached layer onto another pixel for pixel.
QImage RawPixels(QImage& Image) {
    return QImage(Image.bits(), Image.width(), Image.height(), Image.bytesPerLine(), Image.format());
}
QImage RawPixels(const QImage& Image) {
    return QImage(Image.constBits(), Image.width(), Image.height(), Image.bytesPerLine(), Image.format());
}

} // namespace

void TfmChildDraw::BuildCache(const QSize& Size, int First, int Last) {
    const qreal ratio = buffer_.devicePixelRatio();
    below_ = DeviceImage(Size, ratio);
    below_.fill(Qt::white);
    {
        gp::Graphics g(&below_);
        Prepare(g);
        Body->DrawBody(g);
        Body->ClipTo(g);
        if (Config().ShowBackground)
            Version->DrawBackground(g, Body->Width, Body->Height);
        PaintRange(g, 0, First);
    }
    above_ = DeviceImage(Size, ratio);
    above_.fill(Qt::transparent);
    {
        gp::Graphics g(&above_);
        Prepare(g);
        Body->ClipTo(g);
        PaintRange(g, Last + 1, int(Objects()->DrawOrder.size()));
    }
    cacheKey_ = CurrentKey(Size, First, Last);
    cacheBuilt_ = true;
}

const QImage& TfmChildDraw::RenderVisible(bool UseCache) {
    ApplyZoomSizes();
    // The buffer holds the screen's own pixels: at a ratio of 2 the label is drawn at twice the
    // detail, through the same millimetre-to-view mapping.
    const qreal ratio = pw->devicePixelRatioF();
    const QSize size = DeviceSize(QSize(sb->ClientWidth(), sb->ClientHeight()), ratio);
    if (buffer_.size() != size || buffer_.devicePixelRatio() != ratio)
        buffer_ = DeviceImage(size, ratio);
    if (!Version || !Body) {
        buffer_.fill(Qt::white);
        return buffer_;
    }
    const TDrawObjects* list = Objects();
    // The span of the drawing order that moves: from the rearmost to the frontmost selected object.
    int first = -1, last = -1;
    if (UseCache && DragState == dsMoving && list)
        for (int i = 0; i < int(list->DrawOrder.size()); ++i)
            if (list->DrawOrder[std::size_t(i)]->State == osSelected) {
                if (first < 0)
                    first = i;
                last = i;
            }
    if (first < 0) {
        if (UseCache) { // the drag is over: its layers go
            cacheBuilt_ = false;
            below_ = above_ = QImage();
        }
        buffer_.fill(Qt::white);
        gp::Graphics g(&buffer_);
        Prepare(g);
        Body->DrawBody(g);
        Body->ClipTo(g);
        if (Config().ShowBackground)
            Version->DrawBackground(g, Body->Width, Body->Height);
        if (const TDrawObjects* shown = ShownObjects())
            shown->Paint(g, 3);
        else if (list)
            list->Paint(g, 3);
        PaintMarks(g);
        return buffer_;
    }
    if (!cacheBuilt_ || !(cacheKey_ == CurrentKey(size, first, last)))
        BuildCache(size, first, last);
    // The layers are laid on pixel for pixel, whatever the ratio: below, the moving objects, above.
    {
        QImage target = RawPixels(buffer_);
        QPainter p(&target);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, RawPixels(std::as_const(below_)));
    }
    {
        gp::Graphics g(&buffer_);
        Prepare(g);
        Body->ClipTo(g);
        PaintRange(g, first, last + 1);
    }
    {
        QImage target = RawPixels(buffer_);
        QPainter p(&target);
        p.drawImage(0, 0, RawPixels(std::as_const(above_)));
    }
    gp::Graphics g(&buffer_);
    Prepare(g);
    PaintMarks(g);
    return buffer_;
}

void TfmChildDraw::pwPaint() {
    RenderVisible();
    QPainter p(pw);
    p.drawImage(0, 0, buffer_);
}
