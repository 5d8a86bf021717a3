// Files from other writers, read by zarvello-batch as a separate program: records that go on after
// the values this build knows (padding, damage, a later version's blocks) load as the same project
// and keep those bytes through a save, barcodes of kinds this build does not know keep their
// settings through a resave, and rich text stored with the default format other writers give it
// (a solid black filling they never draw) shows black text on white, on a picture and in a PDF.
#include "barcode/oDrawBarcode.h"
#include "base/Graphics.h"
#include "document/ProjectFile.h"
#include "document/oMediaProject.h"
#include "objects/oDrawImage.h"
#include "objects/oDrawLine.h"
#include "objects/oDrawRectangle.h"
#include "text/oDrawRichText.h"
#include "text/oDrawText.h"
#include "text/oDrawTextArt.h"

#include "../document/CompoundFixtures.h"
#include "../printing/PrintFixtures.h"
#include "BatchRun.h"

#include <QJsonDocument>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using fixture::Batch;
using fixture::Rewrite;
using fixture::StreamBytes;
using fixture::TRun;

namespace {

const QString kBuild = QStringLiteral(ZV_BUILD_DIR);

// What olefile reads: a stream's bytes, or every stream of the file with its size and a hash.
QByteArray Olefile(const char* Script, const QStringList& Args) {
    QProcess py;
    py.start(QStringLiteral(ZV_PYTHON),
             QStringList{QStringLiteral("-c"), QString::fromLatin1(Script)} + Args);
    if (!py.waitForFinished(60000) || py.exitCode() != 0)
        return "olefile failed: " + py.readAllStandardError();
    return py.readAllStandardOutput();
}

QByteArray OlefileStream(const QString& File, const QString& Path) {
    return QByteArray::fromHex(Olefile(R"(
import olefile, sys
print(olefile.OleFileIO(sys.argv[1]).openstream(sys.argv[2].split('/')).read().hex())
)",
                                       {File, Path})
                                   .trimmed());
}

QByteArray OlefileStreams(const QString& File) {
    return Olefile(R"(
import hashlib, olefile, sys
ole = olefile.OleFileIO(sys.argv[1])
for parts in ole.listdir(streams=True, storages=False):
    data = ole.openstream(parts).read()
    print('/'.join(parts), len(data), hashlib.sha1(data).hexdigest())
)",
                   {File});
}

// Values as the format stores them, for records put together by hand.
struct TRecord {
    QByteArray Bytes;
    TRecord& Int(std::int32_t V) {
        if (V >= -128 && V <= 127)
            return Put("\x02", 1).Put(reinterpret_cast<const char*>(&V), 1);
        if (V >= -32768 && V <= 32767)
            return Put("\x03", 1).Put(reinterpret_cast<const char*>(&V), 2);
        return Put("\x04", 1).Put(reinterpret_cast<const char*>(&V), 4);
    }
    TRecord& Bool(bool V) { return Put(V ? "\x09" : "\x08", 1); }
    TRecord& Single(float V) { return Put("\x0f", 1).Put(reinterpret_cast<const char*>(&V), 4); }
    TRecord& Str(const QByteArray& Ascii) {
        if (Ascii.size() <= 255)
            return Put("\x06", 1).Put(QByteArray(1, char(Ascii.size())) + Ascii);
        const auto n = std::uint32_t(Ascii.size());
        return Put("\x0c", 1).Put(reinterpret_cast<const char*>(&n), 4).Put(Ascii);
    }
    TRecord& Put(const char* Data, int Size) {
        Bytes.append(Data, Size);
        return *this;
    }
    TRecord& Put(const QByteArray& Data) {
        Bytes.append(Data);
        return *this;
    }
};

template <class T> T& Add(TDrawObjects& List, QRectF Frame) {
    auto o = std::make_unique<T>(&List);
    T& raw = *o;
    o->SetRect(Frame);
    List.Add(std::move(o));
    return raw;
}

const QString kLabel = QStringLiteral("Project/Objects/Item_0/Labels/Item_0");
const QString kVersion = kLabel + QStringLiteral("/Versions/Item_0");
const QString kItems = kVersion + QStringLiteral("/DrawObjects/DrawObjectsItems/");

// An 80 x 50 mm label on A4 at (20, 30), white, and its one version's objects.
std::unique_ptr<TMediaProject> Skeleton(const QString& File, TDrawObjects*& List) {
    auto p = std::make_unique<TMediaProject>();
    p->FileName = File;
    p->Name = QStringLiteral("Other writers");
    auto item = std::make_unique<TMediaObject>();
    item->Name = QStringLiteral("Item");
    auto label = std::make_unique<TMediaLabel>();
    label->Name = QStringLiteral("Label");
    label->Body = std::make_unique<TMediaBody>();
    fixture::RectangleOutline(*label->Body, 80, 50);
    label->Body->AddOrigin({20, 30});
    auto v = std::make_unique<TMediaVersion>();
    v->Name = QStringLiteral("Version");
    v->BackgroundKind = bkColor;
    v->BackgroundColor = 0xFFFFFF;
    v->DrawObjects = std::make_unique<TDrawObjects>();
    List = v->DrawObjects.get();
    label->AddVersion(std::move(v));
    item->AddLabel(std::move(label));
    p->AddObject(std::move(item));
    return p;
}

const QByteArray kRtf =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\f0\\fs40 First line\\par "
    "Second line\\par Third line\\par}";

// A project with a record of every kind: the body with its stock block, a segment of each kind, and
// drawing objects of every class, a grouped one, a barcode and a text box with a format of its own,
// in this order of drawing.
std::unique_ptr<TMediaProject> EveryRecord(const QString& File) {
    TDrawObjects* list = nullptr;
    auto p = Skeleton(File, list);
    TMediaBody& body = *p->ObjectAt(0)->LabelAt(0)->Body;
    body.AddClipper(std::make_unique<TArc>(30, 15, 20, 20, 0, 360));
    body.AddDraw(std::make_unique<TLine>(0, 25, 80, 25));
    body.ProductName = QStringLiteral("Maker 1234");
    body.PaperName = QStringLiteral("A4");
    body.PaperWidth = 210;
    body.PaperHeight = 297;
    Add<TDrawRectangle>(*list, QRectF(2, 2, 10, 8)).Group = 2;
    Add<TDrawEllipse>(*list, QRectF(14, 2, 10, 8));
    auto& line = Add<TDrawLine>(*list, QRectF(26, 2, 10, 8));
    line.Points = {{26, 2}, {36, 10}};
    Add<TDrawPoligon>(*list, QRectF(38, 2, 10, 8)).Points = {{38, 2}, {48, 2}, {43, 10}};
    auto& picture = Add<TDrawImage>(*list, QRectF(50, 2, 10, 8));
    picture.Image = std::make_unique<QImage>(4, 3, QImage::Format_ARGB32);
    picture.Image->fill(Qt::red);
    Add<TDrawText>(*list, QRectF(62, 2, 10, 8)).Text = QStringLiteral("plain");
    auto& boxed = Add<TDrawRichText>(*list, QRectF(2, 12, 30, 10));
    boxed.SetRtfText(kRtf);
    boxed.BoxFormat = true;
    boxed.FrontFilling = fkSolid;
    auto& art = Add<TDrawTextArt>(*list, QRectF(34, 12, 30, 10));
    art.SetEffectKind(12);
    art.SetRtfText("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs40 Arch\\par}");
    art.EnsureEffect();
    auto barcode = std::make_unique<TDrawBarcode>(list);
    TBarcodeSettings code;
    code.Data = QStringLiteral("ZV4471029383GB");
    barcode->SetSettings(code);
    barcode->SetRect(QRectF(2, 26, 50, 20));
    list->Add(std::move(barcode));
    return p;
}

// The records of EveryRecord's file by kind, and of the label body file.
const std::vector<std::pair<const char*, QString>>& Records() {
    static const std::vector<std::pair<const char*, QString>> records{
        {"project", QStringLiteral("Project/Properties")},
        {"item", QStringLiteral("Project/Objects/Item_0/Properties")},
        {"label", kLabel + QStringLiteral("/Properties")},
        {"body", kLabel + QStringLiteral("/Body/Properties")},
        {"arc segment", kLabel + QStringLiteral("/Body/Clippers/Item_4")},
        {"line segment", kLabel + QStringLiteral("/Body/Draws/Item_0")},
        {"version", kVersion + QStringLiteral("/Properties")},
        {"object list", kVersion + QStringLiteral("/DrawObjects/Properties")},
        {"grouped rectangle", kItems + QStringLiteral("Item_0")},
        {"ellipse", kItems + QStringLiteral("Item_1")},
        {"line", kItems + QStringLiteral("Item_2")},
        {"polygon", kItems + QStringLiteral("Item_3")},
        {"picture", kItems + QStringLiteral("Item_4/Properties")},
        {"plain text", kItems + QStringLiteral("Item_5")},
        {"rich text with a box", kItems + QStringLiteral("Item_6")},
        {"text art", kItems + QStringLiteral("Item_7/Properties")},
        {"barcode", kItems + QStringLiteral("Item_8/Properties")},
        {"label body file", QStringLiteral("Body/Properties")},
    };
    return records;
}

// A block of a later version: a key this build does not know, then its values.
const QByteArray kFutureBlock = TRecord().Str("Future").Int(123456).Str("abc").Bytes;

// What the label looks like in Label (pixels at PxPerMm, its corner at Corner): in the text box at
// (5, 5, 70, 35) mm, text covering some of the lines' area but not most of it, and the box's free
// corner in the colour Free. Empty, or what is wrong.
QString CheckTextBox(const QImage& Label, double PxPerMm, QPointF Corner, QRgb Free) {
    const auto px = [&](double X, double Y) {
        return Label.pixel(int((Corner.x() + X) * PxPerMm), int((Corner.y() + Y) * PxPerMm)) & 0xFFFFFF;
    };
    int dark = 0, all = 0;
    for (double y = 6; y < 26; y += 1 / PxPerMm)
        for (double x = 6; x < 40; x += 1 / PxPerMm, ++all)
            dark += qGray(px(x, y)) < 100;
    if (dark < all / 200 || dark > all / 2)
        return QStringLiteral("%1 of %2 pixels of the lines are dark").arg(dark).arg(all);
    for (double y = 33; y < 39; y += 0.5)
        for (double x = 56; x < 74; x += 0.5)
            if (!fixture::Near(px(x, y), Free, 40))
                return QStringLiteral("the box shows %1 at %2, %3 mm")
                    .arg(px(x, y), 6, 16, QLatin1Char('0'))
                    .arg(x)
                    .arg(y);
    return {};
}

} // namespace

class TestOtherWriters : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString project_, body_;
    // The JSON of each file before anything was added to it.
    QByteArray projectJson_, bodyJson_;

  private slots:
    void initTestCase() {
        QVERIFY(QFileInfo::exists(kBuild + QStringLiteral("/zarvello-batch")));
        project_ = dir_.filePath(QStringLiteral("every.zvp"));
        SaveProject(*EveryRecord(project_));
        // The body file's body has no stock block: its origins are its last values.
        body_ = dir_.filePath(QStringLiteral("body.zvt"));
        TMediaBody plain;
        plain.AssignFrom(*EveryRecord(project_)->ObjectAt(0)->LabelAt(0)->Body);
        plain.ProductName.clear();
        plain.PaperName.clear();
        plain.PaperWidth = plain.PaperHeight = 0;
        SaveBody(plain, body_);
        for (auto [file, json] : {std::pair{&project_, &projectJson_}, {&body_, &bodyJson_}}) {
            const TRun r = Batch({QStringLiteral("info"), *file, QStringLiteral("--json")});
            QVERIFY2(r.Code == 0 && r.Err.isEmpty(), r.Err.constData());
            *json = r.Out;
        }
        // The rows below name every record of the file.
        QVERIFY(projectJson_.contains("\"BoxFormat\": true") && projectJson_.contains("\"Group\": 2") &&
                projectJson_.contains("\"Barcode\"") && projectJson_.contains("Maker 1234"));
    }

    // Bytes after a record's last value (and after the blocks this build knows) end the record:
    // the file loads as it does without them, and a save of a change elsewhere writes them back.
    void bytesAfterRecords_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QByteArray>("extra");
        QRandomGenerator random(35);
        for (const auto& [kind, path] : Records()) {
            QByteArray noise(24, '\0');
            for (char& c : noise)
                c = char(random.bounded(256));
            const std::pair<const char*, QByteArray> cases[] = {
                {"one byte", QByteArray(1, '\x5a')},
                {"24 random bytes", noise},
                {"a later version's block", kFutureBlock},
                {"a tag without its value", QByteArray(1, '\x0f')},
            };
            for (const auto& [what, extra] : cases)
                QTest::addRow("%s, %s", kind, what) << path << extra;
        }
    }

    void bytesAfterRecords() {
        QFETCH(QString, record);
        QFETCH(QByteArray, extra);
        const bool bodyFile = record.startsWith(QLatin1String("Body/"));
        const QString base = bodyFile ? body_ : project_;
        const QByteArray stored = StreamBytes(base, record);
        QVERIFY(!stored.isEmpty() || record.endsWith(QLatin1String("DrawObjects/Properties")));
        const QString file = dir_.filePath(QStringLiteral("extra.%1").arg(bodyFile ? "zvt" : "zvp"));
        Rewrite(base, file, {{record, stored + extra}});

        const TRun r = Batch({QStringLiteral("info"), file, QStringLiteral("--json")});
        QVERIFY2(r.Code == 0 && r.Err.isEmpty(), r.Err.constData());
        QCOMPARE(r.Out, bodyFile ? bodyJson_ : projectJson_);

        if (extra != kFutureBlock || bodyFile)
            return;
        // A change to another object: the record is written back with the later version's block.
        auto project = LoadProject(file);
        TDrawObjects& list = *project->ObjectAt(0)->LabelAt(0)->VersionAt(0)->DrawObjects;
        TDrawObject* other = list.Items(record == kItems + QLatin1String("Item_1") ? 2 : 1);
        other->X += 1;
        const QString saved = dir_.filePath(QStringLiteral("saved.zvp"));
        project->FileName = saved;
        QCOMPARE(SaveProject(*project), QStringList());
        QCOMPARE(OlefileStream(saved, record), stored + extra);
    }

    // An object the user changed drops what it held beyond this build's values, and the save says
    // so; one changed and changed back is as it was read, and keeps it.
    void changedObjectsDropUnreadBytes() {
        const QString rect = kItems + QStringLiteral("Item_0");
        const QByteArray stored = StreamBytes(project_, rect);
        const QString file = dir_.filePath(QStringLiteral("future.zvp"));
        Rewrite(project_, file, {{rect, stored + kFutureBlock}});
        const QString saved = dir_.filePath(QStringLiteral("saved.zvp"));
        for (const bool back : {true, false}) {
            auto project = LoadProject(file);
            TDrawObject& o = *project->ObjectAt(0)->LabelAt(0)->VersionAt(0)->DrawObjects->Items(0);
            o.Width += 5;
            if (back)
                o.Width -= 5;
            project->FileName = saved;
            const QStringList notes = SaveProject(*project);
            QCOMPARE(notes.size(), back ? 0 : 1);
            const QByteArray record = OlefileStream(saved, rect);
            QCOMPARE(record.endsWith(kFutureBlock), back);
            QCOMPARE(record.size(), back ? stored.size() + kFutureBlock.size() : stored.size());
            if (!back) {
                QVERIFY2(notes[0].contains(QLatin1String("cannot read: 1.")), qPrintable(notes[0]));
                // Said once: the next save has nothing more to leave out.
                QCOMPARE(SaveProject(*project), QStringList());
            }
        }
    }

    // Elements this build does not know, in a group and beside a record, are never opened.
    void unknownElementsArePassedOver() {
        const QString file = dir_.filePath(QStringLiteral("elements.zvp"));
        Rewrite(project_, file,
                {{QStringLiteral("Project/Objects/Thumbnail"), QByteArray("\x89PNG not really")},
                 {kItems + QStringLiteral("Notes"), QByteArray("\x07\x07\x07")},
                 {kLabel + QStringLiteral("/Layout"), QByteArray(40, '\xff')}});
        const TRun r = Batch({QStringLiteral("info"), file, QStringLiteral("--json")});
        QVERIFY2(r.Code == 0 && r.Err.isEmpty(), r.Err.constData());
        QCOMPARE(r.Out, projectJson_);
    }

    // Barcode settings this build cannot read (a kind from a newer library, damage) open the object
    // as its picture and say so; a resave writes every stream back as it was.
    void unreadBarcodeSettingsSurviveResave_data() {
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<QString>("said");
        const QByteArray json = R"({"check":false,"data":"ZV4471029383GB","ecc":0,"kind":"zint-999",)"
                                R"("module":0,"quiet":true,"size":0,"text":true})";
        QTest::newRow("unknown kind") << TRecord().Str("Barcode").Str(json).Bytes << "zint-999";
        QTest::newRow("damaged JSON") << TRecord().Str("Barcode").Str(json.left(40)).Bytes << "not readable";
        QTest::newRow("not a string") << TRecord().Str("Barcode").Int(7).Bytes << "not readable";
        QTest::newRow("cut short") << TRecord().Str("Barcode").Str(json).Bytes.chopped(30) << "not readable";
    }

    void unreadBarcodeSettingsSurviveResave() {
        QFETCH(QByteArray, block);
        QFETCH(QString, said);
        const QString record = kItems + QStringLiteral("Item_8/Properties");
        const QByteArray stored = StreamBytes(project_, record);
        const qsizetype at = stored.indexOf(QByteArray("\x06\x07"
                                                       "Barcode"));
        QVERIFY(at > 0);
        const QString file = dir_.filePath(QStringLiteral("barcode.zvp"));
        Rewrite(project_, file, {{record, stored.left(at) + block}});
        const QString out = dir_.filePath(QStringLiteral("barcode-resaved.zvp"));
        const TRun r = Batch({QStringLiteral("resave"), file, QStringLiteral("-o"), out});
        QCOMPARE(r.Code, 0);
        const QString err = QString::fromUtf8(r.Err);
        QVERIFY2(err.contains(QLatin1String("warning: version 0/0/0, object 8")) && err.contains(said) &&
                     err.contains(QLatin1String("opens as its stored picture")),
                 qPrintable(err));
        const QByteArray streams = OlefileStreams(file);
        QVERIFY2(streams.contains(" ") && !streams.startsWith("olefile failed"), streams.constData());
        QCOMPARE(OlefileStreams(out), streams);
        QCOMPARE(OlefileStream(out, record), stored.left(at) + block);
    }

    // A rich text as other writers store it, with the default format of every object: a solid
    // filling in black (and the text's own black) that they never draw. It shows black text on the
    // white label, in a picture and in a PDF; with the block that gives its box a format of its
    // own, the same record draws its filling under the text.
    void richTextOfOtherWriters_data() {
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<int>("colour"); // 0x00BBGGRR
        QTest::addColumn<QRgb>("free");
        QTest::newRow("as stored") << QByteArray() << 0 << QRgb(0xFFFFFF);
        QTest::newRow("with a box format")
            << TRecord().Str("BoxFormat").Bool(true).Bytes << 0x0000FFFF << QRgb(0xFFFF00);
    }

    void richTextOfOtherWriters() {
        QFETCH(QByteArray, after);
        QFETCH(int, colour);
        QFETCH(QRgb, free);
        TDrawObjects* list = nullptr;
        const QString base = dir_.filePath(QStringLiteral("text-base.zvp"));
        auto p = Skeleton(base, list);
        Add<TDrawRichText>(*list, QRectF(5, 5, 70, 35)).SetRtfText(kRtf);
        SaveProject(*p);

        TRecord r;
        r.Int(6); // the rich-text class
        for (float v : {5.f, 5.f, 70.f, 35.f, 0.f, 0.f, 0.f})
            r.Single(v);
        r.Bool(false).Int(5).Int(0).Int(0).Int(255);                    // no outline
        r.Int(1).Int(colour).Int(255).Int(0).Int(255).Int(0).Single(0); // solid filling
        r.Int(0).Int(0);
        r.Int(0).Single(0).Single(0).Int(14737632).Int(255).Int(0).Int(255).Int(0).Single(0).Int(0).Int(0);
        r.Int(0).Bool(false).Str(kRtf).Put(after);
        const QString file = dir_.filePath(QStringLiteral("text.zvp"));
        Rewrite(base, file, {{kItems + QStringLiteral("Item_0"), r.Bytes}});

        const QString png = dir_.filePath(QStringLiteral("text.png"));
        TRun run = Batch({QStringLiteral("render"), file, QStringLiteral("--dpi"), QStringLiteral("254"),
                          QStringLiteral("-o"), png});
        QVERIFY2(run.Code == 0, run.Err.constData());
        const QImage picture = QImage(png).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(picture.size(), QSize(800, 500));
        const QString onPicture = CheckTextBox(picture, 10, {}, free);
        QVERIFY2(onPicture.isEmpty(), qPrintable(onPicture));

        const QString pdf = dir_.filePath(QStringLiteral("text.pdf"));
        run = Batch({QStringLiteral("export"), file, QStringLiteral("-o"), pdf});
        QVERIFY2(run.Code == 0, run.Err.constData());
        const QImage page = fixture::Rasterise(pdf, 1, 10);
        QVERIFY(!page.isNull());
        const QString onPaper = CheckTextBox(page, 10, {20, 30}, free);
        QVERIFY2(onPaper.isEmpty(), qPrintable(onPaper));
    }
};

QTEST_MAIN(TestOtherWriters)
#include "tst_otherwriters.moc"
