// Barcodes: what is drawn scans back to the data with decoders that are not ours (zbarimg,
// ZXingReader), upright and turned; data a kind cannot hold is refused in words; settings survive
// their JSON; printed bars land on whole dots.
#include "barcode/Barcode.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr double Dpi = 300;

// The symbol drawn at 300 dpi on white, at its natural size with a margin, turned by Angle.
QImage Render(const TBarcodeSettings& S, double Module, int Angle) {
    const TBarcodeSymbol symbol = EncodeBarcode(S);
    if (!symbol.Valid)
        return {};
    TBarcodeSettings s = S;
    s.ModuleWidth = Module;
    // A linear code a third as high as it is wide, a matrix code square.
    const QSizeF frame(symbol.Size.width() * Module,
                       symbol.TwoD ? symbol.Size.height() * Module : symbol.Size.width() * Module / 3);
    const double margin = 5; // millimetres
    const QSizeF page = Angle % 180 ? QSizeF(frame.height(), frame.width()) : frame;
    const double pxPerMm = Dpi / 25.4;
    QImage image(int(std::ceil((page.width() + 2 * margin) * pxPerMm)),
                 int(std::ceil((page.height() + 2 * margin) * pxPerMm)), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(pxPerMm, pxPerMm);
    p.translate(margin, margin);
    if (Angle == 90) {
        p.translate(page.width(), 0);
        p.rotate(90);
    }
    PaintBarcode(p, symbol, s, frame, {Qt::black, Qt::white, QString(), true});
    p.end();
    return image;
}

// What an independent decoder reads off the picture: zbarimg for the kinds it knows, ZXingReader for
// the matrix codes zbar does not read.
QString Decode(const QImage& Image, const QString& Decoder, const QString& Format) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("code.png"));
    Image.save(file);
    QProcess p;
    if (Decoder == QLatin1String("zbar"))
        p.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), file});
    else
        p.start(QStringLiteral("ZXingReader"),
                {QStringLiteral("-bytes"), QStringLiteral("-format"), Format, file});
    if (!p.waitForFinished(30000))
        return QStringLiteral("<decoder hung>");
    QString out = QString::fromUtf8(p.readAllStandardOutput());
    if (out.endsWith(QLatin1Char('\n')))
        out.chop(1);
    return out;
}

} // namespace

class TestBarcode : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QVERIFY(BarcodeLibraryUsable());
        for (const char* tool : {"zbarimg", "ZXingReader"})
            QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(),
                     "the decoders come with scripts/deps.sh");
    }

    void kindsOffered() {
        // The common kinds first, under their common names, then what else the library has.
        QStringList first;
        for (const TBarcodeKind& k : BarcodeKinds())
            if (k.Common)
                first << k.Name;
        QCOMPARE(first, QStringList({"Code 128", "GS1-128", "EAN-13", "EAN-8", "UPC-A", "UPC-E", "Code 39",
                                     "ITF-14", "Codabar", "QR Code", "Micro QR Code", "Data Matrix",
                                     "GS1 Data Matrix", "PDF417", "Aztec Code"}));
        QVERIFY(BarcodeKinds().size() > 60);
        QVERIFY(FindBarcodeKind(QStringLiteral("zint-25"))); // Code 93, from the library's list
        QCOMPARE(FindBarcodeKind(QStringLiteral("zint-25"))->Name, QStringLiteral("Code 93"));
        // Every kind's sample is data it takes.
        for (const TBarcodeKind& k : BarcodeKinds()) {
            if (!k.Common)
                continue;
            TBarcodeSettings s;
            s.Kind = k.Key;
            s.Data = k.Sample;
            QVERIFY2(EncodeBarcode(s).Valid, qPrintable(k.Name));
        }
    }

    void scansBack_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("decoder");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        QString longText;
        for (int i = 0; i < 40; ++i)
            longText += QStringLiteral("Line %1 of a long Data Matrix. ").arg(i);
        const QString utf8 = QStringLiteral("Grüße — Привет, 東京");
        struct TRow {
            const char* Name;
            const char* Kind;
            QString Data;
            const char* Decoder; // zbarimg, or ZXingReader for what zbar does not read
            const char* Format;  // ZXingReader's name of the kind
            QString Expected;
        };
        const TRow rows[] = {
            {"Code 128 digits", "code128", "0123456789", "zbar", "", "0123456789"},
            {"Code 128 ASCII", "code128", "Hello, World! ~{a|b}", "zbar", "", "Hello, World! ~{a|b}"},
            {"EAN-13", "ean13", "590123412345", "zbar", "", "5901234123457"},
            {"EAN-13 with its check digit", "ean13", "4006381333931", "zbar", "", "4006381333931"},
            {"EAN-8", "ean8", "9638507", "zbar", "", "96385074"},
            // zbar reads a UPC-E as the EAN-13 it stands for.
            {"UPC-E", "upce", "0123456", "zbar", "", "0012345000065"},
            {"UPC-A", "upca", "03600029145", "zxing", "UPC-A", "036000291452"},
            {"Code 39", "code39", "ABC-1234", "zbar", "", "ABC-1234"},
            {"ITF-14", "itf14", "1540014128876", "zbar", "", "15400141288763"},
            {"Codabar", "codabar", "A40156B", "zbar", "", "A40156B"},
            // The first identifier has a fixed length: no separator follows it.
            {"GS1-128", "gs1-128", "(01)09501101530003(10)ABC123", "zxing", "Code128",
             "010950110153000310ABC123"},
            {"QR Code URL", "qr", "https://example.org/label?id=42", "zbar", "",
             "https://example.org/label?id=42"},
            {"QR Code UTF-8", "qr", utf8, "zbar", "", utf8},
            {"Data Matrix long", "datamatrix", longText, "zxing", "DataMatrix", longText},
            {"PDF417", "pdf417", "Asset 000123, room 4.12", "zxing", "PDF417", "Asset 000123, room 4.12"},
            {"Aztec Code", "aztec", "Ticket 7731-XQ", "zxing", "Aztec", "Ticket 7731-XQ"},
        };
        for (const TRow& r : rows)
            QTest::newRow(r.Name) << QString::fromLatin1(r.Kind) << r.Data << QString::fromLatin1(r.Decoder)
                                  << QString::fromLatin1(r.Format) << r.Expected;
    }

    void scansBack() {
        QFETCH(QString, kind);
        QFETCH(QString, data);
        QFETCH(QString, decoder);
        QFETCH(QString, format);
        QFETCH(QString, expected);
        TBarcodeSettings s;
        s.Kind = kind;
        s.Data = data;
        const bool matrix = EncodeBarcode(s).TwoD;
        for (int angle : {0, 90}) {
            const QImage image = Render(s, matrix ? 0.5 : 0.33, angle);
            QVERIFY(!image.isNull());
            QCOMPARE(Decode(image, decoder, format), expected);
        }
    }

    void refusedData_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("says");
        QString big(3000, QLatin1Char('x'));
        QTest::newRow("letters in EAN-13") << "ean13"
                                           << "ABCDEFGHIJKL"
                                           << "EAN-13 takes 12 digits, or 13 with the check digit";
        QTest::newRow("EAN-13 too short") << "ean13"
                                          << "12345"
                                          << "EAN-13 takes 12 digits, or 13 with the check digit";
        QTest::newRow("wrong check digit") << "ean13"
                                           << "5901234123458"
                                           << "The check digit is wrong";
        QTest::newRow("lower case in Code 39") << "code39"
                                               << "abc!"
                                               << "Code 39 takes capital letters";
        QTest::newRow("3,000 characters in a QR Code") << "qr" << big << "too long for a QR Code";
        QTest::newRow("empty") << "code128"
                               << ""
                               << "Type the data of the Code 128";
        QTest::newRow("unknown kind") << "nonsense"
                                      << "1"
                                      << "There is no barcode kind";
    }

    void refusedData() {
        QFETCH(QString, kind);
        QFETCH(QString, data);
        QFETCH(QString, says);
        TBarcodeSettings s;
        s.Kind = kind;
        s.Data = data;
        if (kind == QLatin1String("qr"))
            s.Ecc = 4; // H
        const TBarcodeSymbol symbol = EncodeBarcode(s);
        QVERIFY(!symbol.Valid);
        QVERIFY2(symbol.Error.contains(says), qPrintable(symbol.Error));
        QVERIFY(symbol.Rects.empty());
    }

    void settingsThroughJson() {
        TBarcodeSettings s;
        s.Kind = QStringLiteral("qr");
        s.Data = QStringLiteral("Grüße \"quoted\"\nsecond line");
        s.ShowText = false;
        s.Ecc = 3;
        s.Size = 7;
        s.QuietZones = false;
        s.ModuleWidth = 0.42;
        s.FontFamily = QStringLiteral("Liberation Sans");
        const std::optional<TBarcodeSettings> back = TBarcodeSettings::FromJson(s.ToJson());
        QVERIFY(back);
        QVERIFY(*back == s);

        QString why;
        for (const char* bad : {"", "{", "[1,2]", "{\"kind\":\"nonsense\",\"data\":\"1\"}",
                                "{\"kind\":\"qr\"}", "{\"kind\":\"qr\",\"data\":7}"}) {
            QVERIFY2(!TBarcodeSettings::FromJson(QByteArray(bad), &why), bad);
            QVERIFY(!why.isEmpty());
        }
    }

    // A linear code fitted to a frame: its bars take the height the text leaves, its modules the
    // width; a matrix code keeps square modules, centred.
    void layout() {
        TBarcodeSettings s;
        s.Kind = QStringLiteral("code128");
        s.Data = QStringLiteral("AB12");
        s.QuietZones = false;
        TBarcodeSymbol symbol = EncodeBarcode(s);
        // "AB12" in Code 128 is 79 modules of bars and quiet zones.
        QCOMPARE(symbol.Size.width(), 79.0);
        TBarcodeLayout l = LayOutBarcode(symbol, s, QSizeF(79, 30));
        QCOMPARE(l.Module, 1.0);
        QCOMPARE(l.Size.height(), 30.0);
        QCOMPARE(l.Y(symbol, symbol.BarsTop), 0.0);
        s.ModuleWidth = 0.5;
        l = LayOutBarcode(symbol, s, QSizeF(79, 30));
        QCOMPARE(l.Size.width(), 39.5);
        QCOMPARE(l.Origin.x(), 19.75);

        s = TBarcodeSettings();
        s.Kind = QStringLiteral("qr");
        s.Data = QStringLiteral("hello");
        s.QuietZones = false;
        symbol = EncodeBarcode(s);
        QCOMPARE(symbol.Size, QSizeF(21, 21)); // a version 1 QR Code
        l = LayOutBarcode(symbol, s, QSizeF(42, 84));
        QCOMPARE(l.Module, 2.0);
        QCOMPARE(l.Origin, QPointF(0, 21));
    }

    // On a 300-dpi picture a 0.33 mm module (3.9 dots) becomes 4 dots, every edge on a whole dot.
    void barsOnWholeDots() {
        TBarcodeSettings s;
        s.Kind = QStringLiteral("code128");
        s.Data = QStringLiteral("AB12");
        s.ShowText = false;
        s.QuietZones = false;
        s.ModuleWidth = 0.33;
        const TBarcodeSymbol symbol = EncodeBarcode(s);
        QImage image(600, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(Dpi / 25.4, Dpi / 25.4);
        p.translate(1.234, 1.1);
        const TBarcodePainted painted =
            PaintBarcode(p, symbol, s, QSizeF(30, 10), {Qt::black, Qt::white, {}, true});
        p.end();
        QVERIFY(std::abs(painted.WidthFactor - 4 / (0.33 * Dpi / 25.4)) < 1e-9);
        // Along a row through the bars every pixel is black or white, none grey.
        const int y = int((1.1 + 5) * Dpi / 25.4);
        int black = 0;
        for (int x = 0; x < image.width(); ++x) {
            const int g = qGray(image.pixel(x, y));
            QVERIFY2(g == 0 || g == 255, qPrintable(QStringLiteral("grey %1 at x = %2").arg(g).arg(x)));
            black += g == 0;
        }
        QVERIFY(black > 0 && black % 4 == 0);
    }
};

QTEST_MAIN(TestBarcode)
#include "tst_barcode.moc"
