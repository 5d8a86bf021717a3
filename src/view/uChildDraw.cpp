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

TfmChildDraw::TfmChildDraw(IChildHost& AHost, QWidget* parent) : TfmChildControl(AHost, parent) {
    px->OnPaint = [this](QPainter& p) { pxPaint(p); };
    py->OnPaint = [this](QPainter& p) { pyPaint(p); };
    sb->OnPaint = [this](QPaintEvent*) { pwPaint(); };
}

void TfmChildDraw::pxPaint(QPainter& p) {
    if (!RulersVisible)
        return;
    AxisX->Paint(p, Box->HorzWindow(), px->width());
    if (PointerInside && LastMarkerX > 0) {
        // Where the pointer is, shifted by the scroll position into the ruler's view.
        const int x = LastMarkerX + sb->AreaLeft() + py->width();
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.drawLine(x, 0, x, px->height());
    }
}

void TfmChildDraw::pyPaint(QPainter& p) {
    if (!RulersVisible)
        return;
    AxisY->Paint(p, Box->VertWindow(), py->height());
    if (PointerInside && LastMarkerY > 0) {
        const int y = LastMarkerY + sb->AreaTop();
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.drawLine(0, y, py->width(), y);
    }
}

QImage TfmChildDraw::RenderVisible() {
    const QSize size(std::max(1, sb->ClientWidth()), std::max(1, sb->ClientHeight()));
    if (buffer_.size() != size)
        buffer_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
    buffer_.fill(Qt::white);
    if (!Version || !Body)
        return buffer_;
    const TConfig& config = Config();
    gp::Graphics g(&buffer_);
    g.SetDpi(SurfaceDpi, SurfaceDpi);
    g.SetPageUnit(gp::Unit::Millimetre);
    g.SetPageScale(float(Scale->Zoom()) / TScale::ZoomDenominator);
    g.SetInterpolation(true);
    g.SetTextAntialias(true);
    g.SetSmoothing(true);
    // The drawing area starts at minus the scroll position; the label sits centred in it by the
    // same pixel margin the pointer arithmetic takes off.
    const float ppu = Scale->PixelsPerUnit();
    g.TranslateWorldTransform((sb->AreaLeft() + Scale->MarginX()) / ppu, (sb->AreaTop() + Scale->MarginY()) / ppu,
                              gp::MatrixOrder::Append);
    Body->DrawBody(g);
    Body->ClipTo(g);
    if (config.ShowBackground)
        Version->DrawBackground(g, Body->Width, Body->Height);
    TDrawObjects* list = Objects();
    if (list)
        list->Paint(g, 3);
    g.ResetClip();
    if (config.ShowGrid)
        Control->PaintGrid(g, Body->Width, Body->Height);
    if (list) {
        list->Paint(g, 2);
        list->Paint(g, 1);
    }
    Control->PaintOverlay(g, Host.CurrentTool(), DragState);
    return buffer_;
}

void TfmChildDraw::pwPaint() {
    RenderVisible();
    QPainter p(pw);
    p.drawImage(0, 0, buffer_);
}
