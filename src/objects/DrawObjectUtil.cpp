#include "objects/DrawObjectUtil.h"

#include "objects/BasicObject.h"
#include "objects/DrawUtils.h"

bool FrameInsideBand(const TBasicObject& Obj, const QPoint& A, const QPoint& B) {
    const QRect r = RectFromCorners(A.x(), A.y(), B.x(), B.y());
    const float left = float(r.x()), top = float(r.y());
    const float right = float(r.x() + r.width()), bottom = float(r.y() + r.height());
    const float x2 = Obj.X + Obj.Width, y2 = Obj.Y + Obj.Height;
    return left < Obj.X && Obj.X < right && left < x2 && x2 < right && top < Obj.Y && Obj.Y < bottom &&
           top < y2 && y2 < bottom;
}
