#include "objects/FormatCmd.h"

std::unique_ptr<TUndoCmd> TPenStyleCmd::Execute() {
    auto inverse = std::make_unique<TPenStyleCmd>(Obj, Obj->PenStyle);
    Obj->SetPenStyle(Value);
    return inverse;
}
