// The storage walk on a small tree of its own: what element layout the hooks produce, that a
// stored tree loads back equal, that factories and delegates are reused, and every error path.
#include "document/StorageFramework.h"

#include "base/Exceptions.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <map>

namespace {

constexpr DWORD kCreate = STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_WRITE;
constexpr DWORD kOpen = STGM_READ | STGM_SHARE_EXCLUSIVE;

// Boxes hold a group of kids; leaves of two kinds are records only. A box whose Value is 7 also
// keeps an extra stream.
struct TNode {
    // Frees the tree without nesting destructor calls: the kids move into a work list, and each
    // popped node hands its own kids to the list before it is destroyed. The 3000-deep chain in
    // deepTreesDoNotRecurse is freed this way in one loop.
    virtual ~TNode() {
        // Unwound by hand so that very deep trees do not recurse here either.
        std::vector<std::unique_ptr<TNode>> pending = std::move(Kids);
        while (!pending.empty()) {
            std::unique_ptr<TNode> n = std::move(pending.back());
            pending.pop_back();
            for (auto& k : n->Kids)
                pending.push_back(std::move(k));
            // The moved-from entries are null. Clearing them here matters because n's own
            // destructor runs at the end of this pass and would otherwise take those nulls into
            // its list and dereference one.
            n->Kids.clear();
        }
    }
    // Name and Value are written by every factory in this order, and read back in the same order.
    QString Name;
    int Value = 0;
    // Owned children. During a load, nodes arrive here through Attach, one per member of the
    // parent's group.
    std::vector<std::unique_ptr<TNode>> Kids;
};
struct TBox : TNode {};
struct TLeafA : TNode {};
// The only kind with a third field: its factory writes Ratio as a single after the integer. This
// is why b2's stream in the layout test is longer than the A leaves' streams.
struct TLeafB : TNode {
    float Ratio = 0;
};
// storeErrorsLeaveTheOldFile uses it to reach "Not registered object class", since no producer in
// TKidsFactory names it.
struct TLeafC : TNode {}; // registered with no collection

// Counts factory constructions per kind: "box", "kids", and the typeid name of each leaf type.
// factoriesAndDelegatesAreReused clears it before each pass.
std::map<QString, int> gCreated;

// Gives a freshly read node to the node of the parent factory, which then owns it through Kids. A
// factory with no Parent, as for the root, attaches nothing.
void Attach(TStorageFactory& f, TNode* node) {
    if (f.Parent)
        f.ParentAs<TNode>()->Kids.emplace_back(node);
}

class TKidsFactory;

// A box is stored as a record of name and value. Its children go into a "Kids" group, where the
// collection factory picks a producer for each child by class.
class TBoxFactory : public TStorageFactory {
  public:
    TBoxFactory(TStorageController* c, void* p, ComPtr<IStorage> s, QString g)
        : TStorageFactory(c, p, std::move(s), std::move(g)) {
        ++gCreated["box"];
    }
    // Deletes through TNode, whose destructor also frees any kids attached so far.
    static void FreeInstance(void* instance) { delete static_cast<TNode*>(instance); }
    // The field order must mirror ReadProperties, or every later field is read from the wrong
    // bytes.
    void WriteProperties(TValueWriter& w) override {
        w.WriteString(InstanceAs<TNode>()->Name);
        w.WriteInteger(InstanceAs<TNode>()->Value);
    }
    void ReadProperties(TValueReader& r) override {
        auto box = std::make_unique<TBox>();
        box->Name = r.ReadString();
        box->Value = r.ReadInteger();
        // Instance is set before ownership moves to the parent, so LoadChildren can reach this box
        // through InstanceAs.
        Instance = box.get();
        Attach(*this, box.release());
    }
    void StoreChildren() override;
    void LoadChildren() override;
};

// One factory per leaf type. The `if constexpr` branches add the Ratio field only for TLeafB.
template <class T> class TLeafFactory : public TStorageFactory {
  public:
    TLeafFactory(TStorageController* c, void* p, ComPtr<IStorage> s, QString g)
        : TStorageFactory(c, p, std::move(s), std::move(g)) {
        // Keyed by typeid name, so A and B leaf factories are counted apart.
        ++gCreated[typeid(T).name()];
    }
    void WriteProperties(TValueWriter& w) override {
        w.WriteString(InstanceAs<TNode>()->Name);
        w.WriteInteger(InstanceAs<TNode>()->Value);
        if constexpr (std::is_same_v<T, TLeafB>)
            w.WriteSingle(static_cast<TLeafB*>(InstanceAs<TNode>())->Ratio);
    }
    void ReadProperties(TValueReader& r) override {
        auto leaf = std::make_unique<T>();
        leaf->Name = r.ReadString();
        leaf->Value = r.ReadInteger();
        if constexpr (std::is_same_v<T, TLeafB>)
            leaf->Ratio = r.ReadSingle();
        // The cast to TNode* comes before the pointer is stored, so InstanceAs<TNode> gives back
        // the same TNode pointer.
        Instance = static_cast<TNode*>(leaf.get());
        Attach(*this, leaf.release());
    }
};

// The collection factory used for each "Kids" group. The order of registration fixes each
// producer's index, which leads each member's record: box, A, B. The loadErrors rows with indices
// 3, 9 and -1 all fail as out of bounds.
class TKidsFactory : public TVirtualStorageFactory {
  public:
    TKidsFactory(TStorageController* c, void* p, ComPtr<IStorage> s, QString g)
        : TVirtualStorageFactory(c, p, std::move(s), std::move(g)) {
        // The reuse test expects exactly one of these per group for each pass.
        ++gCreated["kids"];
    }

  protected:
    void RegisterProducers() override {
        AddProducer(ObjectClassOf<TBox, TNode>(), FactoryClassOf<TBoxFactory>());
        AddProducer(ObjectClassOf<TLeafA, TNode>(), FactoryClassOf<TLeafFactory<TLeafA>>());
        AddProducer(ObjectClassOf<TLeafB, TNode>(), FactoryClassOf<TLeafFactory<TLeafB>>());
    }
};

void TBoxFactory::StoreChildren() {
    auto* box = InstanceAs<TNode>();
    // A box valued 7 ("inner" in SampleTree) also writes three bytes to a stream "Extra". The
    // expected layout shows it as a 3-byte stream beside Properties and Kids.
    if (box->Value == 7) {
        MakeAggregate();
        ComPtr<IStream> extra = CreateSubStream(QStringLiteral("Extra"));
        ULONG n = 0;
        OleCheck(extra->Write("xyz", 3, &n));
    }
    // The group is opened even for a box with no kids, so the empty box still gets a Kids storage
    // (Item_4 in the layout). The "missing group" row shows that loading fails without it.
    BeginGroup(QStringLiteral("Kids"), FactoryClassOf<TKidsFactory>());
    // Members are named Item_0, Item_1, … by their index in Kids.
    for (std::size_t i = 0; i < box->Kids.size(); ++i)
        StoreChild(QStringLiteral("Item_%1").arg(i), box->Kids[i].get());
    EndGroup();
}

// Reads back in the order StoreChildren wrote: the Extra stream first, then the group.
void TBoxFactory::LoadChildren() {
    // This test relies on Value already being read by ReadProperties. A root whose record carries
    // 7 but has no Extra stream fails with "Stream \"Extra\" could not be found".
    if (InstanceAs<TNode>()->Value == 7) {
        ComPtr<IStream> extra = OpenSubStream(QStringLiteral("Extra"));
        TValueReader r(extra.Get());
        char bytes[3];
        r.ReadRaw(bytes, 3);
        // Any content other than the three bytes written is reported as an EReadError.
        if (QByteArray(bytes, 3) != "xyz")
            throw EReadError(QStringLiteral("extra stream"));
    }
    LoadGroup(FactoryClassOf<TKidsFactory>(), QStringLiteral("Kids"));
}

// Writes nothing and reads nothing: its element is an empty stream.
class TSilentFactory : public TStorageFactory {
  public:
    using TStorageFactory::TStorageFactory;
    // Starts at 99, a count no empty stream would report. The test can therefore tell that
    // Remaining() was really called and gave 0, and it resets this to 99 before loading.
    static inline std::uint64_t SeenBytes = 99;
    static void FreeInstance(void* instance) { delete static_cast<TNode*>(instance); }
    // With no record fields and no group, the whole root becomes one 0-byte stream ("S /Root 0")
    // rather than a storage.
    void WriteProperties(TValueWriter&) override {}
    void ReadProperties(TValueReader& r) override {
        SeenBytes = r.Remaining();
        // The node is not attached anywhere. FreeInstance deletes through TNode when this factory
        // frees an instance.
        Instance = new TLeafA;
    }
};

// Misbehaves in one of several ways, to reach the walk's own errors.
enum class TRogue { ChildWithoutClass, ChildThenSwapInstance, LoadThenSwapInstance };
// Chooses how TRogueFactory misbehaves. The tests set it before Save or Load, because the
// framework, not the test, constructs the factory.
TRogue gRogue = TRogue::ChildWithoutClass;
// A node outside the walk, swapped into Instance so that the controller finds a different object
// from the one it is handling.
TNode gStranger;

class TRogueFactory : public TBoxFactory {
  public:
    using TBoxFactory::TBoxFactory;
    void StoreChildren() override {
        auto* box = InstanceAs<TNode>();
        // Stores a child with no group open. storeErrorsLeaveTheOldFile expects "Not defined class
        // factory".
        if (gRogue == TRogue::ChildWithoutClass) {
            StoreChild(QStringLiteral("Item_0"), box->Kids[0].get());
        } else {
            // Opens a group and stores one child, then replaces Instance before EndGroup. The
            // expected error is "Invalid object in store queue".
            BeginGroup(QStringLiteral("Kids"), FactoryClassOf<TKidsFactory>());
            StoreChild(QStringLiteral("Item_0"), box->Kids[0].get());
            Instance = &gStranger;
        }
    }
    void LoadChildren() override {
        // A normal load followed by the swap. Since only the root uses this class, the swap comes
        // after the whole subtree below it has loaded, and the expected error is "Invalid object
        // in loading queue".
        TBoxFactory::LoadChildren();
        if (gRogue == TRogue::LoadThenSwapInstance)
            Instance = &gStranger;
    }
};

// Twelve kids under a root with a non-ASCII name, in this order: two A leaves, one B leaf with
// Ratio 2.5, a box valued 7 holding one A, an empty box, then a5 to a11.
std::unique_ptr<TNode> SampleTree() {
    auto root = std::make_unique<TBox>();
    root->Name = QStringLiteral("Root \u00e9");
    root->Value = 1;
    // Generic lambda: it returns the unique_ptr with its own type, so b->Ratio and inner->Kids
    // stay reachable before the move into root.
    auto leaf = [](auto node, const QString& name, int value) {
        node->Name = name;
        node->Value = value;
        return node;
    };
    root->Kids.push_back(leaf(std::make_unique<TLeafA>(), QStringLiteral("a0"), 100));
    root->Kids.push_back(leaf(std::make_unique<TLeafA>(), QStringLiteral("a1"), 200));
    auto b = leaf(std::make_unique<TLeafB>(), QStringLiteral("b2"), 70000);
    b->Ratio = 2.5f;
    root->Kids.push_back(std::move(b));
    auto inner = leaf(std::make_unique<TBox>(), QStringLiteral("inner"), 7);
    inner->Kids.push_back(leaf(std::make_unique<TLeafA>(), QStringLiteral("deep"), -1));
    root->Kids.push_back(std::move(inner));
    root->Kids.push_back(leaf(std::make_unique<TBox>(), QStringLiteral("empty box"), 0));
    for (int i = 5; i < 12; ++i)
        root->Kids.push_back(leaf(std::make_unique<TLeafA>(), QStringLiteral("a%1").arg(i), i));
    return root;
}

// Renders the tree depth first, one line per node: indent by depth, kind, name, value, plus the
// ratio for B leaves. Two trees compare equal when their texts match. It uses an explicit stack,
// so 3000 levels do not recurse.
QString Describe(const TNode& node) {
    QString s;
    std::vector<std::pair<const TNode*, int>> work{{&node, 0}};
    while (!work.empty()) {
        auto [n, depth] = work.back();
        work.pop_back();
        // TBox is tested first. Anything that is neither TBox nor TLeafB prints as "a".
        const char* kind = dynamic_cast<const TBox*>(n) ? "box" : dynamic_cast<const TLeafB*>(n) ? "b" : "a";
        s += QStringLiteral("%1%2 %3 %4")
                 .arg(QString(depth, QLatin1Char(' ')), QLatin1String(kind), n->Name)
                 .arg(n->Value);
        if (auto* b = dynamic_cast<const TLeafB*>(n))
            s += QStringLiteral(" %1").arg(b->Ratio);
        s += QLatin1Char('\n');
        // Kids are pushed in reverse, so they pop first to last and the text keeps the order of
        // Kids.
        for (auto it = n->Kids.rbegin(); it != n->Kids.rend(); ++it)
            work.emplace_back(it->get(), depth + 1);
    }
    return s;
}

// Every element of a file: "D path" or "S path size".
QStringList Layout(const QString& fileName) {
    // Lists every element under the root. Storages become "D path" and are queued for their own
    // listing; streams become "S path size".
    ComPtr<IStorage> root;
    if (FAILED(OpenCompoundFile(fileName, kOpen, root)))
        return {QStringLiteral("cannot open")};
    QStringList lines;
    std::vector<std::pair<QString, ComPtr<IStorage>>> work{{QString(), root}};
    while (!work.empty()) {
        auto [prefix, storage] = std::move(work.back());
        work.pop_back();
        ComPtr<IEnumElements> e;
        storage->EnumElements(e);
        TStorageElement el;
        // The loop runs while Next reports S_OK, one element per call.
        while (e->Next(el) == S_OK) {
            const QString path = prefix + QLatin1Char('/') + el.Name;
            if (el.Type == STGTY_STORAGE) {
                lines << QStringLiteral("D ") + path;
                ComPtr<IStorage> child;
                storage->OpenStorage(el.Name, kOpen, child);
                work.emplace_back(path, child);
            } else {
                lines << QStringLiteral("S %1 %2").arg(path).arg(el.Size);
            }
        }
    }
    // Sorted, like the expected lists, so the comparison does not depend on the order in which
    // elements are enumerated.
    lines.sort();
    return lines;
}

// Treats every part of path but the last as a storage and the last as a stream. Any failed open
// gives an empty array, so the comparison in the test fails.
QByteArray StreamBytes(const QString& fileName, const QStringList& path) {
    ComPtr<IStorage> at;
    if (FAILED(OpenCompoundFile(fileName, kOpen, at)))
        return {};
    for (int i = 0; i + 1 < path.size(); ++i) {
        ComPtr<IStorage> next;
        if (FAILED(at->OpenStorage(path[i], kOpen, next)))
            return {};
        at = next;
    }
    ComPtr<IStream> s;
    if (FAILED(at->OpenStream(path.last(), kOpen, s)))
        return {};
    std::vector<std::uint8_t> bytes;
    ReadWholeStream(s.Get(), bytes);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// The default class makes the root a box; emptyRecordIsAnEmptyStream passes TSilentFactory
// instead.
void Save(const QString& fileName, TNode* root, TStorageFactoryClass cls = FactoryClassOf<TBoxFactory>()) {
    TStorageController c;
    c.CreateDocument(fileName);
    c.StoreRoot(QStringLiteral("Root"), root, cls);
}

// Must be given the same factory class the file was saved with, since that class reads the root's
// record.
std::unique_ptr<TNode> Load(const QString& fileName,
                            TStorageFactoryClass cls = FactoryClassOf<TBoxFactory>()) {
    TStorageController c;
    c.OpenDocument(fileName);
    return c.LoadRootAs<TNode>(QStringLiteral("Root"), cls);
}

// A file made element by element: paths ending in '/' are storages, the rest streams (hex bytes).
void WriteRawFile(const QString& fileName, const std::vector<std::pair<QString, QByteArray>>& elements) {
    // Storages are kept by path without the trailing slash, so a parent must be listed before
    // anything inside it. For "/Root/Kids/Item_0", slash is 10, the parent key is "/Root/Kids" and
    // the name is "Item_0". For "/Root/", the clean path is "/Root", slash is 0, and the parent
    // key "" is the file's root.
    ComPtr<IStorage> root;
    OleCheck(CreateCompoundFile(fileName, kCreate, root));
    std::map<QString, ComPtr<IStorage>> storages{{QString(), root}};
    for (const auto& [path, hex] : elements) {
        const bool isStorage = path.endsWith(QLatin1Char('/'));
        const QString clean = isStorage ? path.chopped(1) : path;
        const qsizetype slash = clean.lastIndexOf(QLatin1Char('/'));
        IStorage* parent = storages.at(clean.left(slash)).Get();
        if (isStorage) {
            // storages[clean] creates the map entry that CreateStorage then fills, ready for later
            // children.
            OleCheck(parent->CreateStorage(clean.mid(slash + 1), kCreate, storages[clean]));
        } else {
            ComPtr<IStream> s;
            OleCheck(parent->CreateStream(clean.mid(slash + 1), kCreate, s));
            // An empty entry in the table gives an empty stream.
            const QByteArray bytes = QByteArray::fromHex(hex);
            ULONG n = 0;
            OleCheck(s->Write(bytes.constData(), static_cast<ULONG>(bytes.size()), &n));
        }
    }
    OleCheck(root->Commit());
}

using TElements = std::vector<std::pair<QString, QByteArray>>;

// "Root" box record: name "r", value 1.
const QByteArray kRootRecord = "0601720201";

} // namespace

// Registered so that TElements can serve as a QTest data column.
Q_DECLARE_METATYPE(TElements)

class TestStorageFramework : public QObject {
    Q_OBJECT

  private slots:
    void storedTreeHasTheHookLayout();
    void storedTreeLoadsBackEqual();
    void factoriesAndDelegatesAreReused();
    void emptyRecordIsAnEmptyStream();
    void loadErrors_data();
    void loadErrors();
    void storeErrorsLeaveTheOldFile_data();
    void storeErrorsLeaveTheOldFile();
    void deepTreesDoNotRecurse();
    void openingOtherFilesFails();

  private:
    // Every file a test writes lives here and is removed with the fixture.
    QTemporaryDir dir_;
    QString Path(const QString& name) const { return dir_.filePath(name); }
};

void TestStorageFramework::storedTreeHasTheHookLayout() {
    const QString file = Path(QStringLiteral("layout.cfb"));
    const auto tree = SampleTree();
    Save(file, tree.get());
    QStringList expected{QStringLiteral("D /Root"),
                         QStringLiteral("S /Root/Properties 14"),
                         QStringLiteral("D /Root/Kids"),
                         QStringLiteral("D /Root/Kids/Item_3"),
                         QStringLiteral("S /Root/Kids/Item_3/Properties 11"),
                         QStringLiteral("S /Root/Kids/Item_3/Extra 3"),
                         QStringLiteral("D /Root/Kids/Item_3/Kids"),
                         QStringLiteral("S /Root/Kids/Item_3/Kids/Item_0 10"),
                         QStringLiteral("D /Root/Kids/Item_4"),
                         QStringLiteral("S /Root/Kids/Item_4/Properties 15"),
                         QStringLiteral("D /Root/Kids/Item_4/Kids")};
    // Leaves are single streams, not storages. a10 and a11 are one byte longer than a5 to a9
    // because their names are one character longer.
    expected << QStringLiteral("S /Root/Kids/Item_0 8") << QStringLiteral("S /Root/Kids/Item_1 9")
             << QStringLiteral("S /Root/Kids/Item_2 16");
    for (int i = 5; i < 12; ++i)
        expected << QStringLiteral("S /Root/Kids/Item_%1 %2").arg(i).arg(i < 10 ? 8 : 9);
    expected.sort();
    QCOMPARE(Layout(file), expected);
    // A collection member starts with its producer's index.
    QCOMPARE(StreamBytes(file, {"Root", "Kids", "Item_2"}).toHex(),
             QByteArray("0202") + "06026232" + "0470110100" + "0f00002040");
    QCOMPARE(StreamBytes(file, {"Root", "Kids", "Item_3", "Properties"}).toHex(),
             QByteArray("0200") + "0605696e6e6572" + "0207");
}

void TestStorageFramework::storedTreeLoadsBackEqual() {
    const QString file = Path(QStringLiteral("roundtrip.cfb"));
    const auto tree = SampleTree();
    Save(file, tree.get());
    const auto loaded = Load(file);
    QVERIFY(loaded);
    QCOMPARE(Describe(*loaded), Describe(*tree));
}

void TestStorageFramework::factoriesAndDelegatesAreReused() {
    const QString file = Path(QStringLiteral("reuse.cfb"));
    auto root = std::make_unique<TBox>();
    // a a a b a a: the collection factory is shared by all six siblings; its delegate is made again
    // only where the class changes.
    const char kinds[] = "aaabaa";
    for (char k : std::string_view(kinds)) {
        if (k == 'a')
            root->Kids.push_back(std::make_unique<TLeafA>());
        else
            root->Kids.push_back(std::make_unique<TLeafB>());
    }
    // Pass 0 saves and pass 1 loads, and both must construct the same factories.
    for (int pass = 0; pass < 2; ++pass) {
        gCreated.clear();
        std::unique_ptr<TNode> loaded;
        if (pass == 0)
            Save(file, root.get());
        else
            loaded = Load(file);
        QCOMPARE(gCreated["kids"], 1);
        // Two A factories: one for the first run of three A leaves, and a new one after the B leaf
        // for the last two.
        QCOMPARE(gCreated[typeid(TLeafA).name()], 2);
        QCOMPARE(gCreated[typeid(TLeafB).name()], 1);
        // Only the root box: the tree has no nested boxes.
        QCOMPARE(gCreated["box"], 1);
        if (loaded)
            QCOMPARE(Describe(*loaded), Describe(*root));
    }
}

void TestStorageFramework::emptyRecordIsAnEmptyStream() {
    const QString file = Path(QStringLiteral("empty.cfb"));
    TLeafA leaf;
    Save(file, &leaf, FactoryClassOf<TSilentFactory>());
    // A single stream, with no storage around it.
    QCOMPARE(Layout(file), QStringList{QStringLiteral("S /Root 0")});
    TSilentFactory::SeenBytes = 99;
    const auto loaded = Load(file, FactoryClassOf<TSilentFactory>());
    QVERIFY(loaded);
    QCOMPARE(TSilentFactory::SeenBytes, 0u);
}

void TestStorageFramework::loadErrors_data() {
    QTest::addColumn<TElements>("elements");
    QTest::addColumn<QString>("error");
    const QByteArray leafA = "0201"
                             "0600"
                             "0205"; // producer 1, name "", value 5
    QTest::newRow("sound") << TElements{{"/Root/", {}},
                                        {"/Root/Properties", kRootRecord},
                                        {"/Root/Kids/", {}},
                                        {"/Root/Kids/Item_0", leafA}}
                           << QString();
    QTest::newRow("class tag outside the producers")
        << TElements{{"/Root/", {}},
                     {"/Root/Properties", kRootRecord},
                     {"/Root/Kids/", {}},
                     {"/Root/Kids/Item_0", "0209"}}
        << QStringLiteral("EListError: List index out of bounds (9)");
    QTest::newRow("negative class tag") << TElements{{"/Root/", {}},
                                                     {"/Root/Properties", kRootRecord},
                                                     {"/Root/Kids/", {}},
                                                     {"/Root/Kids/Item_0", "02ff"}}
                                        << QStringLiteral("EListError: List index out of bounds (-1)");
    QTest::newRow("wrong tag") << TElements{{"/Root/", {}},
                                            {"/Root/Properties", kRootRecord},
                                            {"/Root/Kids/", {}},
                                            {"/Root/Kids/Item_0", "0201"
                                                                  "0205"
                                                                  "0205"}}
                               << QStringLiteral("EReadError: Invalid property value");
    QTest::newRow("record ends early") << TElements{{"/Root/", {}},
                                                    {"/Root/Properties", kRootRecord},
                                                    {"/Root/Kids/", {}},
                                                    {"/Root/Kids/Item_0", "0201"
                                                                          "0600"}}
                                       << QStringLiteral("EReadError: Stream read error");
    // The root record is cut short after three of kRootRecord's bytes, so the root fails while its
    // own fields are being read.
    QTest::newRow("root record ends early")
        << TElements{{"/Root/", {}}, {"/Root/Properties", "060172"}, {"/Root/Kids/", {}}}
        << QStringLiteral("EReadError: Stream read error");
    QTest::newRow("missing group") << TElements{{"/Root/", {}}, {"/Root/Properties", kRootRecord}}
                                   << QStringLiteral("EOleSysError: Storage \"Kids\" could not be found.");
    // This root record differs from kRootRecord only in its last byte. The expected error shows
    // the root is then read as the box that needs an Extra stream.
    QTest::newRow("missing extra stream")
        << TElements{{"/Root/", {}}, {"/Root/Properties", "0601720207"}, {"/Root/Kids/", {}}}
        << QStringLiteral("EOleSysError: Stream \"Extra\" could not be found.");
    QTest::newRow("missing properties")
        << TElements{{"/Root/", {}}, {"/Root/Kids/", {}}}
        << QStringLiteral("EOleSysError: Stream \"Root/Properties\" could not be found.");
    // The root is a stream here, yet a box must open its Kids group.
    QTest::newRow("group in a single stream")
        << TElements{{"/Root", kRootRecord}}
        << QStringLiteral("EInvalidOperation: Role is in none aggregate");
    QTest::newRow("missing root") << TElements{{"/Body/", {}}}
                                  << QStringLiteral("EOleSysError: Element \"Root\" could not be found.");
    // A good member and a nested box with its own loaded child come before the bad index. The
    // error therefore arrives while part of the tree is already built and must be freed.
    QTest::newRow("a loaded member then a bad one")
        << TElements{{"/Root/", {}},
                     {"/Root/Properties", kRootRecord},
                     {"/Root/Kids/", {}},
                     {"/Root/Kids/Item_0", leafA},
                     {"/Root/Kids/Item_1/", {}},
                     {"/Root/Kids/Item_1/Properties", "0200"
                                                      "0600"
                                                      "0201"},
                     {"/Root/Kids/Item_1/Kids/", {}},
                     {"/Root/Kids/Item_1/Kids/Item_0", leafA},
                     {"/Root/Kids/Item_2", "0203"}}
        << QStringLiteral("EListError: List index out of bounds (3)");
}

// Every failure is a clear error, and nothing built before it is left behind (the leak checker
// watches the half-built trees).
void TestStorageFramework::loadErrors() {
    QFETCH(TElements, elements);
    QFETCH(QString, error);
    const QString file = Path(QStringLiteral("load-error.cfb"));
    WriteRawFile(file, elements);
    try {
        const auto tree = Load(file);
        // Reaching this line means no exception was thrown. That is right only for the "sound"
        // row; for any other row the check fails and prints the tree that loaded.
        QVERIFY2(error.isEmpty(), qPrintable(Describe(*tree)));
    } catch (const TException& e) {
        // Compares the exception's class name and message as one string, so both must match.
        QCOMPARE(QStringLiteral("%1: %2").arg(QLatin1String(e.ClassName()), e.Message()), error);
    }
}

void TestStorageFramework::storeErrorsLeaveTheOldFile_data() {
    QTest::addColumn<int>("rogue");
    QTest::addColumn<QString>("error");
    QTest::newRow("child without a class")
        << int(TRogue::ChildWithoutClass) << QStringLiteral("Not defined class factory");
    QTest::newRow("parent gone from the stack")
        << int(TRogue::ChildThenSwapInstance) << QStringLiteral("Invalid object in store queue");
    // -1 is not a TRogue value. It selects a TLeafC child saved by the plain box factory.
    QTest::newRow("unregistered class") << -1 << QStringLiteral("Not registered object class");
}

void TestStorageFramework::storeErrorsLeaveTheOldFile() {
    QFETCH(int, rogue);
    QFETCH(QString, error);
    const QString file = Path(QStringLiteral("store-error.cfb"));
    const auto tree = SampleTree();
    // A good tree is saved first, so there is an earlier file for the failed save to leave in
    // place.
    Save(file, tree.get());
    const QStringList before = Layout(file);
    auto box = std::make_unique<TBox>();
    box->Kids.push_back(rogue < 0 ? std::unique_ptr<TNode>(new TLeafC) : std::unique_ptr<TNode>(new TLeafA));
    // Clamped to 0 so that -1 is never cast to TRogue. In the -1 row gRogue is not used, because
    // TBoxFactory does the save.
    gRogue = static_cast<TRogue>(std::max(rogue, 0));
    try {
        Save(file, box.get(), rogue < 0 ? FactoryClassOf<TBoxFactory>() : FactoryClassOf<TRogueFactory>());
        QFAIL("stored");
    } catch (const EInvalidOperation& e) {
        QCOMPARE(e.Message(), error);
    }
    // The failed save must leave the earlier file's layout unchanged and no hidden ".store-error*"
    // files in the directory.
    QCOMPARE(Layout(file), before);
    QCOMPARE(QDir(dir_.path()).entryList({QStringLiteral(".store-error*")}, QDir::Files | QDir::Hidden),
             QStringList());
}

void TestStorageFramework::deepTreesDoNotRecurse() {
    const QString file = Path(QStringLiteral("deep.cfb"));
    auto root = std::make_unique<TBox>();
    TNode* at = root.get();
    // 3000 nested boxes, each holding the next. Describe and the TNode destructor walk this
    // iteratively, and the test name states the same expectation of the storage walk.
    for (int i = 0; i < 3000; ++i) {
        at->Kids.push_back(std::make_unique<TBox>());
        at = at->Kids.back().get();
        at->Value = i;
    }
    Save(file, root.get());
    const auto loaded = Load(file);
    QCOMPARE(Describe(*loaded), Describe(*root));

    // The same deep file is then loaded with a root factory that swaps its Instance once all
    // children have loaded.
    gRogue = TRogue::LoadThenSwapInstance;
    try {
        Load(file, FactoryClassOf<TRogueFactory>());
        QFAIL("loaded");
    } catch (const EInvalidOperation& e) {
        QCOMPARE(e.Message(), QStringLiteral("Invalid object in loading queue"));
    }
}

void TestStorageFramework::openingOtherFilesFails() {
    const QString file = Path(QStringLiteral("notes.zvp"));
    QFile text(file);
    QVERIFY(text.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' are enough for a header to be read, so the failure is an invalid header
    // rather than a short file.
    text.write(QByteArray(4096, 'x'));
    text.close();
    TStorageController c;
    try {
        c.OpenDocument(file);
        QFAIL("opened");
    } catch (const EOleSysError& e) {
        // Each case checks both the error code and a message naming the file.
        QCOMPARE(e.ErrorCode(), STG_E_INVALIDHEADER);
        // Which file, and what it is not.
        QCOMPARE(e.Message(),
                 QStringLiteral("\"%1\" is not a Zarvello file: the file is not a compound file (no "
                                "signature).")
                     .arg(file));
    }
    try {
        c.OpenDocument(Path(QStringLiteral("missing.zvp")));
        QFAIL("opened");
    } catch (const EOleSysError& e) {
        QCOMPARE(e.ErrorCode(), STG_E_FILENOTFOUND);
        QCOMPARE(e.Message(),
                 QStringLiteral("\"%1\" does not exist: it may have been moved, renamed or deleted.")
                     .arg(Path(QStringLiteral("missing.zvp"))));
    }
    // Three bytes are too few for a header, which gives its own message, different from the
    // invalid-header case above.
    const QString shortFile = Path(QStringLiteral("short.zvp"));
    QFile bytes(shortFile);
    QVERIFY(bytes.open(QIODevice::WriteOnly));
    bytes.write("abc");
    bytes.close();
    try {
        c.OpenDocument(shortFile);
        QFAIL("opened");
    } catch (const EOleSysError& e) {
        QCOMPARE(e.Message(),
                 QStringLiteral("\"%1\" is not a Zarvello file: the file is too short to be a compound file.")
                     .arg(shortFile));
    }
    // The parent folder "gone" was never created, so CreateDocument must fail and name that
    // folder.
    const QString nowhere = Path(QStringLiteral("gone/new.zvp"));
    try {
        c.CreateDocument(nowhere);
        QFAIL("created");
    } catch (const EOleSysError& e) {
        QCOMPARE(
            e.Message(),
            QStringLiteral("\"%1\" cannot be saved: the folder \"%2\" does not exist. Choose another folder.")
                .arg(nowhere, QFileInfo(nowhere).path()));
    }
}

// The GUI-less main is enough here, since the tests only use files and the storage API.
QTEST_GUILESS_MAIN(TestStorageFramework)
#include "tst_storageframework.moc"
