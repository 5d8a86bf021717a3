// TSvgWriter: a paint device that writes what is painted on it as an SVG 1.1 drawing. Shapes and
// glyphs become paths, pictures embedded PNG at their own pixels, gradients keep their transforms,
// hatches and textures become patterns, and clips become clip paths (Qt's own SVG writer drops the
// last two, which a label clipped to its outline cannot do without).
#pragma once

#include <QPaintDevice>
#include <QSizeF>
#include <QString>

#include <memory>

class TSvgEngine;

class TSvgWriter : public QPaintDevice {
  public:
    // A drawing SizeMm large whose units are Dpi to the inch; the file is written (replacing
    // FileName only once it is complete) when the painter ends.
    TSvgWriter(const QString& FileName, QSizeF SizeMm, int Dpi, const QString& Title = {});
    ~TSvgWriter() override;

    QPaintEngine* paintEngine() const override;
    // Why the file could not be written; empty when it was.
    QString Error() const;

  protected:
    int metric(PaintDeviceMetric Metric) const override;

  private:
    friend class TSvgEngine;
    QString fileName_;
    QSizeF sizeMm_;
    int dpi_;
    QString title_;
    QString error_;
    std::unique_ptr<TSvgEngine> engine_;
};
