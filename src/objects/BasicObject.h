// TBasicObject: the root of every drawing object. It holds the frame (origin, size, rotation and
// the two axis skews), maps between the object's own coordinates and label coordinates, and moves
// the frame by whole millimetres with optional snapping to the grid.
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
    // Moves by whole millimetres; snaps to the grid when the SnapGrid setting is on.
    virtual void MoveBy(int DX, int DY);
    // Moves the frame so that the corner nearest to a grid point lands on it. A grid step of 0 (or
    // less) in either direction leaves the frame where it is.
    virtual void SnapToGrid();

    // Own coordinates to label coordinates: skew of both axes, rotation, translation.
    QTransform LocalToWorldMatrix() const;
    QTransform WorldToLocalMatrix() const;
    QPointF WorldToLocal(const QPoint& P) const;
    QPointF LocalToWorld(const QPointF& P) const;
    // Shapes build their outline in own coordinates and bring it to the label with this.
    void TransformPath(QPainterPath& Path) const;
    // Appends the object transform to a linear-gradient or texture brush.
    void TransformBrush(gp::Brush& Brush) const;
    // Makes the Graphics draw in own coordinates; the caller restores the previous transform.
    void EnterLocalSpace(gp::Graphics& Graphics) const;
    // Origin and size from an integer rectangle (left, top, width, height).
    void SetRect(const QRect& R);

    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;
    float Angle = 0; // degrees, clockwise on screen
    float SkewX = 0; // radians: direction of the own x axis before rotation
    float SkewY = 0; // radians: direction of the own y axis before rotation
};
