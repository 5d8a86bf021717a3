// Mail merge to PDF: 10,000 address records onto a 30-up sheet (three lines of text a label, each a
// field of the record) against a bare loop that reads the same file and draws the same three lines
// per label with QPainter on a QPdfWriter; the ratio is of the medians, both run back to back in each
// iteration. The same job against the peer label program's batch printer (glabels-3-batch, when it
// is installed) given the same file and the same design as its own XML project. And the memory a
// merge takes: the peak resident size after 100,000 records against the peak after 1,000, run in
// that order so the first peak is the smaller run's own.
#include "document/oMediaProject.h"
#include "objects/ShapeActions.h"
#include "printing/SheetRun.h"
#include "text/oDrawRichText.h"
#include "text/oDrawTextArt.h"

#include "BenchTiming.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>

namespace {

QTemporaryDir& Dir() {
    static QTemporaryDir d;
    return d;
}

constexpr double kW = 63.5, kH = 25.4;
QPointF Origin(int Position) {
    return {8 + (Position % 3) * 66.0, 21.5 + (Position / 3) * kH};
}

QString Data(int Records) {
    const QString file = Dir().filePath(QStringLiteral("people-%1.csv").arg(Records));
    if (QFile::exists(file))
        return file;
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    QTextStream out(&f);
    out << "Name,Street,City\n";
    for (int n = 1; n <= Records; ++n)
        out << "Person " << n << ',' << n << " Long Road," << (10000 + n % 90000) << " Springfield\n";
    return file;
}

struct TAddressSheet {
    TMediaLabel Label;
    TMediaVersion* Version = nullptr;
    TAddressSheet() {
        auto body = std::make_unique<TMediaBody>();
        body->Width = float(kW);
        body->Height = float(kH);
        body->AddClipper(std::make_unique<TLine>(0.f, 0.f, float(kW), 0.f));
        body->AddClipper(std::make_unique<TLine>(float(kW), 0.f, float(kW), float(kH)));
        body->AddClipper(std::make_unique<TLine>(float(kW), float(kH), 0.f, float(kH)));
        body->AddClipper(std::make_unique<TLine>(0.f, float(kH), 0.f, 0.f));
        for (int i = 0; i < 30; ++i)
            body->AddOrigin({float(Origin(i).x()), float(Origin(i).y())});
        Label.Body = std::move(body);
        auto v = std::make_unique<TMediaVersion>();
        v->DrawObjects = std::make_unique<TDrawObjects>();
        int line = 0;
        for (const char* field : {"Name", "Street", "City"}) {
            auto r = std::make_unique<TDrawRichText>(v->DrawObjects.get());
            r->X = 3;
            r->Y = 2 + 7.f * float(line++);
            r->Width = 58;
            r->Height = 7;
            r->SetRtfText(QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 $\\{") + field +
                          "\\}\\par}");
            v->DrawObjects->Add(std::move(r));
        }
        Version = Label.VersionAt(Label.AddVersion(std::move(v)));
    }
};

// Our merge: the records onto A4 sheets, as a print to a PDF file draws them.
int Merge(const TAddressSheet& Sheet, const QString& Data, const QString& Out) {
    TSheetRunSetup setup;
    setup.Body = Sheet.Label.Body.get();
    setup.Paper = {QSizeF(210, 297), QRectF(0, 0, 210, 297)};
    setup.Version = Sheet.Version;
    for (int i = 0; i < 30; ++i)
        setup.Places.push_back(Origin(i));
    setup.Merge = true;
    setup.DataFile = Data;
    setup.Csv.Separator = QLatin1Char(',');
    setup.MergeVersion = Sheet.Version;
    TSheetRun run(setup);
    TRunPdfOptions o;
    o.Page = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    o.Painter.Style = TSheetStyle::ssPrint;
    o.Painter.Flatten = TFlatten::flPdfCannot;
    int pages = 0;
    const QString error = WriteRunPdf(Out, run, o, &pages);
    if (!error.isEmpty())
        qFatal("merge failed: %s", qPrintable(error));
    return pages;
}

// The bare loop: read a line, split it, draw three lines of text in the label's place.
int Bare(const QString& Data, const QString& Out) {
    QFile f(Data);
    f.open(QIODevice::ReadOnly);
    f.readLine();
    QPdfWriter writer(Out);
    writer.setResolution(1200);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF());
    QPainter p(&writer);
    const double k = 1200 / 25.4; // device pixels a millimetre
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(10);
    p.setFont(font);
    int placed = 0, pages = 1;
    while (!f.atEnd()) {
        const QStringList values = QString::fromUtf8(f.readLine()).trimmed().split(QLatin1Char(','));
        if (placed == 30) {
            writer.newPage();
            placed = 0;
            ++pages;
        }
        const QPointF o = Origin(placed++);
        for (int line = 0; line < 3; ++line)
            p.drawText(QPointF((o.x() + 3) * k, (o.y() + 6 + 7 * line) * k), values.value(line));
    }
    return pages;
}

void BM_MergeVsBareLoop(benchmark::State& state) {
    const TAddressSheet sheet;
    const QString data = Data(10'000);
    std::vector<double> ours, bare;
    for (auto _ : state) {
        ours.push_back(
            Seconds([&] { benchmark::DoNotOptimize(Merge(sheet, data, Dir().filePath("ours.pdf"))); }));
        bare.push_back(Seconds([&] { benchmark::DoNotOptimize(Bare(data, Dir().filePath("bare.pdf"))); }));
    }
    state.counters["merge_s"] = Median(ours);
    state.counters["bare_s"] = Median(bare);
    state.counters["merge_vs_bare"] = Median(ours) / Median(bare);
}
BENCHMARK(BM_MergeVsBareLoop)->Unit(benchmark::kSecond)->Iterations(3);

// The design of TAddressSheet as the peer program's project: the sheet as an inline template, three
// text boxes of one field each, and the data file as its merge source.
QString PeerProject(const QString& Data) {
    const QString file = Dir().filePath(QStringLiteral("address.glabels"));
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    QTextStream out(&f);
    out << R"(<?xml version="1.0" encoding="UTF-8"?>
<Glabels-document xmlns="http://glabels.org/xmlns/3.0/">
  <Template brand="Bench" part="30up" size="A4" description="Address labels">
    <Meta category="label"/>
    <Label-rectangle id="0" width="63.5mm" height="25.4mm" round="0mm" x_waste="0mm" y_waste="0mm">
      <Markup-margin size="0mm"/>
      <Layout nx="3" ny="10" x0="8mm" y0="21.5mm" dx="66mm" dy="25.4mm"/>
    </Label-rectangle>
  </Template>
  <Objects id="0" rotate="False">
)";
    int line = 0;
    for (const char* field : {"Name", "Street", "City"})
        out << R"(    <Object-text x="3mm" y=")" << 2 + 7 * line++
            << R"(mm" w="58mm" h="7mm" justify="Left" valign="Top" auto_shrink="False")"
            << R"( a0="1" a1="0" a2="0" a3="1" a4="0" a5="0">)"
            << R"(<Span color="0x000000ff" font_family="Arial" font_size="10" font_weight="Regular")"
            << R"( font_italic="False" line_spacing="1"><Field name=")" << field
            << R"("/></Span></Object-text>)" << '\n';
    out << R"(  </Objects>
  <Merge type="Text/Comma/Line1Keys" src=")"
        << Data << R"("/>
</Glabels-document>
)";
    return file;
}

// Once each, the peer taking minutes: our merge and the peer's of the same records and design.
void BM_MergeVsPeer(benchmark::State& state) {
    const QString peer = QStandardPaths::findExecutable(QStringLiteral("glabels-3-batch"));
    if (peer.isEmpty()) {
        state.SkipWithError("glabels-3-batch is not installed (Debian package glabels)");
        return;
    }
    const TAddressSheet sheet;
    const QString data = Data(10'000);
    const QString project = PeerProject(data);
    for (auto _ : state) {
        const double ours = Seconds([&] { Merge(sheet, data, Dir().filePath("ours.pdf")); });
        const double theirs = Seconds([&] {
            QProcess p;
            p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p.start(peer, {QStringLiteral("-o"), Dir().filePath("peer.pdf"), project});
            p.waitForFinished(-1);
        });
        state.counters["merge_s"] = ours;
        state.counters["peer_s"] = theirs;
        state.counters["merge_vs_peer"] = ours / theirs;
    }
}
BENCHMARK(BM_MergeVsPeer)->Unit(benchmark::kSecond)->Iterations(1);

double PeakMiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024;
}

void BM_MergeMemory(benchmark::State& state) {
    const TAddressSheet sheet;
    const QString small = Data(1'000), large = Data(100'000);
    for (auto _ : state) {
        Merge(sheet, small, Dir().filePath("small.pdf"));
        const double afterSmall = PeakMiB();
        Merge(sheet, large, Dir().filePath("large.pdf"));
        const double afterLarge = PeakMiB();
        state.counters["peak_1000_MiB"] = afterSmall;
        state.counters["peak_100000_MiB"] = afterLarge;
        state.counters["large_vs_small"] = afterLarge / afterSmall;
    }
}
BENCHMARK(BM_MergeMemory)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    RegisterBasicShapeKinds();
    RegisterTextKinds();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
