// Saving and loading whole projects: 10,000 objects of mixed kinds, and 50 pictures of
// 1024 × 1024. The ratios compare with libgsf writing and reading the very same streams, and the
// re-save of an unchanged picture project with copying its file, all in the same run.
#include "document/CompoundFile.h"
#include "document/ProjectFile.h"
#include "document/oMediaProject.h"
#include "objects/ShapeActions.h"
#include "objects/oDrawImage.h"
#include "objects/oDrawLine.h"
#include "objects/oDrawRectangle.h"

#include "BenchTiming.h"

#include <benchmark/benchmark.h>
#include <gsf/gsf.h>

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <random>

namespace {

// Created on the first call and kept for the whole run, so every benchmark writes its files into
// one temporary folder, which QTemporaryDir removes when the process ends.
QTemporaryDir& Dir() {
    static QTemporaryDir d;
    return d;
}

// Builds a project with a single object holding one label. The label's body is clipped by a full
// 0–360° arc of 120 × 120, and its one version receives every draw object; FileName is where
// SaveProject writes.
std::unique_ptr<TMediaProject> Project(int objects, int pictures, const QString& file) {
    auto p = std::make_unique<TMediaProject>();
    p->FileName = file;
    p->Name = "Bench";
    auto item = std::make_unique<TMediaObject>();
    auto label = std::make_unique<TMediaLabel>();
    label->Body = std::make_unique<TMediaBody>();
    label->Body->AddClipper(std::make_unique<TArc>(0, 0, 120, 120, 0, 360));
    auto v = std::make_unique<TMediaVersion>();
    v->DrawObjects = std::make_unique<TDrawObjects>();
    // A fixed seed gives each call the same random positions, so every run saves identical
    // content.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> pos(0, 120);
    for (int i = 0; i < objects; ++i) {
        std::unique_ptr<TDrawObject> o;
        // Kinds cycle by i % 4: rectangle, ellipse, closed line, triangle polygon, so 10,000
        // objects give 2,500 of each.
        switch (i % 4) {
        case 0:
            o = std::make_unique<TDrawRectangle>();
            break;
        case 1:
            o = std::make_unique<TDrawEllipse>();
            break;
        case 2: {
            auto l = std::make_unique<TDrawLine>();
            l->StartAt(QPointF(pos(rng), pos(rng)));
            l->AddVertex(QPointF(pos(rng), pos(rng)));
            l->CloseLine();
            o = std::move(l);
            break;
        }
        default: {
            auto poly = std::make_unique<TDrawPoligon>();
            poly->Points = {{pos(rng), pos(rng)}, {pos(rng), pos(rng)}, {pos(rng), pos(rng)}};
            o = std::move(poly);
            break;
        }
        }
        o->X = pos(rng);
        o->Y = pos(rng);
        o->Width = 10;
        o->Height = 5;
        v->DrawObjects->Add(std::move(o));
    }
    for (int i = 0; i < pictures; ++i) {
        auto pic = std::make_unique<TDrawImage>();
        // Each picture is 1024 × 1024 × 4 bytes, which is 4 MiB of pixels, so 50 of them hold 200
        // MiB before saving; the pattern shifts with i, so no two pictures are alike.
        QImage img(1024, 1024, QImage::Format_ARGB32);
        for (int y = 0; y < 1024; ++y) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < 1024; ++x)
                line[x] = qRgb((x + i * 31) & 0xFF, (y * 3 + i) & 0xFF, ((x * y) >> 8) & 0xFF);
        }
        pic->Image = std::make_unique<QImage>(std::move(img));
        pic->Width = pic->Height = 40;
        v->DrawObjects->Add(std::move(pic));
    }
    label->AddVersion(std::move(v));
    item->AddLabel(std::move(label));
    p->AddObject(std::move(item));
    return p;
}

// Every stream of a compound file with its path, as read by our reader.
struct TElement {
    QStringList Path;
    // True for a storage (a directory), whose Bytes stay empty; false for a stream, whose whole
    // contents are in Bytes.
    bool Storage;
    QByteArray Bytes;
};

// Walks the file depth first with a stack of open storages and their paths, recording each storage
// when it is met and reading each stream whole. The root has an empty path and no entry of its
// own. The result feeds GsfWrite, so libgsf writes exactly the streams our reader finds.
std::vector<TElement> Elements(const QString& file) {
    std::vector<TElement> out;
    ComPtr<IStorage> root;
    OpenCompoundFile(file, STGM_READ | STGM_SHARE_EXCLUSIVE, root);
    std::vector<std::pair<ComPtr<IStorage>, QStringList>> work{{root, {}}};
    while (!work.empty()) {
        auto [s, path] = work.back();
        work.pop_back();
        ComPtr<IEnumElements> e;
        s->EnumElements(e);
        TStorageElement el;
        while (e->Next(el) == S_OK) {
            QStringList p = path;
            p << el.Name;
            if (el.Type == STGTY_STORAGE) {
                ComPtr<IStorage> child;
                s->OpenStorage(el.Name, STGM_READ | STGM_SHARE_EXCLUSIVE, child);
                out.push_back({p, true, {}});
                work.push_back({child, p});
            } else {
                ComPtr<IStream> st;
                s->OpenStream(el.Name, STGM_READ | STGM_SHARE_EXCLUSIVE, st);
                std::vector<std::uint8_t> data;
                ReadWholeStream(st.Get(), data);
                out.push_back(
                    {p, false,
                     QByteArray(reinterpret_cast<const char*>(data.data()), qsizetype(data.size()))});
            }
        }
    }
    // Parents before children, as a writer needs them.
    std::sort(out.begin(), out.end(),
              [](const TElement& a, const TElement& b) { return a.Path.size() < b.Path.size(); });
    return out;
}

// Rebuilds the element tree with libgsf's OLE writer, looking up storages by their '/'-joined
// path. For Path {"A", "B"} the parent key is "A", and a top-level element's key is the empty
// string that maps to the root, so parents must come before children. Streams are written and
// closed at once, while storages stay open until everything is written.
void GsfWrite(const std::vector<TElement>& elements, const QString& file) {
    GError* err = nullptr;
    GsfOutput* out = gsf_output_stdio_new(file.toLocal8Bit().constData(), &err);
    GsfOutfile* root = gsf_outfile_msole_new(out);
    std::map<QString, GsfOutfile*> dirs{{QString(), root}};
    std::vector<GsfOutput*> open;
    for (const TElement& e : elements) {
        GsfOutfile* parent = dirs[QStringList(e.Path.mid(0, e.Path.size() - 1)).join('/')];
        GsfOutput* child = gsf_outfile_new_child(parent, e.Path.back().toUtf8().constData(), e.Storage);
        if (e.Storage) {
            dirs[e.Path.join('/')] = GSF_OUTFILE(child);
            open.push_back(child);
        } else {
            gsf_output_write(child, gsf_off_t(e.Bytes.size()),
                             reinterpret_cast<const guint8*>(e.Bytes.constData()));
            gsf_output_close(child);
            g_object_unref(child);
        }
    }
    // Closed in reverse order of opening, so deeper storages close before the ones that contain
    // them, and all of them before the root.
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        gsf_output_close(*it);
        g_object_unref(*it);
    }
    gsf_output_close(GSF_OUTPUT(root));
    g_object_unref(root);
    gsf_output_close(out);
    g_object_unref(out);
}

// Reads every stream through libgsf in chunks of at most 64 KiB and returns the byte total, so the
// reads cannot be optimised away. Child references are released only after the walk, because the
// directories on the work stack are those same children.
std::size_t GsfReadAll(const QString& file) {
    GError* err = nullptr;
    GsfInput* in = gsf_input_stdio_new(file.toLocal8Bit().constData(), &err);
    GsfInfile* ole = gsf_infile_msole_new(in, &err);
    std::size_t total = 0;
    std::vector<GsfInfile*> work{ole};
    std::vector<GObject*> refs;
    while (!work.empty()) {
        GsfInfile* dir = work.back();
        work.pop_back();
        const int n = gsf_infile_num_children(dir);
        for (int i = 0; i < n; ++i) {
            GsfInput* child = gsf_infile_child_by_index(dir, i);
            refs.push_back(G_OBJECT(child));
            // A child can be a GsfInfile even when it is a stream; a negative child count marks a
            // stream, which is read below instead of descended into.
            if (GSF_IS_INFILE(child) && gsf_infile_num_children(GSF_INFILE(child)) >= 0) {
                work.push_back(GSF_INFILE(child));
                continue;
            }
            gsf_off_t left = gsf_input_size(child);
            while (left > 0) {
                const gsf_off_t k = std::min<gsf_off_t>(left, 65536);
                gsf_input_read(child, size_t(k), nullptr);
                left -= k;
                total += std::size_t(k);
            }
        }
    }
    for (GObject* o : refs)
        g_object_unref(o);
    g_object_unref(ole);
    g_object_unref(in);
    return total;
}

// ru_maxrss is in kibibytes on Linux, so dividing by 1024 gives MiB. It is the process's
// high-water mark, so it also covers every benchmark that ran before this one.
double PeakMiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

void BM_Objects10000(benchmark::State& state) {
    const QString file = Dir().filePath("objects.zvp"), gsfFile = Dir().filePath("objects-gsf.zvp");
    // Saved once before timing so the file exists for Elements, which copies its streams for the
    // libgsf side; each iteration then times a save, a libgsf write, a load and a libgsf read, in
    // that order.
    auto project = Project(10000, 0, file);
    SaveProject(*project);
    const auto elements = Elements(file);
    std::vector<double> save, load, gsfSave, gsfLoad;
    for (auto _ : state) {
        save.push_back(Seconds([&] { SaveProject(*project); }));
        gsfSave.push_back(Seconds([&] { GsfWrite(elements, gsfFile); }));
        load.push_back(Seconds([&] { benchmark::DoNotOptimize(LoadProject(file)); }));
        gsfLoad.push_back(Seconds([&] { benchmark::DoNotOptimize(GsfReadAll(gsfFile)); }));
    }
    state.counters["save_ms"] = Median(save) * 1e3;
    state.counters["load_ms"] = Median(load) * 1e3;
    // Ratios of medians: a save_vs_gsf of 2 means our save took twice as long as libgsf writing
    // the same streams.
    state.counters["save_vs_gsf"] = Median(save) / Median(gsfSave);
    state.counters["load_vs_gsf"] = Median(load) / Median(gsfLoad);
    state.counters["peak_MiB"] = PeakMiB();
    state.counters["file_KiB"] = double(QFileInfo(file).size()) / 1024;
}
BENCHMARK(BM_Objects10000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Pictures50(benchmark::State& state) {
    const QString file = Dir().filePath("pictures.zvp"), resaved = Dir().filePath("resaved.zvp"),
                  copied = Dir().filePath("copied.zvp");
    std::vector<double> firstSave, load, resave, copy;
    for (auto _ : state) {
        // A new project each iteration, so every first save writes pictures that were never loaded
        // from a file.
        auto fresh = Project(0, 50, file);
        firstSave.push_back(Seconds([&] { SaveProject(*fresh); }));
        // Freed before loading, so the fresh pictures and the loaded ones are not held in memory
        // together.
        fresh.reset();
        std::unique_ptr<TMediaProject> loaded;
        load.push_back(Seconds([&] { loaded = LoadProject(file); }));
        // Re-saved under another name, leaving the first save's file untouched for the copy that
        // follows.
        loaded->FileName = resaved;
        resave.push_back(Seconds([&] { SaveProject(*loaded); }));
        // QFile::copy does not overwrite an existing file, so the previous iteration's copy is
        // removed first, outside the timing.
        QFile::remove(copied);
        copy.push_back(Seconds([&] { QFile::copy(file, copied); }));
    }
    state.counters["first_save_ms"] = Median(firstSave) * 1e3;
    state.counters["load_ms"] = Median(load) * 1e3;
    state.counters["resave_ms"] = Median(resave) * 1e3;
    state.counters["resave_vs_copy"] = Median(resave) / Median(copy);
    state.counters["peak_MiB"] = PeakMiB();
    state.counters["file_MiB"] = double(QFileInfo(file).size()) / 1048576;
}
BENCHMARK(BM_Pictures50)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    // Set before QGuiApplication is made, so Qt picks the offscreen platform and the benchmark
    // runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    RegisterBasicShapeKinds();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
