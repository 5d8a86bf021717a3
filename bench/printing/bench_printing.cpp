// Printing a sheet of ten business cards (the starter project's front, with rich text, gradients
// and half transparent shapes) against `zarvello-batch export` drawing the same page, in time and
// in the size of the PDF. Three ways to print: to a PDF file, and the page a print job hands the
// spooler with everything that needs transparency as pictures at 300 and at 600 dpi (queueing it is
// the spooler's work, not measured). Each iteration runs all four back to back; the ratios are of
// the medians.
#include "document/ProjectFile.h"
#include "document/oMediaProject.h"
#include "objects/ShapeActions.h"
#include "printing/LabelExport.h"
#include "printing/PrintJob.h"
#include "text/oDrawTextArt.h"

#include "BenchTiming.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

namespace {

QTemporaryDir& Dir() {
    static QTemporaryDir d;
    return d;
}

double KiB(const QString& File) {
    return double(QFileInfo(File).size()) / 1024;
}

void BM_BusinessCardSheet(benchmark::State& state) {
    auto project =
        LoadProject(QStringLiteral(ZV_BUILD_DIR "/Templates/Projects/Types/Paper/Business card.zvp"));
    const TMediaLabel* card = project->ObjectAt(0)->LabelAt(0);
    TSheetJob job;
    job.Body = card->Body.get();
    job.Version = card->VersionAt(0);
    for (const TOrigin& o : card->Body->Origins)
        job.Positions.emplace_back(o.X, o.Y);
    job.Title = QStringLiteral("bench");
    QPrinter& printer = AppPrinter();
    const QString file = Dir().filePath(QStringLiteral("print.pdf")),
                  job300 = Dir().filePath(QStringLiteral("job300.pdf")),
                  job600 = Dir().filePath(QStringLiteral("job600.pdf")),
                  exported = Dir().filePath(QStringLiteral("export.pdf"));
    SelectPrinter(printer, PdfFileEntry(), file);
    printer.setPageSize(QPageSize(QPageSize::A4));
    std::vector<double> print, flat300, flat600, exp;
    for (auto _ : state) {
        print.push_back(Seconds([&] { benchmark::DoNotOptimize(PrintSheet(printer, job)); }));
        flat300.push_back(Seconds([&] {
            benchmark::DoNotOptimize(WriteSheetPdf(job300, printer, job, TFlatten::flTransparent, 300));
        }));
        flat600.push_back(Seconds([&] {
            benchmark::DoNotOptimize(WriteSheetPdf(job600, printer, job, TFlatten::flTransparent, 600));
        }));
        exp.push_back(
            Seconds([&] { ExportSheet(*job.Body, job.Version, job.Positions, exported, QSizeF(210, 297)); }));
    }
    state.counters["export_ms"] = Median(exp) * 1e3;
    state.counters["print_ms"] = Median(print) * 1e3;
    state.counters["print_vs_export"] = Median(print) / Median(exp);
    state.counters["job300_vs_export"] = Median(flat300) / Median(exp);
    state.counters["job600_vs_export"] = Median(flat600) / Median(exp);
    state.counters["export_KiB"] = KiB(exported);
    state.counters["print_KiB_ratio"] = KiB(file) / KiB(exported);
    state.counters["job300_KiB_ratio"] = KiB(job300) / KiB(exported);
    state.counters["job600_KiB_ratio"] = KiB(job600) / KiB(exported);
}
BENCHMARK(BM_BusinessCardSheet)->Unit(benchmark::kMillisecond)->Iterations(7);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // No spooler is asked anything: the printer is a PDF file.
    qputenv("CUPS_SERVER", "/nonexistent/zarvello-bench-cups.sock");
    QApplication app(argc, argv);
    RegisterBasicShapeKinds();
    RegisterTextKinds();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
