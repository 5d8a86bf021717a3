// Reads RTF into a QTextDocument: fonts, sizes, bold, italic, underline, strike-out, colours,
// highlight, super/subscript, paragraph alignment, indents and spacing, tabs and line breaks,
// Unicode and code-page text. Pictures, objects, fields' instructions and every other destination
// are skipped unread: nothing an RTF document names (files, links) is ever opened.
//
// The reader is meant for hostile input: it walks the text iteratively, and group depth, control
// words, numbers, font and colour tables and binary runs are all bounded, so no input crashes it,
// hangs it or makes it allocate more than a small multiple of the input.
#pragma once

#include <QColor>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>

#include <optional>
#include <string_view>
#include <vector>

class QTextDocument;

// Limits of what the reader accepts or keeps.
constexpr int kRtfMaxGroupDepth = 512; // deeper nesting is refused as damaged
constexpr int kRtfMaxFonts = 4096;     // further font table entries are ignored
constexpr int kRtfMaxColors = 4096;    // further colour table entries are ignored
constexpr int kRtfMaxWordLength = 32;  // longer control words are ignored
constexpr int kRtfMaxFontNameLength = 256;

struct TRtfReadOptions {
    // What text looks like until the document says otherwise, and what \plain and \pard return to.
    QString FontFamily; // empty: the document's default font
    double PointSize = 12.0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    std::optional<QColor> Color; // none: the automatic text colour
    int Alignment = 0;           // 0 left, 1 right, 2 centre, 3 justified
    int LeftIndent = 0;          // twips
    int RightIndent = 0;
    int FirstIndent = 0;
    int DefaultTab = 720; // twips between default tab stops
    // Document length units per twip for indents and spacing (96 dpi pixels by default). Tab stops
    // are always in 96 dpi pixels: the document layout scales them to its device itself.
    double UnitsPerTwip = 96.0 / 1440.0;
    // Keep the text only: every character takes the defaults above.
    bool PlainText = false;
};

// A document as read, before it becomes a QTextDocument: the text of all paragraphs one after
// another, cut into runs of one character format and grouped into paragraphs. Reading stops here
// so that the text can be checked, measured or kept without paying for a document.
struct TRtfContent {
    struct Run {
        int End = 0;    // the run's text ends at Text[End]; it starts where the previous run ended
        int Format = 0; // into CharFormats
    };
    struct Paragraph {
        int RunEnd = 0;     // the paragraph's runs end at Runs[RunEnd], starting after the previous one's
        int Block = 0;      // into BlockFormats
        int MarkFormat = 0; // into CharFormats: the format at the paragraph mark
    };
    QString Text; // without paragraph marks
    std::vector<Run> Runs;
    std::vector<Paragraph> Paragraphs; // at least one after a successful read
    std::vector<QTextCharFormat> CharFormats;
    std::vector<QTextBlockFormat> BlockFormats;
    double TabStopDistance = 48.0; // 96 dpi pixels between default tab stops
};

// Why a read was refused.
enum class TRtfFailure { rfNone, rfNotRtf, rfTooDeep };

// Reads rtf into content (replacing what it held). On failure returns false with a message in
// *error and the reason in *failure; content is then unspecified.
bool ParseRtf(std::string_view rtf, TRtfContent& content, const TRtfReadOptions& options = {},
              QString* error = nullptr, TRtfFailure* failure = nullptr);

// Replaces the content of doc with content, as one edit.
void BuildDocument(const TRtfContent& content, QTextDocument& doc);

// Replaces the content of doc with the document in rtf. On failure (the text is not RTF, or it
// breaks a limit) returns false with a message in *error, and doc is left empty.
bool ReadRtf(std::string_view rtf, QTextDocument& doc, const TRtfReadOptions& options = {},
             QString* error = nullptr, TRtfFailure* failure = nullptr);

// Whether data starts (after white space) like an RTF document.
bool LooksLikeRtf(std::string_view data);
