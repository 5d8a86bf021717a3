/*
 * Runs the list, order, flag and corner commands. Each Execute first builds its inverse from the
 * state it is about to change, then changes it, and returns that inverse.
 */
#include "objects/DrawObjectCmd.h"

#include "objects/oDrawObject.h"
#include "objects/oDrawRectangle.h"

#include <algorithm>

std::unique_ptr<TUndoCmd> TDeleteDrawObjectCmd::Execute() {
    // The insert that undoes this reuses ObjectIndex and DrawingPosition, so both must be where
    // the object sits now.
    auto inverse = std::make_unique<TInsertDrawObjectCmd>(Obj, List, ObjectIndex, DrawingPosition);
    List->Remove(ObjectIndex);
    return inverse;
}

std::unique_ptr<TUndoCmd> TInsertDrawObjectCmd::Execute() {
    auto inverse = std::make_unique<TDeleteDrawObjectCmd>(Obj, List, ObjectIndex, DrawingPosition);
    List->Insert(Obj, ObjectIndex, DrawingPosition);
    return inverse;
}

std::unique_ptr<TUndoCmd> TReplaceDrawObjectCmd::Execute() {
    auto inverse =
        std::make_unique<TReplaceDrawObjectCmd>(Replacement, List, ObjectIndex, DrawingPosition, Obj);
    // The replacement goes in just after Obj in both sequences, then Obj is removed, so the
    // replacement ends at Obj's old index and position.
    List->Insert(Replacement, ObjectIndex + 1, DrawingPosition + 1);
    List->Remove(ObjectIndex);
    return inverse;
}

std::unique_ptr<TUndoCmd> TDrawOrderCmd::Execute() {
    auto inverse = std::make_unique<TDrawOrderCmd>(List, List->DrawOrder);
    // Only an order of exactly the list's objects is put back; anything else would lose one.
    std::vector<TDrawObject*> a = Order, b = List->DrawOrder;
    // Sorting both copies compares them as collections of pointers, whatever their order.
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    if (a == b)
        List->DrawOrder = Order;
    return inverse;
}

TObjectFlags ObjectFlagsOf(const TDrawObject& Obj) {
    return {Obj.Locked, Obj.Layer, Obj.Group};
}

std::unique_ptr<TUndoCmd> TObjectFlagsCmd::Execute() {
    auto inverse = std::make_unique<TObjectFlagsCmd>(Obj, ObjectFlagsOf(*Obj), Name);
    Obj->Locked = State.Locked;
    Obj->Layer = State.Layer;
    Obj->Group = State.Group;
    return inverse;
}

std::unique_ptr<TUndoCmd> TRoundCornersCmd::Execute() {
    auto inverse = std::make_unique<TRoundCornersCmd>(Obj, Obj->RoundCorners, Obj->RadiusX, Obj->RadiusY);
    Obj->RoundCorners = Round;
    Obj->RadiusX = RadiusX;
    Obj->RadiusY = RadiusY;
    return inverse;
}

// Any newer corner change to the same rectangle is absorbed, since this older command already
// holds the corners the step began with.
bool TRoundCornersCmd::Absorb(const TUndoCmd& Newer) {
    const auto* n = dynamic_cast<const TRoundCornersCmd*>(&Newer);
    return n && n->Obj == Obj;
}
