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

void TBasicObject::MoveBy(int DX, int DY) {
    X += DX;
    Y += DY;
    if (Config().SnapGrid)
        SnapToGrid();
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
    X = float(X + bestDx);
    Y = float(Y + bestDy);
}

QTransform TBasicObject::LocalToWorldMatrix() const {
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

QPointF TBasicObject::WorldToLocal(const QPoint& P) const {
    return WorldToLocalMatrix().map(QPointF(P));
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

void TBasicObject::SetRect(const QRect& R) {
    X = float(R.x());
    Y = float(R.y());
    Width = float(R.width());
    Height = float(R.height());
}
