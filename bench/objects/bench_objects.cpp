// Painting and hover-testing a large design, each against a bare Qt loop doing the same work on
// the same paths in the same run. The figures that matter are the ratio counters.
#include "base/Graphics.h"
#include "objects/DrawObjectUtil.h"
#include "objects/oDrawObject.h"

#include "BareShapes.h"
#include "BenchTiming.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <random>

namespace {

// Frame-based shapes as the shape module draws them: frame rectangle, rounded rectangle, ellipse.
class TBenchShape : public TDrawObject {
  public:
    explicit TBenchShape(int AShape, bool Cache = false) : Shape(AShape) { CacheOutline = Cache; }
    void GetOutline(QPainterPath& Path) const override {
        QPainterPath p;
        switch (Shape) {
        case 0:
            p.addRect(QRectF(0, 0, Width, Height));
            break;
        case 1:
            AddRoundedRectPath(p, 0, 0, Width, Height, 3, 3);
            break;
        default:
            p.addEllipse(QRectF(0, 0, Width, Height));
            break;
        }
        TransformPath(p);
        Path.addPath(p);
    }
    std::unique_ptr<TDrawObject> Clone() const override {
        auto c = std::make_unique<TBenchShape>(Shape);
        c->AssignObject(*this);
        return c;
    }
    bool IsInsideBand(const QPointF& A, const QPointF& B) const override {
        return FrameInsideBand(*this, A, B);
    }
    void DragPoint1(float, float) override {}
    void DragPoint2(float, float) override {}
    void DragPoint3(float, float) override {}

    int Shape;
};

// Objects scattered over a 500 × 280 mm area (a 1920 × 1080 image at 96 dpi and page scale 1).
void Fill(TDrawObjects& list, int count, bool cache = false) {
    std::mt19937 rng(42);
    for (int i = 0; i < count; ++i) {
        auto o = std::make_unique<TBenchShape>(i % 3, cache);
        StyleBenchObject(*o, i, rng);
        list.Add(std::move(o));
    }
}

QImage Target() {
    QImage img = gp::NewBitmap(1920, 1080, 96, 96);
    img.fill(Qt::white);
    return img;
}

void PaintObjects(QImage& img, const TDrawObjects& list) {
    gp::Graphics g(&img);
    g.SetPageUnit(gp::Unit::Millimetre);
    g.SetPageScale(1);
    list.Paint(g, 3);
}

void PaintBare(QImage& img, const std::vector<TBareItem>& items) {
    QPainter p(&img);
    const QTransform page = QTransform::fromScale(96 / 25.4, 96 / 25.4);
    p.setTransform(page);
    const QTransform devicePixels = page.inverted();
    for (const TBareItem& it : items) {
        if (it.HasShadow)
            p.fillPath(it.ShadowPath, it.Shadow);
        p.fillPath(it.Path, it.Fill);
        if (it.HasHatch) {
            QBrush lines = it.HatchLines;
            lines.setTransform(devicePixels);
            p.fillPath(it.Path, lines);
        }
        if (it.HasPen)
            p.strokePath(it.Path, it.Pen);
    }
}

// Both loops in each iteration, alternating, so that both see the same machine load.
void BM_Paint1000(benchmark::State& state) {
    TDrawObjects list;
    Fill(list, 1000);
    const std::vector<TBareItem> items = BareItems(list);
    QImage img = Target();
    std::vector<double> ours, bare;
    for (auto _ : state) {
        ours.push_back(Seconds([&] { PaintObjects(img, list); }));
        bare.push_back(Seconds([&] { PaintBare(img, items); }));
    }
    state.counters["objects_ms"] = Median(ours) * 1e3;
    state.counters["bare_ms"] = Median(bare) * 1e3;
    state.counters["ratio"] = Median(ours) / Median(bare);
}
BENCHMARK(BM_Paint1000)->Unit(benchmark::kMillisecond)->MinTime(3);

// A point that hits nothing, so that every object is tested.
const QPoint Miss(1000, 1000);

void BM_HoverTest10000(benchmark::State& state) {
    TDrawObjects list;
    Fill(list, 10000, state.range(0) != 0);
    list.DeselectAll();
    std::vector<QPainterPath> paths;
    for (const TDrawObject* o : list.DrawOrder) {
        QPainterPath p;
        o->GetOutline(p);
        paths.push_back(p);
    }
    std::vector<double> ours, bare;
    int hits = 0;
    for (auto _ : state) {
        ours.push_back(Seconds([&] { hits += list.HoverTest(Miss); }));
        bare.push_back(Seconds([&] {
            for (const QPainterPath& p : paths)
                if (p.contains(QPointF(Miss))) {
                    ++hits;
                    break;
                }
        }));
    }
    benchmark::DoNotOptimize(hits);
    state.counters["objects_us"] = Median(ours) * 1e6;
    state.counters["bare_us"] = Median(bare) * 1e6;
    state.counters["ratio"] = Median(ours) / Median(bare);
}
// Argument 0: outlines built on every test; 1: shapes that keep their outline between tests.
BENCHMARK(BM_HoverTest10000)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(2);

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv); // fonts and the raster engine
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
