/*
 * Rectangles and ellipses build their outline in frame coordinates (0, 0, Width, Height) and bring
 * it onto the label with TransformPath, while band selection tests only the frame. The rectangle's
 * hit test watches its corner fields itself.
 */
#include "objects/oDrawRectangle.h"

#include "objects/DrawObjectUtil.h"
#include "objects/DrawUtils.h"

#include <algorithm>

void TDrawRectangle::GetOutline(QPainterPath& Path) const {
    QPainterPath own;
    if (RoundCorners)
        AddRoundedRectPath(own, 0, 0, Width, Height, RadiusX, RadiusY);
    else
        own.addRect(QRectF(0, 0, Width, Height));
    // Brings the frame-local outline to label coordinates before it joins Path.
    TransformPath(own);
    Path.addPath(own);
}

bool TDrawRectangle::HitTest(const QPointF& P) const {
    // A change since the last hit test drops the outline the base keeps, before
    // TDrawObject::HitTest would reuse a stale one.
    if (RoundCorners != cachedRound_ || RadiusX != cachedRadiusX_ || RadiusY != cachedRadiusY_) {
        cachedRound_ = RoundCorners;
        cachedRadiusX_ = RadiusX;
        cachedRadiusY_ = RadiusY;
        OutlineChanged();
    }
    return TDrawObject::HitTest(P);
}

std::unique_ptr<TDrawObject> TDrawRectangle::Clone() const {
    auto r = std::make_unique<TDrawRectangle>();
    r->AssignObject(*this);
    // AssignObject takes no corner fields, so Clone copies them here.
    r->RoundCorners = RoundCorners;
    r->RadiusX = RadiusX;
    r->RadiusY = RadiusY;
    return r;
}

bool TDrawRectangle::IsInsideBand(const QPointF& A, const QPointF& B) const {
    return FrameInsideBand(*this, A, B);
}

void TDrawRectangle::AssignRounded(const TDrawObject& Source) {
    AssignObject(Source);
    RoundCorners = true;
    // A 40 by 20 frame gives both radii 5.
    RadiusX = RadiusY = std::min(Width, Height) / 4;
}

void TDrawEllipse::GetOutline(QPainterPath& Path) const {
    QPainterPath own;
    own.addEllipse(QRectF(0, 0, Width, Height));
    TransformPath(own);
    Path.addPath(own);
}

std::unique_ptr<TDrawObject> TDrawEllipse::Clone() const {
    auto e = std::make_unique<TDrawEllipse>();
    e->AssignObject(*this);
    return e;
}

bool TDrawEllipse::IsInsideBand(const QPointF& A, const QPointF& B) const {
    return FrameInsideBand(*this, A, B);
}
