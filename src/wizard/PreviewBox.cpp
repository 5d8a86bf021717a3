/*
 * Paints a label body, and optionally a version's objects clipped to the body, scaled and shifted
 * by a fit computed from the widget's size and the body's size. Show and resize recompute the fit.
 * A message set by ShowMessage replaces the drawing, and Clear drops body, version, fit and
 * message, so the paint leaves only white. The body and version are borrowed, so the caller must
 * clear the box before freeing them.
 */
#include "wizard/PreviewBox.h"

#include "base/Graphics.h"
#include "document/oMediaBody.h"
#include "document/oMediaVersion.h"
#include "objects/oDrawObject.h"

#include <QPainter>

TPreviewBox::TPreviewBox(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pw"));
    // The paint fills the whole rectangle with white first, so nothing behind the widget has to be
    // drawn.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPreviewBox::Show(const TMediaBody* Body, const TMediaVersion* Version) {
    body_ = Body;
    version_ = Version;
    message_.clear();
    // Without a body the fit is reset, so Ready stays false and the paint stops after the white
    // fill.
    fit_ = Body ? PreviewFit(width(), height(), Body->Width, Body->Height) : std::nullopt;
    update();
}

void TPreviewBox::ShowMessage(const QString& Text) {
    // Clear comes first because it empties the message too; its update queues the repaint that
    // then shows the new text.
    Clear();
    message_ = Text;
}

void TPreviewBox::Clear() {
    body_ = nullptr;
    version_ = nullptr;
    fit_.reset();
    message_.clear();
    update();
}

// Without a body the old fit is kept, but Ready still fails because it needs the body.
void TPreviewBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (body_)
        fit_ = PreviewFit(width(), height(), body_->Width, body_->Height);
}

void TPreviewBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!message_.isEmpty()) {
        painter.setPen(QColor(0x80, 0, 0));
        painter.drawText(rect().adjusted(6, 6, -6, -6), Qt::AlignCenter | Qt::TextWordWrap, message_);
        return;
    }
    if (!Ready())
        return;
    gp::Graphics g(&painter);
    // The fit counts 15/4 pixels to the millimetre, as every screen view of a label does.
    g.SetDpi(PreviewPixelsPerMm * 25.4f, PreviewPixelsPerMm * 25.4f);
    g.SetPageUnit(gp::Unit::Millimetre);
    g.SetPageScale(fit_->Scale);
    g.SetInterpolation(true);
    g.SetTextAntialias(true);
    g.SetSmoothing(true);
    g.SetPixelOffsetHalf(true);
    g.TranslateWorldTransform(fit_->Offset.x(), fit_->Offset.y(), gp::MatrixOrder::Append);
    body_->DrawBody(g);
    if (version_ && version_->DrawObjects) {
        // Designs run over the edge of round stock; the preview shows what ends up on the label.
        body_->ClipTo(g);
        version_->DrawObjects->Paint(g, 3);
        g.ResetClip();
    }
}
