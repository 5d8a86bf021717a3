/*
 * Tests the drawing layer on transparent bitmaps: page units and scale turn page coordinates into
 * device pixels, world transforms apply before that page transform, and fills, pens, hatches,
 * gradients and textures are checked pixel by pixel. A second group covers image helpers: PNG
 * encoding and decoding, refusal of broken data, rotating and flipping, building bitmaps from raw
 * ARGB rows, clipped copies and elliptical arcs. Each Graphics is closed, by its block ending or
 * by ending the painter, before pixels are read.
 */
#include "base/Graphics.h"

#include "com/Com.h"

#include <QtTest>

using namespace gp;

namespace {

constexpr ARGB Red = 0xFFFF0000, Blue = 0xFF0000FF, White = 0xFFFFFFFF, Black = 0xFF000000;

// Pixels that were never painted read as alpha 0, which the checks use for "nothing drawn here".
QImage Surface(int w, int h, double dpi = 96) {
    return NewBitmap(w, h, dpi, dpi);
}

QRgb At(const QImage& img, int x, int y) {
    return img.pixel(x, y);
}

// True when each of the four channels, alpha included, differs by at most tol; used where
// anti-aliasing or gradient steps make exact values unreliable.
bool Near(QRgb a, QRgb b, int tol = 8) {
    return std::abs(qRed(a) - qRed(b)) <= tol && std::abs(qGreen(a) - qGreen(b)) <= tol &&
           std::abs(qBlue(a) - qBlue(b)) <= tol && std::abs(qAlpha(a) - qAlpha(b)) <= tol;
}

// Keeps the image next to the log when a probe fails.
void Keep(const QImage& img, const char* name) {
    // The file name is the given name plus .png in the system's temporary folder, so each probe
    // overwrites its own earlier picture.
    img.save(QString("%1/%2.png").arg(QDir::tempPath(), name));
}

} // namespace

class TestGraphics : public QObject {
    Q_OBJECT
  private slots:
    void millimetrePageUnit_data() {
        QTest::addColumn<float>("scale");
        QTest::addColumn<double>("span");
        // 10 mm at 96 dpi is 10 / 25.4 × 96 = 37.8 pixels; at page scale 2 the same 10 mm spans
        // 75.6.
        QTest::newRow("scale 1") << 1.0f << 37.8;
        QTest::newRow("scale 2") << 2.0f << 75.6;
    }
    void millimetrePageUnit() {
        QFETCH(float, scale);
        QFETCH(double, span);
        QImage img = Surface(100, 10);
        {
            Graphics g(&img);
            g.SetPageUnit(Unit::Millimetre);
            g.SetPageScale(scale);
            QCOMPARE(qRound(g.DpiX()), 96);
            QVERIFY(std::abs(g.PageToDevice(QPointF(10, 0)).x() - span) < 0.05);
            g.FillRectangle(Brush::Solid(Red), QRectF(0, 0, 10, 1));
        }
        // With span 37.8, last is 37: pixel 36 lies inside the 10 mm bar and pixel 38 lies past
        // its edge.
        const int last = int(span);
        QCOMPARE(At(img, last - 1, 1), QRgb(Red));
        QCOMPARE(qAlpha(At(img, last + 1, 1)), 0);
    }

    void appendAndPrependOrder() {
        // Translate by (10, 0), then rotate by 90°: appended, the rotation applies after the
        // translation; prepended, before it.
        QTransform a = QTransform::fromTranslate(10, 0), p = a;
        Rotate(a, 90, MatrixOrder::Append);
        Rotate(p, 90, MatrixOrder::Prepend);
        // Appended: (1, 0) moves to (11, 0), then turns 90° to (0, 11). Prepended: it turns first
        // to (0, 1), then moves to (10, 1).
        QCOMPARE(a.map(QPointF(1, 0)), QPointF(0, 11));
        QCOMPARE(p.map(QPointF(1, 0)), QPointF(10, 1));

        // World transform applies before the page transform.
        QImage img = Surface(60, 60);
        Graphics g(&img);
        g.SetPageUnit(Unit::Pixel);
        g.SetPageScale(2);
        g.TranslateWorldTransform(10, 0);
        g.RotateWorldTransform(90, MatrixOrder::Append);
        // World first, page scale 2 after: (1, 0) becomes (0, 11) in world space and (0, 22) in
        // device pixels.
        QCOMPARE(g.DeviceTransform().map(QPointF(1, 0)), QPointF(0, 22));
        // The rectangle x 0..2, y −2..0 is moved to x 10..12, turned to x 0..2, y 10..12, then
        // scaled by 2 to x 0..4, y 20..24.
        g.FillRectangle(Brush::Solid(Blue), QRectF(0, -2, 2, 2));
        g.Painter().end();
        QCOMPARE(At(img, 1, 21), QRgb(Blue)); // (0..4, 20..24) in device space
        QCOMPARE(qAlpha(At(img, 21, 1)), 0);
    }

    void hairlineAtAnyScale() {
        QImage img = Surface(200, 100);
        {
            Graphics g(&img);
            g.SetPageUnit(Unit::Millimetre);
            g.SetPageScale(4);
            // A pen of width 0 is a hairline, one device pixel wide at any page scale, so the 4×
            // millimetre scale must not thicken it.
            g.DrawPath(Pen(Black, 0), [] {
                QPainterPath p;
                p.moveTo(0, 3);
                p.lineTo(10, 3);
                return p;
            }());
        }
        // Column 50 lies inside the line, which runs 10 mm × 4 ≈ 151 pixels across; exactly one
        // pixel of that column must be touched.
        int painted = 0;
        for (int y = 0; y < img.height(); ++y)
            painted += qAlpha(At(img, 50, y)) > 0;
        QCOMPARE(painted, 1);
    }

    void oddEvenFill() {
        QPainterPath ring = NewPath();
        ring.addRect(0, 0, 30, 30);
        ring.addRect(10, 10, 10, 10);
        // (15, 15) lies in both squares and so is crossed twice; the odd-even rule leaves it
        // outside, while (5, 15), inside only the outer square, is filled.
        QVERIFY(!IsVisible(ring, QPointF(15, 15)));
        QVERIFY(IsVisible(ring, QPointF(5, 15)));
        QImage img = Surface(30, 30);
        {
            Graphics g(&img);
            g.FillPath(Brush::Solid(Red), ring);
        }
        QCOMPARE(qAlpha(At(img, 15, 15)), 0);
        QCOMPARE(At(img, 5, 15), QRgb(Red));
    }

    void hatchOnBackground() {
        QImage img = Surface(40, 40);
        {
            Graphics g(&img);
            g.SetPageUnit(Unit::Millimetre);
            g.SetPageScale(3);
            // 4 mm at scale 3 is about 45 pixels, so the hatch covers the whole 40 × 40 image.
            g.FillRectangle(Brush::Hatch(HatchCross, Red, White), QRectF(0, 0, 4, 4));
        }
        int red = 0, white = 0, other = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                const QRgb c = At(img, x, y);
                c == QRgb(Red) ? ++red : c == QRgb(White) ? ++white : ++other;
            }
        // other == 0 proves the hatch is drawn without blended edge pixels: each pixel is pure
        // line colour or pure background.
        QVERIFY2(red > 100 && white > red && other == 0,
                 qPrintable(QString("%1 %2 %3").arg(red).arg(white).arg(other)));
        // The pattern keeps its device spacing: one line every 8 pixels at any page scale.
        int rowsWithLine = 0;
        for (int y = 0; y < 40; ++y) {
            int n = 0;
            for (int x = 0; x < 40; ++x)
                n += At(img, x, y) == QRgb(Red);
            rowsWithLine += n == 40;
        }
        // A horizontal line every 8 device pixels over 40 rows gives 5 fully red rows, which would
        // shrink with the 3× page scale if the pattern scaled.
        QCOMPARE(rowsWithLine, 5);
    }

    void linearGradientWrap_data() {
        QTest::addColumn<int>("wrap");
        QTest::addColumn<int>("beyond"); // grey level expected at x = 105 (just past the end)
        QTest::newRow("flip") << int(WrapTileFlipXY) << 255;
        QTest::newRow("tile") << int(WrapTile) << 0;
    }
    void linearGradientWrap() {
        QFETCH(int, wrap);
        QFETCH(int, beyond);
        QImage img = Surface(200, 4);
        {
            Graphics g(&img);
            g.FillRectangle(Brush::Linear({0, 0}, {100, 0}, Black, White, wrap), QRectF(0, 0, 200, 4));
        }
        QVERIFY(qRed(At(img, 1, 1)) < 10);
        QVERIFY(qRed(At(img, 98, 1)) > 245);
        QVERIFY(std::abs(qRed(At(img, 50, 1)) - 128) < 6);
        // Just past the end, x = 101, a mirrored gradient runs back from white and reads near 255;
        // a tiled one starts again at black and reads near 0.
        QVERIFY(std::abs(qRed(At(img, 101, 1)) - beyond) < 10);
        // Turned through its transform like any brush.
        QImage turned = Surface(4, 200);
        {
            Graphics g(&turned);
            Brush b = Brush::Linear({0, 0}, {100, 0}, Black, White, wrap);
            // Appended, the 90° turn makes the gradient run down the y axis, so pixel (1, 98) ends
            // up near white like pixel (98, 1) before.
            b.RotateTransform(90, MatrixOrder::Append);
            g.FillRectangle(b, QRectF(0, 0, 4, 200));
        }
        QVERIFY(qRed(At(turned, 1, 98)) > 245);
    }

    void pathGradient_data() {
        QTest::addColumn<int>("shape");
        QTest::newRow("rectangle") << int(Brush::Shape::Rectangle);
        QTest::newRow("ellipse") << int(Brush::Shape::Ellipse);
    }
    void pathGradient() {
        QFETCH(int, shape);
        QImage img = Surface(120, 120);
        const QRectF r(10, 10, 100, 100);
        {
            Graphics g(&img);
            // The gradient is red at the centre of r and blue at its border; the fill covers the
            // whole image, so only the shape's own area may be painted.
            g.FillRectangle(Brush::PathGradient(Brush::Shape(shape), r, {}, Red, Blue),
                            QRectF(0, 0, 120, 120));
        }
        if (!Near(At(img, 60, 60), Red) || !Near(At(img, 60, 11), Blue, 16))
            Keep(img, "pathGradient");
        QVERIFY(Near(At(img, 60, 60), Red));
        QVERIFY(Near(At(img, 60, 11), Blue, 16));
        QVERIFY(Near(At(img, 108, 60), Blue, 16));
        // Halfway from centre to side: halfway between the colours.
        QVERIFY(Near(At(img, 85, 60), qRgb(128, 0, 128), 12));
        // Nothing outside the gradient's shape.
        QCOMPARE(qAlpha(At(img, 5, 5)), 0);
        QCOMPARE(qAlpha(At(img, 115, 60)), 0);
        // (14, 14) falls in the corner outside the ellipse drawn in r but inside the rectangle,
        // where (11, 11) sits next to the border and is blue.
        if (shape == int(Brush::Shape::Ellipse))
            QCOMPARE(qAlpha(At(img, 14, 14)), 0);
        else
            QVERIFY(Near(At(img, 11, 11), Blue, 16));
    }

    void textureWrapModes_data() {
        QTest::addColumn<int>("wrap");
        QTest::addColumn<QString>("row0"); // R, B or . (nothing) for x = 0..5 on row 0
        QTest::addColumn<QString>("row1");
        QTest::newRow("tile") << int(WrapTile) << "RBRBRB"
                              << "BRBRBR";
        QTest::newRow("flip x") << int(WrapTileFlipX) << "RBBRRB"
                                << "BRRBBR";
        QTest::newRow("flip y") << int(WrapTileFlipY) << "RBRBRB"
                                << "BRBRBR";
        QTest::newRow("flip xy") << int(WrapTileFlipXY) << "RBBRRB"
                                 << "BRRBBR";
        // Clamp draws the tile once at its own place, 2 × 2 pixels, and leaves the rest empty.
        QTest::newRow("clamp") << int(WrapClamp) << "RB...."
                               << "BR....";
    }
    void textureWrapModes() {
        QFETCH(int, wrap);
        QFETCH(QString, row0);
        QFETCH(QString, row1);
        // A 2 × 2 tile: red, blue over blue, red... except row 1 of the tile which is blue, red.
        QImage tile(2, 2, QImage::Format_ARGB32);
        tile.setPixel(0, 0, Red);
        tile.setPixel(1, 0, Blue);
        tile.setPixel(0, 1, Blue);
        tile.setPixel(1, 1, Red);
        QImage img = Surface(6, 4);
        {
            Graphics g(&img);
            // Filling 6 × 4 pixels with a 2 × 2 tile repeats it three times across and twice down,
            // so each wrap mode shows in the first three rows.
            g.FillRectangle(Brush::Texture(tile, wrap), QRectF(0, 0, 6, 4));
        }
        auto code = [&](int x, int y) {
            const QRgb c = At(img, x, y);
            return c == QRgb(Red) ? 'R' : c == QRgb(Blue) ? 'B' : qAlpha(c) == 0 ? '.' : '?';
        };
        QString r0, r1, r2;
        for (int x = 0; x < 6; ++x) {
            r0 += code(x, 0);
            r1 += code(x, 1);
            r2 += code(x, 2);
        }
        QCOMPARE(r0, row0);
        QCOMPARE(r1, row1);
        // Row 2 is row 1 again when mirrored in y, row 0 again when tiled.
        if (wrap == WrapTileFlipY || wrap == WrapTileFlipXY)
            QCOMPARE(r2, row1);
        else if (wrap != WrapClamp)
            QCOMPARE(r2, row0);
        else
            QCOMPARE(r2, QString("......"));
    }

    void pngRoundTrip() {
        QImage img(17, 9, QImage::Format_ARGB32);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                img.setPixel(x, y, qRgba(x * 15, y * 28, (x * y) & 0xFF, 40 + x * 12));
        // Compression levels −1, 1 and 9 must all decode to the identical image, alpha included,
        // since PNG is lossless.
        for (int level : {-1, 1, 9}) {
            const QByteArray png = EncodePng(img, level);
            QVERIFY(png.startsWith("\x89PNG"));
            QCOMPARE(LoadImageData(png), img);
        }
        ComPtr<IStream> s = TMemoryStream::Create();
        QVERIFY(SavePngToStream(img, s.Get()));
        // Saving leaves the stream's position at its end, so it is rewound before the same stream
        // is read.
        s->Seek(0, STREAM_SEEK_SET, nullptr);
        QCOMPARE(LoadImageStream(s.Get()), img);
    }

    void undecodablePicturesAreEmpty() {
        QVERIFY(LoadImageData("not a picture").isNull());
        QVERIFY(LoadImageFile("/nonexistent/picture.png").isNull());
        // A header that claims a huge picture is refused by the allocation limit, not decoded.
        InstallDecodingLimit(64);
        QByteArray png = EncodePng(QImage(1, 1, QImage::Format_ARGB32));
        const char huge[8] = {0, 0, '\x7f', '\x7f', 0, 0, '\x7f', '\x7f'};
        // Bytes 16 to 23 of a PNG are the header's width and height, so replacing them changes
        // only the claimed size.
        png.replace(16, 8, QByteArray(huge, 8));
        QVERIFY(LoadImageData(png).isNull());
        // Truncated data.
        QVERIFY(LoadImageData(EncodePng(QImage(40, 40, QImage::Format_ARGB32)).left(40)).isNull());
    }

    void rotateFlip() {
        QImage img(2, 2, QImage::Format_ARGB32);
        img.setPixel(0, 0, 0xFF000001);
        img.setPixel(1, 0, 0xFF000002);
        img.setPixel(0, 1, 0xFF000003);
        img.setPixel(1, 1, 0xFF000004);
        // As these checks show, code 4 mirrors left to right, code 6 mirrors top to bottom and
        // code 1 turns 90° clockwise; mirroring twice gives back the original.
        const QImage h = RotateFlip(img, 4);
        QCOMPARE(h.pixel(0, 0), 0xFF000002u);
        QCOMPARE(h.pixel(0, 1), 0xFF000004u);
        const QImage v = RotateFlip(img, 6);
        QCOMPARE(v.pixel(0, 0), 0xFF000003u);
        QCOMPARE(v.pixel(1, 0), 0xFF000004u);
        const QImage r = RotateFlip(img, 1); // 90° clockwise
        QCOMPARE(r.pixel(1, 0), 0xFF000001u);
        QCOMPARE(RotateFlip(RotateFlip(img, 4), 4), img);
    }

    void bitmapsAndAreas() {
        const std::uint32_t px[6] = {1, 2, 3, 0xFFAABBCC, 5, 6};
        // Rows are 12 bytes apart, three pixels, so row 1 starts at px[3] and pixel (0, 1) is
        // 0xFFAABBCC.
        const QImage b = BitmapFromArgb(2, 2, 12, reinterpret_cast<const std::uint8_t*>(px));
        QCOMPARE(b.pixel(0, 1), 0xFFAABBCCu);
        // A 4-byte stride is shorter than a 2-pixel row of 8 bytes, so no bitmap is made.
        QVERIFY(BitmapFromArgb(2, 2, 4, reinterpret_cast<const std::uint8_t*>(px)).isNull());
        // The area is clipped to the 2 × 2 image: from (1, 1) only one pixel remains, and an area
        // lying wholly outside gives a null image.
        QCOMPARE(CloneArea(b, QRect(1, 1, 5, 5)).size(), QSize(1, 1));
        QVERIFY(CloneArea(b, QRect(4, 4, 2, 2)).isNull());
    }

    void arcsMeasureAnglesClockwise() {
        QPainterPath p = NewPath();
        // Angles are measured clockwise with y pointing down: the arc starts at the right end (10,
        // 0) and a 90° sweep ends at the bottom (0, 5).
        AddArc(p, QRectF(-10, -5, 20, 10), 0, 90);
        QVERIFY2((p.elementAt(0) - QPointF(10, 0)).manhattanLength() < 1e-6,
                 qPrintable(QString("%1 %2").arg(p.elementAt(0).x).arg(p.elementAt(0).y)));
        QVERIFY((p.currentPosition() - QPointF(0, 5)).manhattanLength() < 1e-6);
        // 45° names the point of the ellipse seen in that direction.
        QPainterPath q = NewPath();
        AddArc(q, QRectF(-10, -5, 20, 10), 0, 45);
        const QPointF end = q.currentPosition();
        // On the line at 45° x equals y; on an ellipse of half-axes 10 and 5, x² / 100 + x² / 25 =
        // 1 gives x = √20 ≈ 4.47, which is above 4.
        QVERIFY2(std::abs(end.x() - end.y()) < 1e-2 && end.x() > 4,
                 qPrintable(QString("%1 %2").arg(end.x()).arg(end.y())));
    }
};

QTEST_MAIN(TestGraphics)
#include "tst_graphics.moc"
