/*
 * Checks the label model in memory: a body's face, guide and clip drawn onto a bitmap, a version's
 * background in each kind and mode, deep copies made by AssignFrom, and removal of a label from a
 * project while the undo history still refers to its objects. Drawing tests render into a 60×60
 * bitmap at 25.4 dpi with millimetre page units, so a probed pixel is a millimetre coordinate.
 * Colours set on model objects are written 0x00BBGGRR, while QImage pixels read back as
 * 0xAARRGGBB. For example, 0x0000FF on a body reads back as 0xFFFF0000, and 0xFF0000 as
 * 0xFF0000FF. The last two tests register the shape kinds before creating draw objects.
 */
#include "base/Config.h"
#include "base/Graphics.h"
#include "base/Services.h"
#include "document/oMediaProject.h"
#include "objects/BasicCmd.h"
#include "objects/ShapeActions.h"
#include "objects/oDrawRectangle.h"
#include "undo/UndoMngr.h"

#include <QtTest>

namespace {

// One pixel a millimetre, so probes read as label coordinates.
QImage Surface(int w = 60, int h = 60) {
    return gp::NewBitmap(w, h, 25.4, 25.4);
}

// The outline is four lines closing a square from (10,10) to (10+size,10+size). For size 30 that
// spans 10..40 on both axes, which the probes in drawBodyAndClip rely on.
std::unique_ptr<TMediaBody> SquareBody(float size) {
    auto b = std::make_unique<TMediaBody>();
    b->Width = b->Height = size;
    b->FillColor = 0x00FF00;    // green
    b->OutlineColor = 0x0000FF; // red
    b->AddClipper(std::make_unique<TLine>(10, 10, 10 + size, 10));
    b->AddClipper(std::make_unique<TLine>(10 + size, 10, 10 + size, 10 + size));
    b->AddClipper(std::make_unique<TLine>(10 + size, 10 + size, 10, 10 + size));
    b->AddClipper(std::make_unique<TLine>(10, 10 + size, 10, 10));
    return b;
}

// Four opaque pixels: red top-left, blue top-right, green bottom-left and white bottom-right. A
// probe therefore tells which corner of the picture landed under it.
QImage Quadrants() {
    QImage img(2, 2, QImage::Format_ARGB32);
    img.setPixel(0, 0, 0xFFFF0000);
    img.setPixel(1, 0, 0xFF0000FF);
    img.setPixel(0, 1, 0xFF00FF00);
    img.setPixel(1, 1, 0xFFFFFFFF);
    return img;
}

} // namespace

class TestModel : public QObject {
    Q_OBJECT
  private slots:
    // The body's face and guide are drawn first, then the clip is set and a black band is filled.
    // Inside the square the band turns black, outside it nothing is painted, and below it the
    // green face remains.
    void drawBodyAndClip() {
        auto body = SquareBody(30);
        body->AddDraw(std::make_unique<TLine>(25, 10, 25, 40)); // a guide down the middle
        QImage img = Surface();
        {
            gp::Graphics g(&img);
            g.SetPageUnit(gp::Unit::Millimetre);
            body->DrawBody(g);
            body->ClipTo(g);
            // The band covers y 0..18 across the whole width, so after ClipTo it can only show
            // inside the square.
            g.FillRectangle(gp::Brush::Solid(0xFF000000), QRectF(0, 0, 60, 18));
        }
        QCOMPARE(img.pixel(15, 30), 0xFF00FF00u);                                      // face
        // The one-pixel guide at x 25 mm sits on the boundary between columns 24 and 25, so either
        // column may carry it.
        QVERIFY(img.pixel(24, 30) == 0xFFFF0000u || img.pixel(25, 30) == 0xFFFF0000u); // the guide
        QCOMPARE(img.pixel(15, 15), 0xFF000000u); // the fill inside the clip
        QCOMPARE(qAlpha(img.pixel(5, 5)), 0);     // nothing outside the outline
    }

    // A body without clippers yields an empty path. Clipping to it hides even a fill over the
    // whole bitmap, so the centre pixel stays fully transparent.
    void emptyOutlineHidesEverything() {
        TMediaBody body;
        QPainterPath p;
        body.AddClipperPath(p);
        QVERIFY(p.isEmpty());
        QImage img = Surface();
        {
            gp::Graphics g(&img);
            body.DrawBody(g);
            body.ClipTo(g);
            g.FillRectangle(gp::Brush::Solid(0xFF000000), QRectF(0, 0, 60, 60));
        }
        QCOMPARE(img.pixel(30, 30), 0u);
    }

    // The copy starts with Roll set and an origin of its own. After AssignFrom it has only the
    // source's single origin and Roll is false, so assignment replaces these values rather than
    // adding to them.
    void arcsAndCopies() {
        TMediaBody body;
        body.Name = "CD";
        body.Width = body.Height = 40;
        body.AddClipper(std::make_unique<TArc>(0, 0, 40, 40, 0, 360));
        body.AddClipper(std::make_unique<TArc>(15, 15, 10, 10, 0, 360));
        body.AddOrigin({5, 6});
        body.Extra = 7;
        body.ProductName = QStringLiteral("Maker 12 \u2014 Discs");
        body.PaperName = QStringLiteral("A4");
        body.PaperWidth = 210;
        body.PaperHeight = 297;
        TMediaBody copy;
        copy.Roll = true;
        copy.AddOrigin({1, 1});
        copy.AssignFrom(body);
        QCOMPARE(copy.ClipperCount(), 2);
        // Clippers are cloned, not shared: the copy's first clipper is a different object from the
        // source's.
        QVERIFY(copy.ClipperAt(0) != body.ClipperAt(0));
        QCOMPARE(copy.ClipperAt(1)->Kind, std::uint8_t(2));
        QCOMPARE(copy.OriginCount(), 1);
        QCOMPARE(copy.OriginAt(0).X, 5.0f);
        QCOMPARE(copy.Extra, 7);
        QCOMPARE(copy.ProductName, body.ProductName);
        QCOMPARE(copy.PaperName, QStringLiteral("A4"));
        QCOMPARE(copy.PaperWidth, 210.f);
        QCOMPARE(copy.PaperHeight, 297.f);
        QVERIFY(!copy.Roll);
        // The 10 mm circle at 15..25 cuts a hole in the 40 mm disc. (5,20) lies in the ring,
        // (20,20) in the hole, and (1,1) in the corner outside the disc.
        QPainterPath p = gp::NewPath();
        copy.AddClipperPath(p);
        QVERIFY(gp::IsVisible(p, QPointF(5, 20)));
        QVERIFY(!gp::IsVisible(p, QPointF(20, 20))); // the hole
        QVERIFY(!gp::IsVisible(p, QPointF(1, 1)));
    }

    // Each row sets kind and mode, paints the background into a 40×20 mm area and probes one
    // pixel, where 0 means untouched. The rows name the kinds as colour and picture, and the modes
    // 0 to 5 as centre, fit, fit maximal, fit minimal, tile and tile flip x.
    void backgrounds_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<QPoint>("probe");
        QTest::addColumn<uint>("expected");
        QTest::newRow("colour") << 1 << 0 << false << QPoint(5, 5) << 0xFF0000FFu;
        QTest::newRow("picture kind without picture") << 2 << 1 << false << QPoint(5, 5) << 0u;
        // Stretched over 40×20, the picture's top-right quadrant covers x 20..40 and y 0..10, so
        // (29,5) reads blue.
        QTest::newRow("fit") << 2 << 1 << true << QPoint(29, 5) << 0xFF0000FFu;
        QTest::newRow("fit maximal") << 2 << 2 << true << QPoint(29, 5) << 0xFF0000FFu;
        QTest::newRow("fit minimal") << 2 << 3 << true << QPoint(29, 5) << 0xFF0000FFu;
        // Centre: 2 pixels at 25.4 dpi are 2 mm, centred in 40 × 20.
        QTest::newRow("center") << 2 << 0 << true << QPoint(20, 9) << 0xFF0000FFu;
        QTest::newRow("center, outside") << 2 << 0 << true << QPoint(5, 5) << 0u;
        // Tiles are 2 mm wide, so x 2 is the first column of the second tile. It is red when the
        // tiles repeat as they are, and blue when that tile is mirrored in x.
        QTest::newRow("tile") << 2 << 4 << true << QPoint(2, 0) << 0xFFFF0000u;
        QTest::newRow("tile flip x") << 2 << 5 << true << QPoint(2, 0) << 0xFF0000FFu;
        // Unknown kinds and modes paint nothing at all.
        QTest::newRow("unknown kind") << 3 << 0 << true << QPoint(5, 5) << 0u;
        QTest::newRow("unknown mode") << 2 << 8 << true << QPoint(5, 5) << 0u;
    }
    void backgrounds() {
        QFETCH(int, kind);
        QFETCH(int, mode);
        QFETCH(bool, picture);
        QFETCH(QPoint, probe);
        QFETCH(uint, expected);
        TMediaVersion v;
        v.BackgroundKind = kind;
        v.BackgroundMode = mode;
        v.BackgroundColor = 0xFF0000; // blue
        if (picture)
            v.BackgroundImage = std::make_unique<QImage>(Quadrants());
        QImage img = Surface();
        {
            gp::Graphics g(&img);
            g.SetPageUnit(gp::Unit::Millimetre);
            v.DrawBackground(g, 40, 20);
        }
        QCOMPARE(uint(img.pixel(probe)), expected);
        // (45,25) lies beyond the 40×20 area in every row, so a transparent pixel there shows
        // nothing spilt past it.
        QCOMPARE(qAlpha(img.pixel(45, 25)), 0);
    }

    // Registering the shape kinds lets CreateObject build the rectangle and the ellipse.
    // AssignFrom then clones every object in order, together with its values.
    void versionCopy() {
        RegisterBasicShapeKinds();
        TMediaVersion src;
        src.Name = "Front";
        src.Description = "Blue";
        src.Flag2 = true;
        src.BackgroundKind = 2;
        src.BackgroundColor = 0x123456;
        src.BackgroundAlpha = 7;
        src.BackgroundMode = 5;
        src.BackgroundImage = std::make_unique<QImage>(Quadrants());
        src.DrawObjects = std::make_unique<TDrawObjects>();
        auto* r =
            dynamic_cast<TDrawRectangle*>(src.DrawObjects->Items(src.DrawObjects->CreateObject(okRectangle)));
        r->X = 4;
        r->FrontColor1 = 0xABCDEF;
        src.DrawObjects->CreateObject(okEllipse);
        TMediaVersion copy;
        copy.AssignFrom(src);
        QCOMPARE(copy.Name, QStringLiteral("Front"));
        // Flag2 set on the source and Flag1 left false both come across unchanged.
        QVERIFY(copy.Flag2 && !copy.Flag1);
        QVERIFY(copy.BackgroundKind == 2 && copy.BackgroundColor == 0x123456u && copy.BackgroundAlpha == 7 &&
                copy.BackgroundMode == 5);
        // The picture of a picture background comes along, as a copy of its own.
        QVERIFY(copy.BackgroundImage && copy.BackgroundImage != src.BackgroundImage);
        QCOMPARE(copy.BackgroundImage->size(), src.BackgroundImage->size());
        QCOMPARE(copy.BackgroundImage->pixel(0, 0), src.BackgroundImage->pixel(0, 0));
        // Both objects are copied, in their order, with the rectangle's X and colour intact.
        QCOMPARE(copy.DrawObjects->Count(), 2);
        QCOMPARE(copy.DrawObjects->Items(0)->X, 4.0f);
        QCOMPARE(copy.DrawObjects->Items(0)->FrontColor1, 0xABCDEFu);
        QCOMPARE(copy.DrawObjects->Items(1)->Kind, okEllipse);
    }

    // The undo manager holds a move command that points at a draw object inside the label.
    // RemoveLabel empties the history, so no command is left referring into the removed label.
    void removingClearsTheHistoryFirst() {
        RegisterBasicShapeKinds();
        TConfig config{QString()};
        TUndoMngr undo;
        // The scope installs this config and undo manager as the services the model uses for the
        // rest of the test.
        TServicesScope scope({&config, &undo, nullptr});
        TMediaProject project;
        auto item = std::make_unique<TMediaObject>();
        auto label = std::make_unique<TMediaLabel>();
        label->Body = SquareBody(10);
        auto version = std::make_unique<TMediaVersion>();
        version->DrawObjects = std::make_unique<TDrawObjects>();
        TDrawObject* obj = version->DrawObjects->Items(version->DrawObjects->CreateObject(okRectangle));
        TMediaVersion* v = version.get();
        // AddVersion returns the new version's index, 0 here, and sets the version's Label back to
        // the label.
        QCOMPARE(label->AddVersion(std::move(version)), 0);
        QCOMPARE(v->Label, label.get());
        TMediaLabel* l = label.get();
        item->AddLabel(std::move(label));
        TMediaObject* it = item.get();
        project.AddObject(std::move(item));
        QCOMPARE(project.ObjectAt(0)->LabelAt(0)->VersionAt(0), v);
        // ObjectAt past the end returns null rather than failing.
        QVERIFY(!project.ObjectAt(1));

        undo.Add(std::make_unique<TMoveCmd>(obj, 1, 1));
        // With the group closed, the move is undoable, which the next check confirms before the
        // removal.
        undo.CloseGroup({ckGeometry});
        QVERIFY(undo.CanUndo());
        it->RemoveLabel(l);
        QVERIFY(!undo.CanUndo());
        QCOMPARE(it->LabelCount(), 0);
        project.RemoveObject(it);
        QCOMPARE(project.ObjectCount(), 0);
    }
};

QTEST_MAIN(TestModel)
#include "tst_model.moc"
