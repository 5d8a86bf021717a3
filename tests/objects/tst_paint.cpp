// Painting of faces, outlines and shadows, and of the list in its three modes, checked by probing
// pixels. The surface has 10 pixels a millimetre.
#include "TestShapes.h"

#include "base/Graphics.h"
#include "objects/oDrawLine.h"

#include <QtTest>

namespace {

// Page units are millimetres and the surface resolution is built from this value, so one
// millimetre covers 10 pixels. A probe at (20.5, 15) mm reads pixel (205, 150).
constexpr double PxPerMm = 10;

// A frame rectangle whose outline also covers a frame width on either side, so that what a brush
// does beyond the frame shows.
class TWideRect : public TTestRect {
  public:
    using TTestRect::TTestRect;
    // The outline runs from -Width to 2 × Width in the object's own x. For the linear gradient
    // test (X 15, Width 10) the filled area is x 5 … 35, while the frame that spans the gradient
    // stays at 15 … 25. The path goes through TransformPath, so rotation applies to it as well.
    void GetOutline(QPainterPath& Path) const override {
        QPainterPath p;
        p.addRect(QRectF(-Width, 0, 3 * Width, Height));
        TransformPath(p);
        Path.addPath(p);
    }
};

// The bitmap is 500 × 400 pixels at 25.4 × PxPerMm, which is 254 per inch, so it covers 50 × 40
// mm. It is filled white so that any pixel nothing painted on reads as White in the probes.
QImage Surface() {
    QImage img = gp::NewBitmap(500, 400, 25.4 * PxPerMm, 25.4 * PxPerMm);
    img.fill(Qt::white);
    return img;
}

// The Graphics lives only in the inner block, so it is destroyed before img is returned. The paint
// callback gets it already set to millimetre units.
template <class Paint> QImage RenderWith(Paint paint) {
    QImage img = Surface();
    {
        gp::Graphics g(&img);
        g.SetPageUnit(gp::Unit::Millimetre);
        paint(g);
    }
    return img;
}

// Renders one object alone, through its own Draw and not through a list, so list modes and layers
// play no part.
QImage Render(const TDrawObject& obj) {
    return RenderWith([&](gp::Graphics& g) { obj.Draw(g); });
}

// Millimetres become pixel indices by truncation: (10.05, 15) gives pixel (100, 150), the first
// column inside a face that starts at 10 mm.
QColor At(const QImage& img, double xMm, double yMm) {
    return img.pixelColor(int(xMm * PxPerMm), int(yMm * PxPerMm));
}

// Compares red, green and blue only, with alpha ignored. Each channel may differ by up to tol.
bool Close(const QColor& a, const QColor& b, int tol = 10) {
    return std::abs(a.red() - b.red()) <= tol && std::abs(a.green() - b.green()) <= tol &&
           std::abs(a.blue() - b.blue()) <= tol;
}

// On a miss, the whole surface is saved as <test function>.png in the build directory before the
// check fails, so the picture can be inspected. The do/while(0) makes the macro a single
// statement, so it can follow an unbraced if, as gradientNeedsTheFrame does.
#define PROBE(img, x, y, expected)                                                                           \
    do {                                                                                                     \
        const QColor got_ = At(img, x, y);                                                                   \
        if (!Close(got_, expected))                                                                          \
            img.save(QStringLiteral(ZV_BUILD_DIR "/%1.png").arg(QTest::currentTestFunction()));              \
        QVERIFY2(Close(got_, expected), qPrintable(QStringLiteral("(%1, %2) is %3, expected %4")             \
                                                       .arg(x)                                               \
                                                       .arg(y)                                               \
                                                       .arg(got_.name(), QColor(expected).name())));         \
    } while (0)

// Grey is what the tests expect of an object with default filling. The TColor constants below are
// written 0x00BBGGRR, so 0x0000FF is red and 0xFF0000 is blue.
const QColor White(255, 255, 255), Grey(224, 224, 224), Red(255, 0, 0), Blue(0, 0, 255), Black(0, 0, 0);
constexpr TColor RedColor = 0x0000FF, BlueColor = 0xFF0000, WhiteColor = 0xFFFFFF;

} // namespace

class TstPaint : public QObject {
    Q_OBJECT

  private slots:
    // A freshly built object paints a grey face with no outline and no shadow. The probe at 10.05
    // mm still finds grey, so nothing dark is drawn on the edge.
    void newObjectIsPlainGrey() {
        TTestRect r(10, 10, 20, 10);
        const QImage img = Render(r);
        PROBE(img, 20, 15, Grey);
        PROBE(img, 10.05, 15, Grey); // no outline on the edge
        PROBE(img, 20, 22, White);   // no shadow
        PROBE(img, 5, 5, White);
    }

    // With an offset of 5 mm, a face at 10 … 30 × 10 … 20 casts its shadow on 10 … 30 × 15 … 25 at
    // 90°, and on 15 … 35 × 10 … 20 at 0°. Each row probes one point inside the shadow and one
    // point outside it.
    void shadow_data() {
        QTest::addColumn<float>("angle");
        QTest::addColumn<QPointF>("inShadow");
        QTest::addColumn<QPointF>("outside");
        QTest::newRow("90° is below") << 90.f << QPointF(20, 24) << QPointF(33, 15);
        QTest::newRow("0° is to the right") << 0.f << QPointF(34, 15) << QPointF(20, 22);
    }
    void shadow() {
        QFETCH(float, angle);
        QFETCH(QPointF, inShadow);
        QFETCH(QPointF, outside);
        TTestRect r(10, 10, 20, 10);
        r.ShadowFilling = fkSolid;
        r.ShadowColor1 = RedColor;
        r.ShadowOfset = 5;
        r.ShadowAngle = angle;
        const QImage img = Render(r);
        PROBE(img, inShadow.x(), inShadow.y(), Red);
        PROBE(img, outside.x(), outside.y(), White);
        PROBE(img, 20, 15, Grey); // the face lies on top
    }

    // Counts pixels 110 … 289 × 110 … 189, which is the face with a 1 mm margin. A cross hatch in
    // red on white must leave more white than red, and fewer blended pixels than a quarter of the
    // red ones, judged with a wide tolerance of 60.
    void pattern() {
        TTestRect r(10, 10, 20, 10);
        r.FrontFilling = fkPattern;
        r.FrontHatch = gp::HatchCross;
        r.FrontColor1 = WhiteColor;
        r.FrontColor2 = RedColor;
        const QImage img = Render(r);
        int red = 0, white = 0, other = 0;
        for (int y = 110; y < 190; ++y)
            for (int x = 110; x < 290; ++x) {
                const QColor c = img.pixelColor(x, y);
                (Close(c, Red, 60) ? red : Close(c, White, 60) ? white : other)++;
            }
        QVERIFY2(red > 100 && white > red && other < red / 4,
                 qPrintable(QStringLiteral("red %1 white %2 other %3").arg(red).arg(white).arg(other)));
    }

    // The face is fully transparent, the shadow lies 5 mm below, and the pen is black and 1 mm
    // wide. At y 12 the shadow has not started, so the pixel is white. At y 17 the shadow shows
    // through the face.
    void alphaZeroHidesOnlyTheFace() {
        TTestRect r(10, 10, 20, 10);
        r.FrontAlpha1 = 0;
        r.SetPenStyle(0);
        r.PenWidth = 1;
        r.ShadowFilling = fkSolid;
        r.ShadowColor1 = RedColor;
        r.ShadowOfset = 5;
        r.ShadowAngle = 90;
        const QImage img = Render(r);
        PROBE(img, 20, 12, White);
        PROBE(img, 10, 12, Black); // outline
        PROBE(img, 20, 23, Red);   // shadow below the face
        PROBE(img, 20, 17, Red);   // and seen through it
    }

    // A width-0 pen covers one device pixel. The top edge at 10 mm can land on pixel row 100 or
    // 99, so either row may hold the dark line. After that, pen style 5 must draw nothing, even at
    // width 2.
    void hairlineAndHiddenOutline() {
        TTestRect r(10, 10, 20, 10);
        r.SetPenStyle(0); // width 0: one device pixel
        QImage img = Render(r);
        QVERIFY(img.pixelColor(200, 100).lightness() < 100 || img.pixelColor(200, 99).lightness() < 100);
        r.PenWidth = 2;
        r.SetPenStyle(5);
        img = Render(r);
        PROBE(img, 10, 15, Grey);
        PROBE(img, 9.5, 15, White);
    }

    // The frame spans 15 … 25 mm, from red to blue. The wider outline shows the gradient reflected
    // outside the frame: it runs back to red at 35 and at 5.
    void linearGradient() {
        TWideRect r(15, 10, 10, 10); // the outline spans x 5 … 35
        r.FrontFilling = fkBlend;
        r.FrontBlend = bmLinear;
        r.FrontColor1 = RedColor;
        r.FrontColor2 = BlueColor;
        QImage img = Render(r);
        PROBE(img, 15.1, 15, Red);
        PROBE(img, 24.9, 15, Blue);
        // Mirrored beyond the frame: just past either edge it continues with the edge's colour.
        PROBE(img, 25.1, 15, Blue);
        PROBE(img, 34.9, 15, Red);
        PROBE(img, 14.9, 15, Red);
        const QColor mid = At(img, 20, 15);
        QVERIFY(mid.red() > 60 && mid.blue() > 60);

        // It turns with the object: a quarter turn runs it downwards from the origin.
        r.Angle = 90;
        r.X = 30;
        img = Render(r);
        PROBE(img, 25, 10.1, Red);
        PROBE(img, 25, 19.9, Blue);
    }

    void pathGradients_data() {
        QTest::addColumn<int>("blend");
        QTest::addColumn<bool>("cornerReachesColor2");
        QTest::newRow("rectangular") << int(bmRectangular) << true;
        QTest::newRow("elliptic") << int(bmElliptic) << false;
    }
    // Colour 1 (white) is the centre and colour 2 (black) is the boundary. The rectangular blend
    // reaches black at the corner. The elliptic blend leaves the corner well above a lightness of
    // 50.
    void pathGradients() {
        QFETCH(int, blend);
        QFETCH(bool, cornerReachesColor2);
        TTestRect r(10, 10, 20, 10);
        r.FrontFilling = fkBlend;
        r.FrontBlend = TBlendMode(blend);
        r.FrontColor1 = WhiteColor;
        r.FrontColor2 = 0;
        const QImage img = Render(r);
        PROBE(img, 20, 15, White);
        const QColor corner = At(img, 10.1, 10.1);
        // The ellipse is twice the frame: its boundary lies beyond the corners.
        QCOMPARE(corner.lightness() < 30, cornerReachesColor2);
        if (!cornerReachesColor2)
            QVERIFY(corner.lightness() > 50);
    }

    // Lines and polygons keep their points apart from the frame, which spans the gradient alone.
    void gradientNeedsTheFrame_data() {
        // Each blend is tried with no frame, with a frame of zero width and with a full frame.
        // Both colours are red, so any filled pixel reads red wherever it falls in the gradient.
        QTest::addColumn<int>("blend");
        QTest::addColumn<QSizeF>("frame");
        QTest::addColumn<bool>("filled");
        const std::pair<const char*, TBlendMode> blends[] = {
            {"linear", bmLinear}, {"rectangular", bmRectangular}, {"elliptic", bmElliptic}};
        for (const auto& [name, blend] : blends) {
            QTest::addRow("%s, no frame", name) << int(blend) << QSizeF(0, 0) << false;
            QTest::addRow("%s, no width", name) << int(blend) << QSizeF(0, 10) << false;
            QTest::addRow("%s, frame", name) << int(blend) << QSizeF(20, 10) << true;
        }
        // Two distinct points make a linear gradient; a shape of no area cannot.
        QTest::newRow("linear, no height") << int(bmLinear) << QSizeF(20, 0) << true;
        QTest::newRow("rectangular, no height") << int(bmRectangular) << QSizeF(20, 0) << false;
    }
    void gradientNeedsTheFrame() {
        QFETCH(int, blend);
        QFETCH(QSizeF, frame);
        QFETCH(bool, filled);
        // The polygon covers 10 … 30 × 10 … 20. The line's points trace a closed rectangle 10 … 30
        // × 30 … 40. Both objects share the same frame taken from the data row, and both have a
        // black 1 mm pen.
        TDrawPoligon poly;
        poly.Points = {{10, 10}, {30, 10}, {30, 20}, {10, 20}};
        TDrawLine line;
        line.Points = {{10, 30}, {10, 30}, {30, 30}, {30, 30}, {30, 40},
                       {30, 40}, {10, 40}, {10, 40}, {10, 30}, {10, 30}};
        for (TDrawObject* o : std::initializer_list<TDrawObject*>{&poly, &line}) {
            o->X = 10;
            o->Y = 10;
            o->Width = float(frame.width());
            o->Height = float(frame.height());
            o->FrontFilling = fkBlend;
            o->FrontBlend = TBlendMode(blend);
            o->FrontColor1 = o->FrontColor2 = RedColor;
            o->PenVisible = true;
            o->PenColor = 0;
            o->PenWidth = 1;
        }
        const QImage img = RenderWith([&](gp::Graphics& g) {
            poly.Draw(g);
            line.Draw(g);
        });
        PROBE(img, 20, 15, filled ? Red : White);
        // The outline is drawn whether or not the face is.
        PROBE(img, 10, 15, Black);
        PROBE(img, 10, 35, Black);
        // The inside of the line is checked only when nothing should be filled.
        if (!filled)
            PROBE(img, 20, 35, White);
    }

    // The face is unfilled and the shadow lies 5 mm below. Red at both y 16 and y 24 shows that
    // the shadow's gradient spans the whole shadow, 15 … 25. White at y 13 shows that nothing is
    // painted above it.
    void shadowGradientCoversTheShadow() {
        TTestRect r(10, 10, 20, 10);
        r.FrontFilling = fkNone;
        r.ShadowFilling = fkBlend;
        r.ShadowBlend = bmRectangular;
        r.ShadowColor1 = RedColor;
        r.ShadowColor2 = RedColor;
        r.ShadowOfset = 5;
        r.ShadowAngle = 90;
        const QImage img = Render(r);
        PROBE(img, 20, 16, Red);
        PROBE(img, 20, 24, Red);
        PROBE(img, 20, 13, White);
    }

    // With no picture, or with a file that could not be read, the face is left unpainted. Loading
    // a missing file leaves a null image rather than no image.
    void texture() {
        TTestRect r(10, 10, 20, 10);
        r.FrontFilling = fkImage;
        QImage img = Render(r);
        PROBE(img, 20, 15, White); // no picture: nothing painted
        r.FrontImage = std::make_unique<QImage>(2, 2, QImage::Format_ARGB32);
        r.FrontImage->fill(Qt::blue);
        r.FrontTiling = 9; // unknown: tiles
        img = Render(r);
        PROBE(img, 20, 15, Blue);
        r.LoadFrontImage(QStringLiteral(ZV_BUILD_DIR "/no such picture.png"));
        QVERIFY(r.FrontImage && r.FrontImage->isNull());
        img = Render(r);
        PROBE(img, 20, 15, White); // a picture that could not be read paints nothing
    }

    // The world transform is scaled by 2 before EnterLocalSpace. The captured transform must be
    // the object's local-to-world matrix followed by that scale. The caption is drawn after a
    // reset, at (5, 5) mm. Its dark pixels are counted in 15 … 50 × 9 … 24 mm. Pixel (90, 150) is
    // 9 mm across and 15 mm down.
    void localSpaceAndCaption() {
        TTestRect r(10, 20, 5, 5);
        r.Angle = 30;
        QTransform seen;
        QImage img = RenderWith([&](gp::Graphics& g) {
            g.SetWorldTransform(QTransform::fromScale(2, 2));
            r.EnterLocalSpace(g);
            seen = g.WorldTransform();
            g.ResetWorldTransform();
            DrawPointCaption(g, 5, 5);
        });
        QCOMPARE(seen, r.LocalToWorldMatrix() * QTransform::fromScale(2, 2));
        int dark = 0;
        for (int y = 90; y < 240; ++y)
            for (int x = 150; x < 500; ++x)
                dark += img.pixelColor(x, y).lightness() < 128;
        QVERIFY(dark > 50);                                 // the two caption lines
        QVERIFY(img.pixelColor(90, 150).lightness() < 255); // the faint box at x 9
    }

    void damagedFramesPaintNothingHarmful_data() {
        QTest::addColumn<QRectF>("frame");
        QTest::addColumn<float>("angle");
        const float nan = std::numeric_limits<float>::quiet_NaN(),
                    inf = std::numeric_limits<float>::infinity();
        QTest::newRow("nan origin") << QRectF(nan, 10, 20, 10) << 0.f;
        QTest::newRow("nan angle") << QRectF(10, 10, 20, 10) << nan;
        QTest::newRow("infinite size") << QRectF(10, 10, inf, 10) << 0.f;
        QTest::newRow("huge size") << QRectF(10, 10, 1e30, 1e30) << 45.f;
        QTest::newRow("negative size") << QRectF(10, 10, -20, -10) << 0.f;
    }
    // There are no checks on results. The test passes if painting in modes 3 and 2, hover and
    // click tests, the handle search and snapping all return.
    void damagedFramesPaintNothingHarmful() {
        // Values like these can only come from a damaged project; they must not crash or hang.
        QFETCH(QRectF, frame);
        QFETCH(float, angle);
        TDrawObjects list;
        TTestRect* r =
            AddRect(list, float(frame.x()), float(frame.y()), float(frame.width()), float(frame.height()));
        r->Angle = angle;
        r->FrontFilling = fkBlend;
        r->ShadowFilling = fkPattern;
        r->ShadowOfset = 3;
        r->SetPenStyle(1);
        r->State = osSelected;
        RenderWith([&](gp::Graphics& g) {
            list.Paint(g, 3);
            list.Paint(g, 2);
        });
        list.HoverTest(QPoint(15, 15));
        list.SelectAt(QPoint(15, 15));
        r->HandleAt(QPoint(15, 15));
        r->SnapToGrid();
    }

    // In mode 3, the face on hidden layer 1 is not painted, while a layer number with no layer is
    // still painted.
    void listModes() {
        TDrawObjects list;
        TTestRect* shown = AddRect(list, 5, 5, 10, 10);
        TTestRect* hidden = AddRect(list, 25, 5, 10, 10);
        hidden->Layer = 1;
        list.Layers.Layer(1)->Visible = false;
        TTestRect* odd = AddRect(list, 5, 25, 10, 10);
        odd->Layer = 7; // names no layer: still drawn
        QImage img = RenderWith([&](gp::Graphics& g) { list.Paint(g, 3); });
        PROBE(img, 10, 10, Grey);
        PROBE(img, 30, 10, White);
        PROBE(img, 10, 30, Grey);
        QVERIFY(list.SelectAt(QPoint(30, 10))); // a hidden layer still takes clicks

        // In mode 2, a single selected object gets its frame and handles. Pixel (75, 50) is (7.5,
        // 5) mm, on the frame's top edge, and must be a blue-green colour. Rows 232 … 238 at
        // column 105 cross the skew handle's black top edge at 23.5 mm. Pixel row 250, at 25 mm,
        // is its white centre.
        hidden->State = osUnselected;
        shown->State = osSelected;
        img = RenderWith([&](gp::Graphics& g) { list.Paint(g, 2); });
        const QColor frame = img.pixelColor(75, 50); // the frame's top edge between two handles
        QVERIFY2(frame.blue() > 200 && frame.green() > 200 && frame.red() < 60, qPrintable(frame.name()));
        // The bottom skew handle of the object at (5, 5): a white square edged in black from y 23.5
        // to 26.5, which shows on any filling.
        int darkest = 255;
        for (int y = 232; y <= 238; ++y)
            darkest = std::min(darkest, img.pixelColor(105, y).lightness());
        QVERIFY(darkest < 40);
        QCOMPARE(img.pixelColor(105, 250), QColor(Qt::white));
        // With a second object selected, no handle is drawn, so the same rows stay light.
        TTestRect* other = AddRect(list, 40, 5, 4, 4);
        other->State = osSelected;
        img = RenderWith([&](gp::Graphics& g) { list.Paint(g, 2); });
        darkest = 255;
        for (int y = 232; y <= 238; ++y)
            darkest = std::min(darkest, img.pixelColor(105, y).lightness());
        QVERIFY(darkest > 200); // several selected: frames only
        other->State = osUnselected;

        // In mode 1, an object being created has a yellow outline at its corner (10, 5) mm. In
        // mode 4, the face of the shown object is not painted.
        shown->State = osCreating;
        img = RenderWith([&](gp::Graphics& g) { list.Paint(g, 1); });
        const QColor outline = img.pixelColor(100, 50);
        QVERIFY2(outline.red() > 200 && outline.green() > 200 && outline.blue() < 60,
                 qPrintable(outline.name()));
        img = RenderWith([&](gp::Graphics& g) { list.Paint(g, 4); });
        PROBE(img, 10, 10, White);
    }
};

// Unlike the other two test files, which use the GUI-less main, this one uses QTEST_MAIN.
QTEST_MAIN(TstPaint)
#include "tst_paint.moc"
