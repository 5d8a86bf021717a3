/*
 * Turns the pointer, wheel, ruler and key events of a label window into editing actions. The
 * constructor connects the scroll box's and rulers' callbacks to the pw handlers. Each handler
 * converts the view point once into label millimetres with DesignPoint and passes it to the
 * controller according to the host's current tool and DragState. DragState is the gesture state
 * that all handlers share: dsArmed, dsCreating and dsCreated for the creation tools, and idle,
 * angle, rotating, scale and guide-drag states for the select tool. Guidelines live in the
 * controller's GuidesX and GuidesY lists, with guideIndex_ naming the one being dragged, and they
 * are written back to the settings when a drag ends.
 */
#include "view/uChildControl.h"

#include "barcode/oDrawBarcode.h"
#include "base/Config.h"
#include "base/Services.h"
#include "document/oMediaBody.h"
#include "objects/DrawObjectCmd.h"
#include "objects/DrawUtils.h"
#include "objects/oDrawObject.h"
#include "text/oDrawRichText.h"
#include "undo/UndoMngr.h"
#include "view/ChildHost.h"
#include "view/DiagramDraw.h"
#include "view/oScale.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>

namespace {
// Maps the Qt modifiers onto the controller's shift-state bits; only Shift and Ctrl are passed on,
// and Alt and the others are dropped.
int ShiftState(Qt::KeyboardModifiers m) {
    int s = 0;
    if (m & Qt::ShiftModifier)
        s |= ssShift;
    if (m & Qt::ControlModifier)
        s |= ssCtrl;
    return s;
}

// Screen pixels of the distances that follow the zoom.
constexpr float ClickPixels = 3;
// ApplyZoomSizes divides both by PixelsPerUnit: at 4 pixels per millimetre the click tolerance is
// 0.75 mm and the snap tolerance 2 mm.
constexpr float SnapPixels = 8;
} // namespace

TfmChildControl::TfmChildControl(IChildHost& AHost, QWidget* parent) : TfmChildData(AHost, parent) {
    CustomCursor.reset();
    setFocusPolicy(Qt::StrongFocus);
    // With the scroll box unable to take focus, key events reach this widget's keyPressEvent.
    sb->setFocusPolicy(Qt::NoFocus);
    sb->OnMouseDown = [this](QMouseEvent* e) {
        // The press takes the focus explicitly, because the scroll box never takes it itself.
        setFocus();
        // Only the left and right buttons reach pwMouseDown; the right one matters to the line
        // tool, which steps back with it.
        if (e->button() == Qt::LeftButton || e->button() == Qt::RightButton)
            pwMouseDown(e->button(), e->modifiers(), e->position());
    };
    // Moves are passed on whether or not a button is down, so hover cursors and the pointer text
    // follow the pointer.
    sb->OnMouseMove = [this](QMouseEvent* e) { pwMouseMove(e->modifiers(), e->position()); };
    sb->OnMouseUp = [this](QMouseEvent* e) {
        if (e->button() == Qt::LeftButton || e->button() == Qt::RightButton)
            pwMouseUp(e->button(), e->modifiers(), e->position());
    };
    sb->OnDoubleClick = [this](QMouseEvent* e) {
        if (e->button() == Qt::LeftButton)
            pwDblClick(e->position());
    };
    // Ctrl with the wheel zooms about the pointer; the wheel alone scrolls.
    sb->OnWheel = [this](QWheelEvent* e) {
        if (!(e->modifiers() & Qt::ControlModifier))
            return false;
        // A touchpad sends small steps: a zoom step for every notch's worth of them.
        wheelSteps_ += e->angleDelta().y();
        // Worked example with DefaultDeltasPerStep at 120: three touchpad events of 40 add up to
        // one zoom step and leave 0. A delta of 250 makes two steps in and keeps 10. A delta of
        // -130 makes one step out and keeps -10.
        while (std::abs(wheelSteps_) >= QWheelEvent::DefaultDeltasPerStep) {
            const bool in = wheelSteps_ > 0;
            // The remainder moves toward zero and keeps its sign, so a turn that changes direction
            // first cancels what was saved.
            wheelSteps_ -= in ? QWheelEvent::DefaultDeltasPerStep : -QWheelEvent::DefaultDeltasPerStep;
            ZoomAbout(e->position(), in);
        }
        return true;
    };
    sb->OnEnter = [this] {
        // Zeroing the last marker makes the first move after entering repaint the rulers, unless
        // it falls exactly on pixel 0,0.
        LastMarkerX = LastMarkerY = 0;
        PointerInside = true;
    };
    sb->OnLeave = [this] {
        PointerInside = false;
        // Now that PointerInside is false, UpdateMarkers ignores moves. The rulers repaint and the
        // pointer text is cleared.
        RepaintRulers();
        Host.SetPointerText(QString());
    };
    sb->OnVertScroll = [this] {
        // A vertical scroll shifts the left ruler and the drawing; the top ruler stays as it is.
        py->update();
        pw->update();
        ViewChanged();
    };
    sb->OnHorzScroll = [this] {
        px->update();
        pw->update();
        ViewChanged();
    };
    // A press on a ruler pulls a guideline out of it: from the top ruler a horizontal one, from the
    // left ruler a vertical one.
    for (TPaintBox* ruler : {px, py}) {
        // A guideline pulled from the left ruler is vertical, so it moves sideways and gets the
        // side-to-side split cursor.
        const bool vertical = ruler == py;
        ruler->setCursor(vertical ? Qt::SplitHCursor : Qt::SplitVCursor);
        ruler->OnMouse = [this, ruler, vertical](QMouseEvent* e) {
            // The ruler-local point is mapped into pw coordinates. A point still over the ruler
            // therefore has a negative x or y, which EndGuide reads as a drop back on the ruler.
            const QPointF at = pw->mapFromGlobal(ruler->mapToGlobal(e->position()));
            switch (e->type()) {
            case QEvent::MouseButtonPress:
                // BeginGuideFromRuler adds an entry at 0, and the MoveGuide that follows puts it
                // under the pointer straight away.
                if (e->button() == Qt::LeftButton && Objects()) {
                    BeginGuideFromRuler(vertical);
                    MoveGuide(at);
                }
                break;
            case QEvent::MouseMove:
                // Qt sends the moves and the release to the ruler that took the press, so this
                // callback handles the whole drag even over the drawing area.
                if (DragState == dsGuideDrag)
                    MoveGuide(at);
                break;
            case QEvent::MouseButtonRelease:
                if (DragState == dsGuideDrag)
                    EndGuide(at);
                break;
            default:
                break;
            }
        };
    }
}

TfmChildControl::~TfmChildControl() = default;

// The index is kept so that pwMouseMove can skip setting the same cursor again on every move.
void TfmChildControl::SetCursorIndex(int Index) {
    cursorIndex_ = Index;
    CustomCursor = Host.AppCursor(Index);
    pw->setCursor(*CustomCursor);
}

// Called before every pointer step that hit-tests or snaps, so the tolerances stay in millimetres
// that match the current zoom.
void TfmChildControl::ApplyZoomSizes() {
    const float ppu = Scale->PixelsPerUnit();
    SetHandleSize(HandleSizeForZoom(ppu));
    Control->ClickTolerance = ClickPixels / ppu;
    Control->SnapTolerance = SnapPixels / ppu;
    if (Body) {
        Control->BodyWidth = Body->Width;
        Control->BodyHeight = Body->Height;
    }
}

void TfmChildControl::UpdateMarkers(const QPointF& a) {
    if (!PointerInside)
        return;
    // The rulers mark the view pixel the pointer is over.
    const int x = int(std::floor(a.x())), y = int(std::floor(a.y()));
    if (x != LastMarkerX || y != LastMarkerY) {
        LastMarkerX = x;
        LastMarkerY = y;
        RepaintRulers();
    }
}

// ---------------------------------------------------------------------------------------------
// Guidelines

void TfmChildControl::LoadGuides() {
    // The lists are cleared first, so a window without a Body keeps no guidelines from an earlier
    // label.
    Control->GuidesX.clear();
    Control->GuidesY.clear();
    if (!Body)
        return;
    // The settings are keyed by label width and height, so labels of the same size share their
    // guidelines.
    const TConfig::TGuides g = Config().Guides(Body->Width, Body->Height);
    Control->GuidesX = g.Xs;
    Control->GuidesY = g.Ys;
}

void TfmChildControl::StoreGuides() {
    if (Body)
        Config().SetGuides(Body->Width, Body->Height, {Control->GuidesX, Control->GuidesY});
}

// The X list is searched before the Y list. Where a vertical and a horizontal guideline cross
// within tolerance, the vertical one wins, and within a list the lowest index wins. Hidden
// guidelines are never hit.
int TfmChildControl::GuideAt(const QPointF& P, bool& Vertical) const {
    if (!Config().ShowGuidlines)
        return -1;
    const float tol = HandleSize() / 2;
    for (std::size_t i = 0; i < Control->GuidesX.size(); ++i)
        if (std::abs(Control->GuidesX[i] - P.x()) <= tol) {
            Vertical = true;
            return int(i);
        }
    for (std::size_t i = 0; i < Control->GuidesY.size(); ++i)
        if (std::abs(Control->GuidesY[i] - P.y()) <= tol) {
            Vertical = false;
            return int(i);
        }
    return -1;
}

void TfmChildControl::BeginGuideFromRuler(bool Vertical) {
    // Refreshed first so that the snapping in MoveGuide uses the current zoom's tolerance.
    ApplyZoomSizes();
    // A new guideline shows at once, whatever the view showed before.
    Config().ShowGuidlines = true;
    std::vector<float>& list = Vertical ? Control->GuidesX : Control->GuidesY;
    // A placeholder at 0; it is always the last entry, and guideIndex_ points at it.
    list.push_back(0);
    guideVertical_ = Vertical;
    guideIndex_ = int(list.size()) - 1;
    DragState = dsGuideDrag;
}

void TfmChildControl::MoveGuide(const QPointF& Pos) {
    std::vector<float>& list = guideVertical_ ? Control->GuidesX : Control->GuidesY;
    // guideIndex_ is -1 outside a drag, and the list may have been replaced by LoadGuides, so a
    // stale index does nothing.
    if (guideIndex_ < 0 || guideIndex_ >= int(list.size()))
        return;
    const QPointF d = DesignPoint(Pos);
    // A guideline lands on the grid when the grid pulls.
    const QPointF s = Config().SnapGrid ? Control->SnapPoint(d) : d;
    // Only the coordinate across the guideline is stored: x for a vertical one, y for a horizontal
    // one.
    list[std::size_t(guideIndex_)] = float(guideVertical_ ? s.x() : s.y());
    Host.SetPointerText(
        guideVertical_ ? QCoreApplication::translate("Zarvello", "Guideline X=%1").arg(s.x(), 0, 'f', 1)
                       : QCoreApplication::translate("Zarvello", "Guideline Y=%1").arg(s.y(), 0, 'f', 1));
    pw->update();
}

void TfmChildControl::EndGuide(const QPointF& Pos) {
    std::vector<float>& list = guideVertical_ ? Control->GuidesX : Control->GuidesY;
    if (guideIndex_ >= 0 && guideIndex_ < int(list.size())) {
        // Dropped back on its ruler, or outside the drawing area: the guideline goes.
        const bool gone =
            guideVertical_ ? Pos.x() < 0 || Pos.x() >= pw->width() : Pos.y() < 0 || Pos.y() >= pw->height();
        if (gone)
            list.erase(list.begin() + guideIndex_);
        else
            MoveGuide(Pos);
    }
    guideIndex_ = -1;
    DragState = dsIdle;
    // The settings are written on every drop, removals included, and the host is told afterwards.
    StoreGuides();
    pw->update();
    Host.SelectionChanged(Self());
}

// ---------------------------------------------------------------------------------------------
// Pointer

void TfmChildControl::pwMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Mods, const QPointF& Pos) {
    TDrawObjects* list = Objects();
    if (!list)
        return;
    // Qt replaces a double click's second press with the double-click event. Clearing the flag on
    // any real press drops a flag that no release used up.
    dblClickRelease_ = false;
    ApplyZoomSizes();
    const QPointF d = DesignPoint(Pos);
    const float x = float(d.x()), y = float(d.y());
    const TEditTool tool = Host.CurrentTool();
    switch (tool) {
    case etText:
    case etTextArt:
    case etRectangle:
    case etEllipse:
    case etBarcode:
        // The shape tools start only from the dsArmed state that EnterTool sets, and only with the
        // left button.
        if (DragState == dsArmed && Button == Qt::LeftButton) {
            Control->BeginShape(x, y, ObjectKind);
            DragState = dsCreating;
        }
        break;
    case etLine:
        if (DragState == dsArmed && Button == Qt::LeftButton) {
            // The first click starts the line. A later click that makes LineClick return false
            // ends it, and the window goes to dsCreated and the select tool.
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
            // The right button takes the last point back. When LineBack returns false, the
            // creation ends in the same way.
            if (!Control->LineBack()) {
                DragState = dsCreated;
                Host.SwitchToSelectTool();
            }
            pw->update();
        }
        break;
    case etImage:
        // The picture's frame is dragged out first (or a click marks its corner); the file is
        // asked for when the button comes up.
        if (DragState == dsArmed && Button == Qt::LeftButton) {
            list->DeselectAll();
            Control->BeginFrame(x, y);
            // The unsnapped press point is kept for PlacePictureFrom, which runs at the release.
            picturePress_ = d;
            DragState = dsCreating;
            pw->update();
        }
        break;
    case etSelect: {
        if (Button != Qt::LeftButton)
            break;
        // A click on an object that is already selected switches between its handles and the
        // corners that turn it; a press that becomes a drag moves it as before.
        const TDrawObject* hit = list->ObjectAt(d);
        // The toggle is armed only for a plain press (no Shift or Ctrl) on an object that is
        // already selected. The press must not be on a turning corner, nor on a handle of a single
        // selection. pwMouseUp then decides whether the press was a click.
        toggleTurn_ = hit && hit->State == osSelected &&
                      !(Mods & (Qt::ShiftModifier | Qt::ControlModifier)) &&
                      !Control->OnRotationCorner(x, y) &&
                      !(list->SelectedCount() == 1 && list->Items(list->FirstSelected())->HitHandles(d) &&
                        list->Items(list->FirstSelected())->HandleAt(d) != fhNone);
        // Recorded before the state changes below, so that the release knows which way the toggle
        // goes.
        turnedBefore_ = DragState == dsAngleCursor;
        // In the angle state a corner turns the selection; anywhere else the state ends.
        if (DragState == dsAngleCursor) {
            SetCursorIndex(crAngle2);
            if (Control->OnRotationCorner(x, y)) {
                // BeginRotate chooses the next state, and pwMouseUp treats dsRotating as a turn in
                // progress.
                DragState = Control->BeginRotate(x, y);
                pw->update();
                break;
            }
        }
        bool vertical = false;
        const int guide = GuideAt(d, vertical);
        // A guideline is grabbed only where no object lies under the pointer and no handle of a
        // single selection is hit, so objects take the press before guidelines do.
        if (guide >= 0 && list->HoverTest(d) == 0 &&
            !(list->SelectedCount() == 1 && list->Items(list->FirstSelected())->HitHandles(d))) {
            guideVertical_ = vertical;
            guideIndex_ = guide;
            DragState = dsGuideDrag;
            break;
        }
        if (DragState == dsScaleCursor)
            SetCursorIndex(crScale2);
        // SelectDown decides the gesture, such as moving, and returns the state that pwMouseMove
        // and pwMouseUp then follow.
        DragState = Control->SelectDown(ShiftState(Mods), x, y);
        pw->update();
        DoRefreshPalettes();
        break;
    }
    case etZoomIn:
    case etZoomOut:
        if (Button == Qt::LeftButton) {
            // A zoom-tool click changes the zoom one step but, unlike ZoomAbout, does not keep the
            // point under the pointer in place.
            PreviousZoom = Scale->Zoom();
            Scale->ZoomStep(tool == etZoomIn);
            UpdateRanges();
            SetClientSizeFromArea();
            px->update();
            py->update();
            pw->update();
            Host.CheckZoomAction(Scale->Zoom());
            ViewChanged();
        }
        break;
    default:
        break;
    }
}

void TfmChildControl::pwMouseMove(Qt::KeyboardModifiers Mods, const QPointF& Pos) {
    // The markers and the pointer text update before the Objects check, so coordinates show even
    // when there is no object list.
    UpdateMarkers(AreaPoint(Pos));
    ApplyZoomSizes();
    const QPointF d = DesignPoint(Pos);
    // The pointer in label millimetres, as the rulers count them.
    Host.SetPointerText(
        QCoreApplication::translate("Zarvello", "X=%1 Y=%2 mm").arg(d.x(), 0, 'f', 1).arg(d.y(), 0, 'f', 1));
    if (!Objects())
        return;
    const float x = float(d.x()), y = float(d.y());
    switch (Host.CurrentTool()) {
    case etText:
    case etTextArt:
    case etRectangle:
    case etEllipse:
    case etBarcode:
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
            Control->SizeFrame(x, y);
            RepaintDrawing();
        }
        break;
    case etSelect: {
        if (DragState == dsGuideDrag) {
            MoveGuide(Pos);
            break;
        }
        // SelectMove gives the hover cursor. In the angle states it is overridden: crAngle2 over a
        // turning corner or while rotating, crAngle1 elsewhere.
        int c = Control->SelectMove(x, y, DragState, ShiftState(Mods));
        if (DragState == dsAngleCursor || DragState == dsRotating)
            c = Control->OnRotationCorner(x, y) || DragState == dsRotating ? crAngle2 : crAngle1;
        else if (DragState == dsIdle && c == crDefaultArrow) {
            bool vertical = false;
            if (GuideAt(d, vertical) >= 0) {
                pw->setCursor(vertical ? Qt::SplitHCursor : Qt::SplitVCursor);
                // Setting -1 makes the next move with a real cursor index differ from
                // cursorIndex_, so the custom cursor comes back.
                cursorIndex_ = -1;
                break;
            }
        }
        // The cursor is set again only when the index changes, or when no custom cursor has been
        // taken yet.
        if (c != cursorIndex_ || !CustomCursor)
            SetCursorIndex(c);
        break;
    }
    default:
        break;
    }
}

void TfmChildControl::pwMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Mods, const QPointF& Pos) {
    // Right-button releases are ignored for every tool; the line tool uses only presses.
    if (!Objects() || Button != Qt::LeftButton)
        return;
    ApplyZoomSizes();
    const QPointF d = DesignPoint(Pos);
    const float x = float(d.x()), y = float(d.y());
    switch (Host.CurrentTool()) {
    case etText:
    case etTextArt:
        if (DragState == dsCreating)
            FinishText(x, y);
        break;
    case etRectangle:
    case etEllipse:
    case etBarcode:
        if (DragState == dsCreating) {
            Control->EndShape(x, y);
            DragState = dsCreated;
            pw->update();
            CreationDone();
        }
        break;
    case etImage:
        if (DragState == dsCreating) {
            // The state and the repaint come before the file dialog, which blocks until the user
            // chooses.
            DragState = dsCreated;
            pw->update();
            PlacePictureFrom(picturePress_, d);
        }
        break;
    case etSelect:
        if (DragState == dsGuideDrag) {
            EndGuide(Pos);
            break;
        }
        if (DragState == dsRotating) {
            // The turn is one step; the angle state stays for the next turn.
            if (Control->SelectUp(x, y, DragState, ShiftState(Mods)))
                pw->update();
            DragState = dsAngleCursor;
            SetCursorIndex(crAngle1);
            DoRefreshPalettes();
            break;
        }
        if (DragState == dsScaleCursor)
            SetCursorIndex(crScale1);
        // The release that ends the double click leaves the angle state on.
        if (DragState == dsAngleCursor && dblClickRelease_) {
            dblClickRelease_ = false;
            break;
        }
        // Any other release in the angle state leaves it before SelectUp, so the cursor comes from
        // hovering again.
        if (DragState == dsAngleCursor) {
            DragState = dsIdle;
            SetCursorIndex(Control->HoverCursor(x, y));
        }
        {
            // The moving state and the start point are read before SelectUp, which gets DragState
            // and may end the move.
            const bool wasMoving = DragState == dsMoving;
            const QPointF start = Control->StartPoint;
            if (Control->SelectUp(x, y, DragState, ShiftState(Mods)))
                pw->update();
            DragState = dsIdle;
            // With ClickTolerance at 0.75 mm, a release within 0.75 mm of the start on both axes
            // counts as a click and flips the mode. The selection turns if it was showing handles
            // at the press, and goes back to handles if it was turning.
            if (toggleTurn_ && wasMoving && std::abs(x - start.x()) <= Control->ClickTolerance &&
                std::abs(y - start.y()) <= Control->ClickTolerance) {
                // The second click on a selection: its turning corners, or its handles again.
                DragState = turnedBefore_ ? dsIdle : dsAngleCursor;
                SetCursorIndex(turnedBefore_ ? Control->HoverCursor(x, y) : crAngle1);
                pw->update();
            }
            toggleTurn_ = false;
        }
        DoRefreshPalettes();
        break;
    default:
        break;
    }
}

void TfmChildControl::PlacePictureFrom(const QPointF& From, const QPointF& To) {
    // The dialog runs its own event loop: the window may be gone when it returns.
    const QPointer<QWidget> alive(this);
    const QString name = Host.ChoosePictureFile();
    if (!alive)
        return;
    // A picture that cannot be read is said so, and nothing is placed.
    if (!name.isEmpty() && Objects() && CheckPictureFile(name)) {
        PictureFileName = name;
        Control->BeginPicture(float(From.x()), float(From.y()), name);
        Control->EndPicture(float(To.x()), float(To.y()));
    }
    pw->update();
    CreationDone();
}

void TfmChildControl::ZoomAbout(const QPointF& Pos, bool In) {
    const double ppu = Scale->PixelsPerUnit();
    const QPointF a = AreaPoint(Pos);
    // The label point under the pointer, unrounded.
    const QPointF d((a.x() - Scale->MarginX()) / ppu, (a.y() - Scale->MarginY()) / ppu);
    // The zoom step is tried on a copy first. At either end of the zoom table the zoom stays the
    // same, and nothing changes or scrolls.
    TScale next = *Scale;
    next.ZoomStep(In);
    if (next.Zoom() == Scale->Zoom())
        return;
    SetZoomLevel(next.Zoom());
    // The same label point goes back under the pointer, as far as the scroll ranges allow.
    const double now = Scale->PixelsPerUnit();
    // Worked example: ppu 4, margin 10 and area x 410 give d = 100 mm. After a step to ppu 8, with
    // the pointer at viewport x 200, the scroll value becomes 100*8+10-200 = 610. SetZoomLevel has
    // already updated the ranges, so this value can be reached.
    sb->horizontalScrollBar()->setValue(int(std::lround(d.x() * now + Scale->MarginX() - Pos.x())));
    sb->verticalScrollBar()->setValue(int(std::lround(d.y() * now + Scale->MarginY() - Pos.y())));
    Host.CheckZoomAction(Scale->Zoom());
}

void TfmChildControl::pwDblClick(const QPointF& Pos) {
    // Only the select tool reacts, and only while idle or already in the angle state, never in the
    // middle of a drag or a creation.
    if (Host.CurrentTool() != etSelect || (DragState != dsIdle && DragState != dsAngleCursor))
        return;
    TDrawObjects* list = Objects();
    if (!list)
        return;
    ApplyZoomSizes();
    // Rich text is edited where it stands; anything else turns.
    TDrawObject* hit = list->ObjectAt(DesignPoint(Pos));
    // Locked rich text is not edited; like any other object it falls through to turning.
    if (hit && hit->Kind == okRichText && !hit->Locked && EditTextInPlace(hit))
        return;
    if (list->SelectedCount() == 0)
        return;
    DragState = dsAngleCursor;
    // Marks the release that Qt sends after the double-click event, so that pwMouseUp keeps the
    // angle state.
    dblClickRelease_ = true;
    SetCursorIndex(crAngle1);
    pw->update();
}

void TfmChildControl::CreationDone() {
    Host.SwitchToSelectTool();
    DoRefreshPalettes();
}

// ---------------------------------------------------------------------------------------------
// Keys

bool TfmChildControl::FormKeyDown(int Key, Qt::KeyboardModifiers Mods, bool AutoRepeat) {
    TDrawObjects* list = Objects();
    // Every key except the default case counts as the window's. The drawing repaints after any
    // key, handled or not.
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
        } else if (Key == Qt::Key_Escape && DragState == dsAngleCursor) {
            DragState = dsIdle;
            SetCursorIndex(crSelect);
        } else if (Key == Qt::Key_Escape && tool != etSelect) {
            // Escape drops the drawing tool, and what it was drawing, as in every drawing program.
            CreationDone();
        }
        break;
    case Qt::Key_Shift:
        // Shift shows the scale cursor only while idle with the select tool; FormKeyUp turns it
        // off again.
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
            const TConfig& c = Config();
            float stepX = NudgeStep, stepY = NudgeStep;
            // Alt wins over Shift. Example: with WidthGrid 5 and HeightGrid 0, Shift steps 5 mm
            // sideways and 1 mm up or down.
            if (Mods & Qt::AltModifier)
                stepX = stepY = FineNudgeStep;
            else if (Mods & Qt::ShiftModifier) {
                stepX = float(c.WidthGrid > 0 ? c.WidthGrid : 1);
                stepY = float(c.HeightGrid > 0 ? c.HeightGrid : 1);
            }
            const float dx = Key == Qt::Key_Left ? -stepX : Key == Qt::Key_Right ? stepX : 0;
            const float dy = Key == Qt::Key_Up ? -stepY : Key == Qt::Key_Down ? stepY : 0;
            // Each press is a step of its own; a key held down makes one step.
            if (Control->Nudge(dx, dy, AutoRepeat))
                DoRefreshPalettes();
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
        // With no mouse event at hand, the cursor's global position is mapped into pw to choose
        // the hover cursor.
        const QPointF d = DesignPoint(pw->mapFromGlobal(QCursor::pos()));
        SetCursorIndex(Control->HoverCursor(float(d.x()), float(d.y())));
    }
}

void TfmChildControl::keyPressEvent(QKeyEvent* e) {
    // A key held down repeats. Some desktops mark the repeats; on X they can come as releases and
    // presses of their own, each press at the very time of the release before it, which a key let
    // go and pressed again never is.
    const bool held = e->isAutoRepeat() || e->key() == heldKey_ ||
                      (e->key() == releasedKey_ && releasedAt_ != 0 && e->timestamp() == releasedAt_);
    heldKey_ = e->key();
    if (!FormKeyDown(e->key(), e->modifiers(), held))
        TfmChildData::keyPressEvent(e);
}

void TfmChildControl::keyReleaseEvent(QKeyEvent* e) {
    // Releases that Qt flags as repeats neither clear the held key nor record a time, so they
    // cannot end the scale cursor.
    if (!e->isAutoRepeat()) {
        if (e->key() == heldKey_)
            heldKey_ = 0;
        releasedKey_ = e->key();
        releasedAt_ = e->timestamp();
        FormKeyUp(e->key());
    }
    TfmChildData::keyReleaseEvent(e);
}

void TfmChildControl::focusOutEvent(QFocusEvent* e) {
    // A key let go while another window had the keyboard is not held any more.
    heldKey_ = 0;
    TfmChildData::focusOutEvent(e);
}

// ---------------------------------------------------------------------------------------------
// Tools

void TfmChildControl::LeaveTool(TEditTool Tool) {
    // The zoom tools leave the gesture state and ObjectKind as they are; every other tool change
    // resets them.
    if (Tool != etZoomIn && Tool != etZoomOut) {
        // Whatever is still being drawn is dropped rather than left half made.
        if (DragState == dsCreating && Objects())
            Control->CancelCreation();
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
    // Entries with Kind 0 leave ObjectKind as it is. The table is searched in order, and the first
    // match arms the tool and returns.
    static constexpr TArming armings[] = {{etText, 2, crText},
                                          {etTextArt, 3, crText},
                                          {etRectangle, 4, crRectangle},
                                          {etEllipse, 5, crEllipse},
                                          {etLine, 6, crLine},
                                          {etSegment, 0, crSegment},
                                          {etBarcode, okBarcode, crBarCode},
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
    case etImage:
        // The file is asked for once the user has shown where the picture goes.
        ObjectKind = okPicture;
        DragState = dsArmed;
        SetCursorIndex(crImage);
        break;
    case etSelect:
        SetCursorIndex(crSelect);
        break;
    case etZoomIn:
    case etZoomOut:
        // ZoomIn is only recorded here; a zoom-tool click reads the tool itself in pwMouseDown.
        ZoomIn = Tool == etZoomIn;
        SetCursorIndex(ZoomIn ? crZoomUp : crZoomDown);
        break;
    default:
        break;
    }
}

void TfmChildControl::SetZoomLevel(int Numerator) {
    // PreviousZoom is kept before the change. The ranges are updated before the client size and
    // the repaints, and ZoomAbout relies on this order for its scroll values.
    PreviousZoom = Scale->Zoom();
    Scale->SetZoom(Numerator);
    UpdateRanges();
    SetClientSizeFromArea();
    px->update();
    py->update();
    pw->update();
    ViewChanged();
}

void TfmChildControl::UpdateRanges() {
    Box->UpdateHorzRange();
    Box->UpdateVertRange();
}

void TfmChildControl::ChangedWithoutUndo(TUndoCmdKinds Kinds) {
    // With no undo manager, the change is not reported.
    if (TUndoMngr* undo = Services().UndoMngr)
        undo->ChangedWithoutUndo(Kinds);
}

void TfmChildControl::DeleteSelection(TClipboardList* Into) {
    TDrawObjects* list = Objects();
    if (!list)
        return;
    TUndoMngr* undo = Services().UndoMngr;
    bool any = false;
    // Walking backwards keeps the indices of the objects not yet visited valid as each one is
    // removed. This is also why Into gets the highest index first.
    for (int i = list->Count() - 1; i >= 0; --i) {
        TDrawObject* o = list->Items(i);
        if (o->State != osSelected)
            continue;
        if (Into)
            Into->push_back(o->Clone());
        // The command is built before Remove, while the index and the drawing position still
        // describe the object's place in the list.
        auto cmd = std::make_unique<TInsertDrawObjectCmd>(o, list, i, list->DrawingPositionOf(i));
        list->Remove(i);
        if (undo)
            undo->Add(std::move(cmd));
        any = true;
    }
    // The host hears once for the whole deletion, and the undo group closes only when something
    // was removed, labelled Cut when copies went to Into.
    if (any)
        Host.ObjectsGone(list);
    if (any && undo)
        undo->CloseGroup(TUndoCmdKinds{ckObjects}, Into ? QCoreApplication::translate("Zarvello", "Cut")
                                                        : QCoreApplication::translate("Zarvello", "Delete"));
    // Without a selection the angle state has nothing to turn, so it ends.
    if (DragState == dsAngleCursor)
        DragState = dsIdle;
    pw->update();
    DoRefreshPalettes();
}
