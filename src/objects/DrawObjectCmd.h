// Commands that change the structure of an object list: deleting, inserting and replacing an
// object, addressed by its object index and its drawing position. Delete and insert are each
// other's inverse; a replace is undone by the replace with the two objects swapped.
#pragma once

#include "undo/UndoCmd.h"

#include <QCoreApplication>

#include <cstdint>
#include <vector>

class TDrawObject;
class TDrawObjects;
class TDrawRectangle;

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

// Takes the object out of the list (it stays alive in the list's keeper). As an undo it takes back
// an insertion.
class TDeleteDrawObjectCmd : public TDrawObjectCmd {
  public:
    using TDrawObjectCmd::TDrawObjectCmd;
    std::unique_ptr<TUndoCmd> Execute() override;
    QString StepName() const override { return QCoreApplication::translate("Zarvello", "Insert"); }
};

// Puts the object back at its object index and drawing position. As an undo it takes back a
// deletion.
class TInsertDrawObjectCmd : public TDrawObjectCmd {
  public:
    using TDrawObjectCmd::TDrawObjectCmd;
    std::unique_ptr<TUndoCmd> Execute() override;
    QString StepName() const override { return QCoreApplication::translate("Zarvello", "Delete"); }
};

// Puts Replacement where Obj was, in both sequences, and takes Obj out.
class TReplaceDrawObjectCmd : public TDrawObjectCmd {
  public:
    TReplaceDrawObjectCmd(TDrawObject* AObj, TDrawObjects* AList, int AObjectIndex, int ADrawingPosition,
                          TDrawObject* AReplacement)
        : TDrawObjectCmd(AObj, AList, AObjectIndex, ADrawingPosition), Replacement(AReplacement) {}
    std::unique_ptr<TUndoCmd> Execute() override;
    QString StepName() const override { return QCoreApplication::translate("Zarvello", "Convert"); }

    TDrawObject* Replacement;
};

// Puts the drawing order of a list back as it was: the undo of the order commands.
class TDrawOrderCmd : public TUndoCmd {
  public:
    TDrawOrderCmd(TDrawObjects* AList, std::vector<TDrawObject*> AOrder)
        : TUndoCmd(ckObjects), List(AList), Order(std::move(AOrder)) {}
    std::unique_ptr<TUndoCmd> Execute() override;
    QString StepName() const override { return QCoreApplication::translate("Zarvello", "Order"); }
    std::size_t Bytes() const override { return 64 + Order.size() * sizeof(void*); }

    TDrawObjects* List;
    std::vector<TDrawObject*> Order;
};

// The values of an object that no format or frame command covers: its lock, layer and group.
struct TObjectFlags {
    bool Locked = false;
    std::int32_t Layer = 0;
    std::int32_t Group = 0;
    bool operator==(const TObjectFlags&) const = default;
};
TObjectFlags ObjectFlagsOf(const TDrawObject& Obj);

class TObjectFlagsCmd : public TUndoCmd {
  public:
    TObjectFlagsCmd(TDrawObject* AObj, const TObjectFlags& AState, QString AName)
        : TUndoCmd(ckGeometry), Obj(AObj), State(AState), Name(std::move(AName)) {}
    std::unique_ptr<TUndoCmd> Execute() override;
    QString StepName() const override { return Name; }

    TDrawObject* Obj;
    TObjectFlags State;
    QString Name;
};

// The corners of a rectangle: whether they are round and their two radii.
class TRoundCornersCmd : public TUndoCmd {
  public:
    TRoundCornersCmd(TDrawRectangle* AObj, bool ARound, float ARadiusX, float ARadiusY)
        : TUndoCmd(ckGeometry), Obj(AObj), Round(ARound), RadiusX(ARadiusX), RadiusY(ARadiusY) {}
    std::unique_ptr<TUndoCmd> Execute() override;
    QString StepName() const override { return QCoreApplication::translate("Zarvello", "Corners"); }
    bool Absorb(const TUndoCmd& Newer) override;

    TDrawRectangle* Obj;
    bool Round;
    float RadiusX;
    float RadiusY;
};
