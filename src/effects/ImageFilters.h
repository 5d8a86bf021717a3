// Pixel operations behind the image effects: brightness, contrast, 3 x 3 convolutions,
// displacements, hue/saturation/lightness, colour matrices, gamma, copies and mirroring.
//
// Every operation works on 32-bit non-premultiplied ARGB (QImage::Format_ARGB32: alpha in the top
// byte, then red, green, blue); other formats are converted first. Operations returning a new image
// never change their source. Colour channels are clamped to 0..255 and alpha is kept unless said
// otherwise. Large images are processed in row bands on all cores; the result is the same as with
// one thread.
#pragma once

#include <QImage>

#include <array>
#include <cstdint>
#include <vector>

// Threads the filters may use: 0 picks the number of cores, 1 runs everything on the calling thread.
void SetImageFilterThreads(int count);
int ImageFilterThreads();
// Large results reuse the memory of recently released ones (at most two blocks are kept); this
// gives the kept blocks back, e.g. when the effect dialog closes.
void ReleaseImageFilterMemory();

// ---- In-place adjustments ------------------------------------------------------------------------

// Adds a (-255..255) to red, green and blue. False, and the image untouched, when a is out of range.
bool AdjustBrightness(QImage& image, int a);
// Stretches (a > 0) or flattens (a < 0) the channels around 127 with the factor (a + 100) / 100;
// a in -100..100, false and the image untouched otherwise.
bool AdjustContrast(QImage& image, int a);

// ---- 3 x 3 convolution ---------------------------------------------------------------------------

struct ConvKernel {
    // Row by row: top left, top middle, top right, middle left, centre, ..., bottom right.
    std::array<std::int32_t, 9> Weights{};
    std::int32_t Divisor = 1;
    std::int32_t Offset = 0;

    void SetAllWeights(std::int32_t v);
};

// Each inner pixel's colour channel becomes floor(sum / Divisor + Offset) of the weighted 3 x 3
// neighbourhood (kernel as written, not flipped); alpha comes from the pixel itself and the
// one-pixel border keeps the source. An image narrower or lower than 3 pixels has no inner pixels
// and comes back as an unchanged copy. False and a null result when Divisor is 0.
bool Convolve3x3(QImage& result, const QImage& image, const ConvKernel& kernel);

ConvKernel SmoothKernel(int w);
ConvKernel GaussianBlurKernel(int w);
ConvKernel SharpenKernel(int w);
ConvKernel EmbossKernel();

bool SmoothFilter(QImage& result, const QImage& image, int w);
bool GaussianBlurFilter(QImage& result, const QImage& image, int w);
// Divisor w - 8: false at strength 8.
bool SharpenFilter(QImage& result, const QImage& image, int w);
bool EmbossFilter(QImage& result, const QImage& image);

// ---- Displacements -------------------------------------------------------------------------------

// Affine map of row vectors: x' = m11 x + m21 y + dx, y' = m12 x + m22 y + dy.
struct AffineMatrix {
    double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
};

// Rotation by theta radians about (cx, cy).
AffineMatrix RotationAbout(double cx, double cy, double theta);
// x := floor(m11 x + m21 y + dx), y := floor(m12 x + m22 y + dy), both from the old x and y
// (saturating at the ends of the int range; NaN gives 0).
void ApplyAffine(const AffineMatrix& m, int& x, int& y);

// Maps each pixel of a result to the source pixel it shows. A filter is made for one source image.
class DisplacementFilter {
  public:
    virtual ~DisplacementFilter();
    // Turns result coordinates into source coordinates in place.
    virtual void Map(int& x, int& y) const = 0;
    // Source coordinates of the pixels (0..width-1, y); the same as calling Map for each of them.
    // Filters override it where a row is much cheaper done at once.
    virtual void MapRow(int y, int width, int* xs, int* ys) const;
};

// Moves every pixel by a random amount in both directions: x += random(Amount) - Half (the same
// for y), clamped to the image; random(n) is uniform in 0..n-1 (within n / 2^32), and 0 when
// n <= 0. The numbers depend only on the seed and the pixel, so any number of threads gives the
// same noise.
class RandomJitterFilter : public DisplacementFilter {
  public:
    // Seeded from the clock, so every filter gives other noise.
    RandomJitterFilter(const QImage& image, int amount);
    // A fixed seed gives repeatable noise.
    RandomJitterFilter(const QImage& image, int amount, std::uint64_t seed);

    void Map(int& x, int& y) const override;
    void MapRow(int y, int width, int* xs, int* ys) const override;

    int MaxX, MaxY, Amount, Half;
    std::uint64_t Seed;

  private:
    void Jitter(int& x, int& y) const;
};

// Rotates every pixel about the image centre (MaxX / 2, MaxY / 2, truncated) by (distance from the
// centre) x Factor radians, clamped to the image. Sine and cosine come from a vectorisable
// polynomial within about an ulp of the exact values for angles up to 2^20 radians.
class SwirlFilter : public DisplacementFilter {
  public:
    SwirlFilter(const QImage& image, double factor);

    void Map(int& x, int& y) const override;
    void MapRow(int y, int width, int* xs, int* ys) const override;

    int MaxX, MaxY, CentreX, CentreY;
    double Factor;
};

// Waves: x' = floor(x + Amount sin(pi y / 64)), y' = floor(y + Amount sin(pi x / 64)), clamped.
class WaterFilter : public DisplacementFilter {
  public:
    WaterFilter(const QImage& image, double amount);

    void Map(int& x, int& y) const override;
    void MapRow(int y, int width, int* xs, int* ys) const override;

    int MaxX, MaxY;
    double Amount;

  private:
    double Wave(int v) const;      // Amount * sin(pi v / 64), from the table when v is inside the image
    std::vector<double> wave_;     // Wave(v) for v = 0..max(MaxX, MaxY)
    std::vector<int> waveFloor_;   // floor(Wave(v)) where adding it to a coordinate is exact, else 0
    std::vector<int> waveInexact_; // the v where it is not
    // For each run of 8 columns from 0: the least and greatest waveFloor_ in it.
    std::vector<int> blockMin_, blockMax_;
    friend struct WaterRowCopier; // copies whole rows from the source with these tables
};

// Each result pixel (all four channels) is the source pixel the filter maps it to. Coordinates a
// filter leaves outside the source are clamped to its edge. False only when no result could be
// allocated.
bool ApplyDisplacement(QImage& result, const QImage& image, const DisplacementFilter& filter);

// ---- Colour ----------------------------------------------------------------------------------

// hue in -180..180 moves the hue by hue / 180 of a full turn (wrapping once); saturation and
// lightness in -100..100 move S and L that percentage of the way towards 0 (negative) or 1
// (positive). Values outside the ranges are clamped to them. Channels are rounded to the nearest
// byte; alpha is kept.
QImage AdjustHueSaturationLightness(const QImage& image, int hue, int saturation, int lightness);

// RGB <-> HSL on channels in 0..1; h is a fraction of a full turn. Exposed for the tests.
void RgbToHsl(float r, float g, float b, float& h, float& s, float& l);
void HslToRgb(float h, float s, float l, float& r, float& g, float& b);

// 5 x 5 matrix applied to the row vector (r, g, b, a, 1) with channels in 0..1.
using ColorMatrix = std::array<std::array<float, 5>, 5>;

// Red, green and blue each become the colour's luminance, 0.299 r + 0.587 g + 0.114 b: the weights
// add up to one, so a grey keeps its value and a colour keeps its brightness. Alpha is kept.
extern const ColorMatrix GrayscaleMatrix;
// Each colour channel v becomes 255 - v (the negative); alpha is kept.
extern const ColorMatrix InvertMatrix;

// Every channel, alpha included, is rounded half up to the nearest byte and clamped.
QImage ApplyColorMatrix(const QImage& image, const ColorMatrix& matrix);
// Each colour channel v becomes 255 (v / 255)^gamma; gamma > 1 darkens, < 1 lightens. A gamma that
// is not a positive number leaves the colours as they are.
QImage ApplyGamma(const QImage& image, float gamma);

// ---- Copies -------------------------------------------------------------------------------------

// A deep copy in the source's own format.
QImage CopyImage(const QImage& image);
// A deep copy flipped left to right.
QImage MirrorImage(const QImage& image);
