/*
 * Converts between the packed TColor value and QColor, and implements a push button that paints a
 * swatch of its colour and opens the colour dialog when clicked. A pick from the dialog and
 * SetColor both store only the low 24 bits, and emit ColorChanged only when the value changes.
 */
#include "wizard/ColorButton.h"

#include <QColorDialog>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

// Red sits in the low byte, green in the next and blue in the third, so 0xFF8040 gives red 0x40,
// green 0x80 and blue 0xFF.
QColor ToQColor(TColor Color) {
    return QColor(int(Color & 0xFF), int((Color >> 8) & 0xFF), int((Color >> 16) & 0xFF));
}

TColor FromQColor(const QColor& Color) {
    return TColor(Color.red()) | (TColor(Color.green()) << 8) | (TColor(Color.blue()) << 16);
}

TSwatchButton::TSwatchButton(QWidget* parent) : QPushButton(parent) {
    setMinimumSize(60, 24);
    connect(this, &QPushButton::clicked, this, &TSwatchButton::Choose);
}

void TSwatchButton::SetColor(TColor Color) {
    Color &= 0xFFFFFF;
    if (Color == color_)
        return;
    color_ = Color;
    update();
    emit ColorChanged(color_);
}

void TSwatchButton::Choose() {
    const QColor c = QColorDialog::getColor(ToQColor(color_), this);
    // A cancelled dialog gives an invalid colour, which keeps the current one.
    if (c.isValid())
        SetColor(FromQColor(c));
}

void TSwatchButton::paintEvent(QPaintEvent* event) {
    QPushButton::paintEvent(event);
    QPainter p(this);
    // The inset leaves the button's own frame visible; on the 60x24 minimum the swatch is 48x14.
    const QRect swatch = rect().adjusted(6, 5, -6, -5);
    p.fillRect(swatch, ToQColor(color_));
    p.setPen(isEnabled() ? palette().color(QPalette::WindowText) : palette().color(QPalette::Mid));
    p.drawRect(swatch.adjusted(0, 0, -1, -1));
    if (!isEnabled())
        p.fillRect(swatch, QColor(255, 255, 255, 140));
}
