#include "printing/VersionRender.h"

#include "base/Graphics.h"
#include "document/oMediaBody.h"
#include "document/oMediaVersion.h"
#include "objects/oDrawObject.h"

#include <cmath>

void DrawPrintedVersion(gp::Graphics& Graphics, const TMediaBody& Body, const TMediaVersion* Version,
                        QPointF Origin, TFaceStyle Style) {
    const QTransform saved = Graphics.WorldTransform();
    Graphics.TranslateWorldTransform(Origin.x(), Origin.y(), gp::MatrixOrder::Append);
    if (Style == TFaceStyle::fsBody)
        Body.DrawBody(Graphics);
    else if (Style == TFaceStyle::fsOutline)
        Body.DrawOutline(Graphics);
    if (Version) {
        Body.ClipTo(Graphics);
        Version->DrawBackground(Graphics, Body.Width, Body.Height);
        if (Version->DrawObjects)
            Version->DrawObjects->Paint(Graphics, 3);
        Graphics.ResetClip();
    }
    Graphics.SetWorldTransform(saved);
}

QPointF PrintOrigin(const TMediaBody& Body) {
    if (Body.OriginCount() == 0)
        return {0, 0};
    const TOrigin& o = Body.OriginAt(0);
    return {o.X, o.Y};
}

namespace {
int PixelsFor(float Mm, double Dpi) {
    const double px = std::round(double(Mm) * Dpi / 25.4);
    // NaN and damage in a file end up here too: keep the bitmap within reason.
    if (!(px >= 1))
        return 1;
    return px > MaxRenderSide ? MaxRenderSide + 1 : int(px);
}
} // namespace

QSize RenderPixelSize(float WidthMm, float HeightMm, double Dpi) {
    return {PixelsFor(WidthMm, Dpi), PixelsFor(HeightMm, Dpi)};
}

QImage RenderVersionImage(const TMediaBody& Body, const TMediaVersion* Version, double Dpi,
                          TFaceStyle Style) {
    const QSize size = RenderPixelSize(Body.Width, Body.Height, Dpi);
    if (size.width() > MaxRenderSide || size.height() > MaxRenderSide ||
        qint64(size.width()) * size.height() > MaxRenderPixels)
        return {};
    QImage image = gp::NewBitmap(size.width(), size.height(), Dpi, Dpi);
    {
        gp::Graphics g(&image);
        // The bitmap keeps its resolution in whole dots per metre; draw at the exact one.
        g.SetDpi(float(Dpi), float(Dpi));
        g.SetPageUnit(gp::Unit::Millimetre);
        g.SetPageScale(1);
        g.SetSmoothing(true);
        g.SetInterpolation(true);
        g.SetTextAntialias(true);
        DrawPrintedVersion(g, Body, Version, {0, 0}, Style);
    }
    return image;
}
