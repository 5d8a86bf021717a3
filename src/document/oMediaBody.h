// The physical label stock of a label: its size, the outline segments that are drawn and clip the
// design, guide segments that are only drawn, the colour of the blank stock and the places where
// the label sits on the printed page.
#pragma once

#include "base/UnreadBytes.h"
#include "objects/DrawUtils.h"

#include <QPainterPath>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace gp {
class Graphics;
}

// One outline or guide segment. Kind 1 is a line, 2 an arc; a segment of any other kind is carried
// but never drawn.
class TItemBody {
  public:
    explicit TItemBody(std::uint8_t AKind) : Kind(AKind) {}
    virtual ~TItemBody() = default;
    virtual std::unique_ptr<TItemBody> Copy() const = 0;
    // Appends the segment to the path (joined to the open figure, as every add is).
    virtual void AddToPath(QPainterPath& Path) const = 0;

    std::uint8_t Kind;
    TUnreadBytes Unread;
};

class TLine : public TItemBody {
  public:
    TLine(float AX1, float AY1, float AX2, float AY2) : TItemBody(1), X1(AX1), Y1(AY1), X2(AX2), Y2(AY2) {}
    TLine(const TLine& Source) : TLine(Source.X1, Source.Y1, Source.X2, Source.Y2) {}
    std::unique_ptr<TItemBody> Copy() const override { return std::make_unique<TLine>(*this); }
    void AddToPath(QPainterPath& Path) const override;

    float X1, Y1, X2, Y2;
};

// An arc of the ellipse bounded by (X, Y, Width, Height), angles in degrees clockwise from the x axis.
class TArc : public TItemBody {
  public:
    TArc(float AX, float AY, float AWidth, float AHeight, float AStart, float ASweep)
        : TItemBody(2), X(AX), Y(AY), Width(AWidth), Height(AHeight), StartAngle(AStart), SweepAngle(ASweep) {
    }
    TArc(const TArc& Source)
        : TArc(Source.X, Source.Y, Source.Width, Source.Height, Source.StartAngle, Source.SweepAngle) {}
    std::unique_ptr<TItemBody> Copy() const override { return std::make_unique<TArc>(*this); }
    void AddToPath(QPainterPath& Path) const override;

    float X, Y, Width, Height, StartAngle, SweepAngle;
};

struct TOrigin {
    TOrigin(float AX = 0, float AY = 0) : X(AX), Y(AY) {}
    float X, Y;
};

class TMediaBody {
  public:
    using TSegments = std::vector<std::unique_ptr<TItemBody>>;

    int AddClipper(std::unique_ptr<TItemBody> Segment);
    int ClipperCount() const { return int(Clippers.size()); }
    TItemBody* ClipperAt(int Index) const;
    int AddDraw(std::unique_ptr<TItemBody> Segment);
    int DrawCount() const { return int(Draws.size()); }
    TItemBody* DrawAt(int Index) const;
    int AddOrigin(const TOrigin& Origin);
    void ClearOrigins() { Origins.clear(); }
    int OriginCount() const { return int(Origins.size()); }
    const TOrigin& OriginAt(int Index) const { return Origins.at(std::size_t(Index)); }

    void AssignFrom(const TMediaBody& Source);
    void AddClipperPath(QPainterPath& Path) const;
    void AddDrawPath(QPainterPath& Path) const;

    // The label face filled and outlined, then the guides.
    void DrawBody(gp::Graphics& Graphics) const;
    // Clips the surface to the outline, replacing any clip; an empty outline hides everything.
    void ClipTo(gp::Graphics& Graphics) const;
    // The outline alone, as the printout shows it.
    void DrawOutline(gp::Graphics& Graphics) const;

    QString Name;
    float Width = 0;
    float Height = 0;
    TSegments Clippers;
    TSegments Draws;
    std::vector<TOrigin> Origins;
    TColor OutlineColor = 0;
    TColor FillColor = 0xFFFFFF;
    std::int32_t Extra = 0;

    // The label product the body was made from ("Brand Part — description") and the paper its
    // sheet is printed on: name, width and height in millimetres (0 when not known), and whether
    // the stock comes on a roll. Printing compares the paper with the printer's.
    QString ProductName;
    QString PaperName;
    float PaperWidth = 0;
    float PaperHeight = 0;
    bool Roll = false;
    // True when any of the values above is set (bodies of older files have none).
    bool HasStock() const;

    TUnreadBytes Unread;
};
