// Compound files: a hierarchy of named storages (folders) and streams (byte sequences) kept in one
// file of fixed-size sectors, in the published layout (versions 3 and 4) that other tools read too.
//
// Writing is direct from the caller's point of view, but the bytes go to a temporary file beside the
// target, which replaces the target only when Commit succeeds; a failed or abandoned save leaves the
// previous file as it was. Reading checks the whole structure when the file is opened, so a damaged
// file is refused with a clear error up front and every later read stays within what was checked.
// Files are held exclusively: a second open of the same file fails while the first is alive.
#pragma once

#include "com/Com.h"

#include <QString>

#include <cstdint>
#include <vector>

constexpr DWORD STGM_READ = 0x0;
constexpr DWORD STGM_WRITE = 0x1;
constexpr DWORD STGM_SHARE_EXCLUSIVE = 0x10;
constexpr DWORD STGM_CREATE = 0x1000;

constexpr DWORD STGTY_STORAGE = 1;
constexpr DWORD STGTY_STREAM = 2;

constexpr GUID IID_IStorage{0x0000000B, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr GUID IID_IEnumElements{
    0x0000000D, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// One element of a storage as enumeration reports it.
struct TStorageElement {
    QString Name;
    DWORD Type = 0; // STGTY_STORAGE or STGTY_STREAM
    std::uint64_t Size = 0;
};

class IEnumElements : public IUnknown {
  public:
    // S_OK with the next element, S_FALSE when there are no more.
    virtual HRESULT Next(TStorageElement& element) = 0;

  protected:
    ~IEnumElements() = default;
};

class IStorage : public IUnknown {
  public:
    // Creating an element whose name exists replaces it (mode must hold STGM_CREATE for that).
    virtual HRESULT CreateStream(const QString& name, DWORD mode, ComPtr<IStream>& stream) = 0;
    virtual HRESULT CreateStorage(const QString& name, DWORD mode, ComPtr<IStorage>& storage) = 0;
    // A missing name, or a name of the other kind, fails with STG_E_FILENOTFOUND.
    virtual HRESULT OpenStream(const QString& name, DWORD mode, ComPtr<IStream>& stream) = 0;
    virtual HRESULT OpenStorage(const QString& name, DWORD mode, ComPtr<IStorage>& storage) = 0;
    // Elements come back in the container's name order: shorter names first, then by upper-cased
    // name, so that "Item_2" precedes "Item_10".
    virtual HRESULT EnumElements(ComPtr<IEnumElements>& elements) = 0;
    // Root of a created file only: writes the file and puts it in place of the target.
    virtual HRESULT Commit() = 0;

  protected:
    ~IStorage() = default;
};

// Creates a compound file (mode STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE). Nothing reaches
// fileName before the root's Commit. version is 3 (512-byte sectors) or 4 (4096-byte sectors).
// On failure detail, when given, receives a sentence saying what went wrong.
HRESULT CreateCompoundFile(const QString& fileName, DWORD mode, ComPtr<IStorage>& root,
                           QString* detail = nullptr, int version = 3);

// Opens a compound file for reading (mode STGM_READ | STGM_SHARE_EXCLUSIVE).
HRESULT OpenCompoundFile(const QString& fileName, DWORD mode, ComPtr<IStorage>& root,
                         QString* detail = nullptr);

// Opens a compound file held in memory, for reading; the bytes are copied.
HRESULT OpenCompoundBytes(const std::uint8_t* data, std::size_t size, ComPtr<IStorage>& root,
                          QString* detail = nullptr);

// True when name is one the container accepts: 1 to 31 UTF-16 units, none of '/', '\\', ':', '!'.
bool IsValidElementName(const QString& name);
