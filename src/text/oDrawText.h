// TDrawText: a plain text box in one fixed font. No tool makes it any more; designs and version
// copies may still hold it, so it is read, drawn and copied.
#pragma once

#include "objects/oDrawObject.h"

#include <QString>

class TDrawText : public TDrawObject {
  public:
    explicit TDrawText(TDrawObjects* AOwner = nullptr);

    void AssignObject(const TDrawObject& Source) override;
    std::unique_ptr<TDrawObject> Clone() const override;
    bool IsInsideBand(const QPointF& A, const QPointF& B) const override;
    void Draw(gp::Graphics& Graphics) const override;
    void DrawCreating(gp::Graphics& Graphics) const override;
    // The frame in cyan, without handles: the box is not reshaped with the mouse.
    void DrawSelection(gp::Graphics& Graphics, bool Several) const override;
    void DragPoint1(float, float) override {}
    void DragPoint2(float, float) override {}
    void DragPoint3(float, float) override {}

    QString Text;
};
