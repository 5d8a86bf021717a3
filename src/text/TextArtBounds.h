// The two bounds of a text-art envelope: a straight line or a circular arc through a middle point,
// each spanned between two corners of its text-art object. A bound refers to the corners instead of
// owning them, so it follows them when they move. The object maps its text between its top bound
// (u along the bound, v = 1) and its bottom bound (v = 0).
#pragma once

#include <QPainterPath>
#include <QPointF>

#include <cmath>
#include <cstdint>
#include <vector>

// A label point as stored: two 32-bit floats.
struct TFloatPoint {
    float X = 0;
    float Y = 0;
    bool operator==(const TFloatPoint&) const = default;
    QPointF ToPointF() const { return QPointF(X, Y); }
};

using TTextEffectPoints = std::vector<TFloatPoint>;

// Determinant of the 3 × 3 matrix with rows (a, b, c), (d, e, f), (g, h, i), as a float.
float Det3(float a, float b, float c, float d, float e, float f, float g, float h, float i);
// Centre of the circle through three points; false when they are (nearly) collinear.
bool CircleCentre(const TFloatPoint& P1, const TFloatPoint& P2, const TFloatPoint& P3, TFloatPoint& Centre);
// Signed angle in radians from A to B (B as long as A, L = |A|²); positive turns clockwise on a
// y-down surface. A zero or non-finite L gives 0.
float SignedAngle(const TFloatPoint& A, const TFloatPoint& B, float L);

class TTextArtCurve {
  public:
    TTextArtCurve(TFloatPoint* AStartRef, TFloatPoint* AEndRef) : StartRef(AStartRef), EndRef(AEndRef) {}
    virtual ~TTextArtCurve() = default;
    TTextArtCurve(const TTextArtCurve&) = delete;
    TTextArtCurve& operator=(const TTextArtCurve&) = delete;

    // The point at parameter U: 0 at the start corner, 1 at the end corner.
    virtual TFloatPoint PointAt(float U) const = 0;
    // The bound from start to end (Forward) or from end to start, joined to the open figure.
    virtual void AddToPath(QPainterPath& Path, bool Forward) const = 0;
    // Markers of the bound's own control points.
    virtual void AddMarkers(QPainterPath&) const {}
    virtual bool HitControlPoint(const QPointF&, int&) const { return false; }
    virtual TFloatPoint GetControlPoint(int) const { return {}; }
    // Moves a control point; true when the shape changed.
    virtual bool MoveControlPoint(int, const TFloatPoint&, const TFloatPoint&) { return false; }
    // Called after one of the referenced corners moved.
    virtual void EndsChanged() {}
    // The corners were moved by (DX, DY); moves the bound's own points along.
    virtual void Translate(float, float) {}
    // Own control points out to an array (for a transformation) and back in.
    virtual void AppendControlPoints(int&, TTextEffectPoints&) const {}
    virtual void TakeControlPoints(int&, const TTextEffectPoints&) {}
    // Copies the own points of a bound of the same class.
    virtual void AssignCurve(const TTextArtCurve&) {}

    TFloatPoint StartPoint() const { return *StartRef; }
    TFloatPoint EndPoint() const { return *EndRef; }

    TFloatPoint* StartRef;
    TFloatPoint* EndRef;
};

class TTextArtLineBound : public TTextArtCurve {
  public:
    using TTextArtCurve::TTextArtCurve;

    TFloatPoint PointAt(float U) const override;
    void AddToPath(QPainterPath& Path, bool Forward) const override;
};

class TTextArtCircleBound : public TTextArtCurve {
  public:
    TTextArtCircleBound(TFloatPoint* AStartRef, TFloatPoint* AEndRef, const TFloatPoint& AMiddle);

    TFloatPoint PointAt(float U) const override;
    void AddToPath(QPainterPath& Path, bool Forward) const override;
    void AddMarkers(QPainterPath& Path) const override;
    bool HitControlPoint(const QPointF& P, int& Index) const override;
    TFloatPoint GetControlPoint(int Index) const override;
    bool MoveControlPoint(int Index, const TFloatPoint& From, const TFloatPoint& To) override;
    void EndsChanged() override { Recompute(); }
    void Translate(float DX, float DY) override;
    void AppendControlPoints(int& Count, TTextEffectPoints& Points) const override;
    void TakeControlPoints(int& Index, const TTextEffectPoints& Points) override;
    void AssignCurve(const TTextArtCurve& Source) override;

    // Centre, Radius and Sweep from start, Middle and end.
    void Recompute();
    // True while the bound is bent (not straight).
    bool IsArc() const { return std::abs(Sweep) >= 1e-4f; }

    TFloatPoint Middle;
    TFloatPoint Centre;
    TFloatPoint Radius; // from Centre to the start corner
    float Sweep = 0;    // radians from start to end through Middle; 0 = straight
};
