// RTF parsing throughput (the RTF into runs and paragraphs, then those into a QTextDocument, and
// both together), and the cost of measuring and drawing rich text through the view compared with
// drawing the same QTextDocument directly.
#include "quorbel/QuorbelView.h"
#include "richtext/RtfReader.h"

#include "../../tests/richtext/SampleTexts.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

#include <ctime>
#include <string>

namespace {

// About 1 MB of typical formatted text: paragraphs with bold, italic, colour, code-page and
// Unicode characters.
const std::string& MegabyteDocument() {
    static const std::string rtf = [] {
        std::string s =
            "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman"
            "\\fcharset0 Times New Roman;}}{\\colortbl ;\\red128\\green0\\blue0;}\\viewkind4\\uc1\n";
        const std::string paragraph =
            "\\pard\\f0\\fs20 Lorem ipsum dolor sit amet, \\b consectetur\\b0  adipiscing elit, sed do "
            "eiusmod "
            "tempor \\i incididunt ut labore\\i0  et dolore magna aliqua. Ut enim ad minim veniam, quis "
            "nostrud "
            "\\cf1 exercitation ullamco\\cf0  laboris nisi ut aliquip ex ea commodo consequat. Caf\\'e9 "
            "\\u8364? 12, \\f1\\fs24 Duis aute irure dolor in reprehenderit in voluptate velit esse.\\par\n";
        while (s.size() < (1u << 20))
            s += paragraph;
        return s + "}";
    }();
    return rtf;
}

void BM_ReadRtfMegabyte(benchmark::State& state) {
    const std::string& rtf = MegabyteDocument();
    for (auto _ : state) {
        auto doc = std::make_unique<QTextDocument>();
        doc->setUndoRedoEnabled(false);
        if (!ReadRtf(rtf, *doc))
            state.SkipWithError("not read");
        benchmark::DoNotOptimize(doc->characterCount());
        state.PauseTiming(); // freeing the document is not reading it
        doc.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(rtf.size()));
}
BENCHMARK(BM_ReadRtfMegabyte)->Unit(benchmark::kMillisecond);

// The two halves of reading: the RTF itself into runs and paragraphs...
void BM_ParseRtfMegabyte(benchmark::State& state) {
    const std::string& rtf = MegabyteDocument();
    for (auto _ : state) {
        TRtfContent content;
        if (!ParseRtf(rtf, content))
            state.SkipWithError("not read");
        benchmark::DoNotOptimize(content.Runs.size());
        state.PauseTiming();
        content = TRtfContent{};
        state.ResumeTiming();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(rtf.size()));
}
BENCHMARK(BM_ParseRtfMegabyte)->Unit(benchmark::kMillisecond);

// ...and those runs into a QTextDocument, which is Qt's work (one insertion per run); bytes are
// those of the RTF they came from.
void BM_BuildDocumentMegabyte(benchmark::State& state) {
    const std::string& rtf = MegabyteDocument();
    TRtfContent content;
    ParseRtf(rtf, content);
    state.counters["runs"] = double(content.Runs.size());
    for (auto _ : state) {
        auto doc = std::make_unique<QTextDocument>();
        doc->setUndoRedoEnabled(false);
        BuildDocument(content, *doc);
        benchmark::DoNotOptimize(doc->characterCount());
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(rtf.size()));
}
BENCHMARK(BM_BuildDocumentMegabyte)->Unit(benchmark::kMillisecond);

QImage Bitmap() {
    QImage image(400, 100, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(3780); // 96 dpi
    image.setDotsPerMeterY(3780);
    return image;
}

ComPtr<IQuorbelView> SampleView() {
    ComPtr<IQuorbelView> view;
    CreateQuorbelView(view.ReleaseAndGetAddressOf());
    const std::string rtf = kRichTextSample;
    view->LoadStream(TMemoryStream::Create(std::vector<std::uint8_t>(rtf.begin(), rtf.end())).Get());
    return view;
}

constexpr double kZoom = 2.0;

// One paint of the program: measure at the zoom, then draw, both on the bitmap's context.
void ViewPaint(IQuorbelView* view, QImage& image) {
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    ContentArea area;
    view->ViewArea(&painter, image.width(), 1, 0, kZoom, &area);
    view->Draw(&painter, 0, 0, &area);
}

// The same content as a plain QTextDocument, laid out once and drawn at the same size.
void BarePaint(QTextDocument& doc, QImage& image) {
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.scale(kZoom, kZoom);
    doc.drawContents(&painter, QRectF(0, 0, image.width() / kZoom, image.height() / kZoom));
}

std::unique_ptr<QTextDocument> SampleDocument() {
    auto doc = std::make_unique<QTextDocument>();
    ReadRtf(kRichTextSample, *doc);
    doc->setDocumentMargin(0);
    QFont font = doc->defaultFont();
    font.setStyleStrategy(QFont::NoAntialias);
    doc->setDefaultFont(font);
    doc->setTextWidth(400 / kZoom);
    return doc;
}

void BM_ViewAreaAndDraw(benchmark::State& state) {
    ComPtr<IQuorbelView> view = SampleView();
    QImage image = Bitmap();
    for (auto _ : state)
        ViewPaint(view.Get(), image);
}
BENCHMARK(BM_ViewAreaAndDraw)->Unit(benchmark::kMicrosecond);

void BM_BareDrawContents(benchmark::State& state) {
    auto doc = SampleDocument();
    QImage image = Bitmap();
    for (auto _ : state)
        BarePaint(*doc, image);
}
BENCHMARK(BM_BareDrawContents)->Unit(benchmark::kMicrosecond);

double ThreadMicroseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

// Both paints alternately in one loop, so the ratio compares like with like (same caches, same
// moment). Thread CPU time keeps other processes' load out of it.
void BM_ViewToBareRatio(benchmark::State& state) {
    ComPtr<IQuorbelView> view = SampleView();
    auto doc = SampleDocument();
    QImage image = Bitmap();
    double viewTime = 0, bareTime = 0;
    for (auto _ : state) {
        const double t0 = ThreadMicroseconds();
        ViewPaint(view.Get(), image);
        const double t1 = ThreadMicroseconds();
        BarePaint(*doc, image);
        const double t2 = ThreadMicroseconds();
        viewTime += t1 - t0;
        bareTime += t2 - t1;
    }
    const double n = double(state.iterations());
    state.counters["view_us"] = viewTime / n;
    state.counters["bare_us"] = bareTime / n;
    state.counters["ratio"] = viewTime / bareTime;
}
BENCHMARK(BM_ViewToBareRatio)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
