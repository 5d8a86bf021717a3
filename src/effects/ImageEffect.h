// The fourteen picture effects as the effect dialog offers them: their parameters with the ranges
// and starting values of the dialog's sliders, and one function that computes an effect's result
// from a source picture. No widgets: the dialog, its worker thread, the tests and the benchmark all
// compute through here.
#pragma once

#include <QImage>
#include <QString>

enum TImageEffectIndex : int {
    ieOriginal = 0,
    ieHueSaturation = 1,
    ieInvert = 2,
    ieBrightnessContrast = 3,
    ieGamma = 4,
    ieSmooth = 5,
    ieBlur = 6,
    ieSwirl = 7,
    ieWater = 8,
    ieNoise = 9,
    ieEmboss = 10,
    ieGrayscale = 11,
    ieSharpen = 12,
    ieReverse = 13
};
inline constexpr int ImageEffectCount = 14;

// The slider values of every effect page; the defaults are the sliders' starting positions.
struct TEffectSettings {
    int Hue = 0;        // -180..180
    int Saturation = 1; // -100..100
    int Lightness = 0;  // -100..100
    int Brightness = 0; // -255..255
    int Contrast = 0;   // -100..100
    int Gamma = 10;     // 2..50, tenths
    int Dimension = 1;  // smooth strength, -5..50
    int Blur = 4;       // 0..10
    int Level = 0;      // swirl, -100..100
    int Threshold = 0;  // water, -100..100
    int Range = 0;      // noise, 0..100
    int Sharpness = 11; // 1..20

    bool operator==(const TEffectSettings&) const = default;
};

// One slider of an effect page: the settings field it drives, its range, step and caption.
struct TEffectSlider {
    const char* SliderName; // objectName of the slider
    const char* EditName;   // objectName of its number box
    const char* Caption;
    int Min, Max, Step;
    int TEffectSettings::*Field;
};

// The combo item and the page caption of an effect, and its sliders (none for most).
struct TEffectPage {
    const char* Item;
    const char* Caption;
    const TEffectSlider* Sliders;
    int SliderCount;
};
const TEffectPage& EffectPage(int Effect);

// The result of Effect with Settings on Source; a null image when the effect gives none (sharpen
// at strength 8, an empty source, an index outside 0..13).
QImage ComputeImageEffect(const QImage& Source, int Effect, const TEffectSettings& Settings);

// Why an effect gives no result with these settings, or an empty string when it gives one.
QString ImageEffectNoResultReason(int Effect, const TEffectSettings& Settings);
