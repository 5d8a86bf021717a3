// The printed look of one label design, drawn into any surface of the 2D layer: the print dialog,
// the preview and the headless tools all go through here so that a page shows the same thing
// wherever it is made.
#pragma once

#include <QImage>
#include <QPointF>
#include <QSize>

class TMediaBody;
class TMediaVersion;

namespace gp {
class Graphics;
}

enum class TFaceStyle {
    fsOutline, // the printout: the label's outline only, the paper shows through
    fsBody,    // the previews: the blank face filled, outlined, with its guides
    fsNone     // nothing of the body itself: only the clipped design, for targets that add the
               // outline their own way
};

// Draws the label with its top-left corner at Origin (in the surface's current world units, which
// the caller has set to millimetres): the face as Style says, then, clipped to the outline, the
// version's background over the label's size and its objects of visible layers in drawing order,
// without selection marks. Version may be none (the blank label). The clip and the world transform
// are as they were afterwards.
void DrawPrintedVersion(gp::Graphics& Graphics, const TMediaBody& Body, const TMediaVersion* Version,
                        QPointF Origin, TFaceStyle Style = TFaceStyle::fsOutline);

// Where the label sits on the page: the body's first print origin, (0, 0) when it has none.
QPointF PrintOrigin(const TMediaBody& Body);

// The pixel size of a label at Dpi: each side is Millimetres × Dpi / 25.4 rounded to the nearest
// whole pixel, at least 1 and at most MaxRenderSide.
inline constexpr int MaxRenderSide = 30000;
QSize RenderPixelSize(float WidthMm, float HeightMm, double Dpi);

// The label alone on a transparent bitmap of RenderPixelSize with its resolution set to Dpi,
// smoothed. A bitmap with a side above MaxRenderSide or more than MaxRenderPixels pixels (400 MB)
// is not made: the result is a null image.
inline constexpr qint64 MaxRenderPixels = 100'000'000;
QImage RenderVersionImage(const TMediaBody& Body, const TMediaVersion* Version, double Dpi,
                          TFaceStyle Style = TFaceStyle::fsOutline);
