// The compound-file container: what we write is read back the same by us and by two independent
// readers, what the other writer produces we read, and damaged files fail with a clear error.
#include "document/CompoundFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <array>
#include <functional>
#include <map>

namespace {

// Both modes ask for exclusive sharing, which holdsTheFileExclusively relies on to get share
// violations.
constexpr DWORD kCreate = STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_WRITE;
constexpr DWORD kOpen = STGM_READ | STGM_SHARE_EXCLUSIVE;

// The peer's FNV-1a over a whole buffer; the default argument is the standard starting value.
quint32 Fnv1a(const QByteArray& data, quint32 h = 2166136261u) {
    for (char c : data) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

// Builds the peer's "S path size hash" line: an empty stream at "/A" gives "S /A 0 811c9dc5", the
// starting value padded to eight lower-case hex digits.
QString StreamLine(const QString& path, const QByteArray& data) {
    return QStringLiteral("S %1 %2 %3").arg(path).arg(data.size()).arg(Fnv1a(data), 8, 16, QLatin1Char('0'));
}

// Byte i is i*31 + seed, wrapping at 8 bits: Pattern(3, 1) gives 1, 32, 63.
QByteArray Pattern(qsizetype size, unsigned seed) {
    QByteArray data(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        data[i] = static_cast<char>(static_cast<unsigned>(i) * 31u + seed);
    return data;
}

QByteArray ReadAll(IStream* stream) {
    std::vector<std::uint8_t> bytes;
    // A failed read yields a marker whose hash matches no expected line.
    if (!ReadWholeStream(stream, bytes))
        return "<read failed>";
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// Every element below root, one line each, walked without recursion.
QStringList DumpOurs(IStorage* root) {
    QStringList lines;
    if (!root)
        return {QStringLiteral("no storage")};
    // An explicit work list stands in for recursion, so a directory 40000 storages deep does not
    // exhaust the call stack.
    std::vector<std::pair<QString, ComPtr<IStorage>>> work{{QString(), ComPtr<IStorage>(root)}};
    while (!work.empty()) {
        auto [prefix, storage] = std::move(work.back());
        work.pop_back();
        ComPtr<IEnumElements> elements;
        if (FAILED(storage->EnumElements(elements)))
            return {QStringLiteral("enum failed")};
        TStorageElement e;
        while (elements->Next(e) == S_OK) {
            // Paths are "/" plus the names down from the root, as in "/Project/Objects/Item_3".
            const QString path = prefix + QLatin1Char('/') + e.Name;
            if (e.Type == STGTY_STORAGE) {
                lines << QStringLiteral("D ") + path;
                ComPtr<IStorage> child;
                if (FAILED(storage->OpenStorage(e.Name, kOpen, child)))
                    return {QStringLiteral("open storage failed: ") + path};
                work.emplace_back(path, child);
            } else {
                ComPtr<IStream> stream;
                if (FAILED(storage->OpenStream(e.Name, kOpen, stream)))
                    return {QStringLiteral("open stream failed: ") + path};
                lines << StreamLine(path, ReadAll(stream.Get()));
            }
        }
    }
    // The walk is last-in first-out and the peer tools list in their own order, so only sorted
    // sets of lines are compared.
    lines.sort();
    return lines;
}

QStringList DumpFile(const QString& fileName) {
    ComPtr<IStorage> root;
    QString detail;
    // detail receives the reader's explanation, which the single failure line carries.
    const HRESULT hr = OpenCompoundFile(fileName, kOpen, root, &detail);
    if (FAILED(hr))
        return {QStringLiteral("open failed: ") + detail};
    return DumpOurs(root.Get());
}

QStringList RunTool(const QString& program, const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Turns off leak detection for sanitizer builds of the helper, so a leak at its exit does not
    // make its status nonzero.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    p.setProcessEnvironment(env);
    p.start(program, args);
    // Waits up to 120 s; a timeout, crash or nonzero exit becomes one line holding the tool's
    // error output, which matches no expected dump.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {QStringLiteral("tool failed: ") + QString::fromUtf8(p.readAllStandardError())};
    QStringList lines =
        QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.sort();
    return lines;
}

QStringList DumpGsf(const QString& fileName) {
    return RunTool(QStringLiteral(ZV_GSF_PEER), {QStringLiteral("dump"), fileName});
}
QStringList DumpOlefile(const QString& fileName) {
    return RunTool(QStringLiteral(ZV_OLEFILE_PYTHON), {QStringLiteral(ZV_OLEFILE_DUMP), fileName});
}

// A tree to write: storages end in '/', everything else is a stream with its bytes.
using TModel = std::vector<std::pair<QString, QByteArray>>;

// Turns a model into the lines every reader should print: "/Project/" becomes "D /Project" and a
// stream becomes its StreamLine.
QStringList ExpectedDump(const TModel& model) {
    QStringList lines;
    for (const auto& [path, data] : model)
        lines << (path.endsWith(QLatin1Char('/')) ? QStringLiteral("D ") + path.chopped(1)
                                                  : StreamLine(path, data));
    lines.sort();
    return lines;
}

HRESULT WriteModel(const QString& fileName, const TModel& model, int version) {
    ComPtr<IStorage> root;
    HRESULT hr = CreateCompoundFile(fileName, kCreate, root, nullptr, version);
    if (FAILED(hr))
        return hr;
    // Keys are paths without a trailing slash, with the root under the empty path: for "/Top" the
    // slash is at 0 and left(0) is empty; for "/Project/Properties", left(8) is "/Project".
    std::map<QString, ComPtr<IStorage>> storages{{QString(), root}};
    // Every other stream is still held at the commit; the rest are let go as soon as written, which
    // moves large ones to the file early. Both ways must give the same file contents.
    std::vector<ComPtr<IStream>> held;
    std::size_t streams = 0;
    for (const auto& [path, data] : model) {
        const bool isStorage = path.endsWith(QLatin1Char('/'));
        const QString clean = isStorage ? path.chopped(1) : path;
        const qsizetype slash = clean.lastIndexOf(QLatin1Char('/'));
        IStorage* parent = storages.at(clean.left(slash)).Get();
        const QString name = clean.mid(slash + 1);
        if (isStorage) {
            ComPtr<IStorage> s;
            if (FAILED(hr = parent->CreateStorage(name, kCreate, s)))
                return hr;
            storages[clean] = s;
        } else {
            ComPtr<IStream> s;
            if (FAILED(hr = parent->CreateStream(name, kCreate, s)))
                return hr;
            ULONG written = 0;
            if (FAILED(hr = s->Write(data.constData(), static_cast<ULONG>(data.size()), &written)))
                return hr;
            // Keeps streams 1, 3, 5 and so on: after the first, 0 < 1 holds; after the second, 2 <
            // 2 fails; after the third, 2 < 3 holds.
            if (held.size() * 2 < ++streams)
                held.push_back(s);
        }
    }
    // Held streams and all storages are still alive at the commit; the rest were released right
    // after their write.
    return root->Commit();
}

TModel MixedModel() {
    // Covers an empty storage, and a name with non-ASCII letters that the dump lines must carry
    // unchanged.
    TModel m{{"/Project/", {}},
             {"/Project/Properties", Pattern(40, 1)},
             {"/Project/Objects/", {}},
             {"/Project/Empty group/", {}},
             {"/Project/Gr\u00f6\u00dfe \u00e9t\u00e9", Pattern(65, 2)},
             {"/Top", Pattern(4096, 3)}};
    // Sizes around the mini-sector, mini-stream and sector boundaries; created out of order.
    const int sizes[] = {0, 1, 63, 64, 65, 1000, 4095, 4096, 4097, 100000, 511, 513};
    // Same order as the peer's write_tree, so enumeration order cannot follow creation order.
    const int order[] = {11, 3, 0, 10, 7, 1, 9, 2, 8, 4, 6, 5};
    for (int i : order)
        m.push_back({QStringLiteral("/Project/Objects/Item_%1").arg(i), Pattern(sizes[i], unsigned(i))});
    // Thirty more streams of 0 to 203 bytes (7 × index) share the Objects storage with the items.
    for (int i = 0; i < 30; ++i)
        m.push_back({QStringLiteral("/Project/Objects/Other %1").arg(i), Pattern(i * 7, 5)});
    return m;
}

// Names in the order the enumerator yields them, or empty if enumeration fails.
QStringList EnumNames(IStorage* storage) {
    QStringList names;
    ComPtr<IEnumElements> elements;
    if (FAILED(storage->EnumElements(elements)))
        return names;
    TStorageElement e;
    while (elements->Next(e) == S_OK)
        names << e.Name;
    return names;
}

// ------------------------------------------------------------------------------------------------
// Hand-made version 3 files, for the damaged cases.

constexpr std::uint32_t kEnd = 0xFFFFFFFEu;
// kFree marks an unused allocation-table slot and kNone an absent sibling or child; they share one
// value.
constexpr std::uint32_t kFree = 0xFFFFFFFFu;
constexpr std::uint32_t kNone = 0xFFFFFFFFu;

// Writes little-endian into a buffer already large enough; it never grows the buffer.
void Put32(QByteArray& b, qsizetype at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<char>(v >> (8 * i));
}
void Put16(QByteArray& b, qsizetype at, std::uint16_t v) {
    b[at] = static_cast<char>(v);
    b[at + 1] = static_cast<char>(v >> 8);
}

struct TRawEntry {
    QString Name;
    // Type 2 is a stream here, 1 a storage and 5 the root, as Chain, TSimple and the root entry
    // use them.
    std::uint8_t Type = 2;
    std::uint32_t Left = kNone, Right = kNone, Child = kNone, Start = kEnd, Size = 0;
};

struct TRawFile {
    QByteArray Data; // data sectors, 512 bytes each
    // Fat[i] is the sector that follows data sector i, or kEnd.
    std::vector<std::uint32_t> Fat;
    // Mini-stream contents in 64-byte mini sectors, which Finish stores as the root's own chain.
    QByteArray Mini;
    std::vector<std::uint32_t> MiniFat;
    // Entry 0 is the root.
    std::vector<TRawEntry> Entries{{QStringLiteral("Root Entry"), 5}};
    std::uint32_t DirStart = kEnd, MiniFatStart = kEnd;

    // Number of data sectors so far, which is also the index the next AddChain starts at.
    std::uint32_t Sectors() const { return static_cast<std::uint32_t>(Fat.size()); }

    // Pads to whole 512-byte sectors and links them in order: 5000 bytes become 10 sectors, each
    // pointing to the next, the last ending with kEnd. Empty input takes no sector and returns
    // kEnd.
    std::uint32_t AddChain(QByteArray bytes) {
        if (bytes.isEmpty())
            return kEnd;
        bytes.append(QByteArray((512 - bytes.size() % 512) % 512, '\0'));
        const std::uint32_t start = Sectors();
        const auto n = static_cast<std::uint32_t>(bytes.size() / 512);
        for (std::uint32_t i = 0; i < n; ++i)
            Fat.push_back(i + 1 < n ? start + i + 1 : kEnd);
        Data.append(bytes);
        return start;
    }
    // Same for 64-byte mini sectors: 200 bytes take (200+63)/64 = 4, and Mini is padded to 256.
    std::uint32_t AddMini(const QByteArray& bytes) {
        const auto start = static_cast<std::uint32_t>(MiniFat.size());
        const auto n = static_cast<std::uint32_t>((bytes.size() + 63) / 64);
        for (std::uint32_t i = 0; i < n; ++i)
            MiniFat.push_back(i + 1 < n ? start + i + 1 : kEnd);
        Mini.append(bytes);
        Mini.append(QByteArray((64 - Mini.size() % 64) % 64, '\0'));
        return start;
    }
    // New entries have no siblings or children; callers link them afterwards through the returned
    // index.
    std::uint32_t AddEntry(const QString& name, std::uint8_t type, std::uint32_t start = kEnd,
                           std::uint32_t size = 0) {
        Entries.push_back({name, type, kNone, kNone, kNone, start, size});
        return static_cast<std::uint32_t>(Entries.size() - 1);
    }
    // Places the mini stream, its table and the directory; the allocation table follows at Sectors().
    void Finish() {
        // Without mini data, the root and MiniFatStart keep kEnd, and the header reports zero
        // mini-table sectors.
        if (!Mini.isEmpty()) {
            Entries[0].Start = AddChain(Mini);
            // A root size set beforehand is kept, which the "mini stream larger than its chain"
            // case relies on.
            if (Entries[0].Size == 0)
                Entries[0].Size = static_cast<std::uint32_t>(Mini.size());
            QByteArray table;
            for (std::uint32_t v : MiniFat)
                table.append(reinterpret_cast<const char*>(&v), 4);
            // Unused mini-table slots are filled with 0xFF bytes, that is kFree.
            table.append(QByteArray((512 - table.size() % 512) % 512, '\xFF'));
            MiniFatStart = AddChain(table);
        }
        // Whole sectors of 128-byte entries: three entries take 384 bytes and round up to one
        // sector of four slots.
        QByteArray dir(((Entries.size() * 128 + 511) / 512) * 512, '\0');
        for (std::size_t i = 0; i < static_cast<std::size_t>(dir.size()) / 128; ++i) {
            const qsizetype p = static_cast<qsizetype>(i) * 128;
            // Slots past the last entry keep type 0 and get kNone links, so they read as unused
            // entries.
            Put32(dir, p + 68, kNone);
            Put32(dir, p + 72, kNone);
            Put32(dir, p + 76, kNone);
            if (i >= Entries.size())
                continue;
            const TRawEntry& e = Entries[i];
            for (qsizetype k = 0; k < e.Name.size(); ++k)
                Put16(dir, p + 2 * k, e.Name[k].unicode());
            // Name length in bytes, terminator included: "S" gives 4.
            Put16(dir, p + 64, static_cast<std::uint16_t>((e.Name.size() + 1) * 2));
            dir[p + 66] = static_cast<char>(e.Type);
            dir[p + 67] = 1;
            Put32(dir, p + 68, e.Left);
            Put32(dir, p + 72, e.Right);
            Put32(dir, p + 76, e.Child);
            // Start sector and byte size.
            Put32(dir, p + 116, e.Start);
            Put32(dir, p + 120, e.Size);
        }
        // The directory is placed last, so after Finish, Sectors() is where Bytes puts the
        // allocation table.
        DirStart = AddChain(dir);
    }
    // Lays out the header, then the data sectors, then the allocation table, then the table's
    // index sectors.
    QByteArray Bytes() const {
        const std::uint32_t data = Sectors();
        std::uint32_t fats = 0, difats = 0;
        // The table must also cover its own sectors and the index sectors, so the counts are
        // repeated until stable. With 10 data sectors, the first pass gives 1 table sector and the
        // second pass, over 11, gives 1 again. Past 109 table sectors, the extra ones are indexed
        // 127 per index sector.
        for (;;) {
            const std::uint32_t f = (data + fats + difats + 127) / 128;
            const std::uint32_t d = f > 109 ? (f - 109 + 126) / 127 : 0;
            if (f == fats && d == difats)
                break;
            fats = f;
            difats = d;
        }
        std::vector<std::uint32_t> fat = Fat;
        fat.resize(data, kFree);
        // Table and index sectors get their own marker values, and the rest of the last table
        // sector stays free.
        for (std::uint32_t i = 0; i < fats; ++i)
            fat.push_back(0xFFFFFFFDu);
        for (std::uint32_t i = 0; i < difats; ++i)
            fat.push_back(0xFFFFFFFCu);
        fat.resize(std::size_t(fats) * 128, kFree);
        QByteArray out(512, '\0');
        const unsigned char sig[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
        std::memcpy(out.data(), sig, 8);
        // The version at 26, byte order at 28 and sector shift at 30 are the fields the damaged
        // cases patch.
        Put16(out, 24, 0x3E);
        Put16(out, 26, 3);
        Put16(out, 28, 0xFFFE);
        Put16(out, 30, 9);
        Put16(out, 32, 6);
        // The header holds the count of table sectors at 44, the directory start at 48, and the
        // mini-table start and sector count at 60 and 64. At 68 and 72 it holds the first index
        // sector and the number of index sectors.
        Put32(out, 44, fats);
        Put32(out, 48, DirStart);
        Put32(out, 56, 4096);
        Put32(out, 60, MiniFatStart);
        Put32(out, 64, MiniFatStart == kEnd ? 0 : 1);
        Put32(out, 68, difats ? data + fats : kEnd);
        Put32(out, 72, difats);
        // The header lists the first 109 table sectors, which follow the data sectors directly.
        for (std::uint32_t i = 0; i < 109; ++i)
            Put32(out, 76 + 4 * i, i < fats ? data + i : kFree);
        out.append(Data);
        for (std::uint32_t v : fat)
            out.append(reinterpret_cast<const char*>(&v), 4);
        std::vector<std::uint32_t> difat(std::size_t(difats) * 128, kFree);
        for (std::uint32_t i = 109; i < fats; ++i)
            difat[((i - 109) / 127) * 128 + (i - 109) % 127] = data + i;
        for (std::uint32_t s = 0; s < difats; ++s)
            difat[s * 128 + 127] = s + 1 < difats ? data + fats + s + 1 : kEnd;
        for (std::uint32_t v : difat)
            out.append(reinterpret_cast<const char*>(&v), 4);
        return out;
    }
};

// A root holding one regular stream "S" of 10 sectors and a mini stream "M" of 4 mini sectors.
struct TSimple {
    TRawFile Raw;
    // S and M are the first sector and first mini sector of the two streams; SEntry and MEntry are
    // their directory indices, 1 and 2.
    std::uint32_t S = 0, SEntry = 0, M = 0, MEntry = 0;
    TSimple() {
        // 5000 bytes take data sectors 0 to 9, so S is 0.
        S = Raw.AddChain(Pattern(5000, 1));
        M = Raw.AddMini(Pattern(200, 2));
        SEntry = Raw.AddEntry(QStringLiteral("S"), 2, S, 5000);
        MEntry = Raw.AddEntry(QStringLiteral("M"), 2, M, 200);
        // The root's child is S, and M hangs off S as its right sibling.
        Raw.Entries[0].Child = SEntry;
        Raw.Entries[SEntry].Right = MEntry;
    }
};

// A long sibling chain (each entry the right sibling of the one before) or a chain of storages each
// inside the one before.
TRawFile Chain(int count, bool nested) {
    TRawFile raw;
    raw.Entries.reserve(static_cast<std::size_t>(count) + 1);
    for (int i = 0; i < count; ++i) {
        // Storages when nested, streams otherwise, none with data; entry i gets index i+1 because
        // the root is 0, so id-1 is the entry made just before.
        const auto id = raw.AddEntry(QStringLiteral("Item_%1").arg(i), nested ? 1 : 2);
        if (i == 0)
            raw.Entries[0].Child = id;
        else if (nested)
            raw.Entries[id - 1].Child = id;
        else
            raw.Entries[id - 1].Right = id;
    }
    return raw;
}

using TRawCase = std::function<QByteArray()>;

} // namespace

// Lets QTest carry models and case builders as column values.
Q_DECLARE_METATYPE(TModel)
Q_DECLARE_METATYPE(TRawCase)

class TestCompoundFile : public QObject {
    Q_OBJECT

  private slots:
    void writtenFilesReadByEveryone_data();
    void writtenFilesReadByEveryone();
    void readsWhatTheOtherWriterWrites();
    void elementErrors();
    void holdsTheFileExclusively();
    void replacesTheTargetOnlyOnCommit();
    void damagedFilesFailClearly_data();
    void damagedFilesFailClearly();
    void extremeButSoundDirectories_data();
    void extremeButSoundDirectories();

  private:
    // One temporary folder lives as long as the test object, and rows reuse file names, so each
    // write replaces the last.
    QTemporaryDir dir_;
    QString Path(const QString& name) const { return dir_.filePath(name); }
};

void TestCompoundFile::writtenFilesReadByEveryone_data() {
    QTest::addColumn<TModel>("model");
    QTest::addColumn<int>("version");
    QTest::newRow("version 3") << MixedModel() << 3;
    QTest::newRow("version 4") << MixedModel() << 4;
    // More than 109 allocation-table sectors: the table index continues outside the header.
    TModel big = MixedModel();
    // 9 MiB is 18432 sectors and needs 144 table sectors, more than the header's 109 slots.
    big.push_back({QStringLiteral("/Big"), Pattern(9 * 1024 * 1024, 11)});
    QTest::newRow("version 3, large table") << big << 3;
    // Three thousand streams in one storage, with sizes cycling from 0 to 299.
    TModel many{{"/Items/", {}}};
    for (int i = 0; i < 3000; ++i)
        many.push_back({QStringLiteral("/Items/Item_%1").arg(i), Pattern(i % 300, unsigned(i))});
    QTest::newRow("version 3, 3000 siblings") << many << 3;
    QTest::newRow("version 4, 3000 siblings") << many << 4;
}

void TestCompoundFile::writtenFilesReadByEveryone() {
    QFETCH(TModel, model);
    QFETCH(int, version);
    const QString file = Path(QStringLiteral("written.cfb"));
    // One file, checked by our reader and by both outside tools against the same expected lines.
    QCOMPARE(WriteModel(file, model, version), S_OK);
    const QStringList expected = ExpectedDump(model);
    QCOMPARE(DumpFile(file), expected);
    QCOMPARE(DumpGsf(file), expected);
    QCOMPARE(DumpOlefile(file), expected);

    // Group members come back in index order, whatever order they were created in.
    ComPtr<IStorage> root, project, objects;
    QCOMPARE(OpenCompoundFile(file, kOpen, root), S_OK);
    // Only models with a Project storage check order; the 3000-sibling rows skip this part.
    if (SUCCEEDED(root->OpenStorage(QStringLiteral("Project"), kOpen, project))) {
        QCOMPARE(project->OpenStorage(QStringLiteral("Objects"), kOpen, objects), S_OK);
        const QStringList names = EnumNames(objects.Get());
        QStringList items;
        for (const QString& n : names)
            if (n.startsWith(QLatin1String("Item_")))
                items << n;
        // Expects Item_0 to Item_11 in numeric order, so Item_2 comes before Item_10, which a
        // plain string sort would not give; the filter drops the "Other" streams.
        QCOMPARE(items.size(), 12);
        for (int i = 0; i < 12; ++i)
            QCOMPARE(items[i], QStringLiteral("Item_%1").arg(i));
    }
}

void TestCompoundFile::readsWhatTheOtherWriterWrites() {
    const QString file = Path(QStringLiteral("peer.cfb"));
    // The peer prints nothing on success, so an empty list means the write worked.
    QCOMPARE(RunTool(QStringLiteral(ZV_GSF_PEER), {QStringLiteral("write"), file}), QStringList());
    const QStringList ours = DumpFile(file);
    // Our reading of the peer's file must equal the peer's own.
    QCOMPARE(ours, DumpGsf(file));
    QVERIFY(ours.contains(StreamLine(QStringLiteral("/Project/Image"), Pattern(300000, 7))));
    QVERIFY(ours.contains(QStringLiteral("D /Project/Empty")));

    ComPtr<IStorage> root, project, items;
    QCOMPARE(OpenCompoundFile(file, kOpen, root), S_OK);
    QCOMPARE(root->OpenStorage(QStringLiteral("Project"), kOpen, project), S_OK);
    QCOMPARE(project->OpenStorage(QStringLiteral("Items"), kOpen, items), S_OK);
    QStringList expected;
    for (int i = 0; i < 12; ++i)
        expected << QStringLiteral("Item_%1").arg(i);
    // Numeric order again, though the peer created the items out of order.
    QCOMPARE(EnumNames(items.Get()), expected);
}

void TestCompoundFile::elementErrors() {
    const QString file = Path(QStringLiteral("elements.cfb"));
    QCOMPARE(WriteModel(file, {{"/Group/", {}}, {"/Group/Properties", "abc"}}, 3), S_OK);
    ComPtr<IStorage> root, group, storage;
    ComPtr<IStream> stream;
    QCOMPARE(OpenCompoundFile(file, kOpen, root), S_OK);
    QCOMPARE(root->OpenStream(QStringLiteral("Missing"), kOpen, stream), STG_E_FILENOTFOUND);
    // Opening a storage as a stream, or a stream as a storage (below), reports not found rather
    // than a type error.
    QCOMPARE(root->OpenStream(QStringLiteral("Group"), kOpen, stream), STG_E_FILENOTFOUND);
    QCOMPARE(root->OpenStorage(QStringLiteral("Missing"), kOpen, storage), STG_E_FILENOTFOUND);
    QCOMPARE(root->OpenStorage(QStringLiteral("group"), kOpen, group), S_OK); // names ignore case
    QCOMPARE(group->OpenStorage(QStringLiteral("Properties"), kOpen, storage), STG_E_FILENOTFOUND);
    // A storage opened only for reading refuses to create members.
    QCOMPARE(group->CreateStream(QStringLiteral("New"), kCreate, stream), STG_E_ACCESSDENIED);

    QString detail;
    QCOMPARE(OpenCompoundFile(Path(QStringLiteral("nowhere.cfb")), kOpen, root, &detail), STG_E_FILENOTFOUND);
    QFile text(Path(QStringLiteral("text.zvp")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    // 2000 bytes, longer than a header, so the file is refused for its signature and not for its
    // length.
    text.write(QByteArray(2000, 'x'));
    text.close();
    QCOMPARE(OpenCompoundFile(text.fileName(), kOpen, root, &detail), STG_E_INVALIDHEADER);
    QVERIFY2(detail.contains(QLatin1String("not a compound file")), qPrintable(detail));

    ComPtr<IStorage> created;
    QCOMPARE(CreateCompoundFile(Path(QStringLiteral("names.cfb")), kCreate, created), S_OK);
    // Names over 31 characters, or with '/', are refused; exactly 31 is accepted.
    QCOMPARE(created->CreateStream(QString(32, QLatin1Char('n')), kCreate, stream), STG_E_INVALIDNAME);
    QCOMPARE(created->CreateStream(QStringLiteral("a/b"), kCreate, stream), STG_E_INVALIDNAME);
    QCOMPARE(created->CreateStream(QString(31, QLatin1Char('n')), kCreate, stream), S_OK);
    // Without STGM_CREATE an existing name is an error, and the clash here also shows that names
    // compare ignoring case.
    QCOMPARE(created->CreateStream(QString(31, QLatin1Char('N')), STGM_WRITE, stream),
             STG_E_FILEALREADYEXISTS);
    // A missing folder gives path-not-found, not file-not-found.
    QCOMPARE(CreateCompoundFile(Path(QStringLiteral("no/such/folder.cfb")), kCreate, created),
             STG_E_PATHNOTFOUND);
}

void TestCompoundFile::holdsTheFileExclusively() {
    const QString file = Path(QStringLiteral("held.cfb"));
    QCOMPARE(WriteModel(file, {{"/A", "1"}}, 3), S_OK);
    ComPtr<IStorage> first, second;
    QCOMPARE(OpenCompoundFile(file, kOpen, first), S_OK);
    // While the first handle is open, a second open for reading or creating is refused.
    QCOMPARE(OpenCompoundFile(file, kOpen, second), STG_E_SHAREVIOLATION);
    QCOMPARE(CreateCompoundFile(file, kCreate, second), STG_E_SHAREVIOLATION);
    ComPtr<IStream> stream;
    QCOMPARE(first->OpenStream(QStringLiteral("A"), kOpen, stream), S_OK);
    // Releasing the root alone does not free the file while a stream from it is still held.
    first.Reset();
    // An open stream keeps the file.
    QCOMPARE(OpenCompoundFile(file, kOpen, second), STG_E_SHAREVIOLATION);
    stream.Reset();
    QCOMPARE(OpenCompoundFile(file, kOpen, second), S_OK);
    second.Reset();

    // A file just written stays held until its root is released.
    ComPtr<IStorage> writer;
    QCOMPARE(CreateCompoundFile(file, kCreate, writer), S_OK);
    QCOMPARE(writer->Commit(), S_OK);
    // Commit alone does not release a file being written.
    QCOMPARE(OpenCompoundFile(file, kOpen, second), STG_E_SHAREVIOLATION);
    writer.Reset();
    QCOMPARE(OpenCompoundFile(file, kOpen, second), S_OK);
}

void TestCompoundFile::replacesTheTargetOnlyOnCommit() {
    // An own folder, so the listings below see only this test's files, hidden ones included.
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("project.zvp"));
    const TModel before{{"/Old", Pattern(5000, 1)}};
    QCOMPARE(WriteModel(file, before, 3), S_OK);
    {
        ComPtr<IStorage> root;
        ComPtr<IStream> stream;
        // Creating over an existing file must leave it untouched until Commit.
        QCOMPARE(CreateCompoundFile(file, kCreate, root), S_OK);
        QCOMPARE(root->CreateStream(QStringLiteral("New"), kCreate, stream), S_OK);
        ULONG written = 0;
        QCOMPARE(stream->Write("abc", 3, &written), S_OK);
        // Abandoned without Commit, as a save that fails half-way is.
    }
    // The abandoned write leaves the old contents and no leftover temporary file.
    QCOMPARE(DumpFile(file), ExpectedDump(before));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("project.zvp")});
    const TModel after{{"/New", "abc"}};
    // A committed write replaces the file under the same name.
    QCOMPARE(WriteModel(file, after, 3), S_OK);
    QCOMPARE(DumpFile(file), ExpectedDump(after));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("project.zvp")});
}

void TestCompoundFile::damagedFilesFailClearly_data() {
    QTest::addColumn<TRawCase>("make");
    QTest::addColumn<QString>("reason");

    // Builds a TSimple, lets before change the model, lays it out with Finish, lets after change
    // the laid-out tables, then emits bytes; this runs at fetch time, not when the row is added.
    auto simple = [](std::function<void(TSimple&)> before, std::function<void(TSimple&)> after = {}) {
        return TRawCase([before, after] {
            TSimple s;
            if (before)
                before(s);
            s.Raw.Finish();
            if (after)
                after(s);
            return s.Raw.Bytes();
        });
    };
    // Damages the bytes of a sound TSimple file, for header cases.
    auto patched = [](std::function<void(QByteArray&)> patch) {
        return TRawCase([patch] {
            TSimple s;
            s.Raw.Finish();
            QByteArray b = s.Raw.Bytes();
            patch(b);
            return b;
        });
    };

    QTest::newRow("sound file opens") << simple({}) << QStringLiteral("opens");
    // Sector S+3 names itself as the next sector.
    QTest::newRow("chain loops on itself")
        << simple([](TSimple& s) { s.Raw.Fat[s.S + 3] = s.S + 3; }) << "loops";
    // S's last sector points back to its first.
    QTest::newRow("chain cycles") << simple([](TSimple& s) { s.Raw.Fat[s.S + 9] = s.S; }) << "loops";
    QTest::newRow("two streams share sectors") << simple([](TSimple& s) {
        // T starts at S+5, inside S's chain.
        const auto e = s.Raw.AddEntry(QStringLiteral("T"), 2, s.S + 5, 4096);
        s.Raw.Entries[s.MEntry].Right = e;
    }) << "shares";
    QTest::newRow("chain into the allocation table")
        << simple({}, [](TSimple& s) { s.Raw.Fat[s.S + 9] = s.Raw.Sectors(); }) << "allocation table";
    QTest::newRow("chain beyond the file")
        << simple([](TSimple& s) { s.Raw.Fat[s.S + 9] = 1000000; }) << "beyond the end";
    // A free slot after the fifth sector cuts S short.
    QTest::newRow("chain broken") << simple([](TSimple& s) { s.Raw.Fat[s.S + 4] = kFree; }) << "broken";
    QTest::newRow("stream larger than its chain")
        << simple([](TSimple& s) { s.Raw.Entries[s.SEntry].Size = 5500; }) << "larger than its sector chain";
    QTest::newRow("stream larger than the file")
        << simple([](TSimple& s) { s.Raw.Entries[s.SEntry].Size = 0xFFFFFFF0u; }) << "larger than the file";
    // The third mini sector points back to the first.
    QTest::newRow("mini chain loops") << simple([](TSimple& s) { s.Raw.MiniFat[s.M + 2] = s.M; }) << "loops";
    QTest::newRow("mini chain beyond the mini stream")
        << simple([](TSimple& s) { s.Raw.MiniFat[s.M + 3] = 999; }) << "beyond the mini stream";
    // The root claims 100000 bytes, but its chain is a single sector holding 256 bytes of mini
    // data.
    QTest::newRow("mini stream larger than its chain")
        << simple([](TSimple& s) { s.Raw.Entries[0].Size = 100000; }) << "mini stream is larger";
    QTest::newRow("directory chain loops")
        << simple(
               [](TSimple& s) {
                   // Six type-0 entries bring the directory to nine entries, or three sectors, so
                   // the second sector can point back to the first.
                   for (int i = 0; i < 6; ++i)
                       s.Raw.AddEntry(QStringLiteral("Pad%1").arg(i), 0);
               },
               [](TSimple& s) { s.Raw.Fat[s.Raw.DirStart + 1] = s.Raw.DirStart; })
        << "loops";
    QTest::newRow("entry referenced twice")
        << simple([](TSimple& s) { s.Raw.Entries[s.SEntry].Left = s.MEntry; }) << "more than once";
    QTest::newRow("entry is its own sibling")
        << simple([](TSimple& s) { s.Raw.Entries[s.SEntry].Right = s.SEntry; }) << "more than once";
    QTest::newRow("entry refers to the root")
        << simple([](TSimple& s) { s.Raw.Entries[s.MEntry].Left = 0; }) << "more than once";
    QTest::newRow("entry index beyond the directory")
        << simple([](TSimple& s) { s.Raw.Entries[s.MEntry].Left = 5000; }) << "does not exist";
    // With three entries, slot 3 of the directory sector is the zero-filled unused one.
    QTest::newRow("entry refers to an unused entry")
        << simple([](TSimple& s) { s.Raw.Entries[s.MEntry].Left = 3; }) << "not in use";
    QTest::newRow("duplicate names") << simple([](TSimple& s) {
        // "s" equals "S" when case is ignored.
        s.Raw.Entries[s.MEntry].Name = QStringLiteral("s");
    }) << "occurs twice";
    QTest::newRow("first entry is not the root")
        << simple([](TSimple& s) { s.Raw.Entries[0].Type = 1; }) << "not the root";

    QTest::newRow("40000 nested storages ending in a loop") << TRawCase([] {
        TRawFile raw = Chain(40000, true);
        // The deepest storage's child is Item_0 again, index 1, closing a loop 40000 levels down.
        raw.Entries.back().Child = 1;
        raw.Finish();
        return raw.Bytes();
    }) << "more than once";
    QTest::newRow("40000 chained siblings ending in a loop") << TRawCase([] {
        TRawFile raw = Chain(40000, false);
        // The last sibling points back into the middle of the chain.
        raw.Entries.back().Right = 20000;
        raw.Finish();
        return raw.Bytes();
    }) << "more than once";
    QTest::newRow("100000 siblings with a duplicate name") << TRawCase([] {
        TRawFile raw = Chain(100000, false);
        // "ITEM_5" matches Item_5 when case is ignored.
        raw.Entries.back().Name = QStringLiteral("ITEM_5");
        raw.Finish();
        return raw.Bytes();
    }) << "occurs twice";

    QTest::newRow("bad signature") << patched([](QByteArray& b) { b[0] = 'P'; }) << "not a compound file";
    QTest::newRow("bad version") << patched([](QByteArray& b) { Put16(b, 26, 5); }) << "version 5";
    QTest::newRow("bad sector shift") << patched([](QByteArray& b) { Put16(b, 30, 12); }) << "sector size";
    QTest::newRow("bad byte order") << patched([](QByteArray& b) { Put16(b, 28, 0xFEFF); }) << "byte order";
    // 300 bytes are less than one header.
    QTest::newRow("cut after the header") << patched([](QByteArray& b) { b.truncate(300); }) << "too short";
    // The header plus four sectors leaves most of S's ten sectors past the end.
    QTest::newRow("cut in the middle")
        << patched([](QByteArray& b) { b.truncate(512 * 5); }) << "beyond the end";
    QTest::newRow("table sector beyond the file")
        << patched([](QByteArray& b) { Put32(b, 76, 99999); }) << "beyond the end";
    QTest::newRow("table listed twice") << patched([](QByteArray& b) {
        // Two table sectors are claimed and the second slot repeats the first: the file is header,
        // data and one table sector, so size/512 - 2 equals the data count, the first table
        // sector's index.
        Put32(b, 44, 2);
        Put32(b, 80, b.size() / 512 - 2);
    }) << "listed twice";
    QTest::newRow("table larger than the file")
        << patched([](QByteArray& b) { Put32(b, 44, 0x7FFFFFFF); }) << "larger than the file";
    QTest::newRow("table index loops") << TRawCase([] {
        TRawFile raw;
        // 128000 bytes take 250 data sectors.
        raw.Entries[0].Child = raw.AddEntry(QStringLiteral("S"), 2, raw.AddChain(Pattern(128000, 1)), 128000);
        raw.Finish();
        QByteArray b = raw.Bytes();
        // 240 table sectors need index sectors beyond the header's 109, and the header sends them
        // to sector 0, which holds stream data, claiming 3 of them.
        Put32(b, 44, 240);
        Put32(b, 68, 0);
        Put32(b, 72, 3);
        // Sector 0 begins right after the 512-byte header, so its link slot sits at 512 + 127 × 4.
        Put32(b, 512 + 127 * 4, 0); // sector 0 names itself as the next index sector
        return b;
    }) << "loops";
}

void TestCompoundFile::damagedFilesFailClearly() {
    QFETCH(TRawCase, make);
    QFETCH(QString, reason);
    const QByteArray bytes = make();
    ComPtr<IStorage> root;
    QString detail;
    // Reads from memory, so the damaged cases need no files.
    const HRESULT hr = OpenCompoundBytes(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                         static_cast<std::size_t>(bytes.size()), root, &detail);
    // The one sound row must list both streams with their exact bytes.
    if (reason == QLatin1String("opens")) {
        QCOMPARE(hr, S_OK);
        QCOMPARE(DumpOurs(root.Get()), (QStringList{StreamLine(QStringLiteral("/M"), Pattern(200, 2)),
                                                    StreamLine(QStringLiteral("/S"), Pattern(5000, 1))}));
        return;
    }
    // An unexpected success shows the tree that was read.
    QVERIFY2(FAILED(hr),
             qPrintable(QStringLiteral("opened; tree: ") + DumpOurs(root.Get()).join(QLatin1Char(';'))));
    // Only corruption or a bad header are accepted, and the detail must name the reason.
    QVERIFY(hr == STG_E_DOCFILECORRUPT || hr == STG_E_INVALIDHEADER);
    QVERIFY(!detail.isEmpty());
    QVERIFY2(detail.contains(reason), qPrintable(detail));
}

void TestCompoundFile::extremeButSoundDirectories_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("nested");
    QTest::newRow("40000 nested storages") << 40000 << true;
    QTest::newRow("100000 chained siblings") << 100000 << false;
}

// Deep or lopsided directories are legal; they must open without recursion and read completely.
void TestCompoundFile::extremeButSoundDirectories() {
    QFETCH(int, count);
    QFETCH(bool, nested);
    TRawFile raw = Chain(count, nested);
    raw.Finish();
    const QByteArray bytes = raw.Bytes();
    ComPtr<IStorage> root;
    QString detail;
    QCOMPARE(OpenCompoundBytes(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                               static_cast<std::size_t>(bytes.size()), root, &detail),
             S_OK);
    if (nested) {
        // Down to the deepest storage, one level at a time.
        int depth = 0;
        ComPtr<IStorage> at = root;
        for (;;) {
            const QStringList names = EnumNames(at.Get());
            // The deepest storage has no members, which ends the walk.
            if (names.isEmpty())
                break;
            QCOMPARE(names, QStringList{QStringLiteral("Item_%1").arg(depth)});
            ComPtr<IStorage> next;
            QCOMPARE(at->OpenStorage(names.first(), kOpen, next), S_OK);
            at = next;
            ++depth;
        }
        // Every level must be reached.
        QCOMPARE(depth, count);
    } else {
        // One line per stream, since the root holds no storages here.
        QCOMPARE(DumpOurs(root.Get()).size(), count);
        const QStringList names = EnumNames(root.Get());
        QCOMPARE(names.first(), QStringLiteral("Item_0"));
        // Item_10 sits at position 10, so numeric order holds across the change from one digit to
        // two.
        QCOMPARE(names[10], QStringLiteral("Item_10"));
        QCOMPARE(names.last(), QStringLiteral("Item_%1").arg(count - 1));
    }
}

QTEST_GUILESS_MAIN(TestCompoundFile)
#include "tst_compoundfile.moc"
