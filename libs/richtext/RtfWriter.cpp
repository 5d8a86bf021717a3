/*
 * Turns a QTextDocument, or a TRtfContent from ParseRtf, into RTF text. Both WriteRtf overloads
 * walk the paragraphs and call TRtfOut in a fixed order: BeginParagraph, then Piece for each run,
 * then EndParagraph, and Finish once at the end. Finish builds the font and colour tables from
 * what the body used, so it must come last. Each run's format is resolved against a base font, and
 * SwitchTo writes only the control words that differ from the previous run. That state carries
 * across paragraphs because \pard resets paragraph properties only. needSpace_ tracks whether a
 * control word needs a delimiting space before the next character.
 */
#include "richtext/RtfWriter.h"

#include "richtext/RtfReader.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QStringList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextFragment>

#include <cmath>
#include <compare>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

// The character state as written to the output; SwitchTo compares a new state against this one
// field by field.
struct TOutChar {
    int Font = 0;
    int HalfPoints = 24;
    bool Bold = false, Italic = false, Underline = false, Strike = false;
    int VAlign = 0; // 1 superscript, 2 subscript
    int Fore = 0;   // colour table index; 0 is the automatic colour
    int Back = 0;   // 0: none
};

class TRtfOut {
  public:
    TRtfOut(const QFont& base, const TRtfWriteOptions& options) : base_(base), options_(options) {}
    // A paragraph: its format, its runs of text, and the format at its mark when it has no text.
    void BeginParagraph(const QTextBlockFormat& bf);
    void Piece(const QTextCharFormat& f, const QString& text);
    void EndParagraph(const QTextCharFormat& mark);
    std::string Finish();

  private:
    TOutChar Resolve(const QTextCharFormat& f);
    int FontIndex(const QString& family);
    int ColorIndex(const QBrush& brush);
    void Control(const char* word, std::optional<long> param = std::nullopt);
    void SwitchTo(const TOutChar& c);
    void Text(const QString& text);
    void Escaped(std::string& out, QStringView text);

    const QFont base_;
    const TRtfWriteOptions& options_;
    bool any_ = false; // the paragraph has text
    QStringList fonts_;
    std::vector<QRgb> colors_;
    std::string body_;
    bool needSpace_ = false;
    std::optional<TOutChar> state_;
};

// Indexes become \fN numbers, so the first family used is font 0, which \deff0 in the header names
// as the default.
int TRtfOut::FontIndex(const QString& family) {
    const qsizetype i = fonts_.indexOf(family);
    if (i >= 0)
        return int(i);
    fonts_.append(family);
    return int(fonts_.size() - 1);
}

// Alpha is masked off, so colours differing only in alpha share an entry. Indexes start at 1
// because the table opens with an empty automatic entry: the first colour, say red, becomes \cf1.
int TRtfOut::ColorIndex(const QBrush& brush) {
    const QRgb rgb = brush.color().rgb() & 0xFFFFFFu;
    for (std::size_t i = 0; i < colors_.size(); ++i)
        if (colors_[i] == rgb)
            return int(i + 1);
    colors_.push_back(rgb);
    return int(colors_.size());
}

// Each property the format does not set falls back to the base font. Sizes are in half-points, so
// 10.5 pt gives 21, and a size of 0 or less becomes 12 pt, giving 24.
TOutChar TRtfOut::Resolve(const QTextCharFormat& f) {
    const QFont& base = base_;
    TOutChar c;
    const QStringList families = f.fontFamilies().toStringList();
    c.Font = FontIndex(families.isEmpty() ? base.family() : families.first());
    double points = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : base.pointSizeF();
    if (points <= 0)
        points = 12;
    c.HalfPoints = std::max(1, int(std::lround(points * 2)));
    // Only a weight of QFont::Bold or more counts as bold; a semi-bold weight writes no \b.
    c.Bold = f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() >= QFont::Bold : base.bold();
    c.Italic = f.hasProperty(QTextFormat::FontItalic) ? f.fontItalic() : base.italic();
    c.Underline = f.hasProperty(QTextFormat::TextUnderlineStyle) || f.hasProperty(QTextFormat::FontUnderline)
                      ? f.fontUnderline()
                      : base.underline();
    c.Strike = f.hasProperty(QTextFormat::FontStrikeOut) ? f.fontStrikeOut() : base.strikeOut();
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        c.VAlign = 1;
    else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        c.VAlign = 2;
    // A brush of style NoBrush leaves the index at 0, the automatic colour or no highlight.
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        c.Fore = ColorIndex(f.foreground());
    if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
        c.Back = ColorIndex(f.background());
    return c;
}

// After a word or number, a following letter, digit or space would be read as part of it, so
// needSpace_ asks Escaped for a delimiter.
void TRtfOut::Control(const char* word, std::optional<long> param) {
    body_ += '\\';
    body_ += word;
    if (param)
        body_ += std::to_string(*param);
    needSpace_ = true;
}

// With no earlier state, \f and \fs are always written, but the other fields are compared with
// TOutChar's defaults, so a plain first run writes only those two words.
void TRtfOut::SwitchTo(const TOutChar& c) {
    const bool all = !state_;
    const TOutChar old = state_.value_or(TOutChar{});
    if (all || c.Font != old.Font)
        Control("f", c.Font);
    if (all || c.HalfPoints != old.HalfPoints)
        Control("fs", c.HalfPoints);
    if (c.Bold != old.Bold)
        Control(c.Bold ? "b" : "b0");
    if (c.Italic != old.Italic)
        Control(c.Italic ? "i" : "i0");
    if (c.Underline != old.Underline)
        Control(c.Underline ? "ul" : "ulnone");
    if (c.Strike != old.Strike)
        Control(c.Strike ? "strike" : "strike0");
    if (c.VAlign != old.VAlign)
        Control(c.VAlign == 1 ? "super" : c.VAlign == 2 ? "sub" : "nosupersub");
    if (c.Fore != old.Fore)
        Control("cf", c.Fore);
    if (c.Back != old.Back)
        Control("highlight", c.Back);
    state_ = c;
}

void TRtfOut::Escaped(std::string& out, QStringView text) {
    for (QChar qc : text) {
        const char16_t ch = qc.unicode();
        const char* word = nullptr;
        switch (ch) {
        case u'\t':
            word = "\\tab";
            break;
        case QChar::LineSeparator:
            word = "\\line";
            break;
        case 0x00A0:
            out += "\\~";
            needSpace_ = false;
            continue;
        case 0x00AD:
            out += "\\-";
            needSpace_ = false;
            continue;
        case 0x2011:
            out += "\\_";
            needSpace_ = false;
            continue;
        default:
            break;
        }
        if (word) {
            out += word;
            needSpace_ = true;
            continue;
        }
        // Control characters other than tab are dropped.
        if (ch < 0x20)
            continue;
        if (ch < 0x80) {
            // The delimiting space is written only before ASCII text; the escapes above begin with
            // a backslash and end the word on their own.
            if (needSpace_) {
                out += ' ';
                needSpace_ = false;
            }
            if (ch == u'\\' || ch == u'{' || ch == u'}')
                out += '\\';
            out += char(ch);
            continue;
        }
        out += "\\u";
        out += std::to_string(int(std::int16_t(ch)));
        out += '?';
        needSpace_ = false;
    }
}

void TRtfOut::Text(const QString& text) {
    Escaped(body_, text);
}

void TRtfOut::BeginParagraph(const QTextBlockFormat& bf) {
    // A non-positive UnitsPerTwip falls back to the default so the division stays finite. For
    // example, a left margin of 48 pixels becomes \li720.
    const double perTwip = options_.UnitsPerTwip > 0 ? options_.UnitsPerTwip : 96.0 / 1440.0;
    auto twips = [&](double v) { return long(std::lround(v / perTwip)); };
    Control("pard");
    const Qt::Alignment align = bf.alignment() & Qt::AlignHorizontal_Mask;
    // Left or unset alignment writes nothing, since \pard has already reset the paragraph to left.
    if (align & Qt::AlignRight)
        Control("qr");
    else if (align & Qt::AlignHCenter)
        Control("qc");
    else if (align & Qt::AlignJustify)
        Control("qj");
    // Zero values are skipped because \pard has already reset them to zero.
    if (long v = twips(bf.leftMargin()))
        Control("li", v);
    if (long v = twips(bf.rightMargin()))
        Control("ri", v);
    if (long v = twips(bf.textIndent()))
        Control("fi", v);
    if (long v = twips(bf.topMargin()))
        Control("sb", v);
    if (long v = twips(bf.bottomMargin()))
        Control("sa", v);
    any_ = false;
}

// Empty text neither switches format nor marks the paragraph as having text.
void TRtfOut::Piece(const QTextCharFormat& f, const QString& text) {
    if (text.isEmpty())
        return;
    SwitchTo(Resolve(f));
    Text(text);
    any_ = true;
}

// A paragraph with no text writes its mark's format so that its font and size survive the round
// trip.
void TRtfOut::EndParagraph(const QTextCharFormat& mark) {
    if (!any_)
        SwitchTo(Resolve(mark));
    // The newline after \par delimits the word, so no space is owed.
    body_ += "\\par\n";
    needSpace_ = false;
}

// If nothing was written, the base family becomes font 0 so that \deff0 still names an entry.
// Semicolons are removed from names because a ';' ends a font table entry. needSpace_ is set
// because the name follows \fcharset0 directly.
std::string TRtfOut::Finish() {
    std::string head = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl";
    if (fonts_.isEmpty())
        fonts_.append(base_.family());
    for (qsizetype i = 0; i < fonts_.size(); ++i) {
        head += "{\\f" + std::to_string(i) + "\\fnil\\fcharset0";
        needSpace_ = true;
        QString name = fonts_[i];
        name.remove(u';');
        Escaped(head, name);
        head += ";}";
    }
    head += "}{\\colortbl ;";
    for (QRgb c : colors_)
        head += "\\red" + std::to_string(qRed(c)) + "\\green" + std::to_string(qGreen(c)) + "\\blue" +
                std::to_string(qBlue(c)) + ';';
    head += "}\n\\viewkind4\\uc1";
    return head + body_ + "}";
}

} // namespace

// The document's default font is the base, and the block's char format is the format at its mark.
std::string WriteRtf(const QTextDocument& doc, const TRtfWriteOptions& options) {
    TRtfOut out(doc.defaultFont(), options);
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        out.BeginParagraph(block.blockFormat());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (frag.isValid())
                out.Piece(frag.charFormat(), frag.text());
        }
        out.EndParagraph(block.charFormat());
    }
    return out.Finish();
}

// run and start persist across paragraphs because RunEnd and End are cumulative indexes into Runs
// and Text. The code relies on ParseRtf having produced indexes that are in range.
std::string WriteRtf(const TRtfContent& content, const QFont& base, const TRtfWriteOptions& options) {
    TRtfOut out(base, options);
    std::size_t run = 0;
    int start = 0;
    for (const TRtfContent::Paragraph& para : content.Paragraphs) {
        out.BeginParagraph(content.BlockFormats[std::size_t(para.Block)]);
        for (; run < std::size_t(para.RunEnd); ++run) {
            const TRtfContent::Run& r = content.Runs[run];
            out.Piece(content.CharFormats[std::size_t(r.Format)], content.Text.mid(start, r.End - start));
            start = r.End;
        }
        out.EndParagraph(content.CharFormats[std::size_t(para.MarkFormat)]);
    }
    return out.Finish();
}
