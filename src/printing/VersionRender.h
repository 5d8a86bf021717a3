// The printed look of one label design, drawn into any surface of the 2D layer: the print dialog,
// the preview and the headless tools all go through here so that a page shows the same thing
// wherever it is made.
#pragma once

#include <QImage>
#include <QPointF>
#include <QSize>

#include <memory>

class QPageLayout;
class QPdfWriter;
class QString;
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

// Which parts of a design go onto a surface as pictures rather than as they are drawn.
enum class TFlatten {
    flNone,
    // What Qt's PDF writer cannot draw (gradients with partial alpha, which it paints opaque): PDF
    // files.
    flPdfCannot,
    // Everything that needs transparency: print jobs, since a spooler that meets transparency
    // rasterises the whole page.
    flTransparent
};

// The flattened parts of one design at one resolution (see TDrawOptions::Cache).
class TFlatCache;
std::shared_ptr<TFlatCache> NewFlatCache();

// How a label goes onto a surface.
struct TDrawOptions {
    TFaceStyle Face = TFaceStyle::fsOutline;
    // Rich text as glyphs that PDF and SVG keep as text and outlines; otherwise as the bitmap the
    // label window shows.
    bool GlyphText = false;
    // Each part of the design that Flatten names goes onto the surface as an opaque picture, at
    // FlattenDpi (at least; more for a picture of finer pixels), of the label as it looks there on
    // white paper, clipped to where that part paints; everything else as it is drawn.
    TFlatten Flatten = TFlatten::flNone;
    double FlattenDpi = 300;
    // Where the pictures of one design are kept between the labels of a sheet: every label of it
    // looks the same, so each part is weighed and drawn once, and a PDF holds each picture once.
    // None: each label on its own.
    std::shared_ptr<TFlatCache> Cache;
};

// Draws the label with its top-left corner at Origin (in the surface's current world units, which
// the caller has set to millimetres): the face as the options say, then, clipped to the outline,
// the version's background over the label's size and its objects of visible layers in drawing
// order, without selection marks. Version may be none (the blank label). The clip and the world
// transform are as they were afterwards.
void DrawPrintedVersion(gp::Graphics& Graphics, const TMediaBody& Body, const TMediaVersion* Version,
                        QPointF Origin, const TDrawOptions& Options);
inline void DrawPrintedVersion(gp::Graphics& Graphics, const TMediaBody& Body, const TMediaVersion* Version,
                               QPointF Origin, TFaceStyle Style = TFaceStyle::fsOutline) {
    TDrawOptions options;
    options.Face = Style;
    DrawPrintedVersion(Graphics, Body, Version, Origin, options);
}

// Rich text drawn as glyphs into its frame, laid out exactly as the bitmap the object draws for the
// same surface, so that the text keeps its lines wherever it goes.
class TDrawRichText;
void DrawRichTextGlyphs(gp::Graphics& Graphics, const TDrawRichText& Text);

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

// A PDF titled Title whose page is the whole paper of Page, at 1,200 dpi: labels are laid out from
// the paper's corner, never inside page margins of the writer's.
void SetUpPaperPdf(QPdfWriter& Writer, const QString& Title, const QPageLayout& Page);
// How print and PDF draw: in millimetres, shapes, picture scaling and text smoothed, pictures kept
// lossless.
void SetUpPrintGraphics(gp::Graphics& Graphics);
