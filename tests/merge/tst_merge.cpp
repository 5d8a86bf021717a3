// Merge data and merge fields: the CSV reader over the shapes real spreadsheet exports take and the
// damage they suffer, and the fields of plain and rich text.
#include "merge/CsvReader.h"
#include "merge/MergeFields.h"
#include "merge/MergeObjects.h"
#include "merge/MergeRun.h"

#include "objects/ShapeActions.h"
#include "objects/oDrawImage.h"
#include "objects/oDrawObject.h"
#include "text/oDrawRichText.h"
#include "text/oDrawText.h"
#include "text/oDrawTextArt.h"

#include "richtext/RtfReader.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Everything one pass of the reader produced: the rows it returned, plus the columns, error,
// warnings and separator it reports once reading has stopped.
struct TRead {
    QStringList Columns;
    QList<QStringList> Rows;
    QString Error;
    QStringList Warnings;
    QChar Separator;
};

// Runs the reader over bytes in memory. It reads rows until Next gives an empty optional, and only
// then collects columns, error and warnings, so these describe the state after the last row,
// including an error that ended the loop. Rows returned before such an error stay in the result;
// the unterminated quote case expects "1|2" to survive.
TRead ReadAll(const QByteArray& Bytes, const TCsvOptions& Options = {}) {
    QBuffer buffer;
    buffer.setData(Bytes);
    buffer.open(QIODevice::ReadOnly);
    TCsvReader reader(buffer, Options);
    TRead out;
    // When Start fails no row is read, but the fields below are still filled in, which is how the
    // empty-file and not-text cases see their error.
    if (reader.Start())
        while (std::optional<QStringList> row = reader.Next())
            out.Rows << *row;
    out.Columns = reader.Columns();
    out.Error = reader.Error();
    out.Warnings = reader.Warnings();
    out.Separator = reader.Separator();
    return out;
}

// Rows as one string each, fields joined by '|'.
QStringList Flat(const QList<QStringList>& Rows) {
    // Joining keeps empty fields visible: a row {"4", ""} flattens to "4|", while {"4"} flattens
    // to "4".
    QStringList out;
    for (const QStringList& r : Rows)
        out << r.join(QLatin1Char('|'));
    return out;
}

} // namespace

// Qt Test runs each private slot as a test. A slot named with a _data suffix fills the table of
// rows for the slot of the same name, which reads each column with QFETCH.
class TestMerge : public QObject {
    Q_OBJECT

  private slots:
    // An empty error means the read must succeed. An empty warning means there must be no warnings
    // at all; otherwise exactly that one warning must be reported.
    void csv_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<bool>("header");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("warning");
        // The encoding travels through the table as an int and is turned back into a TTextEncoding
        // in csv().
        const int utf8 = int(TTextEncoding::teUtf8), ansi = int(TTextEncoding::teWindows1252);
        QTest::newRow("comma with a header")
            << QByteArray("Name,City\nAnna,Oslo\nBo,Rome\n") << utf8 << true << ","
            << QStringList{"Name", "City"} << QStringList{"Anna|Oslo", "Bo|Rome"} << ""
            << "";
        QTest::newRow("quotes, doubled quotes, separators inside")
            << QByteArray("Name,Note\n\"Smith, J.\",\"He said \"\"hi\"\"\"\n") << utf8 << true << ","
            << QStringList{"Name", "Note"} << QStringList{"Smith, J.|He said \"hi\""} << ""
            << "";
        QTest::newRow("line break inside quotes, CRLF")
            << QByteArray("A,B\r\n\"1\r\n2\",x\r\nlast,y") << utf8 << true << "," << QStringList{"A", "B"}
            << QStringList{"1\n2|x", "last|y"} << ""
            << "";
        // The separator is found from the data, so "2,5" stays one field once ';' is chosen.
        QTest::newRow("semicolons found") << QByteArray("a;b;c\n1;2,5;3\n") << utf8 << true << ";"
                                          << QStringList{"a", "b", "c"} << QStringList{"1|2,5|3"} << ""
                                          << "";
        QTest::newRow("tabs found") << QByteArray("a\tb\n1\t2\n") << utf8 << true << "\t"
                                    << QStringList{"a", "b"} << QStringList{"1|2"} << ""
                                    << "";
        QTest::newRow("colons found") << QByteArray("a:b\n1:2\n") << utf8 << true << ":"
                                      << QStringList{"a", "b"} << QStringList{"1|2"} << ""
                                      << "";
        QTest::newRow("UTF-8 with a byte-order mark")
            << QByteArray("\xEF\xBB\xBFName\n\xC3\x85se\n") << utf8 << true << "," << QStringList{"Name"}
            << QStringList{QStringLiteral("Åse")} << ""
            << "";
        QTest::newRow("Windows-1252")
            << QByteArray("Name\n\x80uro caf\xE9 \x93quoted\x94\n") << ansi << true << ","
            << QStringList{"Name"} << QStringList{QStringLiteral("€uro café “quoted”")} << ""
            << "";
        QTest::newRow("no header") << QByteArray("1,2,3\n4,5\n") << utf8 << false << ","
                                   << QStringList{"1", "2", "3"} << QStringList{"1|2|3", "4|5"} << ""
                                   << "";
        // Row "1,2,3" has three fields for two columns and is dropped, with its line named in the
        // warning. The short row "4" comes out as "4|", with an empty second field.
        QTest::newRow("ragged rows")
            << QByteArray("a,b\n1,2,3\n4\n5,6\n") << utf8 << true << "," << QStringList{"a", "b"}
            << QStringList{"4|", "5|6"} << ""
            << "1 row had more fields than there are columns and was left out (line 2).";
        // The lines after "a" are two empty ones, then "1", one more empty one, then "2", for a
        // count of 3. The final newline does not count as an empty line.
        QTest::newRow("empty lines") << QByteArray("a\n\n\n1\n\n2\n") << utf8 << true << ","
                                     << QStringList{"a"} << QStringList{"1", "2"} << ""
                                     << "3 empty lines were skipped.";
        // All 100000 newlines after the header line count as empty lines.
        QTest::newRow("100,000 empty lines")
            << QByteArray("a\n") + QByteArray(100000, '\n') + QByteArray("1\n") << utf8 << true << ","
            << QStringList{"a"} << QStringList{"1"} << ""
            << "100000 empty lines were skipped.";
        QTest::newRow("unterminated quote")
            << QByteArray("a,b\n1,2\n3,\"open\nmore\n") << utf8 << true << "," << QStringList{"a", "b"}
            << QStringList{"1|2"} << "Line 3: a quoted field is not closed."
            << "";
        // The explicit length of 16 keeps the zero bytes, which the literal alone would cut off.
        QTest::newRow("not text") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << utf8 << true << ","
                                  << QStringList() << QStringList() << "Line 3: the file is not text"
                                  << "";
        QTest::newRow("empty file") << QByteArray() << utf8 << true << "," << QStringList() << QStringList()
                                    << "Line 1: the file holds no line of column names."
                                    << "";
        // 10 << 20 is 10485760 characters in a single quoted field, well over the 1000000 limit
        // named in the error, so no row comes back.
        QTest::newRow("a 10 MB field")
            << QByteArray("a\n\"") + QByteArray(10 << 20, 'x') + QByteArray("\"\n") << utf8 << true << ","
            << QStringList{"a"} << QStringList() << "Line 2: a field is longer than 1000000 characters."
            << "";
    }

    // An expected error is matched as a prefix, so the reader may add detail after it. Columns and
    // separator are compared only when no error is expected.
    void csv() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, encoding);
        QFETCH(bool, header);
        QFETCH(QString, separator);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, rows);
        QFETCH(QString, error);
        QFETCH(QString, warning);
        TCsvOptions options;
        options.Encoding = TTextEncoding(encoding);
        options.Header = header;
        const TRead r = ReadAll(bytes, options);
        QCOMPARE(Flat(r.Rows), rows);
        if (error.isEmpty()) {
            QCOMPARE(r.Error, QString());
            QCOMPARE(r.Columns, columns);
            // The expected separator is stored as a one-character string; its first character is
            // compared with the reader's QChar.
            QCOMPARE(r.Separator, separator[0]);
        } else {
            QVERIFY2(r.Error.startsWith(error), qPrintable(r.Error));
        }
        if (warning.isEmpty())
            QVERIFY(r.Warnings.isEmpty());
        else
            QCOMPARE(r.Warnings, QStringList{warning});
    }

    // A separator given in the options is used as it is rather than found from the data, so the
    // commas stay inside fields: "a,b" is one column.
    void chosenSeparatorWins() {
        TCsvOptions o;
        o.Separator = QLatin1Char(';');
        const TRead r = ReadAll("a,b;c\n1,2;3\n", o);
        QCOMPARE(r.Columns, (QStringList{"a,b", "c"}));
        QCOMPARE(Flat(r.Rows), QStringList{"1,2|3"});
    }

    // Each row is merged with the record built in text(): Name is Anna, City is Oslo, Title is
    // empty. Names match in any case, ${1} numbers the columns from 1, and a ":=" default is used
    // only when the value is empty.
    void text_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("merged");
        QTest::addColumn<QStringList>("unknown");
        QTest::newRow("a field") << "Dear ${Name},"
                                 << "Dear Anna," << QStringList();
        QTest::newRow("any case of the name") << "${name} in ${CITY}"
                                              << "Anna in Oslo" << QStringList();
        QTest::newRow("numbered fields") << "${1}/${2}"
                                         << "Anna/Oslo" << QStringList();
        QTest::newRow("default for an empty value") << "${Title:=Customer} ${Name}"
                                                    << "Customer Anna" << QStringList();
        QTest::newRow("default not used") << "${City:=Nowhere}"
                                          << "Oslo" << QStringList();
        // In the merged text the backslash is dropped and the dollar or field that follows it
        // stays literal.
        QTest::newRow("escaped dollar") << "Price \\$5, \\${Name}"
                                        << "Price $5, ${Name}" << QStringList();
        // A dollar not followed by a brace stays as it is, so only the second one starts the
        // field.
        QTest::newRow("a dollar before a field") << "$${Name}"
                                                 << "$Anna" << QStringList();
        // Unknown fields merge to nothing, so only the spaces are left around "Anna". Each name is
        // reported once, even though Zip appears twice.
        QTest::newRow("unknown names") << "${Zip} ${Name} ${Zip} ${Phone}"
                                       << " Anna  " << QStringList{"Phone", "Zip"};
        // A field with no closing brace is left as it is and is not reported as unknown.
        QTest::newRow("unclosed field") << "${Name"
                                        << "${Name" << QStringList();
        QTest::newRow("no fields") << "Plain text $ 5"
                                   << "Plain text $ 5" << QStringList();
    }

    void text() {
        QFETCH(QString, text);
        QFETCH(QString, merged);
        QFETCH(QStringList, unknown);
        const TMergeRecord record({"Name", "City", "Title"}, {"Anna", "Oslo", ""});
        QSet<QString> missing;
        QCOMPARE(MergeText(text, record, &missing), merged);
        // QSet has no order, so the names are sorted before they are compared with the sorted
        // expectation.
        QStringList m(missing.begin(), missing.end());
        m.sort();
        QCOMPARE(m, unknown);
    }

    // The escaped "\${x}" is not a field. In "${Name}" the '$' is at index 6 and the '}' at 12, so
    // Start is 6 and End is 13, one past the brace.
    void findFields() {
        const QList<TMergeField> f = FindMergeFields(QStringLiteral("\\${x} ${Name} and ${Title:=Dr.}"));
        QCOMPARE(f.size(), 2);
        QCOMPARE(f[0].Name, QStringLiteral("Name"));
        QCOMPARE(f[0].Start, 6);
        QCOMPARE(f[0].End, 13);
        QVERIFY(!f[0].HasDefault);
        QCOMPARE(f[1].Name, QStringLiteral("Title"));
        QCOMPARE(f[1].Default, QStringLiteral("Dr."));
        QVERIFY(f[1].HasDefault);
    }

    // In rich text the value takes the format of the field's first character, also when the field
    // itself is split across formats; paragraphs stay apart.
    void richText() {
        // Braces and backslashes of the text are escaped in RTF.
        const QByteArray rtf =
            "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Hello \\b $\\{Na\\b0 me\\}!\\par"
            " \\i $\\{City\\}\\i0  and \\\\$\\{x\\}\\par}";
        // In the RTF the field "${Name}" begins in bold and ends after \b0, yet "Anna" is expected
        // all bold. The escaped "\\$" in the second paragraph keeps "${x}" as text.
        const TMergeRecord record({"Name", "City"}, {"Anna", "Oslo"});
        QByteArray out;
        QString error;
        QVERIFY2(MergeRtf(rtf, record, out, nullptr, &error), qPrintable(error));
        TRtfContent c;
        QVERIFY(ParseRtf(std::string_view(out.constData(), std::size_t(out.size())), c));
        // Positions used below: "Hello " is 0 to 5, "Anna" 6 to 9, "!" 10, "Oslo" 11 to 14, a
        // space at 15, and the "a" of "and" at 16.
        QCOMPARE(c.Text, QStringLiteral("Hello Anna!Oslo and ${x}"));
        QCOMPARE(c.Paragraphs.size(), 2u);
        // The format of each character, by its position.
        auto formatAt = [&c](int i) {
            for (const TRtfContent::Run& r : c.Runs)
                if (i < r.End)
                    return c.CharFormats[std::size_t(r.Format)];
            return QTextCharFormat();
        };
        for (int i = 6; i < 10; ++i) // "Anna"
            QCOMPARE(formatAt(i).fontWeight(), int(QFont::Bold));
        QCOMPARE(formatAt(10).fontWeight(), int(QFont::Normal)); // "!"
        for (int i = 11; i < 15; ++i)                            // "Oslo"
            QVERIFY(formatAt(i).fontItalic());
        QVERIFY(!formatAt(16).fontItalic());

        // Damaged rich text is refused and the output left alone.
        QByteArray untouched = "before";
        // The 2000 unmatched opening braces make MergeRtf return false; the output buffer keeps
        // its old bytes and an error text is set.
        QVERIFY(!MergeRtf("{\\rtf1 " + QByteArray(2000, '{'), record, untouched, nullptr, &error));
        QCOMPARE(untouched, QByteArray("before"));
        QVERIFY(!error.isEmpty());
    }

    // A version's objects merged with a record: the copy has the values, the version keeps its
    // fields, and order, layers and objects without fields are as they were.
    void objects() {
        // The shape and text kinds are registered before CreateObject is asked for objects of
        // those kinds.
        RegisterBasicShapeKinds();
        RegisterTextKinds();
        QTemporaryDir dir;
        // The 30 by 20 photo in the temporary directory is what "${Photo}" must resolve to. The 2
        // by 2 placeholder on the source picture tells the two images apart.
        QImage photo(30, 20, QImage::Format_ARGB32);
        photo.fill(Qt::blue);
        QVERIFY(photo.save(dir.filePath(QStringLiteral("anna.png"))));

        TDrawObjects source;
        // Objects are created in the order text, rich text, art, picture, box. The merged copy is
        // checked by the same indices, 0 to 4.
        auto* plain = static_cast<TDrawText*>(source.Items(source.CreateObject(okText)));
        plain->Text = QStringLiteral("To ${Name}");
        auto* rich = static_cast<TDrawRichText*>(source.Items(source.CreateObject(okRichText)));
        rich->Width = 60;
        rich->Height = 20;
        rich->SetRtfText("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 $\\{City\\}\\par}");
        auto* art = static_cast<TDrawTextArt*>(source.Items(source.CreateObject(okTextArt)));
        art->Width = 60;
        art->Height = 20;
        art->SetRtfText("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs40 $\\{Name\\}\\par}");
        auto* picture = static_cast<TDrawImage*>(source.Items(source.CreateObject(okPicture)));
        picture->FileName = QStringLiteral("${Photo}");
        picture->Image = std::make_unique<QImage>(2, 2, QImage::Format_ARGB32);
        TDrawObject* box = source.Items(source.CreateObject(okRectangle));
        source.Layers.Layer(1)->Visible = false;
        // The draw order differs from the creation order: the box, item 4, comes first and the
        // picture, item 3, comes last. The checks at 720 and 721 expect the copy to follow the
        // same order with its own objects.
        source.DrawOrder = {box, plain, rich, art, picture};

        QVERIFY(ObjectsHaveFields(source));
        QSet<QString> unknown;
        const TMergeRecord record({"Name", "City", "Photo"}, {"Anna", "Oslo", "anna.png"});
        const std::unique_ptr<TDrawObjects> merged = MergeObjects(source, record, dir.path(), &unknown);
        QVERIFY(unknown.isEmpty());
        QCOMPARE(merged->Count(), 5);
        QCOMPARE(static_cast<TDrawText*>(merged->Items(0))->Text, QStringLiteral("To Anna"));
        TRtfContent c;
        const QByteArray mergedRich = static_cast<TDrawRichText*>(merged->Items(1))->RtfText;
        QVERIFY(ParseRtf(std::string_view(mergedRich.constData(), std::size_t(mergedRich.size())), c));
        QCOMPARE(c.Text, QStringLiteral("Oslo"));
        const QByteArray mergedArt = static_cast<TDrawTextArt*>(merged->Items(2))->RtfText;
        QVERIFY(ParseRtf(std::string_view(mergedArt.constData(), std::size_t(mergedArt.size())), c));
        QCOMPARE(c.Text, QStringLiteral("Anna"));
        const auto* mergedPicture = static_cast<TDrawImage*>(merged->Items(3));
        QCOMPARE(mergedPicture->Image->size(), QSize(30, 20));
        QCOMPARE(mergedPicture->FileName, QStringLiteral("anna.png"));
        QCOMPARE(merged->DrawOrder[0], merged->Items(4));
        QCOMPARE(merged->DrawOrder[4], merged->Items(3));
        QVERIFY(!merged->Layers.Layer(1)->Visible);
        // The version keeps its fields.
        QCOMPARE(plain->Text, QStringLiteral("To ${Name}"));
        QCOMPARE(picture->Image->size(), QSize(2, 2));

        // A name the record lacks is reported.
        MergeObjects(source, TMergeRecord({"Name"}, {"Bo"}), dir.path(), &unknown);
        QCOMPARE(unknown, (QSet<QString>{"City", "Photo"}));
    }

    // A source must survive a trip through ToJson and FromJson unchanged, while "{}" and text that
    // is not JSON give an empty optional.
    void source() {
        TMergeSource s;
        s.FileName = QStringLiteral("data/people.csv");
        s.Options.Separator = QLatin1Char(';');
        s.Options.Encoding = TTextEncoding::teWindows1252;
        s.Options.Header = false;
        const std::optional<TMergeSource> back = TMergeSource::FromJson(s.ToJson());
        QVERIFY(back && *back == s);
        QVERIFY(!TMergeSource::FromJson("{}"));
        QVERIFY(!TMergeSource::FromJson("nonsense"));
        // Beside or below the project: relative, so that they move together; elsewhere absolute.
        QCOMPARE(TMergeSource::NameFor("/home/u/labels/data/people.csv", "/home/u/labels/cards.zvp"),
                 QStringLiteral("data/people.csv"));
        QCOMPARE(TMergeSource::NameFor("/home/u/other/people.csv", "/home/u/labels/cards.zvp"),
                 QStringLiteral("/home/u/other/people.csv"));
        QCOMPARE(TMergeSource::NameFor("/home/u/other/people.csv", QString()),
                 QStringLiteral("/home/u/other/people.csv"));
        // Path resolves the stored relative name against the directory of the project file.
        QCOMPARE(s.Path("/home/u/labels/cards.zvp"), QStringLiteral("/home/u/labels/data/people.csv"));
    }

    // The labels of a run: records, copies and sheet positions, as "record:sheet:position".
    void labels_data() {
        QTest::addColumn<qint64>("first");
        QTest::addColumn<qint64>("last");
        QTest::addColumn<QList<qint64>>("skipped");
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("collate");
        QTest::addColumn<QString>("copiesColumn");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("labels");
        QTest::addColumn<QString>("warning");
        const QList<qint64> none;
        QTest::newRow("every record")
            << 1LL << -1LL << none << 1 << false << "" << 1 << "1:0:0 2:0:1 3:0:2 4:1:0 5:1:1"
            << "";
        QTest::newRow("a range, one unticked, from position 2")
            << 2LL << 4LL << QList<qint64>{3} << 1 << false << "" << 2 << "2:0:1 4:0:2"
            << "";
        // Without collation each record's copies come one after another; collated, the whole range
        // is printed once and then again.
        QTest::newRow("two copies each")
            << 4LL << -1LL << none << 2 << false << "" << 1 << "4:0:0 4:0:1 5:0:2 5:1:0"
            << "";
        QTest::newRow("two copies collated")
            << 4LL << -1LL << none << 2 << true << "" << 1 << "4:0:0 5:0:1 4:0:2 5:1:0"
            << "";
        // With a column, its counts are used: Anna twice, Bo's 0 prints none, and Cy's "x" prints
        // once and is the one record in the warning. Dag's empty count prints once without being
        // counted. Starting at position 3 puts the first label at 0:2.
        QTest::newRow("copies from a column")
            << 1LL << -1LL << none << 1 << false << "Qty" << 3 << "1:0:2 1:1:0 3:1:1 4:1:2 5:2:0"
            << "1 of the copy counts in \"Qty\" were no whole numbers from 0 to 10000; those records printed "
               "once (the "
               "first is record 3).";
        // The column name matches in any case. Collated, every record with a copy prints in the
        // first pass, and only Anna's second copy follows.
        QTest::newRow("copies from a column, collated")
            << 1LL << -1LL << none << 1 << true << "qty" << 1 << "1:0:0 3:0:1 4:0:2 5:1:0 1:1:1"
            << "1 of the copy counts in \"qty\" were no whole numbers from 0 to 10000; those records printed "
               "once (the "
               "first is record 3).";
    }

    // Each label carries both values of its record. The run must end without an error and with
    // exactly the expected warnings.
    void labels() {
        QFETCH(qint64, first);
        QFETCH(qint64, last);
        QFETCH(QList<qint64>, skipped);
        QFETCH(int, copies);
        QFETCH(bool, collate);
        QFETCH(QString, copiesColumn);
        QFETCH(int, start);
        QFETCH(QString, labels);
        QFETCH(QString, warning);
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("data.csv"));
        QFile f(data);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Name,Qty\nAnna,2\nBo,0\nCy,x\nDag,\nEd,1\n");
        f.close();
        TMergeChoice c;
        c.First = first;
        c.Last = last;
        c.Skipped = QSet<qint64>(skipped.begin(), skipped.end());
        c.Copies = copies;
        c.Collate = collate;
        c.CopiesColumn = copiesColumn;
        c.StartPosition = start;
        c.PositionsPerSheet = 3;
        TMergeLabels run(data, {}, c);
        QVERIFY(run.Start());
        QStringList got;
        while (std::optional<TMergeLabel> l = run.Next()) {
            QCOMPARE(l->Values.size(), 2);
            got << QStringLiteral("%1:%2:%3").arg(l->Record).arg(l->Sheet).arg(l->Position);
        }
        QCOMPARE(run.Error(), QString());
        QCOMPARE(got.join(QLatin1Char(' ')), labels);
        QCOMPARE(run.Warnings(), warning.isEmpty() ? QStringList() : QStringList{warning});
    }

    void runErrors() {
        TMergeChoice c;
        TMergeLabels missing(QStringLiteral("/nonexistent/data.csv"), {}, c);
        QVERIFY(!missing.Start());
        QVERIFY2(missing.Error().startsWith(QStringLiteral("Cannot read the data file")),
                 qPrintable(missing.Error()));
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("d.csv")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Name\nAnna\n\"open\n");
        f.close();
        c.CopiesColumn = QStringLiteral("Qty");
        TMergeLabels noColumn(f.fileName(), {}, c);
        QVERIFY(!noColumn.Start());
        QCOMPARE(noColumn.Error(), QStringLiteral("The data has no column \"Qty\" to take the copies from."));
        c.CopiesColumn.clear();
        TMergeLabels broken(f.fileName(), {}, c);
        QVERIFY(broken.Start());
        QVERIFY(broken.Next());
        QVERIFY(!broken.Next());
        QCOMPARE(
            broken.Error(),
            QStringLiteral("The data file \"d.csv\" cannot be read. Line 3: a quoted field is not closed."));
    }
};

// The moc output is included because TestMerge declares Q_OBJECT inside this source file.
QTEST_MAIN(TestMerge)
#include "tst_merge.moc"
