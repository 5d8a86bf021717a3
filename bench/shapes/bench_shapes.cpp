// Painting a design of real shapes — rectangles, rounded rectangles, ellipses, Bézier lines,
// polygons and rotated, skewed pictures — against a bare QPainter loop over the same paths,
// brushes and pictures in the same run. The figure that matters is the ratio counter.
#include "base/Graphics.h"
#include "objects/ShapeActions.h"
#include "objects/oDrawImage.h"
#include "objects/oDrawLine.h"
#include "objects/oDrawRectangle.h"

#include "BenchTiming.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QLinearGradient>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

namespace {

// Makes a 512 × 512 opaque picture whose colour pattern shifts with seed, so each of the 20
// pictures differs.
QImage Picture(int seed) {
    QImage img(512, 512, QImage::Format_ARGB32);
    for (int y = 0; y < 512; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < 512; ++x)
            line[x] = qRgb((x + seed * 13) & 0xFF, (y * 2) & 0xFF, ((x ^ y) + seed) & 0xFF);
    }
    return img;
}

// Fills list with 1,320 objects from seed 7: 1,000 rectangles, rounded rectangles and ellipses,
// 200 filled Bézier lines, 100 four-sided polygons and 20 rotated, skewed pictures.
void Fill(TDrawObjects& list) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> px(0, 460), py(0, 250), size(5, 40), angle(-30, 30),
        skew(-0.3f, 0.3f);
    for (int i = 0; i < 1000; ++i) {
        std::unique_ptr<TDrawObject> o;
        // By i % 3 and the settings below: 0 gives a plain rectangle with a solid fill, 1 a
        // rounded rectangle with a blend and a shadow, 2 an ellipse with a hatch pattern.
        if (i % 3 == 2) {
            o = std::make_unique<TDrawEllipse>();
        } else {
            auto r = std::make_unique<TDrawRectangle>();
            r->RoundCorners = i % 3 == 1;
            r->RadiusX = r->RadiusY = 3;
            o = std::move(r);
        }
        o->X = px(rng);
        o->Y = py(rng);
        o->Width = size(rng);
        o->Height = size(rng);
        // Every fourth shape is rotated by a random angle within ±30°.
        o->Angle = i % 4 == 0 ? angle(rng) : 0;
        o->FrontFilling = i % 3 == 0 ? fkSolid : i % 3 == 1 ? fkBlend : fkPattern;
        o->FrontColor2 = 0x0080FF;
        o->FrontHatch = i % 6;
        o->SetPenStyle(0);
        if (i % 3 == 1) {
            o->ShadowFilling = fkSolid;
            o->ShadowOfset = 2;
            o->ShadowAngle = 45;
        }
        list.Add(std::move(o));
    }
    for (int i = 0; i < 200; ++i) {
        auto l = std::make_unique<TDrawLine>();
        const QPointF a(px(rng), py(rng));
        l->StartAt(a);
        for (int k = 0; k < 3; ++k)
            l->AddVertex(a + QPointF(size(rng), size(rng) - 20));
        l->Points[1] += QPointF(8, -8); // a bent control point
        l->CloseLine();
        l->SetPenStyle(0);
        l->FrontFilling = fkSolid;
        list.Add(std::move(l));
    }
    for (int i = 0; i < 100; ++i) {
        auto p = std::make_unique<TDrawPoligon>();
        const QPointF a(px(rng), py(rng));
        p->Points = {a, a + QPointF(size(rng), 0), a + QPointF(size(rng), size(rng)),
                     a + QPointF(0, size(rng))};
        p->SetPenStyle(0);
        list.Add(std::move(p));
    }
    for (int i = 0; i < 20; ++i) {
        auto pic = std::make_unique<TDrawImage>();
        pic->Image = std::make_unique<QImage>(Picture(i));
        pic->X = px(rng);
        pic->Y = py(rng);
        pic->Width = pic->Height = 40;
        pic->Angle = angle(rng);
        pic->SkewX = skew(rng);
        list.Add(std::move(pic));
    }
}

// One object reduced to what a bare QPainter loop needs, prepared before timing so PaintBare does
// none of the objects' own work. A non-null Image marks a picture, and then only the image fields
// are used.
struct TBareItem {
    QPainterPath Path, ShadowPath;
    QBrush Fill, Hatch, Shadow;
    QPen Pen;
    bool HasShadow = false, HasHatch = false, HasPen = false;
    const QImage* Image = nullptr;
    QTransform ImageTransform;
    QRectF ImageRect;
};

// Walks list.DrawOrder and turns each object's outline, colours, filling, shadow and pen into
// ready-made Qt paths, brushes and pens.
std::vector<TBareItem> BareItems(const TDrawObjects& list) {
    std::vector<TBareItem> items;
    for (const TDrawObject* o : list.DrawOrder) {
        TBareItem it;
        if (auto* pic = dynamic_cast<const TDrawImage*>(o)) {
            it.Image = pic->Image.get();
            it.ImageTransform = pic->LocalToWorldMatrix();
            it.ImageRect = QRectF(0, 0, pic->Width, pic->Height);
            items.push_back(std::move(it));
            continue;
        }
        o->GetOutline(it.Path);
        const QColor c1 = gp::ToQColor(ColorToArgb(o->FrontColor1, 255));
        const QColor c2 = gp::ToQColor(ColorToArgb(o->FrontColor2, 255));
        if (o->FrontFilling == fkBlend) {
            // The gradient runs across the object's width at mid-height in its own coordinates and
            // is reflected beyond its ends; the brush transform then carries it to wherever the
            // object sits in the world.
            QLinearGradient g(QPointF(0, o->Height / 2), QPointF(o->Width, o->Height / 2));
            g.setColorAt(0, c1);
            g.setColorAt(1, c2);
            g.setSpread(QGradient::ReflectSpread);
            it.Fill = QBrush(g);
            it.Fill.setTransform(o->LocalToWorldMatrix());
        } else {
            it.Fill = QBrush(c1);
        }
        if (o->FrontFilling == fkPattern) {
            it.HasHatch = true;
            // Six hatch styles follow HorPattern in Qt's enum, so FrontHatch % 6 picks one of
            // them: 0 gives HorPattern, 2 gives CrossPattern and 5 gives DiagCrossPattern. The
            // hatch is drawn over the solid fill in c1.
            it.Hatch = QBrush(c2, Qt::BrushStyle(Qt::HorPattern + o->FrontHatch % 6));
        }
        if (o->ShadowFilling == fkSolid) {
            it.HasShadow = true;
            // Converts degrees to radians with 3.14 for π; an offset of 2 at 45° moves the path by
            // about (1.41, 1.41).
            const double rad = o->ShadowAngle * 3.14 / 180;
            it.ShadowPath =
                it.Path.translated(std::cos(rad) * o->ShadowOfset, std::sin(rad) * o->ShadowOfset);
            it.Shadow = QBrush(gp::ToQColor(ColorToArgb(o->ShadowColor1, 255)));
        }
        it.HasPen = o->PenVisible;
        // The pen is built for every item but drawn only when HasPen is set.
        it.Pen = gp::Pen(ColorToArgb(o->PenColor, 255), float(o->PenWidth), o->PenStyle).ToQPen();
        items.push_back(std::move(it));
    }
    return items;
}

void PaintBare(QImage& img, const std::vector<TBareItem>& items) {
    QPainter p(&img);
    // 96 / 25.4 ≈ 3.78 device pixels per millimetre, the same scale as a millimetre page unit on
    // the 96 dpi bitmap.
    const QTransform page = QTransform::fromScale(96 / 25.4, 96 / 25.4);
    const QTransform devicePixels = page.inverted();
    for (const TBareItem& it : items) {
        // Reset for each item, because a picture before it leaves its own transform on the
        // painter.
        p.setTransform(page);
        if (it.Image) {
            p.setTransform(it.ImageTransform * page);
            p.drawImage(it.ImageRect, *it.Image);
            continue;
        }
        // Shadow first, then fill and hatch, then outline, so each later step covers the earlier
        // ones.
        if (it.HasShadow)
            p.fillPath(it.ShadowPath, it.Shadow);
        p.fillPath(it.Path, it.Fill);
        if (it.HasHatch) {
            QBrush lines = it.Hatch;
            // The inverse of the page scale cancels that scale for the hatch, so its lines keep
            // device-pixel spacing instead of being spaced 3.78 times wider.
            lines.setTransform(devicePixels);
            p.fillPath(it.Path, lines);
        }
        if (it.HasPen)
            p.strokePath(it.Path, it.Pen);
    }
}

// The bare items are made once outside the loop. Each iteration clears the bitmap to white before
// each of the two paints, so both start from the same image and the ratio compares only the
// painting.
void BM_PaintShapes(benchmark::State& state) {
    TDrawObjects list;
    Fill(list);
    const auto items = BareItems(list);
    QImage img = gp::NewBitmap(1920, 1080, 96, 96);
    std::vector<double> ours, bare;
    for (auto _ : state) {
        img.fill(Qt::white);
        ours.push_back(Seconds([&] {
            gp::Graphics g(&img);
            g.SetPageUnit(gp::Unit::Millimetre);
            list.Paint(g, 3);
        }));
        img.fill(Qt::white);
        bare.push_back(Seconds([&] { PaintBare(img, items); }));
    }
    state.counters["objects"] = double(list.Count());
    state.counters["shapes_ms"] = Median(ours) * 1e3;
    state.counters["bare_ms"] = Median(bare) * 1e3;
    state.counters["ratio"] = Median(ours) / Median(bare);
}
BENCHMARK(BM_PaintShapes)->Unit(benchmark::kMillisecond)->MinTime(3);

// One hover pass over 10,000 rectangles, rounded rectangles and ellipses, against a bare loop of
// QPainterPath::contains over their outlines. The point hits nothing, so every object is tested.
void BM_HoverShapes10000(benchmark::State& state) {
    TDrawObjects list;
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> px(0, 460), py(0, 250), size(5, 40);
    for (int i = 0; i < 10000; ++i) {
        std::unique_ptr<TDrawObject> o;
        if (i % 3 == 2) {
            o = std::make_unique<TDrawEllipse>();
        } else {
            auto r = std::make_unique<TDrawRectangle>();
            r->RoundCorners = i % 3 == 1;
            r->RadiusX = r->RadiusY = 3;
            o = std::move(r);
        }
        o->X = px(rng);
        o->Y = py(rng);
        o->Width = size(rng);
        o->Height = size(rng);
        o->Angle = i % 4 == 0 ? 20 : 0;
        list.Add(std::move(o));
    }
    // Outlines are taken once before timing, so the bare side measures only
    // QPainterPath::contains.
    std::vector<QPainterPath> paths;
    for (const TDrawObject* o : list.DrawOrder) {
        QPainterPath p;
        o->GetOutline(p);
        paths.push_back(p);
    }
    const QPoint miss(1000, 1000);
    std::vector<double> ours, bare;
    int hits = 0;
    for (auto _ : state) {
        // hits gathers results from both sides and goes to DoNotOptimize, so neither test can be
        // dropped as unused.
        ours.push_back(Seconds([&] { hits += list.HoverTest(miss); }));
        bare.push_back(Seconds([&] {
            for (const QPainterPath& p : paths)
                hits += p.contains(QPointF(miss));
        }));
    }
    benchmark::DoNotOptimize(hits);
    state.counters["hover_ms"] = Median(ours) * 1e3;
    state.counters["bare_ms"] = Median(bare) * 1e3;
    state.counters["ratio"] = Median(ours) / Median(bare);
}
BENCHMARK(BM_HoverShapes10000)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
