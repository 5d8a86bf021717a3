/*
 * Keeps one handle size shared by all drawing objects and builds handle markers, hit tests, colour
 * conversion and small shapes. A window sets the size through SetHandleSize before painting or hit
 * testing. AddHandleSquare, HitsHandleSquare, IsNearPoint and DrawPointCaption all read it, so the
 * drawn markers and the hit areas agree.
 */
#include "objects/DrawUtils.h"

#include <QCoreApplication>
#include <QFont>
#include <cmath>
#include <cstdlib>

namespace {
float handleSize = 3;
// Handles are drawn this many screen pixels wide at every zoom.
constexpr float HandlePixels = 9;
} // namespace

float HandleSize() {
    return handleSize;
}

void SetHandleSize(float Size) {
    // A size of zero or less is ignored, and the previous size stays.
    if (Size > 0)
        handleSize = Size;
}

float HandleSizeForZoom(float PixelsPerUnit) {
    // At 3 pixels per millimetre a handle is 9 / 3 = 3 mm; a zoom of zero or less falls back to 3.
    return PixelsPerUnit > 0 ? HandlePixels / PixelsPerUnit : 3;
}

void AddHandleSquare(QPainterPath& Path, const QPointF& P) {
    const double h = handleSize;
    Path.addRect(QRectF(P.x() - h / 2, P.y() - h / 2, h, h));
}

void DrawHandles(gp::Graphics& Graphics, const QPainterPath& Handles) {
    QPainterPath filled = Handles;
    // Winding fill keeps overlapping squares filled, where the default odd-even rule would leave
    // the overlap empty.
    filled.setFillRule(Qt::WindingFill);
    Graphics.FillPath(gp::Brush::Solid(0xFFFFFFFF), filled);
    Graphics.DrawPath(gp::Pen(0xFF000000, 0), Handles);
}

bool HitsHandleSquare(const QPointF& P, const QPointF& C) {
    const double h = handleSize / 2.0;
    return C.x() - h <= P.x() && P.x() <= C.x() + h && C.y() - h <= P.y() && P.y() <= C.y() + h;
}

bool HitsHandleSquare(const QPointF& P, float CX, float CY) {
    return HitsHandleSquare(P, QPointF(CX, CY));
}

bool IsNearPoint(const QPointF& C, const QPointF& P) {
    return HitsHandleSquare(P, C);
}

gp::ARGB ColorToArgb(TColor Color, std::uint8_t Alpha) {
    // For example, 0x00336699 with alpha 0xFF gives red 0x99, green 0x66, blue 0x33, which makes
    // 0xFF996633. Bits above the low 24 are dropped.
    const gp::ARGB r = Color & 0xFF, g = (Color >> 8) & 0xFF, b = (Color >> 16) & 0xFF;
    return (gp::ARGB(Alpha) << 24) | (r << 16) | (g << 8) | b;
}

QRectF RectFromCorners(double X1, double Y1, double X2, double Y2) {
    // Width and height are absolute, so corners (5, 1) and (2, 4) give the rectangle (2, 1, 3, 3).
    return QRectF(std::min(X1, X2), std::min(Y1, Y2), std::abs(X2 - X1), std::abs(Y2 - Y1));
}

void AddRoundedRectPath(QPainterPath& Path, float X, float Y, float Width, float Height, float RadiusX,
                        float RadiusY) {
    const float dx = 2 * RadiusX, dy = 2 * RadiusY;
    // Start a new figure so the rounded rectangle never joins a previous open one.
    Path.moveTo(X + RadiusX, Y);
    Path.lineTo(X + Width - RadiusX, Y);
    gp::AddArc(Path, QRectF(X + Width - dx, Y, dx, dy), 270, 90);
    Path.lineTo(X + Width, Y + Height - RadiusY);
    gp::AddArc(Path, QRectF(X + Width - dx, Y + Height - dy, dx, dy), 0, 90);
    Path.lineTo(X + RadiusX, Y + Height);
    gp::AddArc(Path, QRectF(X, Y + Height - dy, dx, dy), 90, 90);
    Path.lineTo(X, Y + RadiusY);
    gp::AddArc(Path, QRectF(X, Y, dx, dy), 180, 90);
    Path.closeSubpath();
}

void DrawPointCaption(gp::Graphics& Graphics, double X, double Y) {
    // Laid out for the 3 mm handle; a window's handle size keeps it the same on the screen.
    const double k = handleSize / 3.0;
    QFont font(QStringLiteral("Arial"));
    // std::max keeps the font at least 1 pixel when k is tiny.
    font.setPixelSize(std::max(1, int(std::lround(4 * k))));
    const gp::Brush black = gp::Brush::Solid(0xFF000000);
    Graphics.FillRectangle(gp::Brush::Solid(0xD0FFFFFF), QRectF(X + 4 * k, Y + 4 * k, 50 * k, 20 * k));
    Graphics.DrawString(QCoreApplication::translate("Zarvello", "Point position:"), font, black,
                        QPointF(X + 10 * k, Y + 6 * k));
    Graphics.DrawString(QStringLiteral("X=%1, Y=%2").arg(X, 0, 'f', 1).arg(Y, 0, 'f', 1), font, black,
                        QPointF(X + 10 * k, Y + 16 * k));
    Graphics.DrawRectangle(gp::Pen(0x32000000, 0), QRectF(X + 4 * k, Y + 4 * k, 50 * k, 20 * k));
}
