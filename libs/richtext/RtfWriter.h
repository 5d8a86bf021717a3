// Writes a QTextDocument as RTF that ReadRtf reads back to the same document: fonts, sizes, bold,
// italic, underline, strike-out, text and highlight colours, super/subscript, paragraph alignment,
// indents and spacing, tabs and line breaks. The output is plain ASCII; every other character is
// written as \uN with a '?' fallback.
#pragma once

#include <string>

class QTextDocument;

struct TRtfWriteOptions {
    // Document length units per twip for indents and spacing (96 dpi pixels by default).
    double UnitsPerTwip = 96.0 / 1440.0;
};

std::string WriteRtf(const QTextDocument& doc, const TRtfWriteOptions& options = {});
