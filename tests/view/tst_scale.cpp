/*
 * Tests the conversion between design units and screen pixels at each zoom, and the parts built on
 * it: margins, scroll ranges, ruler ticks and painting, and the grid. Zoom 4 is 100 %, where one
 * unit is 3.75 pixels, and pixel counts are rounded half to even. The tests create a TScale, then
 * set a zoom, a design size or a client size, and then read the results. TBox and TAxisX/TAxisY
 * read the scale passed to them, so a later SetZoom call changes the ticks they report.
 */
#include "base/Config.h"
#include "base/Graphics.h"
#include "base/Services.h"
#include "view/Grid.h"
#include "view/oAxis.h"
#include "view/oBox.h"
#include "view/oScale.h"

#include <QtTest>

class TestScale : public QObject {
    Q_OBJECT
  private slots:
    // At zoom 4 a 120-unit width is 120 × 3.75 = 450 pixels, and zoom scales that by zoom / 4. At
    // zoom 3 the width is 337.5, which rounds to the even 338. At zoom 2 a width of 60 gives
    // 112.5, which rounds to 112. A width of 33.3 gives 124.875, which rounds to 125.
    void pixelSize_data() {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<float>("design");
        QTest::addColumn<int>("pixels");
        QTest::newRow("100 %") << 4 << 120.0f << 450;
        QTest::newRow("400 %") << 16 << 120.0f << 1800;
        QTest::newRow("75 %, 337.5 to even") << 3 << 120.0f << 338;
        QTest::newRow("50 %, 112.5 to even") << 2 << 60.0f << 112;
        QTest::newRow("fraction") << 4 << 33.3f << 125;
    }
    void pixelSize() {
        QFETCH(int, zoom);
        QFETCH(float, design);
        QFETCH(int, pixels);
        TScale s;
        // The height is only set to complete the design size. Only the width is checked.
        s.SetDesignSize(design, design / 2);
        s.SetZoom(zoom);
        QCOMPARE(s.WidthInPixels(), pixels);
    }

    // This is the inverse of pixelSize, rounded to the nearest unit. 100 / 3.75 = 26.7 gives 27,
    // 100 / 7.5 = 13.3 gives 13, 37 / 15 = 2.47 gives 2 and 100 / 1.875 = 53.3 gives 53. The sign
    // is kept.
    void toUnits_data() {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("units");
        QTest::newRow("100 %") << 4 << 100 << 27;
        QTest::newRow("200 %") << 8 << 100 << 13;
        QTest::newRow("negative") << 4 << -100 << -27;
        QTest::newRow("400 %") << 16 << 37 << 2;
        QTest::newRow("50 %") << 2 << 100 << 53;
    }
    void toUnits() {
        QFETCH(int, zoom);
        QFETCH(int, pixels);
        QFETCH(int, units);
        TScale s;
        s.SetZoom(zoom);
        QCOMPARE(s.ToUnits(pixels), units);
    }

    // ZoomStep moves through a table of zoom values and stays put at either end. A zoom that is
    // not in the table does not move at all.
    void zoomStepsStopAtTheEnds() {
        TScale s;
        QCOMPARE(s.Zoom(), 4);
        s.ZoomStep(true);
        QCOMPARE(s.Zoom(), 6);
        s.SetZoom(16);
        s.ZoomStep(true);
        QCOMPARE(s.Zoom(), 16);
        s.SetZoom(2);
        s.ZoomStep(false); // 25 % for the large sheets
        QCOMPARE(s.Zoom(), 1);
        s.ZoomStep(false);
        QCOMPARE(s.Zoom(), 1);
        s.SetZoom(5); // not in the table: left alone
        s.ZoomStep(true);
        QCOMPARE(s.Zoom(), 5);
        // At zoom 5 there are 5/4 × 3.75 pixels per unit, so the scale follows any zoom value and
        // not just the table steps.
        QCOMPARE(s.PixelsPerUnit(), 5.0f / 4 * 15 / 4);
    }

    void marginsAndRanges() {
        TScale s;
        s.SetDesignSize(120, 80);
        s.SetClientSize(800, 600);
        // A width of 450 pixels centred in 800 leaves (800 − 450) / 2 = 175. A height of 80 × 3.75
        // = 300 pixels gives the vertical margin.
        QCOMPARE(s.MarginX(), 175);
        QCOMPARE(s.MarginY(), (600 - 300) / 2);
        // 800 pixels are 213 units, which leaves (213 − 120) / 2 = 46 units on each side, with
        // integer division.
        QCOMPARE(s.MarginUnitsX(), (213 - 120) / 2);
        s.SetClientSize(300, 200);
        // When the client is smaller than the design in pixels, the margin is zero and never
        // negative.
        QCOMPARE(s.MarginX(), 0);
        QCOMPARE(s.MarginUnitsY(), 0);

        TScrollBoxState box;
        box.Width = 800;
        box.HeightValue = 200;
        // TBox writes its ranges and increments into the state object it is given, and reads the
        // scroll position back from that same object.
        TBox b(box, s);
        b.UpdateHorzRange();
        b.UpdateVertRange();
        QCOMPARE(box.HRange, 451);
        QCOMPARE(box.HIncrement, 4);
        QCOMPARE(box.VRange, 300);
        QCOMPARE(box.VIncrement, 3);
        QCOMPARE(b.HorzWindow(), (TVisibleWindow{47, 0, 120}));
        box.VPosition = 150;
        // The vertical extent counts the box's frame: min(300 - 150, 204) pixels.
        QCOMPARE(b.VertWindow(), (TVisibleWindow{0, 40, 40}));
    }

    // If the scroll box throws while setting a range or reporting a position, TBox must not let
    // the exception out. The window then falls back to a start of 0.
    void refusedRangesAreSwallowed() {
        struct Refusing : TScrollBoxState {
            void SetHorzRange(int, int) override { throw std::runtime_error("refused"); }
            int HorzPosition() const override { throw std::runtime_error("refused"); }
        } box;
        TScale s;
        TBox b(box, s);
        b.UpdateHorzRange();
        const TVisibleWindow w = b.HorzWindow();
        QCOMPARE(w.Start, 0);
    }

    void rulerTicks() {
        TScale s;
        TAxisX ax(s);
        // Coarse at 50 %: the first visible unit 7 starts the ruler at 8.
        s.SetZoom(2);
        // The argument reads as {margin units, first unit, unit count}. Tick positions are
        // PixelsPerUnit × (unit − first unit + margin), and a Label of −1 means no number. At 50 %
        // only even units get a tick: unit 20 is index 6 and sits 13 units from unit 7.
        auto t = ax.Ticks({0, 7, 30});
        QCOMPARE(t.front().Position, RoundEven(s.PixelsPerUnit() * 1));
        QCOMPARE(t.size(), size_t(15)); // 8, 10, ..., 36
        QCOMPARE(t[6], (TTick{RoundEven(s.PixelsPerUnit() * 13), 6, 20}));
        QCOMPARE(t[1].Length, 4); // 10
        // Fine at 200 %: a tick every half unit, a label every 5 units.
        s.SetZoom(8);
        // Units 0 to 10 in half steps give 21 ticks. Half-unit ticks are 2 pixels long and whole
        // units are 4.
        t = ax.Ticks({0, 0, 10});
        QCOMPARE(t.size(), size_t(21));
        QList<int> labels;
        for (const TTick& k : t)
            if (k.Label >= 0)
                labels << k.Label;
        QCOMPARE(labels, (QList<int>{0, 5, 10}));
        QCOMPARE(t[1].Length, 2);
        QCOMPARE(t[2].Length, 4);
        QCOMPARE(t[1].Position, RoundEven(s.PixelsPerUnit() * 0.5));
        // Normal at 100 %, with a margin.
        s.SetZoom(4);
        // With a margin of 3 units, unit 8 sits at 3.75 × 3. Unit 10 is two ticks later, at 3.75 ×
        // 5, and is the labelled major tick.
        t = ax.Ticks({3, 8, 4});
        QCOMPARE(t.size(), size_t(5));
        QCOMPARE(t[0], (TTick{RoundEven(3.75 * 3), 2, -1}));
        QCOMPARE(t[2], (TTick{RoundEven(3.75 * 5), 6, 10}));
    }

    void rulerPaint() {
        TScale s;
        TAxisX ax(s);
        QImage img(200, 20, QImage::Format_ARGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            // The painted strip is filled with TAxis::Cream, and ticks are drawn in black up from
            // the bottom edge.
            ax.Paint(p, {0, 0, 40}, 200);
        }
        QCOMPARE(img.pixelColor(5, 5), TAxis::Cream);
        // The major tick at unit 10 is 6 pixels from the bottom edge, 20 pixels right of the corner.
        const int x = 20 + RoundEven(3.75 * 10);
        QCOMPARE(img.pixelColor(x, 19), QColor(Qt::black));
        QCOMPARE(img.pixelColor(x, 14), QColor(Qt::black));
        QCOMPARE(img.pixelColor(x, 13), TAxis::Cream);
        // Unit 11 gets a small tick of 2 pixels.
        const int x11 = 20 + RoundEven(3.75 * 11);
        QCOMPARE(img.pixelColor(x11, 18), QColor(Qt::black));
        QCOMPARE(img.pixelColor(x11, 17), TAxis::Cream);
    }

    // The vertical ruler's numbers run up the strip: 100 is set as large as 10, not squeezed.
    void verticalRulerNumbersKeepTheirSize() {
        TScale s;
        TAxisY ay(s);
        QImage img(TAxis::RulerSize, 480, QImage::Format_ARGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            ay.Paint(p, {0, 0, 120}, 480);
        }
        // The ink of the number below the major tick of Unit, left of the ticks.
        auto ink = [&](int Unit) {
            // The band runs between the tick of Unit and the tick ten units later. The rightmost 7
            // columns hold the ticks, so the scan leaves them out.
            const int from = RoundEven(3.75 * Unit) + 1, to = RoundEven(3.75 * (Unit + 10)) - 1;
            QRect box;
            for (int y = from; y < to; ++y)
                for (int x = 0; x < TAxis::RulerSize - 7; ++x)
                    if (img.pixelColor(x, y).lightness() < 128)
                        box = box.united(QRect(x, y, 1, 1));
            return box;
        };
        const QRect ten = ink(10), hundred = ink(100);
        QVERIFY(!ten.isEmpty() && !hundred.isEmpty());
        // The digits run up the strip, so the ink's width is the height of one glyph and must
        // match between 10 and 100 to within a pixel.
        QVERIFY2(std::abs(hundred.width() - ten.width()) <= 1,
                 qPrintable(QStringLiteral("%1 against %2").arg(hundred.width()).arg(ten.width())));
        // Three digits have to take up clearly more length than two, by over a quarter. This is
        // what rules out squeezing the text.
        QVERIFY(hundred.height() > ten.height() * 5 / 4);
        // The number must end before the tick of unit 110, so it does not run into the next label.
        QVERIFY(hundred.bottom() < RoundEven(3.75 * 110));
    }

    void grid() {
        // The lines sit at x = 0, 10, 20 and y = 0, 5, 10, inside the 25 × 12 area. A step of zero
        // yields no lines at all.
        const QPainterPath p = GridPath(25, 12, 10, 5);
        // x = 0, 10, 20 and y = 0, 5, 10: six lines of two points each.
        QCOMPARE(p.elementCount(), 12);
        QCOMPARE(GridPath(25, 12, 0, 0).elementCount(), 0);

        TConfig c{QString()};
        c.ColorGrid = 0x0000FF; // red
        c.WidthGrid = 10;
        c.HeightGrid = 10;
        // PaintGrid reads the grid colour and spacing from the config that this scope installs,
        // with 0x0000FF taken as red. The scope has to stay alive until painting is done.
        TServicesScope scope({&c, nullptr, nullptr});
        QImage img = gp::NewBitmap(100, 100);
        {
            gp::Graphics g(&img);
            g.SetPageUnit(gp::Unit::Millimetre);
            PaintGrid(g, 20, 20);
        }
        // Ten millimetres at 96 dots per inch is about 37.8 pixels. The line may land on column 37
        // or 38, so the test tries both.
        const int x = int(10 * 96 / 25.4);
        const QRgb line = qAlpha(img.pixel(x, 20)) ? img.pixel(x, 20) : img.pixel(x + 1, 20);
        QCOMPARE(qAlpha(line), 200);
        QVERIFY(qRed(qUnpremultiply(line)) > 250 && qBlue(line) == 0);
        // The corner pixel at (20, 20) does not lie on any grid line, so it stays transparent.
        QCOMPARE(qAlpha(img.pixel(20, 20)), 0);
    }
};

QTEST_MAIN(TestScale)
#include "tst_scale.moc"
