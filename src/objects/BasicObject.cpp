/*
 * Holds the frame arithmetic of every drawing object: copying, moving, applying a plane transform,
 * grid snapping and the own-to-label matrix. LocalToWorldMatrix is where the seven frame values
 * become one transform. The mapping, path, brush and graphics helpers use that matrix, and
 * TransformBy and SnapToGrid read it before they write X and Y.
 */
#include "objects/BasicObject.h"

#include "base/Config.h"
#include "base/Graphics.h"
#include "base/Services.h"

#include <cmath>

void TBasicObject::AssignFrame(const TBasicObject& Source) {
    X = Source.X;
    Y = Source.Y;
    Width = Source.Width;
    Height = Source.Height;
    Angle = Source.Angle;
    SkewX = Source.SkewX;
    SkewY = Source.SkewY;
}

void TBasicObject::MoveBy(float DX, float DY) {
    X += DX;
    Y += DY;
}

void TBasicObject::TransformBy(const QTransform& M) {
    // A pure move goes through the virtual MoveBy, so an object that overrides it also moves its
    // other points.
    if (M.type() <= QTransform::TxTranslate) {
        MoveBy(float(M.dx()), float(M.dy()));
        return;
    }
    // Translation comes last in the matrix, so o is (X, Y) and o2 is the new origin.
    const QTransform l = LocalToWorldMatrix();
    const QPointF o = l.map(QPointF(0, 0));
    const QPointF o2 = M.map(o);
    // A turn without scale: the angle takes it exactly, the skews stay.
    const double det = M.m11() * M.m22() - M.m12() * M.m21();
    // Only a pure turn has this shape: QTransform rotate(a) gives m11 = m22 = cos a and m12 = -m21
    // = sin a. For a = 90, atan2 gives 90, so Angle grows by 90.
    if (std::abs(det - 1) < 1e-9 && std::abs(M.m11() - M.m22()) < 1e-9 &&
        std::abs(M.m12() + M.m21()) < 1e-9) {
        Angle = float(Angle + std::atan2(M.m12(), M.m11()) * 180 / M_PI);
        X = float(o2.x());
        Y = float(o2.y());
        return;
    }
    // The own axes, one unit long, as the transform leaves them.
    const QPointF ux = M.map(l.map(QPointF(1, 0))) - o2;
    const QPointF uy = M.map(l.map(QPointF(0, 1))) - o2;
    const double sx = std::hypot(ux.x(), ux.y()), sy = std::hypot(uy.x(), uy.y());
    if (sx < 1e-12 || sy < 1e-12)
        return;
    const double ax = std::atan2(ux.y(), ux.x()), ay = std::atan2(uy.y(), uy.x());
    // The own x axis points at SkewX + Angle and the own y axis at SkewY + pi/2 + Angle. So SkewX
    // is kept, the turn goes to Angle, and the rest of the y direction goes to SkewY, wrapped into
    // -pi..pi.
    const double angle = ax - SkewX;
    double skewY = ay - M_PI / 2 - angle;
    skewY = std::remainder(skewY, 2 * M_PI);
    Angle = float(angle * 180 / M_PI);
    SkewY = float(skewY);
    Width = float(Width * sx);
    Height = float(Height * sy);
    X = float(o2.x());
    Y = float(o2.y());
}

void TBasicObject::SnapToGrid() {
    const int gridW = Config().WidthGrid, gridH = Config().HeightGrid;
    // A step of 0 would divide by zero; it means there is no grid to snap to.
    if (gridW <= 0 || gridH <= 0)
        return;
    const QTransform m = LocalToWorldMatrix();
    const QPointF corners[4] = {{0, 0}, {Width, 0}, {0, Height}, {Width, Height}};
    double bestDx = 0, bestDy = 0, best = 0;
    for (int i = 0; i < 4; ++i) {
        const QPointF p = m.map(corners[i]);
        // This is the offset to the nearest grid line. With step 5, a corner at x = 12 gives 2.4,
        // which rounds to 2, so the corner moves by -2.
        const double dx = double(RoundEven(p.x() / gridW)) * gridW - p.x();
        const double dy = double(RoundEven(p.y() / gridH)) * gridH - p.y();
        const double d = dx * dx + dy * dy;
        // Ties go to the earlier corner.
        if (i == 0 || d < best) {
            best = d;
            bestDx = dx;
            bestDy = dy;
        }
    }
    // Only the origin moves, so size, turn and skews stay.
    X = float(X + bestDx);
    Y = float(Y + bestDy);
}

QTransform TBasicObject::LocalToWorldMatrix() const {
    // The own x axis goes to (cos SkewX, sin SkewX) and y to (-sin SkewY, cos SkewY); the turn
    // follows, then the move to (X, Y).
    QTransform m(std::cos(SkewX), std::sin(SkewX), -std::sin(SkewY), std::cos(SkewY), 0, 0);
    QTransform r;
    r.rotate(Angle);
    m = m * r;
    m = m * QTransform::fromTranslate(X, Y);
    return m;
}

QTransform TBasicObject::WorldToLocalMatrix() const {
    return LocalToWorldMatrix().inverted();
}

QPointF TBasicObject::WorldToLocal(const QPointF& P) const {
    return WorldToLocalMatrix().map(P);
}

QPointF TBasicObject::LocalToWorld(const QPointF& P) const {
    return LocalToWorldMatrix().map(P);
}

void TBasicObject::TransformPath(QPainterPath& Path) const {
    Path = LocalToWorldMatrix().map(Path);
}

void TBasicObject::TransformBrush(gp::Brush& Brush) const {
    Brush.MultiplyTransform(LocalToWorldMatrix(), gp::MatrixOrder::Append);
}

void TBasicObject::EnterLocalSpace(gp::Graphics& Graphics) const {
    Graphics.SetWorldTransform(LocalToWorldMatrix() * Graphics.WorldTransform());
}

void TBasicObject::SetRect(const QRectF& R) {
    X = float(R.x());
    Y = float(R.y());
    Width = float(R.width());
    Height = float(R.height());
}
