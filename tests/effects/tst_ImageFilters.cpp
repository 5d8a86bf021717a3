// The image filters against the arithmetic they promise: each filter runs on a noisy picture with
// translucent pixels and is compared with a plain per-pixel evaluation of its formula, written here
// independently of the optimised loops; the limiting cases sit in one table.
#include "effects/ImageFilters.h"
#include "effects/VectorPaths.h"

#include <QTest>

#include <climits>
#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <tuple>

namespace {

using Op = std::function<QImage(const QImage&)>;

// Every pixel, alpha included, is a raw 32-bit draw from a generator with a fixed seed, so equal
// arguments give the same picture, full of translucent pixels.
QImage Noise(int w, int h, unsigned seed = 1) {
    QImage image(w, h, QImage::Format_ARGB32);
    std::mt19937 gen(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, gen());
    return image;
}

QImage Uniform(int w, int h, QRgb colour) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Every pixel through f(x, y, source pixel).
QImage PerPixel(const QImage& src, const std::function<QRgb(int, int, QRgb)>& f) {
    // The result is always ARGB32, whatever the source format.
    QImage out(src.size(), QImage::Format_ARGB32);
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x)
            out.setPixel(x, y, f(x, y, src.pixel(x, y)));
    return out;
}

int Clamp(double v) {
    return v < 0 ? 0 : v > 255 ? 255 : int(v);
}

// The first differing pixel, for a readable failure; empty when the images are equal.
QString Difference(const QImage& actual, const QImage& expected, int tolerance = 0) {
    if (actual.size() != expected.size())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actual.pixel(x, y), e = expected.pixel(x, y);
            // The largest difference over the four channels, alpha included, is what the tolerance
            // is held against.
            const int d = std::max({std::abs(qRed(a) - qRed(e)), std::abs(qGreen(a) - qGreen(e)),
                                    std::abs(qBlue(a) - qBlue(e)), std::abs(qAlpha(a) - qAlpha(e))});
            if (d > tolerance)
                return QStringLiteral("pixel (%1, %2) is %3, expected %4")
                    .arg(x)
                    .arg(y)
                    .arg(a, 8, 16, QChar('0'))
                    .arg(e, 8, 16, QChar('0'));
        }
    return {};
}

// The do-while makes the macro a single statement; QVERIFY2 returns from the test on failure, so
// only the first differing pixel is reported.
#define COMPARE_IMAGES(actual, expected, tolerance)                                                          \
    do {                                                                                                     \
        const QString diff = Difference(actual, expected, tolerance);                                        \
        QVERIFY2(diff.isEmpty(), qPrintable(diff));                                                          \
    } while (false)

// The convolution written straight from its definition, border included.
QImage ReferenceConvolution(const QImage& src, const ConvKernel& k) {
    // Border pixels are copied. Inside, Weights is read row by row over the 3x3 neighbourhood, i
    // down and j across, and each colour sum is divided by Divisor, shifted by Offset and floored;
    // alpha comes from the centre pixel unchanged. A sum of -7 with divisor 3 and offset 5 gives
    // floor(-2.33 + 5) = 2.
    return PerPixel(src, [&](int x, int y, QRgb p) -> QRgb {
        if (x == 0 || y == 0 || x == src.width() - 1 || y == src.height() - 1)
            return p;
        // Sums are 64-bit because one weight near INT_MAX times 255 is about 5.5e11, far beyond 32
        // bits.
        std::int64_t s[3] = {0, 0, 0};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                const QRgb q = src.pixel(x - 1 + j, y - 1 + i);
                const std::int64_t w = k.Weights[i * 3 + j];
                s[0] += w * qRed(q);
                s[1] += w * qGreen(q);
                s[2] += w * qBlue(q);
            }
        // Dividing in double before the floor rounds negative quotients down: a sum of 10 with
        // divisor -4 gives floor(-2.5) = -3, not the -2 that integer division would give.
        auto channel = [&](std::int64_t v) { return Clamp(std::floor(double(v) / k.Divisor + k.Offset)); };
        return qRgba(channel(s[0]), channel(s[1]), channel(s[2]), qAlpha(p));
    });
}

// A null image when Convolve3x3 reports failure, so a failure shows up as a size mismatch in
// COMPARE_IMAGES.
QImage Convolved(const QImage& src, const ConvKernel& k) {
    QImage result;
    return Convolve3x3(result, src, k) ? result : QImage();
}

QImage Displaced(const QImage& src, const DisplacementFilter& f) {
    QImage result;
    return ApplyDisplacement(result, src, f) ? result : QImage();
}

// Result pixel (x, y) is the source pixel map(x, y) points at.
QImage ReferenceDisplacement(const QImage& src, const std::function<void(int&, int&)>& map) {
    // map rewrites x and y in place to the source coordinates.
    return PerPixel(src, [&](int x, int y, QRgb) {
        map(x, y);
        return src.pixel(x, y);
    });
}

int Floor(double v) {
    return int(std::floor(v));
}

// Textbook HSL in double precision.
void ReferenceRgbToHsl(double r, double g, double b, double& h, double& s, double& l) {
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
    l = (mx + mn) / 2;
    if (d == 0) {
        h = s = 0;
        return;
    }
    s = l <= 0.5 ? d / (mx + mn) : d / (2 - mx - mn);
    // Adding 6 before fmod keeps red-dominant hues with g below b positive: (g - b) / d = -0.5
    // becomes 5.5.
    if (mx == r)
        h = std::fmod((g - b) / d + 6, 6);
    else if (mx == g)
        h = (b - r) / d + 2;
    else
        h = (r - g) / d + 4;
    // Dividing by 6 turns sixths of a turn into a fraction of a turn.
    h /= 6;
}

// t is wrapped at most once into [0, 1], enough for the offsets of a third of a turn passed below.
double ReferenceHue(double p, double q, double t) {
    if (t < 0)
        t += 1;
    if (t > 1)
        t -= 1;
    if (t < 1.0 / 6)
        return p + (q - p) * 6 * t;
    if (t < 0.5)
        return q;
    if (t < 2.0 / 3)
        return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

// Follows the filter's parameters: hue / 180 is the change in turns, so 60 moves red (0) to green
// (1/3), while saturation and lightness are percentages.
QRgb ReferenceHsl(QRgb c, int hue, int saturation, int lightness) {
    double h, s, l;
    ReferenceRgbToHsl(qRed(c) / 255.0, qGreen(c) / 255.0, qBlue(c) / 255.0, h, s, l);
    const double dH = hue / 180.0, dS = saturation / 100.0, dL = lightness / 100.0;
    h += dH;
    // One wrap suffices for the hues used here: h starts in [0, 1) and dH lies in [-1, 1].
    if (h > 1)
        h -= 1;
    else if (h < 0)
        h += 1;
    // Lightness and saturation move the stated share of the way to 0 or 1: l = 0.4 with +50
    // becomes 0.4 + 0.6 * 0.5 = 0.7, and with -50 becomes 0.2.
    l = std::clamp(dL < 0 ? l + l * dL : l + (1 - l) * dL, 0.0, 1.0);
    s = std::clamp(dS < 0 ? s + s * dS : s + (1 - s) * dS, 0.0, 1.0);
    const double q = l < 0.5 ? l * (1 + s) : l + s - l * s, p = 2 * l - q;
    // Channels round half up.
    auto byte = [](double v) { return Clamp(std::floor(v * 255 + 0.5)); };
    return qRgba(byte(ReferenceHue(p, q, h + 1.0 / 3)), byte(ReferenceHue(p, q, h)),
                 byte(ReferenceHue(p, q, h - 1.0 / 3)), qAlpha(c));
}

// A picture holding each of the 2^24 colours once, alpha varying.
QImage AllColours() {
    QImage image(4096, 4096, QImage::Format_ARGB32);
    for (int y = 0; y < 4096; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        // x fills the low 12 bits and y the next 12, so the 4096 x 4096 pixels hold each 24-bit
        // colour once; alpha is (x + y) & 0xFF.
        for (int x = 0; x < 4096; ++x)
            row[x] = QRgb(((x + y) & 0xFF) << 24 | y << 12 | x);
    }
    return image;
}

} // namespace

Q_DECLARE_METATYPE(Op)
Q_DECLARE_METATYPE(ConvKernel)

class tst_ImageFilters : public QObject {
    Q_OBJECT

  private slots:
    // QtTest runs cleanup after every test function, so a thread count or vector-loop switch that
    // a test changed, even one that failed midway, does not carry into the next.
    void cleanup() {
        SetImageFilterThreads(0);
        effects_detail::SetAvx2LoopsEnabled(true);
    }

    void limitingCases_data();
    void limitingCases();
    void outOfRangeFails();
    void convolutionMatchesDefinition_data();
    void convolutionMatchesDefinition();
    void vectorConvolutionMatchesPortable_data();
    void vectorConvolutionMatchesPortable();
    void tinyImagesComeBackUnchanged();
    void displacementsMatchTheirFormulas_data();
    void displacementsMatchTheirFormulas();
    void swirlCentreStays();
    void largeDisplacementsMatchMap();
    void jitterIsUniformAndSeeded();
    void rowMappingAgreesWithMap();
    void brightnessAndContrastMatchFormula();
    void hslConversionGivesUsualValues_data();
    void hslConversionGivesUsualValues();
    void hslMatchesReference();
    void hslWithoutChangeKeepsEveryColour();
    void invertAndGrayscaleColours_data();
    void invertAndGrayscaleColours();
    void colourMatrixAndGammaMatchFormula();
    void vectorColourMatrixMatchesPortable();
    void copyAndMirror();
    void otherFormatsAreConvertedAndSourcesKept();
    void threadsGiveTheSameResult();
};

void tst_ImageFilters::limitingCases_data() {
    QTest::addColumn<QImage>("source");
    QTest::addColumn<Op>("op");
    QTest::addColumn<QImage>("expected");

    // noise has random alpha, so every row also checks that alpha passes through; grey is uniform
    // and translucent.
    const QImage noise = Noise(23, 17);
    const QImage grey = Uniform(9, 7, qRgba(90, 140, 200, 180));
    // Runs an in-place function on a copy, whose first write detaches it from the shared source,
    // and returns a null image on failure.
    auto inPlace = [](std::function<bool(QImage&)> f) {
        return Op([f](const QImage& i) {
            QImage copy = i;
            return f(copy) ? copy : QImage();
        });
    };

    // 255 added to any channel clamps to 255, while alpha stays.
    QTest::newRow("brightness +255 saturates colours, keeps alpha")
        << noise << inPlace([](QImage& i) { return AdjustBrightness(i, 255); })
        << PerPixel(noise, [](int, int, QRgb p) { return qRgba(255, 255, 255, qAlpha(p)); });
    // Contrast scales distances from 127 by (a + 100) / 100, here 0, so every channel becomes
    // floor(127) = 127.
    QTest::newRow("contrast -100 gives 127 everywhere")
        << noise << inPlace([](QImage& i) { return AdjustContrast(i, -100); })
        << PerPixel(noise, [](int, int, QRgb p) { return qRgba(127, 127, 127, qAlpha(p)); });
    QTest::newRow("contrast 0 changes nothing")
        << noise << inPlace([](QImage& i) { return AdjustContrast(i, 0); }) << noise;
    // Averaging or sharpening equal neighbours must give the same value back, border included.
    QTest::newRow("smooth 1 keeps a uniform image") << grey << Op([](const QImage& i) {
        QImage r;
        SmoothFilter(r, i, 1);
        return r;
    }) << grey;
    QTest::newRow("sharpen 4 keeps a uniform image") << grey << Op([](const QImage& i) {
        QImage r;
        SharpenFilter(r, i, 4);
        return r;
    }) << grey;
    // Inside, the emboss gives 127 for equal neighbours; the one-pixel border keeps the source.
    QTest::newRow("emboss gives 127 inside, source border") << grey << Op([](const QImage& i) {
        QImage r;
        EmbossFilter(r, i);
        return r;
    }) << PerPixel(grey, [&](int x, int y, QRgb p) {
        const bool border = x == 0 || y == 0 || x == grey.width() - 1 || y == grey.height() - 1;
        return border ? p : qRgba(127, 127, 127, qAlpha(p));
    });
    // A strength of zero must leave every pixel where it was.
    QTest::newRow("jitter 0 copies") << noise << Op([](const QImage& i) {
        return Displaced(i, RandomJitterFilter(i, 0));
    }) << noise;
    QTest::newRow("swirl 0 copies") << noise
                                    << Op([](const QImage& i) { return Displaced(i, SwirlFilter(i, 0)); })
                                    << noise;
    QTest::newRow("water 0 copies") << noise
                                    << Op([](const QImage& i) { return Displaced(i, WaterFilter(i, 0)); })
                                    << noise;
    QTest::newRow("invert twice restores") << noise << Op([](const QImage& i) {
        return ApplyColorMatrix(ApplyColorMatrix(i, InvertMatrix), InvertMatrix);
    }) << noise;
    QTest::newRow("hsl 0 0 0 changes nothing")
        << noise << Op([](const QImage& i) { return AdjustHueSaturationLightness(i, 0, 0, 0); }) << noise;
    // Lightness +100 pushes l to 1, where q and p are both 1 whatever the hue and saturation, so
    // every colour channel is 255.
    QTest::newRow("lightness +100 gives white")
        << noise << Op([](const QImage& i) { return AdjustHueSaturationLightness(i, 37, 20, 100); })
        << PerPixel(noise, [](int, int, QRgb p) { return qRgba(255, 255, 255, qAlpha(p)); });
    // At l = 0 both q and p are 0, giving black.
    QTest::newRow("lightness -100 gives black")
        << noise << Op([](const QImage& i) { return AdjustHueSaturationLightness(i, -37, 20, -100); })
        << PerPixel(noise, [](int, int, QRgb p) { return qRgba(0, 0, 0, qAlpha(p)); });
    QTest::newRow("hue +60 (a third of a turn) takes red to green")
        << Uniform(4, 4, qRgba(255, 0, 0, 77))
        << Op([](const QImage& i) { return AdjustHueSaturationLightness(i, 60, 0, 0); })
        << Uniform(4, 4, qRgba(0, 255, 0, 77));
    QTest::newRow("gamma 1 changes nothing")
        << noise << Op([](const QImage& i) { return ApplyGamma(i, 1.0f); }) << noise;
    // A gamma of -2 is not applied at all.
    QTest::newRow("gamma that is not positive changes nothing")
        << noise << Op([](const QImage& i) { return ApplyGamma(i, -2.0f); }) << noise;
    QTest::newRow("mirror twice restores")
        << noise << Op([](const QImage& i) { return MirrorImage(MirrorImage(i)); }) << noise;
}

void tst_ImageFilters::limitingCases() {
    QFETCH(QImage, source);
    QFETCH(Op, op);
    QFETCH(QImage, expected);
    // copy() is a deep copy, so the later check sees whether the operation wrote into the shared
    // source.
    const QImage before = source.copy();
    const QImage result = op(source);
    QVERIFY(!result.isNull());
    QCOMPARE(result.format(), QImage::Format_ARGB32);
    COMPARE_IMAGES(result, expected, 0);
    COMPARE_IMAGES(source, before, 0);
}

void tst_ImageFilters::outOfRangeFails() {
    const QImage noise = Noise(8, 8);
    QImage image = noise;
    // Brightness outside -255..255 and contrast outside -100..100 fail, INT_MIN included.
    for (int a : {-256, 256, INT_MIN})
        QVERIFY(!AdjustBrightness(image, a));
    for (int a : {-101, 101})
        QVERIFY(!AdjustContrast(image, a));
    // The refused calls left the pixels unchanged; the range ends themselves are accepted next.
    COMPARE_IMAGES(image, noise, 0);
    QVERIFY(AdjustBrightness(image, -255) && AdjustContrast(image, 100));

    QImage result = noise; // a failing convolution leaves no result behind
    // SharpenFilter refuses 8, and result, which started as a copy of noise, comes back null.
    QVERIFY(!SharpenFilter(result, noise, 8));
    QVERIFY(result.isNull());
    ConvKernel k;
    k.SetAllWeights(3);
    // SetAllWeights leaves the divisor at 1; a zero divisor is then refused and again clears the
    // result.
    QCOMPARE(k.Divisor, 1);
    k.Divisor = 0;
    QVERIFY(!Convolve3x3(result, noise, k));
    QVERIFY(result.isNull());
    // Null sources are refused by convolution, displacement and HSL alike, the last by returning a
    // null image.
    QVERIFY(!Convolve3x3(result, QImage(), SmoothKernel(1)));
    QVERIFY(!ApplyDisplacement(result, QImage(), WaterFilter(QImage(), 3)));
    QVERIFY(AdjustHueSaturationLightness(QImage(), 1, 1, 1).isNull());
}

void tst_ImageFilters::convolutionMatchesDefinition_data() {
    QTest::addColumn<ConvKernel>("kernel");
    QTest::newRow("smooth 3") << SmoothKernel(3);
    // A negative smoothing strength gives a negative divisor, which the double division in the
    // reference handles.
    QTest::newRow("smooth -5 (negative divisor)") << SmoothKernel(-5);
    QTest::newRow("smooth 50") << SmoothKernel(50);
    QTest::newRow("gaussian 4") << GaussianBlurKernel(4);
    QTest::newRow("sharpen 11") << SharpenKernel(11);
    QTest::newRow("sharpen 4 (divisor -4)") << SharpenKernel(4);
    QTest::newRow("emboss") << EmbossKernel();
    QTest::newRow("uneven, offset") << ConvKernel{{3, -1, 0, 2, 1, -4, 0, 5, -2}, 3, -20};
    QTest::newRow("large divisor") << ConvKernel{{50, 100, 150, 200, 250, 300, 350, 400, 150}, 40000, 3};
    // INT_MAX and INT_MIN weights make 64-bit sums necessary.
    QTest::newRow("huge weights") << ConvKernel{{INT_MAX, 0, INT_MIN, 7, 0, 0, 0, 0, 1}, -1000003, 5};
    ConvKernel all;
    // SetAllWeights(1) with divisor 9 is the plain 3x3 box average.
    all.SetAllWeights(1);
    all.Divisor = 9;
    QTest::newRow("SetAllWeights box") << all;
}

void tst_ImageFilters::convolutionMatchesDefinition() {
    QFETCH(ConvKernel, kernel);
    const QImage noise = Noise(31, 12, 7);
    // Tolerance 0: the filter must reproduce the definition's floor and clamping bit for bit.
    COMPARE_IMAGES(Convolved(noise, kernel), ReferenceConvolution(noise, kernel), 0);
}

void tst_ImageFilters::vectorConvolutionMatchesPortable_data() {
    // Kernels at the edges of the 16-bit vector loop: largest weight total (128 x 255 = 32640),
    // largest divisors and offsets, negative divisors, and a total just too large for it.
    QTest::addColumn<ConvKernel>("kernel");
    QTest::newRow("total 128, one weight") << ConvKernel{{0, 0, 0, 0, 128, 0, 0, 0, 0}, 1, 0};
    QTest::newRow("total 128, mixed signs") << ConvKernel{{-20, 15, -10, 12, 30, -11, 9, -13, 8}, 7, -3};
    QTest::newRow("total 128, negative divisor") << ConvKernel{{-64, 0, 0, 0, 0, 0, 0, 0, 64}, -3, 128};
    QTest::newRow("divisor 32768, offset -32768")
        << ConvKernel{{100, 0, 0, 0, 28, 0, 0, 0, 0}, 32768, -32768};
    QTest::newRow("divisor -32768, offset 32768")
        << ConvKernel{{50, 0, -50, 0, 0, 0, 0, 0, 0}, -32768, 32768};
    // -128 x 84 / 7 and -128 x 91 / 7 are whole numbers that the float reciprocal puts just below.
    QTest::newRow("quotients needing correction") << ConvKernel{{0, 0, 0, 0, -128, 0, 0, 0, 0}, 7, 1700};
    QTest::newRow("divisor 255") << ConvKernel{{1, 2, 1, 2, 4, 2, 1, 2, 1}, 255, 1};
    // 129 x 255 = 32895 is past 32767, the largest 16-bit value, so this kernel is sent to the
    // other loop; 128 x 255 = 32640 still fits.
    QTest::newRow("total 129 (other loop)") << ConvKernel{{0, 0, 0, 0, 129, 0, 0, 0, 0}, 2, 0};
    // 32769 lies one beyond the 32768 of the rows above.
    QTest::newRow("divisor 32769 (other loop)") << ConvKernel{{1, 1, 1, 1, 1, 1, 1, 1, 1}, 32769, 0};
    QTest::newRow("sharpen 11") << SharpenKernel(11);
    QTest::newRow("emboss") << EmbossKernel();
}

void tst_ImageFilters::vectorConvolutionMatchesPortable() {
    // Noise reaches every sum, channels of only 0 and 255 the extreme ones; widths cover every
    // remainder of the eight-pixel steps.
    QFETCH(ConvKernel, kernel);
    for (int w = 3; w <= 27; ++w) {
        const QImage noise = Noise(w, 12, unsigned(w));
        // Keeps bit 7 of each colour channel and spreads it to 0 or 255: red 200 becomes 255 and
        // red 100 becomes 0; alpha is kept.
        const QImage extremes = PerPixel(
            noise, [](int, int, QRgb p) { return QRgb((p & 0xFF000000u) | ((p >> 7) & 0x010101u) * 0xFF); });
        for (const QImage& image : {noise, extremes}) {
            const QImage expected = ReferenceConvolution(image, kernel);
            // The portable loop runs with the vector loops switched off; the second Convolved call
            // runs with them on, and both must match the reference.
            effects_detail::SetAvx2LoopsEnabled(false);
            const QImage portable = Convolved(image, kernel);
            effects_detail::SetAvx2LoopsEnabled(true);
            COMPARE_IMAGES(portable, expected, 0);
            COMPARE_IMAGES(Convolved(image, kernel), expected, 0);
        }
    }
}

void tst_ImageFilters::tinyImagesComeBackUnchanged() {
    // 1x1, 2x9 and 9x2 have no interior pixel and 3x3 has one, so the reference keeps all pixels
    // or all but one.
    for (QSize size : {QSize(1, 1), QSize(2, 9), QSize(9, 2), QSize(3, 3)}) {
        const QImage noise = Noise(size.width(), size.height());
        QImage result;
        QVERIFY(SmoothFilter(result, noise, 2));
        COMPARE_IMAGES(result, ReferenceConvolution(noise, SmoothKernel(2)), 0);
        // The swirl keeps the size however small the picture.
        QCOMPARE(Displaced(noise, SwirlFilter(noise, 0.3)).size(), size);
    }
}

void tst_ImageFilters::displacementsMatchTheirFormulas_data() {
    QTest::addColumn<double>("parameter");
    QTest::newRow("small") << 0.05;
    QTest::newRow("negative") << -0.031;
    QTest::newRow("large") << 2.7;
}

void tst_ImageFilters::displacementsMatchTheirFormulas() {
    QFETCH(double, parameter);
    const QImage noise = Noise(41, 29, 3);
    // maxX and maxY are the last indices of the 41x29 picture; the centre is each last index
    // halved.
    const int maxX = 40, maxY = 28, cx = 20, cy = 14;

    // Rotation by r * factor about the centre, from the affine matrix written out.
    const auto swirl = [&](int& x, int& y) {
        // The turn grows with distance from the centre: a pixel 10 away with parameter 0.05 turns
        // by 0.5 radians.
        const double r = std::sqrt(double(x - cx) * (x - cx) + double(y - cy) * (y - cy));
        const double t = r * parameter, c = std::cos(t), s = std::sin(t);
        const double ox = x, oy = y;
        // The translation terms make the centre map to itself; the result is floored and then
        // clamped into the picture.
        x = std::clamp(Floor(c * ox - s * oy + (cx - cx * c + cy * s)), 0, maxX);
        y = std::clamp(Floor(s * ox + c * oy + (cy - cx * s - cy * c)), 0, maxY);
    };
    COMPARE_IMAGES(Displaced(noise, SwirlFilter(noise, parameter)), ReferenceDisplacement(noise, swirl), 0);

    // The water strength scales with the parameter: 0.05 gives 2 pixels and 2.7 gives 108.
    const double amount = parameter * 40;
    const auto water = [&](int& x, int& y) {
        const int ox = x, oy = y;
        // x moves by a sine of the row and y by a sine of the column, each with a period of 128
        // pixels.
        x = std::clamp(Floor(ox + amount * std::sin(std::numbers::pi * oy / 64)), 0, maxX);
        y = std::clamp(Floor(oy + amount * std::sin(std::numbers::pi * ox / 64)), 0, maxY);
    };
    COMPARE_IMAGES(Displaced(noise, WaterFilter(noise, amount)), ReferenceDisplacement(noise, water), 0);

    // The affine helpers on their own; results are floored, not rounded or truncated.
    int x = 15, y = 20;
    ApplyAffine(RotationAbout(10, 20, 0.5), x, y); // (14.39, 22.40)
    QCOMPARE(QPoint(x, y), QPoint(14, 22));
    x = 15, y = 20;
    ApplyAffine(RotationAbout(10, 20, -0.5), x, y); // (14.39, 17.60)
    QCOMPARE(QPoint(x, y), QPoint(14, 17));
    x = 5, y = 0;
    ApplyAffine(RotationAbout(0, 0, 2.5), x, y); // (-4.01, 2.99)
    QCOMPARE(QPoint(x, y), QPoint(-5, 2));
}

void tst_ImageFilters::swirlCentreStays() {
    const QImage noise = Noise(40, 30, 5);
    const SwirlFilter swirl(noise, 0.7);
    // A 40x30 picture's centre is its last indices halved and rounded down: 39 / 2 = 19 and 29 / 2
    // = 14.
    QCOMPARE(QPoint(swirl.CentreX, swirl.CentreY), QPoint(19, 14));
    int x = 19, y = 14;
    // Distance 0 means no turn, so the centre maps to itself and keeps its pixel.
    swirl.Map(x, y);
    QCOMPARE(QPoint(x, y), QPoint(19, 14));
    QCOMPARE(Displaced(noise, swirl).pixel(19, 14), noise.pixel(19, 14));
}

void tst_ImageFilters::largeDisplacementsMatchMap() {
    // Past 16 MB a scattering filter reads from a private copy of the source with padded rows;
    // both gathers (vector and portable) and every filter's row shortcuts must still show the
    // pixel Map points at.
    const int w = 2101, h = 2004;
    // 2101 x 2004 x 4 bytes is 16841616, just past 16 MiB (16777216).
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Each pixel gets a value mixed from its coordinates, so a pixel taken from the wrong
        // place shows.
        for (int x = 0; x < w; ++x)
            row[x] = QRgb(std::uint32_t(y) << 16 ^ std::uint32_t(x) * 2654435761u);
    }
    const SwirlFilter swirl(image, 0.01);
    // The third argument is the seed; jitterIsUniformAndSeeded shows that equal seeds repeat the
    // result.
    const RandomJitterFilter jitter(image, 33, 5);
    // Waves a hair below zero (sin 2 pi as a double, at every 128th column) keep the double sum.
    // Steep waves spread eight neighbouring columns over many rows.
    const WaterFilter water(image, 6.25), steep(image, -40);
    for (const DisplacementFilter* f :
         {static_cast<const DisplacementFilter*>(&swirl), static_cast<const DisplacementFilter*>(&jitter),
          static_cast<const DisplacementFilter*>(&water), static_cast<const DisplacementFilter*>(&steep)}) {
        for (bool vector : {true, false}) {
            // Each filter runs once with the vector gather and once with the portable one.
            effects_detail::SetAvx2LoopsEnabled(vector);
            const QImage result = Displaced(image, *f);
            QVERIFY(!result.isNull());
            for (int y = 0; y < h; ++y) {
                const auto* row = reinterpret_cast<const QRgb*>(result.constScanLine(y));
                for (int x = 0; x < w; ++x) {
                    int mx = x, my = y;
                    // Map gives the source coordinates of (x, y), whose pixel the result must
                    // hold.
                    f->Map(mx, my);
                    if (row[x] != reinterpret_cast<const QRgb*>(image.constScanLine(my))[mx])
                        QFAIL(qPrintable(QStringLiteral("pixel (%1, %2)").arg(x).arg(y)));
                }
            }
        }
    }
}

void tst_ImageFilters::jitterIsUniformAndSeeded() {
    // Coordinates tagged in the pixels show where every result pixel came from.
    const int w = 300, h = 200, amount = 7, half = 3;
    // x goes in the low 12 bits and y in the next 12; 300 and 200 both fit, and alpha is opaque.
    QImage tagged(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            tagged.setPixel(x, y, QRgb(0xFF000000u | y << 12 | x));
    const QImage a = Displaced(tagged, RandomJitterFilter(tagged, amount, 42));
    // Equal seeds give identical results and a different seed a different one.
    QCOMPARE(a, Displaced(tagged, RandomJitterFilter(tagged, amount, 42)));
    QVERIFY(a != Displaced(tagged, RandomJitterFilter(tagged, amount, 43)));
    // Without a seed two runs differ.
    QVERIFY(Displaced(tagged, RandomJitterFilter(tagged, amount)) !=
            Displaced(tagged, RandomJitterFilter(tagged, amount)));

    // Inner pixels (never clamped): each offset -3..3 about equally often, independently in x, y.
    std::vector<int> counts(amount * amount, 0);
    int n = 0;
    for (int y = half; y < h - half; ++y)
        for (int x = half; x < w - half; ++x) {
            const QRgb p = a.pixel(x, y);
            const int dx = int(p & 0xFFF) - x, dy = int((p >> 12) & 0xFFF) - y;
            // With amount 7 and half 3 the offsets run from -3 to 3, seven values on each axis.
            QVERIFY(dx >= -half && dx < amount - half && dy >= -half && dy < amount - half);
            // The 49 cells of counts are the 7 x 7 pairs of (dx, dy).
            ++counts[(dy + half) * amount + dx + half];
            ++n;
        }
    // n = 294 x 194 = 57036 pixels over 49 cells gives 1164 each, and five times its square root
    // allows about 170 either way.
    const double expected = double(n) / counts.size();
    for (int c : counts)
        QVERIFY2(std::abs(c - expected) < 5 * std::sqrt(expected), qPrintable(QString::number(c)));
}

void tst_ImageFilters::rowMappingAgreesWithMap() {
    // Filters map whole rows their own way; each must agree with mapping pixel by pixel. An even
    // width leaves the swirl's rightmost column without a partner on the left.
    for (const QSize size : {QSize(57, 33), QSize(302, 20)}) {
        const int w = size.width(), h = size.height();
        const QImage image = Noise(w, h);
        const RandomJitterFilter jitter(image, 9, 7);
        const SwirlFilter swirl(image, 0.043);
        const WaterFilter water(image, -7.5);
        for (const DisplacementFilter* f :
             {static_cast<const DisplacementFilter*>(&jitter), static_cast<const DisplacementFilter*>(&swirl),
              static_cast<const DisplacementFilter*>(&water)}) {
            std::vector<int> xs(w), ys(w);
            for (int y = 0; y < h; ++y) {
                // MapRow fills the source coordinates for one whole row; each must equal what Map
                // gives for that pixel.
                f->MapRow(y, w, xs.data(), ys.data());
                for (int x = 0; x < w; ++x) {
                    int mx = x, my = y;
                    f->Map(mx, my);
                    QCOMPARE(QPoint(xs[x], ys[x]), QPoint(mx, my));
                }
            }
        }
    }
}

void tst_ImageFilters::brightnessAndContrastMatchFormula() {
    const QImage noise = Noise(16, 16, 9);
    for (int a : {-200, -1, 37}) {
        QImage image = noise;
        // Brightness adds a to each colour channel and clamps; alpha stays.
        QVERIFY(AdjustBrightness(image, a));
        COMPARE_IMAGES(image,
                       PerPixel(noise,
                                [&](int, int, QRgb p) {
                                    return qRgba(Clamp(qRed(p) + a), Clamp(qGreen(p) + a),
                                                 Clamp(qBlue(p) + a), qAlpha(p));
                                }),
                       0);
    }
    for (int a : {-63, 10, 100}) {
        QImage image = noise;
        QVERIFY(AdjustContrast(image, a));
        // Contrast scales the distance from 127 by (a + 100) / 100: with a = 100 a channel of 200
        // becomes floor(73 x 2 + 127) = 273, clamped to 255.
        const double c = (a + 100) / 100.0;
        auto f = [&](int v) { return Clamp(std::floor((v - 127) * c + 127)); };
        COMPARE_IMAGES(
            image,
            PerPixel(noise, [&](int, int,
                                QRgb p) { return qRgba(f(qRed(p)), f(qGreen(p)), f(qBlue(p)), qAlpha(p)); }),
            0);
    }
}

void tst_ImageFilters::hslConversionGivesUsualValues_data() {
    QTest::addColumn<QColor>("rgb");
    QTest::addColumn<double>("h");
    QTest::addColumn<double>("s");
    QTest::addColumn<double>("l");
    // h is a fraction of a turn, s and l fractions of 1.
    QTest::newRow("red") << QColor(255, 0, 0) << 0.0 << 1.0 << 0.5;
    QTest::newRow("green") << QColor(0, 255, 0) << 1 / 3.0 << 1.0 << 0.5;
    QTest::newRow("blue") << QColor(0, 0, 255) << 2 / 3.0 << 1.0 << 0.5;
    QTest::newRow("magenta-ish") << QColor(255, 0, 128) << 0.91634 << 1.0 << 0.5;
    QTest::newRow("grey") << QColor(128, 128, 128) << 0.0 << 0.0 << 128 / 255.0;
    // Light orange has l = (255 + 150) / 510, the mean of its largest and smallest channel.
    QTest::newRow("light orange") << QColor(255, 200, 150) << 28.571 / 360 << 1.0 << 405 / 510.0;
    QTest::newRow("dark teal") << QColor(20, 80, 70) << 170.0 / 360 << 0.6 << 0.1961;
}

void tst_ImageFilters::hslConversionGivesUsualValues() {
    QFETCH(QColor, rgb);
    QFETCH(double, h);
    QFETCH(double, s);
    QFETCH(double, l);
    float ah, as, al;
    RgbToHsl(rgb.redF(), rgb.greenF(), rgb.blueF(), ah, as, al);
    // RgbToHsl works in float, so the table values are met to within 1e-3 and the way back to
    // within 1e-5.
    QVERIFY2(std::abs(ah - h) < 1e-3 && std::abs(as - s) < 1e-3 && std::abs(al - l) < 1e-3,
             qPrintable(QStringLiteral("%1 %2 %3").arg(ah).arg(as).arg(al)));
    float r, g, b;
    HslToRgb(ah, as, al, r, g, b);
    QVERIFY(std::abs(r - rgb.redF()) < 1e-5 && std::abs(g - rgb.greenF()) < 1e-5 &&
            std::abs(b - rgb.blueF()) < 1e-5);
}

void tst_ImageFilters::hslMatchesReference() {
    const QImage noise = Noise(40, 25, 11);
    for (const auto& [hue, sat, light] : {std::tuple{90, 35, -20}, std::tuple{-150, -60, 45},
                                          std::tuple{180, 100, 0}, std::tuple{-180, -100, 10}}) {
        const QImage result = AdjustHueSaturationLightness(noise, hue, sat, light);
        // Single precision against double: a channel may round the other way.
        COMPARE_IMAGES(
            result, PerPixel(noise, [&](int, int, QRgb p) { return ReferenceHsl(p, hue, sat, light); }), 1);
    }
    // Parameters beyond their ranges act as the range's end.
    QCOMPARE(AdjustHueSaturationLightness(noise, 500, -300, 170),
             AdjustHueSaturationLightness(noise, 180, -100, 100));
}

void tst_ImageFilters::hslWithoutChangeKeepsEveryColour() {
    const QImage all = AllColours();
    // With no change every one of the 2^24 colours must come back exactly, though the filter
    // computes in single precision.
    COMPARE_IMAGES(AdjustHueSaturationLightness(all, 0, 0, 0), all, 0);
}

void tst_ImageFilters::invertAndGrayscaleColours_data() {
    QTest::addColumn<QRgb>("colour");
    QTest::addColumn<QRgb>("inverted");
    QTest::addColumn<QRgb>("grey");
    // Grey: 0.299 r + 0.587 g + 0.114 b rounded; alpha passes through both untouched.
    QTest::newRow("grey 100 stays 100")
        << qRgba(100, 100, 100, 255) << qRgba(155, 155, 155, 255) << qRgba(100, 100, 100, 255);
    QTest::newRow("white") << qRgba(255, 255, 255, 255) << qRgba(0, 0, 0, 255) << qRgba(255, 255, 255, 255);
    QTest::newRow("black, half transparent")
        << qRgba(0, 0, 0, 128) << qRgba(255, 255, 255, 128) << qRgba(0, 0, 0, 128);
    // Worked greys: red 0.299 x 255 = 76.2 gives 76, green 0.587 x 255 = 149.7 gives 150, blue
    // 0.114 x 255 = 29.1 gives 29, orange 59.8 + 58.7 + 5.7 = 124.2 gives 124.
    QTest::newRow("red") << qRgba(255, 0, 0, 255) << qRgba(0, 255, 255, 255) << qRgba(76, 76, 76, 255);
    QTest::newRow("green, faint") << qRgba(0, 255, 0, 40) << qRgba(255, 0, 255, 40)
                                  << qRgba(150, 150, 150, 40);
    QTest::newRow("blue") << qRgba(0, 0, 255, 255) << qRgba(255, 255, 0, 255) << qRgba(29, 29, 29, 255);
    QTest::newRow("orange, transparent")
        << qRgba(200, 100, 50, 0) << qRgba(55, 155, 205, 0) << qRgba(124, 124, 124, 0);
}

// A few colours with their negative and their grey worked out by hand.
void tst_ImageFilters::invertAndGrayscaleColours() {
    QFETCH(QRgb, colour);
    QFETCH(QRgb, inverted);
    QFETCH(QRgb, grey);
    for (bool vector : {false, true}) {
        effects_detail::SetAvx2LoopsEnabled(vector);
        // Wide enough for the vector loop and its tail.
        const QImage image = Uniform(11, 2, colour);
        COMPARE_IMAGES(ApplyColorMatrix(image, InvertMatrix), Uniform(11, 2, inverted), 0);
        COMPARE_IMAGES(ApplyColorMatrix(image, GrayscaleMatrix), Uniform(11, 2, grey), 0);
    }
}

void tst_ImageFilters::colourMatrixAndGammaMatchFormula() {
    const QImage noise = Noise(20, 20, 13);
    // Tolerance 1 allows the float luminance to round a channel the other way.
    COMPARE_IMAGES(ApplyColorMatrix(noise, GrayscaleMatrix),
                   PerPixel(noise,
                            [](int, int, QRgb p) {
                                // The luminance, rounded half up.
                                const int v = int(
                                    std::floor(0.299 * qRed(p) + 0.587 * qGreen(p) + 0.114 * qBlue(p) + 0.5));
                                return qRgba(v, v, v, qAlpha(p));
                            }),
                   1);
    COMPARE_IMAGES(ApplyColorMatrix(noise, InvertMatrix),
                   PerPixel(noise,
                            [](int, int, QRgb p) {
                                return qRgba(255 - qRed(p), 255 - qGreen(p), 255 - qBlue(p), qAlpha(p));
                            }),
                   0);
    // A general matrix: channels mix, alpha scales, the last row translates.
    ColorMatrix m{};
    // Row i says what input channel i (red, green, blue, alpha) adds to each output column; row 4
    // is multiplied by 255 and added, so green gains 0.1 x 255 = 25.5, blue -0.2 x 255 = -51 and
    // alpha 0.25 x 255 = 63.75.
    m[0] = {0.2f, 0, 1, 0, 0};
    m[1] = {0.3f, 1, 0, 0, 0};
    m[2] = {0.5f, 0, 0, 0, 0};
    m[3] = {0, 0, 0, 0.5f, 0};
    m[4] = {0, 0.1f, -0.2f, 0.25f, 1};
    COMPARE_IMAGES(ApplyColorMatrix(noise, m),
                   PerPixel(noise,
                            [](int, int, QRgb p) {
                                const double r = qRed(p), g = qGreen(p), b = qBlue(p), a = qAlpha(p);
                                auto v = [](double x) { return Clamp(std::floor(x + 0.5)); };
                                return qRgba(v(0.2 * r + 0.3 * g + 0.5 * b), v(g + 25.5), v(r - 51),
                                             v(0.5 * a + 63.75));
                            }),
                   1);
    for (float gamma : {0.2f, 2.2f, 5.0f}) {
        // The channel's fraction of 255 is raised to gamma and scaled back, rounding half up: 128
        // with 2.2 gives 255 x 0.2195 = 55.97, so 56.
        auto f = [&](int v) { return Clamp(std::floor(255 * std::pow(v / 255.0, double(gamma)) + 0.5)); };
        COMPARE_IMAGES(
            ApplyGamma(noise, gamma),
            PerPixel(noise, [&](int, int,
                                QRgb p) { return qRgba(f(qRed(p)), f(qGreen(p)), f(qBlue(p)), qAlpha(p)); }),
            0);
    }
}

void tst_ImageFilters::vectorColourMatrixMatchesPortable() {
    // The vector loop leaves out zero terms (of either sign) and copies equal columns; every
    // matrix must still give exactly the portable loop's bytes. Columns that differ only in the
    // translation are not equal.
    ColorMatrix twins{};
    // Columns 0 and 2 are equal in every row; column 1 differs from them only by 0.002 in the
    // translation row, so it must not be copied.
    twins[0] = {0.25f, 0.25f, 0.25f, 0, 0};
    twins[1] = {0.5f, 0.5f, 0.5f, -0.0f, 0};
    twins[2] = {1.5f, 1.5f, 1.5f, 0, 0};
    twins[3] = {0, 0, 0, 0.75f, 0};
    twins[4] = {0, 0.002f, 0, -0.1f, 1};
    ColorMatrix wild{};
    wild[0] = {-3.5f, 7, 0.001f, 2, 0};
    wild[1] = {0, -0.0f, 0, 0, 0};
    // 1e30 drives blue far past 255, so clamping is compared too.
    wild[2] = {1e30f, 0, -1, 0.5f, 0};
    wild[3] = {0.3f, -0.3f, 0, 1, 0};
    wild[4] = {0.5f, -1, 0.2f, 0.1f, 1};
    // Widths 1 to 23 around 8 give a vector loop with no full step, one exact step, and tails.
    for (int w : {1, 7, 8, 9, 23}) {
        const QImage noise = Noise(w, 6, unsigned(w) + 40);
        for (const ColorMatrix* m : {&GrayscaleMatrix, &InvertMatrix, static_cast<const ColorMatrix*>(&twins),
                                     static_cast<const ColorMatrix*>(&wild)}) {
            effects_detail::SetAvx2LoopsEnabled(false);
            const QImage portable = ApplyColorMatrix(noise, *m);
            effects_detail::SetAvx2LoopsEnabled(true);
            COMPARE_IMAGES(ApplyColorMatrix(noise, *m), portable, 0);
        }
    }
}

void tst_ImageFilters::copyAndMirror() {
    QImage indexed = Noise(7, 5).convertToFormat(QImage::Format_Indexed8);
    for (const QImage& src : {Noise(7, 5), indexed}) {
        // An indexed source keeps its format in both copy and mirror.
        QImage copy = CopyImage(src);
        QCOMPARE(copy, src);
        QCOMPARE(copy.format(), src.format());
        copy.setPixel(0, 0, 0);
        QVERIFY(copy.constBits() != src.constBits());
        const QImage mirrored = MirrorImage(src);
        QCOMPARE(mirrored.format(), src.format());
        // Mirroring runs left to right within each row: x reads 6 - x in a 7-wide picture.
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                QCOMPARE(mirrored.pixel(x, y), src.pixel(6 - x, y));
    }
    // Large pictures are copied into recycled memory, on several threads, keeping their settings.
    QImage large = Noise(1101, 1003, 23);
    large.setDotsPerMeterX(5000);
    large.setText(QStringLiteral("Author"), QStringLiteral("me"));
    const QImage copy = CopyImage(large);
    QCOMPARE(copy, large);
    QCOMPARE(copy.dotsPerMeterX(), 5000);
    QCOMPARE(copy.text(QStringLiteral("Author")), QStringLiteral("me"));
    const QImage mirrored = MirrorImage(large);
    // mirrored(true, false) is Qt's left-to-right mirror.
    QCOMPARE(mirrored, large.mirrored(true, false));
    QCOMPARE(mirrored.text(QStringLiteral("Author")), QStringLiteral("me"));
}

void tst_ImageFilters::otherFormatsAreConvertedAndSourcesKept() {
    // Premultiplied, opaque and grey pictures give what their ARGB equivalent gives.
    const QImage noise = Noise(19, 14, 17);
    for (QImage::Format f :
         {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32, QImage::Format_Grayscale8}) {
        // The filter on the original format must give exactly what it gives on Qt's ARGB32
        // conversion of it.
        const QImage src = noise.convertToFormat(f);
        const QImage argb = src.convertToFormat(QImage::Format_ARGB32);
        const QImage before = src.copy();
        QImage r1, r2;
        QVERIFY(GaussianBlurFilter(r1, src, 3) && GaussianBlurFilter(r2, argb, 3));
        QCOMPARE(r1, r2);
        QCOMPARE(Displaced(src, WaterFilter(src, 9)), Displaced(argb, WaterFilter(argb, 9)));
        QCOMPARE(AdjustHueSaturationLightness(src, 30, 30, 30),
                 AdjustHueSaturationLightness(argb, 30, 30, 30));
        QImage inPlace = src;
        QVERIFY(AdjustBrightness(inPlace, 40));
        // An in-place change converts the image itself to ARGB32.
        QCOMPARE(inPlace.format(), QImage::Format_ARGB32);
        QImage expected = argb;
        QVERIFY(AdjustBrightness(expected, 40));
        QCOMPARE(inPlace, expected);
        QCOMPARE(src, before);
    }
}

void tst_ImageFilters::threadsGiveTheSameResult() {
    // Large enough for several bands of rows, and for results from the recycled memory blocks.
    const QImage noise = Noise(1200, 900, 19);
    const std::vector<Op> ops = {
        [](const QImage& i) {
            QImage c = i;
            AdjustBrightness(c, -30);
            return c;
        },
        [](const QImage& i) {
            QImage c = i;
            AdjustContrast(c, 45);
            return c;
        },
        [](const QImage& i) {
            QImage r;
            SmoothFilter(r, i, 2);
            return r;
        },
        [](const QImage& i) {
            // An INT_MAX weight with divisor 77777 runs through the threaded path as well.
            return Convolved(i, ConvKernel{{INT_MAX, 0, 0, 0, 1, 0, 0, 0, -5}, 77777, 3});
        },
        [](const QImage& i) { return Displaced(i, RandomJitterFilter(i, 20, 99)); },
        [](const QImage& i) { return Displaced(i, SwirlFilter(i, 0.02)); },
        [](const QImage& i) { return Displaced(i, WaterFilter(i, 12.5)); },
        [](const QImage& i) { return AdjustHueSaturationLightness(i, 50, -20, 15); },
        [](const QImage& i) { return ApplyColorMatrix(i, GrayscaleMatrix); },
        [](const QImage& i) { return ApplyGamma(i, 0.6f); },
    };
    for (std::size_t k = 0; k < ops.size(); ++k) {
        // One thread gives the expected bytes; four must give identical ones from the same noise.
        SetImageFilterThreads(1);
        const QImage single = ops[k](noise);
        SetImageFilterThreads(4);
        QVERIFY2(ops[k](noise) == single, qPrintable(QString::number(k)));
    }
    // After the recycled memory is released, filtering still works: gamma 1 gives the source back.
    ReleaseImageFilterMemory();
    QCOMPARE(ApplyGamma(noise, 1.0f), noise);
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication.
QTEST_GUILESS_MAIN(tst_ImageFilters)
#include "tst_ImageFilters.moc"
