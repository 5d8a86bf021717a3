// A plain frame rectangle for the tests of the object model; the real shapes live elsewhere.
#pragma once

#include "objects/DrawObjectUtil.h"
#include "objects/oDrawObject.h"

class TTestRect : public TDrawObject {
  public:
    explicit TTestRect(TDrawObjects* AOwner = nullptr) : TDrawObject(AOwner) { Kind = okRectangle; }
    TTestRect(float AX, float AY, float AWidth, float AHeight) : TTestRect() {
        X = AX;
        Y = AY;
        Width = AWidth;
        Height = AHeight;
    }

    std::unique_ptr<TDrawObject> Clone() const override {
        auto c = std::make_unique<TTestRect>();
        c->AssignObject(*this);
        return c;
    }
    bool IsInsideBand(const QPointF& A, const QPointF& B) const override {
        return FrameInsideBand(*this, A, B);
    }
    void DragPoint1(float, float) override {}
    void DragPoint2(float, float) override {}
    void DragPoint3(float, float) override {}
};

// Appends a test rectangle to List and returns it.
inline TTestRect* AddRect(TDrawObjects& List, float X, float Y, float W, float H) {
    auto r = std::make_unique<TTestRect>(X, Y, W, H);
    TTestRect* raw = r.get();
    List.Add(std::move(r));
    return raw;
}
