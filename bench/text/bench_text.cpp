// Text costs: rebuilding the warped text-art path against mapping the same path with an affine
// transform, painting text art from its cache against filling and stroking that path directly,
// and one rich-text draw at 100 %.
#include "../../tests/text/TextFixtures.h"

#include "base/Graphics.h"
#include "text/oDrawRichText.h"
#include "text/oDrawTextArt.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

namespace {

// Sets up a 90 × 30 text art at (10, 10) with the given effect kind and the sample text.
// EnsureEffect runs before the object is returned, so the effect is in place before any timing
// starts.
std::unique_ptr<TDrawTextArt> StartingTextArt(std::uint8_t Effect) {
    auto a = std::make_unique<TDrawTextArt>();
    a->X = 10;
    a->Y = 10;
    a->Width = 90;
    a->Height = 30;
    a->SetEffectKind(Effect);
    a->SetRtfText(TextArtSample);
    a->EnsureEffect();
    return a;
}

// A label-sized surface at 100 %: millimetres, page scale 1 on a 96 dpi bitmap.
struct TSurface {
    // Image is declared before Graphics, so it already exists when Graphics is built on its
    // address.
    QImage Image = gp::NewBitmap(800, 600, 96, 96);
    gp::Graphics Graphics{&Image};
    TSurface() { Graphics.SetPageUnit(gp::Unit::Millimetre); }
};

void BM_WarpRebuild(benchmark::State& state) {
    auto a = StartingTextArt(std::uint8_t(state.range(0)));
    for (auto _ : state) {
        // Invalidating first makes every GetWarpedPath call rebuild the warp instead of reusing
        // the last one; Arg 2 and Arg 12 time two effect kinds.
        a->InvalidateWarp(true);
        benchmark::DoNotOptimize(a->GetWarpedPath().elementCount());
    }
    state.counters["points"] = a->GlyphPath.elementCount();
}
BENCHMARK(BM_WarpRebuild)->Arg(2)->Arg(12)->Unit(benchmark::kMicrosecond);

void BM_TransformMap(benchmark::State& state) {
    auto a = StartingTextArt(2);
    // A fixed affine matrix applied to the unwarped GlyphPath, the baseline for the warp rebuild
    // with effect 2.
    QTransform m(0.016, 0.002, -0.001, 0.04, 10, 10);
    for (auto _ : state) {
        QPainterPath p = m.map(a->GlyphPath);
        benchmark::DoNotOptimize(p.elementCount());
    }
    state.counters["points"] = a->GlyphPath.elementCount();
}
BENCHMARK(BM_TransformMap)->Unit(benchmark::kMicrosecond);

void BM_PaintTextArt(benchmark::State& state) {
    auto a = StartingTextArt(12);
    TSurface s;
    a->Draw(s.Graphics); // the cache is clean from here on
    for (auto _ : state)
        a->Draw(s.Graphics);
}
BENCHMARK(BM_PaintTextArt)->Unit(benchmark::kMicrosecond);

void BM_PaintPathDirect(benchmark::State& state) {
    auto a = StartingTextArt(12);
    const QPainterPath path = a->GetWarpedPath();
    TSurface s;
    for (auto _ : state) {
        // Smoothing is on for the fill and the stroke and off again afterwards, so each pass
        // leaves the surface as it found it.
        s.Graphics.SetSmoothing(true);
        s.Graphics.FillPath(gp::Brush::Solid(0xFF000000), path);
        s.Graphics.DrawPath(gp::Pen(0xFF000000, 0), path);
        s.Graphics.SetSmoothing(false);
    }
}
BENCHMARK(BM_PaintPathDirect)->Unit(benchmark::kMicrosecond);

void BM_RichTextDraw(benchmark::State& state) {
    TDrawRichText r;
    r.X = 10;
    r.Y = 10;
    r.Width = 60;
    r.Height = 20;
    r.SetRtfText(RichTextSample);
    TSurface s;
    for (auto _ : state)
        r.Draw(s.Graphics);
}
BENCHMARK(BM_RichTextDraw)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform is chosen only when none is set in the environment, so a run can
    // still select a real one.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
