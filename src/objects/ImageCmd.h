// Undo commands of pictures.
#pragma once

#include "undo/UndoCmd.h"

#include <QCoreApplication>

class TDrawImage;

class TImageCmd : public TUndoCmd {
  public:
    explicit TImageCmd(TDrawImage* AObj) : TUndoCmd(ckImage), Obj(AObj) {}

    TDrawImage* Obj;
};

// Rotates or flips the picture (the 2D layer's rotate-flip types; the program uses the flips 4 and
// 6, each its own inverse).
class TRotateFlipCmd : public TImageCmd {
  public:
    TRotateFlipCmd(TDrawImage* AObj, int AType) : TImageCmd(AObj), RotateFlipType(AType) {}
    std::unique_ptr<TUndoCmd> Execute() override;
    QString StepName() const override { return QCoreApplication::translate("Zarvello", "Flip"); }

    int RotateFlipType;
};

// The rotate-flip type that undoes Type: flips undo themselves, a quarter turn the other way
// undoes a turn.
int InverseRotateFlip(int Type);
