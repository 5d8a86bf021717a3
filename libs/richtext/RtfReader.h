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

#include <optional>
#include <string_view>

class QTextDocument;

// Limits of what the reader accepts or keeps.
constexpr int kRtfMaxGroupDepth = 512;  // deeper nesting is refused as damaged
constexpr int kRtfMaxFonts = 4096;      // further font table entries are ignored
constexpr int kRtfMaxColors = 4096;     // further colour table entries are ignored
constexpr int kRtfMaxWordLength = 32;   // longer control words are ignored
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

// Replaces the content of doc with the document in rtf. On failure (the text is not RTF, or it
// breaks a limit) returns false with a message in *error, and doc's content is unspecified: read
// into a fresh document when the old one must survive.
bool ReadRtf(std::string_view rtf, QTextDocument& doc, const TRtfReadOptions& options = {},
             QString* error = nullptr);

// Whether data starts (after white space) like an RTF document.
bool LooksLikeRtf(std::string_view data);
