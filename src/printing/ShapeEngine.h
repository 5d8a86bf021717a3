// A paint engine for devices that keep shapes instead of pixels. The painter hands it untransformed
// shapes with the transform, never pixels it emulated; the engine brings every shape down to a path
// that is filled or stroked and every picture to an image with its target rectangle, and keeps the
// state a subclass needs to write or weigh them.
#pragma once

#include <QBrush>
#include <QImage>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QTransform>

#include <vector>

class TShapeEngine : public QPaintEngine {
  public:
    // Every feature is claimed so that the painter emulates nothing through pixels.
    TShapeEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState& State) override;

    void drawPath(const QPainterPath& Path) override;
    void drawPolygon(const QPointF* Points, int Count, PolygonDrawMode Mode) override;
    void drawPolygon(const QPoint* Points, int Count, PolygonDrawMode Mode) override;
    void drawRects(const QRectF* Rects, int Count) override;
    void drawRects(const QRect* Rects, int Count) override;
    void drawLines(const QLineF* Lines, int Count) override;
    void drawLines(const QLine* Lines, int Count) override;
    void drawEllipse(const QRectF& Rect) override;
    void drawPoints(const QPointF* Points, int Count) override;
    void drawPoints(const QPoint* Points, int Count) override;
    void drawPixmap(const QRectF& Target, const QPixmap& Pixmap, const QRectF& Source) override;
    void drawImage(const QRectF& Target, const QImage& Image, const QRectF& Source,
                   Qt::ImageConversionFlags Flags) override;
    void drawTiledPixmap(const QRectF& Target, const QPixmap& Pixmap, const QPointF& Offset) override;
    // Text arrives through the base class, which turns glyphs into a path filled with the pen's
    // brush.

  protected:
    // Path is in the painter's coordinates; Transform() takes it to the device.
    virtual void FillPath(const QPainterPath& Path, const QBrush& Brush) = 0;
    virtual void StrokePath(const QPainterPath& Path, const QPen& Pen) = 0;
    // Source (in the image's pixels) of Image goes into Target (painter coordinates).
    virtual void PaintImage(const QRectF& Target, const QImage& Image, const QRectF& Source) = 0;

    const QTransform& Transform() const { return transform_; }
    qreal Opacity() const { return opacity_; }
    QPainter::CompositionMode Composition() const { return composition_; }
    // The clip in device coordinates, each path intersecting the ones before; empty when the
    // painter does not clip. ClipSerial changes whenever the clip does.
    const std::vector<QPainterPath>& ClipPaths() const;
    int ClipSerial() const { return clipSerial_; }

  private:
    void SetClip(const QPainterPath& DevicePath, Qt::ClipOperation Operation);

    QTransform transform_;
    QPen pen_;
    QBrush brush_;
    qreal opacity_ = 1;
    QPainter::CompositionMode composition_ = QPainter::CompositionMode_SourceOver;
    std::vector<QPainterPath> clip_;
    bool clipEnabled_ = false;
    int clipSerial_ = 0;
};

// True when some pixel of Image is neither fully opaque nor fully transparent: only then does
// drawing it need transparency rather than a mask.
bool HasPartialAlpha(const QImage& Image);
