// The third layer of a label window: the pointer and the keys. Mouse points become label
// millimetres once, here, and go to the editing controller by the current tool and the window's
// gesture state. Guidelines are dragged out of the rulers and along the label here too.
#pragma once

#include "base/Services.h"
#include "undo/UndoCmd.h"
#include "view/DiagramBasic.h"
#include "view/uChildData.h"

#include <QCursor>
#include <optional>

class QKeyEvent;
class QMouseEvent;
class TDrawObject;

class TfmChildControl : public TfmChildData {
    Q_OBJECT
  public:
    TfmChildControl(IChildHost& Host, QWidget* parent = nullptr);
    ~TfmChildControl() override;

    std::optional<QCursor> CustomCursor;
    TDragState DragState = dsIdle;
    std::uint8_t ObjectKind = 0; // kind the current creation tool makes
    int LastMarkerX = 0;
    int LastMarkerY = 0;
    bool PointerInside = false;

    // The tool change, for the tool being left and then for the new one.
    void LeaveTool(TEditTool Tool);
    void EnterTool(TEditTool Tool);

    // Handlers with points in the viewport of sb, in view pixels. The points keep their fractions:
    // at a device pixel ratio of 1.5 the pointer stands between whole view pixels.
    void pwMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Mods, const QPointF& Pos);
    void pwMouseMove(Qt::KeyboardModifiers Mods, const QPointF& Pos);
    void pwMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Mods, const QPointF& Pos);
    void pwDblClick(const QPointF& Pos);
    // True when the key was one of the window's. AutoRepeat: the key is held down.
    bool FormKeyDown(int Key, Qt::KeyboardModifiers Mods, bool AutoRepeat = false);
    void FormKeyUp(int Key);

    void SetZoomLevel(int Numerator);
    void UpdateRanges();
    // Deletes the selection with one undo group. With Into, a copy of each object goes there first
    // (Cut), highest object index first.
    void DeleteSelection(TClipboardList* Into = nullptr);
    // Reports a change of the design that records no undo step, so that the project is marked
    // changed and the windows follow.
    void ChangedWithoutUndo(TUndoCmdKinds Kinds);

    // Cursor shown for the current cursor index.
    void SetCursorIndex(int Index);
    int CursorIndex() const { return cursorIndex_; }

    // The arrow keys' steps: the keys alone move by 20 mm, with Shift by the grid step, with Alt by
    // a tenth of a millimetre.
    static constexpr float NudgeStep = 20;
    static constexpr float FineNudgeStep = 0.1f;

    // Guidelines: a press on a ruler starts one, a drag moves it, dropping it back on a ruler (or
    // off the label window) removes it. They are kept per label size in the settings.
    void BeginGuideFromRuler(bool Vertical);
    // The guidelines of this window's label, as the settings hold them.
    void LoadGuides();
    // The guideline near a design point along its axis: index into the controller's lists, with
    // Vertical telling which list; -1 for none.
    int GuideAt(const QPointF& P, bool& Vertical) const;

    // One step along the zoom table, keeping the label point under Pos (a viewport point) where it
    // is (Ctrl with the wheel).
    void ZoomAbout(const QPointF& Pos, bool In);

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    // The last step of a finished creation: the select tool and the palettes.
    void CreationDone();
    // Sizes that follow the zoom: handles, the click and snap distances.
    void ApplyZoomSizes();
    virtual void FinishText(float X, float Y) = 0;
    virtual void DoRefreshPalettes() = 0;
    virtual void RepaintDrawing() = 0;
    virtual void RepaintRulers() = 0;
    // A double click on a rich-text object opens its on-label editor; true when one opened.
    virtual bool EditTextInPlace(TDrawObject* Obj) = 0;
    // A picture the tool would place: false, after saying why, when it cannot be read.
    virtual bool CheckPictureFile(const QString& FileName) = 0;
    // The view moved or its zoom changed: what lies over the drawing area follows.
    virtual void ViewChanged() {}

  private:
    // The picture tool, once the frame is drawn: asks for the file and places it there.
    void PlacePictureFrom(const QPointF& From, const QPointF& To);

    int cursorIndex_ = 0;
    // Where the picture tool's button went down (label millimetres, before snapping).
    QPointF picturePress_;
    // A click on the selection switches it between handles and turning corners: armed at the press.
    bool toggleTurn_ = false;
    bool turnedBefore_ = false;
    // The wheel's turn not yet spent on zoom steps.
    int wheelSteps_ = 0;
    // The key held down, and the last key let go with its time, to tell a held key's repeats.
    int heldKey_ = 0;
    int releasedKey_ = 0;
    quint64 releasedAt_ = 0;
    void UpdateMarkers(const QPointF& AreaPos);
    void MoveGuide(const QPointF& Pos);
    void EndGuide(const QPointF& Pos);
    void StoreGuides();

    bool guideVertical_ = false;
    bool dblClickRelease_ = false;
    int guideIndex_ = -1;
};
