/*
 * Builds painter paths from a label body's outline and guide segments and paints them. The
 * segments are held in two owned lists; AddSegments walks a list and adds only lines and arcs.
 * Each drawing method builds a fresh path on every call. AssignFrom copies the segments in depth
 * through their virtual Copy.
 */
#include "document/oMediaBody.h"

#include "base/Graphics.h"

void TLine::AddToPath(QPainterPath& Path) const {
    gp::AddLine(Path, QPointF(X1, Y1), QPointF(X2, Y2));
}

void TArc::AddToPath(QPainterPath& Path) const {
    gp::AddArc(Path, QRectF(X, Y, Width, Height), StartAngle, SweepAngle);
}

// The returned index is the new segment's position, one less than the count after the push.
int TMediaBody::AddClipper(std::unique_ptr<TItemBody> Segment) {
    Clippers.push_back(std::move(Segment));
    return ClipperCount() - 1;
}

TItemBody* TMediaBody::ClipperAt(int Index) const {
    // An out-of-range index gives nullptr, unlike OriginAt, whose at() throws.
    return Index >= 0 && Index < ClipperCount() ? Clippers[std::size_t(Index)].get() : nullptr;
}

int TMediaBody::AddDraw(std::unique_ptr<TItemBody> Segment) {
    Draws.push_back(std::move(Segment));
    return DrawCount() - 1;
}

TItemBody* TMediaBody::DrawAt(int Index) const {
    return Index >= 0 && Index < DrawCount() ? Draws[std::size_t(Index)].get() : nullptr;
}

int TMediaBody::AddOrigin(const TOrigin& Origin) {
    Origins.push_back(Origin);
    return OriginCount() - 1;
}

void TMediaBody::AssignFrom(const TMediaBody& Source) {
    // Without this guard, clearing Clippers would destroy the source's own segments before they
    // were copied.
    if (&Source == this)
        return;
    Name = Source.Name;
    Width = Source.Width;
    Height = Source.Height;
    OutlineColor = Source.OutlineColor;
    FillColor = Source.FillColor;
    Extra = Source.Extra;
    ProductName = Source.ProductName;
    PaperName = Source.PaperName;
    PaperWidth = Source.PaperWidth;
    PaperHeight = Source.PaperHeight;
    Roll = Source.Roll;
    Clippers.clear();
    for (const auto& s : Source.Clippers)
        Clippers.push_back(s->Copy());
    Draws.clear();
    for (const auto& s : Source.Draws)
        Draws.push_back(s->Copy());
    Origins = Source.Origins;
}

bool TMediaBody::HasStock() const {
    return !ProductName.isEmpty() || !PaperName.isEmpty() || PaperWidth != 0 || PaperHeight != 0 || Roll;
}

namespace {
void AddSegments(const TMediaBody::TSegments& Segments, QPainterPath& Path) {
    // Segments of any other kind are skipped.
    for (const auto& s : Segments)
        if (s->Kind == 1 || s->Kind == 2)
            s->AddToPath(Path);
}
} // namespace

void TMediaBody::AddClipperPath(QPainterPath& Path) const {
    AddSegments(Clippers, Path);
}

void TMediaBody::AddDrawPath(QPainterPath& Path) const {
    AddSegments(Draws, Path);
}

void TMediaBody::DrawBody(gp::Graphics& Graphics) const {
    QPainterPath path = gp::NewPath();
    AddClipperPath(path);
    const gp::Pen pen(ColorToArgb(OutlineColor, 255), 0);
    // Filled first and outlined after, so the outline lies on top of the fill; the guides are only
    // stroked, with the same pen.
    Graphics.FillPath(gp::Brush::Solid(ColorToArgb(FillColor, 255)), path);
    Graphics.DrawPath(pen, path);
    QPainterPath guides = gp::NewPath();
    AddDrawPath(guides);
    Graphics.DrawPath(pen, guides);
}

void TMediaBody::ClipTo(gp::Graphics& Graphics) const {
    QPainterPath path = gp::NewPath();
    AddClipperPath(path);
    // The path is built from the outline segments alone; the guides play no part in the clip.
    Graphics.SetClip(path);
}

void TMediaBody::DrawOutline(gp::Graphics& Graphics) const {
    QPainterPath path = gp::NewPath();
    AddClipperPath(path);
    Graphics.DrawPath(gp::Pen(ColorToArgb(OutlineColor, 255), 0), path);
}
