/*
 * Collects painted geometry into one QPainterPath instead of pixels. TPathRecorder is the paint
 * device and hands every painter the same TPathRecorderEngine, which receives the draw calls. The
 * engine keeps the transform, pen and brush from updateState, so each shape is mapped by the
 * transform in force when it is drawn. Brushed shapes add their area, and pens that are not
 * cosmetic and have a positive width add their stroke outline. Rectangles, ellipses, lines and the
 * integer overloads all funnel into drawPath, drawPolygon or Stroke, while pictures and points add
 * nothing. Path() exposes what has accumulated, and Clear empties it between recordings.
 */
#include "text/PathRecorder.h"

#include <QPaintEngine>
#include <QPainterPathStroker>
#include <QPolygonF>

#include <climits>

class TPathRecorderEngine final : public QPaintEngine {
  public:
    // Every feature is claimed so the painter hands over untransformed shapes and the transform
    // instead of emulating anything through pixels.
    TPathRecorderEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // The painter reports only the parts of its state that changed. Each kept value lasts until it
    // is flagged dirty again, so a shape drawn after a pen change uses the new pen with the
    // earlier transform.
    void updateState(const QPaintEngineState& State) override {
        const QPaintEngine::DirtyFlags f = State.state();
        if (f & DirtyTransform)
            Transform_ = State.transform();
        if (f & DirtyPen)
            Pen_ = State.pen();
        if (f & DirtyBrush)
            Brush_ = State.brush();
    }

    // A brushed path adds its own area, and a pen also adds its stroke outline. With neither, the
    // path leaves nothing behind.
    void drawPath(const QPainterPath& Path) override {
        if (Brush_.style() != Qt::NoBrush)
            Add(Path);
        Stroke(Path);
    }
    void drawPolygon(const QPointF* Points, int Count, PolygonDrawMode Mode) override {
        QPainterPath p;
        p.addPolygon(QPolygonF(QList<QPointF>(Points, Points + Count)));
        // PolylineMode is an open line, so only its stroke is kept, never a fill, even when a
        // brush is set. Every other mode closes the figure first.
        if (Mode != PolylineMode) {
            p.closeSubpath();
            if (Brush_.style() != Qt::NoBrush)
                Add(p);
        }
        Stroke(p);
    }
    // Integer points are copied to floating ones and sent through the QPointF overload, so both
    // overloads share the same fill and stroke rules.
    void drawPolygon(const QPoint* Points, int Count, PolygonDrawMode Mode) override {
        QList<QPointF> pts;
        pts.reserve(Count);
        for (int i = 0; i < Count; ++i)
            pts.append(QPointF(Points[i]));
        drawPolygon(pts.constData(), Count, Mode);
    }
    void drawRects(const QRectF* Rects, int Count) override {
        for (int i = 0; i < Count; ++i) {
            QPainterPath p;
            p.addRect(Rects[i]);
            drawPath(p);
        }
    }
    void drawRects(const QRect* Rects, int Count) override {
        for (int i = 0; i < Count; ++i) {
            const QRectF r(Rects[i]);
            drawRects(&r, 1);
        }
    }
    // Lines have no area, so only their stroke counts. Under a cosmetic or zero-width pen a line
    // records nothing.
    void drawLines(const QLineF* Lines, int Count) override {
        for (int i = 0; i < Count; ++i) {
            QPainterPath p;
            p.moveTo(Lines[i].p1());
            p.lineTo(Lines[i].p2());
            Stroke(p);
        }
    }
    void drawLines(const QLine* Lines, int Count) override {
        for (int i = 0; i < Count; ++i) {
            const QLineF l(Lines[i]);
            drawLines(&l, 1);
        }
    }
    void drawEllipse(const QRectF& R) override {
        QPainterPath p;
        p.addEllipse(R);
        drawPath(p);
    }
    // Pictures have no outline.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawPoints(const QPointF*, int) override {}
    void drawPoints(const QPoint*, int) override {}

    QPainterPath Recorded;

  private:
    // Every piece is mapped to device units here and given odd-even fill before it joins Recorded.
    // Nested contours, such as the two rings of a glyph like "O", therefore leave a hole.
    void Add(const QPainterPath& Path) {
        QPainterPath p = Transform_.isIdentity() ? Path : Transform_.map(Path);
        p.setFillRule(Qt::OddEvenFill);
        Recorded.addPath(p);
    }
    // A cosmetic or hairline pen has no area worth keeping.
    void Stroke(const QPainterPath& Path) {
        if (Pen_.style() == Qt::NoPen || Pen_.isCosmetic() || Pen_.widthF() <= 0)
            return;
        // The stroker takes its width, caps, joins and dashes from the pen. simplified() merges
        // the stroke where it overlaps itself, so odd-even filling does not punch holes where a
        // stroke crosses itself.
        QPainterPathStroker s(Pen_);
        Add(s.createStroke(Path).simplified());
    }

    QTransform Transform_;
    QPen Pen_;
    QBrush Brush_;
};

// A single engine is made here and lives as long as the device. Because of that, outlines from
// successive painters keep adding to the same path until Clear is called.
TPathRecorder::TPathRecorder(int Dpi, int Width, int Height)
    : Dpi_(Dpi), Width_(Width), Height_(Height), Engine_(std::make_unique<TPathRecorderEngine>()) {}

TPathRecorder::~TPathRecorder() = default;

QPaintEngine* TPathRecorder::paintEngine() const {
    return Engine_.get();
}

const QPainterPath& TPathRecorder::Path() const {
    return Engine_->Recorded;
}

void TPathRecorder::Clear() {
    Engine_->Recorded = QPainterPath();
}

// Width and Height are in device units, and the millimetre sizes are derived from Dpi and
// truncated. For example, 2480 units at 300 dpi gives int(2480 × 25.4 / 300) = int(209.97) = 209
// mm.
int TPathRecorder::metric(PaintDeviceMetric Metric) const {
    switch (Metric) {
    case PdmWidth:
        return Width_;
    case PdmHeight:
        return Height_;
    case PdmWidthMM:
        return int(Width_ * 25.4 / Dpi_);
    case PdmHeightMM:
        return int(Height_ * 25.4 / Dpi_);
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return Dpi_;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(QPaintDevice::devicePixelRatioFScale());
    default:
        return 0;
    }
}
