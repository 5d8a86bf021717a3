/*
 * Maps RTF font character sets to code pages and decodes bytes of those code pages into UTF-16.
 * The ANSI page is decoded straight from kAnsiHigh, which EncodeAnsi also uses in reverse; every
 * other page goes through a Qt decoder looked up by CodecName and cached per TCodePageDecoder.
 */
#include "richtext/CodePage.h"

namespace {

// The upper control range of the ANSI code page; the five unassigned bytes map to themselves.
constexpr char16_t kAnsiHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Gives the Qt codec name for a code page, or nullptr when it has none. A nullptr makes DecoderFor
// cache an empty decoder, so Append then decodes that page with the ANSI table. 1252 is not listed
// because Append never asks for it.
const char* CodecName(int codePage) {
    switch (codePage) {
    case 437:
        return "IBM437";
    case 850:
        return "IBM850";
    case 874:
        return "windows-874";
    case 932:
        return "Shift_JIS";
    case 936:
        return "GBK";
    case 949:
        return "windows-949";
    case 950:
        return "Big5";
    case 1250:
        return "windows-1250";
    case 1251:
        return "windows-1251";
    case 1253:
        return "windows-1253";
    case 1254:
        return "windows-1254";
    case 1255:
        return "windows-1255";
    case 1256:
        return "windows-1256";
    case 1257:
        return "windows-1257";
    case 1258:
        return "windows-1258";
    case 10000:
        return "macintosh";
    case 65001:
        return "UTF-8";
    default:
        return nullptr;
    }
}

// Keeps the tab and everything from the space upward; every other C0 control, including CR and LF,
// is dropped.
inline bool KeepControl(char16_t c) {
    return c >= 0x20 || c == u'\t';
}

} // namespace

// Unknown sets, and the -1 of a font with no \fcharset, return fallback, which callers pass as the
// document's code page.
int CodePageForCharset(int charset, int fallback) {
    switch (charset) {
    case 0:
        return 1252;
    case 2:
        return 1252; // symbol fonts: the bytes are glyph indexes, kept as they are
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 255:
        return 437;
    default:
        return fallback;
    }
}

// Each code page is looked up once. A name Qt rejects is cached as a null decoder too, so the
// failure is not retried and the page decodes as ANSI from then on. Stateless decoders carry
// nothing between calls, so each call must pass complete byte sequences.
QStringDecoder* TCodePageDecoder::DecoderFor(int codePage) {
    auto it = decoders_.find(codePage);
    if (it != decoders_.end())
        return it->second.get();
    std::unique_ptr<QStringDecoder> decoder;
    if (const char* name = CodecName(codePage)) {
        decoder = std::make_unique<QStringDecoder>(name, QStringConverter::Flag::Stateless);
        if (!decoder->isValid())
            decoder.reset();
    }
    return decoders_.emplace(codePage, std::move(decoder)).first->second.get();
}

void TCodePageDecoder::Append(int codePage, std::string_view bytes, QString& out) {
    QStringDecoder* decoder = codePage == kCodePageAnsi ? nullptr : DecoderFor(codePage);
    if (!decoder) {
        // The output first grows by one character per byte and is then cut back to what was
        // written, because dropped controls leave fewer characters: 5 bytes holding one LF grow it
        // by 5 and leave 4.
        const qsizetype start = out.size();
        out.resize(start + qsizetype(bytes.size()));
        QChar* dst = out.data() + start;
        for (unsigned char b : bytes) {
            // Only bytes 0x80 to 0x9F go through the table; every other byte equals its own code
            // point.
            const char16_t c = b >= 0x80 && b < 0xA0 ? kAnsiHigh[b - 0x80] : char16_t(b);
            if (KeepControl(c))
                *dst++ = QChar(c);
        }
        out.resize(dst - out.data());
        return;
    }
    // The decoded text is filtered with the same control rule as the table path.
    const QString text = (*decoder)(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    out.reserve(out.size() + text.size());
    for (QChar c : text)
        if (KeepControl(c.unicode()))
            out.append(c);
}

QByteArray EncodeAnsi(QStringView text) {
    QByteArray out;
    out.reserve(text.size());
    for (QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out.append(char(c));
            continue;
        }
        // A character outside the direct ranges is searched for in the table, and index i gives
        // byte 0x80 + i. A character that is not found, each half of a surrogate pair included,
        // becomes '?'.
        char byte = '?';
        for (int i = 0; i < 32; ++i)
            if (kAnsiHigh[i] == c) {
                byte = char(0x80 + i);
                break;
            }
        out.append(byte);
    }
    return out;
}
