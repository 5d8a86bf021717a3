/*
 * Draws, copies and hit-tests a plain text box that shows its text in one fixed font inside its
 * frame.
 */
#include "text/oDrawText.h"

#include "base/Graphics.h"
#include "objects/DrawObjectUtil.h"

#include <QFont>

TDrawText::TDrawText(TDrawObjects* AOwner) : TDrawObject(AOwner) {
    Kind = okText;
    // An opaque black pen of width 0.
    PenColor = 0xFF000000;
    PenWidth = 0;
}

void TDrawText::AssignObject(const TDrawObject& Source) {
    TDrawObject::AssignObject(Source);
    if (const auto* src = dynamic_cast<const TDrawText*>(&Source))
        Text = src->Text;
}

std::unique_ptr<TDrawObject> TDrawText::Clone() const {
    auto t = std::make_unique<TDrawText>();
    t->AssignObject(*this);
    return t;
}

bool TDrawText::IsInsideBand(const QPointF& A, const QPointF& B) const {
    return FrameInsideBand(*this, A, B);
}

// Font, size and colours are fixed; only Text and the frame come from the object. The text is set
// inside the frame, then a faint frame (alpha 0x32) is drawn around it.
void TDrawText::Draw(gp::Graphics& Graphics) const {
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(24);
    const QRectF box(X, Y, Width, Height);
    Graphics.DrawString(Text, font, gp::Brush::Solid(0xFF000000), box);
    Graphics.DrawRectangle(gp::Pen(0x32000000, 0), box);
}

void TDrawText::DrawCreating(gp::Graphics& Graphics) const {
    // A yellow frame is shown only while the box is being drawn out.
    if (State == osCreating)
        Graphics.DrawRectangle(gp::Pen(0xFFFFFF00, 0), QRectF(X, Y, Width, Height));
}

void TDrawText::DrawSelection(gp::Graphics& Graphics, bool) const {
    if (State == osSelected)
        Graphics.DrawRectangle(gp::Pen(0xFF00FFFF, 0), QRectF(X, Y, Width, Height));
}
