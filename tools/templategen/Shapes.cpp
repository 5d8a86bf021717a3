/*
 * Helpers that build a label body's outline and the drawing objects placed on a label face.
 * Outlines are added to the body as clippers: a circle as one 360° arc, a rectangle or rounded
 * rectangle as a closed chain of lines and quarter arcs. Every drawing helper goes through Append,
 * which gives the object a solid fill and no pen, then sets its frame; Solid, Linear, Radial,
 * Hatch, NoFill, Outline and Shadow change an object afterwards. Curves are turned into cubic
 * Bézier points, and Rtf builds the rich-text bytes that AddRichText and AddTextArt load.
 */
#include "Shapes.h"

#include "text/oDrawRichText.h"
#include "text/oDrawTextArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

// The arc's box is the circle's square, so a 120 mm circle centred at (60, 60) spans 0 to 120;
// Clipper decides whether the circle bounds the face or is only drawn on the body.
void AddCircle(TMediaBody& Body, float Cx, float Cy, float Diameter, bool Clipper) {
    auto arc = std::make_unique<TArc>(Cx - Diameter / 2, Cy - Diameter / 2, Diameter, Diameter, 0.f, 360.f);
    if (Clipper)
        Body.AddClipper(std::move(arc));
    else
        Body.AddDraw(std::move(arc));
}

// Corners and edges alternate clockwise from the top-left, each starting where the last ended, so
// the pieces form one closed path; with W 50 and R 2 the top edge runs from x 2 to 48.
void AddRoundedRect(TMediaBody& Body, float W, float H, float R) {
    const float d = 2 * R;
    Body.AddClipper(std::make_unique<TArc>(0.f, 0.f, d, d, 180.f, 90.f));
    Body.AddClipper(std::make_unique<TLine>(R, 0.f, W - R, 0.f));
    Body.AddClipper(std::make_unique<TArc>(W - d, 0.f, d, d, 270.f, 90.f));
    Body.AddClipper(std::make_unique<TLine>(W, R, W, H - R));
    Body.AddClipper(std::make_unique<TArc>(W - d, H - d, d, d, 0.f, 90.f));
    Body.AddClipper(std::make_unique<TLine>(W - R, H, R, H));
    Body.AddClipper(std::make_unique<TArc>(0.f, H - d, d, d, 90.f, 90.f));
    Body.AddClipper(std::make_unique<TLine>(0.f, H - R, 0.f, R));
}

// Four lines clockwise from the origin, each starting at the previous end, closing back on (0, 0).
void AddRect(TMediaBody& Body, float W, float H) {
    Body.AddClipper(std::make_unique<TLine>(0.f, 0.f, W, 0.f));
    Body.AddClipper(std::make_unique<TLine>(W, 0.f, W, H));
    Body.AddClipper(std::make_unique<TLine>(W, H, 0.f, H));
    Body.AddClipper(std::make_unique<TLine>(0.f, H, 0.f, 0.f));
}

namespace {

// The solid fill and empty pen make every shape a plain filled area until a fill or outline helper
// changes it; the returned reference stays usable after ownership passes to List.
template <class T> T& Append(TDrawObjects& List) {
    auto o = std::make_unique<T>(&List);
    T& ref = *o;
    ref.FrontFilling = fkSolid;
    ref.SetPenStyle(PenStyleNone);
    List.Add(std::move(o));
    return ref;
}

void FrameToPoints(TDrawObject& O, const std::vector<QPointF>& Points) {
    // The bounds start at ±1e9 so the first point sets all four; with no points the frame keeps
    // those values.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const QPointF& p : Points) {
        x0 = std::min(x0, float(p.x()));
        y0 = std::min(y0, float(p.y()));
        x1 = std::max(x1, float(p.x()));
        y1 = std::max(y1, float(p.y()));
    }
    O.X = x0;
    O.Y = y0;
    O.Width = x1 - x0;
    O.Height = y1 - y0;
}

// Catmull-Rom through the points, as cubic Béziers: P0, then two control points and an end point a
// segment.
std::vector<QPointF> Smooth(const std::vector<QPointF>& P, bool Closed) {
    const int n = int(P.size());
    auto at = [&](int i) {
        // A closed curve wraps indices both ways, so with n 5, at(-1) is P[4] and at(6) is P[1];
        // an open one clamps, so its end segments use the end points as their own neighbours.
        if (Closed)
            return P[std::size_t((i % n + n) % n)];
        return P[std::size_t(std::clamp(i, 0, n - 1))];
    };
    std::vector<QPointF> out{P[0]};
    // Closed curves add a segment from the last point back to the first; the output holds 1 + 3 ×
    // segments points.
    const int segments = Closed ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        const QPointF p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        // Each control point lies a sixth of the chord between the neighbouring points away from
        // its end, the Catmull-Rom tangent written as Bézier control points.
        out.push_back(p1 + (p2 - p0) / 6.0);
        out.push_back(p2 - (p3 - p1) / 6.0);
        out.push_back(p2);
    }
    return out;
}

} // namespace

TDrawRectangle& AddRectangle(TDrawObjects& List, float X, float Y, float W, float H, float Radius) {
    auto& r = Append<TDrawRectangle>(List);
    r.X = X;
    r.Y = Y;
    r.Width = W;
    r.Height = H;
    // A radius of 0 or less turns rounding off.
    r.RoundCorners = Radius > 0;
    r.RadiusX = r.RadiusY = Radius;
    return r;
}

TDrawEllipse& AddEllipse(TDrawObjects& List, float X, float Y, float W, float H) {
    auto& e = Append<TDrawEllipse>(List);
    e.X = X;
    e.Y = Y;
    e.Width = W;
    e.Height = H;
    return e;
}

TDrawEllipse& AddCircleObject(TDrawObjects& List, float Cx, float Cy, float D) {
    return AddEllipse(List, Cx - D / 2, Cy - D / 2, D, D);
}

TDrawLine& AddBlob(TDrawObjects& List, const std::vector<QPointF>& Through) {
    auto& l = Append<TDrawLine>(List);
    l.Points = Smooth(Through, true);
    // The frame covers the points the curve passes through, not the control points, which can lie
    // outside them.
    FrameToPoints(l, Through);
    return l;
}

TDrawLine& AddCurve(TDrawObjects& List, const std::vector<QPointF>& Through) {
    auto& l = Append<TDrawLine>(List);
    l.Points = Smooth(Through, false);
    // An open curve is drawn as a line only, so the solid fill Append set is removed.
    l.FrontFilling = fkNone;
    FrameToPoints(l, Through);
    return l;
}

TDrawPoligon& AddPolygon(TDrawObjects& List, const std::vector<QPointF>& Corners) {
    auto& p = Append<TDrawPoligon>(List);
    p.Points = Corners;
    FrameToPoints(p, Corners);
    return p;
}

TDrawPoligon& AddStar(TDrawObjects& List, float Cx, float Cy, float Outer, float Inner, int Points,
                      float TurnDeg) {
    std::vector<QPointF> corners;
    // Corners alternate between the outer and inner radius, 180 / Points degrees apart: 5 points
    // give 10 corners 36° apart, the first at TurnDeg on the outer radius.
    for (int i = 0; i < 2 * Points; ++i) {
        const double a = (TurnDeg + 180.0 * i / Points) * std::numbers::pi / 180;
        const double r = i % 2 ? Inner : Outer;
        corners.emplace_back(Cx + r * std::cos(a), Cy + r * std::sin(a));
    }
    return AddPolygon(List, corners);
}

void Solid(TDrawObject& O, TColor C, int Alpha) {
    O.FrontFilling = fkSolid;
    O.FrontColor1 = C;
    O.FrontAlpha1 = Alpha;
}

void Linear(TDrawObject& O, TColor From, TColor To, float AngleDeg, int AlphaFrom, int AlphaTo) {
    O.FrontFilling = fkBlend;
    O.FrontBlend = bmLinear;
    O.FrontColor1 = From;
    O.FrontColor2 = To;
    O.FrontAlpha1 = AlphaFrom;
    O.FrontAlpha2 = AlphaTo;
    O.FrontBlendAngle = AngleDeg;
}

void Radial(TDrawObject& O, TColor Centre, TColor Edge, bool Elliptic, int AlphaCentre, int AlphaEdge) {
    O.FrontFilling = fkBlend;
    O.FrontBlend = Elliptic ? bmElliptic : bmRectangular;
    O.FrontColor1 = Centre;
    O.FrontColor2 = Edge;
    O.FrontAlpha1 = AlphaCentre;
    O.FrontAlpha2 = AlphaEdge;
}

// Lines go into colour 2 and Back into colour 1, the reverse of the parameter order.
void Hatch(TDrawObject& O, int Style, TColor Lines, TColor Back, int AlphaLines, int AlphaBack) {
    O.FrontFilling = fkPattern;
    O.FrontHatch = Style;
    O.FrontColor2 = Lines;
    O.FrontAlpha2 = AlphaLines;
    O.FrontColor1 = Back;
    O.FrontAlpha1 = AlphaBack;
}

void NoFill(TDrawObject& O) {
    O.FrontFilling = fkNone;
}

void Outline(TDrawObject& O, TColor C, int Width, int Alpha, int Style) {
    O.SetPenStyle(Style);
    O.PenColor = C;
    O.PenWidth = Width;
    O.PenAlpha = Alpha;
}

void Shadow(TDrawObject& O, TColor C, int Alpha, float Offset, float AngleDeg) {
    O.ShadowFilling = fkSolid;
    O.ShadowColor1 = C;
    O.ShadowAlpha1 = Alpha;
    O.ShadowOfset = Offset;
    O.ShadowAngle = AngleDeg;
}

// ------------------------------------------------------------------------------------------------
// Text

namespace {

QByteArray RtfEscaped(const QString& Text) {
    QByteArray out;
    for (const QChar ch : Text) {
        const char16_t u = ch.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u < 0x80) {
            out += char(u);
        } else {
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return out;
}

} // namespace

QByteArray Rtf(const std::vector<TRtfRun>& Paragraphs, char Align) {
    // One font and one colour entry a run keeps the header simple to read back.
    QByteArray fonts, colours, body;
    int n = 0;
    for (const TRtfRun& r : Paragraphs) {
        // Run n gets font n and colour n + 1, because the colour table opens with an empty entry
        // 0.
        fonts += "{\\f" + QByteArray::number(n) + "\\fnil " + r.Font + ";}";
        // Red is read from the low byte of the colour, green from the next and blue from the
        // third.
        colours += "\\red" + QByteArray::number(r.Colour & 0xFF) + "\\green" +
                   QByteArray::number((r.Colour >> 8) & 0xFF) + "\\blue" +
                   QByteArray::number((r.Colour >> 16) & 0xFF) + ";";
        // Align becomes the \q control, so it must be an RTF alignment letter such as 'l', 'r',
        // 'c' or 'j'; \fs takes half-points, so 24 gives 12 pt type, and each run is a paragraph
        // of its own.
        body += "\\pard\\q" + QByteArray(1, Align) + "\\f" + QByteArray::number(n) + "\\cf" +
                QByteArray::number(n + 1) + "\\fs" + QByteArray::number(r.HalfPoints) +
                (r.Bold ? "\\b" : "\\b0") + (r.Italic ? "\\i" : "\\i0") + " " + RtfEscaped(r.Text) +
                "\\par\n";
        ++n;
    }
    return "{\\rtf1\\ansi\\deff0{\\fonttbl" + fonts + "}{\\colortbl ;" + colours + "}\n" + body + "}";
}

TDrawTextArt& AddTextArt(TDrawObjects& List, const QRectF& Frame, const QByteArray& Text, int Effect) {
    auto& t = Append<TDrawTextArt>(List);
    t.X = float(Frame.x());
    t.Y = float(Frame.y());
    t.Width = float(Frame.width());
    t.Height = float(Frame.height());
    t.SetRtfText(Text);
    t.SetEffectKind(std::uint8_t(Effect));
    t.EnsureEffect();
    return t;
}

TDrawTextArt& AddRingText(TDrawObjects& List, float Cx, float Cy, float ROuter, float RInner, float Span,
                          bool Bottom, const QByteArray& Text) {
    auto polar = [&](float R, double Deg) {
        const double a = Deg * std::numbers::pi / 180;
        return TFloatPoint{float(Cx + R * std::cos(a)), float(Cy + R * std::sin(a))};
    };
    // Angles grow clockwise on the label; the text reads left to right either way, so along the
    // top its upper bound is the outer circle and along the bottom the inner one.
    const double mid = Bottom ? 90 : 270;
    // On top, mid 270 with Span 60 gives left 240 and right 300; on the bottom, mid 90 gives left
    // 120 and right 60, so left is still on the reader's left.
    const double left = Bottom ? mid + Span / 2 : mid - Span / 2;
    const double right = Bottom ? mid - Span / 2 : mid + Span / 2;
    const float rTop = Bottom ? RInner : ROuter, rBottom = Bottom ? ROuter : RInner;
    const std::array<TFloatPoint, 4> corners{polar(rTop, left), polar(rTop, right), polar(rBottom, right),
                                             polar(rBottom, left)};
    auto& t = Append<TDrawTextArt>(List);
    std::vector<QPointF> extent;
    for (const TFloatPoint& c : corners)
        extent.push_back(c.ToPointF());
    // The mid-arc points are added because the arc bulges past the straight line between its ends,
    // which the corners alone would not cover.
    extent.push_back(polar(rTop, mid).ToPointF());
    extent.push_back(polar(rBottom, mid).ToPointF());
    FrameToPoints(t, extent);
    t.LoadStored(Text, Bottom ? 13 : 12, corners);
    t.SetStoredArcBound(true, polar(rTop, mid));
    t.SetStoredArcBound(false, polar(rBottom, mid));
    return t;
}

TDrawRichText& AddRichText(TDrawObjects& List, const QRectF& Frame, const QByteArray& Text) {
    auto& t = Append<TDrawRichText>(List);
    t.X = float(Frame.x());
    t.Y = float(Frame.y());
    t.Width = float(Frame.width());
    t.Height = float(Frame.height());
    // Clears the solid fill Append set, so only the text is drawn over the label.
    t.FrontFilling = fkNone;
    t.SetRtfText(Text);
    return t;
}
