// The two rulers of a label window. Each paints, for the visible window the box hands it, ticks
// every unit (normal), every half unit (fine, at 200 % and 400 %) or every second unit (coarse, at
// 75 % and 50 %), with labelled major ticks.
#pragma once

#include "view/oBox.h"

#include <QColor>
#include <vector>

class QPainter;
class TScale;

struct TTick {
    int Position = 0; // pixels along the ruler, before the corner offset
    int Length = 0;   // 2 small, 4 medium, 6 major
    int Label = -1;   // the unit number on a major tick, -1 for none
    friend bool operator==(const TTick&, const TTick&) = default;
};

enum class TTickDensity { Normal, Fine, Coarse };

class TAxis {
  public:
    static constexpr int RulerSize = 20;
    static const QColor Cream;

    explicit TAxis(const TScale& scale) : scale_(scale) {}
    virtual ~TAxis() = default;

    TTickDensity Density() const;
    std::vector<TTick> Ticks(const TVisibleWindow& window) const;
    // Paints the ruler onto a painter whose origin is the ruler's top left corner.
    virtual void Paint(QPainter& painter, const TVisibleWindow& window, int length) const = 0;

  protected:
    const TScale& scale_;
};

// The strip across the top, 20 pixels high, including the 20 × 20 corner.
class TAxisX : public TAxis {
  public:
    using TAxis::TAxis;
    void Paint(QPainter& painter, const TVisibleWindow& window, int length) const override;
};

// The strip down the left side, 20 pixels wide, below the corner.
class TAxisY : public TAxis {
  public:
    using TAxis::TAxis;
    void Paint(QPainter& painter, const TVisibleWindow& window, int length) const override;
};
