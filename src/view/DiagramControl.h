// Gestures: drawing out shapes, text, pictures and lines; selecting by click and band; moving the
// selection; dragging the handles of one selected object. Each finished gesture is recorded in the
// undo manager with Add and CloseGroup.
#pragma once

#include "objects/TransformObject.h"
#include "view/DiagramBasic.h"

#include <QPoint>
#include <QString>
#include <memory>

class TDrawObject;
class TDrawObjects;
class TUndoCmd;

class TDiagramControl : public TDiagramBasic {
  public:
    using TDiagramBasic::TDiagramBasic;

    // Attaches the version's list and unselects everything in it.
    void SetObjects(TDrawObjects* AObjects);
    TDrawObjects* Objects() const { return objects_; }

    void BeginShape(int X, int Y, std::uint8_t Kind);
    void SizeShape(int X, int Y);
    void EndShape(int X, int Y);
    // Returns the object index of the new text object.
    int EndText(int X, int Y);

    void BeginPicture(int X, int Y, const QString& FileName);
    void SizePicture(int X, int Y);
    void EndPicture(int X, int Y);

    // False when the click has just closed the line.
    bool LineClick(int X, int Y, bool First);
    void LineMove(int X, int Y);
    // True while the line still exists.
    bool LineBack();
    void LineFinish();
    void LineCancel();

    TDragState SelectDown(int Shift, int X, int Y);
    // Returns the cursor to show.
    int SelectMove(int X, int Y, TDragState State);
    // True when the drawing area must be invalidated.
    bool SelectUp(int X, int Y, TDragState State);
    int HoverCursor(int X, int Y) const;

    int CreatedIndex = -1;
    TFrameHandle GrabbedHandle = fhNone;
    int TransformedIndex = -1;
    QPoint StartPoint;
    QPoint CurrentPoint;

  protected:
    TDrawObjects* objects_ = nullptr;

  private:
    TDrawObject* Created() const;
    TDrawObject* Transformed() const;
    void Record(std::unique_ptr<TUndoCmd> Cmd);
    void RecordCreation(TDrawObject* Obj);
    void SetCreatedRect(const QPoint& P, bool KeepPictureAspect);
    void DragStep();
    // Takes the line being drawn out of the list and frees it, leaving no undo record.
    void DiscardCreated();
};
