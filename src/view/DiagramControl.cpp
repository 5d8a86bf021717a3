/*
 * Carries out the gestures of a label window on its object list: drawing shapes, text, pictures
 * and lines, and, with the select tool, moving, resizing, skewing and turning, plus nudging by
 * keys. Each gesture is a begin call, move calls and an end call; the select calls return a drag
 * state that the window passes back into SelectMove and SelectUp. Objects change as the pointer
 * moves, and only the end call records the inverse as one named undo step in Services().UndoMngr.
 * Group resizing and turning work from snapshots of the selected shapes taken at the start and
 * reapplied on every move.
 */
#include "view/DiagramControl.h"

#include "barcode/oDrawBarcode.h"
#include "base/Config.h"
#include "base/Services.h"
#include "objects/BasicCmd.h"
#include "objects/DrawObjectCmd.h"
#include "objects/DrawUtils.h"
#include "objects/oDrawImage.h"
#include "objects/oDrawLine.h"
#include "objects/oDrawObject.h"
#include "text/oDrawTextArt.h"
#include "undo/UndoMngr.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

// Names are stored from cursor 6 on, so Index 6 reads entry 0 and 27 reads entry 21; any other
// index gives an empty name.
const char* CursorName(int Index) {
    static const char* const names[] = {"Text",    "Rectangle", "Ellipse", "Line",     "Segment", "Image",
                                        "ZoomUp",  "ZoomDown",  "MoveUp",  "MoveDown", "OLE",     "BarCode",
                                        "Arrow4L", "Arrow4S",   "Arrow2V", "Arrow2H",  "Scale",   "Select",
                                        "Scale1",  "Scale2",    "Angle1",  "Angle2"};
    return Index >= crText && Index <= crAngle2 ? names[Index - crText] : "";
}

TDiagramControl::~TDiagramControl() = default;

// The indices, the group handle and the snapshots refer to the previous list and are dropped;
// every object of the new list starts unselected.
void TDiagramControl::SetObjects(TDrawObjects* AObjects) {
    objects_ = AObjects;
    CreatedIndex = TransformedIndex = -1;
    groupHandle_ = fhNone;
    snapObjects_.clear();
    snapshots_.clear();
    if (objects_)
        for (const auto& o : objects_->Objects)
            o->State = osUnselected;
}

TDrawObject* TDiagramControl::Created() const {
    return objects_ ? objects_->Items(CreatedIndex) : nullptr;
}

TDrawObject* TDiagramControl::Transformed() const {
    return objects_ ? objects_->Items(TransformedIndex) : nullptr;
}

// One command becomes one step reported with the command's own kind; with no manager or no command
// nothing is recorded.
void TDiagramControl::Record(std::unique_ptr<TUndoCmd> Cmd, const QString& Name) {
    TUndoMngr* undo = Services().UndoMngr;
    if (!undo || !Cmd)
        return;
    const TUndoCmdKind kind = Cmd->Kind;
    undo->Add(std::move(Cmd));
    undo->CloseGroup({kind}, Name);
}

// Records the creation as one step whose inverse deletes the object at its current index and
// drawing position. The name table is read by Kind for kinds 1 up to okPicture, barcodes get their
// own name, and kind 0 or any other kind gets none here, leaving CloseGroup to take the command's
// name.
void TDiagramControl::RecordCreation(TDrawObject* Obj) {
    const int index = objects_->IndexOf(Obj);
    static const char* const names[] = {"",
                                        QT_TRANSLATE_NOOP("Zarvello", "Draw Text"),
                                        QT_TRANSLATE_NOOP("Zarvello", "Draw Text"),
                                        QT_TRANSLATE_NOOP("Zarvello", "Draw Text Art"),
                                        QT_TRANSLATE_NOOP("Zarvello", "Draw Rectangle"),
                                        QT_TRANSLATE_NOOP("Zarvello", "Draw Ellipse"),
                                        QT_TRANSLATE_NOOP("Zarvello", "Draw Line"),
                                        QT_TRANSLATE_NOOP("Zarvello", "Draw Polygon"),
                                        QT_TRANSLATE_NOOP("Zarvello", "Insert Picture")};
    const QString name = Obj->Kind == 0           ? QString()
                         : Obj->Kind <= okPicture ? QCoreApplication::translate("Zarvello", names[Obj->Kind])
                         : Obj->Kind == okBarcode ? QCoreApplication::translate("Zarvello", "Insert Barcode")
                                                  : QString();
    Record(std::make_unique<TDeleteDrawObjectCmd>(Obj, objects_, index, objects_->DrawingPositionOf(index)),
           name);
}

// ---------------------------------------------------------------------------------------------
// Snapping

float TDiagramControl::SnapAxis(float Value, const std::vector<float>& Guides, int Grid,
                                bool& Snapped) const {
    // Guidelines win over the grid. The nearest guide within SnapTolerance is taken, and because
    // of <= a later guide at the same distance replaces an earlier one. Only when no guide is near
    // does the grid round: 12.3 on a grid of 5 gives round(2.46) × 5 = 10. Snapped is true after
    // any grid rounding, even for a value already on the grid.
    const TConfig& c = Config();
    Snapped = false;
    if (c.SnapGuidlines) {
        float best = SnapTolerance;
        float to = Value;
        for (float g : Guides)
            if (std::abs(g - Value) <= best) {
                best = std::abs(g - Value);
                to = g;
                Snapped = true;
            }
        if (Snapped)
            return to;
    }
    if (c.SnapGrid && Grid > 0) {
        Snapped = true;
        return float(std::round(double(Value) / Grid) * Grid);
    }
    return Value;
}

// X and Y snap independently, each to its own guides and grid spacing; the snapped flags are not
// used here.
QPointF TDiagramControl::SnapPoint(const QPointF& P) const {
    bool sx = false, sy = false;
    const TConfig& c = Config();
    return {SnapAxis(float(P.x()), GuidesX, c.WidthGrid, sx),
            SnapAxis(float(P.y()), GuidesY, c.HeightGrid, sy)};
}

// Example: a pointer 5 right and 2 up from the start, with Shift, gives (5, 0); equal distances
// keep the horizontal part.
QPointF TDiagramControl::MoveDelta(const QPointF& P, int Shift) const {
    QPointF d = P - StartPoint;
    // Shift keeps the move on one axis, the one the pointer has gone further along.
    if (Shift & ssShift) {
        if (std::abs(d.x()) >= std::abs(d.y()))
            d.setY(0);
        else
            d.setX(0);
    }
    return d;
}

// Snaps the moved selection, not the pointer. The bounds at the start of the move, shifted by
// Delta, are adjusted so that an edge or the middle meets a guide, else so that the left or top
// edge lands on the grid. Example: start left 3, delta 8.6, grid 5: lo = 11.6 rounds to 10, so the
// delta becomes 8.6 − 1.6 = 7.
QPointF TDiagramControl::SnappedMove(const QPointF& Delta) const {
    const TConfig& c = Config();
    if (!c.SnapGrid && !c.SnapGuidlines)
        return Delta;
    const QRectF b = startBounds_.translated(Delta);
    // Along each axis: the edge or middle nearest to a guideline, else the leading edge on the grid.
    auto axis = [&](double lo, double mid, double hi, const std::vector<float>& guides, int grid) -> double {
        if (c.SnapGuidlines) {
            double best = SnapTolerance, shift = 0;
            bool found = false;
            for (float g : guides)
                for (double e : {lo, mid, hi})
                    if (std::abs(g - e) <= best) {
                        best = std::abs(g - e);
                        shift = g - e;
                        found = true;
                    }
            if (found)
                return shift;
        }
        if (c.SnapGrid && grid > 0)
            return std::round(lo / grid) * grid - lo;
        return 0;
    };
    return Delta + QPointF(axis(b.left(), b.center().x(), b.right(), GuidesX, c.WidthGrid),
                           axis(b.top(), b.center().y(), b.bottom(), GuidesY, c.HeightGrid));
}

// ---------------------------------------------------------------------------------------------
// Shapes, text and pictures

bool TDiagramControl::IsClick(const QPointF& P) const {
    // Measured from where the button went down, not from the grid point it snapped to: a click a
    // few millimetres off the grid is still a click.
    return std::abs(P.x() - pressPoint_.x()) <= ClickTolerance &&
           std::abs(P.y() - pressPoint_.y()) <= ClickTolerance;
}

// Gives the point where the drawn object ends; a result equal to StartPoint tells the caller to
// treat the gesture as a click.
QPointF TDiagramControl::DragEnd(const QPointF& P) const {
    if (IsClick(P))
        return StartPoint;
    const QPointF end = SnapPoint(P);
    // A drag short enough to snap back onto its start (on either axis) would make an object of no
    // width or height, which shows nothing and swallows what is typed into it: it counts as a click.
    if (end.x() == StartPoint.x() || end.y() == StartPoint.y())
        return StartPoint;
    return end;
}

// pressPoint_ keeps the raw press for IsClick, while StartPoint and CurrentPoint take its snapped
// position.
void TDiagramControl::BeginFrame(float X, float Y) {
    pressPoint_ = QPointF(X, Y);
    StartPoint = CurrentPoint = SnapPoint(pressPoint_);
}

void TDiagramControl::SizeFrame(float X, float Y) {
    CurrentPoint = SnapPoint(QPointF(X, Y));
}

// Starts drawing a new object of Kind at the snapped press, selected alone; if the list makes no
// object, Created stays empty and the later size and end calls do nothing.
void TDiagramControl::BeginShape(float X, float Y, std::uint8_t Kind) {
    if (!objects_)
        return;
    BeginFrame(X, Y);
    objects_->DeselectAll();
    CreatedIndex = objects_->CreateObject(Kind);
    TDrawObject* obj = Created();
    if (!obj)
        return;
    obj->X = float(StartPoint.x());
    obj->Y = float(StartPoint.y());
    obj->State = osCreating;
}

// With KeepPictureAspect the width follows from the height and the picture's aspect ratio, e.g.
// ratio 1.5 and height 20 give width 30; a zero ratio or zero height leaves the dragged rectangle
// as it is. setWidth keeps the left edge, so the width always grows to its right.
void TDiagramControl::SetCreatedRect(const QPointF& P, bool KeepPictureAspect) {
    TDrawObject* obj = Created();
    if (!obj)
        return;
    QRectF r = RectFromCorners(StartPoint, P);
    if (KeepPictureAspect) {
        // The picture keeps its proportions, driven by the vertical extent of the drag.
        const auto* pic = dynamic_cast<const TDrawImage*>(obj);
        const float ratio = pic ? pic->AspectRatio() : 0.0f;
        if (r.height() != 0 && ratio != 0)
            r.setWidth(ratio * r.height());
    }
    obj->SetRect(r);
}

void TDiagramControl::SizeShape(float X, float Y) {
    const QPointF p = SnapPoint(QPointF(X, Y));
    // A pointer that snaps to the same point as before changes nothing and the rectangle is not
    // set again.
    if (p == CurrentPoint)
        return;
    CurrentPoint = p;
    SetCreatedRect(CurrentPoint, false);
}

void TDiagramControl::EndShape(float X, float Y) {
    TDrawObject* obj = Created();
    if (!obj)
        return;
    CurrentPoint = DragEnd(QPointF(X, Y));
    // A click (DragEnd returning StartPoint) gives a default size by kind, with the top-left at
    // the click; a drag takes the rectangle between StartPoint and the snapped end.
    if (CurrentPoint == StartPoint) {
        // A click makes a shape of a size that shows and can be grabbed, where the click landed.
        QSizeF size(DefaultShapeSize, DefaultShapeSize);
        if (obj->Kind == okRichText || obj->Kind == okText)
            size = QSizeF(DefaultTextWidth, DefaultTextHeight);
        else if (obj->Kind == okTextArt)
            size = QSizeF(DefaultTextArtWidth, DefaultTextArtHeight);
        else if (obj->Kind == okBarcode)
            size = QSizeF(DefaultBarcodeWidth, DefaultBarcodeHeight);
        obj->SetRect(QRectF(StartPoint, size));
    } else {
        SetCreatedRect(CurrentPoint, false);
    }
    // The object is selected before the step is recorded, so it stays selected after creation.
    obj->State = osSelected;
    RecordCreation(obj);
}

// Finishes a text frame like any shape and returns the index of the created object.
int TDiagramControl::EndText(float X, float Y) {
    EndShape(X, Y);
    return CreatedIndex;
}

// BeginShape creates a picture object; the file is loaded only when the created object really is a
// TDrawImage.
void TDiagramControl::BeginPicture(float X, float Y, const QString& FileName) {
    BeginShape(X, Y, okPicture);
    if (auto* pic = dynamic_cast<TDrawImage*>(Created()))
        pic->LoadFromFile(FileName);
}

void TDiagramControl::SizePicture(float X, float Y) {
    const QPointF p = SnapPoint(QPointF(X, Y));
    if (p == CurrentPoint)
        return;
    CurrentPoint = p;
    SetCreatedRect(CurrentPoint, true);
}

void TDiagramControl::EndPicture(float X, float Y) {
    TDrawObject* obj = Created();
    if (!obj)
        return;
    auto* pic = dynamic_cast<TDrawImage*>(obj);
    CurrentPoint = DragEnd(QPointF(X, Y));
    // The natural-size case needs a loaded, non-null image; otherwise, even on a click, the
    // rectangle comes from the drag as with other shapes.
    if (CurrentPoint == StartPoint && pic && pic->Image && !pic->Image->isNull()) {
        // A click places the picture at its own size, shrunk to what is left of the label.
        const float roomW = BodyWidth > 0 ? std::max(1.0f, BodyWidth - float(StartPoint.x())) : 0;
        const float roomH = BodyHeight > 0 ? std::max(1.0f, BodyHeight - float(StartPoint.y())) : 0;
        obj->SetRect(QRectF(StartPoint, NaturalPictureSize(*pic->Image, roomW, roomH)));
    } else {
        SetCreatedRect(CurrentPoint, true);
    }
    obj->State = osSelected;
    RecordCreation(obj);
}

// ---------------------------------------------------------------------------------------------
// Lines

bool TDiagramControl::LineClick(float X, float Y, bool First) {
    if (!objects_)
        return false;
    const QPointF p = SnapPoint(QPointF(X, Y));
    if (First) {
        StartPoint = CurrentPoint = p;
        objects_->DeselectAll();
        CreatedIndex = objects_->CreateObject(okLine);
        auto* line = dynamic_cast<TDrawLine*>(Created());
        if (!line)
            return false;
        line->X = float(p.x());
        line->Y = float(p.y());
        line->State = osCreating;
        line->StartAt(p);
        return true;
    }
    CurrentPoint = p;
    auto* line = dynamic_cast<TDrawLine*>(Created());
    if (!line)
        return false;
    bool open = true;
    if (line->IsOnStart(QPointF(X, Y))) {
        LineFinish();
        open = false;
    } else {
        line->AddVertex(p);
    }
    Invalidate();
    return open;
}

// Drags the loose end of the line being drawn to the snapped pointer, repainting only when the
// snapped point changes.
void TDiagramControl::LineMove(float X, float Y) {
    const QPointF p = SnapPoint(QPointF(X, Y));
    if (p == CurrentPoint)
        return;
    CurrentPoint = p;
    if (auto* line = dynamic_cast<TDrawLine*>(Created()))
        line->TrackTo(p);
    Invalidate();
}

// Takes back the last segment; once there is none left to remove, the whole unfinished line is
// discarded and false is returned.
bool TDiagramControl::LineBack() {
    auto* line = dynamic_cast<TDrawLine*>(Created());
    if (!line)
        return false;
    if (line->RemoveLastSegment())
        return true;
    DiscardCreated();
    Repaint();
    return false;
}

void TDiagramControl::LineFinish() {
    auto* line = dynamic_cast<TDrawLine*>(Created());
    if (!line)
        return;
    line->CloseLine();
    line->State = osSelected;
    RecordCreation(line);
}

void TDiagramControl::LineCancel() {
    DiscardCreated();
    Repaint();
}

// Only an object still being created is discarded; one already finished and recorded stays. In
// both cases the current point returns to the start.
void TDiagramControl::CancelCreation() {
    const TDrawObject* obj = Created();
    if (obj && obj->State == osCreating)
        DiscardCreated();
    CurrentPoint = StartPoint;
    Repaint();
}

// Remove leaves the object among the list's Removed entries; erasing that entry as well keeps
// nothing of it for undo.
void TDiagramControl::DiscardCreated() {
    TDrawObject* obj = objects_ ? objects_->Remove(CreatedIndex) : nullptr;
    if (!obj)
        return;
    // No command ever saw this object, so it can go at once.
    auto& kept = objects_->Removed;
    kept.erase(std::remove_if(kept.begin(), kept.end(), [obj](const auto& o) { return o.get() == obj; }),
               kept.end());
    CreatedIndex = -1;
}

// ---------------------------------------------------------------------------------------------
// Select tool

QRectF TDiagramControl::GroupFrame() const {
    // A group frame exists only when two or more objects are selected and all of them share one
    // non-zero group; any ungrouped selected object, or a second group, gives an empty rectangle.
    if (!objects_)
        return {};
    std::int32_t group = 0;
    int n = 0;
    for (const auto& o : objects_->Objects) {
        if (o->State != osSelected)
            continue;
        if (o->Group == 0 || (group != 0 && o->Group != group))
            return {};
        group = o->Group;
        ++n;
    }
    if (n < 2)
        return {};
    return objects_->SelectedBounds();
}

namespace {
// Corners come first, so where a corner square and an edge square overlap on a small box, the
// corner is the handle found.
constexpr TFrameHandle ResizeHandles[] = {fhTopLeft, fhTopRight, fhBottomRight, fhBottomLeft,
                                          fhTop,     fhRight,    fhBottom,      fhLeft};

// The resize handle of a box under P, fhNone for none.
TFrameHandle BoxHandleAt(const QRectF& Box, const QPointF& P) {
    for (TFrameHandle h : ResizeHandles)
        if (HitsHandleSquare(P, Box.topLeft() + HandlePosition(h, float(Box.width()), float(Box.height()))))
            return h;
    return fhNone;
}
} // namespace

// Tried in order: a handle of a selected group's frame, a handle of the single selected object,
// then a hit on the objects. A locked object under the grab gives dsIdle, so nothing is dragged.
TDragState TDiagramControl::SelectDown(int Shift, float X, float Y) {
    if (!objects_)
        return dsIdle;
    const QPointF p(X, Y);
    StartPoint = CurrentPoint = p;
    groupHandle_ = fhNone;
    int n = objects_->SelectedCount();
    const int first = objects_->FirstSelected();
    TDrawObject* s = objects_->Items(first);

    // A selected group resizes as one through the handles of its bounds.
    const QRectF group = GroupFrame();
    if (!group.isEmpty()) {
        const TFrameHandle h = BoxHandleAt(group, p);
        if (h != fhNone) {
            if (objects_->AnySelectedLocked())
                return dsIdle;
            groupHandle_ = h;
            // startBounds_ and the snapshots are the fixed start that GroupScale and
            // ApplyFromSnapshots work from during the drag.
            startBounds_ = group;
            TakeSnapshots();
            return dsHandleDrag;
        }
    }

    if (n == 1 && s && s->HitHandles(p)) {
        const TFrameHandle h = s->HandleAt(p);
        if (h != fhNone) {
            if (s->Locked)
                return dsIdle;
            TransformedIndex = first;
            GrabbedHandle = h;
            if (auto* points = dynamic_cast<TPointObject*>(s))
                points->GrabPoint(p);
            else if (auto* art = dynamic_cast<TDrawTextArt*>(s))
                art->BeginPointDrag(p);
            // Shift at the press, not during the drag, decides whether the single object keeps its
            // aspect.
            s->SetKeepAspect((Shift & ssShift) != 0);
            s->BeginHandleDrag(h);
            return dsHandleDrag;
        }
    }

    // The code reads HoverTest's result as follows: 0 is a press on nothing and drops the
    // selection; 1 is a press on a selected object; 2 is a press on an unselected object, which
    // gets selected, added to the selection with Ctrl.
    const int b = objects_->HoverTest(p);
    if (b == 0 && n > 0) {
        objects_->DeselectAll();
        n = 0;
    }
    if (b == 1 && (Shift & ssCtrl)) {
        // Ctrl on a selected object takes it (and its group) out of the selection.
        TDrawObject* hit = objects_->ObjectAt(p);
        for (const auto& o : objects_->Objects)
            if (o.get() == hit || (hit->Group != 0 && o->Group == hit->Group))
                o->State = osUnselected;
        Invalidate();
        return dsIdle;
    }
    if (b == 2) {
        if (n > 0 && !(Shift & ssCtrl))
            objects_->DeselectAll();
        objects_->SelectAt(p);
        n = objects_->SelectedCount();
    }
    Invalidate();
    // With nothing selected after the press a rubber band starts; otherwise the selection moves,
    // unless any selected object is locked.
    if (n == 0)
        return dsRubberBand;
    if (objects_->AnySelectedLocked())
        return dsIdle;
    objects_->BeginMoveSelected();
    // The move starts from the selection's bounds now, which SnappedMove shifts by the pointer's
    // offset.
    startBounds_ = objects_->SelectedBounds();
    return dsMoving;
}

// Follows the same order as SelectDown, so the cursor shows what a press at this point would grab.
int TDiagramControl::HoverCursor(float X, float Y) const {
    if (!objects_)
        return crDefaultArrow;
    const QPointF p(X, Y);
    const QRectF group = GroupFrame();
    if (!group.isEmpty() && BoxHandleAt(group, p) != fhNone)
        return crArrow4S;
    if (objects_->SelectedCount() == 1) {
        const TDrawObject* s = objects_->Items(objects_->FirstSelected());
        if (s && s->HitHandles(p) && s->HandleAt(p) != fhNone)
            return crArrow4S;
    }
    return objects_->HoverTest(p) != 0 ? crArrow4L : crDefaultArrow;
}

// Moves only the edges the handle drives, each kept at least 0.1 mm past the opposite edge, then
// maps the start bounds onto the new box. Example: bounds 0 to 10 wide with the right handle at x
// = 15 give sx = 1.5 and an x offset of 0. With KeepAspect on a corner, the larger scale drives
// both axes and the dragged edges are placed again from the fixed opposite ones.
QTransform TDiagramControl::GroupScale(const QPointF& P, bool KeepAspect) const {
    const QRectF b = startBounds_;
    const double minSide = 0.1;
    double left = b.left(), right = b.right(), top = b.top(), bottom = b.bottom();
    const TFrameHandle h = groupHandle_;
    const bool movesLeft = h == fhLeft || h == fhTopLeft || h == fhBottomLeft;
    const bool movesRight = h == fhRight || h == fhTopRight || h == fhBottomRight;
    const bool movesTop = h == fhTop || h == fhTopLeft || h == fhTopRight;
    const bool movesBottom = h == fhBottom || h == fhBottomLeft || h == fhBottomRight;
    if (movesLeft)
        left = std::min(P.x(), right - minSide);
    if (movesRight)
        right = std::max(P.x(), left + minSide);
    if (movesTop)
        top = std::min(P.y(), bottom - minSide);
    if (movesBottom)
        bottom = std::max(P.y(), top + minSide);
    double sx = b.width() > 0 ? (right - left) / b.width() : 1;
    double sy = b.height() > 0 ? (bottom - top) / b.height() : 1;
    if (KeepAspect && (movesLeft || movesRight) && (movesTop || movesBottom)) {
        // Corners keep the proportions, led by the larger change.
        const double s = std::max(sx, sy);
        sx = sy = s;
        if (movesLeft)
            left = right - b.width() * s;
        else
            right = left + b.width() * s;
        if (movesTop)
            top = bottom - b.height() * s;
        else
            bottom = top + b.height() * s;
    }
    // The offsets send the old left and top to the new left and top: x' = sx·x + left − b.left·sx.
    return QTransform(sx, 0, 0, sy, left - b.left() * sx, top - b.top() * sy);
}

// Keeps one shape command per unlocked selected object, in step with snapObjects_; each serves to
// restore the start shape and, at the end, as the recorded inverse.
void TDiagramControl::TakeSnapshots() {
    snapObjects_.clear();
    snapshots_.clear();
    if (!objects_)
        return;
    for (TDrawObject* o : objects_->Selected())
        if (!o->Locked) {
            snapObjects_.push_back(o);
            snapshots_.push_back(o->ShapeCmd());
        }
}

// Each object first returns to its start shape and then takes M, so M is always relative to the
// start and repeated moves do not pile up.
void TDiagramControl::ApplyFromSnapshots(const QTransform& M) {
    for (std::size_t i = 0; i < snapObjects_.size(); ++i) {
        snapshots_[i]->Execute();
        snapObjects_[i]->TransformBy(M);
    }
}

// The snapshots become the undo step, reported with the union of their kinds; both lists are
// emptied whether or not anything was recorded.
void TDiagramControl::RecordSnapshots(const QString& Name) {
    TUndoMngr* undo = Services().UndoMngr;
    if (undo && !snapshots_.empty()) {
        TUndoCmdKinds kinds;
        for (auto& c : snapshots_) {
            kinds.Include(c->Kind);
            undo->Add(std::move(c));
        }
        undo->CloseGroup(kinds, Name);
    }
    snapshots_.clear();
    snapObjects_.clear();
}

// A group drag scales every snapshot from the snapped pointer. For one object, skew handles follow
// the raw pointer while the others snap; point handles take the offset from the press, and the
// other handles take the point itself.
void TDiagramControl::DragStep(int Shift) {
    if (groupHandle_ != fhNone) {
        ApplyFromSnapshots(GroupScale(SnapPoint(CurrentPoint), (Shift & ssShift) != 0));
        return;
    }
    TDrawObject* obj = Transformed();
    if (!obj)
        return;
    const bool skew = GrabbedHandle >= fhSkewLeft && GrabbedHandle <= fhSkewBottom;
    const QPointF p = skew ? CurrentPoint : SnapPoint(CurrentPoint);
    const float dx = float(p.x() - StartPoint.x()), dy = float(p.y() - StartPoint.y());
    switch (GrabbedHandle) {
    case fhPoint1:
        obj->DragPoint1(dx, dy);
        break;
    case fhPoint2:
        obj->DragPoint2(dx, dy);
        break;
    case fhPoint3:
        obj->DragPoint3(dx, dy);
        break;
    default:
        obj->DragHandle(GrabbedHandle, p);
        break;
    }
}

// Returns the hover cursor on every call; a pointer that has not moved, or a missing list, changes
// nothing else.
int TDiagramControl::SelectMove(float X, float Y, TDragState State, int Shift) {
    const int cursor = HoverCursor(X, Y);
    const QPointF p(X, Y);
    if (p == CurrentPoint || !objects_)
        return cursor;
    switch (State) {
    case dsMoving:
        CurrentPoint = p;
        {
            // The move is always taken from the start positions, so each step replaces the last
            // one rather than adding to it.
            const QPointF d = SnappedMove(MoveDelta(p, Shift));
            objects_->MoveSelectedFromStart(float(d.x()), float(d.y()));
        }
        Invalidate();
        break;
    case dsRubberBand:
        CurrentPoint = p;
        Invalidate();
        break;
    case dsHandleDrag:
        CurrentPoint = p;
        DragStep(Shift);
        Invalidate();
        break;
    case dsRotating:
        RotateTo(p, Shift);
        Invalidate();
        break;
    default:
        break;
    }
    return cursor;
}

bool TDiagramControl::SelectUp(float X, float Y, TDragState State, int Shift) {
    if (!objects_)
        return false;
    const QPointF p(X, Y);
    // moved compares the release with the press, so a release where the press was records nothing.
    const bool moved = p != StartPoint;
    switch (State) {
    case dsMoving:
        if (moved) {
            CurrentPoint = p;
            // The final offset is computed the same way as during the drag, so the release lands
            // where the last move showed.
            const QPointF d = SnappedMove(MoveDelta(p, Shift));
            const float dx = float(d.x()), dy = float(d.y());
            TUndoMngr* undo = Services().UndoMngr;
            // The whole selection moved together: one undo step takes it all back.
            bool any = false;
            for (const auto& o : objects_->Objects) {
                if (o->State != osSelected)
                    continue;
                o->MoveFromStart(dx, dy);
                // A zero offset adds no command, and with nothing added no group is closed, so no
                // empty Move step appears.
                if (undo && (dx != 0 || dy != 0)) {
                    undo->Add(std::make_unique<TMoveCmd2>(o.get(), -dx, -dy));
                    any = true;
                }
            }
            if (undo && any)
                undo->CloseGroup({ckGeometry}, QCoreApplication::translate("Zarvello", "Move"));
        }
        return true;
    case dsRubberBand:
        if (moved) {
            CurrentPoint = p;
            objects_->SelectInBand(StartPoint, CurrentPoint);
        }
        return true;
    case dsHandleDrag: {
        // A group resize released without moving drops its snapshots unrecorded.
        if (groupHandle_ != fhNone) {
            if (moved) {
                CurrentPoint = p;
                DragStep(Shift);
                RecordSnapshots(QCoreApplication::translate("Zarvello", "Resize"));
            } else {
                snapshots_.clear();
                snapObjects_.clear();
            }
            groupHandle_ = fhNone;
            return true;
        }
        TDrawObject* obj = Transformed();
        if (!obj)
            return true;
        if (moved) {
            CurrentPoint = p;
            DragStep(Shift);
            // Frame handles record the rectangle from the start of the drag and skew handles the
            // start frame; other handles record no step in this method.
            if (GrabbedHandle >= fhLeft && GrabbedHandle <= fhBottomLeft)
                Record(std::make_unique<TRectCmd>(obj, obj->StartRect()),
                       QCoreApplication::translate("Zarvello", "Resize"));
            else if (GrabbedHandle >= fhSkewLeft && GrabbedHandle <= fhSkewBottom)
                Record(std::make_unique<TAnglesCmd>(obj, obj->StartFrame()),
                       QCoreApplication::translate("Zarvello", "Skew"));
        }
        // Text art ends its point drag at the snapped release, or at the press when nothing moved;
        // a line commits its point drag.
        if (auto* art = dynamic_cast<TDrawTextArt*>(obj)) {
            const QPointF end = SnapPoint(CurrentPoint);
            art->EndPointDrag(StartPoint, moved ? end : StartPoint);
        } else if (auto* line = dynamic_cast<TDrawLine*>(obj)) {
            line->CommitPointDrag();
        }
        return true;
    }
    case dsRotating:
        if (moved)
            RotateTo(p, Shift);
        // A turn that ends at angle 0, for instance when Shift rounds a small turn down, records
        // nothing.
        if (moved && rotation_ != 0) {
            RecordSnapshots(QCoreApplication::translate("Zarvello", "Rotate"));
        } else {
            snapshots_.clear();
            snapObjects_.clear();
        }
        rotation_ = 0;
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// Turning

std::array<QPointF, 4> TDiagramControl::RotationCorners() const {
    // A single object with a frame gives its own corners in world coordinates, so they follow its
    // current turn; otherwise these are the corners of the axis-aligned selection bounds.
    if (!objects_)
        return {};
    const std::vector<TDrawObject*> sel = objects_->Selected();
    if (sel.size() == 1 && sel.front()->HasFrame()) {
        const TDrawObject* o = sel.front();
        return {o->LocalToWorld(QPointF(0, 0)), o->LocalToWorld(QPointF(o->Width, 0)),
                o->LocalToWorld(QPointF(o->Width, o->Height)), o->LocalToWorld(QPointF(0, o->Height))};
    }
    const QRectF b = objects_->SelectedBounds();
    return {b.topLeft(), b.topRight(), b.bottomRight(), b.bottomLeft()};
}

QPointF TDiagramControl::RotationCentre() const {
    const std::array<QPointF, 4> c = RotationCorners();
    // The middle of the diagonal from corner 0 to corner 2, which is the frame's centre even when
    // the frame is turned.
    return (c[0] + c[2]) / 2;
}

// True when the point is on the handle square of any of the four corners; false with nothing
// selected.
bool TDiagramControl::OnRotationCorner(float X, float Y) const {
    if (!objects_ || objects_->SelectedCount() == 0)
        return false;
    for (const QPointF& c : RotationCorners())
        if (HitsHandleSquare(QPointF(X, Y), c))
            return true;
    return false;
}

void TDiagramControl::RotateTo(const QPointF& P, int Shift) {
    CurrentPoint = P;
    const QPointF a = StartPoint - rotationCentre_, b = P - rotationCentre_;
    // The angle between the press and the pointer as seen from the fixed centre, brought into −180
    // to 180 by remainder: from 10° to 350° the difference of 340 becomes −20.
    double angle = (std::atan2(b.y(), b.x()) - std::atan2(a.y(), a.x())) * 180 / M_PI;
    angle = std::remainder(angle, 360.0);
    // Shift turns in steps of 15 degrees.
    if (Shift & ssShift)
        angle = std::round(angle / 15) * 15;
    rotation_ = float(angle);
    QTransform m;
    m.translate(rotationCentre_.x(), rotationCentre_.y());
    m.rotate(angle);
    m.translate(-rotationCentre_.x(), -rotationCentre_.y());
    // Applied from the start snapshots, so the turn is always the full angle from the press.
    ApplyFromSnapshots(m);
}

// Only a press on a rotation corner with nothing locked starts a turn; the centre is fixed here so
// that it does not shift as the shapes turn.
TDragState TDiagramControl::BeginRotate(float X, float Y) {
    if (!objects_ || !OnRotationCorner(X, Y) || objects_->AnySelectedLocked())
        return dsIdle;
    StartPoint = CurrentPoint = QPointF(X, Y);
    rotationCentre_ = RotationCentre();
    rotation_ = 0;
    TakeSnapshots();
    return dsRotating;
}

// ---------------------------------------------------------------------------------------------
// Keys

bool TDiagramControl::Nudge(float DX, float DY, bool Extend) {
    TUndoMngr* undo = Services().UndoMngr;
    if (!objects_)
        return false;
    std::vector<TDrawObject*> moving;
    for (TDrawObject* o : objects_->Selected())
        if (!o->Locked)
            moving.push_back(o);
    if (moving.empty())
        return false;
    const QString key = QStringLiteral("nudge");
    if (undo && Extend)
        undo->Extend(key);
    for (TDrawObject* o : moving) {
        o->MoveBy(DX, DY);
        if (undo)
            undo->Add(std::make_unique<TMoveCmd2>(o, -DX, -DY));
    }
    if (undo)
        undo->CloseGroup({ckGeometry}, QCoreApplication::translate("Zarvello", "Move"), key);
    Invalidate();
    return true;
}
