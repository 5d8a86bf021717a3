// The label window on a high-density screen: the label is drawn in the screen's own pixels, the
// pointer draws where it points to the hundredth of a millimetre, and the cursors are as sharp as
// the screen. CTest runs this at device pixel ratios of 2 and 1.5 (QT_SCALE_FACTOR); run alone, it
// takes a ratio of 2.
#include "LabelWindowFixture.h"

#include "app/Cursors.h"
#include "app/uMainNodes.h"
#include "base/Graphics.h"
#include "text/oDrawRichText.h"
#include "view/StartingTexts.h"
#include "view/uChildDraw.h"

#include <QMouseEvent>
#include <QPixmap>
#include <QtTest>

#include <cmath>

namespace {

// Pixels per millimetre of the view at 100 % and at 50 %.
constexpr double Ppu100 = 3.75;
constexpr double Ppu50 = 1.875;

// A pointer event at a point of the drawing area given in view pixels with their fractions, as a
// screen at a fractional ratio delivers it.
void SendMouse(QWidget* w, QEvent::Type type, const QPointF& at, Qt::MouseButtons buttons) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, at, w->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

class TestHiDpi : public QObject {
    Q_OBJECT

    // The view point (fractional) of a design point at the window's zoom.
    static QPointF ViewAt(const TLabelWindowFixture& f, double x, double y, double ppu) {
        const TScale& s = *f.window->Scale;
        return {s.MarginX() + f.window->sb->AreaLeft() + x * ppu,
                s.MarginY() + f.window->sb->AreaTop() + y * ppu};
    }

  private slots:
    void initTestCase() { QVERIFY2(qApp->devicePixelRatio() > 1, "run with QT_SCALE_FACTOR=2 or 1.5"); }

    // The workspace tree's pictures come in the screen's own pixels, not as 16-pixel pictures
    // enlarged: the round label picture at 2 is drawn anew, not a blow-up of the small one.
    void treePicturesAreSharp() {
        const qreal ratio = qApp->devicePixelRatio();
        for (int kind : {nkProject, nkItem, nkLabel, nkVersion}) {
            const QPixmap pm = NodeIcon(kind).pixmap(QSize(16, 16), ratio);
            QCOMPARE(pm.width(), int(std::lround(16 * ratio)));
        }
        const QImage small = NodeIcon(nkLabel).pixmap(QSize(16, 16), 1.0).toImage();
        const QImage large = NodeIcon(nkLabel).pixmap(QSize(16, 16), 2.0).toImage();
        QCOMPARE(large.size(), QSize(32, 32));
        QVERIFY(large.convertToFormat(QImage::Format_ARGB32) !=
                small.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                    .convertToFormat(QImage::Format_ARGB32));
    }

    // A rectangle's left edge, 30.8 mm into the label (115.5 view pixels), crosses the pixels of
    // the screen in one step: only the one device pixel it actually cuts is mixed, by the share it
    // covers. An enlarged picture of view pixels would smear it over two or three.
    void labelIsDrawnInDevicePixels() {
        TLabelWindowFixture f;
        const qreal ratio = f.window->pw->devicePixelRatioF();
        QCOMPARE(ratio, qApp->devicePixelRatio());
        f.host.SetTool(etRectangle);
        f.Drag(20, 20, 60, 50);
        TDrawObject* o = f.list().Items(0);
        o->SetRect({30.8, 20, 40, 30});
        o->FrontColor1 = 0xFF0000; // blue (0x00BBGGRR)
        f.list().DeselectAll();

        const QImage& buffer = f.window->RenderVisible();
        QCOMPARE(buffer.devicePixelRatio(), ratio);
        QCOMPARE(buffer.size(), QSize(int(std::ceil(f.window->sb->ClientWidth() * ratio)),
                                      int(std::ceil(f.window->sb->ClientHeight() * ratio))));

        // What the screen shows: the drawing area as it paints itself.
        const QImage shot = f.window->pw->grab().toImage();
        QCOMPARE(shot.devicePixelRatio(), ratio);
        const QPointF edge = ViewAt(f, 30.8, 35, Ppu100) * ratio;
        const int row = int(edge.y());
        const int first = int(std::floor(edge.x())) - 4;
        int mixed = 0;
        for (int x = first; x < first + 9; ++x) {
            const QColor c = shot.pixelColor(x, row);
            QVERIFY2(c.blue() >= 250, qPrintable(QStringLiteral("pixel %1").arg(x)));
            if (x + 1 <= edge.x()) { // wholly left of the edge: the label's white
                QVERIFY2(c.red() >= 250 && c.green() >= 250, qPrintable(QStringLiteral("pixel %1").arg(x)));
            } else if (x >= edge.x()) { // wholly inside: the fill
                QVERIFY2(c.red() <= 5 && c.green() <= 5, qPrintable(QStringLiteral("pixel %1").arg(x)));
            } else { // cut by the edge: white by the share left of it
                ++mixed;
                const double white = edge.x() - x;
                QVERIFY2(
                    std::abs(c.red() / 255.0 - white) < 0.15,
                    qPrintable(QStringLiteral("pixel %1: %2, not %3").arg(x).arg(c.red()).arg(white * 255)));
            }
        }
        QVERIFY(mixed <= 1);
    }

    // While the selection is dragged the cached layers are laid on pixel for pixel: each step looks
    // exactly like a full repaint at this ratio too.
    void dragStepsLookLikeFullRepaints() {
        TLabelWindowFixture f;
        f.ThreeOverlappingSquares();
        f.Down(35, 35); // the middle one, between the other two
        QCOMPARE(f.window->DragState, dsMoving);
        for (int step = 1; step <= 2; ++step) {
            f.Move(35 - step * 4.1, 35 + step * 3.3);
            const QImage cached = f.window->RenderVisible().copy();
            QCOMPARE(cached, f.window->RenderVisible(false).copy());
        }
        f.Up(27, 42);
    }

    // Rich text is set in the screen's pixels, not enlarged from a picture of view pixels: a text
    // box 40 mm wide (150 view pixels at 100 %) becomes a picture of 150 × ratio pixels.
    void richTextIsSetInDevicePixels() {
        TLabelWindowFixture f;
        const qreal ratio = f.window->pw->devicePixelRatioF();
        TDrawRichText text;
        text.SetRtfText(QByteArray(RichTextStartingText));
        text.SetRect({0, 0, 40, 10});
        QImage surface(8, 8, QImage::Format_ARGB32_Premultiplied);
        surface.setDevicePixelRatio(ratio);
        gp::Graphics g(&surface);
        g.SetDpi(TfmChildDraw::SurfaceDpi, TfmChildDraw::SurfaceDpi);
        g.SetPageUnit(gp::Unit::Millimetre);
        QCOMPARE(text.RenderBitmap(g).size(),
                 QSize(int(std::ceil(150 * ratio)), int(std::ceil(37.5 * ratio))));
    }

    // The rectangle tool through pointer events at fractional view points (at 50 %, where a view
    // pixel is more than half a millimetre): the corners land on the design points pointed at, not
    // on the nearest whole view pixel.
    void pointerDrawsWhereItPoints() {
        TLabelWindowFixture f;
        f.window->SetZoomLevel(2);
        f.host.SetTool(etRectangle);
        QWidget* pw = f.window->pw;
        SendMouse(pw, QEvent::MouseMove, ViewAt(f, 21.0, 13.6, Ppu50), Qt::NoButton);
        QCOMPARE(f.host.pointer, QStringLiteral("X=21.0 Y=13.6 mm"));
        SendMouse(pw, QEvent::MouseButtonPress, ViewAt(f, 21.0, 13.6, Ppu50), Qt::LeftButton);
        SendMouse(pw, QEvent::MouseMove, ViewAt(f, 40.3, 30.1, Ppu50), Qt::LeftButton);
        SendMouse(pw, QEvent::MouseMove, ViewAt(f, 61.2, 47.2, Ppu50), Qt::LeftButton);
        SendMouse(pw, QEvent::MouseButtonRelease, ViewAt(f, 61.2, 47.2, Ppu50), Qt::NoButton);
        QCOMPARE(f.list().Count(), 1);
        const TDrawObject* o = f.list().Items(0);
        const double expected[] = {21.0, 13.6, 40.2, 33.6};
        const double got[] = {o->X, o->Y, o->Width, o->Height};
        for (int i = 0; i < 4; ++i)
            QVERIFY2(std::abs(got[i] - expected[i]) < 0.015,
                     qPrintable(QStringLiteral("%1: %2, not %3").arg(i).arg(got[i]).arg(expected[i])));
    }

    // The program's cursors: a picture of ratio × 32 device pixels, 32 view pixels wide, with the
    // hot spot where it always was; the cross hair stands on the hot spot's device column.
    void cursorsAreDrawnAtTheRatio() {
        const qreal ratio = qApp->devicePixelRatio();
        const int side = int(std::ceil(32 * ratio));
        const QCursor c = MakeAppCursor(crRectangle);
        QCOMPARE(c.pixmap().size(), QSize(side, side));
        QCOMPARE(c.pixmap().devicePixelRatio(), ratio);
        QCOMPARE(c.hotSpot(), QPoint(8, 8));
        const QImage picture = c.pixmap().toImage();
        const QColor onCross = picture.pixelColor(int(8 * ratio), int(4 * ratio));
        QVERIFY(onCross.alpha() == 255 && onCross.value() < 64);
        QCOMPARE(MakeAppCursor(crSelect).hotSpot(), QPoint(1, 1));
        // At a ratio of 1 the picture is the 32 × 32 it always was.
        QCOMPARE(MakeAppCursor(crRectangle, 1).pixmap().size(), QSize(32, 32));
    }
};

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", "2");
    qputenv("QT_SCALE_FACTOR_ROUNDING_POLICY", "PassThrough");
    QApplication app(argc, argv);
    TestHiDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hidpi.moc"
