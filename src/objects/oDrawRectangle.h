// Rectangles (optionally with rounded corners) and ellipses: shapes that live entirely in their
// frame and use the twelve frame handles.
#pragma once

#include "objects/oDrawObject.h"

class TDrawRectangle : public TDrawObject {
  public:
    explicit TDrawRectangle(TDrawObjects* AOwner = nullptr) : TDrawObject(AOwner) {
        Kind = okRectangle;
        CacheOutline = true;
    }

    void GetOutline(QPainterPath& Path) const override;
    // The kept outline also depends on the corners, which are plain fields: a change of them is
    // noticed here.
    bool HitTest(const QPointF& P) const override;
    std::unique_ptr<TDrawObject> Clone() const override;
    bool IsInsideBand(const QPointF& A, const QPointF& B) const override;
    void DragPoint1(float, float) override {}
    void DragPoint2(float, float) override {}
    void DragPoint3(float, float) override {}

    // AssignObject, then round corners with radii of a quarter of the shorter side: what an
    // ellipse becomes when converted.
    void AssignRounded(const TDrawObject& Source);

    bool RoundCorners = false;
    float RadiusX = 0;
    float RadiusY = 0;

  private:
    mutable bool cachedRound_ = false;
    mutable float cachedRadiusX_ = 0, cachedRadiusY_ = 0;
};

class TDrawEllipse : public TDrawObject {
  public:
    explicit TDrawEllipse(TDrawObjects* AOwner = nullptr) : TDrawObject(AOwner) {
        Kind = okEllipse;
        CacheOutline = true; // the outline depends on the frame alone
    }

    void GetOutline(QPainterPath& Path) const override;
    std::unique_ptr<TDrawObject> Clone() const override;
    bool IsInsideBand(const QPointF& A, const QPointF& B) const override;
    void DragPoint1(float, float) override {}
    void DragPoint2(float, float) override {}
    void DragPoint3(float, float) override {}
};
