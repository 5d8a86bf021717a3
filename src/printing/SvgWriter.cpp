/*
 * Turns painting into an SVG file: TSvgWriter is the paint device, and its TSvgEngine receives
 * every shape as a path and every picture as an image. Each fill, stroke or picture becomes one
 * element appended to body_ in device coordinates, while gradients, patterns, clip paths and
 * PNG-encoded pictures go into defs_ under ids from a single counter. begin clears both, and end
 * assembles the document with a millimetre size and a viewBox in dots, writing it in one step
 * through QSaveFile. The writer's Error holds the reason when that write fails.
 */
#include "printing/SvgWriter.h"

#include "base/Graphics.h"
#include "printing/ShapeEngine.h"

#include <QGradient>
#include <QHash>
#include <QPainterPathStroker>
#include <QSaveFile>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Numbers to a thousandth of a unit (a ten-thousandth of a millimetre at the usual 254 units to the
// inch), without trailing zeros.
QString Num(double V) {
    // NaN and infinities become 0, so a degenerate transform cannot write text that is not a
    // number.
    if (!std::isfinite(V))
        return QStringLiteral("0");
    // Three decimals with trailing zeros stripped: 1.500 gives "1.5", 2.000 gives "2", and -0.0001
    // rounds to "-0.000", trims to "-0" and is written as "0".
    QString s = QString::number(V, 'f', 3);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

QString Colour(const QColor& C) {
    // Two hex digits per channel with alpha left out; every caller writes alpha as a separate
    // opacity.
    return QStringLiteral("#%1%2%3")
        .arg(C.red(), 2, 16, QLatin1Char('0'))
        .arg(C.green(), 2, 16, QLatin1Char('0'))
        .arg(C.blue(), 2, 16, QLatin1Char('0'));
}

QString Matrix(const QTransform& M) {
    // SVG's matrix(a b c d e f) takes Qt's m11, m12, m21, m22, dx, dy in this order, since both
    // map x' = a x + c y + e.
    return QStringLiteral("matrix(%1 %2 %3 %4 %5 %6)")
        .arg(Num(M.m11()), Num(M.m12()), Num(M.m21()), Num(M.m22()), Num(M.dx()), Num(M.dy()));
}

QString Escaped(QString Text) {
    return Text.toHtmlEscaped();
}

// A subpath that ends where it started is closed, so that a stroke joins there instead of
// putting two caps on it.
QString PathData(const QPainterPath& Path) {
    QString d;
    d.reserve(Path.elementCount() * 16);
    QPointF start;
    auto point = [&](double X, double Y) {
        d += Num(X);
        d += QLatin1Char(' ');
        d += Num(Y);
    };
    const int n = Path.elementCount();
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element e = Path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            d += QLatin1Char('M');
            point(e.x, e.y);
            start = QPointF(e.x, e.y);
            break;
        case QPainterPath::LineToElement:
            d += QLatin1Char('L');
            point(e.x, e.y);
            break;
        case QPainterPath::CurveToElement:
            // A cubic is three elements: this one holds the first control point, the next two the
            // second control point and the end; they are written as one C and skipped, and a curve
            // cut short writes nothing.
            if (i + 2 < n) {
                const QPainterPath::Element c2 = Path.elementAt(i + 1), to = Path.elementAt(i + 2);
                d += QLatin1Char('C');
                point(e.x, e.y);
                d += QLatin1Char(' ');
                point(c2.x, c2.y);
                d += QLatin1Char(' ');
                point(to.x, to.y);
                i += 2;
            }
            break;
        case QPainterPath::CurveToDataElement:
            break;
        }
        // After a curve i already points at its end point, so this checks the element that really
        // ends the subpath.
        const bool last = i + 1 >= n || Path.elementAt(i + 1).type == QPainterPath::MoveToElement;
        // A subpath ending on its start, as in M0 0 L10 0 L10 10 L0 0, gets Z; a lone MoveTo never
        // does.
        if (last && e.type != QPainterPath::MoveToElement) {
            const QPainterPath::Element end = Path.elementAt(i);
            if (std::abs(end.x - start.x()) < 1e-9 && std::abs(end.y - start.y()) < 1e-9)
                d += QLatin1Char('Z');
        }
    }
    return d;
}

QString FillRule(const QPainterPath& Path) {
    return Path.fillRule() == Qt::OddEvenFill ? QStringLiteral("evenodd") : QStringLiteral("nonzero");
}

// How much of a cell each of Qt's dense patterns covers.
double DenseCoverage(Qt::BrushStyle Style) {
    // Dense patterns are written as a solid colour whose opacity is scaled by the coverage, so an
    // opaque colour in Dense4Pattern fills at opacity 0.5; every other style keeps full coverage.
    switch (Style) {
    case Qt::Dense1Pattern:
        return 0.94;
    case Qt::Dense2Pattern:
        return 0.88;
    case Qt::Dense3Pattern:
        return 0.63;
    case Qt::Dense4Pattern:
        return 0.5;
    case Qt::Dense5Pattern:
        return 0.37;
    case Qt::Dense6Pattern:
        return 0.12;
    case Qt::Dense7Pattern:
        return 0.06;
    default:
        return 1;
    }
}

// The lines of a hatch in its 8 x 8 cell; the diagonals run on into the corners of the next cells
// so that the tiles join.
QString HatchLines(Qt::BrushStyle Style) {
    // Horizontal and vertical lines sit half a unit in, so a one-unit stroke covers the cell's
    // first row or column; the cross patterns are two subpaths in one d.
    const QString hor = QStringLiteral("M0 0.5H8"), ver = QStringLiteral("M0.5 0V8");
    // Each diagonal starts a unit before the cell and ends a unit after it, so its stroke reaches
    // the corners without a gap.
    const QString b = QStringLiteral("M-1 9L9 -1"), f = QStringLiteral("M-1 -1L9 9");
    switch (Style) {
    case Qt::HorPattern:
        return hor;
    case Qt::VerPattern:
        return ver;
    case Qt::CrossPattern:
        return hor + ver;
    case Qt::BDiagPattern:
        return b;
    case Qt::FDiagPattern:
        return f;
    case Qt::DiagCrossPattern:
        return b + f;
    default:
        return {};
    }
}

// A fill or stroke paint; the default, "none" at full opacity, draws nothing.
struct TPaint {
    QString Value = QStringLiteral("none");
    double Opacity = 1;
};

} // namespace

class TSvgEngine final : public TShapeEngine {
  public:
    explicit TSvgEngine(TSvgWriter& Writer) : writer_(Writer) {}

    bool begin(QPaintDevice*) override {
        // All output of a previous painting is dropped, so the writer can be painted again.
        defs_.clear();
        body_.clear();
        images_.clear();
        clipRef_.clear();
        // -1 never equals the clip serial, which starts at 0, so the first clip always writes its
        // defs.
        clipSerial_ = -1;
        next_ = 0;
        return true;
    }

    // The file is written only here, and its success becomes the painter's end result.
    bool end() override { return Write(); }

  protected:
    void FillPath(const QPainterPath& Path, const QBrush& Brush) override {
        // Shapes are written in device coordinates, so the path is mapped here rather than given a
        // transform attribute.
        const QPainterPath device = Transform().map(Path);
        if (device.isEmpty())
            return;
        const TPaint paint = PaintFor(Brush);
        QString e = QStringLiteral("<path d=\"%1\" fill=\"%2\"").arg(PathData(device), paint.Value);
        if (paint.Opacity < 1)
            e += QStringLiteral(" fill-opacity=\"%1\"").arg(Num(paint.Opacity));
        // Only even-odd needs saying; nonzero is SVG's default fill rule.
        if (device.fillRule() == Qt::OddEvenFill)
            e += QStringLiteral(" fill-rule=\"evenodd\"");
        Emit(e, true);
    }

    void StrokePath(const QPainterPath& Path, const QPen& Pen) override {
        const QTransform& m = Transform();
        // A cosmetic pen, or one of width 0 or less, is drawn at its width but at least one device
        // unit, whatever the transform.
        const bool cosmetic = Pen.isCosmetic() || Pen.widthF() <= 0;
        // True for a rotation with uniform scale, reflected or not: m11 = m22 and m12 = -m21, or
        // m11 = -m22 and m12 = m21; adding 1 keeps qFuzzyCompare usable for near-zero terms.
        const bool similar = (qFuzzyCompare(m.m11(), m.m22()) && qFuzzyCompare(m.m12() + 1, -m.m21() + 1)) ||
                             (qFuzzyCompare(m.m11(), -m.m22()) && qFuzzyCompare(m.m12() + 1, m.m21() + 1));
        // A pen under scale(2, 3) fails this and is filled as its outline; type() beyond TxRotate
        // rules out shear and projection.
        if (!cosmetic && !(similar && m.type() <= QTransform::TxRotate)) {
            // A pen under skew or uneven scale is no longer of one width: its outline is the shape.
            QPainterPathStroker stroker(Pen);
            QPainterPath outline = stroker.createStroke(Path);
            outline.setFillRule(Qt::WindingFill);
            FillPath(outline, Pen.brush());
            return;
        }
        // Under a similar transform the width scales by the square root of the determinant's
        // magnitude: a uniform scale of 2 has determinant 4 and doubles it, a rotation leaves it.
        const double width = cosmetic ? std::max<double>(Pen.widthF(), 1)
                                      : Pen.widthF() * std::sqrt(std::abs(m.determinant()));
        const QPainterPath device = m.map(Path);
        const TPaint paint = PaintFor(Pen.brush());
        QString e = QStringLiteral("<path d=\"%1\" fill=\"none\" stroke=\"%2\" stroke-width=\"%3\"")
                        .arg(PathData(device), paint.Value, Num(width));
        if (paint.Opacity < 1)
            e += QStringLiteral(" stroke-opacity=\"%1\"").arg(Num(paint.Opacity));
        switch (Pen.capStyle()) {
        case Qt::SquareCap:
            e += QStringLiteral(" stroke-linecap=\"square\"");
            break;
        case Qt::RoundCap:
            e += QStringLiteral(" stroke-linecap=\"round\"");
            break;
        default:
            break; // butt, SVG's own default
        }
        switch (Pen.joinStyle()) {
        case Qt::BevelJoin:
            e += QStringLiteral(" stroke-linejoin=\"bevel\"");
            break;
        case Qt::RoundJoin:
            e += QStringLiteral(" stroke-linejoin=\"round\"");
            break;
        default:
            // Miter joins keep Qt's miter limit, raised to 1 because SVG allows no smaller limit.
            e += QStringLiteral(" stroke-linejoin=\"miter\" stroke-miterlimit=\"%1\"")
                     .arg(Num(std::max<double>(Pen.miterLimit(), 1)));
            break;
        }
        // Dashes are multiplied by the device width: a pattern of 4 and 2 pen widths at width 0.5
        // gives "2 1", and the offset scales the same way.
        if (Pen.style() != Qt::SolidLine) {
            // Qt gives dashes in pen widths.
            QStringList dashes;
            for (qreal v : Pen.dashPattern())
                dashes << Num(v * width);
            // An empty pattern writes no dash attributes, so the line stays solid.
            if (!dashes.isEmpty())
                e += QStringLiteral(" stroke-dasharray=\"%1\" stroke-dashoffset=\"%2\"")
                         .arg(dashes.join(QLatin1Char(' ')), Num(Pen.dashOffset() * width));
        }
        Emit(e, true);
    }

    void PaintImage(const QRectF& Target, const QImage& Image, const QRectF& Source) override {
        // Source is widened to whole pixels and cut to the image; nothing is drawn when nothing is
        // left or the target is empty.
        const QRect src = Source.toAlignedRect() & Image.rect();
        if (src.isEmpty() || Target.isEmpty())
            return;
        const QString id = ImageId(Image, src);
        // Maps the pixel grid onto Target, then by the painter's transform: 100 x 50 pixels into a
        // 20 x 10 target at (5, 5) scale by 0.2 and move by (5, 5) before Transform() applies.
        const QTransform m =
            QTransform::fromScale(Target.width() / src.width(), Target.height() / src.height()) *
            QTransform::fromTranslate(Target.x(), Target.y()) * Transform();
        // The use element carries its own transform, so Emit wraps a clipped one in a group.
        Emit(QStringLiteral("<use xlink:href=\"#%1\" transform=\"%2\"").arg(id, Matrix(m)), false);
    }

  private:
    // One counter for every kind keeps each id in the document distinct; the letter only tells
    // kinds apart.
    QString NewId(QChar Kind) { return Kind + QString::number(++next_); }

    // The element, closed, with the painter's opacity and clip. A clip path on an element with its
    // own transform would be read in the transformed space, so such an element goes into a group.
    void Emit(QString Element, bool DeviceSpace) {
        // The painter's opacity applies on top of any fill or stroke opacity.
        if (Opacity() < 1)
            Element += QStringLiteral(" opacity=\"%1\"").arg(Num(Opacity()));
        const QString clip = ClipRef();
        if (clip.isEmpty()) {
            body_ += Element + QStringLiteral("/>\n");
        } else if (DeviceSpace) {
            body_ += Element + QStringLiteral(" clip-path=\"%1\"/>\n").arg(clip);
        } else {
            body_ += QStringLiteral("<g clip-path=\"%1\">").arg(clip) + Element + QStringLiteral("/></g>\n");
        }
    }

    // Each path of the clip intersects the ones before: a clip path clipped by the previous one.
    QString ClipRef() {
        const std::vector<QPainterPath>& clip = ClipPaths();
        if (clip.empty())
            return {};
        // Clip defs are written again only when the clip changed since the last element; earlier
        // clip defs stay in defs_.
        if (ClipSerial() != clipSerial_) {
            clipSerial_ = ClipSerial();
            QString previous;
            // Each clipPath is clipped by the previous one, so the last id stands for the
            // intersection: two paths write c1, then c2 clipped by c1, and elements refer to c2.
            for (const QPainterPath& p : clip) {
                const QString id = NewId(QLatin1Char('c'));
                defs_ += QStringLiteral("<clipPath id=\"%1\" clipPathUnits=\"userSpaceOnUse\"").arg(id);
                if (!previous.isEmpty())
                    defs_ += QStringLiteral(" clip-path=\"url(#%1)\"").arg(previous);
                defs_ += QStringLiteral("><path d=\"%1\" clip-rule=\"%2\"/></clipPath>\n")
                             .arg(PathData(p), FillRule(p));
                previous = id;
            }
            clipRef_ = QStringLiteral("url(#%1)").arg(previous);
        }
        return clipRef_;
    }

    // Each picture once, at its own pixels, however often it is drawn.
    QString ImageId(const QImage& Image, const QRect& Source) {
        // The key joins the image's cache key with the source rectangle, so an image drawn with
        // the same crop is stored once and different crops separately.
        const QString key = QStringLiteral("%1:%2,%3,%4,%5")
                                .arg(Image.cacheKey())
                                .arg(Source.x())
                                .arg(Source.y())
                                .arg(Source.width())
                                .arg(Source.height());
        auto it = images_.find(key);
        if (it != images_.end())
            return *it;
        // The image is copied only when part of it is used.
        const QImage pixels = Source == Image.rect() ? Image : Image.copy(Source);
        const QString id = NewId(QLatin1Char('i'));
        // Stored as a PNG data URI at its own pixel size; the use element that draws it scales it.
        defs_ += QStringLiteral("<image id=\"%1\" width=\"%2\" height=\"%3\" preserveAspectRatio=\"none\" "
                                "xlink:href=\"data:image/png;base64,%4\"/>\n")
                     .arg(id)
                     .arg(pixels.width())
                     .arg(pixels.height())
                     .arg(QString::fromLatin1(gp::EncodePng(pixels).toBase64()));
        images_.insert(key, id);
        return id;
    }

    // Gradients and patterns are given in the painter's coordinates with the brush's transform;
    // the shapes that use them are written in device coordinates, so the painter's transform joins in.
    TPaint PaintFor(const QBrush& Brush) {
        // Brush transform first, then the painter's, since QTransform maps row vectors left to
        // right.
        const QTransform toDevice = Brush.transform() * Transform();
        switch (Brush.style()) {
        case Qt::NoBrush:
            return {};
        case Qt::LinearGradientPattern:
        case Qt::RadialGradientPattern: {
            const QGradient& g = *Brush.gradient();
            // Every gradient brush writes a new definition, even when an equal one was written
            // before.
            const QString id = NewId(QLatin1Char('g'));
            QString spread = QStringLiteral("pad");
            if (g.spread() == QGradient::ReflectSpread)
                spread = QStringLiteral("reflect");
            else if (g.spread() == QGradient::RepeatSpread)
                spread = QStringLiteral("repeat");
            if (g.type() == QGradient::LinearGradient) {
                const auto& l = static_cast<const QLinearGradient&>(g);
                defs_ +=
                    QStringLiteral("<linearGradient id=\"%1\" gradientUnits=\"userSpaceOnUse\" x1=\"%2\" "
                                   "y1=\"%3\" x2=\"%4\" y2=\"%5\"")
                        .arg(id, Num(l.start().x()), Num(l.start().y()), Num(l.finalStop().x()),
                             Num(l.finalStop().y()));
            } else {
                const auto& r = static_cast<const QRadialGradient&>(g);
                defs_ +=
                    QStringLiteral("<radialGradient id=\"%1\" gradientUnits=\"userSpaceOnUse\" cx=\"%2\" "
                                   "cy=\"%3\" r=\"%4\" fx=\"%5\" fy=\"%6\"")
                        .arg(id, Num(r.center().x()), Num(r.center().y()), Num(r.radius()),
                             Num(r.focalPoint().x()), Num(r.focalPoint().y()));
            }
            // userSpaceOnUse with gradientTransform keeps the gradient's own coordinates and lets
            // the matrix carry them to the device.
            defs_ += QStringLiteral(" spreadMethod=\"%1\" gradientTransform=\"%2\">")
                         .arg(spread, Matrix(toDevice));
            // Each stop carries its colour's alpha, so the paint itself is returned at full
            // opacity.
            for (const QGradientStop& s : g.stops())
                defs_ += QStringLiteral("<stop offset=\"%1\" stop-color=\"%2\" stop-opacity=\"%3\"/>")
                             .arg(Num(s.first), Colour(s.second), Num(s.second.alphaF()));
            defs_ += g.type() == QGradient::LinearGradient ? QStringLiteral("</linearGradient>\n")
                                                           : QStringLiteral("</radialGradient>\n");
            return {QStringLiteral("url(#%1)").arg(id), 1};
        }
        case Qt::ConicalGradientPattern: {
            // Not drawn by this program; the first colour stands in.
            const QGradientStops stops = Brush.gradient()->stops();
            // With no stops black is used, and the colour's alpha becomes the paint's opacity.
            const QColor c = stops.isEmpty() ? QColor(Qt::black) : stops.first().second;
            return {Colour(c), c.alphaF()};
        }
        case Qt::TexturePattern: {
            const QImage image = Brush.textureImage();
            if (image.isNull())
                return {};
            const QString pixels = ImageId(image, image.rect());
            const QString id = NewId(QLatin1Char('p'));
            // The tile is the image's size and reuses the stored picture, carried to the device by
            // toDevice.
            defs_ +=
                QStringLiteral("<pattern id=\"%1\" patternUnits=\"userSpaceOnUse\" width=\"%2\" "
                               "height=\"%3\" patternTransform=\"%4\"><use xlink:href=\"#%5\"/></pattern>\n")
                    .arg(id)
                    .arg(image.width())
                    .arg(image.height())
                    .arg(Matrix(toDevice), pixels);
            return {QStringLiteral("url(#%1)").arg(id), 1};
        }
        case Qt::HorPattern:
        case Qt::VerPattern:
        case Qt::CrossPattern:
        case Qt::BDiagPattern:
        case Qt::FDiagPattern:
        case Qt::DiagCrossPattern: {
            const QColor c = Brush.color();
            const QString id = NewId(QLatin1Char('p'));
            // The 8 x 8 cell and one-unit lines are in brush space, scaled by toDevice with the
            // rest of the pattern; the colour's alpha goes into stroke-opacity.
            defs_ +=
                QStringLiteral("<pattern id=\"%1\" patternUnits=\"userSpaceOnUse\" width=\"8\" height=\"8\" "
                               "patternTransform=\"%2\"><path d=\"%3\" stroke=\"%4\" stroke-width=\"1\" "
                               "stroke-opacity=\"%5\" fill=\"none\"/></pattern>\n")
                    .arg(id, Matrix(toDevice), HatchLines(Brush.style()), Colour(c), Num(c.alphaF()));
            return {QStringLiteral("url(#%1)").arg(id), 1};
        }
        default: {
            const QColor c = Brush.color();
            return {Colour(c), c.alphaF() * DenseCoverage(Brush.style())};
        }
        }
    }

    bool Write() {
        const QSizeF mm = writer_.sizeMm_;
        // Dots per millimetre: 254 dpi gives 10, so a 210 x 297 mm page gets viewBox 0 0 2100
        // 2970, while width and height in mm keep its printed size.
        const double k = writer_.dpi_ / 25.4;
        QString out;
        out += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n");
        out += QStringLiteral(
                   "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                   "version=\"1.1\" width=\"%1mm\" height=\"%2mm\" viewBox=\"0 0 %3 %4\">\n")
                   .arg(Num(mm.width()), Num(mm.height()), Num(mm.width() * k), Num(mm.height() * k));
        out += QStringLiteral("<title>%1</title>\n<desc>Zarvello</desc>\n").arg(Escaped(writer_.title_));
        if (!defs_.isEmpty())
            out += QStringLiteral("<defs>\n") + defs_ + QStringLiteral("</defs>\n");
        out += body_;
        out += QStringLiteral("</svg>\n");
        // QSaveFile replaces the target only on commit, so a failed write leaves any earlier file
        // as it was.
        QSaveFile file(writer_.fileName_);
        if (!file.open(QIODevice::WriteOnly)) {
            writer_.error_ = file.errorString();
            return false;
        }
        const QByteArray bytes = out.toUtf8();
        // A short write or a failed commit is a failure, reported with the file's error string.
        if (file.write(bytes) != bytes.size() || !file.commit()) {
            writer_.error_ = file.errorString();
            return false;
        }
        writer_.error_.clear();
        return true;
    }

    TSvgWriter& writer_;
    QString defs_;
    QString body_;
    QHash<QString, QString> images_;
    QString clipRef_;
    int clipSerial_ = -1;
    int next_ = 0;
};

// Dpi is kept at 1 or more so the dots-per-millimetre factor is never 0; the engine is made here,
// bound to this writer.
TSvgWriter::TSvgWriter(const QString& FileName, QSizeF SizeMm, int Dpi, const QString& Title)
    : fileName_(FileName), sizeMm_(SizeMm), dpi_(std::max(1, Dpi)), title_(Title),
      engine_(std::make_unique<TSvgEngine>(*this)) {}

TSvgWriter::~TSvgWriter() = default;

QPaintEngine* TSvgWriter::paintEngine() const {
    return engine_.get();
}

QString TSvgWriter::Error() const {
    return error_;
}

int TSvgWriter::metric(PaintDeviceMetric Metric) const {
    const double k = dpi_ / 25.4;
    switch (Metric) {
    case PdmWidth:
        // Pixel sizes round up so a partial dot still counts: 100.05 mm at 254 dpi is 1000.5 dots,
        // reported as 1001; no size goes below 1.
        return std::max(1, int(std::ceil(sizeMm_.width() * k)));
    case PdmHeight:
        return std::max(1, int(std::ceil(sizeMm_.height() * k)));
    // Millimetre sizes are rounded to the nearest whole millimetre.
    case PdmWidthMM:
        return std::max(1, int(std::lround(sizeMm_.width())));
    case PdmHeightMM:
        return std::max(1, int(std::lround(sizeMm_.height())));
    // Logical and physical resolution are the same, so painter units on this device are dots.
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
