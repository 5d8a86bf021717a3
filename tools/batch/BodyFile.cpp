/*
 * Writes a label body as a compound file of its own by going through the project writer. The body
 * is copied into a throwaway project with one item holding one label, and that project is saved in
 * a scratch folder. The saved file is then opened, the path down to that label's Body storage is
 * followed, and everything below it is copied under a new root storage named Body. CopyTree walks
 * the storages with an explicit stack, and CopyStream moves the bytes. ProbeFileKind opens a file
 * and only checks which of the two root storages it can open.
 */
#include "BodyFile.h"

#include "base/Exceptions.h"
#include "document/CompoundFile.h"
#include "document/ProjectFile.h"
#include "document/StorageFramework.h"
#include "document/oMediaProject.h"

#include <QDir>
#include <QTemporaryDir>

#include <utility>
#include <vector>

namespace {

// STGM_CREATE replaces an element or file of the same name. Both modes are exclusive, so nothing
// else may hold the element open while it is copied.
constexpr DWORD kCreateMode = STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_WRITE;
constexpr DWORD kOpenMode = STGM_READ | STGM_SHARE_EXCLUSIVE;

ComPtr<IStorage> OpenChild(IStorage* Parent, const QString& Name) {
    ComPtr<IStorage> child;
    StorageCheck(Parent->OpenStorage(Name, kOpenMode, child), QStringLiteral("Storage \"%1\"").arg(Name));
    return child;
}

// Copies in 4096-byte chunks until a read returns nothing. A short write is raised as a write
// fault rather than leaving a truncated stream behind.
void CopyStream(IStorage* From, IStorage* To, const QString& Name) {
    ComPtr<IStream> in, out;
    StorageCheck(From->OpenStream(Name, kOpenMode, in), Name);
    StorageCheck(To->CreateStream(Name, kCreateMode, out), Name);
    char buffer[4096];
    for (;;) {
        ULONG got = 0;
        StorageCheck(in->Read(buffer, sizeof buffer, &got), Name);
        if (got == 0)
            break;
        ULONG put = 0;
        StorageCheck(out->Write(buffer, got, &put), Name);
        if (put != got)
            throw EOleSysError(STG_E_WRITEFAULT, Name);
    }
}

// Copies every element below From into To, walking with a list of pending storages.
void CopyTree(const ComPtr<IStorage>& From, const ComPtr<IStorage>& To) {
    // Each pair is a source storage and the target storage made for it. A child's target is
    // created before its pair is pushed, so its streams always have somewhere to go. The order in
    // which pairs are taken off does not matter.
    std::vector<std::pair<ComPtr<IStorage>, ComPtr<IStorage>>> pending{{From, To}};
    while (!pending.empty()) {
        auto [from, to] = pending.back();
        pending.pop_back();
        ComPtr<IEnumElements> elements;
        StorageCheck(from->EnumElements(elements));
        TStorageElement e;
        while (elements->Next(e) == S_OK) {
            if (e.Type == STGTY_STREAM) {
                CopyStream(from.Get(), to.Get(), e.Name);
            } else if (e.Type == STGTY_STORAGE) {
                ComPtr<IStorage> target;
                StorageCheck(to->CreateStorage(e.Name, kCreateMode, target), e.Name);
                pending.emplace_back(OpenChild(from.Get(), e.Name), target);
            }
        }
    }
}

} // namespace

void WriteBodyFile(const TMediaBody& Body, const QString& FileName) {
    // The scratch folder and the project saved in it are removed when this function returns.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        throw EInvalidOperation(QStringLiteral("Cannot create a scratch folder: %1").arg(scratch.errorString()));

    TMediaProject project;
    project.FileName = scratch.filePath(QStringLiteral("body.zvp"));
    auto item = std::make_unique<TMediaObject>();
    auto label = std::make_unique<TMediaLabel>();
    label->Body = std::make_unique<TMediaBody>();
    label->Body->AssignFrom(Body);
    item->AddLabel(std::move(label));
    project.AddObject(std::move(item));
    SaveProject(project);

    ComPtr<IStorage> source;
    QString detail;
    HRESULT hr = OpenCompoundFile(project.FileName, kOpenMode, source, &detail);
    if (FAILED(hr))
        throw EOleSysError(hr, detail);
    ComPtr<IStorage> body = source;
    // Item_0 appears twice: first the only item, then its only label, as added above.
    for (const char* name : {"Project", "Objects", "Item_0", "Labels", "Item_0", "Body"})
        body = OpenChild(body.Get(), QString::fromLatin1(name));

    ComPtr<IStorage> target;
    hr = CreateCompoundFile(FileName, kCreateMode, target, &detail);
    if (FAILED(hr))
        throw EOleSysError(hr, detail.isEmpty() ? FileName : detail);
    ComPtr<IStorage> root;
    StorageCheck(target->CreateStorage(QStringLiteral("Body"), kCreateMode, root), QStringLiteral("Body"));
    CopyTree(body, root);
    // The child storage is released before the root is committed.
    root.Reset();
    StorageCheck(target->Commit(), FileName);
}

TFileKind ProbeFileKind(const QString& FileName) {
    bool project = false, body = false;
    {
        // The controller lives only in this block, so the file is closed again before the answer
        // is returned.
        TStorageController c;
        c.OpenDocument(FileName);
        ComPtr<IStorage> child;
        project = SUCCEEDED(c.Storage->OpenStorage(QStringLiteral("Project"), kOpenMode, child));
        // The pointer is emptied before it is reused for the second lookup.
        child.Reset();
        body = SUCCEEDED(c.Storage->OpenStorage(QStringLiteral("Body"), kOpenMode, child));
    }
    // A file with neither storage counts as a project, so the project load that follows reports
    // what is missing.
    if (!project && body)
        return TFileKind::fkBody;
    return TFileKind::fkProject;
}
