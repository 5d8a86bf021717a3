/*
 * Builds the application's pointer pictures in code instead of loading them from image files.
 * MakeAppCursor first stores the wanted device pixel ratio in the file-level ratio, then picks a
 * builder for the index. Each builder hands a drawing function to Draw, which renders it into a
 * pixmap at that ratio, and wraps the result in a QCursor with a hot spot. The builder families
 * are Cross, Centred, Arrow, Magnifier, Hand, Rotate and Scale. Draw reads ratio on every call, so
 * ratio must be set before any builder runs.
 */
#include "app/Cursors.h"

#include "view/DiagramBasic.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

namespace {

// Side of every picture in view pixels; all figure coordinates below lie in 0..S.
constexpr int S = 32;

// The device pixel ratio the pictures are drawn for, while MakeAppCursor runs.
qreal ratio = 1;

// Every picture is drawn twice: a white halo for dark backgrounds, then the black figure. The
// figure is given in view pixels of an S × S picture and drawn at the ratio's detail.
template <class F> QPixmap Draw(F figure) {
    // Pixel side at the ratio; with ratio 1.5 this is 48. The small subtraction keeps a product
    // that lands a hair above a whole number from rounding up one extra pixel.
    const int side = int(std::ceil(S * ratio - 1e-6));
    QPixmap pm(side, side);
    // With the ratio set on the pixmap, the painter works in view pixels, so the same figure
    // coordinates give a sharper picture at higher ratios.
    pm.setDevicePixelRatio(ratio);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    // The wide white pen goes first and the thin black pen is drawn over it, so a white rim of
    // about one pixel shows around each black stroke.
    p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    figure(p, true);
    p.setPen(QPen(Qt::black, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    figure(p, false);
    return pm;
}

// A cross hair at (8, 8) where the pointer acts, with a small badge of the tool beside it.
template <class F> QCursor Cross(F badge) {
    return QCursor(Draw([&](QPainter& p, bool) {
                       p.drawLine(QPointF(8, 1), QPointF(8, 15));
                       p.drawLine(QPointF(1, 8), QPointF(15, 8));
                       // save and restore matter because the same painter draws both passes;
                       // without them, the second pass would start already shifted by (14, 14).
                       p.save();
                       p.translate(14, 14);
                       badge(p);
                       p.restore();
                   }),
                   8, 8);
}

// Draws two strokes of length 5 back from tip, each 0.5 rad either side of the reverse of angle
// (degrees, y down). For angle 0 and tip (25, 16), the strokes end near (20.6, 18.4) and (20.6,
// 13.6).
void ArrowHead(QPainter& p, QPointF tip, double angle) {
    const double a = angle * M_PI / 180;
    const QPointF l(tip.x() - 5 * std::cos(a - 0.5), tip.y() - 5 * std::sin(a - 0.5));
    const QPointF r(tip.x() - 5 * std::cos(a + 0.5), tip.y() - 5 * std::sin(a + 0.5));
    p.drawLine(tip, l);
    p.drawLine(tip, r);
}

// The direction from a to b sets both heads: b gets that angle, and a gets the opposite one, so
// both heads point outward.
void TwoWay(QPainter& p, QPointF a, QPointF b) {
    p.drawLine(a, b);
    const double angle = std::atan2(b.y() - a.y(), b.x() - a.x()) * 180 / M_PI;
    ArrowHead(p, b, angle);
    ArrowHead(p, a, angle + 180);
}

// Hot spot at the picture's centre, (16, 16).
QCursor Centred(auto figure) {
    return QCursor(Draw(figure), S / 2, S / 2);
}

QCursor Arrow(auto extra) {
    return QCursor(Draw([&](QPainter& p, bool halo) {
                       QPainterPath path;
                       path.moveTo(1, 1);
                       path.lineTo(1, 17);
                       path.lineTo(5, 13);
                       path.lineTo(8, 20);
                       path.lineTo(10, 19);
                       path.lineTo(7, 12);
                       path.lineTo(12, 12);
                       path.closeSubpath();
                       // The fill is skipped in the halo pass so the white body does not cover the
                       // halo; in the black pass it whitens the inside before the outline is
                       // drawn. The hot spot (1, 1) is the arrow's tip.
                       if (!halo)
                           p.fillPath(path, Qt::white);
                       p.drawPath(path);
                       extra(p);
                   }),
                   1, 1);
}

// The hot spot is the lens centre. The minus bar is always drawn, and plus adds the upright bar
// that turns it into a plus.
QCursor Magnifier(bool plus) {
    return QCursor(Draw([&](QPainter& p, bool) {
                       p.drawEllipse(QPointF(11, 11), 8, 8);
                       p.drawLine(QPointF(17, 17), QPointF(27, 27));
                       p.drawLine(QPointF(7, 11), QPointF(15, 11));
                       if (plus)
                           p.drawLine(QPointF(11, 7), QPointF(11, 15));
                   }),
                   11, 11);
}

// Four fingers at x 10, 14, 18 and 22 reach up to y 6 when up and only to 9 otherwise, which makes
// the second hand look closed.
QCursor Hand(bool up) {
    return Centred([&](QPainter& p, bool) {
        p.drawRoundedRect(QRectF(9, 12, 14, 12), 4, 4);
        for (int i = 0; i < 4; ++i)
            p.drawLine(QPointF(10 + i * 4, 12), QPointF(10 + i * 4, up ? 6 : 9));
        p.drawLine(QPointF(9, 18), QPointF(5, 14));
    });
}

QCursor Rotate(bool pressed) {
    return Centred([&](QPainter& p, bool) {
        // drawArc takes sixteenths of a degree: the arc starts at 30° and runs 240° anticlockwise.
        // The head at its upper-right end points at −60°, that is, up and to the right on screen.
        p.drawArc(QRectF(7, 7, 18, 18), 30 * 16, 240 * 16);
        ArrowHead(p, QPointF(23.8, 11.5), -60);
        if (pressed)
            p.drawEllipse(QPointF(16, 16), 1.5, 1.5);
    });
}

// Variant 0 is the bare diagonal double arrow; 1 or more adds the square; exactly 2 also adds the
// square's diagonal.
QCursor Scale(int variant) {
    return Centred([&](QPainter& p, bool) {
        TwoWay(p, QPointF(7, 7), QPointF(25, 25));
        if (variant >= 1)
            p.drawRect(QRectF(12, 12, 8, 8));
        if (variant == 2)
            p.drawLine(QPointF(12, 20), QPointF(20, 12));
    });
}

} // namespace

QCursor MakeAppCursor(int Index, qreal Ratio) {
    // An explicit positive Ratio wins. Otherwise the running application's ratio is used, or 1
    // when no application object exists yet.
    ratio = Ratio > 0 ? Ratio : qGuiApp ? qGuiApp->devicePixelRatio() : 1;
    switch (Index) {
    case crText:
        return Cross([](QPainter& p) {
            p.drawLine(QPointF(2, 14), QPointF(7, 1));
            p.drawLine(QPointF(7, 1), QPointF(12, 14));
            p.drawLine(QPointF(4, 9), QPointF(10, 9));
        });
    case crRectangle:
        return Cross([](QPainter& p) { p.drawRect(QRectF(1, 3, 13, 10)); });
    case crEllipse:
        return Cross([](QPainter& p) { p.drawEllipse(QRectF(1, 3, 14, 10)); });
    case crLine:
        return Cross([](QPainter& p) {
            QPainterPath path(QPointF(1, 13));
            path.cubicTo(QPointF(4, 0), QPointF(10, 16), QPointF(15, 2));
            p.drawPath(path);
        });
    case crSegment:
        return Cross([](QPainter& p) {
            p.drawLine(QPointF(1, 13), QPointF(14, 2));
            p.drawRect(QRectF(0, 12, 3, 3));
            p.drawRect(QRectF(13, 1, 3, 3));
        });
    case crImage:
        return Cross([](QPainter& p) {
            p.drawRect(QRectF(1, 2, 14, 12));
            p.drawLine(QPointF(2, 12), QPointF(6, 7));
            p.drawLine(QPointF(6, 7), QPointF(9, 10));
            p.drawLine(QPointF(9, 10), QPointF(11, 8));
            p.drawLine(QPointF(11, 8), QPointF(14, 12));
        });
    case crZoomUp:
        return Magnifier(true);
    case crZoomDown:
        return Magnifier(false);
    case crMoveUp:
        return Hand(true);
    case crMoveDown:
        return Hand(false);
    case crOLE:
        return Cross([](QPainter& p) {
            p.drawRect(QRectF(1, 2, 14, 12));
            p.drawRect(QRectF(4, 5, 8, 6));
        });
    case crBarCode:
        return Cross([](QPainter& p) {
            for (int x : {1, 3, 6, 7, 10, 12, 14})
                p.drawLine(QPointF(x, 2), QPointF(x, 14));
        });
    case crArrow4L:
    case crArrow4S: {
        const bool small = Index == crArrow4S;
        // Half-length of each arm around the centre: the small cross spans 8..24 and the large one
        // 4..28.
        const double r = small ? 8 : 12;
        return Centred([r](QPainter& p, bool) {
            TwoWay(p, QPointF(16 - r, 16), QPointF(16 + r, 16));
            TwoWay(p, QPointF(16, 16 - r), QPointF(16, 16 + r));
        });
    }
    case crArrow2V:
        return Centred([](QPainter& p, bool) { TwoWay(p, QPointF(16, 4), QPointF(16, 28)); });
    case crArrow2H:
        return Centred([](QPainter& p, bool) { TwoWay(p, QPointF(4, 16), QPointF(28, 16)); });
    case crScale:
        return Scale(0);
    case crSelect:
        return Arrow([](QPainter&) {});
    case crScale1:
        return Scale(1);
    case crScale2:
        return Scale(2);
    case crAngle1:
        return Rotate(false);
    case crAngle2:
        return Rotate(true);
    default:
        // Any index without a picture here gets Qt's standard arrow.
        return QCursor(Qt::ArrowCursor);
    }
}
