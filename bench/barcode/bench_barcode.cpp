// Barcodes on a label: painting 1,000 of them (half QR Codes of 40 characters, half Code 128)
// against a bare QPainter loop filling the same rectangles, and a change of one barcode's data
// (encoding and painting again) against painting alone. The figures that matter are the ratios.
#include "barcode/oDrawBarcode.h"
#include "base/Graphics.h"
#include "objects/oDrawRectangle.h"

#include "BenchTiming.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainter>

namespace {

constexpr double Dpi = 96;

TBarcodeSettings Code(int I, bool Text) {
    TBarcodeSettings s;
    if (I % 2 == 0) {
        s.Kind = QStringLiteral("qr");
        // 40 characters.
        s.Data = QStringLiteral("https://example.org/items/%1/label-x").arg(I, 6, 10, QLatin1Char('0'));
    } else {
        s.Kind = QStringLiteral("code128");
        s.Data = QStringLiteral("PARCEL-%1").arg(I, 6, 10, QLatin1Char('0'));
    }
    s.ShowText = Text;
    return s;
}

// 1,000 barcodes in a grid of 40 × 25 cells of 12.5 × 11 mm: a 1920 × 1080 picture at 96 dpi.
void Fill(TDrawObjects& List, bool Text) {
    for (int i = 0; i < 1000; ++i) {
        auto b = std::make_unique<TDrawBarcode>(&List);
        b->SetSettings(Code(i, Text));
        b->SetRect(QRectF((i % 40) * 12.7, (i / 40) * 11.4, i % 2 ? 12 : 10, 10));
        List.Add(std::move(b));
    }
}

// The bars of every barcode, laid out in its frame and placed on the label, made once up front.
std::vector<std::vector<QRectF>> BareRects(const TDrawObjects& List) {
    std::vector<std::vector<QRectF>> all;
    for (const TDrawObject* o : List.DrawOrder) {
        const auto* b = static_cast<const TDrawBarcode*>(o);
        const TBarcodeLayout l = LayOutBarcode(b->Symbol(), b->Settings(), QSizeF(b->Width, b->Height));
        std::vector<QRectF> rects;
        for (const QRectF& r : b->Symbol().Rects) {
            const double top = l.Y(b->Symbol(), r.top()), bottom = l.Y(b->Symbol(), r.bottom());
            rects.emplace_back(b->X + l.Origin.x() + r.left() * l.Module, b->Y + top, r.width() * l.Module,
                               bottom - top);
        }
        all.push_back(std::move(rects));
    }
    return all;
}

QImage Target() {
    QImage img = gp::NewBitmap(1920, 1080, Dpi, Dpi);
    img.fill(Qt::white);
    return img;
}

void PaintObjects(QImage& Img, const TDrawObjects& List) {
    gp::Graphics g(&Img);
    g.SetDpi(float(Dpi), float(Dpi));
    g.SetPageUnit(gp::Unit::Millimetre);
    g.SetPageScale(1);
    g.SetSmoothing(true);
    List.Paint(g, 3);
}

void PaintBare(QImage& Img, const std::vector<std::vector<QRectF>>& All) {
    // Whole pixels, as the barcode fills its bars on the screen.
    QPainter p(&Img);
    p.setTransform(QTransform::fromScale(Dpi / 25.4, Dpi / 25.4));
    for (const auto& rects : All)
        for (const QRectF& r : rects)
            p.fillRect(r, Qt::black);
}

// Both loops in each iteration, alternating, so that both see the same machine load. Argument:
// 1 with the Code 128's human-readable text (which the bare loop does not draw), 0 without.
void BM_Paint1000(benchmark::State& state) {
    const bool text = state.range(0) != 0;
    TDrawObjects list;
    Fill(list, text);
    const auto rects = BareRects(list);
    QImage img = Target();
    std::vector<double> ours, bare;
    for (auto _ : state) {
        ours.push_back(Seconds([&] { PaintObjects(img, list); }));
        bare.push_back(Seconds([&] { PaintBare(img, rects); }));
    }
    state.counters["objects_ms"] = Median(ours) * 1e3;
    state.counters["bare_ms"] = Median(bare) * 1e3;
    state.counters["ratio"] = Median(ours) / Median(bare);
}
BENCHMARK(BM_Paint1000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3);

// One barcode's data typed anew: encoding it and painting again, against painting alone.
// Argument 0: the barcode alone at 400 % zoom (a 40 mm frame of 600 pixels); argument 1: what the
// label window paints after the change, a 100 × 70 mm label at 200 % with its frame, eight shapes, a
// Code 128 and the QR Code whose data changes. The barcode changed is a QR Code of 40 characters,
// the dearest kind to encode.
void BM_DataChange(benchmark::State& state) {
    const bool window = state.range(0) != 0;
    TDrawObjects list;
    if (window)
        for (int i = 0; i < 8; ++i) {
            {
                auto r = std::make_unique<TDrawRectangle>(&list);
                r->SetRect(QRectF(2 + (i % 4) * 24, i < 4 ? 2 : 60, 22, 6));
                list.Add(std::move(r));
            }
        }
    auto b = std::make_unique<TDrawBarcode>(&list);
    TBarcodeSettings s = Code(0, true);
    b->SetSettings(s);
    b->SetRect(window ? QRectF(70, 12, 25, 25) : QRectF(2, 2, 40, 40));
    TDrawBarcode* code = b.get();
    list.Add(std::move(b));
    if (window) {
        auto c = std::make_unique<TDrawBarcode>(&list);
        c->SetSettings(Code(1, true));
        c->SetRect(QRectF(5, 40, 88, 18));
        list.Add(std::move(c));
    }
    const double zoom = window ? 2 : 4;
    QImage img = gp::NewBitmap(window ? 800 : 700, 700, Dpi, Dpi);
    auto paint = [&] {
        img.fill(QColor(160, 160, 160));
        gp::Graphics g(&img);
        g.SetDpi(float(Dpi), float(Dpi));
        g.SetPageUnit(gp::Unit::Millimetre);
        g.SetPageScale(float(zoom));
        g.SetSmoothing(true);
        if (window)
            g.Painter().fillRect(QRectF(0, 0, 100, 70), Qt::white);
        list.Paint(g, 3);
    };
    std::vector<double> change, repaint;
    int n = 0;
    for (auto _ : state) {
        TBarcodeSettings next = s;
        next.Data.chop(1);
        next.Data += QChar(QLatin1Char('A' + (n++ % 26)));
        change.push_back(Seconds([&] {
            code->SetSettings(next);
            paint();
        }));
        repaint.push_back(Seconds(paint));
    }
    state.counters["change_us"] = Median(change) * 1e6;
    state.counters["repaint_us"] = Median(repaint) * 1e6;
    state.counters["ratio"] = Median(change) / Median(repaint);
}
BENCHMARK(BM_DataChange)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(2);

} // namespace

int main(int argc, char** argv) {
    // No display needed: the benchmark draws into images.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // fonts and the raster engine
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
