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

// The side of a handle square in label millimetres: 3 unless a label window sets its own, so that
// handles keep one size on the screen at every zoom (the window sets it before it paints or tests
// the pointer).
float HandleSize();
void SetHandleSize(float Size);
// The handle size of a window at ZoomPixelsPerUnit screen pixels per millimetre.
float HandleSizeForZoom(float PixelsPerUnit);

// Adds the handle marker (HandleSize square) centred on P.
void AddHandleSquare(QPainterPath& Path, const QPointF& P);
// Draws handle markers filled white and edged in black, so that they show on any filling.
void DrawHandles(gp::Graphics& Graphics, const QPainterPath& Handles);
// True when P lies on the handle marker centred on C.
bool HitsHandleSquare(const QPointF& P, const QPointF& C);
bool HitsHandleSquare(const QPointF& P, float CX, float CY);
// True when P is within half a handle of C on both axes (edges included).
bool IsNearPoint(const QPointF& C, const QPointF& P);
// 0x00BBGGRR plus a separate alpha to 0xAARRGGBB. System colour values are not translated.
gp::ARGB ColorToArgb(TColor Color, std::uint8_t Alpha);
inline QPointF ToPointF(int A, int B) {
    return QPointF(A, B);
}
// The rectangle spanned by two corners in any order.
QRectF RectFromCorners(double X1, double Y1, double X2, double Y2);
inline QRectF RectFromCorners(const QPointF& A, const QPointF& B) {
    return RectFromCorners(A.x(), A.y(), B.x(), B.y());
}
// One closed figure: edges joined by quarter arcs of radii RadiusX, RadiusY in each corner.
void AddRoundedRectPath(QPainterPath& Path, float X, float Y, float Width, float Height, float RadiusX,
                        float RadiusY);
// The caption that follows a dragged point: its label position and a faint box around it, the
// same size on the screen at every zoom.
void DrawPointCaption(gp::Graphics& Graphics, double X, double Y);
