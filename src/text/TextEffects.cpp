/*
 * Builds the starting envelope of each text effect and keeps the kinds of its two bounds in a
 * small byte stream. A controller either fits its effect's template into a rectangle (four corners
 * plus a line or an arc for the top and for the bottom) or rebuilds both bounds from a stored
 * bounds state on corners already in place, and WriteState writes that state back.
 * CreateEffectController picks the controller class from the effect number. Both paths leave the
 * object's top bound spanning corner 1 to 2 and its bottom bound spanning corner 4 to 3.
 */
#include "text/TextEffects.h"

#include "base/Exceptions.h"
#include "text/oDrawTextArt.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// Corners 1 to 4, and the middle point of each bound that is an arc.
struct TEffectTemplate {
    TFloatPoint Corners[4];
    // An empty optional makes that bound a straight line; a value is the middle point its arc
    // passes through.
    std::optional<TFloatPoint> Top, Bottom;
};

TEffectTemplate Tpl(TFloatPoint C1, TFloatPoint C2, TFloatPoint C3, TFloatPoint C4,
                    std::optional<TFloatPoint> Top = std::nullopt,
                    std::optional<TFloatPoint> Bottom = std::nullopt) {
    return TEffectTemplate{{C1, C2, C3, C4}, Top, Bottom};
}

// Corners come in the order top left, top right, bottom right, bottom left, as the bounds expect.
// m is a third of the shorter side: for w = 300 and h = 90 it is 30, so kind 4 pulls the bottom
// corners in to x + 30 and x + 270. Any kind outside 3 to 13 gets kind 2's template.
TEffectTemplate MakeTemplate(std::uint8_t Kind, float x, float y, float w, float h) {
    const float m = std::min(w / 3, h / 3);
    const TFloatPoint tl{x, y}, tr{x + w, y}, br{x + w, y + h}, bl{x, y + h};
    const TFloatPoint topMid{x + w / 2, y}, bottomMid{x + w / 2, y + h};
    const std::nullopt_t line = std::nullopt;
    switch (Kind) {
    default:
    case 2:
        // Kind 2 keeps the right edge whole and shortens the left edge to its middle third; kind 3
        // is its mirror.
        return Tpl({x, y + h / 3}, tr, br, {x, y + 2 * h / 3});
    case 3:
        return Tpl(tl, {x + w, y + h / 3}, {x + w, y + 2 * h / 3}, bl);
    case 4:
        return Tpl(tl, tr, {x + w - m, y + h}, {x + m, y + h});
    case 5:
        return Tpl({x + m, y}, {x + w - m, y}, br, bl);
    case 6:
        return Tpl({x, y + h / 4}, {x + w, y + h / 4}, {x + w, y + 3 * h / 4}, {x, y + 3 * h / 4}, topMid,
                   bottomMid);
    case 7:
        return Tpl(tl, tr, br, bl, TFloatPoint{x + w / 2, y + h / 4}, TFloatPoint{x + w / 2, y + 3 * h / 4});
    case 8:
        return Tpl({x, y + h / 4}, {x + w, y + h / 4}, br, bl, topMid, line);
    case 9:
        return Tpl(tl, tr, {x + w, y + 3 * h / 4}, {x, y + 3 * h / 4}, line, bottomMid);
    case 10:
        return Tpl(tl, tr, br, bl, line, TFloatPoint{x + w / 2, y + 3 * h / 4});
    case 11:
        return Tpl(tl, tr, br, bl, TFloatPoint{x + w / 2, y + h / 4}, line);
    case 12:
        // The middle point sits w / 2 off the centre of a chord w long, so each arc is a half
        // circle: kind 12 bends both bounds upwards, kind 13 bends them downwards.
        return Tpl(tl, tr, br, bl, TFloatPoint{x + w / 2, y - w / 2}, TFloatPoint{x + w / 2, y + h - w / 2});
    case 13:
        return Tpl(tl, tr, br, bl, TFloatPoint{x + w / 2, y + w / 2}, TFloatPoint{x + w / 2, y + h + w / 2});
    }
}

std::unique_ptr<TTextArtCurve> MakeBound(TFloatPoint* Start, TFloatPoint* End, bool Arc,
                                         const TFloatPoint& Middle) {
    // The middle point is used only for an arc; a line takes its ends from the two corners alone.
    if (Arc)
        return std::make_unique<TTextArtCircleBound>(Start, End, Middle);
    return std::make_unique<TTextArtLineBound>(Start, End);
}

void ReadExact(IStream* Stream, void* Buffer, ULONG Count) {
    // A null stream, a failed read or fewer bytes than asked all raise EReadError, so callers
    // never get a partial value.
    ULONG got = 0;
    if (!Stream || FAILED(Stream->Read(Buffer, Count, &got)) || got != Count)
        throw EReadError(QCoreApplication::translate("Zarvello", "Stream read error"));
}

void WriteExact(IStream* Stream, const void* Buffer, ULONG Count) {
    ULONG put = 0;
    // A short write is turned into a write fault and handed to OleCheck like any failed HRESULT.
    OleCheck(Stream->Write(Buffer, Count, &put));
    if (put != Count)
        OleCheck(STG_E_WRITEFAULT);
}

TFloatPoint ReadPoint(IStream* Stream) {
    // Two raw floats, x then y, in the machine's byte order, matching WritePoint.
    float xy[2];
    ReadExact(Stream, xy, sizeof xy);
    return {xy[0], xy[1]};
}

void WritePoint(IStream* Stream, const TFloatPoint& P) {
    const float xy[2] = {P.X, P.Y};
    WriteExact(Stream, xy, sizeof xy);
}

const TTextArtCircleBound* AsArc(const TTextArtCurve* Bound) {
    // Null for a line bound; the line or arc flag of the bounds state rests on this.
    return dynamic_cast<const TTextArtCircleBound*>(Bound);
}

} // namespace

std::uint8_t ValidEffectKind(int Kind) {
    // Example: 14 and 1 both become 2, while 7 stays 7.
    return Kind >= FirstEffectKind && Kind <= LastEffectKind ? std::uint8_t(Kind) : FirstEffectKind;
}

void TTextEffectController::ApplyTemplate(std::uint8_t Kind, const QRectF& R) {
    const TEffectTemplate t =
        MakeTemplate(Kind, float(R.x()), float(R.y()), float(R.width()), float(R.height()));
    // Corners are written before the bounds are made, so the bounds start from the template's
    // corners; each bound holds pointers to the object's corner slots, not copies.
    for (int i = 0; i < 4; ++i)
        Art->Corners[std::size_t(i)] = t.Corners[i];
    // The top bound runs from corner 1 to 2 and the bottom one from 4 to 3, so both run left to
    // right and u means the same on both.
    Art->TopBound =
        MakeBound(&Art->Corner(1), &Art->Corner(2), t.Top.has_value(), t.Top.value_or(TFloatPoint{}));
    Art->BottomBound =
        MakeBound(&Art->Corner(4), &Art->Corner(3), t.Bottom.has_value(), t.Bottom.value_or(TFloatPoint{}));
}

TTextEffectController::TTextEffectController(TDrawTextArt& AArt, IStream* Stream) : Art(&AArt) {
    // Example: flag bytes 0 and 1 followed by 8 bytes make the top an arc through the point those
    // bytes hold and the bottom a line.
    std::uint8_t lines[2];
    ReadExact(Stream, lines, sizeof lines);
    // Read everything before touching the object, so a short state changes nothing.
    TFloatPoint top, bottom;
    if (!lines[0])
        top = ReadPoint(Stream);
    if (!lines[1])
        bottom = ReadPoint(Stream);
    Art->TopBound = MakeBound(&Art->Corner(1), &Art->Corner(2), !lines[0], top);
    Art->BottomBound = MakeBound(&Art->Corner(4), &Art->Corner(3), !lines[1], bottom);
}

void TTextEffectController::WriteState(IStream* Stream) const {
    const TTextArtCircleBound* top = AsArc(Art->TopBound.get());
    const TTextArtCircleBound* bottom = AsArc(Art->BottomBound.get());
    // A flag of 0 marks an arc and 1 a line; the middle points follow in the top-then-bottom order
    // the stream constructor reads them.
    const std::uint8_t lines[2] = {std::uint8_t(top ? 0 : 1), std::uint8_t(bottom ? 0 : 1)};
    WriteExact(Stream, lines, sizeof lines);
    if (top)
        WritePoint(Stream, top->Middle);
    if (bottom)
        WritePoint(Stream, bottom->Middle);
}

namespace {

template <class Arg>
std::unique_ptr<TTextEffectController> MakeController(std::uint8_t Kind, TDrawTextArt& Art, Arg A) {
    switch (ValidEffectKind(Kind)) {
    default:
    case 2:
        return std::make_unique<TTextPerspectiveLController>(Art, A);
    case 3:
        return std::make_unique<TTextPerspectiveRController>(Art, A);
    case 4:
        return std::make_unique<TTextPerspectiveBController>(Art, A);
    case 5:
        return std::make_unique<TTextPerspectiveTController>(Art, A);
    case 6:
        return std::make_unique<TTextSallonController>(Art, A);
    case 7:
        return std::make_unique<TTextSqueezeController>(Art, A);
    case 8:
        return std::make_unique<TTextRoundTController>(Art, A);
    case 9:
        return std::make_unique<TTextRoundBController>(Art, A);
    case 10:
        return std::make_unique<TTextArchTController>(Art, A);
    case 11:
        return std::make_unique<TTextArchBController>(Art, A);
    case 12:
        return std::make_unique<TTextArchUpController>(Art, A);
    case 13:
        return std::make_unique<TTextArchDwnController>(Art, A);
    }
}

} // namespace

std::unique_ptr<TTextEffectController> CreateEffectController(std::uint8_t Kind, TDrawTextArt& Art,
                                                              const QRectF& R) {
    // The template argument is given explicitly so the rectangle is passed on by reference.
    return MakeController<const QRectF&>(Kind, Art, R);
}

std::unique_ptr<TTextEffectController> CreateEffectController(std::uint8_t Kind, TDrawTextArt& Art,
                                                              IStream* Stream) {
    return MakeController<IStream*>(Kind, Art, Stream);
}
