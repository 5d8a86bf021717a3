/*
 * Tests the RTF reader and writer against QTextDocument: text, character runs, paragraph formats,
 * refusal of bad input, and round trips. Helpers flatten a document into strings that can be
 * compared. Runs gives one line per fragment with text, family, size, style letters and colours;
 * Paragraphs gives one line per block with alignment and margins in twips; RawText gives the
 * blocks' text joined by newlines. Read passes the bytes to ReadRtf with empty options. roundTrip
 * writes with WriteRtf, reads the result back, and also compares it with writing straight from
 * ParseRtf's TRtfContent.
 */
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

#include "SampleTexts.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QtTest>

namespace {

// One letter per style, in the order B, I, U, S, then ^ or _ for superscript or subscript; a plain
// run gives "-".
QString Flags(const QTextCharFormat& f) {
    QString s;
    // Bold counts from QFont::Bold upward, so heavier weights also print B.
    if (f.fontWeight() >= QFont::Bold)
        s += u'B';
    if (f.fontItalic())
        s += u'I';
    if (f.fontUnderline())
        s += u'U';
    if (f.fontStrikeOut())
        s += u'S';
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        s += u'^';
    if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        s += u'_';
    return s.isEmpty() ? QStringLiteral("-") : s;
}

// "auto" means the format sets no brush at all, which is how a colour reset such as \cf0 reads;
// otherwise the colour is printed as #rrggbb.
QString Brush(const QTextCharFormat& f, QTextFormat::Property property) {
    if (!f.hasProperty(property))
        return QStringLiteral("auto");
    return f.brushProperty(property).color().name();
}

// "text|family|points|flags|colour[|highlight]" for every run of the document.
QStringList Runs(const QTextDocument& doc) {
    QStringList runs;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            const QTextCharFormat f = frag.charFormat();
            QString run = QStringLiteral("%1|%2|%3|%4|%5")
                              .arg(frag.text(), f.font().family(), QString::number(f.fontPointSize()),
                                   Flags(f), Brush(f, QTextFormat::ForegroundBrush));
            // The highlight field is added only when it is set, so most expected rows have five
            // fields.
            if (f.hasProperty(QTextFormat::BackgroundBrush))
                run += u'|' + Brush(f, QTextFormat::BackgroundBrush);
            runs.append(run);
        }
    return runs;
}

// Paragraph formats, one line per block, in twips.
QStringList Paragraphs(const QTextDocument& doc) {
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat f = b.blockFormat();
        // Right is checked before centre and centre before justify; a block with none of them
        // prints as left.
        const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
        const char* align = a & Qt::AlignRight     ? "right"
                            : a & Qt::AlignHCenter ? "centre"
                            : a & Qt::AlignJustify ? "justify"
                                                   : "left";
        // Margins and indent are multiplied by 15, so the expected rows are in twips: \li720 must
        // read as 48 units to print as 720.
        out.append(QStringLiteral("%1 %2 %3 %4 %5 %6")
                       .arg(QLatin1String(align))
                       .arg(qRound(f.leftMargin() * 15))
                       .arg(qRound(f.rightMargin() * 15))
                       .arg(qRound(f.textIndent() * 15))
                       .arg(qRound(f.topMargin() * 15))
                       .arg(qRound(f.bottomMargin() * 15)));
        if (b.length() == 1) // an empty paragraph: its mark's size sets its height
            out.last() += QStringLiteral(" mark %1").arg(b.charFormat().fontPointSize());
    }
    return out;
}

// The text of every block, blocks joined by '\n', every character kept as read.
QString RawText(const QTextDocument& doc) {
    QStringList blocks;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        blocks.append(b.text());
    return blocks.join(u'\n');
}

// Passes empty options; when error is given, it receives the reader's message.
bool Read(const QByteArray& rtf, QTextDocument& doc, QString* error = nullptr) {
    return ReadRtf(std::string_view(rtf.constData(), std::size_t(rtf.size())), doc, {}, error);
}

} // namespace

class TestRtf : public QObject {
    Q_OBJECT

  private slots:
    void runs_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QStringList>("runs");
        // Expected runs of the sample, letter by letter; the text-art sample differs only in its
        // sizes.
        QTest::newRow("rich-text starting text")
            << QByteArray(kRichTextSample)
            << QStringList{"H|Tahoma|10|-|auto",     "E|Tahoma|12|-|auto",    "L|Tahoma|12|B|auto",
                           "L|Tahoma|10|BU|auto",    "O|Tahoma|10|BIU|auto",  "  |Tahoma|10|-|auto",
                           "W|Tahoma|10|-|#800000",  "O|Tahoma|11|B|#800000", "R|Tahoma|11|U|#000080",
                           "L|Tahoma|14|IU|#000080", "D|Tahoma|10|B|#008000"};
        QTest::newRow("text-art starting text")
            << QByteArray(kTextArtSample)
            << QStringList{"H|Tahoma|20|-|auto",     "E|Tahoma|22|-|auto",    "L|Tahoma|24|B|auto",
                           "L|Tahoma|20|BU|auto",    "O|Tahoma|20|BIU|auto",  "  |Tahoma|10|-|auto",
                           "W|Tahoma|20|-|#800000",  "O|Tahoma|21|B|#800000", "R|Tahoma|21|U|#000080",
                           "L|Tahoma|24|IU|#000080", "D|Tahoma|20|B|#008000"};
        // \cf0 and \highlight0 both reset to auto, which drops the highlight field; \cb2 also sets
        // the background, shown as the sixth field.
        QTest::newRow("colours and highlight")
            << QByteArray(
                   R"({\rtf1{\colortbl;\red255\green0\blue0;\red0\green0\blue255;}\cf1 r\highlight2 h\cf0\highlight0 n\cb2 b})")
            << QStringList{"r||12|-|#ff0000", "h||12|-|#ff0000|#0000ff", "n||12|-|auto",
                           "b||12|-|auto|#0000ff"};
        // \deff0 makes f0 the default, so \plain returns to Arial at 12 pt; \fs40 counts
        // half-points, giving 20.
        QTest::newRow("plain and the default font")
            << QByteArray(
                   R"({\rtf1\deff0{\fonttbl{\f0\fnil Arial;}{\f1\fmodern Courier New;}}a\f1\fs40\b\i b\plain c})")
            << QStringList{"a|Arial|12|-|auto", "b|Courier New|20|BI|auto", "c|Arial|12|-|auto"};
        QTest::newRow("groups restore formats")
            << QByteArray(R"({\rtf1\fs20 a{\b\fs30\ul b{\ul0 c}}d})")
            << QStringList{"a||10|-|auto", "b||15|BU|auto", "c||15|B|auto", "d||10|-|auto"};
        // \nosupersub clears both superscript and subscript, and \strike0 ends strike-through.
        QTest::newRow("strike, super and subscript")
            << QByteArray(R"({\rtf1 a\super b\sub c\nosupersub\strike d\strike0 e})")
            << QStringList{"a||12|-|auto", "b||12|^|auto", "c||12|_|auto", "d||12|S|auto", "e||12|-|auto"};
        // Font entries may follow one another inside the table without braces of their own.
        QTest::newRow("font table without inner groups")
            << QByteArray(R"({\rtf1{\fonttbl\f0\froman Times New Roman;\f1\fswiss Arial;}\f1 a})")
            << QStringList{"a|Arial|12|-|auto"};
    }
    void runs() {
        QFETCH(QByteArray, rtf);
        QFETCH(QStringList, runs);
        QTextDocument doc;
        QString error;
        QVERIFY2(Read(rtf, doc, &error), qPrintable(error));
        QStringList actual = Runs(doc);
        // Rows that name no font leave the family to the document's default.
        for (int i = 0; i < runs.size() && i < actual.size(); ++i)
            if (runs[i].section(u'|', 1, 1).isEmpty())
                actual[i] = actual[i].section(u'|', 0, 0) + u'|' + actual[i].section(u'|', 2);
        // Must run after the loop above: that loop looks for an empty family in runs, and this
        // rewrite removes the field it tests.
        for (QString& r : runs)
            if (r.section(u'|', 1, 1).isEmpty())
                r = r.section(u'|', 0, 0) + u'|' + r.section(u'|', 2);
        QCOMPARE(actual, runs);
    }

    void paragraphs() {
        QTextDocument doc;
        // \pard resets the paragraph format. C's justification carries on to D because \par
        // without \pard keeps it. The last \par closes an empty paragraph whose mark is 20 pt,
        // which gives the trailing newline.
        QVERIFY(Read(
            R"({\rtf1\pard\qc\li720\ri360\fi-180\sb120\sa240 A\par\pard\qr B\par\pard\qj C\par D\par\fs40\par})",
            doc));
        QCOMPARE(RawText(doc), QStringLiteral("A\nB\nC\nD\n"));
        QCOMPARE(Paragraphs(doc),
                 (QStringList{"centre 720 360 -180 120 240", "right 0 0 0 0 0", "justify 0 0 0 0 0",
                              "justify 0 0 0 0 0", "justify 0 0 0 0 0 mark 20"}));
    }

    void text_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");
        // The same escaped bytes are decoded by the font's character set where one is given (\f1
        // has \fcharset204) and by \ansicpg otherwise.
        QTest::newRow("code page of the font's character set")
            << QByteArray(
                   R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0\fcharset0 Arial;}{\f1\fcharset204 Arial Cyr;}}\f1 \'cf\'f0\f0\'80})")
            << QStringLiteral("Пр€");
        QTest::newRow("document code page")
            << QByteArray(R"({\rtf1\ansi\ansicpg1251 \'cf\'f0})") << QStringLiteral("Пр");
        // Under a double-byte character set, two escaped bytes combine into one character.
        QTest::newRow("double-byte code page")
            << QByteArray(R"({\rtf1\ansi{\fonttbl{\f0\fcharset128 MS Mincho;}}\f0 \'82\'a0\'82\'a2})")
            << QStringLiteral("あい");
        QTest::newRow("unicode and its fallback")
            << QByteArray(R"({\rtf1\uc1 a\u8364?b{\uc2\u8364\'80\'80}c\u-4064?})")
            << QStringLiteral("a€b€c\uF020");
        // -10179 and -8704 become 55357 (D83D) and 56832 (DE00), a high and a low surrogate that
        // join into one character.
        QTest::newRow("surrogate pair")
            << QByteArray(R"({\rtf1 \u-10179?\u-8704?})") << QString::fromUcs4(U"\U0001F600");
        // Each unpaired surrogate, and each value outside the signed 16-bit range, becomes one
        // U+FFFD.
        QTest::newRow("lone surrogates and values beyond 16 bits")
            << QByteArray(R"({\rtf1 a\u55357?b\u56832?c\u70000?d\u-40000?e\u99999999999999999?f})")
            << QStringLiteral("a\uFFFDb\uFFFDc\uFFFDd\uFFFDe\uFFFDf");
        // Unknown \* destinations, pictures, objects (their \result included), field instructions
        // and info groups are all skipped whole; a field keeps only its \fldrslt text.
        QTest::newRow("destinations skipped unread")
            << QByteArray(
                   R"({\rtf1 A{\*\unknown {x}y}B{\pict\pngblip 89504e47}C{\object{\*\objdata 0102}{\result R}}D)"
                   "{\\field{\\*\\fldinst HYPERLINK \"file:///etc/passwd\"}{\\fldrslt link}}E{\\info{\\title "
                   "T}}F}")
            << QStringLiteral("ABCDlinkEF");
        // \bin4 takes the next four bytes raw, here "}}{{", so those braces neither open nor close
        // groups; "}B}" then closes the picture, adds B and ends the document.
        QTest::newRow("binary data with braces")
            << QByteArray(R"({\rtf1 A{\pict\bin4 }}{{}B})") << QStringLiteral("AB");
        // A \bin count larger than the remaining input ends reading, and the text before it is
        // kept.
        QTest::newRow("binary run beyond the end")
            << QByteArray(R"({\rtf1 a\bin2147483647 xyz})") << QStringLiteral("a");
        // \line becomes U+2028 and \~ a no-break space, and a \' with no hex digits adds nothing.
        QTest::newRow("escapes and special characters")
            << QByteArray(R"({\rtf1 a\\b\{c\}d\tab e\line f\~g\emdash h\'})")
            << QStringLiteral("a\\b{c}d\te\u2028f\u00A0g\u2014h");
        // A closing \par leaves no empty last block; in the next row, two final \par marks leave
        // one.
        QTest::newRow("closing paragraph mark") << QByteArray(R"({\rtf1 A\par})") << QStringLiteral("A");
        QTest::newRow("empty paragraphs")
            << QByteArray(R"({\rtf1 A\par\par B\par\par})") << QStringLiteral("A\n\nB\n");
        // Groups still open at the end of the input are accepted.
        QTest::newRow("missing closing braces") << QByteArray(R"({\rtf1 {\b abc)") << QStringLiteral("abc");
        // Anything after the outermost group is ignored.
        QTest::newRow("text after the document") << QByteArray(R"({\rtf1 a}b)") << QStringLiteral("a");
        // Unknown words, with or without a number, and a 200-letter word are dropped; the space
        // after each is its delimiter, so a, b and c join up.
        QTest::newRow("unknown and overlong words")
            << QByteArray(R"({\rtf1 a\foo123 b\)" + QByteArray(200, 'x') + " c}") << QStringLiteral("abc");
        QTest::newRow("control characters") << QByteArray("{\\rtf1 a\x01"
                                                          "b\tc\\u7?d}")
                                            << QStringLiteral("ab\tcd");
        // Counting the outer group, this nests exactly kRtfMaxGroupDepth levels deep, and it is
        // still read.
        QTest::newRow("nesting at the limit")
            << QByteArray("{\\rtf1 ") + QByteArray(kRtfMaxGroupDepth - 1, '{') + "x" +
                   QByteArray(kRtfMaxGroupDepth, '}')
            << QStringLiteral("x");
    }
    void text() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        QTextDocument doc;
        QString error;
        QVERIFY2(Read(rtf, doc, &error), qPrintable(error));
        QCOMPARE(RawText(doc), text);
    }

    void refused_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("plain text") << QByteArray("hello");
        QTest::newRow("other braces") << QByteArray("{\\rtx1 hello}");
        // Text before the overflow is read, yet the document must still end up empty.
        QTest::newRow("nested too deeply")
            << QByteArray("{\\rtf1 read before the damage\\par ") + QByteArray(kRtfMaxGroupDepth + 1, '{');
    }
    void refused() {
        QFETCH(QByteArray, data);
        QTextDocument doc;
        // The document starts non-empty so the test can see that a refused read clears it.
        doc.setPlainText(QStringLiteral("old"));
        QString error;
        QVERIFY(!Read(data, doc, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(doc.isEmpty()); // nothing half-read is left behind
    }

    void tablesAreBounded() {
        // Far more fonts and colours than are kept; the ones beyond the limits are ignored.
        QByteArray rtf = "{\\rtf1{\\fonttbl";
        for (int i = 0; i < kRtfMaxFonts + 100; ++i)
            rtf += "{\\f" + QByteArray::number(i) + " Font" + QByteArray::number(i) + ";}";
        rtf += "}{\\colortbl;";
        // All the colours are the same, so any index that was kept reads as #010203.
        for (int i = 0; i < kRtfMaxColors + 100; ++i)
            rtf += "\\red1\\green2\\blue3;";
        // \f5 is within the limit. An index past kRtfMaxFonts was never stored, so run b has no
        // FontN family. A \cf past the colour limit falls back to auto.
        rtf += "}\\f5 a\\f" + QByteArray::number(kRtfMaxFonts + 50) + " b\\cf4000 c\\cf" +
               QByteArray::number(kRtfMaxColors + 50) + " d}";
        QTextDocument doc;
        QVERIFY(Read(rtf, doc));
        const QStringList runs = Runs(doc);
        QCOMPARE(runs.size(), 4);
        QVERIFY(runs[0].startsWith(QLatin1String("a|Font5|")));
        QVERIFY(!runs[1].contains(QLatin1String("Font")));
        QVERIFY(runs[2].endsWith(QLatin1String("#010203")));
        QVERIFY(runs[3].endsWith(QLatin1String("auto")));
    }

    void roundTrip_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::newRow("rich-text starting text") << QByteArray(kRichTextSample);
        QTest::newRow("text-art starting text") << QByteArray(kTextArtSample);
        QTest::newRow("formats") << QByteArray(
            R"({\rtf1{\fonttbl{\f0 Arial;}{\f1 Courier New;}}{\colortbl;\red255\green0\blue0;\red0\green0\blue255;})"
            R"(\f0\fs18 a\b b\i c\ul d\strike e\super f\sub g\nosupersub\cf1 h\highlight2 i\f1\fs56 j\plain k})");
        QTest::newRow("alignment and indents") << QByteArray(
            R"({\rtf1\pard\qc\li720\ri360\fi-180\sb120\sa240 A\par\pard\qr B\par\pard\qj C\par\pard\fs40\par D})");
        QTest::newRow("unicode") << QByteArray(
            R"({\rtf1 \u1055?\u1088?\u1080?\u1074?\u1077?\u1090? \u-10179?\u-8704? \u12354?\u-28605?})");
        QTest::newRow("code-page bytes") << QByteArray(
            R"({\rtf1\ansi\ansicpg1251{\fonttbl{\f0\fcharset0 Arial;}{\f1\fcharset128 MS Mincho;}}\'cf\f0\'80\'e9\f1\'82\'a0})");
        // Escaped text that looks like an RTF header must stay plain text; \- and \_ are also
        // carried through.
        QTest::newRow("escapes, tabs and line breaks")
            << QByteArray(R"({\rtf1 a\\b\{c\}\tab d\line e\~f\-g\_h; \{\rtf1\}})");
        QTest::newRow("empty document") << QByteArray(R"({\rtf1})");
    }
    // What is read is written so that it reads back the same, and writes the same again.
    void roundTrip() {
        QFETCH(QByteArray, rtf);
        QTextDocument first, second;
        QVERIFY(Read(rtf, first));
        const std::string written = WriteRtf(first);
        for (unsigned char c : written)
            QVERIFY2(c >= 0x20 ? c < 0x7F : c == '\n', written.c_str());
        QString error;
        QVERIFY2(ReadRtf(written, second, {}, &error), qPrintable(error));
        QCOMPARE(RawText(second), RawText(first));
        QCOMPARE(Runs(second), Runs(first));
        QCOMPARE(Paragraphs(second), Paragraphs(first));
        // Writing the reread document gives the same bytes, so the output is a fixed point.
        QCOMPARE(WriteRtf(second), written);
        // Written straight from what was read, as a merge writes its texts, it is the same RTF.
        TRtfContent content;
        QVERIFY(ParseRtf(std::string_view(rtf.constData(), std::size_t(rtf.size())), content));
        // ParseRtf fills a TRtfContent without any QTextDocument; writing it with the first
        // document's default font must give the same bytes as writing the document itself.
        QCOMPARE(WriteRtf(content, first.defaultFont()), written);
    }
};

QTEST_MAIN(TestRtf)
#include "tst_rtf.moc"
