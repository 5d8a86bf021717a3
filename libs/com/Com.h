// The minimal component-object layer Zarvello and its two text libraries speak: GUIDs, result
// codes, IUnknown, a subset of IStream with a memory implementation, a counted-reference base and
// a smart pointer. Binary layout follows the usual conventions (a GUID is 16 bytes, interfaces are
// classes of pure virtual functions) so the libraries can hand objects across a shared-library
// boundary, but nothing here is tied to one platform.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using HRESULT = std::int32_t;
using ULONG = std::uint32_t;
using DWORD = std::uint32_t;

constexpr HRESULT MakeHResult(std::uint32_t v) {
    return static_cast<HRESULT>(v);
}

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = MakeHResult(0x80004001u);
constexpr HRESULT E_NOINTERFACE = MakeHResult(0x80004002u);
constexpr HRESULT E_POINTER = MakeHResult(0x80004003u);
constexpr HRESULT E_FAIL = MakeHResult(0x80004005u);
constexpr HRESULT E_UNEXPECTED = MakeHResult(0x8000FFFFu);
constexpr HRESULT E_OUTOFMEMORY = MakeHResult(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = MakeHResult(0x80070057u);
// What the text libraries' factories answer in a process that has no QGuiApplication yet.
constexpr HRESULT CO_E_NOTINITIALIZED = MakeHResult(0x800401F0u);
constexpr HRESULT STG_E_INVALIDFUNCTION = MakeHResult(0x80030001u);
constexpr HRESULT STG_E_FILENOTFOUND = MakeHResult(0x80030002u);
constexpr HRESULT STG_E_PATHNOTFOUND = MakeHResult(0x80030003u);
constexpr HRESULT STG_E_ACCESSDENIED = MakeHResult(0x80030005u);
constexpr HRESULT STG_E_INVALIDPOINTER = MakeHResult(0x80030009u);
constexpr HRESULT STG_E_INSUFFICIENTMEMORY = MakeHResult(0x80030008u);
constexpr HRESULT STG_E_WRITEFAULT = MakeHResult(0x8003001Du);
constexpr HRESULT STG_E_READFAULT = MakeHResult(0x8003001Eu);
constexpr HRESULT STG_E_SHAREVIOLATION = MakeHResult(0x80030020u);
constexpr HRESULT STG_E_LOCKVIOLATION = MakeHResult(0x80030021u);
constexpr HRESULT STG_E_FILEALREADYEXISTS = MakeHResult(0x80030050u);
constexpr HRESULT STG_E_INVALIDPARAMETER = MakeHResult(0x80030057u);
constexpr HRESULT STG_E_MEDIUMFULL = MakeHResult(0x80030070u);
constexpr HRESULT STG_E_INVALIDHEADER = MakeHResult(0x800300FBu);
constexpr HRESULT STG_E_INVALIDNAME = MakeHResult(0x800300FCu);
constexpr HRESULT STG_E_DOCFILECORRUPT = MakeHResult(0x80030109u);

constexpr bool SUCCEEDED(HRESULT hr) {
    return hr >= 0;
}
constexpr bool FAILED(HRESULT hr) {
    return hr < 0;
}

// The system's message text for a result code, as the error dialogs and the log show it.
std::string HResultMessage(HRESULT hr);

struct GUID {
    std::uint32_t Data1 = 0;
    std::uint16_t Data2 = 0;
    std::uint16_t Data3 = 0;
    std::uint8_t Data4[8] = {};

    friend bool operator==(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }

    // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case hex.
    std::string ToString() const;
    // Accepts the same form, with or without braces, in either case.
    static std::optional<GUID> Parse(std::string_view text);
};
static_assert(sizeof(GUID) == 16);
using IID = GUID;
using REFIID = const GUID&;

constexpr GUID IID_IUnknown{0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr GUID IID_ISequentialStream{
    0x0C733A30, 0x2A1C, 0x11CE, {0xAD, 0xE5, 0x00, 0xAA, 0x00, 0x44, 0x77, 0x3D}};
constexpr GUID IID_IStream{0x0000000C, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

class IUnknown {
  public:
    virtual HRESULT QueryInterface(REFIID riid, void** ppv) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

  protected:
    ~IUnknown() = default;
};

enum STREAM_SEEK : DWORD { STREAM_SEEK_SET = 0, STREAM_SEEK_CUR = 1, STREAM_SEEK_END = 2 };

struct STATSTG {
    std::uint64_t cbSize = 0;
    DWORD type = 2; // STGTY_STREAM
};

class ISequentialStream : public IUnknown {
  public:
    virtual HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) = 0;
    virtual HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) = 0;

  protected:
    ~ISequentialStream() = default;
};

class IStream : public ISequentialStream {
  public:
    virtual HRESULT Seek(std::int64_t move, DWORD origin, std::uint64_t* newPosition) = 0;
    virtual HRESULT SetSize(std::uint64_t newSize) = 0;
    virtual HRESULT Stat(STATSTG* stat, DWORD flags) = 0;

  protected:
    ~IStream() = default;
};

// Counted reference to an interface. Attach takes over a reference; assignment from a raw pointer
// adds one.
template <class T> class ComPtr {
  public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    ComPtr(T* p) : p_(p) {
        if (p_)
            p_->AddRef();
    }
    ComPtr(const ComPtr& o) : ComPtr(o.p_) {}
    ComPtr(ComPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ~ComPtr() { Reset(); }
    ComPtr& operator=(const ComPtr& o) {
        ComPtr(o).Swap(*this);
        return *this;
    }
    ComPtr& operator=(ComPtr&& o) noexcept {
        ComPtr(std::move(o)).Swap(*this);
        return *this;
    }
    void Swap(ComPtr& o) noexcept { std::swap(p_, o.p_); }
    void Reset() {
        if (p_)
            std::exchange(p_, nullptr)->Release();
    }
    static ComPtr Attach(T* p) {
        ComPtr r;
        r.p_ = p;
        return r;
    }
    T* Detach() { return std::exchange(p_, nullptr); }
    T* Get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // Address for an out parameter; releases what was held first.
    T** ReleaseAndGetAddressOf() {
        Reset();
        return &p_;
    }
    template <class U> HRESULT As(REFIID iid, ComPtr<U>& out) const {
        if (!p_)
            return E_POINTER;
        return p_->QueryInterface(iid, reinterpret_cast<void**>(out.ReleaseAndGetAddressOf()));
    }

  private:
    T* p_ = nullptr;
};

// The QueryInterface of an object that offers one interface I (besides IUnknown) under the given
// IIDs: hands out self with a new reference.
template <class I>
HRESULT QueryInterfaceOf(I* self, REFIID riid, void** ppv, std::initializer_list<GUID> iids) {
    if (!ppv)
        return E_POINTER;
    bool known = riid == IID_IUnknown;
    for (const GUID& iid : iids)
        known = known || riid == iid;
    if (!known) {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    *ppv = self;
    self->AddRef();
    return S_OK;
}

// Reference counting shared by every object we hand out: atomic counts, delete at zero.
class TComRefCount {
  public:
    ULONG AddRefImpl() { return ++count_; }
    ULONG ReleaseImpl() { return --count_; }
    ULONG Count() const { return count_.load(); }

  private:
    std::atomic<ULONG> count_{0};
};

#define ZV_COM_REFCOUNT_METHODS                                                                              \
    ULONG AddRef() override {                                                                                \
        return refs_.AddRefImpl();                                                                           \
    }                                                                                                        \
    ULONG Release() override {                                                                               \
        const ULONG n = refs_.ReleaseImpl();                                                                 \
        if (n == 0)                                                                                          \
            delete this;                                                                                     \
        return n;                                                                                            \
    }                                                                                                        \
    TComRefCount refs_;

// A growable stream in memory, the stand-in for a stream on a global memory block.
class TMemoryStream final : public IStream {
  public:
    TMemoryStream() = default;
    explicit TMemoryStream(std::vector<std::uint8_t> data) : data_(std::move(data)) {}
    virtual ~TMemoryStream() = default;

    static ComPtr<IStream> Create(std::vector<std::uint8_t> data = {});

    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ZV_COM_REFCOUNT_METHODS

    HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override;
    HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) override;
    HRESULT Seek(std::int64_t move, DWORD origin, std::uint64_t* newPosition) override;
    HRESULT SetSize(std::uint64_t newSize) override;
    HRESULT Stat(STATSTG* stat, DWORD flags) override;

    const std::vector<std::uint8_t>& Data() const { return data_; }
    std::uint64_t Position() const { return pos_; }

  private:
    std::vector<std::uint8_t> data_;
    std::uint64_t pos_ = 0;
};

// Reads the whole rest of a stream; false when the stream fails.
bool ReadWholeStream(IStream* stream, std::vector<std::uint8_t>& out);
