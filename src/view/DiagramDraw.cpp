#include "view/DiagramDraw.h"

#include "base/Graphics.h"
#include "objects/DrawUtils.h"
#include "view/Grid.h"

void TDiagramDraw::PaintOverlay(gp::Graphics& Graphics, TEditTool Tool, TDragState State) const {
    if (CurrentPoint == StartPoint)
        return;
    const gp::Pen pen(0x64000000, 0); // black, alpha 100, hairline
    if (Tool == etSelect && State == dsRubberBand) {
        const QRect r = RectFromCorners(StartPoint.x(), StartPoint.y(), CurrentPoint.x(), CurrentPoint.y());
        Graphics.DrawRectangle(pen, QRectF(r.x(), r.y(), r.width(), r.height()));
    }
    if (State == dsHandleDrag)
        DrawPointCaption(Graphics, CurrentPoint.x(), CurrentPoint.y());
}

void TDiagramDraw::PaintGrid(gp::Graphics& Graphics, float BodyWidth, float BodyHeight) const {
    ::PaintGrid(Graphics, BodyWidth, BodyHeight);
}
