// What the 2D layer costs over painting with QPainter directly: the same paths and brushes drawn
// both ways into the same 1920 × 1080 image.
#include "base/Graphics.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QLinearGradient>

namespace {

// One thousand paths built once: even indices are rectangles and odd ones ellipses, laid out in
// millimetres by the strides 37 and 53 so they scatter instead of lining up. For example, i = 3
// gives the ellipse (111, 159, 13, 11).
struct Scene {
    std::vector<QPainterPath> paths;
    Scene() {
        for (int i = 0; i < 1000; ++i) {
            QPainterPath p;
            const QRectF r((i * 37) % 480, (i * 53) % 270, 10 + i % 30, 8 + i % 20);
            if (i % 2)
                p.addEllipse(r);
            else
                p.addRect(r);
            paths.push_back(p);
        }
    }
};

// A function-local static, built on the first call and then shared by both benchmarks, so the
// layer and bare QPainter draw the very same paths.
const Scene& TheScene() {
    static Scene s;
    return s;
}

// Each iteration opens a new gp::Graphics on the same image. Odd paths get a solid brush and even
// ones a 40 mm linear blend that tiles flipped. Every path is then outlined with a 0.5 pen.
void BM_LayerFill(benchmark::State& state) {
    QImage img = gp::NewBitmap(1920, 1080);
    for (auto _ : state) {
        gp::Graphics g(&img);
        g.SetPageUnit(gp::Unit::Millimetre);
        g.SetSmoothing(true);
        int i = 0;
        for (const auto& p : TheScene().paths) {
            if (i++ % 2)
                g.FillPath(gp::Brush::Solid(0xFF80A0C0), p);
            else
                g.FillPath(gp::Brush::Linear({0, 0}, {40, 0}, 0xFFFF0000, 0xFF0000FF, gp::WrapTileFlipXY), p);
            g.DrawPath(gp::Pen(0xFF000000, 0.5f), p);
        }
    }
}
BENCHMARK(BM_LayerFill)->Unit(benchmark::kMillisecond);

// The scale 96 / 25.4 turns millimetres into pixels at 96 dpi, so that 25.4 mm is one inch of 96
// pixels. ReflectSpread is the bare counterpart of WrapTileFlipXY, and the gradient is rebuilt for
// each path.
void BM_BareQPainterFill(benchmark::State& state) {
    QImage img = gp::NewBitmap(1920, 1080);
    for (auto _ : state) {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setTransform(QTransform::fromScale(96 / 25.4, 96 / 25.4));
        QPen pen(Qt::black);
        pen.setWidthF(0.5);
        int i = 0;
        for (const auto& path : TheScene().paths) {
            if (i++ % 2) {
                p.fillPath(path, QColor(0x80, 0xA0, 0xC0));
            } else {
                QLinearGradient g(0, 0, 40, 0);
                g.setColorAt(0, Qt::red);
                g.setColorAt(1, Qt::blue);
                g.setSpread(QGradient::ReflectSpread);
                p.fillPath(path, g);
            }
            p.strokePath(path, pen);
        }
    }
}
BENCHMARK(BM_BareQPainterFill)->Unit(benchmark::kMillisecond);

} // namespace

// Forces the offscreen platform, so the image painting runs with no display.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
