/*
 * Parses an RTF byte string into a flat TRtfContent (one text string, runs of character formats
 * and paragraphs with block formats) and builds a QTextDocument from it. TRtfParser reads the
 * input once. Braces push and pop a TGroup holding the destination and formatting state. Control
 * words go through WordTable to Word, and literal text goes by destination to the body, the font
 * table or the colour table. Body bytes collect in an open run and are decoded with the code page
 * of that run's font once the run closes. ReadRtf runs ParseRtf and then BuildDocument, and it
 * clears the document when parsing fails.
 */
#include "richtext/RtfReader.h"

#include "richtext/CodePage.h"

#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>
#include <compare>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// These are the control words the parser acts on; any word not in WordTable becomes Unknown and is
// ignored.
enum class TWord : std::uint8_t {
    Unknown,
    Rtf,
    Ansi,
    Mac,
    Pc,
    Pca,
    AnsiCpg,
    Deff,
    DefTab,
    Uc,
    U,
    Bin,
    FontTable,
    ColorTable,
    SkipDest,
    F,
    FCharset,
    Red,
    Green,
    Blue,
    Plain,
    Fs,
    B,
    I,
    Ul,
    UlNone,
    Strike,
    Cf,
    Cb,
    Highlight,
    Super,
    Sub,
    NoSuperSub,
    Pard,
    Par,
    Line,
    Tab,
    Page,
    Ql,
    Qr,
    Qc,
    Qj,
    Li,
    Ri,
    Fi,
    Sb,
    Sa,
    EmDash,
    EnDash,
    EmSpace,
    EnSpace,
    QmSpace,
    Bullet,
    LQuote,
    RQuote,
    LDblQuote,
    RDblQuote,
};

// The table is built on the first call and kept for the program's life. Its keys view string
// literals, so they never dangle. Every underline spelling maps to Ul and strikedl maps to Strike,
// so all underline styles come out as one plain underline and all strike-outs as one plain
// strike-out.
const std::unordered_map<std::string_view, TWord>& WordTable() {
    static const std::unordered_map<std::string_view, TWord> table = [] {
        std::unordered_map<std::string_view, TWord> t{
            {"rtf", TWord::Rtf},
            {"ansi", TWord::Ansi},
            {"mac", TWord::Mac},
            {"pc", TWord::Pc},
            {"pca", TWord::Pca},
            {"ansicpg", TWord::AnsiCpg},
            {"deff", TWord::Deff},
            {"deftab", TWord::DefTab},
            {"uc", TWord::Uc},
            {"u", TWord::U},
            {"bin", TWord::Bin},
            {"fonttbl", TWord::FontTable},
            {"colortbl", TWord::ColorTable},
            {"f", TWord::F},
            {"fcharset", TWord::FCharset},
            {"red", TWord::Red},
            {"green", TWord::Green},
            {"blue", TWord::Blue},
            {"plain", TWord::Plain},
            {"fs", TWord::Fs},
            {"b", TWord::B},
            {"i", TWord::I},
            {"ul", TWord::Ul},
            {"uld", TWord::Ul},
            {"uldash", TWord::Ul},
            {"uldashd", TWord::Ul},
            {"uldashdd", TWord::Ul},
            {"uldb", TWord::Ul},
            {"ulth", TWord::Ul},
            {"ulw", TWord::Ul},
            {"ulwave", TWord::Ul},
            {"ulnone", TWord::UlNone},
            {"strike", TWord::Strike},
            {"strikedl", TWord::Strike},
            {"cf", TWord::Cf},
            {"cb", TWord::Cb},
            {"highlight", TWord::Highlight},
            {"super", TWord::Super},
            {"sub", TWord::Sub},
            {"nosupersub", TWord::NoSuperSub},
            {"pard", TWord::Pard},
            {"par", TWord::Par},
            {"line", TWord::Line},
            {"tab", TWord::Tab},
            {"page", TWord::Page},
            {"ql", TWord::Ql},
            {"qr", TWord::Qr},
            {"qc", TWord::Qc},
            {"qj", TWord::Qj},
            {"li", TWord::Li},
            {"ri", TWord::Ri},
            {"fi", TWord::Fi},
            {"sb", TWord::Sb},
            {"sa", TWord::Sa},
            {"emdash", TWord::EmDash},
            {"endash", TWord::EnDash},
            {"emspace", TWord::EmSpace},
            {"enspace", TWord::EnSpace},
            {"qmspace", TWord::QmSpace},
            {"bullet", TWord::Bullet},
            {"lquote", TWord::LQuote},
            {"rquote", TWord::RQuote},
            {"ldblquote", TWord::LDblQuote},
            {"rdblquote", TWord::RDblQuote},
        };
        // Destinations whose content is never shown; pictures and objects among them are skipped
        // without decoding, and field instructions (which may name files or links) are not read.
        for (const char* w : {"pict",      "object",       "objdata",   "result",     "stylesheet",
                              "info",      "header",       "headerl",   "headerr",    "headerf",
                              "footer",    "footerl",      "footerr",   "footerf",    "footnote",
                              "fldinst",   "xe",           "tc",        "listtable",  "listoverridetable",
                              "rsidtbl",   "revtbl",       "filetbl",   "themedata",  "colorschememapping",
                              "datastore", "latentstyles", "pgdsctbl",  "nonshppict", "shp",
                              "shpinst",   "shppict",      "bkmkstart", "bkmkend",    "annotation",
                              "atnid",     "atnauthor",    "comment",   "private",    "docvar",
                              "xmlnstbl",  "mmathPr",      "generator", "ftnsep",     "ftnsepc",
                              "aftnsep",   "template",     "title",     "author",     "operator",
                              "keywords",  "subject",      "doccomm",   "company",    "category",
                              "falt",      "panose",       "fontemb",   "fontfile",   "userprops",
                              "blipuid",   "picprop"})
            t.emplace(w, TWord::SkipDest);
        return t;
    }();
    return table;
}

// The destination decides where a group's literal text goes: the body, font names, or colour-table
// separators.
enum class TDest : std::uint8_t { Text, FontTable, ColorTable };

// The whole state is compared through operator<=>, so it can key formats_, and any change in it
// makes PrepareRun start a new run.
struct TCharState {
    int Font = -1; // font number; -1: the default family
    int HalfPoints = 24;
    std::uint8_t Effects = 0; // 1 bold, 2 italic, 4 underline, 8 strike-out
    std::uint8_t VAlign = 0;  // 1 superscript, 2 subscript
    int Fore = -1;            // colour table index; -1: automatic
    int Back = -1;
    auto operator<=>(const TCharState&) const = default;
};
constexpr std::uint8_t kBold = 1, kItalic = 2, kUnderline = 4, kStrike = 8;

// Align 0 to 3 index kAlign in BlockFormat (left, right, centre, justify). The other fields are in
// twips.
struct TParaState {
    int Align = 0;
    int Left = 0, Right = 0, First = 0, Before = 0, After = 0;
    auto operator<=>(const TParaState&) const = default;
};

struct TGroup {
    TDest Dest = TDest::Text;
    TCharState Char;
    TParaState Para;
    int Uc = 1;
};

// Charset -1 means no \fcharset was given, so CodePageForCharset returns the document's code page.
struct TFont {
    int Number = 0;
    int Charset = -1;
    QString Name;
};

// ReadParam stops growing a value once it passes kMaxParam, so every parameter fits easily in 64
// bits before Clamp narrows it.
constexpr std::int64_t kMaxParam = 0x7FFFFFFF;
constexpr int kMaxTwips = 100000; // about 70 inches: larger indents and spacing are damage

// The clamp happens in 64 bits before narrowing, so values out of range saturate instead of
// wrapping; for example \li-200000 becomes -100000.
int Clamp(std::int64_t v, int lo, int hi) {
    return int(std::clamp<std::int64_t>(v, lo, hi));
}

class TRtfParser {
  public:
    // The options give the root group's starting state. PointSize 10.5 becomes 21 half-points,
    // limited to the range 2 to 3276. basePara_ is also the state that \pard restores.
    TRtfParser(std::string_view data, TRtfContent& content, const TRtfReadOptions& options)
        : p_(data.data()), end_(data.data() + data.size()), content_(content), options_(options) {
        cur_.Char.HalfPoints = Clamp(std::llround(options.PointSize * 2), 2, 3276);
        cur_.Char.Effects =
            std::uint8_t((options.Bold ? kBold : 0) | (options.Italic ? kItalic : 0) |
                         (options.Underline ? kUnderline : 0) | (options.StrikeOut ? kStrike : 0));
        basePara_.Align = options.Alignment;
        basePara_.Left = options.LeftIndent;
        basePara_.Right = options.RightIndent;
        basePara_.First = options.FirstIndent;
        cur_.Para = basePara_;
    }

    bool Parse(QString* error, TRtfFailure* failure);
    void SetDefaultTab(int twips);

  private:
    // Input.
    bool ParseControl();
    void Word(TWord word, std::string_view name, bool hasParam, std::int64_t param);
    void Symbol(char c);
    void Text(const char* s, std::size_t n);
    void SkipGroup();
    std::int64_t ReadParam(bool& has);

    // Body text.
    void AppendBytes(const char* s, std::size_t n);
    void AppendUnicode(char16_t c);
    void AppendCodePoint(std::int64_t u);
    void FlushSurrogate();
    void PrepareRun();
    void DecodeBytes();
    void FlushRun();
    void ParagraphBreak();
    void EmitParagraph();
    void Finish();
    int FormatIndex(const TCharState& s);
    int BlockIndex(const TParaState& s);
    QTextCharFormat CharFormat(const TCharState& s) const;
    QTextBlockFormat BlockFormat(const TParaState& s) const;
    int CodePageOf(int font) const;

    // Tables.
    void CommitFont();
    void CommitColor();

    const char* p_;
    const char* end_;
    TRtfContent& content_;
    const TRtfReadOptions& options_;
    TCodePageDecoder decoder_;

    // The root group is never pushed, so an empty stack_ means the parser is at the root level.
    std::vector<TGroup> stack_;
    TGroup cur_;
    TParaState basePara_;
    bool sawRtf_ = false;
    int codePage_ = kCodePageAnsi;
    int deff_ = -1;
    int skip_ = 0; // fallback characters still to skip after \uN
    char16_t highSurrogate_ = 0;

    // fontIndex_ maps a font number to its position in fonts_. The first definition of a number
    // wins.
    std::vector<TFont> fonts_;
    std::unordered_map<int, int> fontIndex_;
    bool fontOpen_ = false;
    TFont fontCur_;
    std::string fontBytes_;
    QString fontName_;

    // An entry without \red, \green or \blue is nullopt, which means automatic.
    std::vector<std::optional<QColor>> colors_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colorSet_ = false;

    // Text bytes of the open run not yet decoded: a run's code page is known once it is complete.
    std::string bytes_;
    TCharState runState_;
    bool runOpen_ = false;
    int runStart_ = 0;         // where the open run's text starts in content_.Text
    std::size_t paraRuns_ = 0; // the open paragraph's first run in content_.Runs
    // Formats made so far; character formats depend on the font and colour tables, so a change
    // to them starts new ones.
    std::map<TCharState, int> formats_;
    std::map<TParaState, int> blocks_;
};

// Fails only when the input does not start like RTF, when groups nest too deeply, or when no \rtf
// word was seen. Otherwise it reads until the input ends or the root group closes, and any bytes
// after that close are ignored.
bool TRtfParser::Parse(QString* error, TRtfFailure* failure) {
    auto fail = [&](TRtfFailure why, const QString& message) {
        if (error)
            *error = message;
        if (failure)
            *failure = why;
        return false;
    };
    if (failure)
        *failure = TRtfFailure::rfNone;
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\r' || *p_ == '\n'))
        ++p_;
    if (end_ - p_ < 5 || std::string_view(p_, 5) != "{\\rtf")
        return fail(TRtfFailure::rfNotRtf, QStringLiteral("The text is not an RTF document."));
    // Only the brace is consumed here; \rtf is read next as an ordinary control word, which sets
    // sawRtf_.
    ++p_; // the root group

    bool done = false;
    while (p_ < end_ && !done) {
        const char c = *p_;
        switch (c) {
        case '{':
            ++p_;
            // A fallback count does not carry across a group boundary, and a waiting high
            // surrogate becomes U+FFFD.
            skip_ = 0;
            FlushSurrogate();
            // The depth is checked before the push, so stack_ never holds more than
            // kRtfMaxGroupDepth entries.
            if (int(stack_.size()) >= kRtfMaxGroupDepth)
                return fail(TRtfFailure::rfTooDeep,
                            QStringLiteral("The RTF document is damaged: its groups are nested too deeply."));
            stack_.push_back(cur_);
            break;
        case '}':
            ++p_;
            skip_ = 0;
            FlushSurrogate();
            // Commits a font entry that ended at its group's closing brace without a ';'.
            if (cur_.Dest == TDest::FontTable)
                CommitFont();
            // A closing brace at the root level ends the document.
            if (stack_.empty()) {
                done = true;
                break;
            }
            cur_ = stack_.back();
            stack_.pop_back();
            break;
        case '\\':
            if (!ParseControl())
                done = true;
            break;
        // Raw CR and LF carry no meaning; only \par, \page or an escaped newline break a
        // paragraph.
        case '\r':
        case '\n':
            ++p_;
            break;
        default: {
            const char* s = p_;
            if (skip_ > 0) {
                --skip_;
                ++p_;
                break;
            }
            // The scan runs to the next brace, backslash or newline, so plain text reaches Text as
            // a single slice.
            while (p_ < end_ && *p_ != '{' && *p_ != '}' && *p_ != '\\' && *p_ != '\r' && *p_ != '\n')
                ++p_;
            Text(s, std::size_t(p_ - s));
            break;
        }
        }
    }
    // Handles input that ends inside a font table before its braces close.
    if (cur_.Dest == TDest::FontTable)
        CommitFont();
    Finish();
    if (!sawRtf_)
        return fail(TRtfFailure::rfNotRtf, QStringLiteral("The text is not an RTF document."));
    return true;
}

// A minus sign counts only when a digit follows it, so "-12" gives -12 while a lone '-' stays in
// the input. Digits beyond the limit are still consumed, but the result is capped at kMaxParam +
// 1, so negating it still fits. has stays false when there are no digits.
std::int64_t TRtfParser::ReadParam(bool& has) {
    has = false;
    bool negative = false;
    if (p_ < end_ && *p_ == '-' && p_ + 1 < end_ && *(p_ + 1) >= '0' && *(p_ + 1) <= '9') {
        negative = true;
        ++p_;
    }
    std::int64_t v = 0;
    while (p_ < end_ && *p_ >= '0' && *p_ <= '9') {
        has = true;
        if (v <= kMaxParam)
            v = v * 10 + (*p_ - '0');
        ++p_;
    }
    v = std::min(v, kMaxParam + 1);
    return negative ? -v : v;
}

// Returns false only for a backslash at the very end of the input, and that ends Parse. A
// backslash before a non-letter is a control symbol. A single space after a word is its delimiter
// and is consumed. Names longer than kRtfMaxWordLength are consumed but ignored.
bool TRtfParser::ParseControl() {
    ++p_; // backslash
    if (p_ >= end_)
        return false;
    const char c = *p_;
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
        ++p_;
        Symbol(c);
        return true;
    }
    const char* start = p_;
    while (p_ < end_ && ((*p_ >= 'a' && *p_ <= 'z') || (*p_ >= 'A' && *p_ <= 'Z')))
        ++p_;
    const std::string_view name(start, std::size_t(p_ - start));
    bool has = false;
    const std::int64_t param = ReadParam(has);
    if (p_ < end_ && *p_ == ' ')
        ++p_;
    if (name.size() > std::size_t(kRtfMaxWordLength))
        return true;
    const auto& table = WordTable();
    const auto it = table.find(name);
    Word(it == table.end() ? TWord::Unknown : it->second, name, has, param);
    return true;
}

void TRtfParser::SkipGroup() {
    // Skips to the end of the current group without looking inside; only braces, escapes and
    // binary runs matter. The group's own closing brace pops the state as usual.
    int depth = 1;
    while (p_ < end_) {
        const char c = *p_++;
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (--depth == 0) {
                // The closing brace is left in place for Parse, so the group's saved state is
                // popped as usual.
                --p_;
                return;
            }
        } else if (c == '\\' && p_ < end_) {
            if ((*p_ >= 'a' && *p_ <= 'z') || (*p_ >= 'A' && *p_ <= 'Z')) {
                const char* start = p_;
                while (p_ < end_ && ((*p_ >= 'a' && *p_ <= 'z') || (*p_ >= 'A' && *p_ <= 'Z')))
                    ++p_;
                const std::string_view name(start, std::size_t(p_ - start));
                bool has = false;
                const std::int64_t n = ReadParam(has);
                if (p_ < end_ && *p_ == ' ')
                    ++p_;
                // \binN data is jumped over, so binary bytes that look like braces do not change
                // the depth.
                if (name == "bin" && n > 0)
                    p_ += std::min<std::int64_t>(n, end_ - p_);
            } else {
                ++p_; // an escaped brace or backslash does not count
            }
        }
    }
}

// Handles one control symbol after its backslash. Escaped braces and backslashes become literal
// text, \'hh adds one byte, and \~, \-, \_ and an escaped newline give fixed characters. \* skips
// the rest of its group, and any other symbol is ignored.
void TRtfParser::Symbol(char c) {
    switch (c) {
    case '\\':
    case '{':
    case '}':
        if (skip_ > 0) {
            --skip_;
            return;
        }
        Text(&c, 1);
        return;
    case '\'': {
        auto hex = [](char h) -> int {
            if (h >= '0' && h <= '9')
                return h - '0';
            if (h >= 'a' && h <= 'f')
                return h - 'a' + 10;
            if (h >= 'A' && h <= 'F')
                return h - 'A' + 10;
            return -1;
        };
        // When fewer than two valid hex digits follow, p_ is not advanced, so those characters are
        // read again later as ordinary text.
        if (end_ - p_ < 2)
            return;
        const int hi = hex(p_[0]), lo = hex(p_[1]);
        if (hi < 0 || lo < 0)
            return;
        p_ += 2;
        if (skip_ > 0) {
            --skip_;
            return;
        }
        const char byte = char(hi * 16 + lo);
        // In the font table a hex byte belongs to the name, except ';', which goes through Text
        // and ends the entry.
        if (cur_.Dest == TDest::FontTable) {
            if (byte != ';') {
                if (fontOpen_ && fontBytes_.size() < std::size_t(kRtfMaxFontNameLength))
                    fontBytes_.push_back(byte);
                return;
            }
        }
        Text(&byte, 1);
        return;
    }
    case '*':
        SkipGroup();
        return;
    case '~':
        AppendUnicode(0x00A0);
        return;
    case '-':
        AppendUnicode(0x00AD);
        return;
    case '_':
        AppendUnicode(0x2011);
        return;
    case '\r':
    case '\n':
        ParagraphBreak();
        return;
    default:
        return;
    }
}

void TRtfParser::Word(TWord word, std::string_view, bool has, std::int64_t n) {
    skip_ = 0;
    if (word != TWord::U)
        FlushSurrogate();
    TCharState& ch = cur_.Char;
    TParaState& para = cur_.Para;
    const bool on = !has || n != 0;
    auto setEffect = [&](std::uint8_t bit, bool value) {
        ch.Effects = std::uint8_t(value ? (ch.Effects | bit) : (ch.Effects & ~bit));
    };
    switch (word) {
    case TWord::Unknown:
        return;
    case TWord::Rtf:
        sawRtf_ = true;
        return;
    case TWord::Ansi:
        codePage_ = 1252;
        return;
    case TWord::Mac:
        codePage_ = 10000;
        return;
    case TWord::Pc:
        codePage_ = 437;
        return;
    case TWord::Pca:
        codePage_ = 850;
        return;
    case TWord::AnsiCpg:
        // Only parameters from 1 to 99999 are taken as a code page.
        if (has && n > 0 && n < 100000)
            codePage_ = int(n);
        return;
    case TWord::Deff:
        if (has) {
            deff_ = Clamp(n, -1, INT32_MAX);
            // A \deff at the root level, before any \f, also sets the body's font.
            if (stack_.empty() && ch.Font < 0)
                ch.Font = deff_;
        }
        return;
    case TWord::DefTab:
        if (has && n > 0)
            SetDefaultTab(Clamp(n, 1, kMaxTwips));
        return;
    case TWord::Uc:
        cur_.Uc = Clamp(n, 0, 1000);
        return;
    case TWord::U:
        // The parameter is a signed 16-bit value; anything beyond that range is damage.
        if (has)
            AppendCodePoint(n < -32768 ? -1 : n < 0 ? n + 65536 : n);
        skip_ = cur_.Uc;
        return;
    case TWord::Bin:
        // The binary data is skipped, and the jump is limited to the input that remains.
        if (has && n > 0)
            p_ += std::min<std::int64_t>(n, end_ - p_);
        return;
    case TWord::FontTable:
        cur_.Dest = TDest::FontTable;
        return;
    case TWord::ColorTable:
        cur_.Dest = TDest::ColorTable;
        return;
    case TWord::SkipDest:
        SkipGroup();
        return;
    case TWord::F:
        // Inside the font table \fN starts a new entry and commits the one before it. A missing
        // parameter gives font number 0.
        if (cur_.Dest == TDest::FontTable) {
            CommitFont();
            fontOpen_ = true;
            fontCur_ = TFont{};
            fontCur_.Number = Clamp(n, INT32_MIN, INT32_MAX);
            fontBytes_.clear();
            fontName_.clear();
        } else if (has) {
            // In the body \f changes the font only when it has a parameter.
            ch.Font = Clamp(n, 0, INT32_MAX);
        }
        return;
    case TWord::FCharset:
        if (cur_.Dest == TDest::FontTable && fontOpen_)
            fontCur_.Charset = Clamp(n, 0, 255);
        return;
    case TWord::Red:
        red_ = Clamp(n, 0, 255);
        colorSet_ = true;
        return;
    case TWord::Green:
        green_ = Clamp(n, 0, 255);
        colorSet_ = true;
        return;
    case TWord::Blue:
        blue_ = Clamp(n, 0, 255);
        colorSet_ = true;
        return;
    case TWord::Plain: {
        // \plain resets to the options' point size and the default font. The effects, colours and
        // vertical alignment return to their defaults.
        TCharState plain;
        plain.Font = deff_;
        plain.HalfPoints = Clamp(std::llround(options_.PointSize * 2), 2, 3276);
        ch = plain;
        return;
    }
    case TWord::Fs:
        // \fs with no parameter, or with one of 0 or less, gives 24 half-points.
        ch.HalfPoints = (!has || n <= 0) ? 24 : Clamp(n, 2, 3276);
        return;
    case TWord::B:
        setEffect(kBold, on);
        return;
    case TWord::I:
        setEffect(kItalic, on);
        return;
    case TWord::Ul:
        setEffect(kUnderline, on);
        return;
    case TWord::UlNone:
        setEffect(kUnderline, false);
        return;
    case TWord::Strike:
        setEffect(kStrike, on);
        return;
    case TWord::Cf:
        // \cf with no parameter returns to automatic; \cf0 refers to colour-table entry 0.
        ch.Fore = has ? Clamp(n, -1, kRtfMaxColors) : -1;
        return;
    case TWord::Cb:
    case TWord::Highlight:
        // Index 0, or no parameter, means no background; CharFormat likewise uses only indexes
        // above 0 for the background.
        ch.Back = (has && n > 0) ? Clamp(n, 1, kRtfMaxColors) : -1;
        return;
    case TWord::Super:
        ch.VAlign = 1;
        return;
    case TWord::Sub:
        ch.VAlign = 2;
        return;
    case TWord::NoSuperSub:
        ch.VAlign = 0;
        return;
    case TWord::Pard:
        // \pard restores the paragraph state built from the options, not an all-zero one.
        para = basePara_;
        return;
    case TWord::Par:
    // \page is treated as an ordinary paragraph break.
    case TWord::Page:
        ParagraphBreak();
        return;
    case TWord::Line:
        AppendUnicode(QChar::LineSeparator);
        return;
    case TWord::Tab:
        AppendUnicode(u'\t');
        return;
    case TWord::Ql:
        para.Align = 0;
        return;
    case TWord::Qr:
        para.Align = 1;
        return;
    case TWord::Qc:
        para.Align = 2;
        return;
    case TWord::Qj:
        para.Align = 3;
        return;
    case TWord::Li:
        para.Left = Clamp(n, -kMaxTwips, kMaxTwips);
        return;
    case TWord::Ri:
        para.Right = Clamp(n, -kMaxTwips, kMaxTwips);
        return;
    case TWord::Fi:
        para.First = Clamp(n, -kMaxTwips, kMaxTwips);
        return;
    case TWord::Sb:
        para.Before = Clamp(n, 0, kMaxTwips);
        return;
    case TWord::Sa:
        para.After = Clamp(n, 0, kMaxTwips);
        return;
    case TWord::EmDash:
        AppendUnicode(0x2014);
        return;
    case TWord::EnDash:
        AppendUnicode(0x2013);
        return;
    case TWord::EmSpace:
        AppendUnicode(0x2003);
        return;
    case TWord::EnSpace:
        AppendUnicode(0x2002);
        return;
    case TWord::QmSpace:
        AppendUnicode(0x2005);
        return;
    case TWord::Bullet:
        AppendUnicode(0x2022);
        return;
    case TWord::LQuote:
        AppendUnicode(0x2018);
        return;
    case TWord::RQuote:
        AppendUnicode(0x2019);
        return;
    case TWord::LDblQuote:
        AppendUnicode(0x201C);
        return;
    case TWord::RDblQuote:
        AppendUnicode(0x201D);
        return;
    }
}

// In the colour table only ';' matters, since each one closes an entry. In the font table ';'
// closes the entry and other bytes extend the name, up to kRtfMaxFontNameLength.
void TRtfParser::Text(const char* s, std::size_t n) {
    switch (cur_.Dest) {
    case TDest::Text:
        AppendBytes(s, n);
        return;
    case TDest::FontTable:
        for (std::size_t i = 0; i < n; ++i) {
            if (s[i] == ';') {
                CommitFont();
            } else if (fontOpen_ && fontBytes_.size() < std::size_t(kRtfMaxFontNameLength)) {
                fontBytes_.push_back(s[i]);
            }
        }
        return;
    case TDest::ColorTable:
        for (std::size_t i = 0; i < n; ++i)
            if (s[i] == ';')
                CommitColor();
        return;
    }
}

// The name bytes are decoded with the entry's own charset, falling back to the document code page,
// and then trimmed. Entries past kRtfMaxFonts and repeated numbers are dropped. formats_ is
// cleared because a character state may now map to another family, so later runs get new
// CharFormats entries while earlier runs keep theirs.
void TRtfParser::CommitFont() {
    if (!fontOpen_)
        return;
    fontOpen_ = false;
    decoder_.Append(CodePageForCharset(fontCur_.Charset, codePage_), fontBytes_, fontName_);
    fontBytes_.clear();
    fontCur_.Name = fontName_.trimmed();
    fontName_.clear();
    if (int(fonts_.size()) >= kRtfMaxFonts || fontIndex_.count(fontCur_.Number))
        return;
    fontIndex_.emplace(fontCur_.Number, int(fonts_.size()));
    fonts_.push_back(std::move(fontCur_));
    formats_.clear();
}

// Each ';' adds one entry, up to kRtfMaxColors. "\red0\green0\blue0;" gives black, while a bare
// ";" gives automatic. The components are reset for the next entry either way.
void TRtfParser::CommitColor() {
    if (int(colors_.size()) < kRtfMaxColors) {
        if (colorSet_)
            colors_.emplace_back(QColor(red_, green_, blue_));
        else
            colors_.emplace_back(std::nullopt);
        formats_.clear();
    }
    red_ = green_ = blue_ = 0;
    colorSet_ = false;
}

// A font number not in the table decodes with the document's code page.
int TRtfParser::CodePageOf(int font) const {
    const auto it = fontIndex_.find(font);
    if (it == fontIndex_.end())
        return codePage_;
    return CodePageForCharset(fonts_[std::size_t(it->second)].Charset, codePage_);
}

// A new run opens only when the character state differs from the open run's. The old run is
// flushed first, so its bytes are decoded with its own font's code page.
void TRtfParser::PrepareRun() {
    if (!runOpen_ || runState_ != cur_.Char) {
        FlushRun();
        runState_ = cur_.Char;
        runOpen_ = true;
    }
}

// Bytes wait in bytes_ until the run closes or a Unicode character follows. A waiting high
// surrogate is flushed first so the text keeps its order.
void TRtfParser::AppendBytes(const char* s, std::size_t n) {
    if (n == 0)
        return;
    FlushSurrogate();
    PrepareRun();
    bytes_.append(s, n);
}

// Bytes still waiting are decoded before the character is appended, so the text keeps the order of
// the input. Outside the body nothing is added.
void TRtfParser::AppendUnicode(char16_t c) {
    if (cur_.Dest != TDest::Text)
        return;
    PrepareRun();
    DecodeBytes();
    content_.Text.append(QChar(c));
}

// Characters in the font table join the name after any waiting bytes are decoded. In the body a
// low surrogate pairs with the waiting high one, and a lone low surrogate becomes U+FFFD. A
// negative value or one above 0xFFFF becomes U+FFFD, 0 is dropped, and controls other than tab are
// dropped as the decoder drops them.
void TRtfParser::AppendCodePoint(std::int64_t u) {
    if (cur_.Dest == TDest::FontTable) {
        if (fontOpen_ && u >= 0x20 && u <= 0xFFFF && !(u >= 0xD800 && u <= 0xDFFF) &&
            fontName_.size() < kRtfMaxFontNameLength) {
            decoder_.Append(CodePageForCharset(fontCur_.Charset, codePage_), fontBytes_, fontName_);
            fontBytes_.clear();
            fontName_.append(QChar(char16_t(u)));
        }
        return;
    }
    if (cur_.Dest != TDest::Text)
        return;
    if (u >= 0xDC00 && u <= 0xDFFF) {
        if (highSurrogate_) {
            PrepareRun();
            DecodeBytes();
            content_.Text.append(QChar(highSurrogate_));
            content_.Text.append(QChar(char16_t(u)));
            highSurrogate_ = 0;
            return;
        }
        AppendUnicode(0xFFFD);
        return;
    }
    FlushSurrogate();
    if (u >= 0xD800 && u <= 0xDBFF) {
        highSurrogate_ = char16_t(u);
        return;
    }
    if (u <= 0 || u > 0xFFFF) {
        if (u != 0)
            AppendUnicode(0xFFFD);
        return;
    }
    if (u < 0x20 && u != '\t')
        return;
    AppendUnicode(char16_t(u));
}

void TRtfParser::FlushSurrogate() {
    if (!highSurrogate_)
        return;
    // The surrogate is cleared before AppendUnicode is called, so the flush does not happen twice.
    highSurrogate_ = 0;
    AppendUnicode(0xFFFD);
}

void TRtfParser::DecodeBytes() {
    if (bytes_.empty())
        return;
    // The bytes decode with the run's font, not the current one, because the state may already
    // have moved on.
    decoder_.Append(CodePageOf(runState_.Font), bytes_, content_.Text);
    bytes_.clear();
}

// Each run ends at End and starts at the previous run's End, so runs with no characters are never
// recorded. Consecutive runs in the same paragraph with the same format index are joined, for
// example when a run between them decoded to nothing.
void TRtfParser::FlushRun() {
    DecodeBytes();
    const int end = int(content_.Text.size());
    if (end == runStart_)
        return;
    const int format = FormatIndex(runState_);
    auto& runs = content_.Runs;
    if (runs.size() > paraRuns_ && runs.back().Format == format)
        runs.back().End = end;
    else
        runs.push_back(TRtfContent::Run{end, format});
    runStart_ = end;
}

void TRtfParser::EmitParagraph() {
    // The paragraph mark carries the character format in effect at its end, which gives an
    // empty paragraph its height. A paragraph's own format is known only at its mark.
    content_.Paragraphs.push_back(
        TRtfContent::Paragraph{int(content_.Runs.size()), BlockIndex(cur_.Para), FormatIndex(cur_.Char)});
    // RunEnd records the runs made so far, and paraRuns_ marks where the next paragraph's runs
    // begin, so FlushRun never joins runs across a paragraph mark.
    paraRuns_ = content_.Runs.size();
}

void TRtfParser::ParagraphBreak() {
    // Breaks outside the body are ignored.
    if (cur_.Dest != TDest::Text)
        return;
    FlushSurrogate();
    FlushRun();
    EmitParagraph();
}

void TRtfParser::Finish() {
    FlushSurrogate();
    FlushRun();
    // A closing paragraph mark is the document's own last mark, not the start of an empty one.
    if (content_.Runs.size() > paraRuns_ || content_.Paragraphs.empty())
        EmitParagraph();
}

void TRtfParser::SetDefaultTab(int twips) {
    // Twips become pixels at 96 per inch: 720 twips give 48.
    content_.TabStopDistance = twips * 96.0 / 1440.0;
}

// Equal states share one format. An index stays valid in content_.CharFormats even after formats_
// is cleared.
int TRtfParser::FormatIndex(const TCharState& s) {
    const auto [it, added] = formats_.try_emplace(s, int(content_.CharFormats.size()));
    if (added)
        content_.CharFormats.push_back(CharFormat(s));
    return it->second;
}

int TRtfParser::BlockIndex(const TParaState& s) {
    const auto [it, added] = blocks_.try_emplace(s, int(content_.BlockFormats.size()));
    if (added)
        content_.BlockFormats.push_back(BlockFormat(s));
    return it->second;
}

QTextCharFormat TRtfParser::CharFormat(const TCharState& s) const {
    QTextCharFormat f;
    // In plain-text mode the state is ignored and every run takes the options' format.
    if (options_.PlainText) {
        if (!options_.FontFamily.isEmpty())
            f.setFontFamilies(QStringList{options_.FontFamily});
        f.setFontPointSize(options_.PointSize);
        f.setFontWeight(options_.Bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(options_.Italic);
        f.setFontUnderline(options_.Underline);
        f.setFontStrikeOut(options_.StrikeOut);
        if (options_.Color)
            f.setForeground(*options_.Color);
        return f;
    }
    // The family comes from the font table's name for s.Font, else from the options' family.
    QString family = options_.FontFamily;
    if (const auto it = fontIndex_.find(s.Font);
        it != fontIndex_.end() && !fonts_[std::size_t(it->second)].Name.isEmpty())
        family = fonts_[std::size_t(it->second)].Name;
    if (!family.isEmpty())
        f.setFontFamilies(QStringList{family});
    f.setFontPointSize(s.HalfPoints / 2.0);
    f.setFontWeight(s.Effects & kBold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(s.Effects & kItalic);
    f.setFontUnderline(s.Effects & kUnderline);
    f.setFontStrikeOut(s.Effects & kStrike);
    // The foreground is used only when the index names a colour that was set, else the options'
    // colour is used when there is one.
    if (s.Fore >= 0 && s.Fore < int(colors_.size()) && colors_[std::size_t(s.Fore)])
        f.setForeground(*colors_[std::size_t(s.Fore)]);
    else if (options_.Color)
        f.setForeground(*options_.Color);
    if (s.Back > 0 && s.Back < int(colors_.size()) && colors_[std::size_t(s.Back)])
        f.setBackground(*colors_[std::size_t(s.Back)]);
    if (s.VAlign == 1)
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (s.VAlign == 2)
        f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    return f;
}

QTextBlockFormat TRtfParser::BlockFormat(const TParaState& s) const {
    QTextBlockFormat f;
    // Plain-text mode keeps only the options' alignment and indents, with no spacing before or
    // after.
    const TParaState& p = options_.PlainText ? basePara_ : s;
    static constexpr Qt::Alignment kAlign[4] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter,
                                                Qt::AlignJustify};
    f.setAlignment(kAlign[std::clamp(p.Align, 0, 3)]);
    // Twips are multiplied by UnitsPerTwip to get the document's units.
    const double u = options_.UnitsPerTwip;
    f.setLeftMargin(p.Left * u);
    f.setRightMargin(p.Right * u);
    f.setTextIndent(p.First * u);
    if (!options_.PlainText) {
        f.setTopMargin(p.Before * u);
        f.setBottomMargin(p.After * u);
    }
    return f;
}

} // namespace

// Checks only the opening "{\rtf" after leading whitespace; Parse also needs the exact word \rtf,
// so "{\rtfx" passes here but fails to parse.
bool LooksLikeRtf(std::string_view data) {
    std::size_t i = 0;
    while (i < data.size() && (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n'))
        ++i;
    return data.substr(i, 5) == "{\\rtf";
}

bool ParseRtf(std::string_view rtf, TRtfContent& content, const TRtfReadOptions& options, QString* error,
              TRtfFailure* failure) {
    // content is reset first, so it holds only what this input produced. A DefaultTab of 0 or less
    // gives 720 twips.
    content = TRtfContent{};
    TRtfParser parser(rtf, content, options);
    parser.SetDefaultTab(options.DefaultTab > 0 ? options.DefaultTab : 720);
    return parser.Parse(error, failure);
}

void BuildDocument(const TRtfContent& content, QTextDocument& doc) {
    // A new document is empty already; clearing it would only make its root frame again.
    const bool fresh = doc.isEmpty() && doc.blockCount() == 1 &&
                       doc.firstBlock().blockFormat() == QTextBlockFormat() &&
                       doc.firstBlock().charFormat() == QTextCharFormat();
    if (!fresh)
        doc.clear();
    QTextOption option = doc.defaultTextOption();
    option.setTabStopDistance(content.TabStopDistance);
    doc.setDefaultTextOption(option);
    QTextCursor cursor(&doc);
    // One edit block for the whole document: inside it the cursor does not lay out the block
    // after every insertion, which would make long paragraphs quadratic.
    cursor.beginEditBlock();
    std::size_t run = 0;
    int start = 0;
    for (std::size_t i = 0; i < content.Paragraphs.size(); ++i) {
        const TRtfContent::Paragraph& para = content.Paragraphs[i];
        const QTextBlockFormat& block = content.BlockFormats[std::size_t(para.Block)];
        const QTextCharFormat& mark = content.CharFormats[std::size_t(para.MarkFormat)];
        // The first paragraph reuses the document's existing first block. An empty first paragraph
        // takes the mark's format for its height, and each later paragraph is inserted with its
        // mark format.
        if (i == 0) {
            cursor.setBlockFormat(block);
            if (run == std::size_t(para.RunEnd))
                cursor.setBlockCharFormat(mark);
        } else {
            cursor.insertBlock(block, mark);
        }
        // Runs are used in order across all paragraphs; start carries over because the text is one
        // string that holds no paragraph marks.
        for (; run < std::size_t(para.RunEnd); ++run) {
            const TRtfContent::Run& r = content.Runs[run];
            // The document copies the characters; the run needs no string of its own.
            const QString piece = QString::fromRawData(content.Text.constData() + start, r.End - start);
            cursor.insertText(piece, content.CharFormats[std::size_t(r.Format)]);
            start = r.End;
        }
    }
    cursor.endEditBlock();
}

bool ReadRtf(std::string_view rtf, QTextDocument& doc, const TRtfReadOptions& options, QString* error,
             TRtfFailure* failure) {
    TRtfContent content;
    if (!ParseRtf(rtf, content, options, error, failure)) {
        // On failure the document is cleared, so none of its earlier content stays.
        doc.clear();
        return false;
    }
    BuildDocument(content, doc);
    return true;
}
