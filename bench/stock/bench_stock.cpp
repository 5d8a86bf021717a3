// The label stock catalogue. Two figures matter, each the "ratio" counter of its benchmark:
//  - reading the whole template database (parsing every file and making the label body of every
//    product) over parsing the same files with a bare QXmlStreamReader loop that only visits the
//    elements (goal: at most 1.5);
//  - one keystroke in the label dialog's search field (the filter, the list's new rows and their
//    layout) over one repaint of the list (goal: at most 1), both timed in the same iterations.
#include "BenchTiming.h"

#include "document/oMediaBody.h"
#include "stock/StockCatalogue.h"
#include "wizard/WizardUtils.h"
#include "wizard/uLabelProperties.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

QStringList DatabaseFiles() {
    const QDir dir(TStockCatalogue::DatabaseFolder());
    QStringList files;
    for (const QString& name : dir.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name))
        files << dir.filePath(name);
    return files;
}

void BM_CatalogueRead(benchmark::State& state) {
    const QStringList files = DatabaseFiles();
    std::vector<double> ours, bare, loads;
    int products = 0;
    qint64 elements = 0;
    for (auto _ : state) {
        bare.push_back(Seconds([&] {
            elements = 0;
            for (const QString& file : files) {
                QFile f(file);
                f.open(QIODevice::ReadOnly);
                QXmlStreamReader x(&f);
                while (!x.atEnd())
                    if (x.readNext() == QXmlStreamReader::StartElement)
                        ++elements;
            }
        }));
        TStockCatalogue c;
        double load = 0;
        ours.push_back(Seconds([&] {
            load = Seconds([&] { c.Load({{TStockCatalogue::DatabaseFolder()}, QString(), QString()}); });
            int segments = 0;
            for (int i = 0; i < c.Count(); ++i)
                segments += c.Body(i)->ClipperCount();
            benchmark::DoNotOptimize(segments);
        }));
        loads.push_back(load);
        products = c.Count();
    }
    state.counters["catalogue_ms"] = Median(ours) * 1e3;
    state.counters["bare_ms"] = Median(bare) * 1e3;
    state.counters["parse_ms"] = Median(loads) * 1e3; // the reading alone, without the bodies
    state.counters["ratio"] = Median(ours) / Median(bare);
    state.counters["products"] = products;
    state.counters["elements"] = double(elements);
}
BENCHMARK(BM_CatalogueRead)->Iterations(30)->Unit(benchmark::kMillisecond);

void BM_SearchKeystroke(benchmark::State& state) {
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    qputenv("ZARVELLO_SETTINGS", home.filePath(QStringLiteral("Zarvello.ini")).toLocal8Bit());
    TfmLabelProperties dialog;
    dialog.PrepareNew();
    dialog.show();
    QApplication::processEvents();
    QListView* list = dialog.lvStock;
    // Typed letter by letter, then taken back: from every product down to a few and up again.
    const QString word = QStringLiteral("avery address");
    std::vector<double> keystroke, repaint;
    int typed = 0;
    bool forward = true;
    for (auto _ : state) {
        keystroke.push_back(Seconds([&] {
            if (forward)
                dialog.edtSearch->insert(word.mid(typed++, 1));
            else {
                dialog.edtSearch->backspace();
                --typed;
            }
            list->doItemsLayout();
        }));
        if (typed == word.size())
            forward = false;
        else if (typed == 0)
            forward = true;
        repaint.push_back(Seconds([&] { list->viewport()->repaint(); }));
    }
    state.counters["keystroke_ms"] = Median(keystroke) * 1e3;
    state.counters["repaint_ms"] = Median(repaint) * 1e3;
    state.counters["ratio"] = Median(keystroke) / Median(repaint);
    state.counters["keystroke_max_ms"] = *std::max_element(keystroke.begin(), keystroke.end()) * 1e3;
    dialog.hide();
}
BENCHMARK(BM_SearchKeystroke)->Iterations(260)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // No program folder of labels: the catalogue is the database.
    SetProgramFolder(QDir::tempPath() + QStringLiteral("/zv-bench-no-labels"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
