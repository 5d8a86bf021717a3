#include "effects/ImageEffect.h"

#include "effects/ImageFilters.h"

#include <array>

namespace {

using S = TEffectSettings;

constexpr TEffectSlider kHue[] = {
    {"slHue", "edtHue", "Hue:", -180, 180, 1, &S::Hue},
    {"slSaturation", "edtSaturation", "Saturation:", -100, 100, 1, &S::Saturation},
    {"slLightness", "edtLightness", "Lightness:", -100, 100, 1, &S::Lightness},
};
constexpr TEffectSlider kBrightness[] = {
    {"slBrightness", "edtBrightness", "Brightness:", -255, 255, 1, &S::Brightness},
    {"slContrast", "edtContrast", "Contrast:", -100, 100, 1, &S::Contrast},
};
constexpr TEffectSlider kGamma[] = {{"slGamma", "edtGamma", "Gamma:", 2, 50, 1, &S::Gamma}};
constexpr TEffectSlider kSmooth[] = {{"slDimension", "edtDimension", "Dimension:", -5, 50, 1, &S::Dimension}};
constexpr TEffectSlider kBlur[] = {{"JvxSlider1", "JvIntegerEdit1", "Dimension:", 0, 10, 1, &S::Blur}};
constexpr TEffectSlider kSwirl[] = {{"slLevel", "edtLevel", "Level:", -100, 100, 2, &S::Level}};
constexpr TEffectSlider kWater[] = {{"slThreshold", "edtThreshold", "Level:", -100, 100, 2, &S::Threshold}};
constexpr TEffectSlider kNoise[] = {{"slRange", "edtRange", "Level:", 0, 100, 1, &S::Range}};
constexpr TEffectSlider kSharpen[] = {{"slSharpness", "edtSharpness", "Sharpness:", 1, 20, 1, &S::Sharpness}};

template <std::size_t N>
constexpr TEffectPage Page(const char* Item, const char* Caption, const TEffectSlider (&Sl)[N]) {
    return {Item, Caption, Sl, int(N)};
}
constexpr TEffectPage Plain(const char* Item, const char* Caption) {
    return {Item, Caption, nullptr, 0};
}

// The combo's items carry the program's own spelling ("Brightnes").
const std::array<TEffectPage, ImageEffectCount> kPages = {
    Plain("Original", "Original"),
    Page("Hue-Saturation", "Hue", kHue),
    Plain("Invert", "Invert"),
    Page("Brightnes Contrast", "Brightness", kBrightness),
    Page("Gamma", "Gamma", kGamma),
    Page("Smooth", "Smooth", kSmooth),
    Page("Blur", "Blur", kBlur),
    Page("Swirl", "Swirl", kSwirl),
    Page("Water", "Water", kWater),
    Page("Noise", "Noise", kNoise),
    Plain("Emboss", "Emboss"),
    Plain("Grayscale", "Grayscale"),
    Page("Sharpen", "Sharpness", kSharpen),
    Plain("Reverse", "Reverse"),
};

// The filters that can fail fill an out parameter; run F, then hand over its result or none.
template <class F> QImage Filtered(F&& Filter) {
    QImage r;
    return Filter(r) ? r : QImage();
}

} // namespace

const TEffectPage& EffectPage(int Effect) {
    return kPages.at(std::size_t(Effect >= 0 && Effect < ImageEffectCount ? Effect : 0));
}

QImage ComputeImageEffect(const QImage& Source, int Effect, const TEffectSettings& P) {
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
        QImage r = CopyImage(Source);
        AdjustContrast(r, P.Contrast);
        AdjustBrightness(r, P.Brightness);
        return r;
    }
    case ieGamma:
        return ApplyGamma(Source, float(P.Gamma) / 10.f);
    case ieSmooth:
        return Filtered([&](QImage& r) { return SmoothFilter(r, Source, P.Dimension); });
    case ieBlur:
        return Filtered([&](QImage& r) { return GaussianBlurFilter(r, Source, P.Blur); });
    case ieSwirl:
        return Filtered(
            [&](QImage& r) { return ApplyDisplacement(r, Source, SwirlFilter(Source, P.Level / 2000.0)); });
    case ieWater:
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
