// TPaintProbe: a paint device that draws nothing and tells what the painting would need: whether
// any of it is transparent (a colour, gradient or picture with partial alpha, an opacity below
// one, a blend other than plain painting over), whether Qt's PDF writer would get it wrong (it
// paints gradients with partial alpha opaque, and knows no blends), and where on the device it
// would paint.
//
// A spooler that meets transparency in a print job rasterises the whole page; the print job asks
// the probe which parts of a label need it and puts only those onto the page as pictures. PDF
// files do the same for what their writer cannot draw.
#pragma once

#include <QPaintDevice>
#include <QRectF>

#include <memory>
#include <vector>

class TPaintProbeEngine;

class TPaintProbe : public QPaintDevice {
  public:
    // Dpi device units a inch (the device is as large as anything painted needs).
    explicit TPaintProbe(int Dpi);
    ~TPaintProbe() override;

    QPaintEngine* paintEngine() const override;
    bool Transparent() const;
    // Transparency a PDF cannot be given by Qt's writer.
    bool PdfCannot() const;
    // The bounds of each thing painted, in device units; a stroke's bounds include its width.
    const std::vector<QRectF>& Areas() const;
    void Clear();

  protected:
    int metric(PaintDeviceMetric Metric) const override;

  private:
    int dpi_;
    std::unique_ptr<TPaintProbeEngine> engine_;
};
