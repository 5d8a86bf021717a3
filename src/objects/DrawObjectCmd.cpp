#include "objects/DrawObjectCmd.h"

#include "objects/oDrawObject.h"

std::unique_ptr<TUndoCmd> TDeleteDrawObjectCmd::Execute() {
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
    List->Insert(Replacement, ObjectIndex + 1, DrawingPosition + 1);
    List->Remove(ObjectIndex);
    return inverse;
}
