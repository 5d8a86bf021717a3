// Commands that change an object's frame: moves, origin, whole frame and rectangle. Each holds the
// object and the values to apply, and builds its inverse from the object's current values.
#pragma once

#include "objects/TransformObject.h"
#include "undo/UndoCmd.h"

#include <QCoreApplication>
#include <QRectF>

// The base of the frame commands: the object whose frame changes.
class TBasicCmd : public TUndoCmd {
  public:
    explicit TBasicCmd(TBasicObject* AObj) : TUndoCmd(ckGeometry), Obj(AObj) {}

    TBasicObject* Obj;
};

// Adds (DX, DY) to the origin as it is. Undone by a TPointCmd.
class TMoveCmd : public TBasicCmd {
  public:
    TMoveCmd(TBasicObject* AObj, float ADX, float ADY) : TBasicCmd(AObj), DX(ADX), DY(ADY) {}
    std::unique_ptr<TUndoCmd> Execute() override;
    QString StepName() const override { return QCoreApplication::translate("Zarvello", "Move"); }

    float DX;
    float DY;
};

// Moves with the object's own MoveBy (which also moves the points of lines and the envelope of
// text art); the end of a move drag and the arrow keys record it. Undone by the opposite move.
class TMoveCmd2 : public TMoveCmd {
  public:
    using TMoveCmd::TMoveCmd;
    std::unique_ptr<TUndoCmd> Execute() override;
    QString StepName() const override { return QCoreApplication::translate("Zarvello", "Move"); }
    bool Absorb(const TUndoCmd& Newer) override;
};

// Sets the origin.
class TPointCmd : public TBasicCmd {
  public:
    TPointCmd(TBasicObject* AObj, float AX, float AY) : TBasicCmd(AObj), X(AX), Y(AY) {}
    std::unique_ptr<TUndoCmd> Execute() override;
    QString StepName() const override { return QCoreApplication::translate("Zarvello", "Move"); }
    bool Absorb(const TUndoCmd& Newer) override;

    float X;
    float Y;
};

// Sets all seven frame values; the end of a skew drag records it with the start frame.
class TAnglesCmd : public TBasicCmd {
  public:
    TAnglesCmd(TBasicObject* AObj, const TFrame& AFrame) : TBasicCmd(AObj), Frame(AFrame) {}
    std::unique_ptr<TUndoCmd> Execute() override;
    QString StepName() const override { return QCoreApplication::translate("Zarvello", "Transform"); }
    bool Absorb(const TUndoCmd& Newer) override;

    TFrame Frame;
};

// Sets origin and size; the end of a resize drag records it with the start rectangle.
class TRectCmd : public TBasicCmd {
  public:
    TRectCmd(TBasicObject* AObj, const QRectF& R)
        : TBasicCmd(AObj), X(float(R.x())), Y(float(R.y())), Width(float(R.width())),
          Height(float(R.height())) {}
    TRectCmd(TBasicObject* AObj, float AX, float AY, float AWidth, float AHeight)
        : TBasicCmd(AObj), X(AX), Y(AY), Width(AWidth), Height(AHeight) {}
    std::unique_ptr<TUndoCmd> Execute() override;
    QString StepName() const override { return QCoreApplication::translate("Zarvello", "Resize"); }
    bool Absorb(const TUndoCmd& Newer) override;

    float X;
    float Y;
    float Width;
    float Height;
};
