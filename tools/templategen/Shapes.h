// Small builders for the generator: colours, label outlines and drawing objects with their format.
#pragma once

#include "document/oMediaBody.h"
#include "objects/oDrawImage.h"
#include "objects/oDrawLine.h"
#include "objects/oDrawRectangle.h"

#include <QByteArray>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

constexpr TColor Rgb(int R, int G, int B) {
    return TColor(R) | (TColor(G) << 8) | (TColor(B) << 16);
}

// Outlines.
void AddCircle(TMediaBody& Body, float Cx, float Cy, float Diameter, bool Clipper);
void AddRoundedRect(TMediaBody& Body, float Width, float Height, float Radius);
void AddRect(TMediaBody& Body, float Width, float Height);

// Objects, appended to List with the frame given; their format starts without outline.
TDrawRectangle& AddRectangle(TDrawObjects& List, float X, float Y, float W, float H, float Radius = 0);
TDrawEllipse& AddEllipse(TDrawObjects& List, float X, float Y, float W, float H);
TDrawEllipse& AddCircleObject(TDrawObjects& List, float Cx, float Cy, float Diameter);
// A closed smooth curve through the points (a closed line of Béziers), framed by their bounds.
TDrawLine& AddBlob(TDrawObjects& List, const std::vector<QPointF>& Through);
// An open smooth curve through the points.
TDrawLine& AddCurve(TDrawObjects& List, const std::vector<QPointF>& Through);
TDrawPoligon& AddPolygon(TDrawObjects& List, const std::vector<QPointF>& Corners);
// A star of Points tips around (Cx, Cy).
TDrawPoligon& AddStar(TDrawObjects& List, float Cx, float Cy, float Outer, float Inner, int Points,
                      float TurnDeg = -90);

// Formats.
void Solid(TDrawObject& O, TColor C, int Alpha = 255);
void Linear(TDrawObject& O, TColor From, TColor To, float AngleDeg, int AlphaFrom = 255, int AlphaTo = 255);
void Radial(TDrawObject& O, TColor Centre, TColor Edge, bool Elliptic = true, int AlphaCentre = 255,
            int AlphaEdge = 255);
void Hatch(TDrawObject& O, int Style, TColor Lines, TColor Back, int AlphaLines = 255, int AlphaBack = 255);
void NoFill(TDrawObject& O);
void Outline(TDrawObject& O, TColor C, int Width = 0, int Alpha = 255, int Style = 0);
void Shadow(TDrawObject& O, TColor C, int Alpha, float Offset, float AngleDeg = 45);

// Text.
class TDrawTextArt;
class TDrawRichText;

struct TRtfRun {
    QString Text;
    int HalfPoints = 24;
    bool Bold = false;
    bool Italic = false;
    TColor Colour = 0;
    const char* Font = "Arial";
};
// One paragraph a run, in the given alignment ('l', 'c' or 'r').
QByteArray Rtf(const std::vector<TRtfRun>& Paragraphs, char Align = 'l');

// Text art of one effect, fitted into the rectangle as the tool does.
TDrawTextArt& AddTextArt(TDrawObjects& List, const QRectF& Frame, const QByteArray& Rtf, int Effect);
// Text art running along a circle around (Cx, Cy) between two radii, centred on the top or the
// bottom of the circle over Span degrees, upright either way.
TDrawTextArt& AddRingText(TDrawObjects& List, float Cx, float Cy, float ROuter, float RInner, float Span,
                          bool Bottom, const QByteArray& Rtf);
TDrawRichText& AddRichText(TDrawObjects& List, const QRectF& Frame, const QByteArray& Rtf);
