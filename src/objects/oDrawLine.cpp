/*
 * Implements the point-based objects: the shared point handling of lines and polygons, the
 * drawing-out and editing of lines, polygon hit tests and conversion, and the undo commands that
 * put points back. Moves and transforms act on Points directly. A point drag starts with
 * BeginHandleDrag, which saves all points and the active point's start. Each DragActivePoint step
 * then sets the point from that start plus the mouse offset, and for a line CommitPointDrag turns
 * the saved points into an undo step. Band selection for both kinds checks the extent of the
 * points against the band with strict inequalities.
 */
#include "objects/oDrawLine.h"

#include "base/Graphics.h"
#include "base/Services.h"
#include "objects/DrawUtils.h"
#include "undo/UndoMngr.h"

#include <algorithm>
#include <limits>

namespace {

// The smallest and largest coordinates must lie strictly inside the band, as for a frame.
bool ExtentInsideBand(double MinX, double MinY, double MaxX, double MaxY, const QPointF& A,
                      const QPointF& B) {
    const QRectF r = RectFromCorners(A, B);
    const double left = r.x(), top = r.y(), right = r.x() + r.width(), bottom = r.y() + r.height();
    // The comparisons are strict, so an extent that touches a band edge is not inside. Example:
    // band x 0..10 and extent x 0..5 fail, because 0 < 0 is false.
    return left < MinX && MinX < right && left < MaxX && MaxX < right && top < MinY && MinY < bottom &&
           top < MaxY && MaxY < bottom;
}

gp::Pen ObjectPen(const TFormatObject& O) {
    // The cast keeps only the low eight bits of PenAlpha.
    return gp::Pen(ColorToArgb(O.PenColor, std::uint8_t(O.PenAlpha)), float(O.PenWidth), int(O.PenStyle));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TPointObject

void TPointObject::MoveBy(float DX, float DY) {
    for (QPointF& p : Points)
        p += QPointF(DX, DY);
}

void TPointObject::TransformBy(const QTransform& M) {
    // The points are in label coordinates; the frame, which places gradients, goes along.
    for (QPointF& p : Points)
        p = M.map(p);
    TDrawObject::TransformBy(M);
}

std::unique_ptr<TUndoCmd> TPointObject::ShapeCmd() {
    // The undo step records both the frame and the points, since TransformBy changes both.
    return std::make_unique<TPointsCmd>(this, Frame(), Points);
}

void TPointObject::BeginMove() {
    if (Points.empty())
        return;
    // The start is point 0 and not the frame origin, because the frame is not kept in step with
    // the points.
    StartX = float(Points[0].x());
    StartY = float(Points[0].y());
}

void TPointObject::MoveFromStart(float DX, float DY) {
    if (Points.empty())
        return;
    // Shifts every point by the gap between where point 0 is and where it should be, so repeated
    // calls with growing offsets do not add up. Example: start (10, 10), point 0 now at (12, 10),
    // offset (5, 0) moves by (3, 0).
    MoveBy(float(StartX + double(DX) - Points[0].x()), float(StartY + double(DY) - Points[0].y()));
}

void TPointObject::BeginHandleDrag(TFrameHandle) {
    // The whole list is saved even when no point is active, so the state before the drag is always
    // at hand.
    SavedPoints = Points;
    // The drag starts from the active point's own position, and DragActivePoint adds the mouse
    // offsets to it.
    if (ActivePointValid()) {
        StartX = float(Points[std::size_t(ActivePoint)].x());
        StartY = float(Points[std::size_t(ActivePoint)].y());
    }
}

void TPointObject::GetHandlesPath(QPainterPath& Path) const {
    for (const QPointF& p : Points)
        AddHandleSquare(Path, p);
}

void TPointObject::GrabPoint(const QPointF& P) {
    ActivePoint = -1;
    // The first match in list order wins, so where squares overlap the earlier point is taken.
    for (std::size_t i = 0; i < Points.size(); ++i)
        if (HitsHandleSquare(P, Points[i])) {
            ActivePoint = int(i);
            return;
        }
}

void TPointObject::DragActivePoint(float DX, float DY) {
    // The point is set from start plus offset instead of being moved, so each mouse step is
    // independent of the ones before it.
    if (ActivePointValid())
        Points[std::size_t(ActivePoint)] = QPointF(double(StartX) + DX, double(StartY) + DY);
}

// ---------------------------------------------------------------------------------------------
// TDrawLine

void TDrawLine::GetOutline(QPainterPath& Path) const {
    if (Points.empty())
        return;
    QPainterPath own;
    // Points are read as a Bézier chain: P0, then three points for each segment.
    gp::AddBeziers(own, Points.data(), int(Points.size()));
    Path.addPath(own);
}

TFrameHandle TDrawLine::HandleAt(const QPointF& P) const {
    const int n = int(Points.size());
    TFrameHandle found = fhNone;
    // Walks one segment at a time from i = 0 in steps of 3. Points i+1 and i+2 are the segment's
    // control points (fhPoint2, fhPoint3) and i+3 is its end point (fhPoint1). Inside a segment
    // the control points win over the end point, and the first hit stops the walk.
    for (int i = 0; i < n - 1 && found == fhNone; i += 3) {
        if (i + 1 < n && HitsHandleSquare(P, Points[std::size_t(i + 1)]))
            found = fhPoint2;
        else if (i + 2 < n && HitsHandleSquare(P, Points[std::size_t(i + 2)]))
            found = fhPoint3;
        else if (i + 3 < n && HitsHandleSquare(P, Points[std::size_t(i + 3)]))
            found = fhPoint1;
    }
    // The start point wins over a control point lying on it.
    if (n > 0 && HitsHandleSquare(P, Points[0]))
        found = fhPoint1;
    return found;
}

bool TDrawLine::IsInsideBand(const QPointF& A, const QPointF& B) const {
    if (Points.empty())
        return false;
    // The extremes start at opposite limits, so the first point sets all four. Control points
    // count as well, so a curve's extent can reach past its drawn line.
    double minX = std::numeric_limits<double>::max(), minY = minX;
    double maxX = std::numeric_limits<double>::lowest(), maxY = maxX;
    for (const QPointF& p : Points) {
        minX = std::min(minX, p.x());
        minY = std::min(minY, p.y());
        maxX = std::max(maxX, p.x());
        maxY = std::max(maxY, p.y());
    }
    return ExtentInsideBand(minX, minY, maxX, maxY, A, B);
}

void TDrawLine::DrawCreating(gp::Graphics& Graphics) const {
    if (State != osCreating || Points.empty())
        return;
    const int n = int(Points.size());
    gp::Pen pen = ObjectPen(*this);
    // With more than four points, the first n - 3 points are the committed segments. Example: n =
    // 7 draws points 0..3, one segment, while the rubber segment is points 3..6.
    if (n > 4)
        Graphics.DrawBeziers(pen, Points.data(), n - 3);
    // The rubber segment, the last four points, is drawn with its own pen over the committed ones.
    if (n >= 4) {
        pen = gp::Pen(0xFF0000FF, 0);
        Graphics.DrawBeziers(pen, Points.data() + (n - 4), 4);
    }
    pen = gp::Pen(0xF0000000, 0);
    // A small square marks P0.
    Graphics.DrawRectangle(pen, QRectF(Points[0].x() - 1, Points[0].y() - 1, 3, 3));
}

std::unique_ptr<TDrawObject> TDrawLine::Clone() const {
    auto l = std::make_unique<TDrawLine>();
    l->AssignObject(*this);
    return l;
}

void TDrawLine::AssignObject(const TDrawObject& Source) {
    TDrawObject::AssignObject(Source);
    if (auto* line = dynamic_cast<const TDrawLine*>(&Source))
        Points = line->Points;
}

void TDrawLine::StartAt(const QPointF& P) {
    // Four copies of P: P0 and a rubber segment of zero length.
    Points.assign(4, P);
}

void TDrawLine::TrackTo(const QPointF& P) {
    const std::size_t n = Points.size();
    // Only the last three points, the rubber segment's two control points and its end, follow P.
    // With fewer than three points, all of them do.
    for (std::size_t i = n >= 3 ? n - 3 : 0; i < n; ++i)
        Points[i] = P;
}

void TDrawLine::AddVertex(const QPointF& P) {
    // The rubber segment is pinned at P first, then three more copies of P open a new, collapsed
    // rubber segment. Example: 4 points become 7.
    TrackTo(P);
    Points.insert(Points.end(), 3, P);
}

bool TDrawLine::IsOnStart(const QPointF& P) const {
    return !Points.empty() && HitsHandleSquare(P, Points[0]);
}

void TDrawLine::CloseLine() {
    // The rubber segment that follows the pointer becomes the closing one, so the pointer's last
    // place is never taken for a corner.
    if (Points.size() >= 4)
        TrackTo(Points[0]);
}

bool TDrawLine::RemoveLastSegment() {
    const std::size_t n = Points.size();
    // Five or fewer points hold at most P0 and the rubber segment, with nothing committed to drop.
    if (n <= 5)
        return false;
    // The rubber segment takes the place of the last committed one.
    std::copy(Points.end() - 3, Points.end(), Points.end() - 6);
    Points.resize(n - 3);
    return true;
}

void TDrawLine::CommitPointDrag() {
    // SavedPoints is moved into the command, and clearing it afterwards leaves it empty for the
    // next drag.
    auto cmd = std::make_unique<TDrawLinePointCmd>(this, std::move(SavedPoints));
    SavedPoints.clear();
    // Without an undo manager the command is dropped and the dragged points simply stay.
    if (TUndoMngr* undo = Services().UndoMngr) {
        undo->Add(std::move(cmd));
        undo->CloseGroup({ckText});
    }
}

std::unique_ptr<TUndoCmd> TPointsCmd::Execute() {
    // The inverse captures the current frame and points before they are overwritten, so executing
    // it brings back this state.
    auto inverse = std::make_unique<TPointsCmd>(Obj, Obj->Frame(), Obj->Points);
    Obj->SetFrame(Frame);
    Obj->Points = Points;
    return inverse;
}

bool TPointsCmd::Absorb(const TUndoCmd& Newer) {
    const auto* n = dynamic_cast<const TPointsCmd*>(&Newer);
    // True only for a newer points command on the same object; this command keeps its own frame
    // and points.
    return n && n->Obj == Obj;
}

std::unique_ptr<TUndoCmd> TDrawLinePointCmd::Execute() {
    auto inverse = std::make_unique<TDrawLinePointCmd>(Line, Line->Points);
    Line->Points = Points;
    return inverse;
}

// ---------------------------------------------------------------------------------------------
// TDrawPoligon

void TDrawPoligon::GetOutline(QPainterPath& Path) const {
    if (Points.empty())
        return;
    QPainterPath own;
    gp::AddPolygon(own, Points.data(), int(Points.size()));
    Path.addPath(own);
}

TFrameHandle TDrawPoligon::HandleAt(const QPointF& P) const {
    for (std::size_t i = 0; i < Points.size(); ++i)
        if (HitsHandleSquare(P, Points[i])) {
            // Hit testing also picks the point to drag, which is why ActivePoint is mutable. Every
            // polygon point reports fhPoint1, which leads to DragPoint1.
            ActivePoint = int(i);
            return fhPoint1;
        }
    return fhNone;
}

bool TDrawPoligon::IsInsideBand(const QPointF& A, const QPointF& B) const {
    if (Points.empty())
        return false;
    QPainterPath path;
    // A polygon's extent is its outline's bounding box.
    GetOutline(path);
    const QRectF r = path.boundingRect();
    return ExtentInsideBand(r.left(), r.top(), r.right(), r.bottom(), A, B);
}

std::unique_ptr<TDrawObject> TDrawPoligon::Clone() const {
    auto p = std::make_unique<TDrawPoligon>();
    // AssignPoligon also copies the points, which a polygon's AssignObject alone does not.
    p->AssignPoligon(*this);
    return p;
}

void TDrawPoligon::AssignPoligon(const TDrawPoligon& Source) {
    AssignObject(Source);
    Points = Source.Points;
}

void TDrawPoligon::AssignFromFrame(const TDrawObject& Source) {
    AssignObject(Source);
    const double x = Source.X, y = Source.Y, w = Source.Width, h = Source.Height;
    // The corners run top-left, top-right, bottom-right, bottom-left in label coordinates.
    Points = {QPointF(x, y), QPointF(x + w, y), QPointF(x + w, y + h), QPointF(x, y + h)};
}
