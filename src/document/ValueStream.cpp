/*
 * Encodes and decodes the tagged values of project records over a COM IStream. The writer packs
 * each value into its smallest tagged form and collects the bytes in a fixed buffer. That buffer
 * goes to the stream when it fills, on FlushBuffer, and on destruction. The reader takes bytes
 * first from a put-back buffer, then from its own buffer, which it refills from the stream;
 * Remaining counts all three sources, and length and count checks against it reject damaged sizes
 * before anything is allocated. Attempt records the bytes a trial parse consumes and pushes them
 * back when the trial fails; nested attempts chain through the saved taken_ pointer.
 */
#include "document/ValueStream.h"

#include "base/Exceptions.h"

#include <QCoreApplication>
#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// Raised for reads past the end and for sizes larger than what is left; like InvalidValue it
// throws EReadError, which Attempt turns into a failed attempt.
[[noreturn]] void StreamReadError() {
    throw EReadError(QCoreApplication::translate("Zarvello", "Stream read error"));
}
[[noreturn]] void InvalidValue() {
    throw EReadError(QCoreApplication::translate("Zarvello", "Invalid property value"));
}

// An empty array counts as ASCII.
bool IsAscii(const QByteArray& bytes) {
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Little-endian: 0x12345678 is stored as 78 56 34 12, whatever the host byte order.
void PutLe32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t GetLe32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

// 0x80 to 0x9F of Windows-1252; the five unassigned bytes map to the control characters of the same
// value, as the platform's own conversion does.
constexpr char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

// Bytes below 0x80 and from 0xA0 up keep their value as the code point; only 0x80 to 0x9F go
// through the table, so byte 0x85 uses entry 5.
QString DecodeWindows1252(const QByteArray& bytes) {
    QString out;
    // One QChar per byte, so the size is known up front.
    out.resize(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        out[i] = QChar(b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : char16_t(b));
    }
    return out;
}

// ------------------------------------------------------------------------------------------------

TValueWriter::TValueWriter(IStream* stream) : stream_(stream) {}

// A destructor is noexcept by default and a throw would terminate, so the Write result is not
// checked here.
TValueWriter::~TValueWriter() {
    if (used_ > 0) {
        ULONG written = 0;
        stream_->Write(buffer_.data(), static_cast<ULONG>(used_), &written);
    }
}

void TValueWriter::FlushBuffer() {
    if (used_ == 0)
        return;
    ULONG written = 0;
    const auto size = static_cast<ULONG>(used_);
    // Reset before the write is checked, so bytes of a failed write are not sent again by a later
    // flush or the destructor.
    used_ = 0;
    OleCheck(stream_->Write(buffer_.data(), size, &written));
    // A short write is turned into STG_E_MEDIUMFULL so that OleCheck raises.
    if (written != size)
        OleCheck(STG_E_MEDIUMFULL);
}

void TValueWriter::Put(const void* data, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    while (size > 0) {
        // The buffer is flushed only when full, so it can hold up to kValueBufferSize bytes
        // between calls; longer data passes through in buffer-sized chunks.
        if (used_ == buffer_.size())
            FlushBuffer();
        const std::size_t k = std::min(size, buffer_.size() - used_);
        std::memcpy(buffer_.data() + used_, p, k);
        used_ += k;
        p += k;
        size -= k;
    }
}

// 100 is written as 02 64; 300 (0x12C) as 03 2C 01; 70000 (0x11170) as 04 70 11 01 00; -1 as 02
// FF.
void TValueWriter::WriteInteger(std::int32_t value) {
    if (value >= -128 && value <= 127) {
        const std::uint8_t b[2] = {vt::Int8, static_cast<std::uint8_t>(value)};
        Put(b, 2);
    } else if (value >= -32768 && value <= 32767) {
        const auto v = static_cast<std::uint16_t>(value);
        const std::uint8_t b[3] = {vt::Int16, static_cast<std::uint8_t>(v),
                                   static_cast<std::uint8_t>(v >> 8)};
        Put(b, 3);
    } else {
        std::uint8_t b[5] = {vt::Int32};
        PutLe32(b + 1, static_cast<std::uint32_t>(value));
        Put(b, 5);
    }
}

void TValueWriter::WriteBoolean(bool value) {
    PutTag(value ? vt::True : vt::False);
}

void TValueWriter::WriteSingle(float value) {
    std::uint8_t b[5] = {vt::Single};
    // The float's bits go out unchanged, in little-endian order.
    PutLe32(b + 1, std::bit_cast<std::uint32_t>(value));
    Put(b, 5);
}

void TValueWriter::WriteString(const QString& value) {
    WriteUtf8String(value.toUtf8());
}

void TValueWriter::WriteUtf8String(const QByteArray& utf8) {
    const auto n = static_cast<std::size_t>(utf8.size());
    // "abc" becomes 06 03 61 62 63; 300 ASCII bytes take tag 0C and a 4-byte length; any byte of
    // 0x80 or more takes tag 14 and a 4-byte length.
    if (IsAscii(utf8) && n <= 255) {
        const std::uint8_t b[2] = {vt::String, static_cast<std::uint8_t>(n)};
        Put(b, 2);
    } else {
        std::uint8_t b[5] = {IsAscii(utf8) ? vt::LongString : vt::Utf8String};
        PutLe32(b + 1, static_cast<std::uint32_t>(n));
        Put(b, 5);
    }
    Put(utf8.constData(), n);
}

void TValueWriter::WriteRaw(const void* data, std::size_t size) {
    Put(data, size);
}

// ------------------------------------------------------------------------------------------------

TValueReader::TValueReader(IStream* stream) : stream_(stream) {
    STATSTG stat;
    OleCheck(stream_->Stat(&stat, 1));
    std::uint64_t pos = 0;
    OleCheck(stream_->Seek(0, STREAM_SEEK_CUR, &pos));
    // streamLeft_ counts from the current position to the end, or 0 when the position is already
    // past the end.
    streamLeft_ = stat.cbSize > pos ? stat.cbSize - pos : 0;
}

void TValueReader::Get(void* data, std::size_t size) {
    // Checked before anything is consumed, so a failing Get leaves the reader where it was.
    if (size > Remaining())
        StreamReadError();
    auto* out = static_cast<std::uint8_t*>(data);
    // Put-back bytes come before the stream's; they are recorded in taken_ too, so an enclosing
    // attempt can put them back once more.
    if (backNext_ < back_.size()) {
        const auto k = std::min<std::size_t>(size, std::size_t(back_.size() - backNext_));
        std::memcpy(out, back_.constData() + backNext_, k);
        if (taken_)
            taken_->append(back_.constData() + backNext_, qsizetype(k));
        backNext_ += qsizetype(k);
        out += k;
        size -= k;
        // Cleared once drained, so back_ does not keep bytes that have already been read.
        if (backNext_ == back_.size()) {
            back_.clear();
            backNext_ = 0;
        }
    }
    while (size > 0) {
        if (next_ == filled_) {
            // Never asks for more than streamLeft_, so the buffer holds no bytes past the end
            // counted at construction.
            const auto want = static_cast<ULONG>(std::min<std::uint64_t>(buffer_.size(), streamLeft_));
            ULONG got = 0;
            OleCheck(stream_->Read(buffer_.data(), want, &got));
            if (got == 0)
                StreamReadError();
            filled_ = got;
            next_ = 0;
            streamLeft_ -= std::min<std::uint64_t>(got, streamLeft_);
        }
        const std::size_t k = std::min(size, filled_ - next_);
        std::memcpy(out, buffer_.data() + next_, k);
        if (taken_)
            taken_->append(reinterpret_cast<const char*>(buffer_.data() + next_), qsizetype(k));
        next_ += k;
        out += k;
        size -= k;
    }
}

std::uint8_t TValueReader::ReadTag() {
    std::uint8_t tag = 0;
    Get(&tag, 1);
    return tag;
}

std::uint32_t TValueReader::GetLength() {
    std::uint8_t b[4];
    Get(b, 4);
    return GetLe32(b);
}

// Returns 64 bits so that ReadSingle can also use the Int64 form; Int8 and Int16 are
// sign-extended, so bytes FE FF under Int16 give -2.
std::int64_t TValueReader::ReadIntegerPayload(std::uint8_t tag) {
    switch (tag) {
    case vt::Int8: {
        std::int8_t v = 0;
        Get(&v, 1);
        return v;
    }
    case vt::Int16: {
        std::uint8_t b[2];
        Get(b, 2);
        return static_cast<std::int16_t>(b[0] | (b[1] << 8));
    }
    case vt::Int32: {
        std::uint8_t b[4];
        Get(b, 4);
        return static_cast<std::int32_t>(GetLe32(b));
    }
    case vt::Int64: {
        std::uint8_t b[8];
        Get(b, 8);
        // The low word zero-extends before the OR, so its top bit does not spill into the high
        // word.
        return static_cast<std::int64_t>(GetLe32(b) | (std::uint64_t(GetLe32(b + 4)) << 32));
    }
    default:
        InvalidValue();
    }
}

std::int32_t TValueReader::ReadInteger() {
    // Int64 is refused here because the result is 32 bits wide.
    const std::uint8_t tag = ReadTag();
    if (tag != vt::Int8 && tag != vt::Int16 && tag != vt::Int32)
        InvalidValue();
    return static_cast<std::int32_t>(ReadIntegerPayload(tag));
}

bool TValueReader::ReadBoolean() {
    // Any tag other than True, including tags of other types, reads as false, and only the tag is
    // consumed.
    return ReadTag() == vt::True;
}

float TValueReader::ReadSingle() {
    const std::uint8_t tag = ReadTag();
    if (tag == vt::Single) {
        std::uint8_t b[4];
        Get(b, 4);
        return std::bit_cast<float>(GetLe32(b));
    }
    // Integer tags are accepted and converted; any other tag is rejected inside
    // ReadIntegerPayload.
    return static_cast<float>(ReadIntegerPayload(tag));
}

TStringValue TValueReader::ReadStringValue() {
    const std::uint8_t tag = ReadTag();
    TStringValue value;
    std::uint64_t bytes = 0;
    switch (tag) {
    case vt::String: {
        std::uint8_t n = 0;
        Get(&n, 1);
        bytes = n;
        break;
    }
    case vt::LongString:
    case vt::Utf8String:
        bytes = GetLength();
        break;
    case vt::WideString:
        // The stored length counts UTF-16 units; doubling it in 64 bits cannot overflow even at
        // 0xFFFFFFFF.
        bytes = std::uint64_t(GetLength()) * 2;
        break;
    default:
        InvalidValue();
    }
    // A length beyond the end of the record is damage, found before anything is allocated.
    if (bytes > Remaining())
        StreamReadError();
    QByteArray raw(static_cast<qsizetype>(bytes), Qt::Uninitialized);
    Get(raw.data(), static_cast<std::size_t>(bytes));
    if (tag == vt::WideString) {
        // Units are little-endian pairs; the text is converted to UTF-8 so callers only ever see
        // the two forms of TStringValue.
        QString text(static_cast<qsizetype>(bytes / 2), Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i)
            text[i] = QChar(char16_t(static_cast<unsigned char>(raw[2 * i]) |
                                     (static_cast<unsigned char>(raw[2 * i + 1]) << 8)));
        value.Bytes = text.toUtf8();
        value.Utf8 = true;
    } else {
        value.Bytes = std::move(raw);
        // String and LongString keep their single-byte code-page bytes, marked as not UTF-8.
        value.Utf8 = tag == vt::Utf8String;
    }
    return value;
}

QString TValueReader::ReadString() {
    const TStringValue value = ReadStringValue();
    return value.Utf8 ? QString::fromUtf8(value.Bytes) : DecodeWindows1252(value.Bytes);
}

void TValueReader::ReadRaw(void* data, std::size_t size) {
    Get(data, size);
}

std::int32_t TValueReader::ReadCount(std::size_t minBytesPerItem) {
    const std::int32_t count = ReadInteger();
    // A minimum of 0 is treated as 1, so the count can never exceed the bytes left. With count 10,
    // minimum 4 and 30 bytes left, 40 > 30 fails.
    if (count < 0 || std::uint64_t(count) * std::max<std::size_t>(minBytesPerItem, 1) > Remaining())
        StreamReadError();
    return count;
}

QByteArray TValueReader::ReadRest() {
    // The container has already checked every stream's size against the file.
    QByteArray rest(static_cast<qsizetype>(Remaining()), Qt::Uninitialized);
    Get(rest.data(), static_cast<std::size_t>(rest.size()));
    return rest;
}

// While Read runs, taken_ points at the local array. Afterwards its bytes are appended to any
// outer record, so an enclosing attempt can undo them as well. Any exception other than EReadError
// restores taken_ and propagates without putting anything back.
bool TValueReader::Attempt(const std::function<bool(TValueReader&)>& Read) {
    QByteArray taken;
    QByteArray* const outer = taken_;
    taken_ = &taken;
    bool took = false;
    try {
        took = Read(*this);
    } catch (const EReadError&) {
        took = false;
    } catch (...) {
        taken_ = outer;
        throw;
    }
    taken_ = outer;
    if (outer)
        outer->append(taken);
    // On failure the bytes are chopped from the outer record again, because they will be recorded
    // once more when they are re-read. They are placed ahead of back_'s unread rest; if Read
    // consumed 5 bytes and then threw, Remaining grows by 5 and the next read starts at the first
    // of them.
    if (!took && !taken.isEmpty()) {
        if (outer)
            outer->chop(taken.size());
        back_ = taken + back_.mid(backNext_);
        backNext_ = 0;
    }
    return took;
}
