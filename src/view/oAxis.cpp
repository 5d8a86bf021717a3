/*
 * Turns the scale's zoom and a visible window into tick positions, lengths and labels, and paints
 * them onto a cream strip with a hairline pen and an 8-point font. Density picks one of three
 * spacings from the zoom, and Ticks maps each unit of the window to a pixel. The horizontal and
 * vertical rulers share that tick list and differ only in how they lay out the ticks and numbers.
 */
#include "view/oAxis.h"

#include "view/oScale.h"

#include <QFont>
#include <QPainter>
#include <algorithm>

const QColor TAxis::Cream(255, 251, 240);

TTickDensity TAxis::Density() const {
    // Zoom 8 and 16 are fine, and 1, 2 and 3 are coarse; every other value, 4 and 6 included, is
    // normal.
    switch (scale_.Zoom()) {
    case 8:
    case 16:
        return TTickDensity::Fine;
    case 1:
    case 2:
    case 3:
        return TTickDensity::Coarse;
    default:
        return TTickDensity::Normal;
    }
}

std::vector<TTick> TAxis::Ticks(const TVisibleWindow& w) const {
    std::vector<TTick> ticks;
    // A negative or very large extent yields no ticks instead of a long loop.
    if (w.Extent < 0 || w.Extent > 1000000)
        return ticks;
    const double ppu = scale_.PixelsPerUnit();
    // With an origin, unit i lands at Origin + ppu·i; without one, at ppu·(Margin + i − Start). At
    // zoom 4 ppu is 3.75, so with Margin 10 and Start 0, unit 10 sits at pixel 75.
    const double base = w.HasOrigin ? w.Origin + ppu * w.Start : ppu * w.Margin;
    auto at = [&](double units) { return RoundEven(base + ppu * units); };
    switch (Density()) {
    case TTickDensity::Normal:
        for (int i = w.Start; i <= w.Start + w.Extent; ++i) {
            // The double modulo keeps m in 0..9 for negative units: i = −5 gives m = 5, a medium
            // tick.
            const int m = ((i % 10) + 10) % 10;
            ticks.push_back({at(i - w.Start), m == 0 ? 6 : m == 5 ? 4 : 2, m == 0 ? i : -1});
        }
        break;
    case TTickDensity::Fine:
        // h counts half units. Majors fall every 5 units (h mod 20 is 0 or 10), medium ticks on
        // whole units and small ones on halves.
        for (int h = 2 * w.Start; h <= 2 * (w.Start + w.Extent); ++h) {
            const int m = ((h % 20) + 20) % 20;
            const bool major = m == 0 || m == 10;
            ticks.push_back({at((h - 2.0 * w.Start) / 2),
                             major          ? 6
                             : (h % 2 == 0) ? 4
                                            : 2,
                             major ? h / 2 : -1});
        }
        break;
    case TTickDensity::Coarse: {
        int i = w.Start;
        // Begins on an even unit; −3 % 2 is −1, so −3 also moves up to −2.
        if (i % 2 != 0)
            ++i;
        for (; i <= w.Start + w.Extent; i += 2) {
            const int m = ((i % 20) + 20) % 20;
            ticks.push_back({at(i - w.Start), m == 0 ? 6 : m == 10 ? 4 : 2, m == 0 ? i : -1});
        }
        break;
    }
    }
    return ticks;
}

namespace {
void Prepare(QPainter& p, const QRect& area) {
    p.fillRect(area, TAxis::Cream);
    p.setPen(QPen(Qt::black, 0));
    QFont f = p.font();
    f.setPointSize(8);
    p.setFont(f);
}
} // namespace

void TAxisX::Paint(QPainter& p, const TVisibleWindow& window, int length) const {
    Prepare(p, QRect(0, 0, length, RulerSize));
    const int edge = RulerSize - 1;
    for (const TTick& t : Ticks(window)) {
        // Ticks start past the 20-pixel corner and rise Length pixels from the bottom edge. The
        // label box is 14 pixels high, so it stays above the longest tick.
        const int x = t.Position + RulerSize;
        p.drawLine(x, edge, x, edge - t.Length + 1);
        if (t.Label >= 0)
            p.drawText(QRect(x + 1, 0, 60, RulerSize - 6), Qt::AlignLeft | Qt::AlignTop,
                       QString::number(t.Label));
    }
}

void TAxisY::Paint(QPainter& p, const TVisibleWindow& window, int length) const {
    Prepare(p, QRect(0, 0, RulerSize, length));
    const int edge = RulerSize - 1;
    for (const TTick& t : Ticks(window)) {
        const int y = t.Position;
        p.drawLine(edge, y, edge - t.Length + 1, y);
        if (t.Label < 0)
            continue;
        // The strip is narrow: the numbers run up it, beside the ticks, at the horizontal ruler's
        // size, so that 100 reads as well as 10.
        const QString text = QString::number(t.Label);
        const int width = p.fontMetrics().horizontalAdvance(text);
        p.save();
        // After the −90° turn the text runs upward from y + 2 + width, ending 2 pixels below the
        // tick. Its box, RulerSize − 6 deep, keeps it clear of the 6-pixel ticks at the right
        // edge.
        p.translate(0, y + 2 + width);
        p.rotate(-90);
        p.drawText(QRect(0, 0, width + 2, RulerSize - 6), Qt::AlignLeft | Qt::AlignTop, text);
        p.restore();
    }
}
