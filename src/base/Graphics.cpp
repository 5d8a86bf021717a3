/*
 * Puts the gp drawing model on top of Qt. Free helpers give matrices the append/prepend vocabulary
 * and give paths GDI-style angles and figure joining. Brush only records filling parameters;
 * Graphics::FillPath turns each kind into a QBrush, or into a clipped paint in one or more passes.
 * Graphics keeps the page unit, scale, dpi and world transform, and each setter calls Apply to
 * rebuild the painter transform. Picture functions decode through QImageReader into ARGB32 and
 * return a null image on any failure.
 */
#include "base/Graphics.h"

#include "com/Com.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace gp {

namespace {

constexpr double kMmPerInch = 25.4;

double DegToRad(double d) {
    return d * M_PI / 180.0;
}
double RadToDeg(double r) {
    return r * 180.0 / M_PI;
}

// With no device the result is 96. For a QImage, dots per metre × 0.0254 is used (3780 gives
// 96.012). Otherwise the logical dpi is used, falling back to 96 when it is not positive.
float DeviceDpi(const QPaintDevice* device, bool x) {
    if (!device)
        return 96;
    if (auto* img = dynamic_cast<const QImage*>(device)) {
        const int dpm = x ? img->dotsPerMeterX() : img->dotsPerMeterY();
        if (dpm > 0)
            return static_cast<float>(dpm * 0.0254);
    }
    const int dpi = x ? device->logicalDpiX() : device->logicalDpiY();
    return dpi > 0 ? static_cast<float>(dpi) : 96.0f;
}

// The tile that makes Qt's plain tiling look like a mirrored wrap mode.
QImage MirroredTile(const QImage& image, int wrap) {
    // For FlipX the tile is twice as wide: the image on the left and its mirror on the right, so
    // plain repetition alternates them. A 100×50 image with FlipXY gives a 200×100 tile with four
    // quadrants.
    const bool fx = wrap == WrapTileFlipX || wrap == WrapTileFlipXY;
    const bool fy = wrap == WrapTileFlipY || wrap == WrapTileFlipXY;
    if (!fx && !fy)
        return image;
    const int w = image.width(), h = image.height();
    QImage tile(w * (fx ? 2 : 1), h * (fy ? 2 : 1), QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    QPainter p(&tile);
    // Source mode copies pixels, alpha included, instead of blending them over the transparent
    // fill.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, image);
    if (fx)
        p.drawImage(w, 0, image.mirrored(true, false));
    if (fy)
        p.drawImage(0, h, image.mirrored(false, true));
    if (fx && fy)
        p.drawImage(w, h, image.mirrored(true, true));
    return tile;
}

// Radius 1 around the origin, matching the radial gradient of radius 1 at (0, 0) in
// FillPathGradient.
QPainterPath UnitShape(Brush::Shape shape) {
    QPainterPath p;
    if (shape == Brush::Shape::Ellipse)
        p.addEllipse(QRectF(-1, -1, 2, 2));
    else
        p.addRect(QRectF(-1, -1, 2, 2));
    return p;
}

// Maps the square (-1, -1)–(1, 1) onto the brush's shape in world coordinates.
QTransform UnitToWorld(const Brush& b) {
    // Example: rect (10, 20, 40, 30) scales by (20, 15), then moves to the centre (30, 35). So
    // (-1, -1) lands on (10, 20) and (1, 1) on (50, 50), before ShapeTransform applies.
    const QRectF r = b.ShapeRect();
    QTransform m = QTransform::fromScale(r.width() / 2, r.height() / 2);
    m *= QTransform::fromTranslate(r.center().x(), r.center().y());
    return m * b.ShapeTransform();
}

QGradientStops Stops(ARGB from, ARGB to) {
    return {{0.0, ToQColor(from)}, {1.0, ToQColor(to)}};
}

} // namespace

QColor ToQColor(ARGB c) {
    return QColor::fromRgba(c);
}
ARGB FromQColor(const QColor& c) {
    return c.rgba();
}

void Multiply(QTransform& m, const QTransform& op, MatrixOrder order) {
    // Row vectors: in m * op, op applies after m.
    m = order == MatrixOrder::Append ? m * op : op * m;
}
void Translate(QTransform& m, double dx, double dy, MatrixOrder order) {
    Multiply(m, QTransform::fromTranslate(dx, dy), order);
}
void Rotate(QTransform& m, double degrees, MatrixOrder order) {
    QTransform r;
    r.rotate(degrees);
    Multiply(m, r, order);
}
void Scale(QTransform& m, double sx, double sy, MatrixOrder order) {
    Multiply(m, QTransform::fromScale(sx, sy), order);
}

// A new empty path. Qt's default fill rule is already odd-even; setting it explicitly would plant a
// move to (0, 0) in the empty path.
QPainterPath NewPath() {
    return QPainterPath();
}

namespace {
// True when the next add starts a new figure instead of joining the open one with a line: an empty
// path, a figure just started, or a figure already closed.
bool StartsFigure(const QPainterPath& path) {
    const int n = path.elementCount();
    // The last element being a move means the figure has no segment yet.
    if (n == 0 || path.elementAt(n - 1).isMoveTo())
        return true;
    int start = n - 1;
    while (start > 0 && !path.elementAt(start).isMoveTo())
        --start;
    // A figure that came back to its start (a full circle, say) is closed; arcs end there only up
    // to rounding.
    const auto a = path.elementAt(start), b = path.elementAt(n - 1);
    // More than two elements excludes a single segment that ends where it began. A figure closed
    // by closeSubpath also ends on its start point and counts as closed.
    return n - start > 2 && std::abs(a.x - b.x) < 1e-4 && std::abs(a.y - b.y) < 1e-4;
}
} // namespace

void AddArc(QPainterPath& path, const QRectF& rect, double startAngle, double sweepAngle) {
    const double rx = rect.width() / 2, ry = rect.height() / 2;
    // The angles name the point of the ellipse seen in that direction; Qt takes the angle of the
    // ellipse's parameter and turns the other way round.
    auto param = [&](double deg) {
        const double a = DegToRad(deg);
        // For a point (rx·cos t, ry·sin t) seen at angle a, tan a = ry·sin t / (rx·cos t). With rx
        // 100, ry 50 and 45°, the parameter is atan2(2, 1) ≈ 63.43°.
        return RadToDeg(std::atan2(rx * std::sin(a), ry * std::cos(a)));
    };
    double t0 = startAngle, sweep = sweepAngle;
    // Degenerate rects and full turns keep the given angles, since every parameter reaches every
    // direction.
    if (rx > 0 && ry > 0 && std::abs(sweepAngle) < 360) {
        t0 = param(startAngle);
        double t1 = param(startAngle + sweepAngle);
        double d = t1 - t0;
        // Adds the multiple of 360 that brings d closest to the requested sweep. Example: start 0,
        // sweep 270 gives t1 = -90 and d = -90; round((270 + 90) / 360) = 1, so d becomes 270, not
        // a quarter turn backwards.
        d += 360.0 * std::round((sweepAngle - d) / 360.0);
        sweep = d;
    }
    sweep = std::clamp(sweep, -360.0, 360.0);
    // Qt measures angles counter-clockwise, hence the negations. arcTo itself draws a line from
    // the current point to the arc's start, which gives the joining behaviour. arcMoveTo is needed
    // only when a new figure starts.
    if (StartsFigure(path))
        path.arcMoveTo(rect, -t0);
    path.arcTo(rect, -t0, -sweep);
}

void AddLine(QPainterPath& path, const QPointF& p1, const QPointF& p2) {
    if (StartsFigure(path))
        path.moveTo(p1);
    else
        path.lineTo(p1);
    path.lineTo(p2);
}

void AddBeziers(QPainterPath& path, const QPointF* points, int count) {
    if (count < 1)
        return;
    if (StartsFigure(path))
        path.moveTo(points[0]);
    else
        path.lineTo(points[0]);
    // Each segment takes three points after the start. Count 4 gives one curve, 7 gives two, and
    // leftover points short of a full triple are ignored.
    for (int i = 1; i + 2 < count; i += 3)
        path.cubicTo(points[i], points[i + 1], points[i + 2]);
}

void AddPolygon(QPainterPath& path, const QPointF* points, int count) {
    if (count < 1)
        return;
    // Unlike the other adds, a polygon always starts its own figure and closes it.
    path.moveTo(points[0]);
    for (int i = 1; i < count; ++i)
        path.lineTo(points[i]);
    path.closeSubpath();
}

bool IsVisible(const QPainterPath& path, const QPointF& p) {
    if (path.fillRule() == Qt::OddEvenFill)
        return path.contains(p);
    // Winding-filled paths are tested on a copy switched to odd-even, so the result always follows
    // alternate filling.
    QPainterPath copy = path;
    copy.setFillRule(Qt::OddEvenFill);
    return copy.contains(p);
}

QRectF WorldBounds(const QPainterPath& path, const QTransform& m) {
    return m.isIdentity() ? path.boundingRect() : m.map(path).boundingRect();
}

QPen Pen::ToQPen() const {
    QPen pen(ToQColor(color_));
    // A width of 0 or less becomes Qt's cosmetic pen of width 0, one device pixel wide at any
    // transform.
    pen.setWidthF(width_ > 0 ? width_ : 0);
    pen.setCosmetic(width_ <= 0);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    switch (dash_) {
    case DashDash:
        // Qt measures dash patterns in pen widths: with width 2, {3, 1} draws 6 units on and 2
        // off. Unknown dash values draw solid.
        pen.setDashPattern({3, 1});
        break;
    case DashDot:
        pen.setDashPattern({1, 1});
        break;
    case DashDashDot:
        pen.setDashPattern({3, 1, 1, 1});
        break;
    case DashDashDotDot:
        pen.setDashPattern({3, 1, 1, 1, 1, 1});
        break;
    default:
        pen.setStyle(Qt::SolidLine);
        break;
    }
    return pen;
}

Brush Brush::Solid(ARGB c) {
    Brush b;
    b.kind_ = Kind::Solid;
    b.c1_ = c;
    return b;
}

Brush Brush::Linear(QPointF p1, QPointF p2, ARGB c1, ARGB c2, int wrap) {
    Brush b;
    b.kind_ = Kind::Linear;
    b.p1_ = p1;
    b.p2_ = p2;
    b.c1_ = c1;
    b.c2_ = c2;
    b.wrap_ = wrap;
    return b;
}

Brush Brush::PathGradient(Shape shape, const QRectF& rect, const QTransform& shapeToWorld, ARGB centre,
                          ARGB surround) {
    Brush b;
    b.kind_ = Kind::PathGradient;
    b.shape_ = shape;
    b.rect_ = rect;
    b.shapeXf_ = shapeToWorld;
    b.c1_ = centre;
    b.c2_ = surround;
    return b;
}

Brush Brush::Hatch(int style, ARGB fore, ARGB back) {
    Brush b;
    b.kind_ = Kind::Hatch;
    b.hatch_ = style;
    b.c1_ = fore;
    b.c2_ = back;
    return b;
}

Brush Brush::Texture(const QImage& image, int wrap) {
    Brush b;
    // A null image leaves the brush at Kind::None, so FillPath paints nothing with it.
    if (image.isNull())
        return b;
    b.kind_ = Kind::Texture;
    b.image_ = image;
    b.wrap_ = (wrap >= WrapTile && wrap <= WrapClamp) ? wrap : WrapTile;
    return b;
}

void Brush::MultiplyTransform(const QTransform& m, MatrixOrder order) {
    Multiply(xf_, m, order);
}
void Brush::TranslateTransform(double dx, double dy, MatrixOrder order) {
    Translate(xf_, dx, dy, order);
}
void Brush::RotateTransform(double degrees, MatrixOrder order) {
    Rotate(xf_, degrees, order);
}
void Brush::ScaleTransform(double sx, double sy, MatrixOrder order) {
    Scale(xf_, sx, sy, order);
}
void Brush::TranslateShape(double dx, double dy) {
    // Appended, so the move happens after shapeXf_, in world space.
    Translate(shapeXf_, dx, dy, MatrixOrder::Append);
}

QPainterPath Brush::ShapePath() const {
    QPainterPath p = NewPath();
    if (shape_ == Shape::Ellipse)
        p.addEllipse(rect_);
    else
        p.addRect(rect_);
    return shapeXf_.map(p);
}

Graphics::Graphics(QPaintDevice* device)
    : owned_(std::make_unique<QPainter>(device)), painter_(owned_.get()) {
    dpiX_ = DeviceDpi(device, true);
    dpiY_ = DeviceDpi(device, false);
    Apply();
}

// base_ records the borrowed painter's transform. Apply composes on top of it, and the destructor
// puts it back.
Graphics::Graphics(QPainter* painter) : painter_(painter), base_(painter->transform()) {
    dpiX_ = DeviceDpi(painter->device(), true);
    dpiY_ = DeviceDpi(painter->device(), false);
    Apply();
}

Graphics::~Graphics() {
    // An owned painter is destroyed with the object, so it needs no restoring.
    if (!owned_)
        painter_->setTransform(base_);
}

QPaintDevice* Graphics::Device() const {
    return painter_->device();
}

void Graphics::SetPageUnit(Unit u) {
    unit_ = u;
    Apply();
}

void Graphics::SetPageScale(float s) {
    scale_ = s;
    Apply();
}

void Graphics::SetDpi(float x, float y) {
    dpiX_ = x;
    dpiY_ = y;
    Apply();
}

void Graphics::SetWorldTransform(const QTransform& m) {
    world_ = m;
    Apply();
}

void Graphics::TranslateWorldTransform(double dx, double dy, MatrixOrder order) {
    Translate(world_, dx, dy, order);
    Apply();
}

void Graphics::RotateWorldTransform(double degrees, MatrixOrder order) {
    Rotate(world_, degrees, order);
    Apply();
}

void Graphics::ScaleWorldTransform(double sx, double sy, MatrixOrder order) {
    Scale(world_, sx, sy, order);
    Apply();
}

void Graphics::MultiplyWorldTransform(const QTransform& m, MatrixOrder order) {
    Multiply(world_, m, order);
    Apply();
}

QTransform Graphics::PageTransform() const {
    if (unit_ == Unit::Millimetre)
        return QTransform::fromScale(dpiX_ / kMmPerInch * scale_, dpiY_ / kMmPerInch * scale_);
    return QTransform::fromScale(scale_, scale_);
}

void Graphics::TransformPointsPageToDevice(QPointF* points, int count) const {
    // Only the page part applies; the world transform is left out.
    const QTransform page = PageTransform();
    for (int i = 0; i < count; ++i)
        points[i] = page.map(points[i]);
}

void Graphics::Apply() {
    // A point passes through world, then page, then the borrowed painter's own transform.
    painter_->setTransform(world_ * PageTransform() * base_);
}

void Graphics::SetClip(const QPainterPath& path) {
    painter_->setClipPath(path, Qt::ReplaceClip);
}

void Graphics::IntersectClip(const QPainterPath& path) {
    // With no active clip the path simply becomes the clip.
    painter_->setClipPath(path, painter_->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

void Graphics::ResetClip() {
    painter_->setClipping(false);
}

void Graphics::SetSmoothing(bool antialias) {
    painter_->setRenderHint(QPainter::Antialiasing, antialias);
}

void Graphics::SetInterpolation(bool smooth) {
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

// Qt samples pixel centres already, which is what a half-pixel offset asks for.
void Graphics::SetPixelOffsetHalf(bool) {}

void Graphics::SetTextAntialias(bool on) {
    textAntialias_ = on;
    painter_->setRenderHint(QPainter::TextAntialiasing, on);
}

void Graphics::FillPath(const Brush& brush, const QPainterPath& path) {
    QPainter& p = *painter_;
    switch (brush.GetKind()) {
    case Brush::Kind::None:
        return;
    case Brush::Kind::Solid:
        p.fillPath(path, ToQColor(brush.Color1()));
        return;
    case Brush::Kind::Linear: {
        QLinearGradient g(brush.P1(), brush.P2());
        g.setStops(Stops(brush.Color1(), brush.Color2()));
        // FlipX and FlipXY reflect and Clamp pads. Tile, FlipY and unknown values repeat.
        switch (brush.Wrap()) {
        case WrapTileFlipX:
        case WrapTileFlipXY:
            g.setSpread(QGradient::ReflectSpread);
            break;
        case WrapClamp:
            g.setSpread(QGradient::PadSpread);
            break;
        default:
            g.setSpread(QGradient::RepeatSpread);
            break;
        }
        QBrush b(g);
        // The gradient's points are in brush space; the brush transform maps them to world space.
        b.setTransform(brush.Transform());
        p.fillPath(path, b);
        return;
    }
    case Brush::Kind::PathGradient:
        FillPathGradient(brush, path);
        return;
    case Brush::Kind::Hatch: {
        // The background colour fills first, then the pattern draws in the foreground colour.
        // Out-of-range styles fall back to horizontal lines.
        p.fillPath(path, ToQColor(brush.Color2()));
        static constexpr Qt::BrushStyle styles[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::BDiagPattern,
                                                    Qt::FDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        const int s = brush.HatchStyleValue();
        QBrush b(ToQColor(brush.Color1()), (s >= 0 && s < 6) ? styles[s] : Qt::HorPattern);
        // Hatches keep their spacing in device pixels whatever the scale, as printers and screens
        // expect of a pattern.
        bool invertible = false;
        // The painter's inverse cancels page and world scaling for the pattern. If the transform
        // is singular the pattern stays in user space.
        const QTransform inv = p.transform().inverted(&invertible);
        if (invertible)
            b.setTransform(inv);
        p.fillPath(path, b);
        return;
    }
    case Brush::Kind::Texture: {
        if (brush.Wrap() == WrapClamp) {
            FillClampedTexture(brush, path);
            return;
        }
        // Repeat tiling is all Qt offers, so mirrored wraps use the pre-mirrored tile from
        // MirroredTile.
        QBrush b(MirroredTile(brush.Image(), brush.Wrap()));
        b.setTransform(brush.Transform());
        p.fillPath(path, b);
        return;
    }
    }
}

void Graphics::FillPathGradient(const Brush& brush, const QPainterPath& path) {
    QPainter& p = *painter_;
    const QTransform m = UnitToWorld(brush);
    // A rect with no width or height gives a singular map, and nothing is painted.
    if (!m.isInvertible())
        return;
    // save/restore keeps the extra clipping from outliving this fill.
    p.save();
    // Nothing is painted outside the gradient's own shape.
    p.setClipPath(m.map(UnitShape(brush.GradientShape())),
                  p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    if (brush.GradientShape() == Brush::Shape::Ellipse) {
        // The gradient is built in unit space; the brush transform m stretches it onto the
        // ellipse. Pad keeps the surround colour up to the clipped boundary.
        QRadialGradient g(QPointF(0, 0), 1.0);
        g.setStops(Stops(brush.Color1(), brush.Color2()));
        g.setSpread(QGradient::PadSpread);
        QBrush b(g);
        b.setTransform(m);
        p.fillPath(path, b);
    } else {
        // Over a rectangle the colour runs linearly from the centre to each side: four triangles,
        // each a linear gradient towards its side.
        static const QPointF corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        static const QPointF sides[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
        // Holds the clip that already includes the gradient shape, so each triangle can start
        // again from it.
        const QPainterPath clip = p.clipPath();
        for (int i = 0; i < 4; ++i) {
            QPainterPath tri;
            tri.moveTo(0, 0);
            tri.lineTo(corners[i]);
            tri.lineTo(corners[(i + 1) % 4]);
            tri.closeSubpath();
            // Reset to the saved clip first; otherwise each triangle would intersect the previous
            // one and leave nothing.
            p.setClipPath(clip);
            p.setClipPath(m.map(tri), Qt::IntersectClip);
            // From the centre to the middle of side i. In the top triangle, for example, the
            // colour depends only on vertical distance, reaching the surround colour at the top
            // edge.
            QLinearGradient g(QPointF(0, 0), sides[i]);
            g.setStops(Stops(brush.Color1(), brush.Color2()));
            QBrush b(g);
            b.setTransform(m);
            p.fillPath(path, b);
        }
    }
    p.restore();
}

void Graphics::FillClampedTexture(const Brush& brush, const QPainterPath& path) {
    QPainter& p = *painter_;
    p.save();
    p.setClipPath(path, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    // Brush space is mapped by the brush transform, then by the current world/page transform. The
    // image is drawn once at brush space's origin, so nothing is painted outside it.
    p.setTransform(brush.Transform() * p.transform());
    p.drawImage(QPointF(0, 0), brush.Image());
    p.restore();
}

void Graphics::DrawPath(const Pen& pen, const QPainterPath& path) {
    painter_->strokePath(path, pen.ToQPen());
}

void Graphics::DrawBeziers(const Pen& pen, const QPointF* points, int count) {
    QPainterPath path = NewPath();
    AddBeziers(path, points, count);
    DrawPath(pen, path);
}

void Graphics::DrawRectangle(const Pen& pen, const QRectF& rect) {
    QPainterPath path = NewPath();
    path.addRect(rect);
    DrawPath(pen, path);
}

void Graphics::FillRectangle(const Brush& brush, const QRectF& rect) {
    QPainterPath path = NewPath();
    path.addRect(rect);
    FillPath(brush, path);
}

void Graphics::DrawImage(const QImage& image, const QRectF& dest) {
    if (!image.isNull())
        painter_->drawImage(dest, image);
}

void Graphics::DrawImage(const QImage& image, const QRectF& dest, const QRectF& source) {
    if (!image.isNull())
        painter_->drawImage(dest, image, source);
}

void Graphics::DrawString(const QString& text, const QFont& font, const Brush& brush, const QPointF& origin) {
    painter_->setFont(font);
    // Only Color1 is used, whatever the brush's kind, and the pen and font stay set on the painter
    // afterwards.
    painter_->setPen(ToQColor(brush.Color1()));
    const QFontMetricsF fm(font, painter_->device());
    // origin is the text's top-left. drawText takes the baseline, so the ascent is added.
    painter_->drawText(origin + QPointF(0, fm.ascent()), text);
}

void Graphics::DrawString(const QString& text, const QFont& font, const Brush& brush, const QRectF& layout,
                          int alignFlags) {
    painter_->setFont(font);
    painter_->setPen(ToQColor(brush.Color1()));
    painter_->drawText(layout, alignFlags, text);
}

void InstallDecodingLimit(int megabytes) {
    // The limit is in megabytes and applies process-wide to every QImageReader.
    QImageReader::setAllocationLimit(megabytes);
}

namespace {
QImage Decode(QIODevice* io) {
    QImageReader reader(io);
    // Orientation tags are ignored, so pixels keep their stored order. The result is always ARGB32
    // (not premultiplied).
    reader.setAutoTransform(false);
    QImage img = reader.read();
    if (img.isNull())
        return {};
    return img.convertToFormat(QImage::Format_ARGB32);
}
} // namespace

QImage LoadImageFile(const QString& fileName) {
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return Decode(&f);
}

QImage LoadImageData(const QByteArray& data) {
    QBuffer buf;
    buf.setData(data);
    if (!buf.open(QIODevice::ReadOnly))
        return {};
    return Decode(&buf);
}

QImage LoadImageStream(IStream* stream) {
    std::vector<std::uint8_t> bytes;
    // Streams longer than int's range give a null image.
    if (!ReadWholeStream(stream, bytes) || bytes.size() > std::size_t(std::numeric_limits<int>::max()))
        return {};
    return LoadImageData(QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
}

QImage BitmapFromArgb(int width, int height, int stride, const std::uint8_t* data) {
    if (width <= 0 || height <= 0 || !data || stride < width * 4)
        return {};
    QImage img(width, height, QImage::Format_ARGB32);
    if (img.isNull())
        return {};
    // Rows are copied one by one because stride may include padding. Width 10 with stride 48
    // copies 40 bytes a row and skips 8.
    for (int y = 0; y < height; ++y)
        std::memcpy(img.scanLine(y), data + std::size_t(y) * std::size_t(stride), std::size_t(width) * 4);
    return img;
}

QImage CloneArea(const QImage& image, const QRect& area) {
    // The area is clipped to the image, so an area wholly outside gives a null image.
    const QRect r = area.intersected(image.rect());
    if (r.isEmpty())
        return {};
    return image.copy(r);
}

QImage RotateFlip(const QImage& image, int type) {
    if (image.isNull())
        return {};
    QImage out = image;
    // The low two bits give quarter turns, clockwise on the y-down image. Bit 4 then mirrors the
    // rotated result horizontally: type 6 turns 180° and mirrors, which flips vertically.
    const int rot = type & 3;
    if (rot) {
        QTransform t;
        t.rotate(90.0 * rot);
        out = out.transformed(t);
    }
    if (type & 4)
        out = out.mirrored(true, false);
    return out;
}

QByteArray EncodePng(const QImage& image, int level) {
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    QImageWriter writer(&buf, "png");
    if (level >= 0) {
        // The PNG writer takes a quality from 100 (no compression) down to 0 (level 9).
        const int l = std::clamp(level, 0, 9);
        // Example: level 6 gives quality 100 − 61 = 39, and level 9 gives 9.
        writer.setQuality(100 - (l * 91 + 8) / 9);
    }
    if (!writer.write(image))
        return {};
    return bytes;
}

bool SavePngToStream(const QImage& image, IStream* stream, int level) {
    if (!stream)
        return false;
    const QByteArray bytes = EncodePng(image, level);
    if (bytes.isEmpty())
        return false;
    ULONG written = 0;
    // An empty encoding, a failed write, or a short write all return false.
    return SUCCEEDED(stream->Write(bytes.constData(), ULONG(bytes.size()), &written)) &&
           written == ULONG(bytes.size());
}

QImage NewBitmap(int width, int height, double dpiX, double dpiY) {
    // Sizes below 1 become 1. 96 dpi becomes 3780 dots per metre, which DeviceDpi reads back as
    // 96.012.
    QImage img(std::max(width, 1), std::max(height, 1), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    img.setDotsPerMeterX(qRound(dpiX / 0.0254));
    img.setDotsPerMeterY(qRound(dpiY / 0.0254));
    return img;
}

} // namespace gp
