#include "view/DiagramControl.h"

#include "base/Services.h"
#include "objects/BasicCmd.h"
#include "objects/DrawObjectCmd.h"
#include "objects/DrawUtils.h"
#include "objects/oDrawImage.h"
#include "objects/oDrawLine.h"
#include "objects/oDrawObject.h"
#include "text/oDrawTextArt.h"
#include "undo/UndoMngr.h"

#include <algorithm>
#include <cmath>

const char* CursorName(int Index) {
    static const char* const names[] = {"Text",    "Rectangle", "Ellipse", "Line",     "Segment", "Image",
                                        "ZoomUp",  "ZoomDown",  "MoveUp",  "MoveDown", "OLE",     "BarCode",
                                        "Arrow4L", "Arrow4S",   "Arrow2V", "Arrow2H",  "Scale",   "Select",
                                        "Scale1",  "Scale2",    "Angle1",  "Angle2"};
    return Index >= crText && Index <= crAngle2 ? names[Index - crText] : "";
}

void TDiagramControl::SetObjects(TDrawObjects* AObjects) {
    objects_ = AObjects;
    CreatedIndex = TransformedIndex = -1;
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

void TDiagramControl::Record(std::unique_ptr<TUndoCmd> Cmd) {
    TUndoMngr* undo = Services().UndoMngr;
    if (!undo || !Cmd)
        return;
    const TUndoCmdKind kind = Cmd->Kind;
    undo->Add(std::move(Cmd));
    undo->CloseGroup({kind});
}

void TDiagramControl::RecordCreation(TDrawObject* Obj) {
    const int index = objects_->IndexOf(Obj);
    Record(std::make_unique<TDeleteDrawObjectCmd>(Obj, objects_, index, objects_->DrawingPositionOf(index)));
}

// ---------------------------------------------------------------------------------------------
// Shapes, text and pictures

void TDiagramControl::BeginShape(int X, int Y, std::uint8_t Kind) {
    if (!objects_)
        return;
    StartPoint = CurrentPoint = QPoint(X, Y);
    objects_->DeselectAll();
    CreatedIndex = objects_->CreateObject(Kind);
    TDrawObject* obj = Created();
    if (!obj)
        return;
    obj->X = float(X);
    obj->Y = float(Y);
    obj->State = osCreating;
}

void TDiagramControl::SetCreatedRect(const QPoint& P, bool KeepPictureAspect) {
    TDrawObject* obj = Created();
    if (!obj)
        return;
    QRect r = RectFromCorners(StartPoint.x(), StartPoint.y(), P.x(), P.y());
    if (KeepPictureAspect) {
        // The picture keeps its proportions, driven by the vertical extent of the drag.
        const auto* pic = dynamic_cast<const TDrawImage*>(obj);
        const float ratio = pic ? pic->AspectRatio() : 0.0f;
        if (r.height() != 0 && ratio != 0)
            r.setWidth(int(std::floor(ratio * float(r.height()))));
    }
    obj->SetRect(r);
}

void TDiagramControl::SizeShape(int X, int Y) {
    if (QPoint(X, Y) == CurrentPoint)
        return;
    CurrentPoint = QPoint(X, Y);
    SetCreatedRect(CurrentPoint, false);
}

void TDiagramControl::EndShape(int X, int Y) {
    CurrentPoint = QPoint(X, Y);
    TDrawObject* obj = Created();
    if (!obj)
        return;
    SetCreatedRect(CurrentPoint, false);
    obj->State = osSelected;
    RecordCreation(obj);
}

int TDiagramControl::EndText(int X, int Y) {
    EndShape(X, Y);
    return CreatedIndex;
}

void TDiagramControl::BeginPicture(int X, int Y, const QString& FileName) {
    BeginShape(X, Y, okPicture);
    if (auto* pic = dynamic_cast<TDrawImage*>(Created()))
        pic->LoadFromFile(FileName);
}

void TDiagramControl::SizePicture(int X, int Y) {
    if (QPoint(X, Y) == CurrentPoint)
        return;
    CurrentPoint = QPoint(X, Y);
    SetCreatedRect(CurrentPoint, true);
}

void TDiagramControl::EndPicture(int X, int Y) {
    CurrentPoint = QPoint(X, Y);
    TDrawObject* obj = Created();
    if (!obj)
        return;
    SetCreatedRect(CurrentPoint, true);
    obj->State = osSelected;
    RecordCreation(obj);
}

// ---------------------------------------------------------------------------------------------
// Lines

bool TDiagramControl::LineClick(int X, int Y, bool First) {
    if (!objects_)
        return false;
    if (First) {
        StartPoint = CurrentPoint = QPoint(X, Y);
        objects_->DeselectAll();
        CreatedIndex = objects_->CreateObject(okLine);
        auto* line = dynamic_cast<TDrawLine*>(Created());
        if (!line)
            return false;
        line->X = float(X);
        line->Y = float(Y);
        line->State = osCreating;
        line->StartAt(QPointF(X, Y));
        return true;
    }
    CurrentPoint = QPoint(X, Y);
    auto* line = dynamic_cast<TDrawLine*>(Created());
    if (!line)
        return false;
    bool open = true;
    if (line->IsOnStart(CurrentPoint)) {
        LineFinish();
        open = false;
    } else {
        line->AddVertex(QPointF(X, Y));
    }
    Invalidate();
    return open;
}

void TDiagramControl::LineMove(int X, int Y) {
    if (QPoint(X, Y) == CurrentPoint)
        return;
    CurrentPoint = QPoint(X, Y);
    if (auto* line = dynamic_cast<TDrawLine*>(Created()))
        line->TrackTo(QPointF(X, Y));
    Invalidate();
}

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

TDragState TDiagramControl::SelectDown(int Shift, int X, int Y) {
    if (!objects_)
        return dsIdle;
    const QPoint p(X, Y);
    StartPoint = CurrentPoint = p;
    int n = objects_->SelectedCount();
    const int first = objects_->FirstSelected();
    TDrawObject* s = objects_->Items(first);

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
            s->SetKeepAspect((Shift & ssShift) != 0);
            s->BeginHandleDrag(h);
            return dsHandleDrag;
        }
    }

    const int b = objects_->HoverTest(p);
    if (b == 0 && n > 0) {
        objects_->DeselectAll();
        n = 0;
    }
    if (b == 2) {
        if (n > 0 && !(Shift & ssCtrl)) {
            objects_->DeselectAll();
            n = 0;
        }
        if (objects_->SelectAt(p))
            ++n;
    }
    Invalidate();
    if (n == 0)
        return dsRubberBand;
    if (objects_->AnySelectedLocked())
        return dsIdle;
    objects_->BeginMoveSelected();
    return dsMoving;
}

int TDiagramControl::HoverCursor(int X, int Y) const {
    if (!objects_)
        return crDefaultArrow;
    const QPoint p(X, Y);
    if (objects_->SelectedCount() == 1) {
        const TDrawObject* s = objects_->Items(objects_->FirstSelected());
        if (s && s->HitHandles(p) && s->HandleAt(p) != fhNone)
            return crArrow4S;
    }
    return objects_->HoverTest(p) != 0 ? crArrow4L : crDefaultArrow;
}

void TDiagramControl::DragStep() {
    TDrawObject* obj = Transformed();
    if (!obj)
        return;
    const float dx = float(CurrentPoint.x() - StartPoint.x()), dy = float(CurrentPoint.y() - StartPoint.y());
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
        obj->DragHandle(GrabbedHandle, CurrentPoint);
        break;
    }
}

int TDiagramControl::SelectMove(int X, int Y, TDragState State) {
    const int cursor = HoverCursor(X, Y);
    const QPoint p(X, Y);
    if (p == CurrentPoint || !objects_)
        return cursor;
    switch (State) {
    case dsMoving:
        objects_->MoveSelectedFromStart(X - StartPoint.x(), Y - StartPoint.y());
        CurrentPoint = p;
        Invalidate();
        break;
    case dsRubberBand:
        CurrentPoint = p;
        Invalidate();
        break;
    case dsHandleDrag:
        CurrentPoint = p;
        DragStep();
        Invalidate();
        break;
    default:
        break;
    }
    return cursor;
}

bool TDiagramControl::SelectUp(int X, int Y, TDragState State) {
    if (!objects_)
        return false;
    const QPoint p(X, Y);
    const bool moved = p != StartPoint;
    switch (State) {
    case dsMoving:
        if (moved) {
            const int dx = X - StartPoint.x(), dy = Y - StartPoint.y();
            // One undo step per moved object, in object-index order.
            for (const auto& o : objects_->Objects) {
                if (o->State != osSelected)
                    continue;
                o->MoveFromStart(dx, dy);
                Record(std::make_unique<TMoveCmd2>(o.get(), float(-dx), float(-dy)));
            }
        }
        return true;
    case dsRubberBand:
        if (moved) {
            CurrentPoint = p;
            objects_->SelectInBand(StartPoint, CurrentPoint);
        }
        return true;
    case dsHandleDrag: {
        TDrawObject* obj = Transformed();
        if (!obj)
            return true;
        if (moved) {
            CurrentPoint = p;
            DragStep();
            if (GrabbedHandle >= fhLeft && GrabbedHandle <= fhBottomLeft)
                Record(std::make_unique<TRectCmd>(obj, obj->StartRect()));
            else if (GrabbedHandle >= fhSkewLeft && GrabbedHandle <= fhSkewBottom)
                Record(std::make_unique<TAnglesCmd>(obj, obj->StartFrame()));
        }
        if (auto* art = dynamic_cast<TDrawTextArt*>(obj))
            art->EndPointDrag(StartPoint, CurrentPoint);
        else if (auto* line = dynamic_cast<TDrawLine*>(obj))
            line->CommitPointDrag();
        return true;
    }
    default:
        return false;
    }
}
