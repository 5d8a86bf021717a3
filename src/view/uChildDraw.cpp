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
    return {Scale->Zoom(), sb->AreaLeft(), sb->AreaTop(),           First,
            Last,          Size,           Config().ShowBackground, Version};
}

void TfmChildDraw::BuildCache(const QSize& Size, int First, int Last) {
    below_ = QImage(Size, QImage::Format_ARGB32_Premultiplied);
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
    above_ = QImage(Size, QImage::Format_ARGB32_Premultiplied);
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
    const QSize size(std::max(1, sb->ClientWidth()), std::max(1, sb->ClientHeight()));
    if (buffer_.size() != size)
        buffer_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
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
    {
        QPainter p(&buffer_);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, below_);
    }
    gp::Graphics g(&buffer_);
    Prepare(g);
    Body->ClipTo(g);
    PaintRange(g, first, last + 1);
    g.ResetClip();
    g.Painter().save();
    g.Painter().resetTransform();
    g.Painter().drawImage(0, 0, above_);
    g.Painter().restore();
    PaintMarks(g);
    return buffer_;
}

void TfmChildDraw::pwPaint() {
    RenderVisible();
    QPainter p(pw);
    p.drawImage(0, 0, buffer_);
}
