// Single-byte and double-byte text of RTF documents: which code page a font's character set means,
// and decoding bytes of a code page into UTF-16.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <map>
#include <memory>
#include <string_view>

constexpr int kCodePageAnsi = 1252;

// The code page of an RTF font character set (\fcharsetN); fallback for the default and unknown sets.
int CodePageForCharset(int charset, int fallback);

// Decodes bytes of several code pages, keeping one converter per code page for the decoder's life.
// Control characters other than the tab are dropped, as RTF text never means them.
class TCodePageDecoder {
  public:
    void Append(int codePage, std::string_view bytes, QString& out);

  private:
    QStringDecoder* DecoderFor(int codePage);
    std::map<int, std::unique_ptr<QStringDecoder>> decoders_;
};

// Encodes text to the ANSI code page; characters it lacks become '?'.
QByteArray EncodeAnsi(QStringView text);
