#include "objects/BasicCmd.h"

#include <cmath>

std::unique_ptr<TUndoCmd> TMoveCmd::Execute() {
    auto inverse = std::make_unique<TPointCmd>(Obj, Obj->X, Obj->Y);
    Obj->X += DX;
    Obj->Y += DY;
    return inverse;
}

std::unique_ptr<TUndoCmd> TMoveCmd2::Execute() {
    auto inverse = std::make_unique<TMoveCmd2>(Obj, -DX, -DY);
    // RoundEven of a whole number only guards the conversion against values no drag produces.
    Obj->MoveBy(RoundEven(std::floor(DX)), RoundEven(std::floor(DY)));
    return inverse;
}

std::unique_ptr<TUndoCmd> TPointCmd::Execute() {
    auto inverse = std::make_unique<TPointCmd>(Obj, Obj->X, Obj->Y);
    Obj->X = X;
    Obj->Y = Y;
    return inverse;
}

std::unique_ptr<TUndoCmd> TAnglesCmd::Execute() {
    const TFrame current{Obj->X, Obj->Y, Obj->Width, Obj->Height, Obj->Angle, Obj->SkewX, Obj->SkewY};
    auto inverse = std::make_unique<TAnglesCmd>(Obj, current);
    Obj->X = Frame.X;
    Obj->Y = Frame.Y;
    Obj->Width = Frame.Width;
    Obj->Height = Frame.Height;
    Obj->Angle = Frame.Angle;
    Obj->SkewX = Frame.SkewX;
    Obj->SkewY = Frame.SkewY;
    return inverse;
}

std::unique_ptr<TUndoCmd> TRectCmd::Execute() {
    auto inverse = std::make_unique<TRectCmd>(Obj, Obj->X, Obj->Y, Obj->Width, Obj->Height);
    Obj->X = X;
    Obj->Y = Y;
    Obj->Width = Width;
    Obj->Height = Height;
    return inverse;
}
