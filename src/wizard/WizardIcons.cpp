/*
 * Draws the small icons of the wizard and the dialogs in code rather than loading them from files.
 * Each public function picks a lambda by index. The lambda paints with the shared Folder, Page and
 * Disc helpers on a 16 × 16 logical canvas, and Draw hands it on to IconAtEveryRatio. DiscPicture
 * paints a single disc onto a transparent pixmap instead.
 */
#include "wizard/WizardIcons.h"

#include "palettes/PaletteWidgets.h"

#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace {

// 16 × 16 logical pixels, drawn for each screen ratio.
QIcon Draw(const std::function<void(QPainter&)>& Paint) {
    return IconAtEveryRatio(QSize(16, 16), Paint);
}

// Coordinates end in .5 so the 1-pixel pen falls on pixel centres and stays sharp; the line under
// the tab sets the tab off from the front.
void Folder(QPainter& p, QColor Face) {
    QPainterPath path;
    path.moveTo(1.5, 3.5);
    path.lineTo(6, 3.5);
    path.lineTo(7.5, 5);
    path.lineTo(14.5, 5);
    path.lineTo(14.5, 13.5);
    path.lineTo(1.5, 13.5);
    path.closeSubpath();
    p.setPen(QPen(Face.darker(160), 1));
    p.setBrush(Face);
    p.drawPath(path);
    p.drawLine(QPointF(1.5, 6.5), QPointF(14.5, 6.5));
}

// A sheet with its top-right corner cut off, holding a small square in Corner's colour.
void Page(QPainter& p, QColor Corner) {
    QPainterPath path;
    path.moveTo(3.5, 1.5);
    path.lineTo(10, 1.5);
    path.lineTo(12.5, 4);
    path.lineTo(12.5, 14.5);
    path.lineTo(3.5, 14.5);
    path.closeSubpath();
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::white);
    p.drawPath(path);
    p.setBrush(Corner);
    p.drawRect(QRectF(5.5, 6.5, 5, 5));
}

// The pen grows with the disc (1 at 16 wide) and the gradient lightens the centre. The white
// hole's radius is 18% of the width, so a disc 13 wide has a hole of radius about 2.3.
void Disc(QPainter& p, QRectF r, QColor Face) {
    p.setPen(QPen(Face.darker(170), r.width() / 16));
    QRadialGradient g(r.center(), r.width() / 2);
    g.setColorAt(0, Face.lighter(150));
    g.setColorAt(1, Face);
    p.setBrush(g);
    p.drawEllipse(r);
    const double hole = r.width() * 0.18;
    p.setBrush(Qt::white);
    p.drawEllipse(r.center(), hole, hole);
}

} // namespace

QIcon TemplateIcon(int Index) {
    switch (Index) {
    case 0:
        return Draw([](QPainter& p) {
            Folder(p, QColor(250, 210, 110));
            Disc(p, QRectF(7, 7, 8, 8), QColor(80, 140, 220));
        });
    case 1:
        return Draw([](QPainter& p) { Folder(p, QColor(250, 210, 110)); });
    // Any index other than 0 or 1 gets the template file's disc.
    default:
        return Draw([](QPainter& p) { Disc(p, QRectF(1.5, 1.5, 13, 13), QColor(80, 140, 220)); });
    }
}

QIcon ProjectIcon(int Index) {
    switch (Index) {
    case 0: // the project: a box of labels
        return Draw([](QPainter& p) {
            p.setPen(QPen(QColor(70, 70, 120), 1));
            p.setBrush(QColor(150, 160, 220));
            p.drawRect(QRectF(1.5, 5.5, 13, 9));
            p.setBrush(QColor(190, 200, 240));
            p.drawRect(QRectF(3.5, 2.5, 9, 3));
        });
    case 1: // an item
        return Draw([](QPainter& p) { Folder(p, QColor(170, 210, 150)); });
    case 2: // a label: a disc
        return Draw([](QPainter& p) { Disc(p, QRectF(1.5, 1.5, 13, 13), QColor(230, 150, 60)); });
    default: // a version: a design sheet
        return Draw([](QPainter& p) { Page(p, QColor(230, 150, 60)); });
    }
}

QPixmap DiscPicture(int Side) {
    QPixmap pm(Side, Side);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // A 5% margin on each side keeps the antialiased rim inside the pixmap.
    Disc(p, QRectF(Side * 0.05, Side * 0.05, Side * 0.9, Side * 0.9), QColor(80, 140, 220));
    return pm;
}
