#include "objects/BasicCmd.h"

#include <cmath>
#include <typeinfo>

std::unique_ptr<TUndoCmd> TMoveCmd::Execute() {
    auto inverse = std::make_unique<TPointCmd>(Obj, Obj->X, Obj->Y);
    Obj->X += DX;
    Obj->Y += DY;
    return inverse;
}

std::unique_ptr<TUndoCmd> TMoveCmd2::Execute() {
    auto inverse = std::make_unique<TMoveCmd2>(Obj, -DX, -DY);
    Obj->MoveBy(DX, DY);
    return inverse;
}

bool TMoveCmd2::Absorb(const TUndoCmd& Newer) {
    // Two moves of one object make one move of the sum.
    const auto* n = dynamic_cast<const TMoveCmd2*>(&Newer);
    if (!n || n->Obj != Obj)
        return false;
    DX += n->DX;
    DY += n->DY;
    return true;
}

namespace {
// A command that sets values of Obj absorbs a newer one of the same class for the same object: the
// older one already holds the values the step began with.
template <class T> bool SameSetter(const T& Older, const TUndoCmd& Newer) {
    const auto* n = dynamic_cast<const T*>(&Newer);
    return n && typeid(*n) == typeid(Older) && n->Obj == Older.Obj;
}
} // namespace

bool TPointCmd::Absorb(const TUndoCmd& Newer) {
    return SameSetter(*this, Newer);
}
bool TAnglesCmd::Absorb(const TUndoCmd& Newer) {
    return SameSetter(*this, Newer);
}
bool TRectCmd::Absorb(const TUndoCmd& Newer) {
    return SameSetter(*this, Newer);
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
