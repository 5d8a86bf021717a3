// The twelve text effects. An effect places the four corners of a text-art object in a rectangle
// and gives it a top and a bottom bound, each a line or an arc through a given middle point; after
// that the user reshapes the envelope freely. A controller also writes and reads which kind each
// bound is and where the arcs' middle points are, for the undo snapshots of the object.
//
// Bounds state: one byte per bound (top, then bottom), nonzero for a line; then, top first, the
// middle point (x, y as 32-bit floats) of each bound that is an arc.
#pragma once

#include "com/Com.h"

#include <QRectF>

#include <cstdint>
#include <memory>

class TDrawTextArt;

inline constexpr std::uint8_t FirstEffectKind = 2;
inline constexpr std::uint8_t LastEffectKind = 13;
// A stored effect number outside the known ones falls back to the first effect.
std::uint8_t ValidEffectKind(int Kind);

class TTextEffectController {
  public:
    // Applies nothing: derived classes place their template.
    explicit TTextEffectController(TDrawTextArt& AArt) : Art(&AArt) {}
    // Creates the bounds from a bounds state on the corners already in place. The stored line
    // flags decide the kinds of bound, whatever effect the controller stands for. Raises
    // EReadError when the stream ends early.
    TTextEffectController(TDrawTextArt& AArt, IStream* Stream);
    virtual ~TTextEffectController() = default;
    TTextEffectController(const TTextEffectController&) = delete;
    TTextEffectController& operator=(const TTextEffectController&) = delete;

    void WriteState(IStream* Stream) const;

    TDrawTextArt* Art;

  protected:
    // Corners and bounds of effect Kind for the rectangle R.
    void ApplyTemplate(std::uint8_t Kind, const QRectF& R);
};

class TTextPerspectiveController : public TTextEffectController {
  public:
    using TTextEffectController::TTextEffectController;
};

// One class per effect, each with its template constructor and the stream constructor.
#define ZV_TEXT_EFFECT(Name, Base, KindNo)                                                                   \
    class Name : public Base {                                                                               \
      public:                                                                                                \
        static constexpr std::uint8_t EffectKind = KindNo;                                                   \
        Name(TDrawTextArt& AArt, const QRectF& R) : Base(AArt) { ApplyTemplate(KindNo, R); }                 \
        Name(TDrawTextArt& AArt, IStream* Stream) : Base(AArt, Stream) {}                                    \
    };

ZV_TEXT_EFFECT(TTextPerspectiveLController, TTextPerspectiveController, 2)
ZV_TEXT_EFFECT(TTextPerspectiveRController, TTextPerspectiveController, 3)
ZV_TEXT_EFFECT(TTextPerspectiveBController, TTextPerspectiveController, 4)
ZV_TEXT_EFFECT(TTextPerspectiveTController, TTextPerspectiveController, 5)
ZV_TEXT_EFFECT(TTextSallonController, TTextEffectController, 6)
ZV_TEXT_EFFECT(TTextSqueezeController, TTextEffectController, 7)
ZV_TEXT_EFFECT(TTextRoundTController, TTextEffectController, 8)
ZV_TEXT_EFFECT(TTextRoundBController, TTextEffectController, 9)
ZV_TEXT_EFFECT(TTextArchTController, TTextEffectController, 10)
ZV_TEXT_EFFECT(TTextArchBController, TTextEffectController, 11)
ZV_TEXT_EFFECT(TTextArchUpController, TTextEffectController, 12)
ZV_TEXT_EFFECT(TTextArchDwnController, TTextEffectController, 13)

#undef ZV_TEXT_EFFECT

// The controller of effect Kind (an unknown kind counts as the first effect) applying its template
// for R, or reading its bounds from Stream.
std::unique_ptr<TTextEffectController> CreateEffectController(std::uint8_t Kind, TDrawTextArt& Art,
                                                              const QRectF& R);
std::unique_ptr<TTextEffectController> CreateEffectController(std::uint8_t Kind, TDrawTextArt& Art,
                                                              IStream* Stream);
