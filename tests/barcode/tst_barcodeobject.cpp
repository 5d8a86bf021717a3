// The barcode object: stored as a picture object whose picture is the symbol at 600 dpi, with its
// settings after the record, so that another reader (olefile here) sees a valid picture and we read
// back the live barcode; damaged settings open as the picture; every change undoes; data a kind
// cannot hold keeps the last good symbol; drawn in its frame and turned, it scans back.
#include "barcode/oDrawBarcode.h"
#include "base/Graphics.h"
#include "base/Log.h"
#include "document/ProjectFile.h"
#include "document/ProjectInfo.h"
#include "document/oMediaLabel.h"
#include "document/oMediaObject.h"
#include "document/oMediaProject.h"
#include "merge/MergeObjects.h"
#include "objects/ShapeActions.h"
#include "undo/UndoMngr.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kItems = QStringLiteral("Project/Objects/Item_0/Labels/Item_0/Versions/Item_0/DrawObjects/"
                                      "DrawObjectsItems/");

TBarcodeSettings Settings(const char* Kind, const QString& Data) {
    TBarcodeSettings s;
    s.Kind = QString::fromLatin1(Kind);
    s.Data = Data;
    return s;
}

TDrawBarcode* AddBarcode(TDrawObjects& List, const TBarcodeSettings& S, QRectF Frame) {
    auto b = std::make_unique<TDrawBarcode>(&List);
    b->SetSettings(S);
    b->SetRect(Frame);
    auto* raw = b.get();
    List.Add(std::move(b));
    return raw;
}

std::unique_ptr<TMediaProject> OneVersion(const QString& File, TDrawObjects*& List) {
    auto p = std::make_unique<TMediaProject>();
    p->FileName = File;
    auto item = std::make_unique<TMediaObject>();
    auto label = std::make_unique<TMediaLabel>();
    label->Body = std::make_unique<TMediaBody>();
    label->Body->Width = 100;
    label->Body->Height = 70;
    auto v = std::make_unique<TMediaVersion>();
    v->DrawObjects = std::make_unique<TDrawObjects>();
    List = v->DrawObjects.get();
    label->AddVersion(std::move(v));
    item->AddLabel(std::move(label));
    p->AddObject(std::move(item));
    return p;
}

// Runs a Python snippet with olefile on the file; its standard output, trimmed.
QString Olefile(const QString& Script, const QStringList& Args) {
    QProcess py;
    py.start(QStringLiteral(ZV_OLEFILE_PYTHON), QStringList{QStringLiteral("-c"), Script} + Args);
    if (!py.waitForFinished(60000) || py.exitCode() != 0)
        return QStringLiteral("olefile failed: ") + QString::fromUtf8(py.readAllStandardError());
    return QString::fromUtf8(py.readAllStandardOutput()).trimmed();
}

// What a reader of pictures sees of an object storage: the record's class tag, and the Image
// stream's PNG size and resolution (pixels per metre).
const char* const kPictureView = R"(
import olefile, struct, sys
ole = olefile.OleFileIO(sys.argv[1])
base = sys.argv[2].split('/')
rec = ole.openstream(base + ['Properties']).read()
png = ole.openstream(base + ['Image']).read()
assert png[:8] == b'\x89PNG\r\n\x1a\n', 'not a PNG'
w, h = struct.unpack('>II', png[16:24])
at = png.find(b'pHYs')
dpm = struct.unpack('>I', png[at + 4:at + 8])[0] if at > 0 else 0
print(rec[0], rec[1], w, h, dpm)
)";

// Overwrites bytes of one stream in place (same length), as damage or another writer would.
const char* const kPatch = R"(
import olefile, sys
ole = olefile.OleFileIO(sys.argv[1], write_mode=True)
path = sys.argv[2].split('/')
data = ole.openstream(path).read()
old, new = sys.argv[3].encode(), sys.argv[4].encode()
assert old in data and len(old) == len(new)
ole.write_stream(path, data.replace(old, new, 1))
ole.close()
print('ok')
)";

// The object drawn alone on white at 300 dpi, on a page of Page millimetres.
QImage DrawAt300(const TDrawObject& O, QSizeF Page) {
    constexpr double dpi = 300;
    QImage image = gp::NewBitmap(int(Page.width() * dpi / 25.4), int(Page.height() * dpi / 25.4), dpi, dpi);
    image.fill(Qt::white);
    {
        gp::Graphics g(&image);
        g.SetDpi(float(dpi), float(dpi));
        g.SetPageUnit(gp::Unit::Millimetre);
        g.SetPageScale(1);
        g.SetSmoothing(true);
        g.SetTextAntialias(true);
        O.Draw(g);
    }
    return image;
}

QString Zbar(const QImage& Image) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("code.png"));
    // Stored pictures are transparent where the label shows through: on white, as printed.
    QImage flat(Image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter(&flat).drawImage(0, 0, Image);
    flat.save(file);
    QProcess p;
    p.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), file});
    if (!p.waitForFinished(30000))
        return QStringLiteral("<zbarimg hung>");
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

} // namespace

class TestBarcodeObject : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

  private slots:
    void initTestCase() {
        RegisterBasicShapeKinds();
        RegisterBarcodeKind();
        ExceptionLog::SetPath(dir_.filePath(QStringLiteral("test.log")));
    }

    void storedAsPictureReadBackAsBarcode() {
        const QString file = dir_.filePath(QStringLiteral("codes.zvp"));
        TDrawObjects* list = nullptr;
        auto p = OneVersion(file, list);
        const QString utf8 = QStringLiteral("Grüße aus Köln — 東京");
        TBarcodeSettings qr = Settings("qr", utf8);
        qr.Ecc = 3;
        qr.FontFamily = QStringLiteral("DejaVu Serif");
        AddBarcode(*list, qr, QRectF(5, 5, 30, 30));
        TBarcodeSettings code = Settings("code128", QStringLiteral("SHIP-0042"));
        code.ModuleWidth = 0.33;
        code.ShowText = false;
        TDrawBarcode* grouped = AddBarcode(*list, code, QRectF(40, 5, 50, 20));
        grouped->Group = 7;
        grouped->PenColor = 0x0000C0; // dark red bars
        // Data typed that the kind cannot hold: saved as typed, shown as the last good symbol.
        TDrawBarcode* ean =
            AddBarcode(*list, Settings("ean13", QStringLiteral("590123412345")), QRectF(40, 30, 40, 25));
        ean->SetSettings(Settings("ean13", QStringLiteral("59012341234X")));
        QVERIFY(!ean->Error().isEmpty());
        SaveProject(*p);

        // To a reader that knows pictures only, each is a picture object (class tag 4) whose
        // picture is the symbol at 600 dpi (23,622 dots per metre), the frame's size.
        const QString items = file;
        QCOMPARE(Olefile(kPictureView, {items, kItems + QStringLiteral("Item_0")}),
                 QStringLiteral("2 4 709 709 23622"));
        QCOMPARE(Olefile(kPictureView, {items, kItems + QStringLiteral("Item_1")}),
                 QStringLiteral("2 4 1181 472 23622"));
        QCOMPARE(Olefile(kPictureView, {items, kItems + QStringLiteral("Item_2")}),
                 QStringLiteral("2 4 945 591 23622"));

        const auto loaded = LoadProject(file);
        QVERIFY(LoadWarnings(*loaded).isEmpty());
        const TDrawObjects& back = *loaded->ObjectAt(0)->LabelAt(0)->VersionAt(0)->DrawObjects;
        QCOMPARE(back.Count(), 3);
        const auto* b0 = dynamic_cast<const TDrawBarcode*>(back.Items(0));
        const auto* b1 = dynamic_cast<const TDrawBarcode*>(back.Items(1));
        const auto* b2 = dynamic_cast<const TDrawBarcode*>(back.Items(2));
        QVERIFY(b0 && b1 && b2);
        QCOMPARE(int(b0->Kind), int(okBarcode));
        QVERIFY(b0->Settings() == qr);
        QVERIFY(b1->Settings() == code);
        QCOMPARE(b1->Group, 7);
        QCOMPARE(b1->PenColor, TColor(0x0000C0));
        QCOMPARE(QRectF(b1->X, b1->Y, b1->Width, b1->Height), QRectF(40, 5, 50, 20));
        QCOMPARE(b2->Settings().Data, QStringLiteral("59012341234X"));
        QVERIFY(b2->Error().contains(QStringLiteral("EAN-13 takes 12 digits")));
        // It never had a good symbol since it was read: it shows the picture stored with it.
        QVERIFY(b2->Image && !b2->Image->isNull());
        QVERIFY(!b2->Symbol().Valid);

        // info --json names the kind and the data.
        const QJsonObject json = ProjectJson(*loaded);
        const QJsonArray objects = json["Objects"][0]["Labels"][0]["Versions"][0]["DrawObjects"].toArray();
        QCOMPARE(objects[0]["Barcode"]["KindName"].toString(), QStringLiteral("QR Code"));
        QCOMPARE(objects[0]["Barcode"]["data"].toString(), utf8);
        QCOMPARE(objects[2]["Barcode"]["KindName"].toString(), QStringLiteral("EAN-13"));
        QVERIFY(objects[2]["Barcode"]["Error"].toString().contains(QStringLiteral("12 digits")));

        // Saved again unchanged, the pictures keep their bytes; the ones read scan back.
        const QString again = dir_.filePath(QStringLiteral("again.zvp"));
        loaded->FileName = again;
        SaveProject(*loaded);
        const char* hash = R"(
import olefile, sys, hashlib
ole = olefile.OleFileIO(sys.argv[1])
print(hashlib.sha1(ole.openstream(sys.argv[2].split('/') + ['Image']).read()).hexdigest())
)";
        for (int i = 0; i < 3; ++i)
            QCOMPARE(Olefile(QString::fromLatin1(hash), {again, kItems + QStringLiteral("Item_%1").arg(i)}),
                     Olefile(QString::fromLatin1(hash), {file, kItems + QStringLiteral("Item_%1").arg(i)}));
        QCOMPARE(Zbar(*b0->Image), utf8);
        QCOMPARE(Zbar(*b2->Image), QStringLiteral("5901234123457"));
    }

    // Damaged settings open as the stored picture with a load warning (which the designer logs and
    // zarvello-batch prints); a key this reader does not know (a later writer's, or no barcode at
    // all to an older reader) leaves a picture too, without a word.
    void damagedSettingsOpenAsPicture_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("warned");
        QTest::newRow("damaged JSON") << "{\"check\""
                                      << "#\"check\"" << true;
        QTest::newRow("unknown kind") << "\"kind\":\"qr\""
                                      << "\"kind\":\"zz\"" << true;
        QTest::newRow("unknown key") << "Barcode"
                                     << "Barcodx" << false;
    }

    void damagedSettingsOpenAsPicture() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, warned);
        const QString file = dir_.filePath(QStringLiteral("damaged.zvp"));
        TDrawObjects* list = nullptr;
        auto p = OneVersion(file, list);
        AddBarcode(*list, Settings("qr", QStringLiteral("https://example.org/a")), QRectF(10, 10, 25, 25));
        SaveProject(*p);
        QCOMPARE(Olefile(kPatch, {file, kItems + QStringLiteral("Item_0/Properties"), from, to}),
                 QStringLiteral("ok"));
        const auto loaded = LoadProject(file);
        const TDrawObjects& back = *loaded->ObjectAt(0)->LabelAt(0)->VersionAt(0)->DrawObjects;
        QCOMPARE(back.Count(), 1);
        const auto* pic = dynamic_cast<const TDrawImage*>(back.Items(0));
        QVERIFY(pic && !dynamic_cast<const TDrawBarcode*>(pic));
        QCOMPARE(int(pic->Kind), int(okPicture));
        QVERIFY(pic->Image && !pic->Image->isNull());
        QCOMPARE(Zbar(*pic->Image), QStringLiteral("https://example.org/a"));
        const QString said = LoadWarnings(*loaded).join(QLatin1Char('\n'));
        QCOMPARE(said.contains(QStringLiteral("the barcode opens as its stored picture")), warned);
        if (warned)
            QVERIFY2(said.startsWith(QStringLiteral("version 0/0/0, object 0")), qPrintable(said));
    }

    // Every setting changes as one undoable step that takes the object back exactly; typing into
    // the data in one go is one step.
    void eachChangeUndoes_data() {
        QTest::addColumn<QString>("field");
        for (const char* f : {"kind", "data", "text", "check", "ecc", "size", "quiet", "module", "font"})
            QTest::newRow(f) << QString::fromLatin1(f);
    }

    void eachChangeUndoes() {
        QFETCH(QString, field);
        TDrawObjects list;
        TBarcodeSettings start = Settings("code39", QStringLiteral("AB-12"));
        TDrawBarcode* b = AddBarcode(list, start, QRectF(0, 0, 40, 15));
        const std::size_t bars = b->Symbol().Rects.size();
        TBarcodeSettings next = start;
        if (field == "kind")
            next.Kind = QStringLiteral("code128");
        else if (field == "data")
            next.Data = QStringLiteral("XY-987654");
        else if (field == "text")
            next.ShowText = false;
        else if (field == "check")
            next.CheckDigit = true;
        else if (field == "ecc")
            next.Ecc = 2;
        else if (field == "size")
            next.Size = 3;
        else if (field == "quiet")
            next.QuietZones = false;
        else if (field == "module")
            next.ModuleWidth = 0.5;
        else
            next.FontFamily = QStringLiteral("DejaVu Serif");
        QVERIFY(!(next == start));

        TUndoMngr undo;
        TBarcodeCmd cmd(b, next, QStringLiteral("Barcode"));
        QVERIFY(undo.Execute(cmd));
        undo.CloseGroup({ckFormat});
        QVERIFY(b->Settings() == next);
        undo.Undo();
        QVERIFY(b->Settings() == start);
        QCOMPARE(b->Symbol().Rects.size(), bars);
        undo.Redo();
        QVERIFY(b->Settings() == next);
    }

    void typingIsOneStep() {
        TDrawObjects list;
        TDrawBarcode* b = AddBarcode(list, Settings("code128", QStringLiteral("A")), QRectF(0, 0, 40, 15));
        TUndoMngr undo;
        const QString key = QStringLiteral("barcode-data");
        for (const char* typed : {"AB", "ABC", "ABCD"}) {
            TBarcodeSettings s = b->Settings();
            s.Data = QString::fromLatin1(typed);
            TBarcodeCmd cmd(b, s, QStringLiteral("Barcode Data"));
            undo.Extend(key, 1500);
            undo.Execute(cmd);
            undo.CloseGroup({ckFormat}, cmd.Name, key);
        }
        QCOMPARE(undo.UndoSteps(), 1);
        QCOMPARE(undo.UndoName(), QStringLiteral("Barcode Data"));
        undo.Undo();
        QCOMPARE(b->Settings().Data, QStringLiteral("A"));
    }

    // Data a kind cannot hold: the reason in words, the last good symbol kept; a new object with
    // such data draws a hatched box instead of nothing.
    void badDataKeepsTheLastGoodSymbol() {
        TDrawObjects list;
        TDrawBarcode* b =
            AddBarcode(list, Settings("ean13", QStringLiteral("4006381333931")), QRectF(0, 0, 40, 25));
        QVERIFY(b->Error().isEmpty());
        const std::vector<QRectF> good = b->Symbol().Rects;
        for (const QString& bad :
             {QStringLiteral("ABCDEFGHIJKL"), QStringLiteral("4006381333932"), QString()}) {
            b->SetSettings(Settings("ean13", bad));
            QVERIFY2(!b->Error().isEmpty(), qPrintable(bad));
            QVERIFY(b->Symbol().Valid);
            QCOMPARE(b->Symbol().Rects, good);
        }
        QVERIFY(b->Error().contains(QStringLiteral("Type the data of the EAN-13")));
        QCOMPARE(Zbar(DrawAt300(*b, QSizeF(50, 35))), QStringLiteral("4006381333931"));

        auto fresh = std::make_unique<TDrawBarcode>();
        TBarcodeSettings huge = Settings("qr", QString(3000, QLatin1Char('x')));
        huge.Ecc = 4;
        fresh->SetSettings(huge);
        fresh->SetRect(QRectF(2, 2, 40, 20));
        QVERIFY(!fresh->Symbol().Valid);
        QVERIFY(fresh->Error().contains(QStringLiteral("too long for a QR Code")));
        const QImage box = DrawAt300(*fresh, QSizeF(50, 30));
        // Hatched: inside the frame some pixels are inked and most are not.
        int inked = 0, all = 0;
        for (int y = 40; y < 250; y += 3)
            for (int x = 40; x < 480; x += 3, ++all)
                inked += qGray(box.pixel(x, y)) < 200;
        QVERIFY2(inked > all / 20 && inked < all / 2,
                 qPrintable(QStringLiteral("%1 of %2").arg(inked).arg(all)));
        // Saved, it still has a picture: the box.
        fresh->RefreshPicture();
        QVERIFY(fresh->Image && !fresh->Image->isNull());
    }

    // A module of 0.3 mm is 3.54 dots at 300 dpi: on whole dots it becomes 4, 13 % wider, and the
    // status text says so; 0.33 mm (3.9 dots, 3 % off) is not worth a note; the screen draws as is.
    void widenedBarsAreNoted() {
        TDrawObjects list;
        TBarcodeSettings s = Settings("code128", QStringLiteral("AB12"));
        s.ModuleWidth = 0.3;
        TDrawBarcode* b = AddBarcode(list, s, QRectF(5, 5, 40, 15));
        DrawAt300(*b, QSizeF(50, 25));
        QCOMPARE(
            b->DotsNote(),
            QStringLiteral("The bars of the Code 128 were rounded to whole printer dots: it is 13 % wider."));
        QCOMPARE(BarcodeDotsNotes(list), QStringList{b->DotsNote()});
        s.ModuleWidth = 0.33;
        b->SetSettings(s);
        DrawAt300(*b, QSizeF(50, 25));
        QVERIFY(b->DotsNote().isEmpty());
        s.ModuleWidth = 0.3;
        b->SetSettings(s);
        QImage screen = gp::NewBitmap(200, 100, 96, 96);
        gp::Graphics g(&screen);
        g.SetDpi(96, 96);
        g.SetPageUnit(gp::Unit::Millimetre);
        b->Draw(g);
        QCOMPARE(b->LastWidthFactor(), 1.0);
    }

    // The object in its frame at 300 dpi, upright and turned a quarter, in its outline colour over
    // its filling, scans back.
    void drawnInItsFrameScansBack_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("data");
        QTest::addColumn<float>("angle");
        for (float a : {0.0f, 90.0f}) {
            const QByteArray turn = a == 0 ? "upright" : "turned";
            QTest::newRow(("Code 128 " + turn).constData()) << "code128"
                                                            << "PARCEL-778812" << a;
            QTest::newRow(("QR Code " + turn).constData()) << "qr"
                                                           << "https://example.org/t/778812" << a;
            QTest::newRow(("EAN-13 " + turn).constData()) << "ean13"
                                                          << "5901234123457" << a;
        }
    }

    void drawnInItsFrameScansBack() {
        QFETCH(QString, kind);
        QFETCH(QString, data);
        QFETCH(float, angle);
        TDrawObjects list;
        // Turned about its top-left corner: the frame stays on the page either way.
        const bool matrix = kind == QLatin1String("qr");
        TDrawBarcode* b = AddBarcode(list, Settings(kind.toLatin1().constData(), data),
                                     QRectF(35, 10, matrix ? 25 : 45, 25));
        b->PenColor = 0x500000; // dark blue (0x00BBGGRR)
        b->FrontFilling = fkSolid;
        b->FrontColor1 = 0xE0FFFF; // light yellow
        b->Angle = angle;
        const QImage image = DrawAt300(*b, QSizeF(90, 70));
        QCOMPARE(Zbar(image), data);
        // The bars are the outline colour, the gaps the filling.
        bool ink = false, paper = false;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2) {
                const QRgb c = image.pixel(x, y);
                ink |= c == qRgb(0, 0, 0x50);
                paper |= c == qRgb(0xFF, 0xFF, 0xE0);
            }
        QVERIFY(ink && paper);
    }

    // A merge puts the record into the barcode's data: the merged copy scans as the record's value,
    // the version keeps its field.
    void mergedDataScansBack() {
        TDrawObjects list;
        TDrawBarcode* b =
            AddBarcode(list, Settings("qr", QStringLiteral("ASSET-${Tag}")), QRectF(10, 10, 30, 30));
        QVERIFY(ObjectsHaveFields(list));
        const std::unique_ptr<TDrawObjects> merged =
            MergeObjects(list, TMergeRecord({QStringLiteral("Tag")}, {QStringLiteral("0042")}), {}, nullptr);
        QCOMPARE(Zbar(DrawAt300(*merged->Items(0), QSizeF(50, 50))), QStringLiteral("ASSET-0042"));
        QCOMPARE(b->Settings().Data, QStringLiteral("ASSET-${Tag}"));
    }
};

QTEST_MAIN(TestBarcodeObject)
#include "tst_barcodeobject.moc"
