// TBasicObject: the root of every drawing object. It holds the frame (origin, size, rotation and
// the two axis skews), maps between the object's own coordinates and label coordinates, and moves
// and transforms the frame. Snapping to the grid is the editing view's business: it snaps a whole
// selection at once, so that objects moved together keep their places relative to each other.
#pragma once

#include "base/Rounding.h"

#include <QPainterPath>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QTransform>

namespace gp {
class Brush;
class Graphics;
} // namespace gp

class TBasicObject {
  public:
    TBasicObject() = default;
    virtual ~TBasicObject() = default;
    TBasicObject(const TBasicObject&) = delete;
    TBasicObject& operator=(const TBasicObject&) = delete;

    // Copies the seven frame values.
    virtual void AssignFrame(const TBasicObject& Source);
    // Moves by (DX, DY) millimetres.
    virtual void MoveBy(float DX, float DY);
    // Applies a transform of the label plane (a move, a turn about a point, a scale about a point)
    // so that the shape lands where M takes it: the size takes the scale, the rotation the turn,
    // and the skews keep a scale along a turned frame from bending it.
    virtual void TransformBy(const QTransform& M);
    // Moves the frame so that the corner nearest to a grid point lands on it. A grid step of 0 (or
    // less) in either direction leaves the frame where it is.
    virtual void SnapToGrid();

    // Own coordinates to label coordinates: skew of both axes, rotation, translation.
    QTransform LocalToWorldMatrix() const;
    QTransform WorldToLocalMatrix() const;
    QPointF WorldToLocal(const QPointF& P) const;
    QPointF LocalToWorld(const QPointF& P) const;
    // Shapes build their outline in own coordinates and bring it to the label with this.
    void TransformPath(QPainterPath& Path) const;
    // Appends the object transform to a linear-gradient or texture brush.
    void TransformBrush(gp::Brush& Brush) const;
    // Makes the Graphics draw in own coordinates; the caller restores the previous transform.
    void EnterLocalSpace(gp::Graphics& Graphics) const;
    // Origin and size from a rectangle (left, top, width, height).
    void SetRect(const QRectF& R);

    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;
    float Angle = 0; // degrees, clockwise on screen
    float SkewX = 0; // radians: direction of the own x axis before rotation
    float SkewY = 0; // radians: direction of the own y axis before rotation
};
