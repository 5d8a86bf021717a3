// Lines and polygons keep their own points in label coordinates and replace the frame handles by
// point handles. A line is a chain of cubic Béziers, P0 and then three points a segment (two
// control points and the end point); every clicked segment is straight, with both control points
// on its end. A polygon is made by converting a rectangle, or read from a project.
//
// The frame is not kept in step with the points: a line's X, Y are its first click and its size
// stays 0; a polygon keeps the frame of the rectangle it came from. The frame still places
// gradient and texture brushes.
#pragma once

#include "objects/oDrawObject.h"
#include "undo/UndoCmd.h"

#include <QCoreApplication>
#include <QPointF>
#include <vector>

using TPointFDynArray = std::vector<QPointF>;

// Common to lines and polygons: the point list, the point drag and the moves.
class TPointObject : public TDrawObject {
  public:
    using TDrawObject::TDrawObject;

    void MoveBy(float DX, float DY) override;
    void TransformBy(const QTransform& M) override;
    void BeginMove() override;
    void MoveFromStart(float DX, float DY) override;
    std::unique_ptr<TUndoCmd> ShapeCmd() override;
    bool HasFrame() const override { return false; }
    void BeginHandleDrag(TFrameHandle Handle) override;
    void GetHandlesPath(QPainterPath& Path) const override;

    // ActivePoint := the first point whose handle square holds P, -1 for none.
    void GrabPoint(const QPointF& P);
    // Whether ActivePoint may be dragged.
    virtual bool ActivePointValid() const = 0;

    TPointFDynArray Points;
    // Set by the hit tests (HandleAt of a polygon) as well as by GrabPoint.
    mutable int ActivePoint = -1;
    TPointFDynArray SavedPoints;

  protected:
    void DragActivePoint(float DX, float DY);
};

class TDrawLine : public TPointObject {
  public:
    explicit TDrawLine(TDrawObjects* AOwner = nullptr) : TPointObject(AOwner) { Kind = okLine; }

    void GetOutline(QPainterPath& Path) const override;
    void GetFramePath(QPainterPath& Path) const override { GetOutline(Path); }
    TFrameHandle HandleAt(const QPointF& P) const override;
    bool HitHandles(const QPointF& P) const override { return HandleAt(P) != fhNone; }
    bool IsInsideBand(const QPointF& A, const QPointF& B) const override;
    void DrawCreating(gp::Graphics& Graphics) const override;
    std::unique_ptr<TDrawObject> Clone() const override;
    void AssignObject(const TDrawObject& Source) override;
    void DragPoint1(float DX, float DY) override { DragActivePoint(DX, DY); }
    void DragPoint2(float DX, float DY) override { DragActivePoint(DX, DY); }
    void DragPoint3(float DX, float DY) override { DragActivePoint(DX, DY); }
    // The last point, the closing copy of P0, is never dragged.
    bool ActivePointValid() const override {
        return ActivePoint >= 0 && ActivePoint < int(Points.size()) - 1;
    }

    // Drawing out: the start point and a rubber segment collapsed onto it.
    void StartAt(const QPointF& P);
    // The rubber segment follows the mouse.
    void TrackTo(const QPointF& P);
    // Fixes the rubber segment at P, straight, and starts a new one.
    void AddVertex(const QPointF& P);
    // P lies in the handle square of P0.
    bool IsOnStart(const QPointF& P) const;
    // Closes the chain: the rubber segment becomes the segment that ends exactly on P0.
    void CloseLine();
    // Drops the last committed segment; false when only the start and the rubber segment remain.
    bool RemoveLastSegment();
    // Records the point change of the drag that just ended, then forgets the saved points.
    void CommitPointDrag();
};

class TDrawPoligon : public TPointObject {
  public:
    explicit TDrawPoligon(TDrawObjects* AOwner = nullptr) : TPointObject(AOwner) { Kind = okPolygon; }

    void GetOutline(QPainterPath& Path) const override;
    void GetFramePath(QPainterPath& Path) const override { GetOutline(Path); }
    void GetCreationPath(QPainterPath& Path) const override { GetOutline(Path); }
    TFrameHandle HandleAt(const QPointF& P) const override;
    bool IsInsideBand(const QPointF& A, const QPointF& B) const override;
    std::unique_ptr<TDrawObject> Clone() const override;
    void DragPoint1(float DX, float DY) override { DragActivePoint(DX, DY); }
    void DragPoint2(float, float) override {}
    void DragPoint3(float, float) override {}
    bool ActivePointValid() const override { return ActivePoint >= 0 && ActivePoint < int(Points.size()); }

    // AssignObject, then a copy of Source's points.
    virtual void AssignPoligon(const TDrawPoligon& Source);
    // AssignObject, then the four corners of Source's frame, without its rotation or skew.
    void AssignFromFrame(const TDrawObject& Source);
};

// Puts back the frame and the points of a line or polygon: the undo of a move, turn or scale.
class TPointsCmd : public TUndoCmd {
  public:
    TPointsCmd(TPointObject* AObj, const TFrame& AFrame, TPointFDynArray APoints)
        : TUndoCmd(ckGeometry), Obj(AObj), Frame(AFrame), Points(std::move(APoints)) {}
    std::unique_ptr<TUndoCmd> Execute() override;
    std::size_t Bytes() const override { return 64 + Points.size() * sizeof(QPointF); }
    bool Absorb(const TUndoCmd& Newer) override;

    TPointObject* Obj;
    TFrame Frame;
    TPointFDynArray Points;
};

// Restores a line's points; its inverse holds the points as they were.
class TDrawLinePointCmd : public TUndoCmd {
  public:
    TDrawLinePointCmd(TDrawLine* ALine, TPointFDynArray APoints)
        : TUndoCmd(ckText), Line(ALine), Points(std::move(APoints)) {}
    std::unique_ptr<TUndoCmd> Execute() override;
    QString StepName() const override { return QCoreApplication::translate("Zarvello", "Move Point"); }
    std::size_t Bytes() const override { return 64 + Points.size() * sizeof(QPointF); }

    TDrawLine* Line;
    TPointFDynArray Points;
};
