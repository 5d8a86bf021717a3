// Rules shared by the frame-based shapes (rectangle, ellipse, picture and the like).
#pragma once

#include <QPointF>

class TBasicObject;

// True when the unrotated frame lies strictly inside the band spanned by A and B: an object that
// touches or crosses the band's edge is not inside. Rotation and skew are not looked at.
bool FrameInsideBand(const TBasicObject& Obj, const QPointF& A, const QPointF& B);
