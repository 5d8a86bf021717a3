// Gestures: drawing out shapes, text, pictures and lines; selecting by click and band; moving the
// selection; dragging the handles of one selected object or of one selected group; turning the
// selection in the angle state. Each finished gesture is recorded in the undo manager as one named
// step.
//
// Points are label millimetres as the pointer gives them, with no rounding to whole units: the
// window turns the pointer's pixel into millimetres once. Snapping to the grid and to guidelines
// happens here, on the selection as a whole.
#pragma once

#include "objects/TransformObject.h"
#include "view/DiagramBasic.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <array>
#include <memory>
#include <vector>

class TDrawObject;
class TDrawObjects;
class TUndoCmd;

class TDiagramControl : public TDiagramBasic {
  public:
    using TDiagramBasic::TDiagramBasic;
    ~TDiagramControl();

    // Attaches the version's list and unselects everything in it.
    void SetObjects(TDrawObjects* AObjects);
    TDrawObjects* Objects() const { return objects_; }

    // A frame being dragged out from the point where the button went down (snapped as the settings
    // say) to the pointer: StartPoint and CurrentPoint. The shapes begin with it; the picture tool
    // drags one out before it asks for its file.
    void BeginFrame(float X, float Y);
    void SizeFrame(float X, float Y);

    // Also barcodes (okBarcode), which start as a Code 128 of sample data.
    void BeginShape(float X, float Y, std::uint8_t Kind);
    void SizeShape(float X, float Y);
    // A click (a drag no longer than ClickTolerance, or one that snaps back onto its start) gives
    // the shape its default size where the click landed.
    void EndShape(float X, float Y);
    // Returns the object index of the new text object.
    int EndText(float X, float Y);

    void BeginPicture(float X, float Y, const QString& FileName);
    void SizePicture(float X, float Y);
    // A click places the picture at its own size (shrunk to fit the label).
    void EndPicture(float X, float Y);

    // False when the click has just closed the line.
    bool LineClick(float X, float Y, bool First);
    void LineMove(float X, float Y);
    // True while the line still exists.
    bool LineBack();
    void LineFinish();
    void LineCancel();
    // Drops whatever is being drawn (a shape, text or line still being dragged out), leaving no
    // undo record.
    void CancelCreation();

    TDragState SelectDown(int Shift, float X, float Y);
    // Returns the cursor to show.
    int SelectMove(float X, float Y, TDragState State, int Shift = 0);
    // True when the drawing area must be invalidated.
    bool SelectUp(float X, float Y, TDragState State, int Shift = 0);
    int HoverCursor(float X, float Y) const;

    // The angle state: the corners that turn the selection when dragged, and the point it turns
    // about. For one object with a frame they are its frame's; otherwise the selection's bounds'.
    std::array<QPointF, 4> RotationCorners() const;
    QPointF RotationCentre() const;
    // True when (X, Y) lies on one of the rotation corners.
    bool OnRotationCorner(float X, float Y) const;
    // Mouse down on a rotation corner in the angle state: the turn begins (dsRotating).
    TDragState BeginRotate(float X, float Y);
    // The angle turned so far, in degrees.
    float RotationAngle() const { return rotation_; }

    // When the selection is exactly one group of several objects, it resizes as one through the
    // handles of its bounds; empty otherwise.
    QRectF GroupFrame() const;

    // The arrow keys: moves the selection (locked objects stay) as one step. With Extend, the
    // step before is extended when it was a nudge too (a key held down).
    bool Nudge(float DX, float DY, bool Extend);

    // Where a point lands with the snapping of the settings: on a guideline within SnapTolerance,
    // else on the grid when snapping to it is on.
    QPointF SnapPoint(const QPointF& P) const;

    int CreatedIndex = -1;
    TFrameHandle GrabbedHandle = fhNone;
    int TransformedIndex = -1;
    QPointF StartPoint;
    QPointF CurrentPoint;
    // A drag no longer than this (in millimetres, on both axes) is a click. The window sets it to a
    // few screen pixels at its zoom.
    float ClickTolerance = 1;
    // How near (in millimetres) a guideline pulls a point or an edge.
    float SnapTolerance = 2;
    // The guidelines of the window: vertical ones at x = GuidesX, horizontal ones at y = GuidesY.
    std::vector<float> GuidesX, GuidesY;
    // The label's size, for pictures placed by a click.
    float BodyWidth = 0, BodyHeight = 0;

    // The default sizes of shapes and text made by a click.
    static constexpr float DefaultShapeSize = 20;
    static constexpr float DefaultTextWidth = 60, DefaultTextHeight = 15;
    static constexpr float DefaultTextArtWidth = 80, DefaultTextArtHeight = 25;
    // A barcode made by a click: room for a Code 128 of a dozen characters and its text.
    static constexpr float DefaultBarcodeWidth = 50, DefaultBarcodeHeight = 20;

  protected:
    TDrawObjects* objects_ = nullptr;
    // Handle of the group frame being dragged (fhNone when none).
    TFrameHandle groupHandle_ = fhNone;
    float rotation_ = 0;

  private:
    TDrawObject* Created() const;
    TDrawObject* Transformed() const;
    void Record(std::unique_ptr<TUndoCmd> Cmd, const QString& Name);
    void RecordCreation(TDrawObject* Obj);
    void SetCreatedRect(const QPointF& P, bool KeepPictureAspect);
    bool IsClick(const QPointF& P) const;
    // Where a drag that ends at P ends once snapped: StartPoint when it counts as a click.
    QPointF DragEnd(const QPointF& P) const;
    // The move of the selection so far, kept on one axis with Shift.
    QPointF MoveDelta(const QPointF& P, int Shift) const;
    void DragStep(int Shift);
    // Takes the line being drawn out of the list and frees it, leaving no undo record.
    void DiscardCreated();
    // The move of the selection from its start, with the snapping of its bounds.
    QPointF SnappedMove(const QPointF& Delta) const;
    float SnapAxis(float Value, const std::vector<float>& Guides, int Grid, bool& Snapped) const;
    // Shape snapshots of the selection, taken when a turn or a group resize begins; applying a
    // transform puts each object back first, so the steps never pile up rounding.
    void TakeSnapshots();
    void ApplyFromSnapshots(const QTransform& M);
    void RecordSnapshots(const QString& Name);
    QTransform GroupScale(const QPointF& P, bool KeepAspect) const;
    // Turns the selection so that the corner grabbed at StartPoint points at P.
    void RotateTo(const QPointF& P, int Shift);

    QRectF startBounds_;
    // Where the button went down, before snapping.
    QPointF pressPoint_;
    std::vector<TDrawObject*> snapObjects_;
    std::vector<std::unique_ptr<TUndoCmd>> snapshots_;
    QPointF rotationCentre_;
};
