// The 2D graphics layer every painting, hit test and picture operation goes through. It gives the
// drawing code the model it was designed for — a millimetre page unit with a page scale, a world
// transform applied before the page transform, ARGB pens and brushes with gradient, path-gradient,
// hatch and texture fillings — on top of QPainter, QPainterPath, QTransform and QImage.
//
// Matrices follow the row-vector convention of QTransform: "append" is m = m * op (op applies after
// m), "prepend" is m = op * m (op applies first).
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QTransform>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class IStream;

namespace gp {

using ARGB = std::uint32_t; // 0xAARRGGBB

enum class MatrixOrder { Prepend = 0, Append = 1 };
enum class Unit { Pixel, Millimetre };

enum WrapMode : int { WrapTile = 0, WrapTileFlipX = 1, WrapTileFlipY = 2, WrapTileFlipXY = 3, WrapClamp = 4 };
enum DashStyle : int { DashSolid = 0, DashDash = 1, DashDot = 2, DashDashDot = 3, DashDashDotDot = 4 };
enum HatchStyle : int {
    HatchHorizontal = 0,
    HatchVertical = 1,
    HatchForwardDiagonal = 2,
    HatchBackwardDiagonal = 3,
    HatchCross = 4,
    HatchDiagonalCross = 5
};

QColor ToQColor(ARGB c);
ARGB FromQColor(const QColor& c);

// Matrix helpers in the append/prepend vocabulary.
void Multiply(QTransform& m, const QTransform& op, MatrixOrder order);
void Translate(QTransform& m, double dx, double dy, MatrixOrder order = MatrixOrder::Prepend);
void Rotate(QTransform& m, double degrees, MatrixOrder order = MatrixOrder::Prepend);
void Scale(QTransform& m, double sx, double sy, MatrixOrder order = MatrixOrder::Prepend);

// Paths. QPainterPath already fills odd-even (alternate), as the drawing code expects.
QPainterPath NewPath();
// An arc of the ellipse bounded by rect, from startAngle sweeping sweepAngle degrees; positive
// angles turn clockwise on a y-down surface, measured to the actual point on the ellipse. Joins the
// open figure with a line like every other add.
void AddArc(QPainterPath& path, const QRectF& rect, double startAngle, double sweepAngle);
// A line from p1 to p2, joined to the open figure by a line from its last point.
void AddLine(QPainterPath& path, const QPointF& p1, const QPointF& p2);
// Cubic Béziers: points[0] starts, then three points a segment.
void AddBeziers(QPainterPath& path, const QPointF* points, int count);
void AddPolygon(QPainterPath& path, const QPointF* points, int count);
// Point visibility on the fill area (alternate filling).
bool IsVisible(const QPainterPath& path, const QPointF& p);
QRectF WorldBounds(const QPainterPath& path, const QTransform& m = {});

class Pen {
  public:
    Pen() = default;
    Pen(ARGB color, float width, int dashStyle = DashSolid)
        : color_(color), width_(width), dash_(dashStyle) {}
    void SetColor(ARGB c) { color_ = c; }
    void SetWidth(float w) { width_ = w; }
    void SetDashStyle(int s) { dash_ = s; }
    ARGB Color() const { return color_; }
    float Width() const { return width_; }
    int Dash() const { return dash_; }
    // Width 0 is a cosmetic pen: one device pixel at any scale.
    QPen ToQPen() const;

  private:
    ARGB color_ = 0xFF000000;
    float width_ = 1;
    int dash_ = DashSolid;
};

class Brush {
  public:
    enum class Kind { None, Solid, Linear, PathGradient, Hatch, Texture };
    enum class Shape { Rectangle, Ellipse };

    Brush() = default;
    static Brush Solid(ARGB c);
    // Colour c1 at p1 running to c2 at p2 (perpendicular bands), repeated or mirrored beyond.
    static Brush Linear(QPointF p1, QPointF p2, ARGB c1, ARGB c2, int wrap = WrapTile);
    // Centre colour at the centre of the shape running to the surround colour on its boundary,
    // nothing painted outside it. The shape is rect (or the ellipse in rect) mapped by shapeToWorld.
    static Brush PathGradient(Shape shape, const QRectF& rect, const QTransform& shapeToWorld, ARGB centre,
                              ARGB surround);
    // Hatch lines in the foreground colour on the background colour.
    static Brush Hatch(int style, ARGB fore, ARGB back);
    static Brush Texture(const QImage& image, int wrap = WrapTile);

    Kind GetKind() const { return kind_; }
    bool IsNone() const { return kind_ == Kind::None; }

    // The brush transform (linear gradients and textures): brush space to world space.
    const QTransform& Transform() const { return xf_; }
    void SetTransform(const QTransform& m) { xf_ = m; }
    void MultiplyTransform(const QTransform& m, MatrixOrder order = MatrixOrder::Prepend);
    void TranslateTransform(double dx, double dy, MatrixOrder order = MatrixOrder::Prepend);
    void RotateTransform(double degrees, MatrixOrder order = MatrixOrder::Prepend);
    void ScaleTransform(double sx, double sy, MatrixOrder order = MatrixOrder::Prepend);
    // Path gradients: translate the gradient shape in world space.
    void TranslateShape(double dx, double dy);

    // Data for the painter.
    ARGB Color1() const { return c1_; }
    ARGB Color2() const { return c2_; }
    int Wrap() const { return wrap_; }
    int HatchStyleValue() const { return hatch_; }
    QPointF P1() const { return p1_; }
    QPointF P2() const { return p2_; }
    Shape GradientShape() const { return shape_; }
    const QRectF& ShapeRect() const { return rect_; }
    const QTransform& ShapeTransform() const { return shapeXf_; }
    QPainterPath ShapePath() const; // in world coordinates
    const QImage& Image() const { return image_; }

  private:
    Kind kind_ = Kind::None;
    ARGB c1_ = 0, c2_ = 0;
    int wrap_ = WrapTile;
    int hatch_ = 0;
    QPointF p1_, p2_;
    Shape shape_ = Shape::Rectangle;
    QRectF rect_;
    QTransform shapeXf_;
    QTransform xf_;
    QImage image_;
};

// A drawing surface: a QPainter seen through page unit, page scale and world transform, with the
// device transform = world × page.
class Graphics {
  public:
    // Paints on the device (a QImage with dots-per-metre set, a printer, the path recorder).
    explicit Graphics(QPaintDevice* device);
    // Paints through a painter somebody else owns; its current transform is taken as the device
    // origin (e.g. a widget's painter already offset for scrolling).
    explicit Graphics(QPainter* painter);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    QPainter& Painter() { return *painter_; }
    QPaintDevice* Device() const;

    void SetPageUnit(Unit u);
    Unit PageUnit() const { return unit_; }
    void SetPageScale(float s);
    float PageScale() const { return scale_; }
    float DpiX() const { return dpiX_; }
    float DpiY() const { return dpiY_; }
    // Logical DPI used in place of the device's (metafile-like targets).
    void SetDpi(float x, float y);

    QTransform WorldTransform() const { return world_; }
    void SetWorldTransform(const QTransform& m);
    void ResetWorldTransform() { SetWorldTransform({}); }
    void TranslateWorldTransform(double dx, double dy, MatrixOrder order = MatrixOrder::Prepend);
    void RotateWorldTransform(double degrees, MatrixOrder order = MatrixOrder::Prepend);
    void ScaleWorldTransform(double sx, double sy, MatrixOrder order = MatrixOrder::Prepend);
    void MultiplyWorldTransform(const QTransform& m, MatrixOrder order = MatrixOrder::Prepend);
    // Page units to device pixels (and the whole world → device transform).
    QTransform PageTransform() const;
    QTransform DeviceTransform() const { return world_ * PageTransform(); }
    QPointF PageToDevice(const QPointF& p) const { return PageTransform().map(p); }
    void TransformPointsPageToDevice(QPointF* points, int count) const;

    // Clip to a path given in world coordinates (as transformed now); ResetClip removes it.
    void SetClip(const QPainterPath& path);
    void IntersectClip(const QPainterPath& path);
    void ResetClip();

    void SetSmoothing(bool antialias);
    void SetInterpolation(bool smooth);
    void SetPixelOffsetHalf(bool half);
    void SetTextAntialias(bool on);
    bool TextAntialias() const { return textAntialias_; }

    void FillPath(const Brush& brush, const QPainterPath& path);
    void DrawPath(const Pen& pen, const QPainterPath& path);
    void DrawBeziers(const Pen& pen, const QPointF* points, int count);
    void DrawRectangle(const Pen& pen, const QRectF& rect);
    void FillRectangle(const Brush& brush, const QRectF& rect);
    void DrawImage(const QImage& image, const QRectF& dest);
    void DrawImage(const QImage& image, const QRectF& dest, const QRectF& source);
    void DrawString(const QString& text, const QFont& font, const Brush& brush, const QPointF& origin);
    void DrawString(const QString& text, const QFont& font, const Brush& brush, const QRectF& layout,
                    int alignFlags = Qt::AlignLeft | Qt::AlignTop);

  private:
    void Apply();
    void FillPathGradient(const Brush& brush, const QPainterPath& path);
    void FillClampedTexture(const Brush& brush, const QPainterPath& path);

    std::unique_ptr<QPainter> owned_;
    QPainter* painter_ = nullptr;
    QTransform base_;
    Unit unit_ = Unit::Pixel;
    float scale_ = 1;
    float dpiX_ = 96, dpiY_ = 96;
    QTransform world_;
    bool textAntialias_ = true;
};

// Pictures. Loading never throws: a file or stream that cannot be decoded gives a null image.
// Decoding is bounded by an allocation limit so a hostile picture cannot exhaust memory.
void InstallDecodingLimit(int megabytes = 512);
QImage LoadImageFile(const QString& fileName);
QImage LoadImageData(const QByteArray& data);
QImage LoadImageStream(IStream* stream);
// A 32-bit ARGB bitmap of the given buffer (copied). stride in bytes.
QImage BitmapFromArgb(int width, int height, int stride, const std::uint8_t* data);
QImage CloneArea(const QImage& image, const QRect& area);
// Types 0–7: rotate none/90/180/270 clockwise, then 4–7 with a horizontal flip first. 4 flips
// horizontally, 6 vertically.
QImage RotateFlip(const QImage& image, int type);
// PNG encoding; level 0–9 (zlib), -1 the encoder's default.
QByteArray EncodePng(const QImage& image, int level = -1);
bool SavePngToStream(const QImage& image, IStream* stream, int level = -1);
// A QImage for painting on with a given resolution: ARGB32 premultiplied, transparent, dpi set.
QImage NewBitmap(int width, int height, double dpiX = 96, double dpiY = 96);

} // namespace gp
