#include "Labels.h"

#include "Shapes.h"

#include <functional>
#include <stdexcept>
#include <vector>

namespace {

constexpr TColor kOutline = Rgb(128, 128, 128);

// Origins of a grid of labels on a sheet: Columns × Rows, first at (Left, Top), then by the pitch.
void Grid(TMediaBody& B, int Columns, int Rows, float Left, float Top, float PitchX, float PitchY) {
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Columns; ++c)
            B.AddOrigin({Left + c * PitchX, Top + r * PitchY});
}

// A disc: the outer edge and the centre hole both bound the printable face; two discs to an A4
// sheet.
void Disc(TMediaBody& B, float Diameter, float Hole, float Hub) {
    B.Width = B.Height = Diameter;
    const float c = Diameter / 2;
    AddCircle(B, c, c, Diameter, true);
    AddCircle(B, c, c, Hole, true);
    if (Hub > 0)
        AddCircle(B, c, c, Hub, false);
    const float left = (210 - Diameter) / 2;
    const float gap = (297 - 2 * Diameter) / 3;
    Grid(B, 1, 2, left, gap, 0, Diameter + gap);
}

void Card(TMediaBody& B, float W, float H, int Columns, int Rows, float Radius, float PitchX, float PitchY) {
    B.Width = W;
    B.Height = H;
    if (Radius > 0)
        AddRoundedRect(B, W, H, Radius);
    else
        AddRect(B, W, H);
    Grid(B, Columns, Rows, (210 - (Columns - 1) * PitchX - W) / 2, (297 - (Rows - 1) * PitchY - H) / 2,
         PitchX, PitchY);
}

struct TStock {
    const char* Name;
    std::function<void(TMediaBody&)> Build;
};

const std::vector<TStock>& Stock() {
    static const std::vector<TStock> stock{
        {"CD-DVD 120 mm, hole 15 mm", [](TMediaBody& b) { Disc(b, 120, 15, 41); }},
        {"CD-DVD 120 mm, hole 22 mm", [](TMediaBody& b) { Disc(b, 120, 22, 41); }},
        {"CD-DVD 120 mm, hole 41 mm", [](TMediaBody& b) { Disc(b, 120, 41, 0); }},
        {"Mini CD 80 mm", [](TMediaBody& b) { Disc(b, 80, 22, 36); }},
        {"Business card 85 x 55 mm", [](TMediaBody& b) { Card(b, 85, 55, 2, 5, 0, 85, 55); }},
        {"Business card 90 x 50 mm", [](TMediaBody& b) { Card(b, 90, 50, 2, 5, 0, 90, 50); }},
        {"Address label 99.1 x 38.1 mm",
         [](TMediaBody& b) { Card(b, 99.1f, 38.1f, 2, 7, 2.5f, 101.6f, 38.1f); }},
        {"Address label 63.5 x 38.1 mm",
         [](TMediaBody& b) { Card(b, 63.5f, 38.1f, 3, 7, 2.5f, 66.0f, 38.1f); }},
        {"Round 50 mm",
         [](TMediaBody& b) {
             b.Width = b.Height = 50;
             AddCircle(b, 25, 25, 50, true);
             Grid(b, 3, 5, 20, 7.5f, 60, 58);
         }},
        {"Square 50 mm", [](TMediaBody& b) { Card(b, 50, 50, 3, 5, 2, 60, 58); }},
        {"A4 sheet 210 x 297 mm",
         [](TMediaBody& b) {
             b.Width = 210;
             b.Height = 297;
             AddRect(b, 210, 297);
             b.AddOrigin({0, 0});
         }},
        {"CD booklet front 120 x 120 mm",
         [](TMediaBody& b) {
             b.Width = b.Height = 120;
             AddRect(b, 120, 120);
             b.AddOrigin({45, 30});
         }},
        // Back cover, spine and front cover of a standard case, on an A4 sheet turned to landscape.
        {"DVD cover insert 273 x 183 mm",
         [](TMediaBody& b) {
             b.Width = 273;
             b.Height = 183;
             AddRect(b, 273, 183);
             // The guides form one path, each line joined to the one before: going down one
             // fold and up the other keeps the join on the bottom edge.
             b.AddDraw(std::make_unique<TLine>(129.5f, 0.f, 129.5f, 183.f));
             b.AddDraw(std::make_unique<TLine>(143.5f, 183.f, 143.5f, 0.f));
             b.AddOrigin({12, 13.5f});
         }},
    };
    return stock;
}

} // namespace

QStringList StockNames() {
    QStringList names;
    for (const TStock& s : Stock())
        names << QString::fromUtf8(s.Name);
    return names;
}

std::unique_ptr<TMediaBody> MakeStock(const QString& Name) {
    for (const TStock& s : Stock())
        if (Name == QString::fromUtf8(s.Name)) {
            auto body = std::make_unique<TMediaBody>();
            body->Name = Name;
            body->OutlineColor = kOutline;
            body->FillColor = Rgb(255, 255, 255);
            s.Build(*body);
            // Every sheet of ours is A4; the cover insert lies across it.
            body->PaperName = QStringLiteral("A4");
            const bool across = body->Width > 210;
            body->PaperWidth = across ? 297 : 210;
            body->PaperHeight = across ? 210 : 297;
            return body;
        }
    throw std::invalid_argument("unknown label stock");
}
