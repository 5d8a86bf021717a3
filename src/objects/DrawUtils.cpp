#include "objects/DrawUtils.h"

#include <QFont>
#include <cstdlib>

void AddHandleSquare(QPainterPath& Path, const QPointF& P) {
    Path.addRect(QRectF(P.x() - 1, P.y() - 1, 3, 3));
}

bool HitsHandleSquare(const QPoint& P, const QPointF& C) {
    QPainterPath path;
    AddHandleSquare(path, C);
    return gp::IsVisible(path, QPointF(P));
}

bool HitsHandleSquare(const QPoint& P, float CX, float CY) {
    return HitsHandleSquare(P, QPointF(CX, CY));
}

bool IsNearPoint(const QPointF& C, const QPoint& P) {
    return C.x() - 1 <= P.x() && P.x() <= C.x() + 1 && C.y() - 1 <= P.y() && P.y() <= C.y() + 1;
}

gp::ARGB ColorToArgb(TColor Color, std::uint8_t Alpha) {
    const gp::ARGB r = Color & 0xFF, g = (Color >> 8) & 0xFF, b = (Color >> 16) & 0xFF;
    return (gp::ARGB(Alpha) << 24) | (r << 16) | (g << 8) | b;
}

QRect RectFromCorners(int X1, int Y1, int X2, int Y2) {
    return QRect(std::min(X1, X2), std::min(Y1, Y2), std::abs(X2 - X1), std::abs(Y2 - Y1));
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

void DrawPointCaption(gp::Graphics& Graphics, int X, int Y) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(4);
    const gp::Brush black = gp::Brush::Solid(0xFF000000);
    Graphics.DrawString(QStringLiteral("Point position:"), font, black, QPointF(X + 10, Y + 6));
    Graphics.DrawString(QStringLiteral("X=%1, Y=%2").arg(X).arg(Y), font, black, QPointF(X + 10, Y + 16));
    Graphics.DrawRectangle(gp::Pen(0x32000000, 0), QRectF(X + 4, Y + 4, 50, 20));
}
