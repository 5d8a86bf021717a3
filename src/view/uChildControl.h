// The third layer of a label window: the pointer and the keys. Mouse points become whole
// millimetres once, here, and go to the editing controller by the current tool and the window's
// gesture state.
#pragma once

#include "base/Services.h"
#include "undo/UndoCmd.h"
#include "view/DiagramBasic.h"
#include "view/uChildData.h"

#include <QCursor>
#include <optional>

class QKeyEvent;
class QMouseEvent;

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

    // Handlers with points in the viewport of sb.
    void pwMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Mods, const QPoint& Pos);
    void pwMouseMove(Qt::KeyboardModifiers Mods, const QPoint& Pos);
    void pwMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Mods, const QPoint& Pos);
    void pwDblClick(const QPoint& Pos);
    // True when the key was one of the window's.
    bool FormKeyDown(int Key, Qt::KeyboardModifiers Mods);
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

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    // The last step of a finished creation: the select tool and the palettes.
    void CreationDone();
    virtual void FinishText(int X, int Y) = 0;
    virtual void DoRefreshPalettes() = 0;
    virtual void RepaintDrawing() = 0;
    virtual void RepaintRulers() = 0;

  private:
    int cursorIndex_ = 0;
    void UpdateMarkers(const QPoint& AreaPos);
};
