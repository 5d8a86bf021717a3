// TPathRecorder: a paint device that keeps the outlines of what is painted on it instead of pixels.
// Filled shapes arrive as they are; glyphs arrive as their outlines, because the painter turns text
// into filled paths for an engine that does not draw text itself; wide strokes (underlines) are
// turned into their outline. Everything ends up in one path in device units.
#pragma once

#include <QPaintDevice>
#include <QPainterPath>

#include <memory>

class TPathRecorderEngine;

class TPathRecorder : public QPaintDevice {
  public:
    // Dpi is the device's resolution; Width and Height its size in device units.
    TPathRecorder(int Dpi, int Width, int Height);
    ~TPathRecorder() override;

    QPaintEngine* paintEngine() const override;
    // What was painted so far, odd-even filled, in device units.
    const QPainterPath& Path() const;
    void Clear();

  protected:
    int metric(PaintDeviceMetric Metric) const override;

  private:
    int Dpi_, Width_, Height_;
    std::unique_ptr<TPathRecorderEngine> Engine_;
};
