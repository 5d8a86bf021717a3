// Every image filter on a 4096 x 4096 picture, in megapixels per second and as a multiple of one
// plain read-and-write pass over the same buffer, measured in the same run: that pass is as fast
// as this machine's memory lets any filter go.
//
// Each filter runs with all cores (threads:0) and on one thread (threads:1). On a machine shared
// with other work, run with --benchmark_repetitions=5 and read the "min" rows: the fastest run is
// the one least disturbed (its MP/s column is then the slowest rate; take 16.78 MP / min time).
#include "effects/ImageFilters.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <vector>

namespace {

constexpr int kSide = 4096;
constexpr double kPixels = double(kSide) * kSide;

// Smooth gradients with a ripple and a little noise, opaque and translucent areas, so that no
// filter meets only the easy cases of a flat picture.
QImage MakePicture() {
    QImage image(kSide, kSide, QImage::Format_ARGB32);
    std::uint32_t noise = 12345;
    for (int y = 0; y < kSide; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        for (int x = 0; x < kSide; ++x) {
            noise = noise * 1664525u + 1013904223u;
            const int n = int(noise >> 28) - 8;
            const int r = std::clamp(x * 255 / kSide + n, 0, 255);
            const int g = std::clamp(y * 255 / kSide + n, 0, 255);
            const int b = std::clamp(int(127 + 120 * std::sin((x + y) / 97.0)) + n, 0, 255);
            const int a = (x / 512 + y / 512) % 2 ? 255 : 160;
            row[x] =
                std::uint32_t(a) << 24 | std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | std::uint32_t(b);
        }
    }
    return image;
}

const QImage& Picture() {
    static const QImage picture = MakePicture();
    return picture;
}

// One pass that reads every pixel and writes it back, single-threaded, on a private copy. The
// ratios divide by its fastest run.
void PlainPass(QImage& image) {
    auto* p = reinterpret_cast<std::uint32_t*>(image.bits());
    const std::size_t n = std::size_t(image.bytesPerLine() / 4) * image.height();
    for (std::size_t i = 0; i < n; ++i)
        p[i] ^= 0x00010101u;
    benchmark::ClobberMemory();
}

double g_passSeconds = 0;

double MeasurePlainPass() {
    QImage image = Picture().copy();
    std::vector<double> times;
    for (int i = 0; i < 15; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        PlainPass(image);
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    return *std::min_element(times.begin(), times.end());
}

void Report(benchmark::State& state) {
    const double n = double(state.iterations());
    state.counters["MP/s"] = benchmark::Counter(n * kPixels / 1e6, benchmark::Counter::kIsRate);
    // Wall time per run divided by the time of one plain pass.
    state.counters["x_pass"] =
        benchmark::Counter(n * g_passSeconds, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

using Filter = std::function<void(QImage&)>; // receives a private copy of the picture

void Run(benchmark::State& state, const Filter& filter) {
    SetImageFilterThreads(int(state.range(0)));
    QImage image = Picture().copy();
    for (auto _ : state) {
        filter(image);
        benchmark::ClobberMemory();
    }
    Report(state);
    SetImageFilterThreads(0);
}

double Min(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

void BM_PlainPass(benchmark::State& state) {
    QImage image = Picture().copy();
    for (auto _ : state)
        PlainPass(image);
    Report(state);
}

#define FILTER_BENCH(name, body)                                                                             \
    void BM_##name(benchmark::State& state) {                                                                \
        Run(state, [](QImage& image) { body; });                                                             \
    }                                                                                                        \
    BENCHMARK(BM_##name)                                                                                     \
        ->Arg(0)                                                                                             \
        ->Arg(1)                                                                                             \
        ->ArgName("threads")                                                                                 \
        ->UseRealTime()                                                                                      \
        ->Unit(benchmark::kMillisecond)                                                                      \
        ->ComputeStatistics("min", Min)

FILTER_BENCH(Brightness, AdjustBrightness(image, 40));
FILTER_BENCH(Contrast, AdjustContrast(image, 30));
FILTER_BENCH(Smooth, QImage r; SmoothFilter(r, image, 1));
FILTER_BENCH(GaussianBlur, QImage r; GaussianBlurFilter(r, image, 4));
FILTER_BENCH(Sharpen, QImage r; SharpenFilter(r, image, 11));
FILTER_BENCH(Emboss, QImage r; EmbossFilter(r, image));
FILTER_BENCH(RandomJitter, QImage r; ApplyDisplacement(r, image, RandomJitterFilter(image, 50)));
FILTER_BENCH(Swirl, QImage r; ApplyDisplacement(r, image, SwirlFilter(image, 50 / 2000.0)));
// The dialog's swirl level 50 (above) scatters neighbouring pixels far apart in the source, so it
// waits on memory; level 10 stays more local.
FILTER_BENCH(SwirlLevel10, QImage r; ApplyDisplacement(r, image, SwirlFilter(image, 10 / 2000.0)));
FILTER_BENCH(Water, QImage r; ApplyDisplacement(r, image, WaterFilter(image, 25 / 4.0)));
FILTER_BENCH(HueSaturationLightness,
             benchmark::DoNotOptimize(AdjustHueSaturationLightness(image, 30, 20, 10)));
FILTER_BENCH(Grayscale, benchmark::DoNotOptimize(ApplyColorMatrix(image, GrayscaleMatrix)));
FILTER_BENCH(Invert, benchmark::DoNotOptimize(ApplyColorMatrix(image, InvertMatrix)));
FILTER_BENCH(Gamma, benchmark::DoNotOptimize(ApplyGamma(image, 2.2f)));
FILTER_BENCH(Copy, benchmark::DoNotOptimize(CopyImage(image)));
FILTER_BENCH(Mirror, benchmark::DoNotOptimize(MirrorImage(image)));

BENCHMARK(BM_PlainPass)->UseRealTime()->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Min);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    g_passSeconds = MeasurePlainPass();
    benchmark::AddCustomContext("plain_pass_ms", std::to_string(g_passSeconds * 1e3));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
