// TDrawObject: the base of every shape placed on a label. It adds kind, selection state, layer and
// lock to the format, and the operations through which the editing view draws, hit-tests, selects,
// clones and drags a shape without knowing its class.
//
// TDrawObjects: the objects of one label design, in two sequences over the same objects: Objects
// (owning; the position is the object index used by commands and palettes) and DrawOrder (the
// position is the drawing position, 0 = rearmost).
//
// Removed objects. Undo commands keep plain references to objects, also to objects that a delete,
// cut or replace took out of the list. So Remove never frees: the list moves the object into its
// keeper (Removed), and Insert takes it back from there. Kept objects live as long as the list, or
// until FreeRemoved, which is only safe once the undo history no longer refers to them (after it
// was cleared). Whoever closes or deletes a design clears the undo history first.
#pragma once

#include "base/Services.h"
#include "base/UnreadBytes.h"
#include "objects/FormatObject.h"
#include "objects/oLayers.h"

#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TDrawObjects;
class TUndoCmd;

enum TObjectKind : std::uint8_t {
    okText = 1,
    okRichText = 2,
    okTextArt = 3,
    okRectangle = 4,
    okEllipse = 5,
    okLine = 6,
    okPolygon = 7,
    okPicture = 8
};

enum TObjectState : std::uint8_t { osNone = 0, osCreating = 1, osSelected = 2, osUnselected = 3 };

// The kind name the properties palette shows; "Пусто" for an unknown kind.
QString ObjectKindName(std::uint8_t Kind);

class TDrawObject : public TFormatObject {
  public:
    // Without owner: a clone until it is added somewhere.
    TDrawObject() = default;
    // Records the owner; adding to the owner's sequences is the job of Add, Insert or CreateObject.
    explicit TDrawObject(TDrawObjects* AOwner) : Owner(AOwner) {}

    // The outline shown while the object is drawn out with a tool (label coordinates).
    virtual void GetCreationPath(QPainterPath& Path) const;
    // The shape's outline in label coordinates; painting, shadow and hit testing use it.
    virtual void GetOutline(QPainterPath& Path) const;
    // The selection frame in label coordinates.
    virtual void GetFramePath(QPainterPath& Path) const;
    // The squares of the twelve frame handles in label coordinates.
    virtual void GetHandlesPath(QPainterPath& Path) const;
    // AssignFormat, then Layer and Locked.
    virtual void AssignObject(const TDrawObject& Source);
    // A new object of the same class, without owner, equal to this one.
    virtual std::unique_ptr<TDrawObject> Clone() const = 0;
    // True when the object lies inside the band spanned by A and B.
    virtual bool IsInsideBand(const QPointF& A, const QPointF& B) const = 0;
    // True when P lies in the fill area of the outline.
    virtual bool HitTest(const QPointF& P) const;
    // True when P lies in one of the handle squares.
    virtual bool HitHandles(const QPointF& P) const;
    // The handle under P, fhNone for none; corners win over edge handles.
    virtual TFrameHandle HandleAt(const QPointF& P) const;
    // While being drawn out: the creation outline in yellow.
    virtual void DrawCreating(gp::Graphics& Graphics) const;
    // Shadow, then face and outline.
    virtual void Draw(gp::Graphics& Graphics) const;
    // When selected: the frame in cyan and, unless Several, the handles: white squares edged in
    // black, which show on light and dark fillings alike.
    virtual void DrawSelection(gp::Graphics& Graphics, bool Several) const;
    // A command that puts the object's place, size, turn and shape back as they are now: what a
    // move, turn, scale or alignment records for undo.
    virtual std::unique_ptr<TUndoCmd> ShapeCmd();
    // The bounds of the shape on the label (its outline, or its frame when it has no outline).
    virtual QRectF Bounds() const;
    // Whether the frame is the shape's own box (false for lines, polygons and text art, whose
    // points and envelope lie on the label by themselves).
    virtual bool HasFrame() const { return true; }

    // Position in the owner's DrawOrder; -1 without owner or when not in it.
    int DrawingPosition() const;
    // Moves the object in its owner's DrawOrder, the position clamped to the list.
    void SetDrawingPosition(std::int16_t Pos);

    void PaintFace(gp::Graphics& Graphics) const;
    void PaintShadow(gp::Graphics& Graphics) const;

    TDrawObjects* Owner = nullptr;
    TObjectKind Kind = TObjectKind(0);
    TObjectState State = osNone;
    std::int32_t Layer = 0;
    bool Locked = false;
    // The group the object belongs to in its list, 0 for none. Objects of one group are selected,
    // moved, turned and resized together.
    std::int32_t Group = 0;
    // What the object's record held beyond what this build reads; copies do not take it.
    TUnreadBytes Unread;

  protected:
    // The frame rectangle (0, 0, Width, Height) brought to label coordinates.
    void AddFrameRect(QPainterPath& Path) const;

    // Hit tests run for every object on every mouse move, and building an outline costs far more
    // than testing one. A shape may set CacheOutline when its outline depends only on the frame and
    // on fields whose every change it reports with OutlineChanged; HitTest then reuses the outline
    // while the frame stays the same. Painting always builds the outline afresh.
    bool CacheOutline = false;
    void OutlineChanged() const { outlineValid_ = false; }

  private:
    mutable QPainterPath outline_;
    mutable QRectF outlineBounds_;
    mutable TFrame outlineFrame_;
    mutable bool outlineValid_ = false;
};

// Creates an object of one kind with the given owner, not yet added to it.
using TDrawObjectFactory = std::function<std::unique_ptr<TDrawObject>(TDrawObjects* Owner)>;
// Makes CreateObject know a kind; a later registration for the same kind replaces the earlier one.
// Each shape module registers its own kind once at start-up, from code that is certainly linked
// (a registrar object alone in a file of a static library may be left out by the linker).
void RegisterObjectKind(std::uint8_t Kind, TDrawObjectFactory Factory);
bool IsObjectKindRegistered(std::uint8_t Kind);

class TDrawObjects {
  public:
    using TObjectList = std::vector<std::unique_ptr<TDrawObject>>;

    TDrawObjects() = default;
    ~TDrawObjects();
    TDrawObjects(const TDrawObjects&) = delete;
    TDrawObjects& operator=(const TDrawObjects&) = delete;

    int Count() const { return int(Objects.size()); }
    TDrawObject* Items(int ObjectIndex) const;
    // Object index of Obj, -1 when it is not in the list.
    int IndexOf(const TDrawObject* Obj) const;

    // A new object of the class registered for Kind, appended to both sequences; its object index,
    // or -1 (nothing created) for a kind nobody registered.
    int CreateObject(std::uint8_t Kind);
    // Appends to both sequences and takes ownership; returns the object index.
    int Add(std::unique_ptr<TDrawObject> Obj);
    // Puts Obj into Objects at ObjectIndex and into DrawOrder at DrawingPosition (both clamped to the
    // sequences). Obj is either an object this list keeps since it was removed, or one that nobody
    // owns yet (see Keep); the list owns it afterwards.
    void Insert(TDrawObject* Obj, int ObjectIndex, int DrawingPosition);
    // Takes the object out of both sequences into the keeper, without freeing it. Returns it, or none
    // for an index outside the list.
    TDrawObject* Remove(int ObjectIndex);
    // Hands an object that is not in the list to the keeper, e.g. the replacement of a conversion
    // before its command inserts it. Returns the plain reference the commands use.
    TDrawObject* Keep(std::unique_ptr<TDrawObject> Obj);
    // Frees every kept object. Only once no undo command refers to them.
    void FreeRemoved() { Removed.clear(); }
    int DrawingPositionOf(int ObjectIndex) const;

    int SelectedCount() const;
    // Object index of the rearmost selected object, or -1.
    int FirstSelected() const;
    void SelectAll();
    void DeselectAll();
    // 1 when the object the user sees under P (the topmost one) is selected, 2 when it is
    // unselected, 0 when there is none.
    int HoverTest(const QPointF& P) const;
    // The topmost object under P, or none.
    TDrawObject* ObjectAt(const QPointF& P) const;
    // Selects the topmost object under P, with the other objects of its group; true when it was not
    // selected before.
    bool SelectAt(const QPointF& P);
    // Selects every object that shares a group with a selected one.
    void SelectWholeGroups();
    // A number no object of the list has as its group yet.
    std::int32_t NewGroupNumber() const;
    // The selected objects, in object-index order.
    std::vector<TDrawObject*> Selected() const;
    // The bounds of the selected objects on the label; empty when nothing is selected.
    QRectF SelectedBounds() const;
    // Selects every object inside the band; true when any changed.
    bool SelectInBand(const QPointF& A, const QPointF& B);
    // At least one object selected and every selected one is a T.
    template <class T> bool AllSelectedAre() const {
        bool any = false;
        for (const auto& o : Objects)
            if (o->State == osSelected) {
                if (!dynamic_cast<const T*>(o.get()))
                    return false;
                any = true;
            }
        return any;
    }
    bool AnySelectedLocked() const;
    void MoveSelectedBy(float DX, float DY);
    void BeginMoveSelected();
    void MoveSelectedFromStart(float DX, float DY);

    // Appends clones of the selected objects, highest object index first. The caller empties the
    // clipboard first.
    void CopySelected(TClipboardList& Clipboard) const;
    // As CopySelected, and takes the selected objects out of the list (into the keeper).
    void CutSelected(TClipboardList& Clipboard);
    // Appends copies of the clipboard entries, moved by (DX, DY), restoring their relative order,
    // and selects only them; the clipboard keeps its entries for the next paste. Groups among the
    // entries become new groups of the list. Returns the new objects.
    std::vector<TDrawObject*> PasteFrom(const TClipboardList& Clipboard, float DX = 0, float DY = 0);

    void BringSelectedToFront();
    void SendSelectedToBack();
    void MoveSelectedUp();
    void MoveSelectedDown();

    // Paints in drawing order, skipping hidden layers: mode 1 creation outlines, 2 selection
    // frames, 3 the objects.
    void Paint(gp::Graphics& Graphics, std::uint8_t Mode) const;
    // The frames of the selected objects without their handles (while the selection is turned).
    void PaintFrames(gp::Graphics& Graphics) const;

    TObjectList Objects;
    std::vector<TDrawObject*> DrawOrder;
    TLayers Layers;
    // Objects taken out of the list that undo commands may still refer to.
    TObjectList Removed;
    // What the list's own (empty) record held beyond what this build reads.
    TUnreadBytes Unread;

  private:
    void MoveInDrawOrder(int From, int To);
};
