#include "view/uChildControl.h"

#include "base/Services.h"
#include "objects/DrawObjectCmd.h"
#include "objects/oDrawObject.h"
#include "undo/UndoMngr.h"
#include "view/ChildHost.h"
#include "view/DiagramDraw.h"
#include "view/oScale.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace {
int ShiftState(Qt::KeyboardModifiers m) {
    int s = 0;
    if (m & Qt::ShiftModifier)
        s |= ssShift;
    if (m & Qt::ControlModifier)
        s |= ssCtrl;
    return s;
}
} // namespace

TfmChildControl::TfmChildControl(IChildHost& AHost, QWidget* parent) : TfmChildData(AHost, parent) {
    CustomCursor.reset();
    setFocusPolicy(Qt::StrongFocus);
    sb->setFocusPolicy(Qt::NoFocus);
    sb->OnMouseDown = [this](QMouseEvent* e) {
        setFocus();
        if (e->button() == Qt::LeftButton || e->button() == Qt::RightButton)
            pwMouseDown(e->button(), e->modifiers(), e->position().toPoint());
    };
    sb->OnMouseMove = [this](QMouseEvent* e) { pwMouseMove(e->modifiers(), e->position().toPoint()); };
    sb->OnMouseUp = [this](QMouseEvent* e) {
        if (e->button() == Qt::LeftButton || e->button() == Qt::RightButton)
            pwMouseUp(e->button(), e->modifiers(), e->position().toPoint());
    };
    sb->OnDoubleClick = [this](QMouseEvent* e) {
        if (e->button() == Qt::LeftButton)
            pwDblClick(e->position().toPoint());
    };
    sb->OnEnter = [this] {
        LastMarkerX = LastMarkerY = 0;
        PointerInside = true;
    };
    sb->OnLeave = [this] {
        PointerInside = false;
        RepaintRulers();
        Host.SetPointerText(QString());
    };
    sb->OnVertScroll = [this] {
        py->update();
        pw->update();
    };
    sb->OnHorzScroll = [this] {
        px->update();
        pw->update();
    };
}

TfmChildControl::~TfmChildControl() = default;

void TfmChildControl::SetCursorIndex(int Index) {
    cursorIndex_ = Index;
    CustomCursor = Host.AppCursor(Index);
    pw->setCursor(*CustomCursor);
}

void TfmChildControl::UpdateMarkers(const QPoint& a) {
    if (!PointerInside)
        return;
    if (a.x() != LastMarkerX || a.y() != LastMarkerY) {
        LastMarkerX = a.x();
        LastMarkerY = a.y();
        RepaintRulers();
    }
}

void TfmChildControl::pwMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Mods, const QPoint& Pos) {
    TDrawObjects* list = Objects();
    if (!list)
        return;
    const QPoint d = DesignPoint(Pos);
    const int x = d.x(), y = d.y();
    const TEditTool tool = Host.CurrentTool();
    switch (tool) {
    case etText:
    case etTextArt:
    case etRectangle:
    case etEllipse:
        if (DragState == dsArmed && Button == Qt::LeftButton) {
            Control->BeginShape(x, y, ObjectKind);
            DragState = dsCreating;
        }
        break;
    case etLine:
        if (DragState == dsArmed && Button == Qt::LeftButton) {
            Control->LineClick(x, y, true);
            DragState = dsCreating;
        } else if (DragState == dsCreating && Button == Qt::LeftButton) {
            if (!Control->LineClick(x, y, false)) {
                DragState = dsCreated;
                pw->update();
                Host.SwitchToSelectTool();
                DoRefreshPalettes();
            }
        } else if (DragState == dsCreating && Button == Qt::RightButton) {
            if (!Control->LineBack()) {
                DragState = dsCreated;
                Host.SwitchToSelectTool();
            }
            pw->update();
        }
        break;
    case etImage:
        if (DragState == dsArmed && Button == Qt::LeftButton) {
            Control->BeginPicture(x, y, PictureFileName);
            DragState = dsCreating;
        }
        break;
    case etSelect:
        if (Button != Qt::LeftButton)
            break;
        if (DragState == dsScaleCursor)
            SetCursorIndex(crScale2);
        if (DragState == dsAngleCursor)
            SetCursorIndex(crAngle2);
        DragState = Control->SelectDown(ShiftState(Mods), x, y);
        pw->update();
        DoRefreshPalettes();
        break;
    case etZoomIn:
    case etZoomOut:
        if (Button == Qt::LeftButton) {
            PreviousZoom = Scale->Zoom();
            Scale->ZoomStep(tool == etZoomIn);
            UpdateRanges();
            SetClientSizeFromArea();
            px->update();
            py->update();
            pw->update();
            Host.CheckZoomAction(Scale->Zoom());
        }
        break;
    default:
        break;
    }
}

void TfmChildControl::pwMouseMove(Qt::KeyboardModifiers, const QPoint& Pos) {
    const QPoint a = AreaPoint(Pos);
    UpdateMarkers(a);
    Host.SetPointerText(QStringLiteral("X=%1 Y=%2").arg(Scale->ToUnits(a.x())).arg(Scale->ToUnits(a.y())));
    if (!Objects())
        return;
    const QPoint d = DesignPoint(Pos);
    const int x = d.x(), y = d.y();
    switch (Host.CurrentTool()) {
    case etText:
    case etTextArt:
    case etRectangle:
    case etEllipse:
        if (DragState == dsCreating) {
            Control->SizeShape(x, y);
            RepaintDrawing();
        }
        break;
    case etLine:
        if (DragState == dsCreating)
            Control->LineMove(x, y);
        break;
    case etImage:
        if (DragState == dsCreating) {
            Control->SizePicture(x, y);
            RepaintDrawing();
        }
        break;
    case etSelect: {
        const int c = Control->SelectMove(x, y, DragState);
        if (c != cursorIndex_ || !CustomCursor)
            SetCursorIndex(c);
        break;
    }
    default:
        break;
    }
}

void TfmChildControl::pwMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers, const QPoint& Pos) {
    if (!Objects() || Button != Qt::LeftButton)
        return;
    const QPoint d = DesignPoint(Pos);
    const int x = d.x(), y = d.y();
    switch (Host.CurrentTool()) {
    case etText:
    case etTextArt:
        if (DragState == dsCreating)
            FinishText(x, y);
        break;
    case etRectangle:
    case etEllipse:
        if (DragState == dsCreating) {
            Control->EndShape(x, y);
            DragState = dsCreated;
            pw->update();
            CreationDone();
        }
        break;
    case etImage:
        if (DragState == dsCreating) {
            Control->EndPicture(x, y);
            DragState = dsCreated;
            pw->update();
            CreationDone();
        }
        break;
    case etSelect:
        if (DragState == dsScaleCursor)
            SetCursorIndex(crScale1);
        if (DragState == dsAngleCursor) {
            DragState = dsIdle;
            SetCursorIndex(Control->HoverCursor(x, y));
        }
        if (Control->SelectUp(x, y, DragState))
            pw->update();
        DragState = dsIdle;
        DoRefreshPalettes();
        break;
    default:
        break;
    }
}

void TfmChildControl::pwDblClick(const QPoint&) {
    if (Host.CurrentTool() == etSelect && DragState == dsIdle) {
        DragState = dsAngleCursor;
        SetCursorIndex(crAngle1);
    }
}

void TfmChildControl::CreationDone() {
    Host.SwitchToSelectTool();
    DoRefreshPalettes();
}

bool TfmChildControl::FormKeyDown(int Key, Qt::KeyboardModifiers) {
    TDrawObjects* list = Objects();
    bool handled = true;
    const TEditTool tool = Host.CurrentTool();
    switch (Key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Enter keeps the line being drawn, Escape drops it; either way the drawing is over.
        if (DragState == dsCreating && tool == etLine) {
            if (Key == Qt::Key_Escape)
                Control->LineCancel();
            else
                Control->LineFinish();
            DragState = dsCreated;
            CreationDone();
        }
        break;
    case Qt::Key_Shift:
        if (DragState == dsIdle && tool == etSelect) {
            DragState = dsScaleCursor;
            SetCursorIndex(crScale1);
        }
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (list && list->SelectedCount() > 0) {
            const int dx = Key == Qt::Key_Left ? -20 : Key == Qt::Key_Right ? 20 : 0;
            const int dy = Key == Qt::Key_Up ? -20 : Key == Qt::Key_Down ? 20 : 0;
            list->MoveSelectedBy(dx, dy);
            ChangedWithoutUndo({ckGeometry});
        }
        break;
    case Qt::Key_Delete:
        DeleteSelection();
        break;
    default:
        handled = false;
    }
    pw->update();
    return handled;
}

void TfmChildControl::FormKeyUp(int Key) {
    if (DragState == dsScaleCursor && Key == Qt::Key_Shift) {
        DragState = dsIdle;
        const QPoint d = DesignPoint(pw->mapFromGlobal(QCursor::pos()));
        SetCursorIndex(Control->HoverCursor(d.x(), d.y()));
    }
}

void TfmChildControl::keyPressEvent(QKeyEvent* e) {
    if (!FormKeyDown(e->key(), e->modifiers()))
        TfmChildData::keyPressEvent(e);
}

void TfmChildControl::keyReleaseEvent(QKeyEvent* e) {
    if (!e->isAutoRepeat())
        FormKeyUp(e->key());
    TfmChildData::keyReleaseEvent(e);
}

void TfmChildControl::LeaveTool(TEditTool Tool) {
    if (Tool != etZoomIn && Tool != etZoomOut) {
        // A line still being drawn is dropped, as Escape would, rather than left half made.
        if (Tool == etLine && DragState == dsCreating && Objects())
            Control->LineCancel();
        ObjectKind = 0;
        DragState = dsIdle;
    }
}

void TfmChildControl::EnterTool(TEditTool Tool) {
    // The creation tools: the kind they make and the cursor that says so.
    struct TArming {
        TEditTool Tool;
        std::uint8_t Kind;
        int Cursor;
    };
    static constexpr TArming armings[] = {{etText, 2, crText},           {etTextArt, 3, crText},
                                          {etRectangle, 4, crRectangle}, {etEllipse, 5, crEllipse},
                                          {etLine, 6, crLine},           {etSegment, 0, crSegment},
                                          {etScroll, 0, crMoveUp}};
    for (const TArming& a : armings)
        if (a.Tool == Tool) {
            if (a.Kind)
                ObjectKind = a.Kind;
            DragState = dsArmed;
            SetCursorIndex(a.Cursor);
            return;
        }
    switch (Tool) {
    case etImage: {
        const QString name = Host.ChoosePictureFile();
        if (!name.isEmpty()) {
            PictureFileName = name;
            ObjectKind = 8;
            DragState = dsArmed;
            SetCursorIndex(crImage);
        } else {
            PictureFileName.clear();
        }
        break;
    }
    case etSelect:
        SetCursorIndex(crSelect);
        break;
    case etZoomIn:
    case etZoomOut:
        ZoomIn = Tool == etZoomIn;
        SetCursorIndex(ZoomIn ? crZoomUp : crZoomDown);
        break;
    default:
        break;
    }
}

void TfmChildControl::SetZoomLevel(int Numerator) {
    PreviousZoom = Scale->Zoom();
    Scale->SetZoom(Numerator);
    UpdateRanges();
    SetClientSizeFromArea();
    px->update();
    py->update();
    pw->update();
}

void TfmChildControl::UpdateRanges() {
    Box->UpdateHorzRange();
    Box->UpdateVertRange();
}

void TfmChildControl::ChangedWithoutUndo(TUndoCmdKinds Kinds) {
    if (TUndoMngr* undo = Services().UndoMngr)
        undo->ChangedWithoutUndo(Kinds);
}

void TfmChildControl::DeleteSelection(TClipboardList* Into) {
    TDrawObjects* list = Objects();
    if (!list)
        return;
    TUndoMngr* undo = Services().UndoMngr;
    bool any = false;
    for (int i = list->Count() - 1; i >= 0; --i) {
        TDrawObject* o = list->Items(i);
        if (o->State != osSelected)
            continue;
        if (Into)
            Into->push_back(o->Clone());
        auto cmd = std::make_unique<TInsertDrawObjectCmd>(o, list, i, list->DrawingPositionOf(i));
        list->Remove(i);
        if (undo)
            undo->Add(std::move(cmd));
        any = true;
    }
    if (any)
        Host.ObjectsGone(list);
    if (any && undo)
        undo->CloseGroup(TUndoCmdKinds{ckObjects});
    pw->update();
    DoRefreshPalettes();
}
