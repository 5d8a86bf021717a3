// The label stock catalogue on the installed template database and on hand-written fixtures: what
// loads, what is left out and why, the bodies made from the products, and where a body keeps its
// product and paper in a file.
#include "base/Log.h"
#include "document/CompoundFile.h"
#include "document/ProjectFile.h"
#include "document/oMediaBody.h"
#include "stock/StockCatalogue.h"

#include "../FakeTranslation.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

namespace {

// Folder of the hand-written fixture templates; the subfolders bad and good are loaded separately.
const QString kData = QStringLiteral(ZV_SOURCE_DIR "/tests/stock/data");

// The line of File holding Marker, counted from 1; 0 when there is none.
int LineOf(const QString& File, const QString& Marker) {
    QFile f(File);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // Splitting on '\n' gives list index i for text line i + 1, matching the line numbers the
    // catalogue writes in its warnings.
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].contains(Marker))
            return i + 1;
    return 0;
}

// Gathers all of the body's clip figures into one path; the odd-even fill rule turns an inner
// figure, such as a disc's hole, into a gap, so contains() is false inside it.
QPainterPath Outline(const TMediaBody& B) {
    QPainterPath p;
    B.AddClipperPath(p);
    p.setFillRule(Qt::OddEvenFill);
    return p;
}

// Reads the raw Properties stream of the Body storage in a saved body file. Opening goes root,
// then storage, then stream, and the || chain stops at the first failure, giving an empty array so
// a later comparison fails instead of dereferencing a null pointer.
QByteArray PropertiesBytes(const QString& File) {
    ComPtr<IStorage> root, body;
    ComPtr<IStream> stream;
    std::vector<std::uint8_t> data;
    if (FAILED(OpenCompoundFile(File, STGM_READ | STGM_SHARE_EXCLUSIVE, root)) ||
        FAILED(root->OpenStorage(QStringLiteral("Body"), STGM_READ | STGM_SHARE_EXCLUSIVE, body)) ||
        FAILED(body->OpenStream(QStringLiteral("Properties"), STGM_READ | STGM_SHARE_EXCLUSIVE, stream)) ||
        !ReadWholeStream(stream.Get(), data))
        return {};
    // Copies the stream's bytes into a QByteArray so they can be compared as hex.
    return QByteArray(reinterpret_cast<const char*>(data.data()), qsizetype(data.size()));
}

} // namespace

// Most database tests share database_, loaded once in initTestCase; the fixture tests build their
// own TStockCatalogue so the bad and good files never mix with the installed database.
class TestStockCatalogue : public QObject {
    Q_OBJECT
    QTemporaryDir home_;
    // Loaded from the database folder alone with no user folder, so no user template can replace
    // one of its products.
    TStockCatalogue database_;

    // Sources for a fixture subfolder, with the user folder set to the templates folder under the
    // temporary home, so no real user templates are read.
    TStockCatalogue::TSources Fixtures(const QString& Folder) {
        return {{kData + u'/' + Folder}, home_.filePath(QStringLiteral("zarvello/templates")), QString()};
    }

  private slots:
    void initTestCase() {
        QVERIFY(home_.isValid());
        // The user's folder of these tests: nothing of the machine's user reaches them.
        qputenv("XDG_DATA_HOME", home_.path().toLocal8Bit());
        QCOMPARE(TStockCatalogue::UserFolder(), home_.filePath(QStringLiteral("zarvello/templates")));
        // Without the database every later test would fail for an unrelated reason, so the run
        // stops here with one clear message.
        if (!QFileInfo::exists(TStockCatalogue::DatabaseFolder() + QStringLiteral("/paper-sizes.xml")))
            QFAIL("the label-template database (glabels-data) is not installed; scripts/deps.sh installs it");
        // Empty user folder: only the database is read, and its product count can be compared with
        // the XML files.
        database_.Load({{TStockCatalogue::DatabaseFolder()}, QString(), QString()});
    }

    // ---- the installed database

    // Every Template element of every file loads, equivalents included, and nothing is left out.
    void everyTemplateOfTheDatabaseLoads() {
        // Counts Template elements in the XML text independently of the catalogue's parser and
        // compares that count with what the catalogue loaded.
        int templates = 0;
        const QDir dir(TStockCatalogue::DatabaseFolder());
        // The word boundary keeps longer element names that begin with "Template" from being
        // counted.
        const QRegularExpression element(QStringLiteral("<Template\\b"));
        for (const QString& name : dir.entryList({QStringLiteral("*.xml")}, QDir::Files)) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::ReadOnly));
            // Commented-out templates do not count.
            QString text = QString::fromUtf8(f.readAll());
            // Non-greedy and dot-matches-all, so each comment is removed up to its own end, across
            // line breaks.
            text.remove(QRegularExpression(QStringLiteral("<!--.*?-->"),
                                           QRegularExpression::DotMatchesEverythingOption));
            templates += int(text.count(element));
        }
        // Guards against an empty or wrong folder, where 0 templates would make the equality
        // checks below pass trivially.
        QVERIFY(templates > 1700);
        QVERIFY2(database_.Warnings().isEmpty(), qPrintable(database_.Warnings().join(QLatin1Char('\n'))));
        // Equality means no template was dropped and none counted twice; DatabaseCount equals
        // Count because no user templates were loaded.
        QCOMPARE(database_.Count(), templates);
        QCOMPARE(database_.DatabaseCount(), templates);
    }

    // A few products across the kinds, with values read off the database's XML by hand.
    void databaseProducts_data() {
        // Sizes and positions are in millimetres; first and last are the first and last origins of
        // the body made from the product.
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("shape");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<int>("count");
        QTest::addColumn<QPointF>("first");
        QTest::addColumn<QPointF>("last");
        QTest::addColumn<QSizeF>("paper");
        // 2.625 x 1 in, 3 x 10 from (0.15625, 0.5) in by (2.78125, 1) in.
        QTest::newRow("US Letter address sheet, 3 x 10")
            << "Avery 5160" << int(ssRectangle) << QSizeF(66.675, 25.4) << 30 << QPointF(3.96875, 12.7)
            << QPointF(145.25625, 241.3) << QSizeF(215.9, 279.4);
        // Two layouts of one disc each.
        QTest::newRow("A4 sheet of two discs") << "Sigel LA 505" << int(ssDisc) << QSizeF(117, 117) << 2
                                               << QPointF(45, 20) << QPointF(45, 159) << QSizeF(210, 297);
        // Worked numbers for the 3 x 10 row: 2.625 in × 25.4 = 66.675 mm; first X 0.15625 in =
        // 3.96875 mm; last X 0.15625 + 2 × 2.78125 = 5.71875 in = 145.25625 mm; last Y 0.5 + 9 × 1
        // = 9.5 in = 241.3 mm.
        QTest::newRow("round stickers") << "Hama 50151" << int(ssRound) << QSizeF(40, 40) << 24
                                        << QPointF(16, 16) << QPointF(154, 248.5) << QSizeF(210, 297);
        QTest::newRow("ellipses") << "Endisch 6406342x" << int(ssEllipse) << QSizeF(63.5, 42.3) << 18
                                  << QPointF(7.21, 11) << QPointF(139.29, 243.7) << QSizeF(210, 297);
        // Lengths in points without a unit: 136.913 x 72 pt, first at 24.0945 pt, corners not rounded.
        QTest::newRow("rectangles without rounding")
            << "Herma 4102" << int(ssRectangle) << QSizeF(48.29986, 25.4) << 44 << QPointF(8.5, 8.5)
            << QPointF(153.39957, 262.5) << QSizeF(210, 297);
        // 10801 names 4608, which names 4102.
        QTest::newRow("equivalent of an equivalent")
            << "Herma 10801" << int(ssRectangle) << QSizeF(48.29986, 25.4) << 44 << QPointF(8.5, 8.5)
            << QPointF(153.39957, 262.5) << QSizeF(210, 297);
    }
    // Shape is read from the product's geometry, while size, origins and paper come from the body
    // that Body(i) builds from it.
    void databaseProducts() {
        QFETCH(QString, key);
        QFETCH(int, shape);
        QFETCH(QSizeF, size);
        QFETCH(int, count);
        QFETCH(QPointF, first);
        QFETCH(QPointF, last);
        QFETCH(QSizeF, paper);
        const int i = database_.Find(key);
        QVERIFY2(i >= 0, qPrintable(key));
        const TStockProduct& p = database_.At(i);
        QCOMPARE(int(p.Geometry->Shape), shape);
        const auto body = database_.Body(i);
        // Values compare within 0.001 mm because they are converted from inches or points and
        // stored in the body as float.
        const auto near = [](double A, double B) { return std::abs(A - B) < 0.001; };
        QVERIFY2(near(body->Width, size.width()) && near(body->Height, size.height()),
                 qPrintable(QStringLiteral("%1 x %2").arg(body->Width).arg(body->Height)));
        QCOMPARE(body->OriginCount(), count);
        const TOrigin& f = body->OriginAt(0);
        // Safe to index count - 1 only because the origin count was checked on the line before.
        const TOrigin& l = body->OriginAt(count - 1);
        QVERIFY2(near(f.X, first.x()) && near(f.Y, first.y()),
                 qPrintable(QStringLiteral("%1, %2").arg(f.X).arg(f.Y)));
        QVERIFY2(near(l.X, last.x()) && near(l.Y, last.y()),
                 qPrintable(QStringLiteral("%1, %2").arg(l.X).arg(l.Y)));
        QVERIFY(near(body->PaperWidth, paper.width()) && near(body->PaperHeight, paper.height()));
        // The product name is the key, a spaced em dash and the description, and the body's own
        // name is set to the same text.
        QVERIFY(body->ProductName.startsWith(key + QStringLiteral(" \u2014 ")));
        QCOMPARE(body->Name, body->ProductName);
        QVERIFY(body->ClipperCount() > 0);
    }

    // Each row gives search words, a key that must be among the hits and a key that must not.
    void searchHoldsEveryWord_data() {
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("found");
        QTest::addColumn<QString>("notFound");
        QTest::newRow("part number") << "5160"
                                     << "Avery 5160"
                                     << "Hama 50151";
        QTest::newRow("maker and kind") << "hama round"
                                        << "Hama 50151"
                                        << "Avery 5160";
        QTest::newRow("category name") << "business cards"
                                       << "APLI 02793"
                                       << "Avery 5160";
        // Mixed letter case and a paper name as a search word: matching ignores case and includes
        // the paper.
        QTest::newRow("letter case and paper") << "SIGEL a4"
                                               << "Sigel LA 505"
                                               << "Avery 5160";
    }
    void searchHoldsEveryWord() {
        QFETCH(QString, words);
        QFETCH(QString, found);
        QFETCH(QString, notFound);
        // Search returns catalogue indices; has() maps a key to its index with Find before looking
        // it up among them.
        const std::vector<int> hits = database_.Search(words);
        const auto has = [&](const QString& Key) {
            return std::find(hits.begin(), hits.end(), database_.Find(Key)) != hits.end();
        };
        QVERIFY(has(found));
        QVERIFY(!has(notFound));
        // Fewer hits than products shows the words filtered rather than matching everything.
        QVERIFY(hits.size() < std::size_t(database_.Count()));
    }

    // ---- bad input

    void badTemplatesAreLeftOutWithTheirLineAndReason_data() {
        // Each row names the part of one rejected template, text found on the line its warning
        // must point to, and a fragment of the stated reason.
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("marker"); // what the line named holds
        QTest::addColumn<QString>("reason");
        QTest::newRow("unknown unit") << "UNIT"
                                      << "2furlong"
                                      << "unknown unit \"furlong\"";
        QTest::newRow("negative size") << "NEGATIVE"
                                       << "-5mm"
                                       << "is not above 0";
        QTest::newRow("zero size") << "ZERO"
                                   << "radius=\"0\""
                                   << "is not above 0";
        QTest::newRow("longer than 2 m") << "HUGE"
                                         << "2500mm"
                                         << "larger than 2 m";
        QTest::newRow("layout of no positions") << "NOPOSITIONS"
                                                << "nx=\"0\""
                                                << "has no positions";
        // 1000 columns by 100 rows gives the 100,000 positions of the row name, above the 10000
        // allowed.
        QTest::newRow("100,000 positions") << "TOOMANY"
                                           << "nx=\"1000\""
                                           << "at most 10000";
        QTest::newRow("no layout") << "NOLAYOUT"
                                   << "part=\"NOLAYOUT\""
                                   << "no layout";
        QTest::newRow("no label element") << "NOLABEL"
                                          << "Only words"
                                          << "no label element";
        QTest::newRow("unknown paper") << "PAPER"
                                       << "Q7"
                                       << "unknown paper size \"Q7\"";
        QTest::newRow("hole as large as the disc") << "HOLE"
                                                   << "hole=\"20mm\""
                                                   << "not smaller than the disc";
        QTest::newRow("equiv that names nothing") << "NOWHERE"
                                                  << "NOWHERE"
                                                  << "names no product";
        QTest::newRow("equiv in a circle") << "CIRCLE-A"
                                           << "part=\"CIRCLE-A\""
                                           << "goes in a circle";
        QTest::newRow("equiv of a product left out") << "LEFTOUT"
                                                     << "LEFTOUT"
                                                     << "was left out";
    }
    // Builds the expected "file:line: Fixture PART: skipped: " prefix with LineOf, so the warning
    // must name the right file and line as well as the reason.
    void badTemplatesAreLeftOutWithTheirLineAndReason() {
        QFETCH(QString, part);
        QFETCH(QString, marker);
        QFETCH(QString, reason);
        TStockCatalogue c;
        c.Load(Fixtures(QStringLiteral("bad")));
        // A rejected template must not be findable by its key.
        QCOMPARE(c.Find(QStringLiteral("Fixture ") + part), -1);
        const QString file = kData + QStringLiteral("/bad/bad-products.xml");
        const QString prefix =
            QStringLiteral("%1:%2: Fixture %3: skipped: ").arg(file).arg(LineOf(file, marker)).arg(part);
        // The trailing colon keeps one part's name from also matching a longer name that begins
        // with it; exactly one warning per rejected part is required.
        const QStringList lines = c.Warnings().filter(QStringLiteral("Fixture %1:").arg(part));
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().startsWith(prefix) && lines.first().contains(reason),
                 qPrintable(lines.first() + QStringLiteral("\nexpected ") + prefix + QStringLiteral("...") +
                            reason));
    }

    // The good products beside the bad ones load; a file that is no template file, is empty or is
    // not well-formed is left out whole, with one line.
    void goodProductsAndFilesSurvive() {
        TStockCatalogue c;
        c.Load(Fixtures(QStringLiteral("bad")));
        // Only the two good templates of the bad folder load; the count of 2 below rules out any
        // rejected one slipping in.
        QVERIFY(c.Find(QStringLiteral("Fixture GOOD1")) >= 0);
        const int good2 = c.Find(QStringLiteral("Fixture GOOD2"));
        QVERIFY(good2 >= 0);
        QCOMPARE(c.At(good2).Description, QStringLiteral("Good labels"));
        QCOMPARE(c.Body(good2)->OriginCount(), 6);
        QCOMPARE(c.Count(), 2);
        QCOMPARE(c.Find(QStringLiteral("Broken FIRST")), -1);
        QCOMPARE(c.Find(QStringLiteral("Other ROOT")), -1);
        // A whole file left out gives exactly one warning, marked ": file skipped: ", however many
        // templates it held.
        for (const QString& file :
             {QStringLiteral("broken.xml"), QStringLiteral("other-root.xml"), QStringLiteral("empty.xml")}) {
            const QStringList lines = c.Warnings().filter(QStringLiteral("/bad/%1:").arg(file));
            QCOMPARE(lines.size(), 1);
            QVERIFY2(lines.first().contains(QStringLiteral(": file skipped: ")), qPrintable(lines.first()));
        }
        // The parser stops where the closing tag does not match its element.
        const QString broken = kData + QStringLiteral("/bad/broken.xml");
        // The expected line is the one holding the marker text, where the mismatched closing tag
        // is.
        QCOMPARE(c.Warnings()
                     .filter(QStringLiteral("%1:%2: file skipped: not well-formed XML")
                                 .arg(broken)
                                 .arg(LineOf(broken, QStringLiteral("no end of Label-rectangle"))))
                     .size(),
                 1);
        // 14 bad templates, 3 bad files.
        QCOMPARE(c.Warnings().size(), 14 + 3);
    }

    // Logging is switched on around Load only and the path cleared afterwards, so later tests do
    // not write into this temporary log.
    void warningsGoToTheLog() {
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("Zarvello.log"));
        // The path is set before Install so the first warning already goes to this file.
        ExceptionLog::SetPath(log);
        ExceptionLog::Install(true);
        TStockCatalogue c;
        c.Load(Fixtures(QStringLiteral("bad")));
        ExceptionLog::Install(false);
        ExceptionLog::SetPath(QString());
        QFile f(log);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        // Each catalogue warning must appear word for word somewhere in the log.
        for (const QString& w : c.Warnings())
            QVERIFY2(text.contains(w), qPrintable(w));
    }

    // A NaN in the mm column marks text the parser must refuse; any other value is the expected
    // length in millimetres.
    void lengths_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("mm"); // NaN: refused
        const double no = std::nan("");
        // A number without a unit is read as points: 72 pt = 1 in = 25.4 mm; 6 pc is also 72 pt,
        // 25.4 mm.
        QTest::newRow("points without unit") << "72" << 25.4;
        QTest::newRow("points") << "36pt" << 12.7;
        QTest::newRow("inches") << "1.5in" << 38.1;
        QTest::newRow("millimetres") << "3.175mm" << 3.175;
        QTest::newRow("centimetres") << "2.5 cm" << 25.0;
        QTest::newRow("picas") << "6pc" << 25.4;
        QTest::newRow("exponent") << "1e1mm" << 10.0;
        QTest::newRow("zeros after the point") << "0.05in" << 1.27;
        QTest::newRow("many digits") << "3.93386e-16pt" << 3.93386e-16 * 25.4 / 72;
        QTest::newRow("plus sign, blanks") << " +2mm " << 2.0;
        QTest::newRow("negative") << "-3mm" << -3.0;
        // A unit with no number is accepted as 0 rather than refused.
        QTest::newRow("unit alone") << "in" << 0.0;
        QTest::newRow("unknown unit") << "2ft" << no;
        QTest::newRow("empty") << "" << no;
        QTest::newRow("words") << "wide" << no;
        QTest::newRow("infinite") << "inf" << no;
        QTest::newRow("out of range") << "1e999mm" << no;
        QTest::newRow("two signs") << "+-2mm" << no;
    }
    void lengths() {
        QFETCH(QString, text);
        QFETCH(double, mm);
        double v = -1;
        QString error;
        // ParseStockLength reports success by its return value, writes the millimetres into v and
        // an explanation into error.
        const bool ok = ParseStockLength(text, v, error);
        QCOMPARE(ok, !std::isnan(mm));
        // On failure only a non-empty error is required; v is not checked.
        if (ok)
            QVERIFY2(std::abs(v - mm) < 1e-9, qPrintable(QString::number(v)));
        else
            QVERIFY(!error.isEmpty());
    }

    // ---- conversion

    void extrasConvert() {
        // The good fixtures must load without a single warning before their bodies are inspected.
        TStockCatalogue c;
        c.Load(Fixtures(QStringLiteral("good")));
        QVERIFY2(c.Warnings().isEmpty(), qPrintable(c.Warnings().join('\n')));

        // Rows first: (10,10) (40,10) | (25,20) (55,20) | (10,30) (40,30) | (25,40) (55,40).
        const auto stagger = c.Body(c.Find(QStringLiteral("Extra STAGGER")));
        // Origins run along each row first; the second and fourth rows are shifted 15 mm to the
        // right.
        const std::vector<QPointF> expected{{10, 10}, {40, 10}, {25, 20}, {55, 20},
                                            {10, 30}, {40, 30}, {25, 40}, {55, 40}};
        QCOMPARE(stagger->OriginCount(), 8);
        for (int i = 0; i < 8; ++i)
            QCOMPARE(QPointF(stagger->OriginAt(i).X, stagger->OriginAt(i).Y), expected[std::size_t(i)]);
        QCOMPARE(stagger->PaperName, QStringLiteral("A5"));

        // 72 pt x 6 pc = 25.4 x 25.4 mm, corners of 2.54 mm, a margin 12.7 mm in and a diagonal guide.
        const auto units = c.Body(c.Find(QStringLiteral("Extra UNITS")));
        QCOMPARE(units->Width, 25.4f);
        QCOMPARE(units->Height, 25.4f);
        QCOMPARE(units->OriginAt(0).X, 10.f);
        QCOMPARE(units->OriginAt(0).Y, 25.4f);
        // A paper size with no paper name: PaperName stays empty while width and height are still
        // set.
        QCOMPARE(units->PaperWidth, 100.f);
        QCOMPARE(units->PaperHeight, 152.4f);
        QVERIFY(units->PaperName.isEmpty());
        const QPainterPath face = Outline(*units);
        QVERIFY(face.contains(QPointF(12.7, 12.7)));
        QVERIFY(face.contains(QPointF(1.0, 12.7)));
        // The corner circle has its centre at (2.54, 2.54); (0.3, 0.3) lies 2.24 × √2 ≈ 3.17 mm
        // away, beyond the 2.54 mm radius, while (1.2, 1.2) lies about 1.9 mm away and is inside.
        QVERIFY(!face.contains(QPointF(0.3, 0.3))); // cut off by the rounded corner
        QVERIFY(face.contains(QPointF(1.2, 1.2)));

        // A roll product: Roll is set and the paper width of 62 mm is kept.
        const auto roll = c.Body(c.Find(QStringLiteral("Extra ROLL")));
        QVERIFY(roll->Roll);
        QCOMPARE(roll->PaperWidth, 62.f);
        QCOMPARE(c.At(c.Find(QStringLiteral("Extra ROLL"))).Kind, skAddress);
    }

    // A user of another language finds a kind and a roll by the words the catalogue shows, and by
    // the English ones still.
    void kindsAndRollsAreFoundInTheUsersLanguage() {
        // The fake translation is active for the lifetime of ru; KindName gives the translated
        // text while KindSource still gives the English source string.
        const TFakeTranslation ru({{"Address and shipping", "Адресные и почтовые"}, {"roll", "рулон"}});
        QCOMPARE(KindName(skAddress), QStringLiteral("Адресные и почтовые"));
        QCOMPARE(QString::fromLatin1(KindSource(skAddress)), QStringLiteral("Address and shipping"));
        TStockCatalogue c;
        c.Load(Fixtures(QStringLiteral("good")));
        const int roll = c.Find(QStringLiteral("Extra ROLL"));
        QVERIFY(roll >= 0);
        // The capitalised Cyrillic word also matches, so case is ignored in the translated words
        // too; each search must return the roll product and nothing else.
        for (const QString& words : {QStringLiteral("Почтовые"), QStringLiteral("рулон"),
                                     QStringLiteral("shipping"), QStringLiteral("roll extra")})
            QCOMPARE(c.Search(words), std::vector<int>{roll});
    }

    // A disc cut to 50 x 56 mm by its width and height, with a hole of radius 10: the face is the
    // ring inside the cuts.
    void cutDiscKeepsItsHoleAndItsCuts() {
        TStockCatalogue c;
        c.Load(Fixtures(QStringLiteral("good")));
        const auto disc = c.Body(c.Find(QStringLiteral("Extra CARDDISC")));
        QCOMPARE(disc->Width, 50.f);
        QCOMPARE(disc->Height, 56.f);
        const QPainterPath face = Outline(*disc);
        const QPointF centre(25, 28);
        QVERIFY(!face.contains(centre));                     // the hole
        QVERIFY(!face.contains(centre + QPointF(9.5, 0)));   // still the hole
        QVERIFY(face.contains(centre + QPointF(10.5, 0)));   // the ring
        QVERIFY(face.contains(centre + QPointF(24.5, 0)));   // just inside the cut at x = 50
        QVERIFY(face.contains(centre + QPointF(0, 27.5)));   // just inside the cut at y = 56
        QVERIFY(!face.contains(centre + QPointF(24, 20)));   // the box's corner lies off the disc
        QVERIFY(face.contains(centre + QPointF(20, 20)));    // 28.3 from the centre: on the disc
        QVERIFY(!face.contains(centre + QPointF(-25.5, 0))); // beyond the left cut
        // One figure for the outside, one for the hole: no line joins them.
        const QRectF bounds = face.boundingRect();
        QVERIFY(std::abs(bounds.left()) < 0.01 && std::abs(bounds.right() - 50) < 0.01);
        QVERIFY(std::abs(bounds.top()) < 0.01 && std::abs(bounds.bottom() - 56) < 0.01);
        // Each separate figure in a path begins with a moveTo, so exactly two means the outside
        // and the hole and no joining segment.
        int moves = 0;
        for (int i = 0; i < face.elementCount(); ++i)
            moves += face.elementAt(i).isMoveTo();
        QCOMPARE(moves, 2);
    }

    // ---- the user's folder and the stock editor's files

    void userTemplatesJoinAndReplace() {
        // Writes a user template with the same brand and part as a database product, then checks
        // the shared catalogue prefers the user's version.
        const QString folder = TStockCatalogue::UserFolder();
        QVERIFY(QDir().mkpath(folder));
        TStockProduct p;
        p.Brand = QStringLiteral("Hama");
        p.Part = QStringLiteral("50151");
        p.Description = QStringLiteral("My own round stickers");
        p.Paper = {QStringLiteral("A4"), QStringLiteral("A4"), 210, 297, false};
        auto g = std::make_shared<TStockGeometry>();
        g->Shape = ssDisc;
        g->Radius = 20;
        g->Hole = 5;
        g->Width = 40;
        g->Height = 36; // cut at the top and the bottom
        // The single layout gives the 6 positions checked below, 2 × 3 from its first two values.
        g->Layouts.push_back({2, 3, 10, 12.5, 45, 40});
        g->Markups.push_back({mkMargin, 0, 0, 0, 0, 1.5});
        p.Geometry = g;
        p.Categories = {QStringLiteral("media")};
        const QString file = QDir(folder).filePath(QStringLiteral("mine.xml"));
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(StockTemplateXml(p));
        }
        const TStockCatalogue::TSources sources{{TStockCatalogue::DatabaseFolder()}, folder, QString()};
        // Built from the database folder and the user folder together.
        const TStockCatalogue& shared = SharedStockCatalogue(sources);
        const int i = shared.Find(QStringLiteral("Hama 50151"));
        QVERIFY(i >= 0);
        const TStockProduct& mine = shared.At(i);
        // User marks a product read from the user folder; File keeps the path it came from.
        QVERIFY(mine.User);
        QCOMPARE(mine.File, file);
        QCOMPARE(mine.Description, p.Description);
        QCOMPARE(int(mine.Geometry->Shape), int(ssDisc));
        QCOMPARE(mine.Geometry->Radius, 20.0);
        QCOMPARE(mine.Geometry->Hole, 5.0);
        QCOMPARE(mine.Geometry->Height, 36.0);
        QCOMPARE(mine.Geometry->Count(), 6);
        QCOMPARE(mine.Geometry->Markups.size(), std::size_t(1));
        QCOMPARE(mine.Kind, skDisc);
        // The database's product of the same name gives way, and says so.
        QCOMPARE(shared.Warnings().size(), 1);
        QVERIFY(shared.Warnings().first().contains(
            QStringLiteral("Hama 50151: skipped: the same brand and part")));
        // The count matches the database alone: the user product replaced the database's one
        // instead of adding a second with the same key.
        QCOMPARE(shared.Count(), database_.Count());

        // A file more in the folder is read at the next asking.
        QFile::remove(file);
        // After the file is removed, the same sources give the database's product again and no
        // warning, so the shared catalogue is not kept stale.
        QVERIFY(!SharedStockCatalogue(sources)
                     .At(SharedStockCatalogue(sources).Find(QStringLiteral("Hama 50151")))
                     .User);
        QVERIFY(SharedStockCatalogue(sources).Warnings().isEmpty());
    }

    // ---- where the body keeps its product and paper

    void bodyKeepsProductAndPaperWhereOlderReadersStop() {
        // Saves the same body twice, without and with the stock fields, and compares the raw
        // Properties bytes of each file.
        QTemporaryDir dir;
        TMediaBody b;
        b.Name = QStringLiteral("P");
        b.Width = 10;
        b.Height = 20;
        b.OutlineColor = 0;
        b.FillColor = 0xFFFFFF;
        b.AddOrigin({5, 7});
        b.AddClipper(std::make_unique<TLine>(0, 0, 10, 0));
        // The record as every reader of the format reads it.
        const QByteArray record = QByteArray::fromHex("060150"       // Name "P"
                                                      "0f00002041"   // Width 10
                                                      "0f0000a041"   // Height 20
                                                      "0200"         // OutlineColor 0
                                                      "04ffffff00"   // FillColor
                                                      "0200"         // Extra 0
                                                      "0201"         // one origin
                                                      "0f0000a040"   // X 5
                                                      "0f0000e040"); // Y 7
        const QString plain = dir.filePath(QStringLiteral("plain.zvt"));
        SaveBody(b, plain);
        // Compared as hex so a failure prints readable bytes.
        QCOMPARE(PropertiesBytes(plain).toHex(), record.toHex());

        b.ProductName = QStringLiteral("P");
        b.PaperName = QStringLiteral("A4");
        b.PaperWidth = 210;
        b.PaperHeight = 297;
        b.Roll = true;
        const QString stock = dir.filePath(QStringLiteral("stock.zvt"));
        SaveBody(b, stock);
        // The stock fields are written as one block that begins with its own marker.
        const QByteArray block = QByteArray::fromHex("060553746f636b" // "Stock"
                                                     "060150"         // product "P"
                                                     "06024134"       // paper "A4"
                                                     "0f00005243"     // 210
                                                     "0f00809443"     // 297
                                                     "09");           // a roll
        // The block follows the record directly, so a reader that stops at the end of the record
        // still reads the same body.
        QCOMPARE(PropertiesBytes(stock).toHex(), (record + block).toHex());

        const auto back = LoadBody(stock);
        QCOMPARE(back->ProductName, b.ProductName);
        QCOMPARE(back->PaperName, b.PaperName);
        QCOMPARE(back->PaperWidth, 210.f);
        QCOMPARE(back->PaperHeight, 297.f);
        QVERIFY(back->Roll);
        // The origin after the stock block is still read back, so the appended block does not
        // disturb the record.
        QCOMPARE(back->OriginCount(), 1);
        const auto old = LoadBody(plain);
        // A file without the block loads with HasStock() false.
        QVERIFY(!old->HasStock());

        TMediaBody copy;
        // AssignFrom carries the stock fields as well as the record.
        copy.AssignFrom(*back);
        QCOMPARE(copy.ProductName, b.ProductName);
        QCOMPARE(copy.PaperHeight, 297.f);
        QVERIFY(copy.Roll);
    }
};

QTEST_GUILESS_MAIN(TestStockCatalogue)
#include "tst_stockcatalogue.moc"
