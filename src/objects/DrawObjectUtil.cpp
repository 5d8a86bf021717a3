/*
 * Tests a frame against a selection band by its unrotated corners (X, Y) and (X + Width, Y +
 * Height), with every comparison strict.
 */
#include "objects/DrawObjectUtil.h"

#include "objects/BasicObject.h"
#include "objects/DrawUtils.h"

bool FrameInsideBand(const TBasicObject& Obj, const QPointF& A, const QPointF& B) {
    const QRectF r = RectFromCorners(A, B);
    const double left = r.x(), top = r.y();
    const double right = r.x() + r.width(), bottom = r.y() + r.height();
    // The far corner is summed in double.
    const double x2 = double(Obj.X) + Obj.Width, y2 = double(Obj.Y) + Obj.Height;
    return left < Obj.X && Obj.X < right && left < x2 && x2 < right && top < Obj.Y && Obj.Y < bottom &&
           top < y2 && y2 < bottom;
}
