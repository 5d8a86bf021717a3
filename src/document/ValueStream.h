// Records in project files are sequences of tagged values: a one-byte tag, then the payload. The
// writer always picks the shortest form; the reader also accepts the older and wider forms that
// other writers of the format produce. Both go through a 1024-byte buffer.
#pragma once

#include "com/Com.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

namespace vt {
constexpr std::uint8_t Int8 = 0x02;
constexpr std::uint8_t Int16 = 0x03;
constexpr std::uint8_t Int32 = 0x04;
constexpr std::uint8_t String = 0x06;
constexpr std::uint8_t False = 0x08;
constexpr std::uint8_t True = 0x09;
constexpr std::uint8_t LongString = 0x0C;
constexpr std::uint8_t Single = 0x0F;
constexpr std::uint8_t WideString = 0x12;
constexpr std::uint8_t Int64 = 0x13;
constexpr std::uint8_t Utf8String = 0x14;
} // namespace vt

constexpr std::size_t kValueBufferSize = 1024;

class TValueWriter {
  public:
    explicit TValueWriter(IStream* stream);
    // Flushes what is left, ignoring failures; call FlushBuffer first to see them.
    ~TValueWriter();
    TValueWriter(const TValueWriter&) = delete;
    TValueWriter& operator=(const TValueWriter&) = delete;

    void WriteInteger(std::int32_t value);
    void WriteBoolean(bool value);
    void WriteSingle(float value);
    // Pure ASCII as a short or long string, anything else as UTF-8.
    void WriteString(const QString& value);
    // Bytes already in UTF-8: the ASCII forms when every byte is below 0x80, else the UTF-8 form.
    void WriteUtf8String(const QByteArray& utf8);
    // Bytes without a tag.
    void WriteRaw(const void* data, std::size_t size);
    // Hands the buffered bytes to the stream; raises EOleSysError when the stream refuses them.
    void FlushBuffer();

  private:
    void Put(const void* data, std::size_t size);
    void PutTag(std::uint8_t tag) { Put(&tag, 1); }

    IStream* stream_;
    std::array<std::uint8_t, kValueBufferSize> buffer_{};
    std::size_t used_ = 0;
};

// A string value as stored: either bytes of the single-byte code page or UTF-8.
struct TStringValue {
    QByteArray Bytes;
    bool Utf8 = false;
};

class TValueReader {
  public:
    // Reads from the stream's current position to its end.
    explicit TValueReader(IStream* stream);
    TValueReader(const TValueReader&) = delete;
    TValueReader& operator=(const TValueReader&) = delete;

    std::int32_t ReadInteger();
    bool ReadBoolean();
    float ReadSingle();
    QString ReadString();
    TStringValue ReadStringValue();
    void ReadRaw(void* data, std::size_t size);
    // The number of items that follow, each taking at least minBytesPerItem bytes. A negative count,
    // or one that cannot fit in what is left of the record, is damage and fails before the caller
    // reserves room for the items.
    std::int32_t ReadCount(std::size_t minBytesPerItem);
    // Bytes not yet read.
    std::uint64_t Remaining() const {
        return streamLeft_ + (filled_ - next_) + std::uint64_t(back_.size() - backNext_);
    }
    // Everything not yet read, as it is stored.
    QByteArray ReadRest();
    // Lets Read take the values that follow. When it raises a read error or gives false, whatever
    // it read is put back, to be read again as if it had not been; true when Read took them.
    bool Attempt(const std::function<bool(TValueReader&)>& Read);

  private:
    std::uint8_t ReadTag();
    std::int64_t ReadIntegerPayload(std::uint8_t tag);
    void Get(void* data, std::size_t size);
    std::uint32_t GetLength();

    IStream* stream_;
    std::uint64_t streamLeft_ = 0;
    std::array<std::uint8_t, kValueBufferSize> buffer_{};
    std::size_t filled_ = 0;
    std::size_t next_ = 0;
    // Bytes put back by an attempt that did not take them; read before the stream's.
    QByteArray back_;
    qsizetype backNext_ = 0;
    // What an attempt has read so far, while one runs.
    QByteArray* taken_ = nullptr;
};

// Single-byte strings of the stored files are Windows-1252.
QString DecodeWindows1252(const QByteArray& bytes);
