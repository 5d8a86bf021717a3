/*
 * Splits the selection into pieces, works out each piece's move or scale and applies it at once
 * through TStep, which keeps every inverse. TStep::Record then closes those inverses as one named
 * step; with no undo manager the changes stay made but are not recorded. Grouping runs flags
 * commands through the manager, and insertions are recorded afterwards as delete commands.
 */
#include "view/Arrange.h"

#include "objects/BasicCmd.h"
#include "objects/DrawObjectCmd.h"
#include "objects/oDrawObject.h"
#include "undo/UndoMngr.h"

#include <QCoreApplication>
#include <QTransform>

#include <algorithm>
#include <map>

namespace {

// One piece of the selection: a group, or an object of no group.
struct TPiece {
    std::vector<TDrawObject*> Members;
    QRectF Bounds;
    bool Locked = false;
};

// Walks the selection once. The first object of a non-zero group opens a piece, and the map sends
// later members of that group to the same piece; each ungrouped object gets a piece of its own.
// Pieces come out in the order their first member is selected.
std::vector<TPiece> Pieces(const TDrawObjects& List) {
    std::vector<TPiece> out;
    std::map<std::int32_t, std::size_t> groups;
    for (TDrawObject* o : List.Selected()) {
        std::size_t at;
        if (o->Group != 0 && groups.count(o->Group)) {
            at = groups[o->Group];
        } else {
            at = out.size();
            out.push_back({});
            if (o->Group != 0)
                groups[o->Group] = at;
        }
        TPiece& p = out[at];
        p.Members.push_back(o);
        const QRectF b = o->Bounds();
        p.Bounds = p.Bounds.isNull() ? b : p.Bounds.united(b);
        p.Locked = p.Locked || o->Locked;
    }
    return out;
}

// Collects the inverses of one step and records them with its name.
struct TStep {
    std::vector<std::unique_ptr<TUndoCmd>> Inverses;
    TUndoCmdKinds Kinds;

    // Moves at once and keeps a move by the negated delta as the inverse; a zero delta adds
    // nothing and leaves Kinds unchanged.
    void Move(const TPiece& P, double DX, double DY) {
        if (DX == 0 && DY == 0)
            return;
        for (TDrawObject* o : P.Members) {
            o->MoveBy(float(DX), float(DY));
            Inverses.push_back(std::make_unique<TMoveCmd2>(o, float(-DX), float(-DY)));
        }
        Kinds.Include(ckGeometry);
    }
    void Transform(const std::vector<TDrawObject*>& Objects, const QTransform& M) {
        for (TDrawObject* o : Objects) {
            // The shape is captured before the transform, so the inverse restores the shape as it
            // was; swapping the two steps would record the already transformed shape.
            Inverses.push_back(o->ShapeCmd());
            Kinds.Include(Inverses.back()->Kind);
            o->TransformBy(M);
        }
    }
    // Returns false when nothing changed, so no empty step is made and the caller reports no
    // change; the inverses are moved out of the vector.
    bool Record(const QString& Name) {
        if (Inverses.empty())
            return false;
        if (TUndoMngr* undo = Services().UndoMngr) {
            for (auto& c : Inverses)
                undo->Add(std::move(c));
            undo->CloseGroup(Kinds, Name);
        }
        return true;
    }
};

// Scales by (SX, SY) while keeping At fixed: with At = (10, 20) and SX = 2, x = 10 goes to 2 × 10
// + (10 − 20) = 10.
QTransform ScaleAbout(const QPointF& At, double SX, double SY) {
    return QTransform(SX, 0, 0, SY, At.x() - At.x() * SX, At.y() - At.y() * SY);
}

const char* AlignName(TAlign How) {
    static const char* const names[] = {
        QT_TRANSLATE_NOOP("Zarvello", "Align Left"),   QT_TRANSLATE_NOOP("Zarvello", "Align Centre"),
        QT_TRANSLATE_NOOP("Zarvello", "Align Right"),  QT_TRANSLATE_NOOP("Zarvello", "Align Top"),
        QT_TRANSLATE_NOOP("Zarvello", "Align Middle"), QT_TRANSLATE_NOOP("Zarvello", "Align Bottom")};
    return names[How];
}

} // namespace

int SelectedPieces(const TDrawObjects& List) {
    return int(Pieces(List).size());
}

// The reference is the label when it is not empty, else the union of all the pieces' bounds, which
// needs two or more pieces. Locked pieces still widen that union but are not moved.
bool AlignSelected(TDrawObjects& List, TAlign How, const QRectF& Label) {
    const std::vector<TPiece> pieces = Pieces(List);
    if (pieces.empty())
        return false;
    QRectF ref = Label;
    if (ref.isEmpty()) {
        if (pieces.size() < 2)
            return false;
        for (const TPiece& p : pieces)
            ref = ref.isNull() ? p.Bounds : ref.united(p.Bounds);
    }
    TStep step;
    for (const TPiece& p : pieces) {
        if (p.Locked)
            continue;
        const QRectF& b = p.Bounds;
        switch (How) {
        case alLeft:
            step.Move(p, ref.left() - b.left(), 0);
            break;
        case alCentre:
            step.Move(p, ref.center().x() - b.center().x(), 0);
            break;
        case alRight:
            step.Move(p, ref.right() - b.right(), 0);
            break;
        case alTop:
            step.Move(p, 0, ref.top() - b.top());
            break;
        case alMiddle:
            step.Move(p, 0, ref.center().y() - b.center().y());
            break;
        case alBottom:
            step.Move(p, 0, ref.bottom() - b.bottom());
            break;
        }
    }
    return step.Record(QCoreApplication::translate("Zarvello", AlignName(How)));
}

// Pieces are sorted by their middle along the axis; the first and last stay and the rest are laid
// out between them with one gap. Example, horizontally: lefts 0, 30 and 100 with widths 10, 10 and
// 20 give span 120, total 40 and gap (120 − 40) / 2 = 40, so the middle piece goes to 0 + 10 + 40
// = 50, a move of 20.
bool DistributeSelected(TDrawObjects& List, bool Horizontally) {
    std::vector<TPiece> pieces = Pieces(List);
    if (pieces.size() < 3)
        return false;
    auto lo = [Horizontally](const QRectF& b) { return Horizontally ? b.left() : b.top(); };
    auto size = [Horizontally](const QRectF& b) { return Horizontally ? b.width() : b.height(); };
    std::sort(pieces.begin(), pieces.end(), [&](const TPiece& a, const TPiece& b) {
        return lo(a.Bounds) + size(a.Bounds) / 2 < lo(b.Bounds) + size(b.Bounds) / 2;
    });
    const QRectF& first = pieces.front().Bounds;
    const QRectF& last = pieces.back().Bounds;
    const double span = lo(last) + size(last) - lo(first);
    double total = 0;
    for (const TPiece& p : pieces)
        total += size(p.Bounds);
    const double gap = (span - total) / double(pieces.size() - 1);
    TStep step;
    double at = lo(first) + size(first) + gap;
    for (std::size_t i = 1; i + 1 < pieces.size(); ++i) {
        const TPiece& p = pieces[i];
        const double d = at - lo(p.Bounds);
        if (!p.Locked)
            step.Move(p, Horizontally ? d : 0, Horizontally ? 0 : d);
        // The position advances by the piece's size even when the piece is locked and stays put,
        // so the following pieces are placed as though it had moved.
        at += size(p.Bounds) + gap;
    }
    return step.Record(Horizontally ? QCoreApplication::translate("Zarvello", "Distribute Horizontally")
                                    : QCoreApplication::translate("Zarvello", "Distribute Vertically"));
}

// The reference piece is the one holding the list's first selected object. A side not asked for,
// or one of 1e-6 or less, keeps its scale at 1, which avoids dividing by it; a piece 20 wide
// beside a reference 40 wide gets sx = 2, scaled about its own top-left.
bool SameSizeSelected(TDrawObjects& List, bool Width, bool Height) {
    const std::vector<TPiece> pieces = Pieces(List);
    const TDrawObject* first = List.Items(List.FirstSelected());
    if (pieces.size() < 2 || !first)
        return false;
    const auto ref = std::find_if(pieces.begin(), pieces.end(), [first](const TPiece& p) {
        return std::find(p.Members.begin(), p.Members.end(), first) != p.Members.end();
    });
    const QRectF r = ref->Bounds;
    TStep step;
    for (const TPiece& p : pieces) {
        if (&p == &*ref || p.Locked)
            continue;
        const QRectF& b = p.Bounds;
        const double sx = Width && b.width() > 1e-6 ? r.width() / b.width() : 1;
        const double sy = Height && b.height() > 1e-6 ? r.height() / b.height() : 1;
        if (sx != 1 || sy != 1)
            step.Transform(p.Members, ScaleAbout(b.topLeft(), sx, sy));
    }
    return step.Record(Width && Height ? QCoreApplication::translate("Zarvello", "Same Size")
                       : Width         ? QCoreApplication::translate("Zarvello", "Same Width")
                                       : QCoreApplication::translate("Zarvello", "Same Height"));
}

// Fails without a label or with any locked piece; the single offset is the label's centre minus
// the centre of the whole selection.
bool CentreOnLabel(TDrawObjects& List, const QRectF& Label) {
    const std::vector<TPiece> pieces = Pieces(List);
    if (pieces.empty() || Label.isEmpty())
        return false;
    // The selection moves as a whole or not at all, so that its pieces keep their places.
    QRectF all;
    for (const TPiece& p : pieces) {
        if (p.Locked)
            return false;
        all = all.isNull() ? p.Bounds : all.united(p.Bounds);
    }
    const QPointF d = Label.center() - all.center();
    TStep step;
    for (const TPiece& p : pieces)
        step.Move(p, d.x(), d.y());
    return step.Record(QCoreApplication::translate("Zarvello", "Centre On Label"));
}

// Turns every selected object, grouped or not, about the centre of the selection bounds (move the
// centre to the origin, rotate, move back); any locked object stops the whole turn.
bool RotateSelected(TDrawObjects& List, float Degrees) {
    const std::vector<TDrawObject*> sel = List.Selected();
    if (sel.empty() || List.AnySelectedLocked())
        return false;
    const QPointF c = List.SelectedBounds().center();
    QTransform m;
    m.translate(c.x(), c.y());
    m.rotate(Degrees);
    m.translate(-c.x(), -c.y());
    TStep step;
    step.Transform(sel, m);
    return step.Record(QCoreApplication::translate("Zarvello", "Rotate"));
}

bool CanGroup(const TDrawObjects& List) {
    return List.SelectedCount() >= 2;
}

bool CanUngroup(const TDrawObjects& List) {
    for (const TDrawObject* o : List.Selected())
        if (o->Group != 0)
            return true;
    return false;
}

namespace {
// Gives every selected object Group, skipping those already in it. Each change is a flags command
// that the undo manager runs and records in the open group, or that runs alone with no manager.
// One step closes over all of them, reported as ckGeometry; the result tells whether any object
// changed.
bool SetGroups(TDrawObjects& List, std::int32_t Group, const QString& Name) {
    TUndoMngr* undo = Services().UndoMngr;
    bool any = false;
    for (TDrawObject* o : List.Selected()) {
        if (o->Group == Group)
            continue;
        TObjectFlags next = ObjectFlagsOf(*o);
        next.Group = Group;
        TObjectFlagsCmd cmd(o, next, Name);
        if (undo)
            undo->Execute(cmd);
        else
            cmd.Execute();
        any = true;
    }
    if (any && undo)
        undo->CloseGroup({ckGeometry}, Name);
    return any;
}
} // namespace

bool GroupSelected(TDrawObjects& List) {
    if (!CanGroup(List))
        return false;
    return SetGroups(List, List.NewGroupNumber(), QCoreApplication::translate("Zarvello", "Group"));
}

bool UngroupSelected(TDrawObjects& List) {
    if (!CanUngroup(List))
        return false;
    return SetGroups(List, 0, QCoreApplication::translate("Zarvello", "Ungroup"));
}

// The objects are already in List, so the inverse of each insertion is a delete command at the
// object's current index and drawing position; all of them close as one ckObjects step.
void RecordInserted(TDrawObjects& List, const std::vector<TDrawObject*>& Added, const QString& Name) {
    TUndoMngr* undo = Services().UndoMngr;
    if (!undo || Added.empty())
        return;
    for (TDrawObject* o : Added) {
        const int index = List.IndexOf(o);
        undo->Add(std::make_unique<TDeleteDrawObjectCmd>(o, &List, index, List.DrawingPositionOf(index)));
    }
    undo->CloseGroup({ckObjects}, Name);
}

// Copies the selection into a local clipboard list and pastes it back offset, so duplicate and
// paste share PasteFrom; an empty selection returns an empty result and records nothing.
std::vector<TDrawObject*> DuplicateSelected(TDrawObjects& List, float DX, float DY) {
    TClipboardList copies;
    List.CopySelected(copies);
    if (copies.empty())
        return {};
    std::vector<TDrawObject*> added = List.PasteFrom(copies, DX, DY);
    RecordInserted(List, added, QCoreApplication::translate("Zarvello", "Duplicate"));
    return added;
}

std::vector<TDrawObject*> PasteClipboard(TDrawObjects& List, const TClipboardList& Clipboard, float DX,
                                         float DY) {
    std::vector<TDrawObject*> added = List.PasteFrom(Clipboard, DX, DY);
    RecordInserted(List, added, QCoreApplication::translate("Zarvello", "Paste"));
    return added;
}
