// Small geometry helpers shared by every drawing object: handle squares, point nearness, colour
// conversion to the 2D layer's ARGB, band rectangles, rounded rectangles and the point caption
// shown while a point is dragged.
#pragma once

#include "base/Graphics.h"

#include <QPainterPath>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <cstdint>

using TColor = std::uint32_t; // 0x00BBGGRR, as the settings hold it

namespace gp {
class Graphics;
}

// Adds the 3 × 3 handle marker centred on P.
void AddHandleSquare(QPainterPath& Path, const QPointF& P);
// True when P lies on the 3 × 3 handle marker centred on C.
bool HitsHandleSquare(const QPoint& P, const QPointF& C);
bool HitsHandleSquare(const QPoint& P, float CX, float CY);
// True when P is within one unit of C on both axes (edges included).
bool IsNearPoint(const QPointF& C, const QPoint& P);
// 0x00BBGGRR plus a separate alpha to 0xAARRGGBB. System colour values are not translated.
gp::ARGB ColorToArgb(TColor Color, std::uint8_t Alpha);
inline QPointF ToPointF(int A, int B) {
    return QPointF(A, B);
}
// The rectangle spanned by two corners in any order. Its right edge is left() + width(), not
// QRect::right(), which is one less.
QRect RectFromCorners(int X1, int Y1, int X2, int Y2);
// One closed figure: edges joined by quarter arcs of radii RadiusX, RadiusY in each corner.
void AddRoundedRectPath(QPainterPath& Path, float X, float Y, float Width, float Height, float RadiusX,
                        float RadiusY);
// The caption that follows a dragged point: its label position and a faint box around it.
void DrawPointCaption(gp::Graphics& Graphics, int X, int Y);
