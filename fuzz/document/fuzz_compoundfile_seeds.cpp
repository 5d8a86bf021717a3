// Writes small sound compound files into the folder given, as a starting corpus for the fuzzer.
#include "ToyTree.h"
#include "document/CompoundFile.h"

#include <QDir>
#include <QString>

#include <cstdio>

namespace {

// Creates the stream in the storage and fills it with size bytes, byte i being i*7 cut to 8 bits
// (i = 40 gives 24); false when the stream cannot be created or written.
bool Put(IStorage* in, const QString& name, int size) {
    ComPtr<IStream> s;
    if (FAILED(in->CreateStream(name, STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_WRITE, s)))
        return false;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 7);
    ULONG n = 0;
    return SUCCEEDED(s->Write(bytes.data(), static_cast<ULONG>(size), &n));
}

// Builds Project/Objects under the root, with item streams of 20 + 40*i bytes (12 items run from
// 20 to 460) and, when bigSize is not zero, a root Image stream; only storage creation and Commit
// decide the result, since Put's results are ignored.
bool Write(const QString& file, int version, int items, int bigSize) {
    constexpr DWORD mode = STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_WRITE;
    ComPtr<IStorage> root, project, group;
    if (FAILED(CreateCompoundFile(file, mode, root, nullptr, version)) ||
        FAILED(root->CreateStorage(QStringLiteral("Project"), mode, project)) ||
        FAILED(project->CreateStorage(QStringLiteral("Objects"), mode, group)))
        return false;
    Put(project.Get(), QStringLiteral("Properties"), 30);
    for (int i = 0; i < items; ++i)
        Put(group.Get(), QStringLiteral("Item_%1").arg(i), 20 + i * 40);
    if (bigSize)
        Put(root.Get(), QStringLiteral("Image"), bigSize);
    return SUCCEEDED(root->Commit());
}

// A toy tree for the storage-walk fuzzer: nested boxes, mixed members, an extra stream.
bool WriteToy(const QString& file) {
    // Kids 2 and 5 are boxes and the rest leaves; kid 2 gets Value 7 and so the Extra stream, kid
    // i gets i points (kid 4: 0, 0.5, 1, 1.5), and kid 5 holds one empty leaf, giving a nested
    // box.
    auto root = std::make_unique<TToyBox>();
    root->Name = QStringLiteral("root");
    for (int i = 0; i < 6; ++i) {
        std::unique_ptr<TToyNode> kid;
        if (i % 3 == 2)
            kid = std::make_unique<TToyBox>();
        else
            kid = std::make_unique<TToyLeaf>();
        kid->Name = QStringLiteral("kid %1").arg(i);
        kid->Value = i == 2 ? 7 : i * 100;
        for (int k = 0; k < i; ++k)
            kid->Points.push_back(static_cast<float>(k) / 2);
        if (i == 5)
            kid->Kids.push_back(std::make_unique<TToyLeaf>());
        root->Kids.push_back(std::move(kid));
    }
    // Only TException becomes false; the tree stays owned by root here while the controller gets a
    // raw pointer.
    try {
        TStorageController c;
        c.CreateDocument(file);
        c.StoreRoot(QStringLiteral("Root"), static_cast<TToyNode*>(root.get()),
                    FactoryClassOf<TToyBoxFactory>());
    } catch (const TException&) {
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_compoundfile_seeds FOLDER\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(dir);
    // The && chain stops at the first file that fails, and the program then exits 1.
    const bool ok = Write(dir + QStringLiteral("/v3-small.cfb"), 3, 3, 0) &&
                    Write(dir + QStringLiteral("/v3-mixed.cfb"), 3, 12, 5000) &&
                    Write(dir + QStringLiteral("/v4-mixed.cfb"), 4, 5, 4100) &&
                    WriteToy(dir + QStringLiteral("/toy-tree.cfb"));
    return ok ? 0 : 1;
}
