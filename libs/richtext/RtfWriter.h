// Writes a QTextDocument as RTF that ReadRtf reads back to the same document: fonts, sizes, bold,
// italic, underline, strike-out, text and highlight colours, super/subscript, paragraph alignment,
// indents and spacing, tabs and line breaks. The output is plain ASCII; every other character is
// written as \uN with a '?' fallback.
#pragma once

#include <string>

class QFont;
class QTextDocument;
struct TRtfContent;

struct TRtfWriteOptions {
    // Document length units per twip for indents and spacing (96 dpi pixels by default).
    double UnitsPerTwip = 96.0 / 1440.0;
};

std::string WriteRtf(const QTextDocument& doc, const TRtfWriteOptions& options = {});
// The same for content read by ParseRtf, written as the document it builds would be; base stands for
// that document's default font.
std::string WriteRtf(const TRtfContent& content, const QFont& base, const TRtfWriteOptions& options = {});
