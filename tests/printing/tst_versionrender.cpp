// The printed drawing of a version: placement at the origin, the clip to the outline, hidden
// layers, and the pixel size of rendered labels.
#include "printing/VersionRender.h"

#include "base/Graphics.h"
#include "document/oMediaBody.h"
#include "document/oMediaVersion.h"
#include "objects/oDrawRectangle.h"

#include <QtTest>

namespace {

constexpr TColor kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000;

// A round label 20 mm across, its outline in black, its blank face white.
std::unique_ptr<TMediaBody> RoundBody() {
    auto b = std::make_unique<TMediaBody>();
    b->Width = b->Height = 20;
    b->AddClipper(std::make_unique<TArc>(0.f, 0.f, 20.f, 20.f, 0.f, 360.f));
    b->AddOrigin({10, 10});
    return b;
}

TDrawRectangle& AddRect(TMediaVersion& V, float X, float Y, float W, float H, TColor C, int Layer) {
    auto r = std::make_unique<TDrawRectangle>(V.DrawObjects.get());
    r->X = X;
    r->Y = Y;
    r->Width = W;
    r->Height = H;
    r->FrontColor1 = C;
    r->Layer = Layer;
    auto& ref = *r;
    V.DrawObjects->Add(std::move(r));
    return ref;
}

QRgb At(const QImage& Image, double XMm, double YMm) {
    return Image.pixel(int(XMm), int(YMm));
}

} // namespace

class TestVersionRender : public QObject {
    Q_OBJECT

  private slots:
    void pixelSize_data() {
        QTest::addColumn<float>("mm");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<int>("pixels");
        QTest::newRow("120 mm at 300") << 120.f << 300.0 << 1417; // 1417.32
        QTest::newRow("85 mm at 300") << 85.f << 300.0 << 1004;   // 1003.94
        QTest::newRow("one inch") << 25.4f << 72.0 << 72;
        QTest::newRow("never empty") << 0.01f << 300.0 << 1;
        QTest::newRow("damaged size") << std::numeric_limits<float>::quiet_NaN() << 300.0 << 1;
        QTest::newRow("too large") << 1e6f << 300.0 << MaxRenderSide + 1;
    }

    void pixelSize() {
        QFETCH(float, mm);
        QFETCH(double, dpi);
        QFETCH(int, pixels);
        QCOMPARE(RenderPixelSize(mm, mm, dpi), QSize(pixels, pixels));
    }

    // At 25.4 dpi one pixel is one millimetre: the label sits at its origin, its background and
    // objects stay inside the outline, hidden layers stay away, and the surface is left as found.
    void drawsAtOriginInsideOutline() {
        auto body = RoundBody();
        TMediaVersion v;
        v.DrawObjects = std::make_unique<TDrawObjects>();
        v.BackgroundKind = bkColor;
        v.BackgroundColor = kRed;
        AddRect(v, -5, -5, 30, 12, kGreen, 0); // spills over the top of the outline
        AddRect(v, 0, 12, 20, 8, kBlue, 1);
        v.DrawObjects->Layers.Layer(1)->Visible = false;

        QImage image = gp::NewBitmap(40, 40, 25.4, 25.4);
        {
            gp::Graphics g(&image);
            g.SetPageUnit(gp::Unit::Millimetre);
            const QTransform before = g.WorldTransform();
            DrawPrintedVersion(g, *body, &v, PrintOrigin(*body));
            QCOMPARE(g.WorldTransform(), before);
            QVERIFY(!g.Painter().hasClipping());
        }
        QCOMPARE(At(image, 20.5, 12.5), qRgb(0, 255, 0)); // the green object
        QCOMPARE(At(image, 20.5, 26.5), qRgb(255, 0, 0)); // background where the hidden object is
        QCOMPARE(qAlpha(At(image, 10.5, 10.5)), 0);       // outside the round corner: clipped
        QCOMPARE(qAlpha(At(image, 5.5, 20.5)), 0);        // left of the label: never painted
        QCOMPARE(qAlpha(At(image, 35.5, 35.5)), 0);
    }

    // The printout shows the paper through the blank face; the previews fill it.
    void faceStyles_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("alpha");
        QTest::newRow("outline") << int(TFaceStyle::fsOutline) << 0;
        QTest::newRow("body") << int(TFaceStyle::fsBody) << 255;
        QTest::newRow("none") << int(TFaceStyle::fsNone) << 0;
    }

    void faceStyles() {
        QFETCH(int, style);
        QFETCH(int, alpha);
        auto body = RoundBody();
        const QImage image = RenderVersionImage(*body, nullptr, 25.4, TFaceStyle(style));
        QCOMPARE(image.size(), QSize(20, 20));
        QCOMPARE(qAlpha(image.pixel(10, 10)), alpha);
        // The outline itself is drawn by the first two only.
        const bool outlined = qAlpha(image.pixel(10, 0)) > 0 || qAlpha(image.pixel(10, 1)) > 0;
        QCOMPARE(outlined, TFaceStyle(style) != TFaceStyle::fsNone);
    }
};

QTEST_MAIN(TestVersionRender)
#include "tst_versionrender.moc"
