// Container speed and memory: writing and reading many small streams (the shape of a large
// project), and opening the extreme directories that must stay cheap (deep nesting, huge groups).
#include "document/CompoundFile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

// Create flags: replace any existing element, exclusive, for writing. Open flags: read-only,
// exclusive. Both sets are used for the file and for the storages and streams inside it.
constexpr DWORD kCreate = STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_WRITE;
constexpr DWORD kOpen = STGM_READ | STGM_SHARE_EXCLUSIVE;

// One temporary folder for the whole process; it is deleted when the static is destroyed at exit.
QTemporaryDir& Folder() {
    static QTemporaryDir dir;
    return dir;
}

// ru_maxrss is in kilobytes on Linux, so dividing by 1024 gives megabytes. It is the process's
// peak since start and never falls, so a later benchmark's figure also covers the earlier ones in
// the same run.
double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// SkipWithError marks the run as failed; the caller carries on with its next step.
void Check(HRESULT hr, benchmark::State& state) {
    if (FAILED(hr))
        state.SkipWithError("container call failed");
}

// objects storages of "Item_n" streams of ~300 bytes each, like the records of a big version.
void WriteFlat(const QString& file, int objects, benchmark::State& state) {
    ComPtr<IStorage> root, group;
    Check(CreateCompoundFile(file, kCreate, root), state);
    Check(root->CreateStorage(QStringLiteral("DrawObjectsItems"), kCreate, group), state);
    // Every record holds the same 300 bytes.
    std::vector<std::uint8_t> record(300, 0x5A);
    for (int i = 0; i < objects; ++i) {
        ComPtr<IStream> s;
        // Streams are named Item_0 to Item_(objects − 1). Each is released at the end of its loop
        // pass.
        Check(group->CreateStream(QStringLiteral("Item_%1").arg(i), kCreate, s), state);
        ULONG n = 0;
        s->Write(record.data(), static_cast<ULONG>(record.size()), &n);
    }
    Check(root->Commit(), state);
}

void WriteNested(const QString& file, int depth, benchmark::State& state) {
    ComPtr<IStorage> root;
    Check(CreateCompoundFile(file, kCreate, root), state);
    // at walks down the chain, so each storage is made inside the one before it. root is kept so
    // the commit happens at the top.
    ComPtr<IStorage> at = root;
    for (int i = 0; i < depth; ++i) {
        ComPtr<IStorage> next;
        Check(at->CreateStorage(QStringLiteral("Item_%1").arg(i), kCreate, next), state);
        at = next;
    }
    Check(root->Commit(), state);
}

// 50 streams of 2 MB, like the pictures of a photo-heavy project: each is written to the file once
// its writer lets go, so the peak stays near one picture rather than the whole file.
void BM_WriteLargeStreams(benchmark::State& state) {
    const QString file = Folder().filePath(QStringLiteral("large.cfb"));
    // 2 << 20 is 2 MiB. i * 13 wraps to a byte, so the bytes vary along the picture.
    std::vector<std::uint8_t> picture(2 << 20);
    for (std::size_t i = 0; i < picture.size(); ++i)
        picture[i] = static_cast<std::uint8_t>(i * 13);
    for (auto _ : state) {
        ComPtr<IStorage> root;
        Check(CreateCompoundFile(file, kCreate, root), state);
        for (int i = 0; i < state.range(0); ++i) {
            ComPtr<IStorage> item;
            Check(root->CreateStorage(QStringLiteral("Item_%1").arg(i), kCreate, item), state);
            ComPtr<IStream> s;
            Check(item->CreateStream(QStringLiteral("Image"), kCreate, s), state);
            // In 1 KB pieces, as the value writer hands them over.
            for (std::size_t at = 0; at < picture.size(); at += 1024) {
                ULONG n = 0;
                s->Write(picture.data() + at, 1024, &n);
            }
        }
        Check(root->Commit(), state);
    }
    state.counters["peak_MB"] = PeakMegabytes();
    // Bytes divided by 1 << 20 give MiB; 50 pictures of 2 MiB make at least 100.
    state.counters["file_MB"] = static_cast<double>(QFileInfo(file).size()) / (1 << 20);
}
BENCHMARK(BM_WriteLargeStreams)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_WriteFlat(benchmark::State& state) {
    const QString file = Folder().filePath(QStringLiteral("flat-write.cfb"));
    for (auto _ : state)
        WriteFlat(file, static_cast<int>(state.range(0)), state);
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_WriteFlat)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ReadFlat(benchmark::State& state) {
    const QString file = Folder().filePath(QStringLiteral("flat-read.cfb"));
    // The file is written once before the loop, so only reading is timed.
    WriteFlat(file, static_cast<int>(state.range(0)), state);
    std::vector<std::uint8_t> buffer(1024);
    for (auto _ : state) {
        ComPtr<IStorage> root, group;
        Check(OpenCompoundFile(file, kOpen, root), state);
        Check(root->OpenStorage(QStringLiteral("DrawObjectsItems"), kOpen, group), state);
        ComPtr<IEnumElements> e;
        group->EnumElements(e);
        TStorageElement el;
        // Every element of the group is opened. A read of up to 1024 bytes takes in a whole
        // 300-byte record.
        while (e->Next(el) == S_OK) {
            ComPtr<IStream> s;
            Check(group->OpenStream(el.Name, kOpen, s), state);
            ULONG got = 0;
            s->Read(buffer.data(), static_cast<ULONG>(buffer.size()), &got);
        }
    }
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_ReadFlat)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_OpenHugeGroup(benchmark::State& state) {
    const QString file = Folder().filePath(QStringLiteral("huge-group.cfb"));
    WriteFlat(file, static_cast<int>(state.range(0)), state);
    for (auto _ : state) {
        ComPtr<IStorage> root;
        // Only opening the root of the 100,000-stream file is timed; root is released at the end
        // of each pass.
        Check(OpenCompoundFile(file, kOpen, root), state);
    }
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_OpenHugeGroup)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_OpenDeepNesting(benchmark::State& state) {
    const QString file = Folder().filePath(QStringLiteral("deep.cfb"));
    // A chain of 40,000 storages, each inside the previous one.
    WriteNested(file, static_cast<int>(state.range(0)), state);
    for (auto _ : state) {
        ComPtr<IStorage> root;
        Check(OpenCompoundFile(file, kOpen, root), state);
    }
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_OpenDeepNesting)->Arg(40000)->Unit(benchmark::kMillisecond);

} // namespace

// Google Benchmark supplies main. No Qt application object is created here; the file uses only Qt
// core classes.
BENCHMARK_MAIN();
