/*
 * Builds the template projects for the generator and pairs each with a relative ".zvp" path in the
 * list that Designs() returns. Each builder creates a project, adds an item, adds labels on named
 * stock and adds versions, then fills each version's draw-object list using the shape, fill and
 * text helpers. Theme() wraps the five disc artworks in one fixed item, label and version layout,
 * while the type builders lay out their own labels. Designs() stores only the factory for each
 * entry, so every call to a factory builds a fresh project.
 */
#include "Designs.h"

#include "Labels.h"
#include "Shapes.h"

#include "document/oMediaProject.h"
#include "text/oDrawRichText.h"
#include "text/oDrawTextArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

std::unique_ptr<TMediaProject> NewProject(const QString& Name, const QString& Description) {
    // The caller owns the returned project; every template shares the same Author and Category,
    // and only the name and description vary.
    auto p = std::make_unique<TMediaProject>();
    p->Name = Name;
    p->Description = Description;
    p->Author = QStringLiteral("Zarvello");
    p->Category = QStringLiteral("Template");
    return p;
}

namespace {

// ------------------------------------------------------------------------------------------------
// Building blocks

TMediaObject& NewItem(TMediaProject& P, const QString& Name) {
    auto item = std::make_unique<TMediaObject>();
    item->Name = Name;
    // AddObject takes ownership and returns an index, and ObjectAt looks the new object up again,
    // so callers get a reference they can keep filling in place without holding the unique_ptr.
    return *P.ObjectAt(P.AddObject(std::move(item)));
}

TMediaLabel& NewLabel(TMediaObject& Item, const QString& Name, const QString& Stock) {
    auto label = std::make_unique<TMediaLabel>();
    label->Name = Name;
    // The stock text is passed to MakeStock as is, so it must be a name MakeStock accepts.
    label->Body = MakeStock(Stock);
    return *Item.LabelAt(Item.AddLabel(std::move(label)));
}

TMediaVersion& NewVersion(TMediaLabel& Label, const QString& Name) {
    auto v = std::make_unique<TMediaVersion>();
    v->Name = Name;
    // Every version starts with its own empty list, because the builders below dereference
    // DrawObjects straight away and would otherwise hit a null pointer.
    v->DrawObjects = std::make_unique<TDrawObjects>();
    return *Label.VersionAt(Label.AddVersion(std::move(v)));
}

void SolidBackground(TMediaVersion& V, TColor C) {
    V.BackgroundKind = bkColor;
    V.BackgroundColor = C;
    // An alpha of 255 makes the background colour fully opaque.
    V.BackgroundAlpha = 255;
}

QPointF Polar(float Cx, float Cy, float R, double Deg) {
    // Degrees become radians. Angle 0 points along +x and 90 along +y, which is downward here
    // because the artwork grows y toward the bottom. For example, Polar(60, 60, 52, 90) gives (60,
    // 112).
    const double a = Deg * std::numbers::pi / 180;
    return {Cx + R * std::cos(a), Cy + R * std::sin(a)};
}

// A ring of Count dots around the centre.
void DotRing(TDrawObjects& L, float C, float R, float Dot, int Count, TColor Colour, int Alpha) {
    // The dots are spaced evenly at 360 × i / Count degrees, so Count 24 puts one every 15°. A
    // Count of zero or less draws nothing and never reaches the division.
    for (int i = 0; i < Count; ++i) {
        // The same value C serves as both x and y, so the ring is always centred on the diagonal
        // of a square layout.
        const QPointF p = Polar(C, C, R, 360.0 * i / Count);
        Solid(AddCircleObject(L, float(p.x()), float(p.y()), Dot), Colour, Alpha);
    }
}

// The centre of a disc: a soft ring around the hole that keeps the hub area quiet.
void HubRing(TDrawObjects& L, float C, float D, TColor Colour, int Alpha) {
    // Draws a single filled circle of size D centred at (C, C) with the given alpha, on top of
    // everything drawn before it.
    auto& hub = AddCircleObject(L, C, C, D);
    Solid(hub, Colour, Alpha);
}

// Colours and a drop shadow of a text-art title.
void TitleFormat(TDrawTextArt& T, TColor From, TColor To, TColor ShadowColour, float AngleDeg = 90) {
    // All callers use the default angle of 90. The shadow settings are fixed here, so titles
    // differ only in their colours.
    Linear(T, From, To, AngleDeg);
    Shadow(T, ShadowColour, 150, 0.8f, 45);
}

// ------------------------------------------------------------------------------------------------
// Themes for CD labels (120 mm, 15 mm hole)

void OceanDisc(TDrawObjects& L) {
    // The glow is centred at y = 46, above the disc centre, so the radial gradient is brightest
    // toward the top.
    auto& glow = AddCircleObject(L, 60, 46, 110);
    Radial(glow, Rgb(64, 196, 230), Rgb(8, 40, 96), true, 255, 0);
    // Three swells, back to front.
    const TColor swell[3][2] = {{Rgb(20, 110, 170), Rgb(10, 60, 120)},
                                {Rgb(30, 150, 200), Rgb(14, 80, 150)},
                                {Rgb(90, 210, 230), Rgb(20, 120, 180)}};
    for (int k = 0; k < 3; ++k) {
        // Each swell sits 12 mm below the one before it, at y = 70, 82 and 94, and later swells
        // are drawn over earlier ones.
        const float y = 70 + k * 12;
        std::vector<QPointF> pts;
        // Nine points run from x = -6 to x = 126 in steps of 16.5, overhanging both edges. The (i
        // + k) parity flips between swells, so crests interleave. For example, at i = 0, swell 0
        // is at 70 + 4 = 74 and swell 1 at 82 - 5 = 77.
        for (int i = 0; i <= 8; ++i)
            pts.emplace_back(-6 + i * 16.5, y + ((i + k) % 2 ? -5 : 4));
        // Two points below the 120 mm bottom edge close the blob, so each swell fills down past
        // the disc's lower edge.
        pts.emplace_back(126, 130);
        pts.emplace_back(-6, 130);
        auto& wave = AddBlob(L, pts);
        Linear(wave, swell[k][0], swell[k][1], 90, 230, 255);
        Shadow(wave, Rgb(0, 20, 60), 90, 1.5f, 270);
    }
    // Each row is {x, y, size} for one bubble.
    const float bubbles[][3] = {{30, 40, 6}, {38, 30, 3.5f}, {86, 36, 5},
                                {94, 26, 3}, {76, 22, 2.5f}, {24, 56, 3}};
    for (const auto& b : bubbles) {
        auto& bubble = AddCircleObject(L, b[0], b[1], b[2]);
        Radial(bubble, Rgb(255, 255, 255), Rgb(120, 200, 240), true, 40, 170);
        Outline(bubble, Rgb(220, 245, 255), 0, 200);
    }
    HubRing(L, 60, 36, Rgb(230, 245, 255), 70);
    TitleFormat(AddRingText(L, 60, 60, 55, 43, 110, false, Rtf({{QStringLiteral("OCEAN"), 48, true}})),
                Rgb(255, 255, 255), Rgb(150, 225, 245), Rgb(0, 30, 70));
    Solid(AddRingText(L, 60, 60, 55, 50, 64, true,
                      Rtf({{QStringLiteral("songs from the deep"), 24, false, true}})),
          Rgb(225, 245, 255));
}

void SunsetDisc(TDrawObjects& L) {
    auto& sky = AddRectangle(L, 0, 0, 120, 120);
    Linear(sky, Rgb(72, 30, 110), Rgb(250, 140, 60), 90);
    auto& sun = AddCircleObject(L, 60, 66, 56);
    Radial(sun, Rgb(255, 240, 150), Rgb(250, 120, 40), true);
    Shadow(sun, Rgb(255, 200, 90), 90, 0.01f, 0);
    for (int i = 0; i < 5; ++i) {
        // Bands of haze across the lower half of the sun, each as wide as the sun is there.
        const float y = 70 + i * 4.5f, h = 1.2f + i * 0.3f;
        // The band's edge farther from the sun's centre (y = 66, radius 28) gives the narrower
        // chord, so the band never sticks out of the sun. For i = 0, y = 70 and h = 1.2, so dy =
        // 5.2 and half ≈ 27.5. For i = 4, y = 88 and h = 2.4, so dy = 24.4 and half ≈ 13.7.
        const float dy = std::max(std::abs(y - 66), std::abs(y + h - 66));
        // Clamping at zero keeps the square root from turning negative, and so NaN, if a band ever
        // lay wholly below the sun.
        const float half = std::sqrt(std::max(0.f, 28 * 28 - dy * dy));
        Solid(AddRectangle(L, 60 - half, y, 2 * half, h), Rgb(250, 130, 70), 220);
    }
    // The far hills are closed along the bottom corners (120, 120) and (0, 120), so the polygon
    // fills everything below its ridge line.
    auto& far = AddPolygon(L, {{0, 92},
                               {18, 80},
                               {34, 88},
                               {52, 74},
                               {70, 86},
                               {88, 76},
                               {104, 84},
                               {120, 78},
                               {120, 120},
                               {0, 120}});
    Linear(far, Rgb(150, 60, 110), Rgb(90, 30, 90), 90);
    auto& near =
        AddPolygon(L, {{0, 100}, {24, 90}, {46, 98}, {66, 88}, {90, 100}, {120, 92}, {120, 120}, {0, 120}});
    Solid(near, Rgb(50, 18, 60));
    Shadow(near, Rgb(20, 0, 30), 120, 1.2f, 270);
    // Each bird is an open five-point zigzag 12 mm wide starting at b, drawn as an outline only.
    for (const QPointF& b : {QPointF(34, 40), QPointF(44, 34), QPointF(82, 30)}) {
        auto& bird =
            AddCurve(L, {b, b + QPointF(3, -2), b + QPointF(6, 0), b + QPointF(9, -2), b + QPointF(12, 0)});
        Outline(bird, Rgb(60, 20, 70), 0);
    }
    HubRing(L, 60, 36, Rgb(255, 236, 200), 60);
    TitleFormat(AddTextArt(L, QRectF(22, 12, 76, 20), Rtf({{QStringLiteral("SUNSET"), 48, true}}), 8),
                Rgb(255, 236, 150), Rgb(250, 130, 60), Rgb(60, 10, 60));
    Solid(AddRingText(L, 60, 60, 56, 50, 60, true, Rtf({{QStringLiteral("evening drive"), 24, false, true}})),
          Rgb(255, 214, 170));
}

void VinylDisc(TDrawObjects& L) {
    auto& disc = AddCircleObject(L, 60, 60, 120);
    Radial(disc, Rgb(60, 60, 64), Rgb(8, 8, 10), true);
    // Fourteen unfilled circles step down by 4.6 from size 112 to 52.2. Every third one (i = 0, 3,
    // 6, 9, 12) gets the lighter outline.
    for (int i = 0; i < 14; ++i) {
        auto& groove = AddCircleObject(L, 60, 60, 112 - i * 4.6f);
        NoFill(groove);
        Outline(groove, i % 3 ? Rgb(90, 90, 96) : Rgb(140, 140, 150), 0, 160);
    }
    // A sheen across the grooves.
    auto& sheen = AddPolygon(L, {{60, 60}, {20, 0}, {46, 0}});
    Linear(sheen, Rgb(255, 255, 255), Rgb(255, 255, 255), 0, 0, 60);
    auto& sheen2 = AddPolygon(L, {{60, 60}, {100, 120}, {74, 120}});
    Linear(sheen2, Rgb(255, 255, 255), Rgb(255, 255, 255), 180, 0, 60);
    auto& centre = AddCircleObject(L, 60, 60, 46);
    Radial(centre, Rgb(240, 70, 60), Rgb(150, 20, 30), true);
    Shadow(centre, Rgb(0, 0, 0), 140, 1.2f, 45);
    auto& ring = AddCircleObject(L, 60, 60, 40);
    Hatch(ring, 5, Rgb(255, 200, 190), Rgb(190, 40, 40), 60, 0);
    Outline(ring, Rgb(255, 220, 210), 0, 200);
    // Twenty-four dots every 15° at radius 17 sit inside the size-40 hatched ring.
    DotRing(L, 60, 17, 1.2f, 24, Rgb(255, 230, 220), 220);
    Solid(AddRingText(L, 60, 60, 55, 47, 120, false,
                      Rtf({{QStringLiteral("GREATEST HITS"), 36, true, false, 0, "Times New Roman"}})),
          Rgb(235, 235, 240));
    AddRichText(L, QRectF(40, 67.5f, 40, 13),
                Rtf({{QStringLiteral("SIDE A"), 22, true, false, Rgb(255, 240, 230)},
                     {QStringLiteral("33 RPM"), 15, false, false, Rgb(255, 210, 200)}},
                    'c'));
}

void MeadowDisc(TDrawObjects& L) {
    auto& field = AddRectangle(L, 0, 0, 120, 120);
    Hatch(field, 2, Rgb(190, 225, 170), Rgb(230, 245, 220), 120, 255);
    auto& hill = AddBlob(L, {{-10, 84}, {30, 70}, {70, 80}, {130, 66}, {130, 130}, {-10, 130}});
    Linear(hill, Rgb(120, 190, 80), Rgb(50, 120, 50), 90);
    Shadow(hill, Rgb(40, 90, 40), 80, 1.5f, 270);
    // Leaves fanned around the upper half.
    for (int i = 0; i < 7; ++i) {
        // Angles run from 200° to 338° in steps of 23°. Their sines are negative, so with y
        // pointing down every leaf fans over the upper half.
        const double a = 200 + i * 23.0;
        const QPointF base = Polar(60, 60, 22, a), tip = Polar(60, 60, 52, a);
        // side is a 7 mm offset at right angles to the leaf's axis. Adding and subtracting it at
        // the midpoint gives the leaf a width of 14 mm.
        const QPointF side = Polar(0, 0, 7, a + 90);
        const QPointF mid = (base + tip) / 2;
        auto& leaf = AddBlob(L, {base, mid + side, tip, mid - side});
        // The gradient angle a - 180 lines up with the leaf's own direction; for a = 200 it is
        // 20°.
        Linear(leaf, Rgb(90, 170, 60), Rgb(40, 110, 40), float(a - 180));
        Shadow(leaf, Rgb(30, 70, 30), 90, 1, 60);
        // The vein bends through the midpoint shifted by 0.15 of side, about 1 mm, so it curves
        // slightly inside the leaf.
        auto& vein = AddCurve(L, {base, mid + side * 0.15, tip});
        Outline(vein, Rgb(200, 240, 180), 0, 200);
    }
    // Inside the ring the title runs along.
    const float flowers[][2] = {{36, 84}, {50, 92}, {72, 90}, {86, 82}, {61, 97}};
    for (const auto& f : flowers) {
        auto& petals = AddStar(L, f[0], f[1], 4.5f, 2, 5);
        Solid(petals, Rgb(255, 250, 235));
        Outline(petals, Rgb(230, 210, 180), 0);
        Solid(AddCircleObject(L, f[0], f[1], 2.2f), Rgb(250, 200, 40));
    }
    HubRing(L, 60, 36, Rgb(255, 255, 255), 110);
    TitleFormat(AddRingText(L, 60, 60, 52, 41, 84, true,
                            Rtf({{QStringLiteral("Spring Meadow"), 40, true, true, 0, "Times New Roman"}})),
                Rgb(255, 255, 240), Rgb(230, 245, 200), Rgb(30, 80, 30));
}

void StripesDisc(TDrawObjects& L) {
    const TColor bands[] = {Rgb(230, 57, 70), Rgb(244, 162, 97), Rgb(233, 196, 106), Rgb(42, 157, 143),
                            Rgb(38, 70, 83)};
    // Parallel bands rising to the right, the middle one through the centre.
    for (int k = -2; k <= 4; ++k) {
        // k from -2 to 4 gives seven bands starting at y = -9, 11, 31, 51, 71, 91 and 111, each 18
        // mm tall with a 2 mm gap between them.
        const float y = 51 + 20.f * k;
        // Each band is a parallelogram that rises 80 mm over its 140 mm run. Its ends lie past
        // both edges, at x = -10 and x = 130, so no slanted end shows on the disc.
        auto& band = AddPolygon(L, {{-10, y}, {130, y - 80}, {130, y - 62}, {-10, y + 18}});
        // Adding 5 keeps the index non-negative, because % of a negative number is negative in
        // C++. k = -2 picks colour 3, k = 0 picks colour 0, and k = 4 picks colour 4.
        Solid(band, bands[(k + 5) % 5]);
        Shadow(band, Rgb(0, 0, 0), 60, 1.2f, 60);
    }
    auto& centre = AddCircleObject(L, 60, 60, 44);
    Solid(centre, Rgb(250, 246, 236));
    Shadow(centre, Rgb(0, 0, 0), 80, 1.5f, 45);
    auto& dots = AddCircleObject(L, 60, 60, 40);
    Hatch(dots, 4, Rgb(38, 70, 83), Rgb(250, 246, 236), 40, 0);
    TitleFormat(AddRingText(L, 60, 60, 57, 46, 100, false, Rtf({{QStringLiteral("GOOD VIBES"), 48, true}})),
                Rgb(250, 246, 236), Rgb(250, 246, 236), Rgb(0, 0, 0));
    Solid(AddRingText(L, 60, 60, 56, 50, 70, true, Rtf({{QStringLiteral("volume one"), 24, true}})),
          Rgb(250, 246, 236));
}

// ------------------------------------------------------------------------------------------------
// Types

void ClassicDisc(TDrawObjects& L, TColor Top, TColor Bottom, TColor Accent, const QString& Artist,
                 const QString& Title) {
    // The shared disc layout is a gradient face, an unfilled accent ring of size 100, and a band
    // from y = 74 to 92. The title box, at y = 75.5 to 90.5, sits inside that band, and the artist
    // name runs on the ring.
    auto& face = AddRectangle(L, 0, 0, 120, 120);
    Linear(face, Top, Bottom, 90);
    auto& arc = AddCircleObject(L, 60, 60, 100);
    NoFill(arc);
    Outline(arc, Accent, 1, 160);
    auto& band = AddRectangle(L, 0, 74, 120, 18);
    Linear(band, Accent, Bottom, 0, 220, 120);
    Shadow(band, Rgb(0, 0, 0), 70, 1.2f, 90);
    HubRing(L, 60, 38, Rgb(255, 255, 255), 60);
    TitleFormat(AddRingText(L, 60, 60, 55, 45, 110, false, Rtf({{Artist, 40, true}})), Rgb(255, 255, 255),
                Accent, Bottom);
    AddRichText(L, QRectF(10, 75.5f, 100, 15), Rtf({{Title, 40, true, false, Rgb(255, 255, 255)}}, 'c'));
}

void BookletFront(TDrawObjects& L, TColor Top, TColor Bottom, TColor Accent, const QString& Artist,
                  const QString& Title) {
    auto& face = AddRectangle(L, 0, 0, 120, 120);
    Linear(face, Top, Bottom, 90);
    // The accent disc is moved right and down from the centre, to (78, 62), so it sits off to one
    // side of the square booklet.
    auto& disc = AddCircleObject(L, 78, 62, 84);
    Radial(disc, Accent, Bottom, true, 140, 0);
    auto& band = AddRectangle(L, 0, 92, 120, 16);
    Linear(band, Accent, Bottom, 0, 220, 120);
    Shadow(band, Rgb(0, 0, 0), 70, 1.2f, 90);
    TitleFormat(AddTextArt(L, QRectF(10, 14, 100, 26), Rtf({{Title, 48, true}}), 5), Rgb(255, 255, 255),
                Accent, Bottom);
    // The artist box, at y = 94.5 to 106.5, fits inside the band that runs from y = 92 to 108.
    AddRichText(L, QRectF(8, 94.5f, 104, 12), Rtf({{Artist, 26, true, false, Rgb(255, 255, 255)}}, 'l'));
}

std::unique_ptr<TMediaProject> CdLabel() {
    auto p =
        NewProject(QStringLiteral("CD label"), QStringLiteral("A disc label with a matching booklet front"));
    auto& cd = NewItem(*p, QStringLiteral("CD"));
    auto& disc = NewLabel(cd, QStringLiteral("Disc"), QStringLiteral("CD-DVD 120 mm, hole 15 mm"));
    const QString artist = QStringLiteral("ARTIST NAME"), title = QStringLiteral("Album Title");
    // Both disc versions share the same artist and title strings and differ only in their three
    // colours. The booklet gets one version, using the same colours as "Blue".
    ClassicDisc(*NewVersion(disc, QStringLiteral("Blue")).DrawObjects, Rgb(40, 90, 170), Rgb(10, 30, 70),
                Rgb(120, 200, 255), artist, title);
    ClassicDisc(*NewVersion(disc, QStringLiteral("Graphite")).DrawObjects, Rgb(90, 90, 96), Rgb(20, 20, 24),
                Rgb(250, 180, 40), artist, title);
    auto& booklet = NewLabel(cd, QStringLiteral("Booklet"), QStringLiteral("CD booklet front 120 x 120 mm"));
    BookletFront(*NewVersion(booklet, QStringLiteral("Blue")).DrawObjects, Rgb(40, 90, 170), Rgb(10, 30, 70),
                 Rgb(120, 200, 255), artist, title);
    return p;
}

std::unique_ptr<TMediaProject> DvdLabel() {
    auto p =
        NewProject(QStringLiteral("DVD label"), QStringLiteral("A disc label and a case insert for a DVD"));
    auto& dvd = NewItem(*p, QStringLiteral("DVD"));
    auto& disc = NewLabel(dvd, QStringLiteral("Disc"), QStringLiteral("CD-DVD 120 mm, hole 22 mm"));
    auto& v = NewVersion(disc, QStringLiteral("Cinema"));
    SolidBackground(v, Rgb(16, 16, 20));
    auto& L = *v.DrawObjects;
    auto& spot = AddCircleObject(L, 60, 32, 104);
    Radial(spot, Rgb(255, 214, 130), Rgb(16, 16, 20), true, 200, 0);
    // Twelve frames sit every 30° on a radius of 52.
    for (int i = 0; i < 12; ++i) {
        // Film frames around the rim.
        const QPointF c = Polar(60, 60, 52, i * 30.0);
        // The 6 × 4 rectangle is moved back by half its size, so its centre falls on the rim point
        // c.
        auto& frame = AddRectangle(L, float(c.x()) - 3, float(c.y()) - 2, 6, 4, 0.8f);
        // Each frame's angle grows with its position, so all frames keep the same orientation
        // relative to the rim.
        frame.Angle = float(i * 30 + 90);
        Solid(frame, Rgb(230, 220, 200), 180);
    }
    auto& strip = AddRectangle(L, 0, 78, 120, 14);
    Linear(strip, Rgb(200, 30, 40), Rgb(110, 10, 20), 90);
    Shadow(strip, Rgb(0, 0, 0), 120, 1.5f, 90);
    HubRing(L, 60, 40, Rgb(255, 255, 255), 40);
    TitleFormat(AddTextArt(L, QRectF(24, 14, 72, 20), Rtf({{QStringLiteral("FEATURE"), 48, true}}), 8),
                Rgb(255, 236, 170), Rgb(230, 160, 60), Rgb(0, 0, 0));
    AddRichText(L, QRectF(10, 79.5f, 100, 11),
                Rtf({{QStringLiteral("Director's cut"), 32, true, false, Rgb(255, 255, 255)}}, 'c'));

    auto& cover =
        NewLabel(dvd, QStringLiteral("Case insert"), QStringLiteral("DVD cover insert 273 x 183 mm"));
    auto& cv = NewVersion(cover, QStringLiteral("Cinema"));
    SolidBackground(cv, Rgb(16, 16, 20));
    auto& C = *cv.DrawObjects;
    // The insert is 273 mm wide: a 129.5 mm back panel from x = 0, a 14 mm spine from x = 129.5,
    // and a 129.5 mm front from x = 143.5, since 129.5 + 14 + 129.5 = 273.
    auto& front = AddRectangle(C, 143.5f, 0, 129.5f, 183);
    Linear(front, Rgb(40, 40, 48), Rgb(16, 16, 20), 90);
    // A second rectangle of the same size is drawn over the front to add the radial light on top
    // of the linear gradient.
    auto& light = AddRectangle(C, 143.5f, 0, 129.5f, 183);
    Radial(light, Rgb(255, 210, 120), Rgb(16, 16, 20), true, 150, 0);
    auto& spine = AddRectangle(C, 129.5f, 0, 14, 183);
    Linear(spine, Rgb(200, 30, 40), Rgb(110, 10, 20), 0);
    auto& backStrip = AddRectangle(C, 10, 140, 110, 30, 3);
    Hatch(backStrip, 3, Rgb(60, 60, 70), Rgb(28, 28, 34));
    TitleFormat(AddTextArt(C, QRectF(156, 118, 104, 30), Rtf({{QStringLiteral("FEATURE"), 48, true}}), 4),
                Rgb(255, 236, 170), Rgb(230, 160, 60), Rgb(0, 0, 0));
    // Spine text runs top to bottom: a box as long as the spine, turned a quarter about its corner.
    auto& spineTitle = AddRichText(
        C, QRectF(143, 8, 167, 11),
        Rtf({{QStringLiteral("FEATURE  \u2022  Director's cut"), 24, true, false, Rgb(255, 255, 255)}}, 'c'));
    // The box is 167 mm long, which is 183 minus 8 mm at each end, and 11 mm tall, so after the
    // quarter turn it fits the 14 mm spine.
    spineTitle.Angle = 90;
    AddRichText(
        C, QRectF(12, 20, 106, 100),
        Rtf({{QStringLiteral("A story told in light and shadow."), 40, true, false, Rgb(255, 236, 170)},
             {QStringLiteral("Write the summary of the film here: who it is about, where it takes place and "
                             "why it is worth an evening."),
              26, false, false, Rgb(220, 220, 225)}}));
    AddRichText(C, QRectF(14, 146, 102, 20),
                Rtf({{QStringLiteral("Running time 130 min  |  Colour  |  16:9"), 24, false, false,
                      Rgb(200, 200, 205)}},
                    'c'));
    return p;
}

std::unique_ptr<TMediaProject> BusinessCard() {
    auto p = NewProject(QStringLiteral("Business card"), QStringLiteral("Front and back of a business card"));
    auto& item = NewItem(*p, QStringLiteral("Business card"));
    auto& card = NewLabel(item, QStringLiteral("Card"), QStringLiteral("Business card 85 x 55 mm"));
    auto& frontVersion = NewVersion(card, QStringLiteral("Front"));
    SolidBackground(frontVersion, Rgb(252, 251, 247));
    auto& front = *frontVersion.DrawObjects;
    auto& side = AddRectangle(front, 0, 0, 26, 55);
    Linear(side, Rgb(20, 120, 140), Rgb(16, 60, 90), 90);
    auto& mark = AddCircleObject(front, 13, 20, 14);
    Radial(mark, Rgb(255, 255, 255), Rgb(170, 230, 235), true);
    Shadow(mark, Rgb(0, 30, 40), 110, 0.8f, 45);
    auto& markStar = AddStar(front, 13, 20, 5, 2.2f, 4, -90);
    Solid(markStar, Rgb(20, 120, 140));
    // Rules where the name, role and contact lines go.
    const float rules[][2] = {{16, 48}, {31, 40}, {38, 40}};
    // Each row is {y, width}. Only the row at y = 16, the line under the name, gets the accent
    // colour. The exact float comparison is reliable because both sides come from the same
    // literal.
    for (const auto& r : rules)
        Solid(AddRectangle(front, 32, r[0], r[1], 0.5f), r[0] == 16 ? Rgb(20, 120, 140) : Rgb(160, 175, 180));
    AddRichText(front, QRectF(31, 7, 52, 9),
                Rtf({{QStringLiteral("Alex Morgan"), 26, true, false, Rgb(16, 60, 90)}}));
    AddRichText(front, QRectF(31, 18, 52, 6),
                Rtf({{QStringLiteral("Product Designer"), 17, false, true, Rgb(20, 120, 140)}}));
    AddRichText(front, QRectF(31, 25.5f, 52, 6),
                Rtf({{QStringLiteral("+1 555 0100"), 15, false, false, Rgb(70, 80, 85)}}));
    AddRichText(front, QRectF(31, 32.5f, 52, 6),
                Rtf({{QStringLiteral("alex@example.com"), 15, false, false, Rgb(70, 80, 85)}}));
    // The triangle fills the bottom-right corner of the 85 × 55 mm card.
    auto& corner = AddPolygon(front, {{85, 40}, {85, 55}, {64, 55}});
    Linear(corner, Rgb(20, 120, 140), Rgb(120, 200, 210), 180, 255, 200);

    auto& back = *NewVersion(card, QStringLiteral("Back")).DrawObjects;
    auto& ground = AddRectangle(back, 0, 0, 85, 55);
    Linear(ground, Rgb(16, 60, 90), Rgb(20, 120, 140), 30);
    // A hatch rectangle the same size as the card is laid over the gradient ground, so the pattern
    // covers the whole back.
    auto& pattern = AddRectangle(back, 0, 0, 85, 55);
    Hatch(pattern, 3, Rgb(255, 255, 255), Rgb(0, 0, 0), 30, 0);
    // (42.5, 27.5) is half of 85 × 55, so the logo and its star sit at the card's centre.
    auto& logo = AddCircleObject(back, 42.5f, 27.5f, 22);
    Radial(logo, Rgb(255, 255, 255), Rgb(170, 230, 235), true);
    Shadow(logo, Rgb(0, 20, 30), 130, 1, 45);
    Solid(AddStar(back, 42.5f, 27.5f, 8, 3.4f, 4, -90), Rgb(20, 120, 140));
    AddRichText(back, QRectF(5, 43, 75, 8),
                Rtf({{QStringLiteral("www.example.com"), 18, true, false, Rgb(255, 255, 255)}}, 'c'));
    return p;
}

std::unique_ptr<TMediaProject> AddressLabel() {
    auto p = NewProject(QStringLiteral("Address label"), QStringLiteral("Sender and shipping labels"));
    auto& item = NewItem(*p, QStringLiteral("Mail"));
    auto& label = NewLabel(item, QStringLiteral("Shipping"), QStringLiteral("Address label 99.1 x 38.1 mm"));
    auto& classic = NewVersion(label, QStringLiteral("Classic"));
    SolidBackground(classic, Rgb(255, 253, 248));
    auto& L = *classic.DrawObjects;
    auto& stripe = AddRectangle(L, 0, 0, 24, 38.1f);
    Linear(stripe, Rgb(200, 60, 50), Rgb(140, 30, 40), 90);
    // An envelope drawn in two shapes.
    auto& env = AddRectangle(L, 5, 12, 14, 10, 0.8f);
    Solid(env, Rgb(255, 250, 240));
    Shadow(env, Rgb(60, 0, 0), 110, 0.6f, 45);
    // The flap runs from the envelope's two top corners down to x = 12, which is the envelope's
    // centre (5 + 14 / 2).
    auto& flap = AddPolygon(L, {{5, 12}, {12, 18}, {19, 12}});
    NoFill(flap);
    Outline(flap, Rgb(200, 60, 50), 0);
    for (int i = 0; i < 4; ++i) {
        // Four rules sit at y = 9, 16, 23 and 30. The first is shorter (50 mm) and red and sits
        // under the "SHIP TO" heading; the rest are 62 mm and grey.
        auto& rule = AddRectangle(L, 30, 9 + i * 7.f, i == 0 ? 50.f : 62.f, 0.4f);
        Solid(rule, i == 0 ? Rgb(200, 60, 50) : Rgb(170, 170, 170));
    }
    AddRichText(L, QRectF(29, 2.5f, 60, 6.5f),
                Rtf({{QStringLiteral("SHIP TO"), 18, true, false, Rgb(200, 60, 50)}}));
    AddRichText(L, QRectF(1, 26, 22, 8),
                Rtf({{QStringLiteral("PRIORITY"), 13, true, false, Rgb(255, 240, 230)}}, 'c'));
    auto& small =
        NewLabel(item, QStringLiteral("Return address"), QStringLiteral("Address label 63.5 x 38.1 mm"));
    auto& smallClassic = NewVersion(small, QStringLiteral("Classic"));
    SolidBackground(smallClassic, Rgb(255, 253, 248));
    auto& S = *smallClassic.DrawObjects;
    auto& top = AddRectangle(S, 0, 0, 63.5f, 9);
    Linear(top, Rgb(200, 60, 50), Rgb(140, 30, 40), 0);
    // Three grey rules at y = 17, 24 and 31 sit below the 9 mm heading bar.
    for (int i = 0; i < 3; ++i)
        Solid(AddRectangle(S, 6, 17 + i * 7.f, 51.5f, 0.4f), Rgb(170, 170, 170));
    AddRichText(S, QRectF(2, 1.8f, 59.5f, 6.5f),
                Rtf({{QStringLiteral("RETURN ADDRESS"), 17, true, false, Rgb(255, 255, 255)}}, 'c'));
    return p;
}

std::unique_ptr<TMediaProject> RoundSticker() {
    auto p = NewProject(QStringLiteral("Round sticker"), QStringLiteral("Round and square stickers"));
    auto& item = NewItem(*p, QStringLiteral("Stickers"));
    auto& round = NewLabel(item, QStringLiteral("Round"), QStringLiteral("Round 50 mm"));
    auto& R = *NewVersion(round, QStringLiteral("Seal")).DrawObjects;
    // A circle of size 50 centred at (25, 25) covers the whole 50 mm sticker.
    auto& ground = AddCircleObject(R, 25, 25, 50);
    Radial(ground, Rgb(255, 214, 90), Rgb(220, 140, 20), true);
    auto& rosette = AddStar(R, 25, 25, 22, 19, 24);
    Solid(rosette, Rgb(190, 40, 50));
    Shadow(rosette, Rgb(90, 40, 0), 110, 1, 45);
    auto& inner = AddCircleObject(R, 25, 25, 30);
    Radial(inner, Rgb(250, 90, 90), Rgb(170, 20, 40), true);
    Outline(inner, Rgb(255, 230, 200), 0);
    auto& star = AddStar(R, 25, 25, 8, 3.4f, 5);
    Solid(star, Rgb(255, 236, 170));
    Shadow(star, Rgb(90, 0, 0), 100, 0.6f, 45);
    // The two ring texts share all their geometry and differ only in the boolean flag and their
    // words.
    Solid(AddRingText(R, 25, 25, 14.5f, 9.5f, 120, false, Rtf({{QStringLiteral("PREMIUM"), 36, true}})),
          Rgb(255, 236, 170));
    Solid(AddRingText(R, 25, 25, 14.5f, 9.5f, 120, true, Rtf({{QStringLiteral("QUALITY"), 36, true}})),
          Rgb(255, 236, 170));

    auto& square = NewLabel(item, QStringLiteral("Square"), QStringLiteral("Square 50 mm"));
    auto& S = *NewVersion(square, QStringLiteral("Check")).DrawObjects;
    auto& check = AddRectangle(S, 0, 0, 50, 50);
    Hatch(check, 4, Rgb(40, 120, 180), Rgb(235, 245, 252), 90, 255);
    auto& badge = AddCircleObject(S, 25, 25, 32);
    Linear(badge, Rgb(60, 150, 210), Rgb(20, 70, 130), 90);
    Shadow(badge, Rgb(0, 30, 60), 110, 1, 45);
    auto& word = AddTextArt(S, QRectF(13, 18, 24, 14), Rtf({{QStringLiteral("NEW"), 48, true}}), 6);
    Solid(word, Rgb(255, 255, 255));
    Shadow(word, Rgb(0, 30, 60), 130, 0.6f, 45);
    return p;
}

std::unique_ptr<TMediaProject> Theme(const QString& Name, const QString& Description, TColor Background,
                                     void (*Design)(TDrawObjects&)) {
    auto p = NewProject(Name, Description);
    auto& cd = NewItem(*p, QStringLiteral("CD"));
    auto& disc = NewLabel(cd, QStringLiteral("Disc"), QStringLiteral("CD-DVD 120 mm, hole 15 mm"));
    // The version is named after the theme, and its solid background is set before Design draws
    // its objects over it. Design must not be null, because it is called without a check.
    auto& v = NewVersion(disc, Name);
    SolidBackground(v, Background);
    Design(*v.DrawObjects);
    return p;
}

} // namespace

const std::vector<TDesign>& Designs() {
    // The list is built once, on the first call, as a function-local static, and every later call
    // returns the same vector. Only the factories are stored here; none of them runs until a
    // caller invokes it.
    static const std::vector<TDesign> designs = [] {
        std::vector<TDesign> all{
            {QStringLiteral("Types/Discs/CD label.zvp"), CdLabel},
            {QStringLiteral("Types/Discs/DVD label.zvp"), DvdLabel},
            {QStringLiteral("Types/Paper/Business card.zvp"), BusinessCard},
            {QStringLiteral("Types/Paper/Address label.zvp"), AddressLabel},
            {QStringLiteral("Types/Stickers/Round sticker.zvp"), RoundSticker},
            {QStringLiteral("Themes/Ocean.zvp"),
             [] {
                 return Theme(QStringLiteral("Ocean"), QStringLiteral("Swells and bubbles on deep blue"),
                              Rgb(8, 40, 96), OceanDisc);
             }},
            {QStringLiteral("Themes/Sunset.zvp"),
             [] {
                 return Theme(QStringLiteral("Sunset"), QStringLiteral("Evening sky over the hills"),
                              Rgb(72, 30, 110), SunsetDisc);
             }},
            {QStringLiteral("Themes/Vinyl.zvp"),
             [] {
                 return Theme(QStringLiteral("Vinyl"), QStringLiteral("A record with a red centre"),
                              Rgb(10, 10, 12), VinylDisc);
             }},
            {QStringLiteral("Themes/Meadow.zvp"),
             [] {
                 return Theme(QStringLiteral("Meadow"), QStringLiteral("Leaves and flowers on a green hill"),
                              Rgb(230, 245, 220), MeadowDisc);
             }},
            {QStringLiteral("Themes/Stripes.zvp"),
             [] {
                 return Theme(QStringLiteral("Stripes"), QStringLiteral("Bold diagonal bands"),
                              Rgb(38, 70, 83), StripesDisc);
             }},
        };
        // The three lists are added after the built-in types and themes, in the order barcode,
        // merge, sheet. The three functions must share one signature for "auto" to deduce a single
        // type, and each returned vector lives until its inner loop has moved every entry out.
        for (auto more : {BarcodeDesigns, MergeDesigns, SheetDesigns})
            for (TDesign& d : more())
                all.push_back(std::move(d));
        return all;
    }();
    return designs;
}
