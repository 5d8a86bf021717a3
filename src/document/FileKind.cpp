/*
 * Decides whether a file holds a label body or a project by opening it read-only and trying the
 * root's "Project" and "Body" storages. A body is chosen only when "Project" is absent.
 */
#include "document/FileKind.h"

#include "document/StorageFramework.h"

namespace {
constexpr DWORD kOpenMode = STGM_READ | STGM_SHARE_EXCLUSIVE;
} // namespace

TFileKind ProbeFileKind(const QString& FileName) {
    bool project = false, body = false;
    {
        TStorageController c;
        c.OpenDocument(FileName);
        ComPtr<IStorage> child;
        project = SUCCEEDED(c.Storage->OpenStorage(QStringLiteral("Project"), kOpenMode, child));
        child.Reset();
        body = SUCCEEDED(c.Storage->OpenStorage(QStringLiteral("Body"), kOpenMode, child));
    }
    if (!project && body)
        return TFileKind::fkBody;
    // A file with neither storage also lands here, so the project load that follows raises the
    // missing-element error.
    return TFileKind::fkProject;
}
