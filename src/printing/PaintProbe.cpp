/*
 * Implements the probe device. A painter on TPaintProbe draws into a TPaintProbeEngine, which gets
 * every shape and picture from TShapeEngine as a fill, a stroke or an image. For each one it
 * grades the brush or picture for alpha and appends the device-space bounds to Areas. The flags
 * and the areas add up across all painting until Clear resets them. The cache of scanned pictures,
 * keyed by QImage::cacheKey, survives Clear, so a picture drawn again is not scanned again.
 */
#include "printing/PaintProbe.h"

#include "printing/ShapeEngine.h"

#include <QGradient>
#include <QHash>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Transparent means the painting blends with what lies under it; PdfCannot means Qt's PDF writer
// would draw it wrong. Both start false, which is what a brush that paints nothing gives.
struct TAlpha {
    bool Transparent = false;
    bool PdfCannot = false;
};

TAlpha BrushAlpha(const QBrush& Brush, QHash<qint64, bool>& Images) {
    switch (Brush.style()) {
    case Qt::NoBrush:
        return {};
    case Qt::LinearGradientPattern:
    case Qt::RadialGradientPattern:
    case Qt::ConicalGradientPattern:
        // One stop below full alpha is enough. A gradient from opaque red to opaque blue gives
        // {false, false}; one whose last stop has alpha 128 gives {true, true}.
        for (const QGradientStop& s : Brush.gradient()->stops())
            if (s.second.alpha() < 255)
                return {true, true};
        return {};
    case Qt::TexturePattern: {
        const QImage image = Brush.textureImage();
        auto it = Images.find(image.cacheKey());
        if (it == Images.end())
            it = Images.insert(image.cacheKey(), HasPartialAlpha(image));
        return {*it, *it};
    }
    default:
        // Solid colours and the fill patterns land here. Partial alpha in the colour makes them
        // transparent, but the PDF writer keeps a colour's alpha, so PdfCannot stays false.
        return {Brush.color().alpha() < 255, false};
    }
}

} // namespace

class TPaintProbeEngine final : public TShapeEngine {
  public:
    bool Transparent = false;
    bool PdfCannot = false;
    std::vector<QRectF> Areas;

  protected:
    void FillPath(const QPainterPath& Path, const QBrush& Brush) override {
        Weigh(BrushAlpha(Brush, images_));
        Add(Transform().map(Path).boundingRect(), 0);
    }
    void StrokePath(const QPainterPath& Path, const QPen& Pen) override {
        Weigh(BrushAlpha(Pen.brush(), images_));
        // Half the width (mitred corners reach further) in device units; a cosmetic pen is one
        // device pixel wherever it goes.
        const qreal scale = std::sqrt(std::abs(Transform().determinant()));
        // Example: a 0.5 unit pen under a transform that scales by 10 is 5 device units. With Qt's
        // default mitre limit of 2, the rectangle grows by 5 × 2 / 2 + 1 = 6 on each side. A
        // cosmetic pen of width 0 counts as 1, giving 2.
        const qreal w = Pen.isCosmetic() ? std::max<qreal>(Pen.widthF(), 1) : Pen.widthF() * scale;
        Add(Transform().map(Path).boundingRect(), w * std::max<qreal>(Pen.miterLimit(), 1) / 2 + 1);
    }
    void PaintImage(const QRectF& Target, const QImage& Image, const QRectF&) override {
        auto it = images_.find(Image.cacheKey());
        if (it == images_.end())
            it = images_.insert(Image.cacheKey(), HasPartialAlpha(Image));
        // The writer gives a picture's alpha as a soft mask, which it does right.
        Weigh({*it, false});
        Add(Transform().mapRect(Target), 0);
    }

  private:
    void Weigh(TAlpha Alpha) {
        // Any composition mode other than SourceOver sets both flags, whatever the brush; an
        // opacity below 1 sets Transparent. The flags only ever turn on, never off, until Clear.
        const bool blend = Composition() != QPainter::CompositionMode_SourceOver;
        Transparent = Transparent || Alpha.Transparent || Opacity() < 1 || blend;
        PdfCannot = PdfCannot || Alpha.PdfCannot || blend;
    }
    void Add(QRectF Rect, qreal Grow) {
        // isNull means both width and height are zero, as a fill of a single point gives. A
        // stroked horizontal line has zero height but is not null, and it grows by its width
        // below.
        if (Rect.isNull())
            return;
        Rect.adjust(-Grow, -Grow, Grow, Grow);
        // What the painter clips away never reaches the page.
        for (const QPainterPath& c : ClipPaths())
            Rect &= c.boundingRect();
        if (Rect.isValid() && !Rect.isEmpty())
            Areas.push_back(Rect);
    }

    QHash<qint64, bool> images_;
};

TPaintProbe::TPaintProbe(int Dpi) : dpi_(Dpi), engine_(std::make_unique<TPaintProbeEngine>()) {}

TPaintProbe::~TPaintProbe() = default;

QPaintEngine* TPaintProbe::paintEngine() const {
    return engine_.get();
}

bool TPaintProbe::Transparent() const {
    return engine_->Transparent;
}

bool TPaintProbe::PdfCannot() const {
    return engine_->PdfCannot;
}

const std::vector<QRectF>& TPaintProbe::Areas() const {
    return engine_->Areas;
}

void TPaintProbe::Clear() {
    engine_->Transparent = false;
    engine_->PdfCannot = false;
    engine_->Areas.clear();
}

int TPaintProbe::metric(PaintDeviceMetric Metric) const {
    // Large enough that no painter clips what a label draws to the device's own rectangle.
    constexpr int kSide = 1 << 24;
    switch (Metric) {
    case PdmWidth:
    case PdmHeight:
        return kSide;
    case PdmWidthMM:
    case PdmHeightMM:
        // Millimetres across the side of kSide pixels at dpi_, with 25.4 mm an inch written as 254
        // / 10. qint64 is needed because 2^24 × 254 exceeds int. At 300 dpi: 16777216 × 254 / 3000
        // = 1420470 mm.
        return int(qint64(kSide) * 254 / (qint64(dpi_) * 10));
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return dpi_;
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    default:
        return QPaintDevice::metric(Metric);
    }
}
