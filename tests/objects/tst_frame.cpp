// The object frame: transform, moving and snapping, handle drags and the shared geometry helpers.
#include "TestShapes.h"

#include "base/Config.h"
#include "base/Services.h"
#include "objects/DrawUtils.h"

#include <QtTest>
#include <cmath>

namespace {

bool Near(double a, double b, double eps = 1e-4) {
    return std::abs(a - b) <= eps;
}

bool NearPoint(const QPointF& a, const QPointF& b, double eps = 1e-3) {
    return Near(a.x(), b.x(), eps) && Near(a.y(), b.y(), eps);
}

QPointF World(const TBasicObject& o, double u, double v) {
    return o.LocalToWorld(QPointF(u, v));
}

} // namespace

class TstFrame : public QObject {
    Q_OBJECT

    TConfig config{QString()};
    std::unique_ptr<TServicesScope> scope;

  private slots:
    void init() {
        config.SnapGrid = false;
        config.WidthGrid = 10;
        config.HeightGrid = 10;
        scope = std::make_unique<TServicesScope>(TServices{&config, nullptr, nullptr});
    }
    void cleanup() { scope.reset(); }

    void transform() {
        TTestRect r(10, 20, 30, 40);
        QVERIFY(NearPoint(World(r, 30, 40), QPointF(40, 60)));
        r.Angle = 90; // clockwise on a y-down surface: the own x axis points down
        QVERIFY(NearPoint(World(r, 30, 0), QPointF(10, 50)));
        r.Angle = 0;
        r.SkewX = 0.5f;
        r.SkewY = 0.2f;
        const QPointF p = World(r, 7, 3);
        QVERIFY(NearPoint(p, QPointF(10 + 7 * std::cos(0.5) - 3 * std::sin(0.2),
                                     20 + 7 * std::sin(0.5) + 3 * std::cos(0.2))));
        QVERIFY(NearPoint(r.WorldToLocal(QPoint(12, 25)), r.WorldToLocalMatrix().map(QPointF(12, 25))));
        QVERIFY(NearPoint(r.WorldToLocalMatrix().map(p), QPointF(7, 3)));
    }

    void snap_data() {
        QTest::addColumn<QRectF>("frame");
        QTest::addColumn<float>("angle");
        QTest::addColumn<int>("grid");
        QTest::addColumn<QPointF>("expected");
        QTest::newRow("top-left corner nearest") << QRectF(3, 4, 20, 10) << 0.f << 10 << QPointF(0, 0);
        // (2, 0) and (18, 0) are both 2 from a grid point: the earlier corner wins.
        QTest::newRow("tie goes to the earlier corner") << QRectF(2, 0, 16, 10) << 0.f << 10 << QPointF(0, 0);
        // 25 and 35 are both halfway; to even they go to 20 and 40, both 5 away: the first corner wins.
        QTest::newRow("halves round to even") << QRectF(25, 0, 10, 10) << 0.f << 10 << QPointF(20, 0);
        // Rotated a quarter turn, the corner at own (0, H) sits at (9, 3) and is nearest.
        QTest::newRow("corners of a rotated frame") << QRectF(13, 3, 10, 4) << 90.f << 10 << QPointF(14, 0);
        QTest::newRow("grid step 0 leaves the frame") << QRectF(3, 4, 20, 10) << 0.f << 0 << QPointF(3, 4);
    }
    void snap() {
        QFETCH(QRectF, frame);
        QFETCH(float, angle);
        QFETCH(int, grid);
        QFETCH(QPointF, expected);
        config.WidthGrid = config.HeightGrid = grid;
        TTestRect r(frame.x(), frame.y(), frame.width(), frame.height());
        r.Angle = angle;
        r.SnapToGrid();
        QVERIFY2(NearPoint(QPointF(r.X, r.Y), expected),
                 qPrintable(QStringLiteral("%1, %2").arg(r.X).arg(r.Y)));
        QCOMPARE(r.Width, float(frame.width()));
    }

    // An object moves exactly as far as asked, to a fraction of a millimetre; snapping is the
    // editing view's, for a whole selection at once.
    void movesAreExact() {
        TTestRect r(3, 4, 20, 10);
        r.MoveBy(1.25f, 0.5f);
        QCOMPARE(QPointF(r.X, r.Y), QPointF(4.25, 4.5));
        config.SnapGrid = true;
        r.MoveBy(-1.25f, -0.5f);
        QCOMPARE(QPointF(r.X, r.Y), QPointF(3, 4));
        // Moving from the start returns to start + offset after every step, not cumulatively.
        config.SnapGrid = false;
        r.BeginMove();
        r.MoveFromStart(5, 7);
        r.MoveFromStart(6.5f, 7);
        QCOMPARE(QPointF(r.X, r.Y), QPointF(9.5, 11));
    }

    // A transform of the label plane takes the frame where it takes the shape: a turn about a point,
    // a scale about a point, a scale along a turned frame.
    void transformBy() {
        TTestRect r(10, 20, 40, 10);
        QTransform turn;
        turn.translate(30, 25);
        turn.rotate(90);
        turn.translate(-30, -25);
        r.TransformBy(turn);
        QVERIFY(NearPoint(QPointF(r.X, r.Y), QPointF(35, 5)));
        QCOMPARE(r.Angle, 90.0f);
        QCOMPARE(r.Width, 40.0f);
        // Corner 3 lands where the turn takes the old bottom-right corner (50, 30).
        QVERIFY(NearPoint(World(r, 40, 10), QPointF(25, 45)));
        TTestRect s(10, 20, 40, 10);
        s.TransformBy(QTransform(2, 0, 0, 3, -10, -40)); // scale 2 x 3 about (10, 20)
        QVERIFY(NearPoint(QPointF(s.X, s.Y), QPointF(10, 20)));
        QCOMPARE(s.Width, 80.0f);
        QCOMPARE(s.Height, 30.0f);
        // A turned frame scaled along x keeps every corner where the scale takes it.
        TTestRect t(0, 0, 10, 10);
        t.Angle = 45;
        const QTransform m = QTransform::fromScale(2, 1);
        const QPointF far = m.map(World(t, 10, 10));
        t.TransformBy(m);
        QVERIFY(NearPoint(World(t, t.Width, t.Height), far));
        QVERIFY(NearPoint(World(t, 0, t.Height), m.map(QPointF(-7.0710678, 7.0710678))));
    }

    void resize_data() {
        QTest::addColumn<int>("handle");
        QTest::addColumn<bool>("keep");
        QTest::addColumn<QPoint>("mouse");
        QTest::addColumn<QRectF>("expected");
        // The object is 20 × 10 at (10, 10).
        const QRectF same(10, 10, 20, 10);
        QTest::newRow("right, keep aspect")
            << int(fhRight) << true << QPoint(50, 15) << QRectF(10, 10, 40, 20);
        QTest::newRow("right at the left edge") << int(fhRight) << false << QPoint(10, 15) << same;
        QTest::newRow("left") << int(fhLeft) << false << QPoint(5, 15) << QRectF(5, 10, 25, 10);
        QTest::newRow("left past the right edge") << int(fhLeft) << false << QPoint(35, 15) << same;
        QTest::newRow("left onto the right edge") << int(fhLeft) << false << QPoint(30, 15) << same;
        QTest::newRow("top") << int(fhTop) << false << QPoint(15, 4) << QRectF(10, 4, 20, 16);
        QTest::newRow("bottom, keep aspect")
            << int(fhBottom) << true << QPoint(15, 30) << QRectF(10, 10, 40, 20);
        QTest::newRow("top-left") << int(fhTopLeft) << false << QPoint(5, 5) << QRectF(5, 5, 25, 15);
        QTest::newRow("bottom-right")
            << int(fhBottomRight) << false << QPoint(40, 30) << QRectF(10, 10, 30, 20);
        QTest::newRow("bottom-right, keep aspect")
            << int(fhBottomRight) << true << QPoint(40, 12) << QRectF(10, 10, 30, 15);
        QTest::newRow("top-right") << int(fhTopRight) << false << QPoint(40, 5) << QRectF(10, 5, 30, 15);
        QTest::newRow("top-right, keep aspect keeps the bottom")
            << int(fhTopRight) << true << QPoint(50, 0) << QRectF(10, 0, 40, 20);
        QTest::newRow("bottom-left") << int(fhBottomLeft) << false << QPoint(0, 30) << QRectF(0, 10, 30, 20);
        QTest::newRow("bottom-left, keep aspect, beyond the right edge")
            << int(fhBottomLeft) << true << QPoint(40, 30) << same;
    }
    void resize() {
        QFETCH(int, handle);
        QFETCH(bool, keep);
        QFETCH(QPoint, mouse);
        QFETCH(QRectF, expected);
        TTestRect r(10, 10, 20, 10);
        r.SetKeepAspect(keep);
        r.BeginHandleDrag(TFrameHandle(handle));
        r.DragHandle(TFrameHandle(handle), mouse);
        QCOMPARE(QRectF(r.X, r.Y, r.Width, r.Height), expected);
        QCOMPARE(r.StartRect(), QRectF(10, 10, 20, 10));
    }

    void leftDragKeepsTheRightEdgeOfARotatedFrame() {
        TTestRect r(10, 10, 20, 10);
        r.Angle = 30;
        const QPointF right = World(r, 20, 5);
        r.BeginHandleDrag(fhLeft);
        for (QPoint p : {QPoint(8, 6), QPoint(15, 20), QPoint(40, 40), QPoint(0, 0)}) {
            r.DragLeft(p);
            QVERIFY(r.Width > 0);
            QVERIFY(NearPoint(World(r, r.Width, 5), right));
        }
    }

    void keepAspectWithDegenerateSizes() {
        // A start height of 0 would make the aspect width infinite: the start width stays.
        TTestRect r(0, 0, 20, 0);
        r.SetKeepAspect(true);
        r.BeginHandleDrag(fhBottom);
        r.DragBottom(QPoint(5, 8));
        QCOMPARE(r.Height, 8.f);
        QCOMPARE(r.Width, 20.f);
    }

    void skewNormalisation_data() {
        QTest::addColumn<float>("skewX");
        QTest::addColumn<float>("skewY");
        QTest::addColumn<int>("handle");
        QTest::addColumn<float>("newSkewX");
        QTest::addColumn<float>("newSkewY");
        QTest::addColumn<double>("turn"); // radians folded into the angle
        QTest::newRow("equal skews are a rotation") << 0.3f << 0.3f << int(fhSkewRight) << 0.f << 0.f << 0.3;
        QTest::newRow("fold stops at 1.57") << 0.f << 2.0f << int(fhSkewLeft) << -1.57f << 0.43f << 1.57;
        QTest::newRow("top handle folds the x skew") << 0.2f << 0.f << int(fhSkewTop) << 0.f << -0.2f << 0.2;
        QTest::newRow("nothing to fold") << 0.4f << 0.f << int(fhSkewRight) << 0.4f << 0.f << 0.0;
    }
    void skewNormalisation() {
        QFETCH(float, skewX);
        QFETCH(float, skewY);
        QFETCH(int, handle);
        QFETCH(float, newSkewX);
        QFETCH(float, newSkewY);
        QFETCH(double, turn);
        TTestRect r(10, 10, 20, 10);
        r.Angle = 5;
        r.SkewX = skewX;
        r.SkewY = skewY;
        const QPointF corner = World(r, 20, 10);
        r.BeginHandleDrag(TFrameHandle(handle));
        QVERIFY(Near(r.SkewX, newSkewX));
        QVERIFY(Near(r.SkewY, newSkewY));
        // Half a turn is taken as 3.14 here, as stored designs expect.
        QVERIFY(Near(r.Angle, 5 + turn * 180 / 3.14));
        QCOMPARE(r.StartAngle, r.Angle);
        QCOMPARE(r.StartSkewX, r.SkewX);
        QCOMPARE(r.StartSkewY, r.SkewY);
        if (turn < 1) // below the limit the shape stays where it was, up to the 3.14
            QVERIFY(NearPoint(World(r, 20, 10), corner, 0.02));
    }

    void skewDrags() {
        TTestRect r(10, 10, 20, 10);
        r.BeginHandleDrag(fhSkewBottom);
        r.DragSkewBottom(QPoint(20, 40)); // straight below the bottom middle
        QCOMPARE(r.SkewY, 0.f);
        r.DragSkewBottom(QPoint(25, 40)); // own (15, 30)
        QVERIFY(Near(r.SkewY, -std::atan(5.0 / 30)));
        r.DragSkewBottom(QPoint(25, 10)); // on the pivot side: no change
        QVERIFY(Near(r.SkewY, -std::atan(5.0 / 30)));

        TTestRect s(10, 10, 20, 10);
        s.BeginHandleDrag(fhSkewRight);
        s.DragSkewRight(QPoint(40, 25)); // own (30, 15)
        QVERIFY(Near(s.SkewX, std::atan(10.0 / 30)));
        QCOMPARE(QPointF(s.X, s.Y), QPointF(10, 10));
    }

    void skewDragsKeepTheOppositeSide_data() {
        QTest::addColumn<int>("handle");
        QTest::addColumn<QPointF>("fixed"); // own point that stays
        QTest::addColumn<QPoint>("mouse");
        QTest::newRow("left") << int(fhSkewLeft) << QPointF(20, 0) << QPoint(-5, 30);
        QTest::newRow("top") << int(fhSkewTop) << QPointF(0, 10) << QPoint(40, -10);
    }
    void skewDragsKeepTheOppositeSide() {
        QFETCH(int, handle);
        QFETCH(QPointF, fixed);
        QFETCH(QPoint, mouse);
        TTestRect r(10, 10, 20, 10);
        r.Angle = 20;
        const QPointF before = World(r, fixed.x(), fixed.y());
        r.BeginHandleDrag(TFrameHandle(handle));
        r.DragHandle(TFrameHandle(handle), mouse);
        QVERIFY(r.SkewX != 0 || r.SkewY != 0);
        QVERIFY(NearPoint(World(r, fixed.x(), fixed.y()), before));
    }

    void helpers() {
        QCOMPARE(ColorToArgb(0x00332211, 0x80), gp::ARGB(0x80112233));
        QCOMPARE(ColorToArgb(0x80000005, 255), gp::ARGB(0xFF050000)); // system colours are not translated
        QCOMPARE(RectFromCorners(7, 2, 3, 9), QRectF(3, 2, 4, 7));
        // Handles are squares of HandleSize (3 mm unless a window sets its own) centred on their point.
        QVERIFY(IsNearPoint(QPointF(5, 5), QPointF(6.5, 3.5)));
        QVERIFY(!IsNearPoint(QPointF(5.5, 5), QPointF(7.1, 5)));
        QVERIFY(HitsHandleSquare(QPointF(6, 5), 5, 5));
        QVERIFY(!HitsHandleSquare(QPointF(6.6, 5), QPointF(5, 5)));
        SetHandleSize(0.5f);
        QVERIFY(!HitsHandleSquare(QPointF(5.3, 5), QPointF(5, 5)));
        QVERIFY(HitsHandleSquare(QPointF(5.2, 4.8), QPointF(5, 5)));
        SetHandleSize(3);
        QPainterPath rounded;
        AddRoundedRectPath(rounded, 0, 0, 40, 20, 5, 5);
        QCOMPARE(rounded.boundingRect(), QRectF(0, 0, 40, 20));
        QVERIFY(rounded.contains(QPointF(20, 1)));
        QVERIFY(!rounded.contains(QPointF(0.5, 0.5)));
    }

    void handles() {
        TTestRect r(10, 10, 20, 10);
        QCOMPARE(int(r.HandleAt(QPoint(30, 20))), int(fhBottomRight));
        QCOMPARE(int(r.HandleAt(QPoint(40, 15))), int(fhSkewRight));
        QCOMPARE(int(r.HandleAt(QPoint(20, 0))), int(fhSkewTop));
        QCOMPARE(int(r.HandleAt(QPoint(20, 15))), int(fhNone));
        QVERIFY(r.HitHandles(QPoint(10, 15)));
        QVERIFY(!r.HitHandles(QPoint(20, 15)));
        // On a 2 × 2 object the squares overlap: the corner wins, and the overlap still hits.
        TTestRect tiny(10, 10, 2, 2);
        QCOMPARE(int(tiny.HandleAt(QPoint(11, 10))), int(fhTopLeft));
        QVERIFY(tiny.HitHandles(QPoint(11, 11)));
    }
};

QTEST_GUILESS_MAIN(TstFrame)
#include "tst_frame.moc"
