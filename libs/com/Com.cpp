/*
 * Implements GUID text conversion both ways, the message table for result codes, and the in-memory
 * stream. A TMemoryStream keeps its bytes in a vector and a 64-bit position that may lie past the
 * end: reads stop at the end, writes grow the vector up to the position, and Seek and SetSize move
 * one without the other. ReadWholeStream drains any IStream in fixed-size chunks.
 */
#include "com/Com.h"

#include <algorithm>
#include <cstdio>
#include <limits>

std::string GUID::ToString() const {
    // 38 characters plus the terminator fit in 40.
    char buf[40];
    std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", unsigned(Data1),
                  unsigned(Data2), unsigned(Data3), Data4[0], Data4[1], Data4[2], Data4[3], Data4[4],
                  Data4[5], Data4[6], Data4[7]);
    return buf;
}

// Braces are stripped only when the text is 38 characters long and starts and ends with them; what
// remains must be exactly 36.
std::optional<GUID> GUID::Parse(std::string_view text) {
    if (text.size() == 38) {
        if (text.front() != '{' || text.back() != '}')
            return std::nullopt;
        text = text.substr(1, 36);
    }
    if (text.size() != 36)
        return std::nullopt;
    std::uint8_t bytes[16];
    int n = 0;
    // Dashes must sit at 8, 13, 18 and 23; with the length fixed at 36, hex pairs then never
    // straddle a dash and exactly 16 bytes are filled.
    for (std::size_t i = 0; i < text.size();) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (text[i] != '-')
                return std::nullopt;
            ++i;
            continue;
        }
        auto hex = [](char c) -> int {
            if (c >= '0' && c <= '9')
                return c - '0';
            if (c >= 'a' && c <= 'f')
                return c - 'a' + 10;
            if (c >= 'A' && c <= 'F')
                return c - 'A' + 10;
            return -1;
        };
        const int hi = hex(text[i]), lo = hex(text[i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        bytes[n++] = static_cast<std::uint8_t>(hi * 16 + lo);
        i += 2;
    }
    GUID g;
    // Bytes go in text order, most significant first: "12345678-..." gives Data1 0x12345678, while
    // the last 16 hex digits fill Data4 as they stand.
    g.Data1 = (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) |
              (std::uint32_t(bytes[2]) << 8) | bytes[3];
    g.Data2 = static_cast<std::uint16_t>((bytes[4] << 8) | bytes[5]);
    g.Data3 = static_cast<std::uint16_t>((bytes[6] << 8) | bytes[7]);
    std::copy(bytes + 8, bytes + 16, g.Data4);
    return g;
}

// Codes without a case fall through to the "Unknown error" form; texts containing %1 are returned
// with the placeholder left for the caller to fill.
std::string HResultMessage(HRESULT hr) {
    switch (static_cast<std::uint32_t>(hr)) {
    case 0x00000000u:
        return "The operation completed successfully.";
    case 0x00000001u:
        return "Incorrect function.";
    case 0x80004001u:
        return "Not implemented";
    case 0x80004002u:
        return "No such interface supported";
    case 0x80004003u:
        return "Invalid pointer";
    case 0x80004005u:
        return "Unspecified error";
    case 0x8000FFFFu:
        return "Catastrophic failure";
    case 0x8007000Eu:
        return "Not enough storage is available to complete this operation.";
    case 0x80070057u:
        return "The parameter is incorrect.";
    case 0x80030001u:
        return "Unable to perform requested operation.";
    case 0x80030002u:
        return "%1 could not be found.";
    case 0x80030003u:
        return "The path %1 could not be found.";
    case 0x80030005u:
        return "Access Denied.";
    case 0x80030008u:
        return "There is insufficient memory available to complete operation.";
    case 0x80030009u:
        return "Invalid pointer error.";
    case 0x8003001Du:
        return "A disk error occurred during a write operation.";
    case 0x8003001Eu:
        return "A disk error occurred during a read operation.";
    case 0x80030020u:
        return "A share violation has occurred.";
    case 0x80030021u:
        return "A lock violation has occurred.";
    case 0x80030050u:
        return "%1 already exists.";
    case 0x80030057u:
        return "Invalid parameter error.";
    case 0x80030070u:
        return "There is insufficient disk space to complete operation.";
    case 0x800300FBu:
        return "The file %1 is not a valid compound file.";
    case 0x800300FCu:
        return "The name %1 is not valid.";
    case 0x80030109u:
        return "The compound file %1 was produced with an incompatible version of storage.";
    default:
        break;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "Unknown error 0x%08X", static_cast<unsigned>(hr));
    return buf;
}

// The count starts at 0 and the ComPtr built from the raw pointer adds the first reference;
// releasing the last one deletes the stream.
ComPtr<IStream> TMemoryStream::Create(std::vector<std::uint8_t> data) {
    return ComPtr<IStream>(new TMemoryStream(std::move(data)));
}

HRESULT TMemoryStream::QueryInterface(REFIID riid, void** ppv) {
    return QueryInterfaceOf<IStream>(this, riid, ppv, {IID_ISequentialStream, IID_IStream});
}

HRESULT TMemoryStream::Read(void* pv, ULONG cb, ULONG* pcbRead) {
    if (!pv && cb)
        return STG_E_INVALIDPOINTER;
    // avail is 0 when Seek left the position past the end; with 10 bytes at position 8, asking for
    // 4 copies 2, moves to 10 and returns S_FALSE.
    const std::uint64_t avail = pos_ < data_.size() ? data_.size() - pos_ : 0;
    const ULONG n = static_cast<ULONG>(std::min<std::uint64_t>(cb, avail));
    if (n)
        std::memcpy(pv, data_.data() + pos_, n);
    pos_ += n;
    if (pcbRead)
        *pcbRead = n;
    return n == cb ? S_OK : S_FALSE;
}

HRESULT TMemoryStream::Write(const void* pv, ULONG cb, ULONG* pcbWritten) {
    if (!pv && cb)
        return STG_E_INVALIDPOINTER;
    if (pcbWritten)
        *pcbWritten = 0;
    const std::uint64_t end = pos_ + cb;
    // The count is zeroed first, so a failure reports nothing written; growing zero-fills any gap,
    // so writing 2 bytes at position 10 of a 4-byte stream leaves 12 bytes, with 4 to 9 zero.
    if (end > std::numeric_limits<std::size_t>::max() / 2)
        return STG_E_MEDIUMFULL;
    try {
        if (end > data_.size())
            data_.resize(static_cast<std::size_t>(end));
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    if (cb)
        std::memcpy(data_.data() + pos_, pv, cb);
    pos_ = end;
    if (pcbWritten)
        *pcbWritten = cb;
    return S_OK;
}

HRESULT TMemoryStream::Seek(std::int64_t move, DWORD origin, std::uint64_t* newPosition) {
    std::int64_t base = 0;
    switch (origin) {
    case STREAM_SEEK_SET:
        base = 0;
        break;
    case STREAM_SEEK_CUR:
        base = static_cast<std::int64_t>(pos_);
        break;
    case STREAM_SEEK_END:
        base = static_cast<std::int64_t>(data_.size());
        break;
    default:
        return STG_E_INVALIDFUNCTION;
    }
    // Refuses a position below 0 or past the largest int64; a position past the end is allowed and
    // only affects later reads and writes.
    if ((move < 0 && base + move < 0) || (move > 0 && base > std::numeric_limits<std::int64_t>::max() - move))
        return STG_E_INVALIDFUNCTION;
    pos_ = static_cast<std::uint64_t>(base + move);
    if (newPosition)
        *newPosition = pos_;
    return S_OK;
}

HRESULT TMemoryStream::SetSize(std::uint64_t newSize) {
    if (newSize > std::numeric_limits<std::size_t>::max() / 2)
        return STG_E_MEDIUMFULL;
    try {
        // The position is left as it is, so shrinking below it makes later reads return 0 bytes.
        data_.resize(static_cast<std::size_t>(newSize));
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT TMemoryStream::Stat(STATSTG* stat, DWORD) {
    if (!stat)
        return STG_E_INVALIDPOINTER;
    stat->cbSize = data_.size();
    stat->type = 2;
    return S_OK;
}

// Appends to out without clearing it, and on failure keeps whatever earlier chunks appended.
bool ReadWholeStream(IStream* stream, std::vector<std::uint8_t>& out) {
    if (!stream)
        return false;
    std::uint8_t buf[64 * 1024];
    for (;;) {
        ULONG got = 0;
        const HRESULT hr = stream->Read(buf, sizeof buf, &got);
        if (FAILED(hr))
            return false;
        out.insert(out.end(), buf, buf + got);
        // A short read, S_FALSE included, ends the loop: 70000 bytes come as 65536 then 4464, and
        // an exact multiple needs one more read that returns 0.
        if (got < sizeof buf)
            return true;
    }
}
