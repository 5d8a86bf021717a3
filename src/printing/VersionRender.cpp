#include "printing/VersionRender.h"

#include "base/Exceptions.h"
#include "base/Graphics.h"
#include "document/oMediaBody.h"
#include "document/oMediaVersion.h"
#include "objects/oDrawImage.h"
#include "objects/oDrawObject.h"
#include "printing/PaintProbe.h"
#include "text/oDrawRichText.h"

#include <QPageLayout>
#include <QPdfWriter>

#include <cmath>
#include <functional>
#include <optional>

namespace {

// One thing drawn on the label, in drawing order: the background, then each object of a visible
// layer. Opaque marks what needs no weighing: rich text without a box, whose colours carry no alpha.
struct TStep {
    std::function<void(gp::Graphics&)> Draw;
    bool Opaque = false;
    // The resolution of a picture the step draws (pixels an inch as it lies on the label), which a
    // flattened copy of it keeps.
    double OwnDpi = 0;
    void operator()(gp::Graphics& G) const { Draw(G); }
};

// Pixels an inch of Image stretched over Mm millimetres, the finer of the two directions.
double DpiOf(const QImage& Image, QSizeF Mm) {
    if (Image.isNull() || !(Mm.width() > 0) || !(Mm.height() > 0))
        return 0;
    return std::max(Image.width() / Mm.width(), Image.height() / Mm.height()) * 25.4;
}

// A flattened part of a print larger than this (a whole A4 sheet at 600 dpi is about 35 million
// pixels) is drawn at a lower resolution instead of exhausting memory.
constexpr double kMaxFlatPixels = 40'000'000;

void DrawObject(gp::Graphics& Graphics, const TDrawObject& Obj, bool Glyphs) {
    if (Glyphs)
        if (const auto* text = dynamic_cast<const TDrawRichText*>(&Obj)) {
            text->DrawBox(Graphics);
            DrawRichTextGlyphs(Graphics, *text);
            return;
        }
    Obj.Draw(Graphics);
}

std::vector<TStep> DesignSteps(const TMediaBody& Body, const TMediaVersion& Version, bool Glyphs) {
    std::vector<TStep> steps;
    // A stretched background picture has its pixels on the label; a centred or tiled one at the
    // surface's resolution.
    const bool stretched = Version.BackgroundKind == bkImage && Version.BackgroundMode >= 1 &&
                           Version.BackgroundMode <= 3 && Version.BackgroundImage;
    // No background, or an opaque colour, needs no weighing either.
    const bool plain = Version.BackgroundKind == bkNone ||
                       (Version.BackgroundKind == bkColor && Version.BackgroundAlpha >= 255);
    steps.push_back(
        {[&Body, &Version](gp::Graphics& G) { Version.DrawBackground(G, Body.Width, Body.Height); }, plain,
         stretched ? DpiOf(*Version.BackgroundImage, QSizeF(Body.Width, Body.Height)) : 0});
    if (Version.DrawObjects)
        for (const TDrawObject* obj : Version.DrawObjects->DrawOrder)
            if (Version.DrawObjects->Layers.IsVisible(obj->Layer)) {
                const auto* picture = dynamic_cast<const TDrawImage*>(obj);
                const auto* text = dynamic_cast<const TDrawRichText*>(obj);
                steps.push_back({[obj, Glyphs](gp::Graphics& G) { DrawObject(G, *obj, Glyphs); },
                                 text && !text->BoxFormat,
                                 picture && picture->Image
                                     ? DpiOf(*picture->Image, QSizeF(obj->Width, obj->Height))
                                     : 0});
            }
    return steps;
}

// What a step paints on the label (millimetres, within the outline's bounds) and whether it needs
// transparency. The probe takes the target's resolution: what depends on it (a background picture
// at its physical size) lands the same.
struct TWeighed {
    bool Transparent = false;
    bool PdfCannot = false;
    std::vector<QRectF> Areas;
};

TWeighed Weigh(const TStep& Step, const gp::Graphics& Target, const TMediaBody& Body) {
    TPaintProbe probe(std::max(1, int(std::lround(Target.DpiX()))));
    QTransform toMm;
    {
        gp::Graphics g(&probe);
        g.SetDpi(Target.DpiX(), Target.DpiY());
        SetUpPrintGraphics(g);
        Body.ClipTo(g);
        Step(g);
        toMm = g.PageTransform().inverted();
    }
    TWeighed w;
    w.Transparent = probe.Transparent();
    w.PdfCannot = probe.PdfCannot();
    for (const QRectF& a : probe.Areas())
        w.Areas.push_back(toMm.mapRect(a));
    return w;
}

// A step as it goes onto a flattened surface: drawn as it is, or as Picture (over Grid, clipped to
// Where, in the label's millimetres).
struct TFlatPart {
    bool Flat = false;
    QImage Picture;
    QRectF Grid;
    QPainterPath Where;
};

} // namespace

class TFlatCache {
  public:
    // The parts of the steps of one design drawn one way; a different design or way starts afresh.
    std::vector<std::optional<TFlatPart>>& For(const TMediaBody& Body, const TMediaVersion& Version,
                                               TFlatten Flatten, double Dpi, float TargetDpi) {
        const TKey key{&Body, &Version, Flatten, Dpi, TargetDpi};
        if (!(key == key_)) {
            key_ = key;
            parts_.clear();
        }
        return parts_;
    }

  private:
    struct TKey {
        const TMediaBody* Body = nullptr;
        const TMediaVersion* Version = nullptr;
        TFlatten Flatten = TFlatten::flNone;
        double Dpi = 0;
        float TargetDpi = 0;
        bool operator==(const TKey&) const = default;
    };
    TKey key_;
    std::vector<std::optional<TFlatPart>> parts_;
};

std::shared_ptr<TFlatCache> NewFlatCache() {
    return std::make_shared<TFlatCache>();
}

namespace {

// What step I of Steps comes to on a flattened surface like G.
TFlatPart FlatPart(gp::Graphics& G, const TMediaBody& Body, const std::vector<TStep>& Steps, std::size_t i,
                   TFlatten Flatten, double Dpi) {
    const QRectF label(0, 0, Body.Width, Body.Height);
    TFlatPart part;
    const TWeighed w = Steps[i].Opaque ? TWeighed{} : Weigh(Steps[i], G, Body);
    if (!(Flatten == TFlatten::flTransparent ? w.Transparent : w.PdfCannot))
        return part;
    QRectF bounds;
    QPainterPath where;
    // The areas are rectangles of one orientation: their union under the non-zero rule.
    where.setFillRule(Qt::WindingFill);
    for (const QRectF& a : w.Areas) {
        const QRectF r = a & label;
        if (r.isEmpty())
            continue;
        bounds |= r;
        where.addRect(r);
    }
    part.Flat = true;
    if (bounds.isEmpty())
        return part; // paints nothing on the label
    // Never coarser than a picture in it.
    double dpi = Dpi;
    for (std::size_t j = 0; j <= i; ++j)
        dpi = std::max(dpi, std::min(Steps[j].OwnDpi, 2400.0));
    const double pixels = bounds.width() * bounds.height() * (dpi / 25.4) * (dpi / 25.4);
    if (pixels > kMaxFlatPixels)
        dpi *= std::sqrt(kMaxFlatPixels / pixels);
    // The picture's pixels sit on a grid from the label's corner.
    const double k = dpi / 25.4;
    const QRectF grid(QPointF(std::floor(bounds.left() * k) / k, std::floor(bounds.top() * k) / k),
                      QPointF(std::ceil(bounds.right() * k) / k, std::ceil(bounds.bottom() * k) / k));
    const int wpx = std::max(1, int(std::lround(grid.width() * k)));
    const int hpx = std::max(1, int(std::lround(grid.height() * k)));
    QImage picture(wpx, hpx, QImage::Format_RGB32);
    if (picture.isNull())
        return part;
    picture.fill(Qt::white);
    picture.setDotsPerMeterX(qRound(dpi / 0.0254));
    picture.setDotsPerMeterY(qRound(dpi / 0.0254));
    {
        QPainter painter(&picture);
        // Millimetres map as on the target (its resolution decides the layout of text and the
        // size of pictures shown at their physical size), then down to the picture's pixels.
        painter.setTransform(QTransform::fromScale(dpi / G.DpiX(), dpi / G.DpiY()));
        gp::Graphics g(&painter);
        g.SetDpi(G.DpiX(), G.DpiY());
        SetUpPrintGraphics(g);
        g.TranslateWorldTransform(-grid.x(), -grid.y());
        Body.ClipTo(g);
        for (std::size_t j = 0; j <= i; ++j)
            Steps[j](g);
    }
    part.Picture = picture;
    part.Grid = grid;
    part.Where = where;
    return part;
}

// The steps one by one onto G (world at the label's corner, clipped to its outline); a step that
// Flatten names goes in as a picture of everything up to it, over white paper, where it paints.
void DrawFlattened(gp::Graphics& G, const TMediaBody& Body, const TMediaVersion& Version,
                   const std::vector<TStep>& Steps, const TDrawOptions& Options) {
    std::vector<std::optional<TFlatPart>> own;
    std::vector<std::optional<TFlatPart>>& parts =
        Options.Cache ? Options.Cache->For(Body, Version, Options.Flatten, Options.FlattenDpi, G.DpiX())
                      : own;
    parts.resize(Steps.size());
    for (std::size_t i = 0; i < Steps.size(); ++i) {
        if (!parts[i])
            parts[i] = FlatPart(G, Body, Steps, i, Options.Flatten, Options.FlattenDpi);
        const TFlatPart& part = *parts[i];
        if (!part.Flat) {
            Steps[i](G);
        } else if (!part.Picture.isNull()) {
            G.Painter().save();
            G.IntersectClip(part.Where);
            G.DrawImage(part.Picture, part.Grid);
            G.Painter().restore();
        }
    }
}

} // namespace

void DrawRichTextGlyphs(gp::Graphics& Graphics, const TDrawRichText& Text) {
    // The same layout as the object's bitmap for this surface.
    QSize pixels;
    ContentArea area{};
    if (!Text.Measure(Graphics.PageToDevice(QPointF(Text.Width, Text.Height)), pixels, area))
        return;
    const double width = Text.Width, height = Text.Height;
    const int wp = pixels.width(), hp = pixels.height();
    const QTransform saved = Graphics.WorldTransform();
    Text.EnterLocalSpace(Graphics);
    QPainter& p = Graphics.Painter();
    p.save();
    // Bitmap pixels onto the frame, where the bitmap would have gone.
    p.setTransform(QTransform::fromScale(width / wp, height / hp) * p.transform());
    // The text services clip to the content they measured; the frame needs a clip of its own only
    // where that content reaches past it.
    if (area.ContentSize.cx > wp || area.ContentSize.cy > hp)
        p.setClipRect(QRectF(0, 0, wp, hp), p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setRenderHint(QPainter::Antialiasing, false);
    try {
        OleCheck(Text.TextView->Draw(&p, 0, 0, &area));
    } catch (...) {
        p.restore();
        Graphics.SetWorldTransform(saved);
        throw;
    }
    p.restore();
    Graphics.SetWorldTransform(saved);
}

void DrawPrintedVersion(gp::Graphics& Graphics, const TMediaBody& Body, const TMediaVersion* Version,
                        QPointF Origin, const TDrawOptions& Options) {
    const QTransform saved = Graphics.WorldTransform();
    Graphics.TranslateWorldTransform(Origin.x(), Origin.y(), gp::MatrixOrder::Append);
    if (Options.Face == TFaceStyle::fsBody)
        Body.DrawBody(Graphics);
    else if (Options.Face == TFaceStyle::fsOutline)
        Body.DrawOutline(Graphics);
    if (Version) {
        Body.ClipTo(Graphics);
        const std::vector<TStep> steps = DesignSteps(Body, *Version, Options.GlyphText);
        if (Options.Flatten != TFlatten::flNone && Options.FlattenDpi > 0)
            DrawFlattened(Graphics, Body, *Version, steps, Options);
        else
            for (const TStep& step : steps)
                step(Graphics);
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
        SetUpPrintGraphics(g);
        DrawPrintedVersion(g, Body, Version, {0, 0}, Style);
    }
    return image;
}

void SetUpPaperPdf(QPdfWriter& Writer, const QString& Title, const QPageLayout& Page) {
    Writer.setCreator(QStringLiteral("Zarvello"));
    Writer.setTitle(Title);
    Writer.setResolution(1200);
    Writer.setPageLayout(QPageLayout(Page.pageSize(), Page.orientation(), QMarginsF(0, 0, 0, 0)));
}

void SetUpPrintGraphics(gp::Graphics& Graphics) {
    Graphics.SetPageUnit(gp::Unit::Millimetre);
    Graphics.SetPageScale(1);
    Graphics.SetSmoothing(true);
    Graphics.SetInterpolation(true);
    Graphics.SetTextAntialias(true);
    Graphics.Painter().setRenderHint(QPainter::LosslessImageRendering);
}
