// zarvello-batch merge and export --sheet run as a separate program: records onto as many sheets as
// they take (read back from the PDF with pdftotext), pictures per label, standard input, the exit
// codes of bad requests, and a sheet plan with its backs (read back with pdftoppm).
#include "../printing/SheetFixtures.h"
#include "BatchRun.h"

#include "document/ProjectFile.h"
#include "objects/ShapeActions.h"
#include "text/oDrawTextArt.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using fixture::Batch;
using fixture::TRun;

// The test class for zarvello-batch. QtTest runs initTestCase first and then the other slots in
// the order they are declared. Every slot reads the project and the CSV file that initTestCase
// writes into tmp_.
class TestBatchSheets : public QObject {
    Q_OBJECT

    QTemporaryDir tmp_;
    // These are absolute paths inside tmp_, set once in initTestCase. The project names its data
    // file only as "people.csv", so the project and the CSV must stay in the same folder.
    QString project_, data_;

  private slots:
    void initTestCase() {
        RegisterBasicShapeKinds();
        RegisterTextKinds();
        // This check runs before any file is written. It skips the whole class when pdftotext or
        // the other poppler tools are missing, because the page counts, names and pictures are all
        // read back with them.
        if (!fixture::HavePoppler() || QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("poppler-utils is not installed");
        QVERIFY(tmp_.isValid());
        data_ = tmp_.filePath(QStringLiteral("people.csv"));
        // 95 records fill four sheets of 30 positions. The sheet size follows from the "positions
        // 1 to 30" error row below.
        sheets::WriteAddresses(data_, 95);
        auto p = sheets::AddressProject(QStringLiteral("people.csv"));
        project_ = tmp_.filePath(QStringLiteral("addresses.zvp"));
        // SaveProject takes no path, so FileName has to be set before the call.
        p->FileName = project_;
        SaveProject(*p);
    }

    void mergeToPdf_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("start");
        // This row's pages column is worked out as follows. Records 1-20 take 2, 3, 1, … copies,
        // which is 6 for each three records, so 36 + 2 + 3 = 41 labels. Starting at position 30
        // leaves 29 places empty, so 70 places fill 3 sheets.
        QTest::addColumn<int>("copies"); // 0: from the column Qty (1 + record % 3)
        QTest::addColumn<bool>("stdinData");
        QTest::addColumn<int>("pages");
        QTest::newRow("every record") << 1 << 95 << 1 << 1 << false << 4;
        // 190 labels after 3 empty places take 193 places, which rounds up to 7 sheets.
        QTest::newRow("from position 4, two copies") << 1 << 95 << 4 << 2 << false << 7;
        QTest::newRow("records 10-40 from standard input") << 10 << 40 << 1 << 1 << true << 2;
        QTest::newRow("copies from a column, from position 30") << 1 << 20 << 30 << 0 << false << 3;
    }

    // Every label's name is the right record at the right place of the right page.
    void mergeToPdf() {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(int, start);
        QFETCH(int, copies);
        QFETCH(bool, stdinData);
        QFETCH(int, pages);
        // The data tag goes into the file name, so each row writes a PDF of its own and no row
        // reads an earlier row's output.
        const QString out = tmp_.filePath(QStringLiteral("merge-%1.pdf").arg(QTest::currentDataTag()));
        QStringList args{QStringLiteral("merge"), project_, QStringLiteral("-o"), out};
        // Only options that differ from the defaults are passed, so the "every record" row runs
        // the bare command.
        if (first != 1 || last != 95)
            args << QStringLiteral("--records") << QStringLiteral("%1-%2").arg(first).arg(last);
        if (start != 1)
            args << QStringLiteral("--start") << QString::number(start);
        if (copies == 0)
            args << QStringLiteral("--copies-field") << QStringLiteral("Qty");
        else if (copies != 1)
            args << QStringLiteral("--copies") << QString::number(copies);
        QByteArray input;
        if (stdinData) {
            QFile f(data_);
            QVERIFY(f.open(QIODevice::ReadOnly));
            input = f.readAll();
            // "-" makes the program read the records from standard input. The file path is not
            // given, so the bytes fed in are the only source.
            args << QStringLiteral("--data") << QStringLiteral("-");
        }
        const TRun r = Batch(args, input);
        QVERIFY2(r.Code == 0, r.Err.constData());

        const auto expected = sheets::ExpectedNames(first, last, start, copies);
        // This checks that the fixture's expected pages agree with the table before the PDF itself
        // is compared.
        QCOMPARE(int(expected.size()), pages);
        qint64 labels = 0;
        for (const auto& page : expected)
            labels += qint64(page.size());
        // The summary line goes to standard error. Its label count is the sum of the names
        // expected on all pages.
        QVERIFY2(
            r.Err.contains(QStringLiteral("Merged %1 labels on %2 sheets").arg(labels).arg(pages).toUtf8()),
            r.Err.constData());
        QCOMPARE(fixture::PageCount(out), pages);
        for (int page = 0; page < pages; ++page)
            QCOMPARE(sheets::NamesByPosition(out, page + 1), expected[std::size_t(page)]);
    }

    // One picture per label, numbered from 1, each the label's size at the resolution asked.
    void mergeToPictures() {
        // The %04d in the output name asks for one numbered picture per label. A name without it
        // is refused; see the badRequests row.
        const QString pattern = tmp_.filePath(QStringLiteral("label-%04d.png"));
        const TRun r =
            Batch({QStringLiteral("merge"), project_, QStringLiteral("--records"), QStringLiteral("3-5"),
                   QStringLiteral("--dpi"), QStringLiteral("100"), QStringLiteral("-o"), pattern});
        QVERIFY2(r.Code == 0, r.Err.constData());
        for (int n = 1; n <= 3; ++n) {
            const QImage image(tmp_.filePath(QStringLiteral("label-%1.png").arg(n, 4, 10, QLatin1Char('0'))));
            // 63.5 mm / 25.4 × 100 = 250 px, and 25.4 mm / 25.4 × 100 = 100 px.
            QCOMPARE(image.size(), QSize(250, 100)); // 63.5 x 25.4 mm at 100 dpi
        }
        // Records 3-5 make exactly three labels, so a fourth file would mean extra output.
        QVERIFY(!QFile::exists(tmp_.filePath(QStringLiteral("label-0004.png"))));
    }

    void badRequests_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("says");
        const QString missing = QStringLiteral("/nonexistent/data.csv");
        // Missing inputs exit with 2, clashing or out-of-range options with 1, and an output that
        // cannot be written with 3. Each row also names a piece of text the message must contain.
        QTest::newRow("data file missing")
            << QStringList{QStringLiteral("--data"), missing} << 2 << "data.csv";
        QTest::newRow("no such copies column")
            << QStringList{QStringLiteral("--copies-field"), QStringLiteral("Count")} << 2 << "Count";
        QTest::newRow("copies twice") << QStringList{QStringLiteral("--copies"), QStringLiteral("2"),
                                                     QStringLiteral("--copies-field"), QStringLiteral("Qty")}
                                      << 1 << "not both";
        QTest::newRow("no record in the range")
            << QStringList{QStringLiteral("--records"), QStringLiteral("200-300")} << 1 << "no record";
        QTest::newRow("start beyond the sheet")
            << QStringList{QStringLiteral("--start"), QStringLiteral("31")} << 1 << "positions 1 to 30";
        QTest::newRow("picture name without a number")
            << QStringList{QStringLiteral("-o"), QStringLiteral("/tmp/label.png")} << 1 << "%04d";
        QTest::newRow("output folder missing")
            << QStringList{QStringLiteral("-o"), QStringLiteral("/nonexistent/out.pdf")} << 3 << "out.pdf";
        QTest::newRow("duplex belongs to export")
            << QStringList{QStringLiteral("--duplex"), QStringLiteral("long")} << 1 << "export --sheet";
    }

    void badRequests() {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, says);
        QStringList all{QStringLiteral("merge"), project_};
        // A default output path is added unless the row gives its own -o. This way each row fails
        // only for the reason it tests.
        if (!args.contains(QStringLiteral("-o")))
            all << QStringLiteral("-o") << tmp_.filePath(QStringLiteral("bad.pdf"));
        const TRun r = Batch(all + args);
        QCOMPARE(r.Code, code);
        QVERIFY2(r.Err.contains(says.toUtf8()), r.Err.constData());
    }

    // The plan's fronts where it puts them; with --duplex long each back follows its front at the
    // place mirrored left to right, its own design the right way round.
    void exportSheet() {
        // The cards project is saved to a file of its own, so the address project that the other
        // slots share is left unchanged.
        auto p = sheets::CardsProject();
        const QString file = tmp_.filePath(QStringLiteral("cards.zvp"));
        p->FileName = file;
        SaveProject(*p);
        const QString out = tmp_.filePath(QStringLiteral("cards.pdf"));
        TRun r =
            Batch({QStringLiteral("export"), file, QStringLiteral("--sheet"), QStringLiteral("-o"), out});
        QVERIFY2(r.Code == 0, r.Err.constData());
        QCOMPARE(fixture::PageCount(out), 1);
        // Without --duplex the export still succeeds, but it mentions the option on standard
        // error.
        QVERIFY(r.Err.contains("--duplex"));
        r = Batch({QStringLiteral("export"), file, QStringLiteral("--sheet"), QStringLiteral("--duplex"),
                   QStringLiteral("long"), QStringLiteral("-o"), out});
        QVERIFY2(r.Code == 0, r.Err.constData());
        // With --duplex long the backs make a second page.
        QCOMPARE(fixture::PageCount(out), 2);
        // CheckCards returns an empty string when the pages match, and otherwise a description of
        // what differs.
        const QString error = sheets::CheckCards(out, 1, 2, QPointF(0, 0));
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }
};

// The class declares Q_OBJECT inside a .cpp file, so the .moc include after QTEST_MAIN is needed
// for it to link.
QTEST_MAIN(TestBatchSheets)
#include "tst_batchsheets.moc"
