#include "objects/ImageCmd.h"

#include "base/Graphics.h"
#include "objects/oDrawImage.h"

int InverseRotateFlip(int Type) {
    switch (Type & 7) {
    case 1:
        return 3; // 90° clockwise is undone by 270°
    case 3:
        return 1;
    default:
        return Type & 7; // none, 180°, and every flip are their own inverse
    }
}

std::unique_ptr<TUndoCmd> TRotateFlipCmd::Execute() {
    auto inverse = std::make_unique<TRotateFlipCmd>(Obj, InverseRotateFlip(RotateFlipType));
    if (Obj->Image && !Obj->Image->isNull())
        *Obj->Image = gp::RotateFlip(*Obj->Image, RotateFlipType);
    return inverse;
}
