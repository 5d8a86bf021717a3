// Projects written and read back: the element layout as an independent reader sees it, the
// records byte for byte where they matter, a full round trip of every object kind, and damaged
// files that must fail with a clear error.
#include "base/Config.h"
#include "base/Exceptions.h"
#include "base/Graphics.h"
#include "base/Log.h"
#include "base/Services.h"
#include "document/CompoundFile.h"
#include "document/ProjectFile.h"
#include "document/oMediaProject.h"
#include "objects/ShapeActions.h"
#include "objects/oDrawImage.h"
#include "objects/oDrawLine.h"
#include "objects/oDrawRectangle.h"
#include "text/TextArtBounds.h"
#include "text/oDrawRichText.h"
#include "text/oDrawText.h"
#include "text/oDrawTextArt.h"

#include "CompoundFixtures.h"

#include <QDateTime>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <map>
#include <optional>
#include <sys/file.h>
#include <unistd.h>

using fixture::Rewrite;
using fixture::StreamBytes;

namespace {

QImage Photo(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgba(x * 7, y * 5, (x ^ y) & 0xFF, 200));
    return img;
}

// Builds a T given the list, hands ownership to the list with Add and returns the raw pointer. The
// pointer stays valid only as long as the list keeps the object.
template <class T> T* Add(TDrawObjects& list) {
    auto o = std::make_unique<T>(&list);
    T* raw = o.get();
    list.Add(std::move(o));
    return raw;
}

// A value pattern that differs per object, so swapped records cannot pass.
void Decorate(TDrawObject& o, int i) {
    // For i = 2 this gives X 3.5, Y -4.5, Width 32, Height 19, Angle 25, pen style 2, PenColor
    // 0x030609 and Layer 0. The modulo fields repeat with periods of 2, 3, 5 and 6, so
    // neighbouring objects differ.
    o.X = 1.5f + i;
    o.Y = -2.25f * i;
    o.Width = 30 + i;
    o.Height = 20 - i * 0.5f;
    o.Angle = 12.5f * i;
    o.SkewX = 0.125f;
    o.SkewY = -0.25f;
    o.SetPenStyle(i % 5);
    o.PenWidth = i;
    o.PenColor = 0x010203u * TColor(i + 1);
    o.PenAlpha = 200 + i;
    o.FrontFilling = TFilling(i % 5);
    o.FrontColor1 = 0x00A0B0C0;
    o.FrontAlpha1 = 17 + i;
    o.FrontColor2 = 0x00102030;
    o.FrontAlpha2 = 99;
    o.FrontBlend = TBlendMode(i % 3);
    o.FrontBlendAngle = 33.5f;
    o.FrontHatch = i % 6;
    o.FrontTiling = std::uint8_t(i % 5);
    o.ShadowFilling = TFilling((i + 1) % 5);
    o.ShadowOfset = 2.5f;
    o.ShadowAngle = 270;
    o.ShadowColor1 = 0x00FFEEDD;
    o.ShadowAlpha1 = 128;
    o.ShadowColor2 = 0x00CCBBAA;
    o.ShadowAlpha2 = 64;
    o.ShadowBlend = TBlendMode((i + 1) % 3);
    o.ShadowBlendAngle = -45;
    o.ShadowHatch = 5;
    o.ShadowTiling = 3;
    o.Layer = i % 2;
    o.Locked = i % 2 == 1;
}

// Checks each shared drawing field, with b as the object read back and a as the one saved.
// PenVisible is compared though Decorate never sets it, so its default value must survive the
// round trip as well.
void CompareCommon(const TDrawObject& a, const TDrawObject& b) {
    QCOMPARE(b.Kind, a.Kind);
    QCOMPARE(b.Frame(), a.Frame());
    QCOMPARE(b.PenVisible, a.PenVisible);
    QCOMPARE(b.PenStyle, a.PenStyle);
    QCOMPARE(b.PenWidth, a.PenWidth);
    QCOMPARE(b.PenColor, a.PenColor);
    QCOMPARE(b.PenAlpha, a.PenAlpha);
    QCOMPARE(b.FrontFilling, a.FrontFilling);
    QCOMPARE(b.FrontColor1, a.FrontColor1);
    QCOMPARE(b.FrontAlpha1, a.FrontAlpha1);
    QCOMPARE(b.FrontColor2, a.FrontColor2);
    QCOMPARE(b.FrontAlpha2, a.FrontAlpha2);
    QCOMPARE(b.FrontBlend, a.FrontBlend);
    QCOMPARE(b.FrontBlendAngle, a.FrontBlendAngle);
    QCOMPARE(b.FrontHatch, a.FrontHatch);
    QCOMPARE(b.FrontTiling, a.FrontTiling);
    QCOMPARE(b.ShadowFilling, a.ShadowFilling);
    QCOMPARE(b.ShadowOfset, a.ShadowOfset);
    QCOMPARE(b.ShadowAngle, a.ShadowAngle);
    QCOMPARE(b.ShadowColor1, a.ShadowColor1);
    QCOMPARE(b.ShadowAlpha1, a.ShadowAlpha1);
    QCOMPARE(b.ShadowColor2, a.ShadowColor2);
    QCOMPARE(b.ShadowAlpha2, a.ShadowAlpha2);
    QCOMPARE(b.ShadowBlend, a.ShadowBlend);
    QCOMPARE(b.ShadowBlendAngle, a.ShadowBlendAngle);
    QCOMPARE(b.ShadowHatch, a.ShadowHatch);
    QCOMPARE(b.ShadowTiling, a.ShadowTiling);
    QCOMPARE(b.Layer, a.Layer);
    QCOMPARE(b.Locked, a.Locked);
}

// A 120 mm disc whose second arc is a 15 mm hole centred at 60 (52.5 + 7.5). The line is a guide
// across the middle, and the two origins lie 130 mm apart in y. Extra is negative, so a lost sign
// would show.
std::unique_ptr<TMediaBody> CdBody() {
    auto b = std::make_unique<TMediaBody>();
    b->Name = "CD 120 mm";
    b->Width = b->Height = 120;
    b->OutlineColor = 0x808080;
    b->FillColor = 0xF0F0F0;
    b->Extra = -3;
    b->AddClipper(std::make_unique<TArc>(0, 0, 120, 120, 0, 360));
    b->AddClipper(std::make_unique<TArc>(52.5f, 52.5f, 15, 15, 0, 360));
    b->AddDraw(std::make_unique<TLine>(0, 60, 120, 60));
    b->AddOrigin({47.5f, 20});
    b->AddOrigin({47.5f, 150});
    return b;
}

// A project with every kind of element and non-default values everywhere.
std::unique_ptr<TMediaProject> SampleProject(const QString& file) {
    // The 300-character Description exceeds the 255 bytes of the short string form. Title and
    // Comments are not ASCII. Together they make the writer use its long and UTF-8 forms.
    auto p = std::make_unique<TMediaProject>();
    p->FileName = file;
    p->Name = "Summer Mix";
    p->Description = QString(300, QChar('d'));
    p->Title = "Grüße aus Köln"; // not ASCII: the UTF-8 form
    p->Subject = "Subject";
    p->Author = "Author";
    p->Company = "Company";
    p->Category = "Category";
    p->Keywords = "a, b";
    p->Comments = "Кириллица";
    auto item = std::make_unique<TMediaObject>();
    item->Name = "Disc";
    item->Description = "item";
    auto label = std::make_unique<TMediaLabel>();
    label->Name = "Front";
    label->Description = "label";
    label->Printable = false;
    label->Body = CdBody();

    auto v1 = std::make_unique<TMediaVersion>();
    v1->Name = "Blue";
    v1->Description = "first";
    v1->Flag1 = true;
    v1->BackgroundKind = bkImage;
    v1->BackgroundColor = 0x112233;
    v1->BackgroundAlpha = 77;
    v1->BackgroundMode = 6;
    v1->BackgroundImage = std::make_unique<QImage>(Photo(16, 8));
    v1->DrawObjects = std::make_unique<TDrawObjects>();
    TDrawObjects& l = *v1->DrawObjects;
    // Twelve objects cycle through five kinds by i % 5: rectangles at 0, 5 and 10, ellipses at 1,
    // 6 and 11, lines at 2 and 7, polygons at 3 and 8, and pictures at 4 and 9.
    for (int i = 0; i < 12; ++i) {
        TDrawObject* o = nullptr;
        switch (i % 5) {
        case 0: {
            auto* r = Add<TDrawRectangle>(l);
            r->RoundCorners = true;
            r->RadiusX = 2.5f + i;
            r->RadiusY = 1.25f;
            o = r;
            break;
        }
        case 1:
            o = Add<TDrawEllipse>(l);
            break;
        case 2: {
            auto* line = Add<TDrawLine>(l);
            // The line starts at (i,1), gains a second vertex, has that vertex moved to
            // (3.75,-1.5) and is then closed. Its stored points therefore differ from what
            // AddVertex alone would give.
            line->StartAt(QPointF(i, 1));
            line->AddVertex(QPointF(i + 10, 5));
            line->Points[1] = QPointF(3.75, -1.5);
            line->CloseLine();
            o = line;
            break;
        }
        case 3: {
            auto* poly = Add<TDrawPoligon>(l);
            poly->Points = {{0, 0}, {10.5, 0}, {10.5, 7.25}, {double(i), 7}};
            o = poly;
            break;
        }
        default: {
            auto* pic = Add<TDrawImage>(l);
            pic->FileName = "photo.jpg";
            // Each picture has its own width: 13 pixels for i = 4 and 18 for i = 9.
            pic->Image = std::make_unique<QImage>(Photo(9 + i, 5));
            o = pic;
            break;
        }
        }
        Decorate(*o, i);
    }
    // Drawing order differs from object order: the file keeps the drawing order.
    l.DrawOrder[0]->SetDrawingPosition(11);
    label->AddVersion(std::move(v1));

    // A second version with a colour background and no objects, which the layout test expects to
    // have no picture stream.
    auto v2 = std::make_unique<TMediaVersion>();
    v2->Name = "Plain";
    v2->BackgroundKind = bkColor;
    v2->DrawObjects = std::make_unique<TDrawObjects>();
    label->AddVersion(std::move(v2));
    item->AddLabel(std::move(label));
    p->AddObject(std::move(item));
    // An object with no labels, which the layout test still expects to get a Labels storage.
    p->AddObject(std::make_unique<TMediaObject>());
    return p;
}

// Every element of a compound file as python's olefile sees it: "D /path" or "S /path size".
QStringList OlefileDump(const QString& file) {
    // Runs the olefile dump script with a one-minute limit. A timeout or a non-zero exit comes
    // back as one line starting "olefile failed", so any comparison fails with the script's error
    // in view.
    QProcess py;
    py.start(ZV_OLEFILE_PYTHON, {ZV_OLEFILE_DUMP, file});
    if (!py.waitForFinished(60000) || py.exitCode() != 0)
        return {QStringLiteral("olefile failed: ") + QString::fromUtf8(py.readAllStandardError())};
    QStringList out;
    for (const QString& line :
         QString::fromUtf8(py.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(' ');
        // Directory lines are kept whole. Stream lines keep only kind, path and size, dropping
        // whatever the script prints after the size.
        out << (parts[0] == "D" ? line : parts[0] + ' ' + parts[1] + ' ' + parts[2]);
    }
    return out;
}

// The path of the first version in the first label of the first object, without a leading slash.
// StreamBytes and Rewrite take it split on '/'.
const QString kVersion0 = "Project/Objects/Item_0/Labels/Item_0/Versions/Item_0";

// Little-endian 32-bit value; for example, 256 gives 00 01 00 00.
QByteArray Le32(std::uint32_t v) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char(v >> (8 * i));
    return b;
}

// A string value in one of the stored forms: "code page" (bytes already in Windows-1252), "UTF-8"
// or "UTF-16".
QByteArray StoredString(const QString& text, const QString& form, const QByteArray& codePage) {
    // Code-page form: tag 0x06 with a one-byte length up to 255 bytes, and above that tag 0x0c
    // with a four-byte length. The bytes are used exactly as given.
    if (form == "code page")
        return codePage.size() <= 255
                   ? QByteArray(1, '\x06') + char(codePage.size()) + codePage
                   : QByteArray(1, '\x0c') + Le32(std::uint32_t(codePage.size())) + codePage;
    // UTF-8 form: tag 0x14 followed by the byte count.
    if (form == "UTF-8") {
        const QByteArray utf8 = text.toUtf8();
        return QByteArray(1, '\x14') + Le32(std::uint32_t(utf8.size())) + utf8;
    }
    // UTF-16 form: tag 0x12, then the count of UTF-16 units rather than bytes, then each unit low
    // byte first. For example, "Party 🎉!" is 9 units and 18 bytes, because the emoji takes a
    // surrogate pair.
    QByteArray utf16;
    for (QChar c : text)
        utf16 += QByteArray(1, char(c.unicode() & 0xFF)) + char(c.unicode() >> 8);
    return QByteArray(1, '\x12') + Le32(std::uint32_t(text.size())) + utf16;
}

// How the writer stores a string: pure ASCII in the short or long form, anything else as UTF-8.
QByteArray WrittenString(const QString& text) {
    // "abc" gives 06 03 61 62 63. 256 ASCII characters take tag 0x0c and a four-byte length. Any
    // byte at or above 0x80 selects tag 0x14, whatever the length.
    const QByteArray utf8 = text.toUtf8();
    const bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char c) { return (unsigned char)c < 0x80; });
    if (ascii && utf8.size() <= 255)
        return QByteArray(1, '\x06') + char(utf8.size()) + utf8;
    return QByteArray(1, ascii ? '\x0c' : '\x14') + Le32(std::uint32_t(utf8.size())) + utf8;
}

QByteArray PngOf(const QImage& image) {
    return gp::EncodePng(image, 1);
}

// The PNG with the checksum of its first data chunk spoilt, or with the file cut short inside
// that chunk's data.
QByteArray DamagedPng(const QByteArray& png, bool cut) {
    // In a PNG chunk, the four-byte big-endian length comes before the type, and the CRC follows
    // the data. With type at the first "IDAT", the data starts at type + 4 and the CRC at type + 4
    // + length.
    const int type = int(png.indexOf("IDAT"));
    const auto* p = reinterpret_cast<const unsigned char*>(png.constData()) + type - 4;
    const int length = int((std::uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]);
    if (cut)
        return png.left(type + 4 + length / 2);
    QByteArray out = png;
    // XOR with 0x5A changes the first CRC byte, so the chunk's checksum no longer matches its
    // data.
    out[type + 4 + length] = char(out[type + 4 + length] ^ 0x5A);
    return out;
}

} // namespace

// Most tests save into dir_, which lives for the whole run. Data rows reuse the same file names,
// and each save replaces the previous file.
class TestProjectFile : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    TConfig config_{QString()};

  private slots:
    // Registers the shape and text kinds once, so loading can create every object kind the samples
    // store.
    void initTestCase() {
        RegisterBasicShapeKinds();
        RegisterTextKinds();
    }

    // Four text objects go into the second version, which starts empty, so they become Item_0 to
    // Item_3: plain text, rich text, arc-bounded text art and straight text art.
    void textObjects() {
        const QString file = dir_.filePath("text.zvp");
        auto p = SampleProject(file);
        TDrawObjects& list = *p->ObjectAt(0)->LabelAt(0)->VersionAt(1)->DrawObjects;
        auto* plain = Add<TDrawText>(list);
        plain->Text = QStringLiteral("Caf\u00e9 \u20ac \u041f\u0440\u0438\u0432\u0435\u0442");
        Decorate(*plain, 3);
        // Raw bytes in the RTF mean what its code page says: here Cyrillic.
        const QByteArray rtf =
            "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0 Arial;}}\\f0\\fs40 \xcf\xf0\xe8\xe2\xe5\xf2\\par}";
        auto* rich = Add<TDrawRichText>(list);
        rich->Width = 60;
        rich->Height = 20;
        rich->SetRtfText(rtf);
        auto* art = Add<TDrawTextArt>(list);
        art->X = 10;
        art->Y = 10;
        art->Width = 60;
        art->Height = 20;
        art->SetEffectKind(12); // two arc bounds
        art->SetRtfText("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs40 Arch\\par}");
        // EnsureEffect builds the bounds from the effect kind before a corner is moved. The loaded
        // object is then checked against both the moved corner and the bounds.
        art->EnsureEffect();
        art->Corner(2).X += 3; // a dragged corner must survive the effect being rebuilt on load
        auto* straight = Add<TDrawTextArt>(list);
        straight->Width = 30;
        straight->Height = 10;
        straight->SetEffectKind(2);
        straight->SetRtfText("{\\rtf1\\ansi Flat\\par}");
        straight->EnsureEffect();
        SaveProject(*p);

        // The RTF with raw bytes is stored as UTF-8 of its own code page.
        const QByteArray stored = StreamBytes(
            file,
            (QString(
                 "Project/Objects/Item_0/Labels/Item_0/Versions/Item_1/DrawObjects/DrawObjectsItems/Item_1"))
                .split('/'));
        QVERIFY(stored.contains(QString::fromUtf8("Привет").toUtf8()));
        const QStringList dump = OlefileDump(file);
        const QString items =
            "/Project/Objects/Item_0/Labels/Item_0/Versions/Item_1/DrawObjects/DrawObjectsItems/";
        // Text art is stored as a storage. It has Ft and Fb streams of 8 bytes for the arc effect
        // and empty ones for the straight effect.
        QVERIFY2(dump.contains("D " + items + "Item_2"), qPrintable(dump.join('\n')));
        QVERIFY(dump.contains("S " + items + "Item_2/Ft 8"));
        QVERIFY(dump.contains("S " + items + "Item_2/Fb 8"));
        QVERIFY(dump.contains("S " + items + "Item_3/Ft 0"));
        QVERIFY(dump.contains("S " + items + "Item_3/Fb 0"));

        const auto loaded = LoadProject(file);
        TDrawObjects& back = *loaded->ObjectAt(0)->LabelAt(0)->VersionAt(1)->DrawObjects;
        // Objects come back in drawing order, which here is the order they were added in.
        QCOMPARE(back.Count(), 4);
        auto* plain2 = dynamic_cast<TDrawText*>(back.Items(0));
        QVERIFY(plain2);
        QCOMPARE(plain2->Text, plain->Text);
        CompareCommon(*plain, *plain2);
        auto* rich2 = dynamic_cast<TDrawRichText*>(back.Items(1));
        QVERIFY(rich2);
        // The rich text comes back as exactly the bytes that were set, code page 1251 declaration
        // included, although it was stored as UTF-8.
        QCOMPARE(rich2->RtfText, rtf);
        auto* art2 = dynamic_cast<TDrawTextArt*>(back.Items(2));
        QVERIFY(art2);
        QCOMPARE(art2->EffectKind, std::uint8_t(12));
        QCOMPARE(art2->RtfText, art->RtfText);
        QCOMPARE(art2->Corners, art->Corners);
        auto* top = dynamic_cast<TTextArtCircleBound*>(art2->TopBound.get());
        auto* bottom = dynamic_cast<TTextArtCircleBound*>(art2->BottomBound.get());
        QVERIFY(top && bottom);
        // Both bounds are circle bounds again and keep the Middle of the saved object's bounds.
        QCOMPARE(top->Middle, dynamic_cast<TTextArtCircleBound*>(art->TopBound.get())->Middle);
        QCOMPARE(bottom->Middle, dynamic_cast<TTextArtCircleBound*>(art->BottomBound.get())->Middle);
        auto* flat = dynamic_cast<TDrawTextArt*>(back.Items(3));
        QVERIFY(flat && dynamic_cast<TTextArtLineBound*>(flat->TopBound.get()));
        QCOMPARE(flat->Corners, straight->Corners);
    }

    // Saves the sample, loads it and compares every value. FileName is set to the path the project
    // was loaded from.
    void roundTrip() {
        const QString file = dir_.filePath("round.zvp");
        const auto saved = SampleProject(file);
        SaveProject(*saved);
        const auto loaded = LoadProject(file);
        QCOMPARE(loaded->FileName, file);
        // Member pointers run the same comparison over all nine string properties.
        for (auto f : {&TMediaProject::Name, &TMediaProject::Description, &TMediaProject::Title,
                       &TMediaProject::Subject, &TMediaProject::Author, &TMediaProject::Company,
                       &TMediaProject::Category, &TMediaProject::Keywords, &TMediaProject::Comments})
            QCOMPARE((*loaded).*f, (*saved).*f);
        QCOMPARE(loaded->ObjectCount(), 2);
        QCOMPARE(loaded->ObjectAt(1)->LabelCount(), 0);
        const TMediaLabel* la = saved->ObjectAt(0)->LabelAt(0);
        const TMediaLabel* lb = loaded->ObjectAt(0)->LabelAt(0);
        QCOMPARE(lb->Name, la->Name);
        QCOMPARE(lb->Description, la->Description);
        QCOMPARE(lb->Printable, false);
        QCOMPARE(lb->VersionCount(), 2);
        // The loaded version points back to the label that now owns it.
        QCOMPARE(lb->VersionAt(1)->Label, lb);

        const TMediaBody& ba = *la->Body;
        const TMediaBody& bb = *lb->Body;
        QCOMPARE(bb.Name, ba.Name);
        QVERIFY(bb.Width == ba.Width && bb.Height == ba.Height && bb.OutlineColor == ba.OutlineColor &&
                bb.FillColor == ba.FillColor && bb.Extra == ba.Extra);
        QCOMPARE(bb.ClipperCount(), 2);
        QCOMPARE(bb.DrawCount(), 1);
        const auto* arc = dynamic_cast<const TArc*>(bb.ClipperAt(1));
        // Only a few clipper and guide fields are checked: the hole's X, Width and sweep, and the
        // guide's Y1 and X2.
        QVERIFY(arc && arc->X == 52.5f && arc->Width == 15 && arc->SweepAngle == 360);
        const auto* guide = dynamic_cast<const TLine*>(bb.DrawAt(0));
        QVERIFY(guide && guide->Y1 == 60 && guide->X2 == 120);
        QCOMPARE(bb.OriginCount(), 2);
        QCOMPARE(bb.OriginAt(1).Y, 150.0f);

        const TMediaVersion& va = *la->VersionAt(0);
        const TMediaVersion& vb = *lb->VersionAt(0);
        QVERIFY(vb.Name == va.Name && vb.Description == va.Description && vb.Flag1 && !vb.Flag2);
        QVERIFY(vb.BackgroundKind == 2 && vb.BackgroundColor == 0x112233u && vb.BackgroundAlpha == 77 &&
                vb.BackgroundMode == 6);
        // The background pictures are compared as whole images, so any pixel changed by encoding
        // fails.
        QCOMPARE(*vb.BackgroundImage, *va.BackgroundImage);

        // Objects come back in drawing order, both sequences equal to it.
        QCOMPARE(vb.DrawObjects->Count(), 12);
        // Loaded Items(i) is checked against saved DrawOrder[i], and the loaded DrawOrder must
        // name that same object. After a load, object order and drawing order are therefore equal.
        for (int i = 0; i < 12; ++i) {
            const TDrawObject& a = *va.DrawObjects->DrawOrder[std::size_t(i)];
            const TDrawObject& b = *vb.DrawObjects->Items(i);
            QCOMPARE(vb.DrawObjects->DrawOrder[std::size_t(i)], &b);
            CompareCommon(a, b);
            // Kind-specific values are checked next: rectangle radii, the points of lines and
            // polygons through TPointObject, and a picture's file name and pixels. Ellipses carry
            // only the common fields.
            if (auto* r = dynamic_cast<const TDrawRectangle*>(&a)) {
                auto* r2 = dynamic_cast<const TDrawRectangle*>(&b);
                QVERIFY(r2->RoundCorners && r2->RadiusX == r->RadiusX && r2->RadiusY == r->RadiusY);
            } else if (auto* p = dynamic_cast<const TPointObject*>(&a)) {
                QCOMPARE(dynamic_cast<const TPointObject*>(&b)->Points, p->Points);
            } else if (auto* pic = dynamic_cast<const TDrawImage*>(&a)) {
                auto* pic2 = dynamic_cast<const TDrawImage*>(&b);
                QCOMPARE(pic2->FileName, pic->FileName);
                QCOMPARE(*pic2->Image, *pic->Image);
            }
        }
        // The colour-only version comes back with kind 1 and no picture.
        QCOMPARE(lb->VersionAt(1)->BackgroundKind, 1);
        QVERIFY(!lb->VersionAt(1)->BackgroundImage);

        // Saving what was read gives the same file.
        const QString again = dir_.filePath("again.zvp");
        // The dumps of both files must match line for line, sizes included, after "round.zvp" is
        // replaced by "again.zvp" in the first.
        loaded->FileName = again;
        SaveProject(*loaded);
        QCOMPARE(OlefileDump(again).join('\n'),
                 OlefileDump(file).join('\n').replace("round.zvp", "again.zvp"));
    }

    void layoutAsAnotherReaderSeesIt() {
        const QString file = dir_.filePath("layout.zvp");
        SaveProject(*SampleProject(file));
        const QStringList dump = OlefileDump(file);
        const QString v0 = "/" + kVersion0;
        // Storages (D) are expected for the project, the objects, the labels, the body groups, the
        // versions and the picture objects. The object list's Properties stream (S) must be empty.
        for (const QString& expected :
             {QString("D /Project"), QString("D /Project/Objects"), QString("D /Project/Objects/Item_0"),
              QString("D /Project/Objects/Item_1/Labels"),
              QString("D /Project/Objects/Item_0/Labels/Item_0/Body"),
              QString("D /Project/Objects/Item_0/Labels/Item_0/Body/Clippers"),
              QString("D /Project/Objects/Item_0/Labels/Item_0/Body/Draws"), "D " + v0,
              "D " + v0 + "/DrawObjects", "S " + v0 + "/DrawObjects/Properties 0",
              "D " + v0 + "/DrawObjects/DrawObjectsItems/Item_3",
              "D " + v0 + "/DrawObjects/DrawObjectsItems/Item_8"}) // pictures are storages
            QVERIFY2(dump.contains(expected), qPrintable(expected + "\n" + dump.join('\n')));
        // has matches by prefix. A trailing space after a path closes the name while leaving the
        // size free.
        auto has = [&](const QString& prefix) {
            return std::any_of(dump.begin(), dump.end(),
                               [&](const QString& l) { return l.startsWith(prefix); });
        };
        QVERIFY(has("S /Project/Properties "));
        QVERIFY(has("S /Project/Objects/Item_0/Labels/Item_0/Body/Clippers/Item_1 "));
        QVERIFY(has("S " + v0 + "/Image "));
        QVERIFY(has("S " + v0 + "/DrawObjects/DrawObjectsItems/Item_3/Image "));
        // Item_0 is an ellipse, stored as a single stream and not as a storage. Item_11 is the
        // rectangle that was moved to be drawn last.
        QVERIFY(has("S " + v0 + "/DrawObjects/DrawObjectsItems/Item_0 "));
        QVERIFY(has("S " + v0 + "/DrawObjects/DrawObjectsItems/Item_11 "));
        QVERIFY(!has("D " + v0 + "/DrawObjects/DrawObjectsItems/Item_0"));
        // A solid background has no picture stream.
        QVERIFY(!has("S /Project/Objects/Item_0/Labels/Item_0/Versions/Item_1/Image"));
        QVERIFY(has("S /Project/Objects/Item_0/Labels/Item_0/Versions/Item_1/Properties "));
    }

    // A minimal project with one default rectangle, so the record bytes follow from default values
    // only.
    void recordBytes() {
        const QString file = dir_.filePath("bytes.zvp");
        TMediaProject p;
        p.FileName = file;
        p.Name = "abc";
        auto item = std::make_unique<TMediaObject>();
        auto label = std::make_unique<TMediaLabel>();
        label->Body = std::make_unique<TMediaBody>();
        auto v = std::make_unique<TMediaVersion>();
        v->DrawObjects = std::make_unique<TDrawObjects>();
        Add<TDrawRectangle>(*v->DrawObjects);
        label->AddVersion(std::move(v));
        item->AddLabel(std::move(label));
        p.AddObject(std::move(item));
        SaveProject(p);
        // Properties opens with Name in the short form of "abc", followed by the short-form tag of
        // the next value.
        QCOMPARE(StreamBytes(file, {"Project", "Properties"}).left(5), QByteArray("\x06\x03"
                                                                                  "abc\x06",
                                                                                  5));
        const QByteArray rect =
            StreamBytes(file, (kVersion0 + "/DrawObjects/DrawObjectsItems/Item_0").split('/'));
        // Class tag 0, then X = 0.0 as a single.
        QCOMPARE(rect.left(7), QByteArray("\x02\x00\x0f\x00\x00\x00\x00", 7));
        // The default pen style 5 and the light grey face.
        QVERIFY(rect.contains(QByteArray("\x08\x02\x05\x02\x00", 5)));
        QVERIFY(rect.contains(QByteArray("\x04\xe0\xe0\xe0\x00", 5)));
        // The rectangle's record ends with a fixed run of default values; nothing such as a group
        // is appended after it.
        QVERIFY(rect.endsWith(QByteArray("\x02\x00\x08\x08\x0f\x00\x00\x00\x00\x0f\x00\x00\x00\x00", 14)));
    }

    // An object's group is stored after the record's last value, only for objects in a group, so
    // that a reader that knows nothing of groups reads every record as before and sees every
    // object. Read back, the groups are whole again.
    void groupsAreStoredAfterTheRecord() {
        // Objects 0 and 2 share group 3, object 1 has none, and the picture has group 300. The
        // rectangle and ellipse are plain streams, while the text art and the picture are storages
        // with a Properties stream.
        const QString file = dir_.filePath("groups.zvp");
        TMediaProject p;
        p.FileName = file;
        auto item = std::make_unique<TMediaObject>();
        auto label = std::make_unique<TMediaLabel>();
        label->Body = CdBody();
        auto v = std::make_unique<TMediaVersion>();
        v->DrawObjects = std::make_unique<TDrawObjects>();
        TDrawObjects& l = *v->DrawObjects;
        Add<TDrawRectangle>(l)->Group = 3;
        Add<TDrawEllipse>(l);
        auto* art = Add<TDrawTextArt>(l);
        art->SetRtfText(R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}}\pard\f0 Grouped\par})");
        art->Group = 3;
        auto* pic = Add<TDrawImage>(l);
        pic->Image = std::make_unique<QImage>(Photo(4, 4));
        pic->Group = 300;
        label->AddVersion(std::move(v));
        item->AddLabel(std::move(label));
        p.AddObject(std::move(item));
        SaveProject(p);

        const QString items = kVersion0 + "/DrawObjects/DrawObjectsItems/";
        const QByteArray rect = StreamBytes(file, (items + "Item_0").split('/'));
        // The rectangle's stream ends with the name Group in short form, followed by 3 in the
        // one-byte integer form.
        QVERIFY(rect.endsWith(QByteArray("\x06\x05Group\x02\x03", 9)));
        // Without a group the record ends at its last value, as it always did.
        QVERIFY(!StreamBytes(file, (items + "Item_1").split('/')).contains("Group"));
        QVERIFY(StreamBytes(file, (items + "Item_2/Properties").split(QLatin1Char('/'))).contains("Group"));
        // 300 does not fit in one byte, so it takes the two-byte form, low byte first: 0x2c, 0x01.
        QVERIFY(StreamBytes(file, (items + "Item_3/Properties").split('/'))
                    .endsWith(QByteArray("\x06\x05Group\x03\x2c\x01", 10)));
        // The layout another reader sees is the one without groups.
        const QStringList dump = OlefileDump(file);
        // The first two objects are still listed as plain streams, and the other two as storages,
        // exactly as without groups.
        for (int i = 0; i < 2; ++i)
            QVERIFY(std::any_of(dump.begin(), dump.end(), [&](const QString& d) {
                return d.startsWith(QStringLiteral("S /%1Item_%2 ").arg(items).arg(i));
            }));
        QVERIFY(dump.contains("D /" + items + "Item_2"));
        QVERIFY(dump.contains("D /" + items + "Item_3"));

        const auto loaded = LoadProject(file);
        const TDrawObjects& back = *loaded->ObjectAt(0)->LabelAt(0)->VersionAt(0)->DrawObjects;
        QCOMPARE(back.Count(), 4);
        // Each group comes back on the right object, and the object without a group stays at 0.
        QCOMPARE(back.Items(0)->Group, 3);
        QCOMPARE(back.Items(1)->Group, 0);
        QCOMPARE(back.Items(2)->Group, 3);
        QCOMPARE(back.Items(3)->Group, 300);
        QCOMPARE(static_cast<const TDrawTextArt*>(back.Items(2))->RtfText, art->RtfText);
    }

    // An unchanged picture is written again from the bytes it was read with, not re-encoded.
    void unchangedPicturesAreCopied() {
        const QString file = dir_.filePath("pics.zvp");
        SaveProject(*SampleProject(file));
        const auto loaded = LoadProject(file);
        TDrawObjects& list = *loaded->ObjectAt(0)->LabelAt(0)->VersionAt(0)->DrawObjects;
        auto* pic = dynamic_cast<TDrawImage*>(list.Items(3)); // drawing position 3
        QVERIFY(pic);
        const QByteArray stored = pic->ImagePng;
        QVERIFY(stored.startsWith("\x89PNG"));
        // With the picture untouched, PicturePng returns the stored bytes unchanged.
        QCOMPARE(PicturePng(pic->Image.get(), pic->ImagePng, pic->ImagePngKey), stored);
        // Changed pixels are encoded again.
        pic->Image->setPixel(0, 0, 0xFF000000);
        const QByteArray fresh = PicturePng(pic->Image.get(), pic->ImagePng, pic->ImagePngKey);
        QVERIFY(fresh != stored);
        QCOMPARE(gp::LoadImageData(fresh).pixel(0, 0), 0xFF000000u);
        // Nothing to store still gives a readable picture.
        QByteArray cache;
        qint64 key = 0;
        // With no image at all, PicturePng still returns data that loads as a 1×1 picture.
        QCOMPARE(gp::LoadImageData(PicturePng(nullptr, cache, key)).size(), QSize(1, 1));
    }

    // Both the background picture and a picture object are dropped before saving. Loading then
    // gives the background a 1×1 picture instead of failing.
    void missingPicturesStayReadable() {
        const QString file = dir_.filePath("nopic.zvp");
        auto p = SampleProject(file);
        TMediaVersion* v = p->ObjectAt(0)->LabelAt(0)->VersionAt(0);
        v->BackgroundImage.reset();
        // Items(4) is object i = 4, a picture, because before saving the list still holds objects
        // in the order they were added.
        dynamic_cast<TDrawImage*>(v->DrawObjects->Items(4))->Image.reset();
        SaveProject(*p);
        const auto loaded = LoadProject(file);
        QCOMPARE(loaded->ObjectAt(0)->LabelAt(0)->VersionAt(0)->BackgroundImage->size(), QSize(1, 1));
    }

    // Each row either replaces one stream with new bytes or removes a stream or storage. It also
    // names a fragment of the error message that LoadProject must throw.
    void damagedFiles_data() {
        QTest::addColumn<QString>("stream");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("remove");
        QTest::addColumn<QString>("message");
        // The first value of the project's Properties gets a tag the reader refuses there.
        QTest::newRow("wrong tag") << "Project/Properties" << QByteArray("\x07\x01", 2) << false
                                   << "Invalid property value";
        // A short-form string that declares three bytes but has only two.
        QTest::newRow("record ends early") << "Project/Properties"
                                           << QByteArray("\x06\x03"
                                                         "ab",
                                                         4)
                                           << false << "Stream read error";
        // The record's class tag picks a producer by index, so 9 lies beyond the registered
        // producers and the message reports that index.
        QTest::newRow("class tag outside the producers")
            << kVersion0 + "/DrawObjects/DrawObjectsItems/Item_0" << QByteArray("\x02\x09", 2) << false
            << "List index out of bounds (9)";
        // Item_2 is a polygon. Its record here ends with a tagged point count of 0x7FFFFFFF and no
        // points behind it, which must end in a stream read error.
        QTest::newRow("huge point count")
            << kVersion0 + "/DrawObjects/DrawObjectsItems/Item_2"
            << QByteArray("\x02\x02", 2) +
                   QByteArray("\x02\x00\x02\x00\x02\x00\x02\x00\x02\x00\x02\x00\x02\x00", 14) +
                   QByteArray("\x08", 1) + QByteArray("\x02\x00", 2).repeated(25) + QByteArray("\x08", 1) +
                   QByteArray("\x04\xff\xff\xff\x7f", 5)
            << false << "Stream read error";
        // Removing the version's background picture or the body's Draws storage is reported as not
        // found.
        QTest::newRow("missing picture")
            << kVersion0 + "/Image" << QByteArray() << true << "could not be found";
        QTest::newRow("missing group") << "Project/Objects/Item_0/Labels/Item_0/Body/Draws" << QByteArray()
                                       << true << "could not be found";
    }
    // Saves a good file, copies it with the row's one change and expects a TException whose
    // message holds the row's fragment. A load that succeeds fails the test.
    void damagedFiles() {
        QFETCH(QString, stream);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, remove);
        QFETCH(QString, message);
        const QString good = dir_.filePath("good.zvp");
        SaveProject(*SampleProject(good));
        const QString bad = dir_.filePath("bad.zvp");
        std::map<QString, std::optional<QByteArray>> changes;
        changes[stream] = remove ? std::nullopt : std::optional<QByteArray>(bytes);
        Rewrite(good, bad, changes);
        try {
            LoadProject(bad);
            QFAIL("the damaged file loaded");
        } catch (const TException& e) {
            QVERIFY2(e.Message().contains(message), qPrintable(e.Message()));
        }
    }

    // 2048 bytes of text are not a compound file, and a file that does not exist fails the same
    // way, with EOleSysError.
    void wrongFiles() {
        const QString text = dir_.filePath("text.zvp");
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(2048, 'x'));
        f.close();
        QVERIFY_THROWS_EXCEPTION(EOleSysError, LoadProject(text));
        QVERIFY_THROWS_EXCEPTION(EOleSysError, LoadProject(dir_.filePath("missing.zvp")));

        // A truncated project.
        const QString good = dir_.filePath("trunc-src.zvp");
        SaveProject(*SampleProject(good));
        QFile g(good);
        QVERIFY(g.open(QIODevice::ReadOnly));
        const QByteArray all = g.readAll();
        g.close();
        const QString cut = dir_.filePath("trunc.zvp");
        QFile c(cut);
        QVERIFY(c.open(QIODevice::WriteOnly));
        // Half of a valid file must fail with some TException.
        c.write(all.left(all.size() / 2));
        c.close();
        QVERIFY_THROWS_EXCEPTION(TException, LoadProject(cut));

        // A label body file is no project, and a project is no body file.
        const QString bodyFile = dir_.filePath("body.zvt");
        {
            // An empty compound file, created and committed with nothing in it, stands in for a
            // body file. LoadProject refuses it, and LoadBody refuses the project.
            ComPtr<IStorage> root;
            QVERIFY(SUCCEEDED(
                CreateCompoundFile(bodyFile, STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, root)));
            QVERIFY(SUCCEEDED(root->Commit()));
        }
        QVERIFY_THROWS_EXCEPTION(EOleSysError, LoadProject(bodyFile));
        QVERIFY_THROWS_EXCEPTION(EOleSysError, LoadBody(good));
    }

    // Strings as other writers store them: every form the reader accepts comes back as the same
    // text, and is written again in the writer's own form.
    void storedStringsReadAsUnicode_data() {
        // Each text gets one row per stored form. The code-page row appears only where a
        // Windows-1252 form exists or the text is empty. 255 and 256 ASCII characters fall on
        // either side of the short form's one-byte length.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QByteArray>("codePage");
        const struct {
            const char* name;
            QString text;
            QByteArray codePage; // empty: no Windows-1252 form (except for the empty text)
        } texts[] = {
            {"empty", QString(), QByteArray()},
            {"255 ASCII", QString(255, QLatin1Char('a')), QByteArray(255, 'a')},
            {"256 ASCII", QString(256, QLatin1Char('b')), QByteArray(256, 'b')},
            {"Windows-1252 accents", QStringLiteral("Caf\u00e9 \u20ac \u2013 \u0178"),
             QByteArray("Caf\xe9 \x80 \x96 \x9f")},
            {"Cyrillic", QStringLiteral("\u041f\u0440\u0438\u0432\u0435\u0442, \u043c\u0438\u0440"),
             QByteArray()},
            {"CJK", QStringLiteral("\u65e5\u672c\u8a9e\u306e\u30e9\u30d9\u30eb"), QByteArray()},
            {"emoji", QStringLiteral("Party \U0001F389!"), QByteArray()},
        };
        for (const auto& t : texts) {
            if (!t.codePage.isEmpty() || t.text.isEmpty())
                QTest::addRow("%s, code page", t.name) << t.text << "code page" << t.codePage;
            QTest::addRow("%s, UTF-8", t.name) << t.text << "UTF-8" << t.codePage;
            QTest::addRow("%s, UTF-16", t.name) << t.text << "UTF-16" << t.codePage;
        }
    }
    // Saves a project with "x" in the chosen strings and rewrites four records so those strings
    // hold the row's bytes. It then loads the file and checks the text. Finally it saves again and
    // checks that the writer's own form was used.
    void storedStringsReadAsUnicode() {
        QFETCH(QString, text);
        QFETCH(QString, form);
        QFETCH(QByteArray, codePage);
        const QString file = dir_.filePath("strings-src.zvp");
        auto p = SampleProject(file);
        // Setting these strings to "x" makes each one a known three-byte short form that can be
        // found and replaced.
        p->ObjectAt(0)->Name = p->ObjectAt(0)->Description = "x";
        TMediaVersion* v = p->ObjectAt(0)->LabelAt(0)->VersionAt(1);
        v->Name = v->Description = "x";
        Add<TDrawText>(*v->DrawObjects)->Text = "x";
        auto* pic = Add<TDrawImage>(*v->DrawObjects);
        pic->Image = std::make_unique<QImage>(Photo(2, 2));
        pic->FileName = "x";
        SaveProject(*p);

        // Each of these records ends in (or is) strings that read "x"; they take the text instead.
        const QString version = "Project/Objects/Item_0/Labels/Item_0/Versions/Item_1";
        const QString items = version + "/DrawObjects/DrawObjectsItems/";
        const QStringList records = {"Project/Objects/Item_0/Properties", version + "/Properties",
                                     items + "Item_0", items + "Item_1/Properties"};
        // x is "x" in the short form: the tag, length 1 and the letter.
        const QByteArray x("\x06\x01x", 3), stored = StoredString(text, form, codePage);
        std::map<QString, std::optional<QByteArray>> changes;
        for (const QString& record : records) {
            // The object record becomes just the two replaced strings, and the version record has
            // its first two 3-byte strings replaced with the rest kept. The two object records
            // have their trailing "x" replaced.
            QByteArray bytes = StreamBytes(file, record.split('/'));
            if (record.endsWith("Item_0/Properties")) // the item: Name, Description
                bytes = stored + stored;
            else if (record.startsWith(version + "/Prop")) // the version: Name, Description, then more
                bytes = stored + stored + bytes.mid(2 * x.size());
            else {
                QVERIFY(bytes.endsWith(x));
                bytes = bytes.left(bytes.size() - x.size()) + stored;
            }
            changes[record] = bytes;
        }
        const QString in = dir_.filePath("strings.zvp");
        Rewrite(file, in, changes);

        const auto loaded = LoadProject(in);
        const TMediaVersion* v2 = loaded->ObjectAt(0)->LabelAt(0)->VersionAt(1);
        QCOMPARE(loaded->ObjectAt(0)->Name, text);
        QCOMPARE(loaded->ObjectAt(0)->Description, text);
        QCOMPARE(v2->Name, text);
        QCOMPARE(v2->Description, text);
        QCOMPARE(dynamic_cast<TDrawText*>(v2->DrawObjects->Items(0))->Text, text);
        QCOMPARE(dynamic_cast<TDrawImage*>(v2->DrawObjects->Items(1))->FileName, text);

        const QString out = dir_.filePath("strings-out.zvp");
        loaded->FileName = out;
        SaveProject(*loaded);
        // The object record holds exactly the two strings, so it is compared whole. The others are
        // checked only where the replaced strings sit.
        const QByteArray written = WrittenString(text);
        QCOMPARE(StreamBytes(out, records[0].split('/')).toHex(' '), (written + written).toHex(' '));
        QVERIFY(StreamBytes(out, records[1].split('/')).startsWith(written + written));
        QVERIFY(StreamBytes(out, records[2].split('/')).endsWith(written));
        QVERIFY(StreamBytes(out, records[3].split('/')).endsWith(written));
    }

    // Singles in any integer form, wide ones included; an integer field refuses the wide form.
    void integerFormsInRecords() {
        const QString file = dir_.filePath("ints-src.zvp");
        SaveProject(*SampleProject(file));
        const QString body = "Project/Objects/Item_0/Labels/Item_0/Body/Properties";
        const QByteArray record = StreamBytes(file, body.split('/'));
        // Name "CD 120 mm", then Width and Height as singles.
        const QByteArray name = QByteArray("\x06\x09"
                                           "CD 120 mm",
                                           11);
        QVERIFY(record.startsWith(name));
        // Skips Name and the 10 bytes of the two stored singles, a tag and four bytes each, to
        // reach the rest of the record.
        const QByteArray rest = record.mid(name.size() + 10);
        // Width is rewritten as an eight-byte integer and Height as a two-byte one. Read into
        // singles, they give 8589934592 and -32768, as checked below.
        const QByteArray wide = QByteArray::fromHex("130000000002000000") + QByteArray::fromHex("0300 80");
        const QString in = dir_.filePath("ints.zvp");
        Rewrite(file, in, {{body, name + wide + rest}});
        const auto loaded = LoadProject(in);
        QCOMPARE(loaded->ObjectAt(0)->LabelAt(0)->Body->Width, 8589934592.0f);
        QCOMPARE(loaded->ObjectAt(0)->LabelAt(0)->Body->Height, -32768.0f);

        // OutlineColor follows the two singles.
        const QByteArray colour = record.mid(name.size() + 10);
        // The colour is stored in either a four-byte or a two-byte integer form, which is 5 or 3
        // bytes with its tag.
        QVERIFY(colour.startsWith('\x04') || colour.startsWith('\x03'));
        const int colourSize = colour[0] == '\x04' ? 5 : 3;
        const QString bad = dir_.filePath("ints-bad.zvp");
        // With the colour swapped for an eight-byte integer, loading must throw EReadError with
        // exactly "Invalid property value".
        Rewrite(file, bad,
                {{body, record.left(name.size() + 10) + QByteArray::fromHex("130000000001000000") +
                            colour.mid(colourSize)}});
        try {
            LoadProject(bad);
            QFAIL("a 64-bit colour loaded");
        } catch (const EReadError& e) {
            QCOMPARE(e.Message(), QStringLiteral("Invalid property value"));
        }
    }

    // Stored pictures that cannot be decoded are kept byte for byte and reported once each; a
    // large picture within the decoding limit decodes and is kept as it was read.
    void undecodablePicturesKeepTheirBytes_data() {
        // At 4 bytes a pixel, 1024 × 1024 needs 4 MiB, which is over the limit. 500 × 500 needs
        // 1,000,000 bytes, which is under the 1,048,576 of one MiB.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason"); // empty: decodes
        // 1 MB of decoding room in this test: 500 × 500 pixels of 32 bits fit, 1024 × 1024 do not.
        QImage big(1024, 1024, QImage::Format_RGB32);
        big.fill(0xFF336699);
        QImage under(500, 500, QImage::Format_RGB32);
        under.fill(0xFF996633);
        const QByteArray small = PngOf(Photo(40, 30));
        QTest::newRow("over the limit") << PngOf(big) << "too large for the decoding limit";
        QTest::newRow("bad CRC") << DamagedPng(small, false) << "damaged data";
        QTest::newRow("truncated data chunk") << DamagedPng(small, true) << "damaged data";
        QTest::newRow("not a picture")
            << QByteArray("Not a picture of any kind, just some text.\n") << "unknown format";
        // An empty reason marks the row whose picture decodes.
        QTest::newRow("under the limit") << PngOf(under) << QString();
    }
    // Puts the same bytes into the first version's background and into Item_3, the picture object
    // drawn fourth. It then loads with the log on and a decoding limit of 1.
    void undecodablePicturesKeepTheirBytes() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const QString file = dir_.filePath("pictures-src.zvp");
        SaveProject(*SampleProject(file));
        const QString background = kVersion0 + "/Image";
        const QString picture = kVersion0 + "/DrawObjects/DrawObjectsItems/Item_3/Image";
        const QString in = dir_.filePath("pictures.zvp");
        Rewrite(file, in, {{background, bytes}, {picture, bytes}});

        // The designer's log, as the main window installs it.
        const QString log = dir_.filePath(QStringLiteral("pictures-%1.log").arg(QTest::currentDataTag()));
        ExceptionLog::SetPath(log);
        ExceptionLog::Install(true);
        gp::InstallDecodingLimit(1);
        std::unique_ptr<TMediaProject> loaded;
        // The limit and the log are reset whether or not LoadProject throws, so a failing row
        // leaves later tests without a limit.
        try {
            loaded = LoadProject(in);
        } catch (...) {
            gp::InstallDecodingLimit();
            ExceptionLog::Install(false);
            throw;
        }
        gp::InstallDecodingLimit();
        ExceptionLog::Install(false);
        const TMediaVersion* v = loaded->ObjectAt(0)->LabelAt(0)->VersionAt(0);
        const auto* pic = dynamic_cast<const TDrawImage*>(v->DrawObjects->Items(3));
        QVERIFY(pic);
        // A picture that fails to decode leaves a null image in its place, and a decodable one
        // does not.
        QCOMPARE(v->BackgroundImage->isNull(), !reason.isEmpty());
        QCOMPARE(pic->Image->isNull(), !reason.isEmpty());
        const QStringList expected =
            reason.isEmpty()
                ? QStringList()
                : QStringList{
                      "version 0/0/0, background: picture not decoded (" + reason + "), kept unchanged",
                      "version 0/0/0, object 3: picture not decoded (" + reason + "), kept unchanged"};
        // Each undecoded picture gives one warning. The log holds each line exactly once, prefixed
        // by the file path.
        QCOMPARE(PictureWarnings(*loaded), expected);
        QFile logFile(log);
        const QString logged =
            logFile.open(QIODevice::ReadOnly) ? QString::fromUtf8(logFile.readAll()) : QString();
        QCOMPARE(logged.count(QStringLiteral("picture not decoded")), expected.size());
        for (const QString& line : expected)
            QVERIFY2(logged.contains(in + QStringLiteral(": ") + line), qPrintable(logged));

        const QString out = dir_.filePath("pictures-out.zvp");
        loaded->FileName = out;
        SaveProject(*loaded);
        // Saving writes the kept bytes back unchanged, whatever they were.
        QVERIFY(StreamBytes(out, background.split('/')) == bytes);
        QVERIFY(StreamBytes(out, picture.split('/')) == bytes);
        // A copy keeps them too; a new picture replaces them.
        auto copy = pic->Clone();
        auto* picCopy = static_cast<TDrawImage*>(copy.get());
        // For undecodable rows, the clone's PicturePng gives back the original bytes. For the
        // decodable row, any result is accepted.
        QVERIFY(PicturePng(picCopy->Image.get(), picCopy->ImagePng, picCopy->ImagePngKey) == bytes ||
                reason.isEmpty());
        // LoadFromFile on a file that does not exist replaces the kept bytes, and the result
        // decodes as a 1×1 picture.
        picCopy->LoadFromFile(dir_.filePath("no-such-picture.png"));
        QCOMPARE(gp::LoadImageData(PicturePng(picCopy->Image.get(), picCopy->ImagePng, picCopy->ImagePngKey))
                     .size(),
                 QSize(1, 1));
    }

    // Rich text the text library refuses fails the load with a message that names the object and
    // says what is wrong, whichever kind of text object holds it.
    void refusedRichTextNamesTheObject_data() {
        // 513 opening braces cross the limit of 512 nested groups named in the message. The new
        // object is version 1's second, after a rectangle, which is why the messages say object 1.
        QTest::addColumn<bool>("textArt");
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("message");
        const QString place = QStringLiteral("version 0/0/1, object 1: ");
        const QString deep = place + QStringLiteral("rich text nested deeper than 512 groups");
        QTest::newRow("a million groups deep")
            << false << QByteArray("{\\rtf1 ") + QByteArray(1000000, '{') << deep;
        QTest::newRow("just too deep") << false << QByteArray("{\\rtf1 ") + QByteArray(513, '{') << deep;
        QTest::newRow("text art too deep") << true << QByteArray("{\\rtf1 ") + QByteArray(600, '{') << deep;
        // "\rtfx1" begins like RTF but is not its header, which the library refuses with a message
        // of its own.
        QTest::newRow("not RTF after all")
            << false << QByteArray("{\\rtfx1 a}")
            << place + QStringLiteral("rich text that starts like RTF but is none");
    }
    void refusedRichTextNamesTheObject() {
        QFETCH(bool, textArt);
        QFETCH(QByteArray, rtf);
        QFETCH(QString, message);
        const QString file = dir_.filePath("refused.zvp");
        auto p = SampleProject(file);
        TDrawObjects& list = *p->ObjectAt(0)->LabelAt(0)->VersionAt(1)->DrawObjects;
        Add<TDrawRectangle>(list);
        // Kept as stored: the writer copies the text, only reading hands it to the library.
        if (textArt)
            Add<TDrawTextArt>(list)->RtfText = rtf;
        else
            Add<TDrawRichText>(list)->RtfText = rtf;
        SaveProject(*p);
        try {
            LoadProject(file);
            QFAIL("the refused text loaded");
        } catch (const EReadError& e) {
            // The message must match exactly, including the place.
            QCOMPARE(e.Message(), message);
        }
    }

    // A project kept elsewhere and opened through a link (or a link to a link) is saved where
    // the link points: the links stay links, and the file keeps its permissions.
    void savesThroughSymbolicLinks_data() {
        QTest::addColumn<int>("hops");
        QTest::newRow("link") << 1;
        QTest::newRow("link to a link") << 2;
    }
    // Saves the project and restricts its permissions to owner read/write and group read. It then
    // saves again through one or two relative links.
    void savesThroughSymbolicLinks() {
        QFETCH(int, hops);
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath("shared") && QDir(root.path()).mkpath("work"));
        const QString real = root.filePath("shared/real.zvp");
        auto p = SampleProject(real);
        SaveProject(*p);
        QVERIFY(QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        // Relative links, as a synced folder holds them.
        QVERIFY(QFile::link("../shared/real.zvp", root.filePath("work/first.zvp")));
        QVERIFY(QFile::link("first.zvp", root.filePath("work/second.zvp")));
        const QString link = root.filePath(hops == 1 ? "work/first.zvp" : "work/second.zvp");

        p->FileName = link;
        p->Name = "Changed through the link";
        SaveProject(*p);
        // Both links are still links after the save, and the change reached the real file.
        QVERIFY(QFileInfo(root.filePath("work/first.zvp")).isSymLink());
        QVERIFY(QFileInfo(root.filePath("work/second.zvp")).isSymLink());
        QCOMPARE(LoadProject(real)->Name, p->Name);
        // Owner, group and others; the "user" bits only repeat the owner's for us.
        QCOMPARE(QFile::permissions(real) & 0x7077,
                 QFile::Permissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        // No temporary or backup file is left beside the links or the target.
        QCOMPARE(QDir(root.filePath("work")).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 (QStringList{"first.zvp", "second.zvp"}));
        QCOMPARE(QDir(root.filePath("shared")).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"real.zvp"});
    }

    // Links that point round in a circle name no file: the save fails and leaves them as they are.
    void linkLoopsFailClearly() {
        // a.zvp and b.zvp point at each other, so resolving either never reaches a file.
        // SaveProject must throw EOleSysError naming the loop, and the folder must still hold only
        // the two links.
        QTemporaryDir root;
        QVERIFY(QFile::link("b.zvp", root.filePath("a.zvp")));
        QVERIFY(QFile::link("a.zvp", root.filePath("b.zvp")));
        auto p = SampleProject(root.filePath("a.zvp"));
        try {
            SaveProject(*p);
            QFAIL("saved through a loop");
        } catch (const EOleSysError& e) {
            QVERIFY2(e.Message().contains(QStringLiteral("form a loop")), qPrintable(e.Message()));
        }
        QVERIFY(QFileInfo(root.filePath("a.zvp")).isSymLink() &&
                QFileInfo(root.filePath("b.zvp")).isSymLink());
        QCOMPARE(QDir(root.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);
    }

    // Saves killed half way leave their hidden files; the next save of the same project removes
    // them, and nothing else: not a save still running, not a file made after it started, not
    // anyone else's files.
    void staleSaveFilesAreRemoved() {
        // Saves once so the project file exists before the leftover files are made around it.
        QTemporaryDir folder;
        const QString file = folder.filePath("label.zvp");
        auto p = SampleProject(file);
        SaveProject(*p);
        // make writes a small file and moves its modification time back by ageSeconds, or forward
        // when the age is negative.
        auto make = [&](const QString& name, qint64 ageSeconds) {
            QFile f(folder.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("half a project");
            f.flush();
            f.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds),
                          QFileDevice::FileModificationTime);
            f.close();
        };
        make(".label.zvp.saving-a1B2c3", 3600);  // killed an hour ago
        make(".label.zvp.saving-Z9y8X7", 60);    // killed a minute ago
        make(".label.zvp.saving-running", 3600); // not the pattern's length
        make(".label.zvp.saving-Run001", 3600);  // held by a save still running
        make(".label.zvp.saving-later1", -3600); // newer than the save
        make(".label.zvp.swp", 3600);
        make(".other.zvp.saving-a1B2c3", 3600);
        make("label.zvp.bak", 3600);
        // An exclusive flock stands in for a save still running on Run001, and the save must leave
        // a locked file alone.
        const int held =
            ::open(QFile::encodeName(folder.filePath(".label.zvp.saving-Run001")).constData(), O_RDONLY);
        QVERIFY(held >= 0);
        QCOMPARE(::flock(held, LOCK_EX), 0);
        // Only the two unlocked saving files with six-character suffixes, older than this save,
        // are removed; the minute-old one goes too.
        SaveProject(*p);
        ::close(held);
        QStringList left = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
        QStringList kept{".label.zvp.saving-Run001",
                         ".label.zvp.saving-later1",
                         ".label.zvp.saving-running",
                         ".label.zvp.swp",
                         ".other.zvp.saving-a1B2c3",
                         "label.zvp",
                         "label.zvp.bak"};
        // Sorting both lists makes the comparison independent of directory order.
        left.sort();
        kept.sort();
        QCOMPARE(left.join(' '), kept.join(' '));
    }

    void failedSaveKeepsTheOldFile() {
        // The bytes saved first are kept so they can be compared after the failed save.
        const QString file = dir_.filePath("keep.zvp");
        auto p = SampleProject(file);
        SaveProject(*p);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();
        // A name the container refuses stops the save half way.
        p->ObjectAt(0)->LabelAt(0)->Body->AddClipper(std::make_unique<TLine>(0, 0, 1, 1));
        p->FileName = dir_.filePath("no-such-folder/keep.zvp");
        // Saving to a path in a folder that does not exist throws. The file saved earlier must
        // stay byte for byte the same, and nothing may appear at the new path.
        QVERIFY_THROWS_EXCEPTION(TException, SaveProject(*p));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        QVERIFY(!QFileInfo::exists(p->FileName));
    }
};

QTEST_MAIN(TestProjectFile)
#include "tst_projectfile.moc"
