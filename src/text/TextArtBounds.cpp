/*
 * Geometry for text-art bounds. A line bound interpolates between its two end points, which it
 * reads through pointers. An arc bound passes through those ends and through a movable middle
 * point it owns. Recompute derives a cached centre, start radius vector and signed sweep from the
 * three points. Every method that moves the middle or loads new points calls Recompute, while
 * PointAt and AddToPath read only the cache. A sweep below kStraightSweep, including the zero left
 * by coinciding ends or collinear points, makes the arc act as its straight chord.
 */
#include "text/TextArtBounds.h"

#include "objects/DrawUtils.h"

#include "base/Graphics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// A sweep smaller than this, in radians, is sampled and drawn as a straight line.
constexpr float kStraightSweep = 1e-4f;

TFloatPoint Lerp(const TFloatPoint& A, const TFloatPoint& B, float U) {
    return {A.X + U * (B.X - A.X), A.Y + U * (B.Y - A.Y)};
}

// A straight piece as the 2D layer adds lines: joined to an open figure, else starting one.
void AddLine(QPainterPath& Path, const TFloatPoint& A, const TFloatPoint& B) {
    // A new figure starts only on an empty path. Otherwise the line to A joins this piece to
    // wherever the path currently stands, so consecutive bounds form one connected outline.
    if (Path.elementCount() == 0)
        Path.moveTo(A.ToPointF());
    else
        Path.lineTo(A.ToPointF());
    Path.lineTo(B.ToPointF());
}

} // namespace

// The determinant is expanded along the first row in double precision, so products of coordinates
// cancel with less rounding before the result is narrowed back to float.
float Det3(float a, float b, float c, float d, float e, float f, float g, float h, float i) {
    const double A = a, B = b, C = c, D = d, E = e, F = f, G = g, H = h, I = i;
    return float(A * (E * I - F * H) - B * (D * I - F * G) + C * (D * H - E * G));
}

bool CircleCentre(const TFloatPoint& P1, const TFloatPoint& P2, const TFloatPoint& P3, TFloatPoint& Centre) {
    // d is zero when the three points are collinear, and then no circle passes through them. The
    // centre is found with Cramer's rule. For example, P1 (1,0), P2 (0,1) and P3 (−1,0) give d =
    // 2, and both numerators have two equal rows or columns, so the centre is (0,0).
    const float d = Det3(1, P3.Y, P3.X, 1, P2.Y, P2.X, 1, P1.Y, P1.X);
    if (!(std::abs(d) > 1e-6f))
        return false;
    const float s1 = P1.X * P1.X + P1.Y * P1.Y;
    const float s2 = P2.X * P2.X + P2.Y * P2.Y;
    const float s3 = P3.X * P3.X + P3.Y * P3.Y;
    Centre.X = Det3(1, P3.Y, s3, 1, P2.Y, s2, 1, P1.Y, s1) * 0.5f / d;
    Centre.Y = Det3(1, P3.X, s3, 1, P2.X, s2, 1, P1.X, s1) * -0.5f / d;
    return true;
}

// L is |A|², and dividing the dot product by L assumes |B| = |A|, as two radii of one circle have.
// Clamping keeps rounding from pushing the value past ±1, and the sign comes from the cross
// product. A non-positive or infinite L gives 0.
float SignedAngle(const TFloatPoint& A, const TFloatPoint& B, float L) {
    if (!(L > 0) || !std::isfinite(L))
        return 0;
    const float c = std::clamp((A.X * B.X + A.Y * B.Y) / L, -1.0f, 1.0f);
    const float theta = std::acos(c);
    return B.Y * A.X - B.X * A.Y >= 0 ? theta : -theta;
}

// Line bound --------------------------------------------------------------------------------------

TFloatPoint TTextArtLineBound::PointAt(float U) const {
    return Lerp(*StartRef, *EndRef, U);
}

void TTextArtLineBound::AddToPath(QPainterPath& Path, bool Forward) const {
    if (Forward)
        AddLine(Path, *StartRef, *EndRef);
    else
        AddLine(Path, *EndRef, *StartRef);
}

// Arc bound ---------------------------------------------------------------------------------------

TTextArtCircleBound::TTextArtCircleBound(TFloatPoint* AStartRef, TFloatPoint* AEndRef,
                                         const TFloatPoint& AMiddle)
    : TTextArtCurve(AStartRef, AEndRef), Middle(AMiddle) {
    Recompute();
}

void TTextArtCircleBound::Recompute() {
    const TFloatPoint s = *StartRef, e = *EndRef;
    TFloatPoint c;
    // Coinciding ends leave no chord to bend: such a bound stays straight rather than turning into
    // a full circle of arbitrary size.
    if (s == e || !CircleCentre(s, e, Middle, c)) {
        Sweep = 0;
        return;
    }
    const TFloatPoint r{s.X - c.X, s.Y - c.Y};
    const float l = r.X * r.X + r.Y * r.Y;
    // Very large coordinates can turn a finite determinant into an infinite centre, so those cases
    // also fall back to straight.
    if (!(l > 0) || !std::isfinite(l) || !std::isfinite(c.X) || !std::isfinite(c.Y)) {
        Sweep = 0;
        return;
    }
    Centre = c;
    Radius = r;
    // Example with centre (0,0), start (1,0), end (−1,0) and middle (0,1): sweep is +π and m is
    // +π/2, so the sweep stays π. Moving the middle to (0,−1) makes m = −π/2, which has the
    // opposite sign, so the sweep becomes π − 2π = −π.
    float sweep = SignedAngle(r, {e.X - c.X, e.Y - c.Y}, l);
    const float m = SignedAngle(r, {Middle.X - c.X, Middle.Y - c.Y}, l);
    // The short way from start to end misses the middle point: go the long way round.
    if (sweep * m < 0 || std::abs(m) > std::abs(sweep))
        sweep = sweep > 0 ? sweep - 2 * std::numbers::pi_v<float> : sweep + 2 * std::numbers::pi_v<float>;
    Sweep = sweep;
}

TFloatPoint TTextArtCircleBound::PointAt(float U) const {
    // The negated comparison also routes a NaN sweep to the straight case.
    if (!(std::abs(Sweep) >= kStraightSweep))
        return Lerp(*StartRef, *EndRef, U);
    const float phi = Sweep * U;
    const float c = std::cos(phi), s = std::sin(phi);
    return {Centre.X + (Radius.X * c - Radius.Y * s), Centre.Y + (Radius.X * s + Radius.Y * c)};
}

void TTextArtCircleBound::AddToPath(QPainterPath& Path, bool Forward) const {
    if (!(std::abs(Sweep) >= kStraightSweep)) {
        if (Forward)
            AddLine(Path, *StartRef, *EndRef);
        else
            AddLine(Path, *EndRef, *StartRef);
        return;
    }
    // The start radius is turned into a start angle in degrees. acos gives 0 to 180, and the sign
    // of Radius.Y selects the half below or above the centre.
    const float r = std::sqrt(Radius.X * Radius.X + Radius.Y * Radius.Y);
    float a = std::acos(std::clamp(Radius.X / r, -1.0f, 1.0f)) * 180 / std::numbers::pi_v<float>;
    if (Radius.Y < 0)
        a = -a;
    const float s = Sweep * 180 / std::numbers::pi_v<float>;
    const QRectF square(Centre.X - r, Centre.Y - r, 2 * r, 2 * r);
    // Going backward starts at the end angle a + s and sweeps −s, so it traces the same arc in
    // reverse.
    if (Forward)
        gp::AddArc(Path, square, a, s);
    else
        gp::AddArc(Path, square, a + s, -s);
}

void TTextArtCircleBound::AddMarkers(QPainterPath& Path) const {
    AddHandleSquare(Path, Middle.ToPointF());
}

// A hit means P lies within one unit of Middle on each axis. The index is left untouched because
// the arc has only one control point.
bool TTextArtCircleBound::HitControlPoint(const QPointF& P, int&) const {
    return std::abs(P.x() - Middle.X) <= 1 && std::abs(P.y() - Middle.Y) <= 1;
}

TFloatPoint TTextArtCircleBound::GetControlPoint(int) const {
    return Middle;
}

bool TTextArtCircleBound::MoveControlPoint(int, const TFloatPoint&, const TFloatPoint& To) {
    Middle = To;
    Recompute();
    return true;
}

// Only the middle is moved here. The ends are read through pointers, so Recompute uses whatever
// positions they hold at that moment.
void TTextArtCircleBound::Translate(float DX, float DY) {
    Middle.X += DX;
    Middle.Y += DY;
    Recompute();
}

// One point, the middle, is appended at position Count, matching TakeControlPoints, which reads
// one point at Index.
void TTextArtCircleBound::AppendControlPoints(int& Count, TTextEffectPoints& Points) const {
    Points.resize(std::size_t(Count) + 1);
    Points[std::size_t(Count)] = Middle;
    ++Count;
}

// An index out of range keeps the current middle. The index still advances by one so that later
// bounds read their own points.
void TTextArtCircleBound::TakeControlPoints(int& Index, const TTextEffectPoints& Points) {
    if (Index >= 0 && std::size_t(Index) < Points.size())
        Middle = Points[std::size_t(Index)];
    Recompute();
    ++Index;
}

// The cached centre, radius and sweep are copied rather than recomputed. A source of any other
// curve type leaves this bound unchanged.
void TTextArtCircleBound::AssignCurve(const TTextArtCurve& Source) {
    const auto* arc = dynamic_cast<const TTextArtCircleBound*>(&Source);
    if (!arc)
        return;
    Middle = arc->Middle;
    Centre = arc->Centre;
    Radius = arc->Radius;
    Sweep = arc->Sweep;
}
