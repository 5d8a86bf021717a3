/*
 * Provides TShapeEngine, a paint engine base that reduces every QPainter drawing call to three
 * hooks: FillPath, StrokePath and PaintImage. A subclass therefore deals only with paths and
 * pictures. updateState keeps the painter's transform, pen, brush, opacity, composition mode and
 * clip. Paths reach the hooks in the painter's logical coordinates with Transform() beside them,
 * while clips are stored already mapped into device coordinates. The clip is a list of paths whose
 * overlap is the visible area, and a serial counter goes up on each clip change.
 */
#include "printing/ShapeEngine.h"

#include <QPixmap>
#include <QPolygonF>

namespace {
// An empty list to return by reference while clipping is off.
const std::vector<QPainterPath> kNoClip;
} // namespace

void TShapeEngine::updateState(const QPaintEngineState& State) {
    const QPaintEngine::DirtyFlags f = State.state();
    // The transform first: a clip that comes with it is given in the coordinates it sets.
    if (f & DirtyTransform)
        transform_ = State.transform();
    if (f & DirtyPen)
        pen_ = State.pen();
    if (f & DirtyBrush)
        brush_ = State.brush();
    if (f & DirtyOpacity)
        opacity_ = State.opacity();
    if (f & DirtyCompositionMode)
        composition_ = State.compositionMode();
    if (f & DirtyClipPath)
        SetClip(transform_.map(State.clipPath()), State.clipOperation());
    if (f & DirtyClipRegion) {
        QPainterPath p;
        p.addRegion(State.clipRegion());
        SetClip(transform_.map(p), State.clipOperation());
    }
    if (f & DirtyClipEnabled) {
        // The serial moves only when clipping really turns on or off, not when the same state is
        // sent again.
        if (clipEnabled_ != State.isClipEnabled())
            ++clipSerial_;
        clipEnabled_ = State.isClipEnabled();
    }
}

void TShapeEngine::SetClip(const QPainterPath& DevicePath, Qt::ClipOperation Operation) {
    ++clipSerial_;
    switch (Operation) {
    // NoClip drops every path and turns clipping off; ReplaceClip leaves one path; IntersectClip
    // appends one, so the visible area is the overlap of all the paths.
    case Qt::NoClip:
        clip_.clear();
        clipEnabled_ = false;
        return;
    case Qt::ReplaceClip:
        clip_.assign(1, DevicePath);
        break;
    case Qt::IntersectClip:
        clip_.push_back(DevicePath);
        break;
    }
    clipEnabled_ = true;
}

const std::vector<QPainterPath>& TShapeEngine::ClipPaths() const {
    return clipEnabled_ ? clip_ : kNoClip;
}

void TShapeEngine::drawPath(const QPainterPath& Path) {
    // Fill before stroke, the order a painter uses. A pen whose brush is NoBrush draws nothing and
    // is skipped.
    if (brush_.style() != Qt::NoBrush)
        FillPath(Path, brush_);
    if (pen_.style() != Qt::NoPen && pen_.brush().style() != Qt::NoBrush)
        StrokePath(Path, pen_);
}

void TShapeEngine::drawPolygon(const QPointF* Points, int Count, PolygonDrawMode Mode) {
    if (Count <= 0)
        return;
    QPainterPath p;
    p.addPolygon(QPolygonF(QList<QPointF>(Points, Points + Count)));
    // A polyline is an open path and is only stroked; closing it would add a segment back to the
    // first point.
    if (Mode == PolylineMode) {
        if (pen_.style() != Qt::NoPen)
            StrokePath(p, pen_);
        return;
    }
    p.closeSubpath();
    p.setFillRule(Mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
    drawPath(p);
}

void TShapeEngine::drawPolygon(const QPoint* Points, int Count, PolygonDrawMode Mode) {
    QList<QPointF> pts;
    pts.reserve(Count);
    for (int i = 0; i < Count; ++i)
        pts.append(QPointF(Points[i]));
    // The integer overloads convert to floating point and share a single code path.
    drawPolygon(pts.constData(), Count, Mode);
}

void TShapeEngine::drawRects(const QRectF* Rects, int Count) {
    for (int i = 0; i < Count; ++i) {
        QPainterPath p;
        p.addRect(Rects[i]);
        drawPath(p);
    }
}

void TShapeEngine::drawRects(const QRect* Rects, int Count) {
    for (int i = 0; i < Count; ++i) {
        const QRectF r(Rects[i]);
        drawRects(&r, 1);
    }
}

void TShapeEngine::drawLines(const QLineF* Lines, int Count) {
    if (pen_.style() == Qt::NoPen)
        return;
    for (int i = 0; i < Count; ++i) {
        QPainterPath p;
        p.moveTo(Lines[i].p1());
        p.lineTo(Lines[i].p2());
        StrokePath(p, pen_);
    }
}

void TShapeEngine::drawLines(const QLine* Lines, int Count) {
    for (int i = 0; i < Count; ++i) {
        const QLineF l(Lines[i]);
        drawLines(&l, 1);
    }
}

void TShapeEngine::drawEllipse(const QRectF& Rect) {
    QPainterPath p;
    p.addEllipse(Rect);
    drawPath(p);
}

void TShapeEngine::drawPoints(const QPointF* Points, int Count) {
    if (pen_.style() == Qt::NoPen)
        return;
    for (int i = 0; i < Count; ++i) {
        QPainterPath p;
        // A zero-length path: StrokePath sees a dot whose extent is the pen's width.
        p.moveTo(Points[i]);
        p.lineTo(Points[i]);
        StrokePath(p, pen_);
    }
}

void TShapeEngine::drawPoints(const QPoint* Points, int Count) {
    for (int i = 0; i < Count; ++i) {
        const QPointF p(Points[i]);
        drawPoints(&p, 1);
    }
}

void TShapeEngine::drawPixmap(const QRectF& Target, const QPixmap& Pixmap, const QRectF& Source) {
    PaintImage(Target, Pixmap.toImage(), Source);
}

void TShapeEngine::drawImage(const QRectF& Target, const QImage& Image, const QRectF& Source,
                             Qt::ImageConversionFlags) {
    PaintImage(Target, Image, Source);
}

void TShapeEngine::drawTiledPixmap(const QRectF& Target, const QPixmap& Pixmap, const QPointF& Offset) {
    // Tiles are drawn as a texture brush filling Target, shifted so the tile's origin sits at
    // Target's corner minus Offset. A subclass sees them as a fill, not as PaintImage.
    QBrush tile(Pixmap.toImage());
    tile.setTransform(QTransform::fromTranslate(Target.x() - Offset.x(), Target.y() - Offset.y()));
    QPainterPath p;
    p.addRect(Target);
    FillPath(p, tile);
}

bool HasPartialAlpha(const QImage& Image) {
    if (!Image.hasAlphaChannel())
        return false;
    // Converted to non-premultiplied ARGB32 so that qAlpha reads each pixel's alpha directly.
    const QImage argb =
        Image.format() == QImage::Format_ARGB32 ? Image : Image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            const int a = qAlpha(line[x]);
            // Only alpha strictly between 0 and 255 counts. An image whose pixels are all fully
            // opaque or fully clear, such as a cut-out mask, gives false.
            if (a != 0 && a != 255)
                return true;
        }
    }
    return false;
}
