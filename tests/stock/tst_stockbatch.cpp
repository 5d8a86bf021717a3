// zarvello-batch's stock commands run as a separate program: the catalogue listed and searched, one
// product shown, a product's body written as a label body file, and the errors.
#include "document/ProjectFile.h"
#include "document/oMediaBody.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "../batch/BatchRun.h"

using fixture::TRun;

namespace {

// Build folder from the ZV_BUILD_DIR compile definition; bodyWritesALabelBodyFile starts the batch
// executable directly from here to read back the file it wrote.
const QString kBuild = QStringLiteral(ZV_BUILD_DIR);
// Fixture folder; only its bad subfolder is used here, copied into the temporary user folder by
// userTemplatesAndTheirWarnings.
const QString kData = QStringLiteral(ZV_SOURCE_DIR "/tests/stock/data");

} // namespace

// Each test runs the batch program as a child process and checks its exit code, standard output
// and standard error. QtTest runs the private slots in declaration order, so the user-template
// test, being last, cannot add products or warnings to the earlier runs.
class TestStockBatch : public QObject {
    Q_OBJECT
    QTemporaryDir home_;

    // Prepends "stock" so every call is a stock sub-command, and copies the whole system
    // environment, changing only XDG_DATA_HOME so the program's user template folder lies inside
    // home_.
    TRun Batch(const QStringList& Args) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), home_.path());
        return fixture::Batch(QStringList{QStringLiteral("stock")} + Args, {}, env);
    }

    // The user template folder that follows from the XDG_DATA_HOME override; the catalogue test
    // asserts the same relative path for TStockCatalogue::UserFolder().
    QString UserFolder() const { return home_.filePath(QStringLiteral("zarvello/templates")); }

  private slots:
    // Every Batch call points XDG_DATA_HOME at home_, so a failed temporary folder would make all
    // later runs meaningless.
    void initTestCase() { QVERIFY(home_.isValid()); }

    void listsOurStockFirstThenTheDatabase() {
        const TRun r = Batch({QStringLiteral("list")});
        QCOMPARE(r.Code, 0);
        QVERIFY2(r.Err.isEmpty(), r.Err.constData());
        // Output is one product per line; SkipEmptyParts drops the empty piece after the final
        // newline.
        const QStringList lines = QString::fromUtf8(r.Out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // More than 1700 lines can only come from the installed database, so this also proves the
        // database was found.
        QVERIFY(lines.size() > 1700);
        // Our own bodies beside the program, by name.
        QVERIFY2(lines.first().startsWith(
                     QStringLiteral("Zarvello A4 sheet 210 x 297 mm: our own stock, 1 per sheet")),
                 qPrintable(lines.first()));
        // The plain line format: key, em dash, description, then shape, count per sheet, label
        // size in mm with a multiplication sign, and the paper name with its size.
        QVERIFY(lines.contains(QStringLiteral("Avery 5160 \u2014 Address Labels: rectangle, 30 per sheet, "
                                              "66.68 \u00D7 25.4 mm, US Letter (215.9 \u00D7 279.4 mm)")));
    }

    void searchAsJson() {
        // Every word must match, so the two words narrow the result to one maker's disc products;
        // the loop below checks the Brand of every result, not only the one looked for.
        const TRun r = Batch({QStringLiteral("list"), QStringLiteral("--search"), QStringLiteral("sigel cd"),
                              QStringLiteral("--json")});
        QCOMPARE(r.Code, 0);
        // If standard output is not valid JSON, the document is null, the object empty and the
        // Products array empty, so the check below fails.
        const QJsonObject root = QJsonDocument::fromJson(r.Out).object();
        const QJsonArray products = root[QLatin1String("Products")].toArray();
        QVERIFY(!products.isEmpty());
        bool found = false;
        for (const QJsonValue& v : products) {
            const QJsonObject p = v.toObject();
            QCOMPARE(p[QLatin1String("Brand")].toString(), QStringLiteral("Sigel"));
            if (p[QLatin1String("Part")].toString() == QLatin1String("LA 505")) {
                found = true;
                QCOMPARE(p[QLatin1String("Shape")].toString(), QStringLiteral("disc"));
                QCOMPARE(p[QLatin1String("Count")].toInt(), 2);
                // A radius of 58.5 mm gives the 117 mm width that bodyWritesALabelBodyFile reads
                // back from the written body.
                QCOMPARE(p[QLatin1String("Radius")].toDouble(), 58.5);
                QCOMPARE(p[QLatin1String("Hole")].toDouble(), 8.5);
                QCOMPARE(p[QLatin1String("Kind")].toString(), QStringLiteral("CD/DVD"));
                QCOMPARE(p[QLatin1String("Paper")].toObject()[QLatin1String("Name")].toString(),
                         QStringLiteral("A4"));
            }
        }
        QVERIFY(found);
        // The Warnings key is empty because no user templates exist yet at this point in the run.
        QVERIFY(root[QLatin1String("Warnings")].toArray().isEmpty());
    }

    void showGivesTheOrigins() {
        const TRun r =
            Batch({QStringLiteral("show"), QStringLiteral("hama 50151"), QStringLiteral("--json")});
        QCOMPARE(r.Code, 0);
        const QJsonObject p = QJsonDocument::fromJson(r.Out).object();
        QCOMPARE(p[QLatin1String("Key")].toString(), QStringLiteral("Hama 50151"));
        const QJsonArray origins = p[QLatin1String("Origins")].toArray();
        QCOMPARE(origins.size(), 24);
        QCOMPARE(origins[1].toObject()[QLatin1String("X")].toDouble(), 62.0); // 16 + 46
        // The last of the 24 origins, index 23; its Y of 248.5 matches the last origin expected
        // for the same product in the catalogue test.
        QCOMPARE(origins[23].toObject()[QLatin1String("Y")].toDouble(), 248.5);

        const TRun text = Batch({QStringLiteral("show"), QStringLiteral("Avery 5160")});
        QCOMPARE(text.Code, 0);
        // The text form lists each origin numbered from 1 and rounded to two decimals: the 30th at
        // 145.25625, 241.3 mm prints as 145.26, 241.3.
        QVERIFY(text.Out.contains("  30: 145.26, 241.3\n"));
    }

    void bodyWritesALabelBodyFile() {
        QTemporaryDir out;
        // Written into its own temporary folder, removed when out goes out of scope.
        const QString file = out.filePath(QStringLiteral("cd.zvt"));
        const TRun r =
            Batch({QStringLiteral("body"), QStringLiteral("Sigel LA 505"), QStringLiteral("-o"), file});
        QCOMPARE(r.Code, 0);
        const auto body = LoadBody(file);
        // Width is the disc's diameter, 2 × 58.5 = 117 mm.
        QCOMPARE(body->Width, 117.f);
        QCOMPARE(body->OriginCount(), 2);
        // The second of the two origins; its Y of 159 is the same last origin the catalogue test
        // expects for this product.
        QCOMPARE(QPointF(body->OriginAt(1).X, body->OriginAt(1).Y), QPointF(45, 159));
        QCOMPARE(body->ProductName, QStringLiteral("Sigel LA 505 \u2014 CD/DVD labels"));
        QCOMPARE(body->PaperName, QStringLiteral("A4"));
        // Outside, ring and hole: two figures of clipping, the margin's two guides.
        QCOMPARE(body->ClipperCount(), 2);
        QCOMPARE(body->DrawCount(), 2);

        // The written file is a label body file as the other commands know them.
        QProcess info;
        // Started directly, without the XDG_DATA_HOME override, to show the file can be read
        // without the stock catalogue; the wait allows up to 60 seconds.
        info.start(kBuild + QStringLiteral("/zarvello-batch"), {QStringLiteral("info"), file});
        QVERIFY(info.waitForFinished(60000));
        QVERIFY(info.readAllStandardOutput().contains("product \"Sigel LA 505"));
    }

    // Each row gives the arguments after "stock", the expected exit code and a fragment of
    // standard error: 1 for wrong usage, 3 for an output that cannot be written.
    void errors_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("no sub-command") << QStringList() << 1 << "stock needs list, show or body";
        QTest::newRow("unknown sub-command") << QStringList{"sell"} << 1 << "unknown stock command";
        QTest::newRow("unknown product")
            << QStringList{"show", "Nobody 0000"} << 1 << "no label product \"Nobody 0000\"";
        QTest::newRow("body without -o") << QStringList{"body", "Avery 5160"} << 1 << "needs -o FILE.zvt";
        QTest::newRow("search with show")
            << QStringList{"show", "Avery 5160", "--search", "x"} << 1 << "--search belongs to stock list";
        // The message checked is only the path itself, so any error text that names the file
        // passes.
        QTest::newRow("unwritable output")
            << QStringList{"body", "Avery 5160", "-o", "/nonexistent-folder/a.zvt"} << 3
            << "/nonexistent-folder/a.zvt";
    }
    void errors() {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, message);
        const TRun r = Batch(args);
        QCOMPARE(r.Code, code);
        QVERIFY2(QString::fromUtf8(r.Err).contains(message), r.Err.constData());
        // Every error, whatever its code, starts with the program name and a colon.
        QVERIFY(r.Err.startsWith("zarvello-batch: "));
    }

    // The user's templates join the list; the faults of theirs are warnings, one line each.
    void userTemplatesAndTheirWarnings() {
        // Creates the user template folder under the temporary home; mkpath also succeeds if it
        // already exists.
        QVERIFY(QDir().mkpath(UserFolder()));
        for (const QString& name : {QStringLiteral("bad-products.xml"), QStringLiteral("broken.xml")})
            QVERIFY(QFile::copy(kData + QStringLiteral("/bad/") + name, UserFolder() + u'/' + name));
        // Searching for "fixture" keeps the database's products out of the output, so only the
        // copied fixtures can appear.
        const TRun r = Batch({QStringLiteral("list"), QStringLiteral("--search"), QStringLiteral("fixture")});
        // The copies are removed before any assertion, since a failing QCOMPARE or QVERIFY returns
        // from the test at once and would skip a later removal.
        for (const QString& name : {QStringLiteral("bad-products.xml"), QStringLiteral("broken.xml")})
            QFile::remove(UserFolder() + u'/' + name);
        QCOMPARE(r.Code, 0);
        const QStringList out = QString::fromUtf8(r.Out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Only the two good products of bad-products.xml survive; every other template in the
        // copied files is rejected.
        QCOMPARE(out.size(), 2);
        QVERIFY(
            out[0].startsWith(QStringLiteral("Fixture GOOD1 \u2014 Good labels: rectangle, 6 per sheet")));
        QVERIFY(out[1].startsWith(QStringLiteral("Fixture GOOD2 \u2014 Good labels")));
        const QStringList err = QString::fromUtf8(r.Err).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Only broken.xml is copied among the bad files, so the warnings are the 14 bad templates
        // of bad-products.xml plus one line for the broken file.
        QCOMPARE(err.size(), 14 + 1);
        // Each warning names the file it came from, and both files were read from the user folder,
        // so each line starts with that path.
        for (const QString& line : err)
            QVERIFY2(line.startsWith(QStringLiteral("zarvello-batch: warning: ") + UserFolder()),
                     qPrintable(line));
    }
};

QTEST_GUILESS_MAIN(TestStockBatch)
#include "tst_stockbatch.moc"
