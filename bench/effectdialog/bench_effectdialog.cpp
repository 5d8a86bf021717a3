// How long the GUI thread is busy per slider move of the image effect dialog on a 6000 x 4000
// picture, against the time the preview itself takes to compute. The GUI thread's share is the
// slider's own handling (number box, request to the worker) plus repainting the preview box once
// the result is in; the ratio of the two medians is the "gui/compute" counter (goal: at most 0.05,
// i.e. the filter work happens elsewhere).
//
// The GUI thread's share is its own processor time (the worker and the filter bands run on the
// same two cores, and their preemption of the GUI thread is not work the GUI thread does); the
// computation is timed on the clock, as a user waits for it.
//
// Run with QT_QPA_PLATFORM=offscreen.
#include "BenchTiming.h"
#include "effects/ImageEffect.h"
#include "effects/uImageEffect.h"

#include <QApplication>
#include <QSlider>

#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>

namespace {

// Processor time of the calling thread.
template <class F> double ThreadSeconds(F f) {
    timespec a{}, b{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &a);
    f();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &b);
    return double(b.tv_sec - a.tv_sec) + double(b.tv_nsec - a.tv_nsec) * 1e-9;
}

QImage MakePicture() {
    QImage image(6000, 4000, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = qRgba(x * 255 / 6000, y * 255 / 4000, int(127 + 120 * std::sin((x + y) / 97.0)), 255);
    }
    return image;
}

const QImage& Picture() {
    static const QImage picture = MakePicture();
    return picture;
}

void SliderMove(benchmark::State& State, int Effect, const char* Slider, int From, int To) {
    TfmImageEffect dialog(Picture(), Effect);
    dialog.show();
    dialog.WaitForPreview(600000);
    auto* slider = dialog.findChild<QSlider*>(QString::fromLatin1(Slider));
    auto* box = dialog.findChild<QWidget*>(QStringLiteral("pbImage2"));
    std::vector<double> gui, compute;
    int value = From;
    for (auto _ : State) {
        value = value == To ? From : To;
        double t = ThreadSeconds([&] { slider->setValue(value); });
        // Waiting is idle; taking the result in and painting the box is the GUI thread's work.
        t += ThreadSeconds([&] { dialog.WaitForPreview(600000); });
        t += ThreadSeconds([&] { box->repaint(); });
        gui.push_back(t);
        // The same preview computed where the dialog does not: the work the GUI thread is spared.
        compute.push_back(Seconds(
            [&] { benchmark::DoNotOptimize(ComputeImageEffect(Picture(), Effect, dialog.Settings())); }));
    }
    const double g = Median(gui), c = Median(compute);
    State.counters["gui_ms"] = g * 1000;
    State.counters["compute_ms"] = c * 1000;
    State.counters["gui/compute"] = g / c;
}

} // namespace

BENCHMARK_CAPTURE(SliderMove, Swirl, int(ieSwirl), "slLevel", 10, 40)
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SliderMove, Blur, int(ieBlur), "JvxSlider1", 2, 6)
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SliderMove, HueSaturation, int(ieHueSaturation), "slHue", -60, 60)
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
