// TTransformObject: a frame that can be reshaped with the mouse. It records the frame when a drag
// starts (for the undo commands built when the drag ends) and carries out the steps of the eight
// resize handles and the four skew handles, with the keep-aspect rule.
#pragma once

#include "objects/BasicObject.h"

#include <QRectF>
#include <cstdint>

enum TFrameHandle : std::uint8_t {
    fhNone = 0,
    fhLeft = 1,
    fhRight = 2,
    fhTop = 3,
    fhBottom = 4,
    fhTopLeft = 5,
    fhTopRight = 6,
    fhBottomRight = 7,
    fhBottomLeft = 8,
    fhSkewLeft = 9,
    fhSkewRight = 10,
    fhSkewTop = 11,
    fhSkewBottom = 12,
    fhPoint1 = 13,
    fhPoint2 = 14,
    fhPoint3 = 15
};

// The seven frame values, in their stored order.
struct TFrame {
    float X = 0, Y = 0, Width = 0, Height = 0, Angle = 0, SkewX = 0, SkewY = 0;
    bool operator==(const TFrame&) const = default;
};

// Distance of the skew handles from the middle of their edge, in own units.
inline constexpr float SkewHandleDistance = 10;

// Position of a frame handle (1–12) in own coordinates of a Width × Height frame; (0, 0) otherwise.
QPointF HandlePosition(TFrameHandle Handle, float Width, float Height);

class TTransformObject : public TBasicObject {
  public:
    virtual void SetKeepAspect(bool Value);
    // Records the frame at mouse down; skew handles first fold the other axis's skew into the
    // rotation so that the drag starts from an unskewed other axis.
    virtual void BeginHandleDrag(TFrameHandle Handle);
    // AssignFrame, then the start origin and size.
    virtual void AssignTransform(const TTransformObject& Source);
    // Drags of object-specific points; DX, DY are the mouse offset from the drag's start point.
    virtual void DragPoint1(float DX, float DY) = 0;
    virtual void DragPoint2(float DX, float DY) = 0;
    virtual void DragPoint3(float DX, float DY) = 0;
    virtual void BeginMove();
    // Moves so that the origin is the start origin plus (DX, DY).
    virtual void MoveFromStart(float DX, float DY);

    QRectF StartRect() const { return QRectF(StartX, StartY, StartWidth, StartHeight); }
    TFrame StartFrame() const {
        return {StartX, StartY, StartWidth, StartHeight, StartAngle, StartSkewX, StartSkewY};
    }
    TFrame Frame() const { return {X, Y, Width, Height, Angle, SkewX, SkewY}; }
    void SetFrame(const TFrame& F);

    // One mouse step of a handle drag, with the current mouse point in label millimetres.
    void DragLeft(const QPointF& P);
    void DragRight(const QPointF& P);
    void DragTop(const QPointF& P);
    void DragBottom(const QPointF& P);
    void DragTopLeft(const QPointF& P);
    void DragTopRight(const QPointF& P);
    void DragBottomRight(const QPointF& P);
    void DragBottomLeft(const QPointF& P);
    void DragSkewLeft(const QPointF& P);
    void DragSkewRight(const QPointF& P);
    void DragSkewTop(const QPointF& P);
    void DragSkewBottom(const QPointF& P);
    // The step for Handle 1–12; anything else does nothing.
    void DragHandle(TFrameHandle Handle, const QPointF& P);

    float StartX = 0, StartY = 0;
    float FixedX = 0, FixedY = 0;
    float StartWidth = 0, StartHeight = 0;
    float StartAngle = 0, StartSkewX = 0, StartSkewY = 0;
    bool KeepAspect = false;

  private:
    void AspectWidth();
    void AspectHeight();
    void OriginTo(float U, float V);
    QPointF SkewDragPoint(const QPointF& P, bool DraggingX) const;
    void ApplySkew(float S, bool DraggingX, bool KeepFixed);
};
