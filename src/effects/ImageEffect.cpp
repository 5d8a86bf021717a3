/*
 * Describes each of the fourteen effects for the dialog and computes their results. The slider
 * tables and the page table give each effect's combo text, caption and sliders, with every string
 * marked for translation in the "Zarvello" context. EffectPage looks a page up by effect index.
 * ComputeImageEffect sends a source picture and the slider values to the matching filter.
 * ImageEffectNoResultReason explains the one slider setting for which a filter gives no picture.
 */
#include "effects/ImageEffect.h"

#include <QCoreApplication>

#include "effects/ImageFilters.h"

#include <array>

namespace {

using S = TEffectSettings;

// Each row holds the slider and number-box object names, the caption, min, max, step and the
// settings field the slider writes; the ranges match the comments on TEffectSettings.
constexpr TEffectSlider kHue[] = {
    {"slHue", "edtHue", QT_TRANSLATE_NOOP("Zarvello", "Hue:"), -180, 180, 1, &S::Hue},
    {"slSaturation", "edtSaturation", QT_TRANSLATE_NOOP("Zarvello", "Saturation:"), -100, 100, 1,
     &S::Saturation},
    {"slLightness", "edtLightness", QT_TRANSLATE_NOOP("Zarvello", "Lightness:"), -100, 100, 1, &S::Lightness},
};
constexpr TEffectSlider kBrightness[] = {
    {"slBrightness", "edtBrightness", QT_TRANSLATE_NOOP("Zarvello", "Brightness:"), -255, 255, 1,
     &S::Brightness},
    {"slContrast", "edtContrast", QT_TRANSLATE_NOOP("Zarvello", "Contrast:"), -100, 100, 1, &S::Contrast},
};
constexpr TEffectSlider kGamma[] = {
    {"slGamma", "edtGamma", QT_TRANSLATE_NOOP("Zarvello", "Gamma:"), 2, 50, 1, &S::Gamma}};
constexpr TEffectSlider kSmooth[] = {
    {"slDimension", "edtDimension", QT_TRANSLATE_NOOP("Zarvello", "Dimension:"), -5, 50, 1, &S::Dimension}};
constexpr TEffectSlider kBlur[] = {
    {"JvxSlider1", "JvIntegerEdit1", QT_TRANSLATE_NOOP("Zarvello", "Dimension:"), 0, 10, 1, &S::Blur}};
constexpr TEffectSlider kSwirl[] = {
    {"slLevel", "edtLevel", QT_TRANSLATE_NOOP("Zarvello", "Level:"), -100, 100, 2, &S::Level}};
constexpr TEffectSlider kWater[] = {
    {"slThreshold", "edtThreshold", QT_TRANSLATE_NOOP("Zarvello", "Level:"), -100, 100, 2, &S::Threshold}};
constexpr TEffectSlider kNoise[] = {
    {"slRange", "edtRange", QT_TRANSLATE_NOOP("Zarvello", "Level:"), 0, 100, 1, &S::Range}};
constexpr TEffectSlider kSharpen[] = {
    {"slSharpness", "edtSharpness", QT_TRANSLATE_NOOP("Zarvello", "Sharpness:"), 1, 20, 1, &S::Sharpness}};

// SliderCount is taken from the array's own length, so adding a row to a slider table needs no
// count kept in step by hand.
template <std::size_t N>
constexpr TEffectPage Page(const char* Item, const char* Caption, const TEffectSlider (&Sl)[N]) {
    return {Item, Caption, Sl, int(N)};
}
constexpr TEffectPage Plain(const char* Item, const char* Caption) {
    return {Item, Caption, nullptr, 0};
}

// Entries are indexed by TImageEffectIndex, so their order must follow the enum: swapping two
// entries would pair a page with the wrong filter.
const std::array<TEffectPage, ImageEffectCount> kPages = {
    Plain(QT_TRANSLATE_NOOP("Zarvello", "Original"), QT_TRANSLATE_NOOP("Zarvello", "Original")),
    Page(QT_TRANSLATE_NOOP("Zarvello", "Hue-Saturation"), QT_TRANSLATE_NOOP("Zarvello", "Hue"), kHue),
    Plain(QT_TRANSLATE_NOOP("Zarvello", "Invert"), QT_TRANSLATE_NOOP("Zarvello", "Invert")),
    Page(QT_TRANSLATE_NOOP("Zarvello", "Brightness Contrast"), QT_TRANSLATE_NOOP("Zarvello", "Brightness"),
         kBrightness),
    Page(QT_TRANSLATE_NOOP("Zarvello", "Gamma"), QT_TRANSLATE_NOOP("Zarvello", "Gamma"), kGamma),
    Page(QT_TRANSLATE_NOOP("Zarvello", "Smooth"), QT_TRANSLATE_NOOP("Zarvello", "Smooth"), kSmooth),
    Page(QT_TRANSLATE_NOOP("Zarvello", "Blur"), QT_TRANSLATE_NOOP("Zarvello", "Blur"), kBlur),
    Page(QT_TRANSLATE_NOOP("Zarvello", "Swirl"), QT_TRANSLATE_NOOP("Zarvello", "Swirl"), kSwirl),
    Page(QT_TRANSLATE_NOOP("Zarvello", "Water"), QT_TRANSLATE_NOOP("Zarvello", "Water"), kWater),
    Page(QT_TRANSLATE_NOOP("Zarvello", "Noise"), QT_TRANSLATE_NOOP("Zarvello", "Noise"), kNoise),
    Plain(QT_TRANSLATE_NOOP("Zarvello", "Emboss"), QT_TRANSLATE_NOOP("Zarvello", "Emboss")),
    Plain(QT_TRANSLATE_NOOP("Zarvello", "Grayscale"), QT_TRANSLATE_NOOP("Zarvello", "Grayscale")),
    Page(QT_TRANSLATE_NOOP("Zarvello", "Sharpen"), QT_TRANSLATE_NOOP("Zarvello", "Sharpness"), kSharpen),
    Plain(QT_TRANSLATE_NOOP("Zarvello", "Reverse"), QT_TRANSLATE_NOOP("Zarvello", "Reverse")),
};

// The filters that can fail fill an out parameter; run F, then hand over its result or none.
template <class F> QImage Filtered(F&& Filter) {
    QImage r;
    return Filter(r) ? r : QImage();
}

} // namespace

const TEffectPage& EffectPage(int Effect) {
    // An index outside 0..13 falls back to the Original page instead of throwing from at(); for
    // example, EffectPage(14) and EffectPage(-1) both return page 0.
    return kPages.at(std::size_t(Effect >= 0 && Effect < ImageEffectCount ? Effect : 0));
}

QImage ComputeImageEffect(const QImage& Source, int Effect, const TEffectSettings& P) {
    // A null source yields a null result before any filter runs, so no filter ever sees an empty
    // image.
    if (Source.isNull())
        return {};
    switch (Effect) {
    case ieOriginal:
        return CopyImage(Source);
    case ieHueSaturation:
        return AdjustHueSaturationLightness(Source, P.Hue, P.Saturation, P.Lightness);
    case ieInvert:
        return ApplyColorMatrix(Source, InvertMatrix);
    case ieBrightnessContrast: {
        // Contrast is applied before brightness, and the order changes results: a channel of 200
        // with contrast 100 and brightness -50 gives floor(73*2+127)=273, clamped to 255, then
        // 205; applying brightness first would give 150, then 173.
        QImage r = CopyImage(Source);
        AdjustContrast(r, P.Contrast);
        AdjustBrightness(r, P.Brightness);
        return r;
    }
    case ieGamma:
        // The gamma slider counts tenths, so a slider value of 25 applies gamma 2.5.
        return ApplyGamma(Source, float(P.Gamma) / 10.f);
    case ieSmooth:
        return Filtered([&](QImage& r) { return SmoothFilter(r, Source, P.Dimension); });
    case ieBlur:
        return Filtered([&](QImage& r) { return GaussianBlurFilter(r, Source, P.Blur); });
    case ieSwirl:
        return Filtered(
            [&](QImage& r) { return ApplyDisplacement(r, Source, SwirlFilter(Source, P.Level / 2000.0)); });
    case ieWater:
        // With Threshold 100 the wave amplitude is 25 pixels; WaterFilter's sine repeats every 128
        // pixels.
        return Filtered(
            [&](QImage& r) { return ApplyDisplacement(r, Source, WaterFilter(Source, P.Threshold / 4.0)); });
    case ieNoise:
        return Filtered(
            [&](QImage& r) { return ApplyDisplacement(r, Source, RandomJitterFilter(Source, P.Range)); });
    case ieEmboss:
        return Filtered([&](QImage& r) { return EmbossFilter(r, Source); });
    case ieGrayscale:
        return ApplyColorMatrix(Source, GrayscaleMatrix);
    case ieSharpen:
        return Filtered([&](QImage& r) { return SharpenFilter(r, Source, P.Sharpness); });
    case ieReverse:
        return MirrorImage(Source);
    // Unlike EffectPage, an unknown index gets no fallback and yields a null image.
    default:
        return {};
    }
}

QString ImageEffectNoResultReason(int Effect, const TEffectSettings& P) {
    // The sharpen kernel's weights add up to strength - 8: at 8 there is nothing to divide by.
    if (Effect == ieSharpen && P.Sharpness == 8)
        return QStringLiteral("Sharpness 8 gives no result: OK leaves the picture unchanged.");
    // A smooth strength of -8 is outside the slider; nothing else can fail.
    return {};
}
