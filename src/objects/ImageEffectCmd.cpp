#include "objects/ImageEffectCmd.h"

#include "objects/oDrawImage.h"
#include "undo/UndoMngr.h"

std::unique_ptr<TUndoCmd> TImageEffectCmd::Execute() {
    auto inverse = std::make_unique<TImageEffectCmd>(Obj, Obj->Image ? *Obj->Image : QImage(), Obj->ImagePng,
                                                     Obj->ImagePngKey);
    // Sharing the held bitmap keeps its cache key, which is what ties it to the PNG bytes.
    if (Obj->Image)
        *Obj->Image = Image;
    else
        Obj->Image = std::make_unique<QImage>(Image);
    Obj->ImagePng = Png;
    Obj->ImagePngKey = PngKey;
    return inverse;
}

bool ApplyImageEffect(TDrawImage& Picture, QImage Result, TUndoMngr& Undo) {
    if (Result.isNull())
        return false;
    TImageEffectCmd cmd(&Picture, std::move(Result));
    const bool done = Undo.Execute(cmd);
    Undo.CloseGroup({ckImage});
    return done;
}
