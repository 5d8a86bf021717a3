// Commands that change the structure of an object list: deleting, inserting and replacing an
// object, addressed by its object index and its drawing position. Delete and insert are each
// other's inverse; a replace is undone by the replace with the two objects swapped.
#pragma once

#include "undo/UndoCmd.h"

class TDrawObject;
class TDrawObjects;

// The base of the list commands: the object, its list and the two positions it has (or had) there.
class TDrawObjectCmd : public TUndoCmd {
  public:
    TDrawObjectCmd(TDrawObject* AObj, TDrawObjects* AList, int AObjectIndex, int ADrawingPosition)
        : TUndoCmd(ckObjects), Obj(AObj), List(AList), ObjectIndex(AObjectIndex),
          DrawingPosition(ADrawingPosition) {}

    TDrawObject* Obj;
    TDrawObjects* List;
    int ObjectIndex;
    int DrawingPosition;
};

// Takes the object out of the list (it stays alive in the list's keeper).
class TDeleteDrawObjectCmd : public TDrawObjectCmd {
  public:
    using TDrawObjectCmd::TDrawObjectCmd;
    std::unique_ptr<TUndoCmd> Execute() override;
};

// Puts the object back at its object index and drawing position.
class TInsertDrawObjectCmd : public TDrawObjectCmd {
  public:
    using TDrawObjectCmd::TDrawObjectCmd;
    std::unique_ptr<TUndoCmd> Execute() override;
};

// Puts Replacement where Obj was, in both sequences, and takes Obj out.
class TReplaceDrawObjectCmd : public TDrawObjectCmd {
  public:
    TReplaceDrawObjectCmd(TDrawObject* AObj, TDrawObjects* AList, int AObjectIndex, int ADrawingPosition,
                          TDrawObject* AReplacement)
        : TDrawObjectCmd(AObj, AList, AObjectIndex, ADrawingPosition), Replacement(AReplacement) {}
    std::unique_ptr<TUndoCmd> Execute() override;

    TDrawObject* Replacement;
};
