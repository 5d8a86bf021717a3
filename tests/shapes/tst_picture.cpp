/*
 * Tests picture shapes: loading from a file and the aspect ratio that results, surviving
 * undecodable files, and stretched and rotated drawing. Further tests cover aspect-keeping handle
 * drags, rotate and flip commands with their undo, fitting to the label, and cloning. Each test
 * builds a Fixture that installs its own settings and undo history, then gets a selected picture
 * whose pixels come from Quadrants, so every check can tell which corner of the source landed
 * where.
 */
#include "base/Config.h"
#include "base/Graphics.h"
#include "base/Services.h"
#include "objects/ImageCmd.h"
#include "objects/ShapeActions.h"
#include "objects/oDrawImage.h"
#include "undo/UndoMngr.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Four solid ARGB quadrants: red top-left, blue top-right, green bottom-left, white bottom-right;
// for 4×2, pixels (0..1, 0) are red and (2..3, 1) white.
QImage Quadrants(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y,
                         x < w / 2 ? (y < h / 2 ? 0xFFFF0000 : 0xFF00FF00)
                                   : (y < h / 2 ? 0xFF0000FF : 0xFFFFFFFF));
    return img;
}

// Members are destroyed in reverse order, so dir and list go before the services scope, while
// config and undo are still installed; no clipboard is installed.
struct Fixture {
    TConfig config{QString()};
    TUndoMngr undo;
    TServicesScope scope{{&config, &undo, nullptr}};
    TDrawObjects list;
    QTemporaryDir dir;

    TDrawImage* Picture(const QImage& img) {
        RegisterBasicShapeKinds();
        // The cast yields null if okPicture makes another class; the picture stays owned by list.
        auto* p = dynamic_cast<TDrawImage*>(list.Items(list.CreateObject(okPicture)));
        const QString file = dir.filePath("p.png");
        img.save(file);
        p->LoadFromFile(file);
        // Selected, so list-wide actions such as FlipVertical and FitToLabel act on it.
        p->State = osSelected;
        return p;
    }
};

} // namespace

class TestPicture : public QObject {
    Q_OBJECT
  private slots:
    void loadingAndAspect() {
        Fixture f;
        TDrawImage* p = f.Picture(Quadrants(400, 200));
        // 400 / 200 gives 2.0.
        QCOMPARE(p->AspectRatio(), 2.0f);
        QCOMPARE(std::floor(p->AspectRatio() * 10), 20.0f); // a 10 mm high drag makes it 20 mm wide
        QVERIFY(p->FileName.isEmpty());
    }

    void undecodableFilesLeaveAnEmptyPicture_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("garbage") << QByteArray("this is no picture");
        QTest::newRow("truncated png") << gp::EncodePng(Quadrants(64, 64)).left(60);
        QByteArray huge = gp::EncodePng(Quadrants(2, 2));
        // Overwrites eight bytes at offset 16 of a valid encoding, so the file still starts like a
        // PNG but must not decode.
        huge.replace(16, 8, QByteArray("\x00\x00\x7f\xff\x00\x00\x7f\xff", 8));
        QTest::newRow("huge dimensions") << huge;
        QTest::newRow("empty file") << QByteArray();
    }
    void undecodableFilesLeaveAnEmptyPicture() {
        QFETCH(QByteArray, bytes);
        gp::InstallDecodingLimit(256);
        Fixture f;
        const QString file = f.dir.filePath("bad.png");
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        out.close();
        TDrawImage p;
        p.LoadFromFile(file);
        // A failed load still leaves an image object, but with aspect ratio 0.
        QVERIFY(p.Image);
        QCOMPARE(p.AspectRatio(), 0.0f);
        p.Width = p.Height = 10;
        QImage img = gp::NewBitmap(50, 50);
        {
            gp::Graphics g(&img);
            g.SetPageUnit(gp::Unit::Millimetre);
            p.Draw(g);
        }
        // Nothing was drawn, so the pixel stays transparent.
        QCOMPARE(img.pixel(10, 10), 0u);
    }

    void drawStretchedIntoTheFrame() {
        Fixture f;
        TDrawImage* p = f.Picture(Quadrants(4, 2));
        p->X = 10;
        p->Y = 10;
        p->Width = 40;
        p->Height = 20;
        QImage img = gp::NewBitmap(60, 60, 25.4, 25.4); // one pixel a millimetre
        {
            gp::Graphics g(&img);
            g.SetPageUnit(gp::Unit::Millimetre);
            p->Draw(g);
            // Draw must restore any transform it changed.
            QVERIFY(g.WorldTransform().isIdentity());
        }
        // The 4×2 source stretched to 40×20 mm from (10, 10) makes each source pixel 10 mm square:
        // (12, 12) red, (47, 12) blue, (12, 28) green, and (5, 5) lies outside the frame.
        QCOMPARE(img.pixel(12, 12), 0xFFFF0000u);
        QCOMPARE(img.pixel(47, 12), 0xFF0000FFu);
        QCOMPARE(img.pixel(12, 28), 0xFF00FF00u);
        QCOMPARE(img.pixel(5, 5), 0u);
        // A quarter turn about the origin puts the picture below-left of it.
        p->X = 30;
        p->Y = 0;
        p->Angle = 90;
        QImage turned = gp::NewBitmap(60, 60, 25.4, 25.4);
        {
            gp::Graphics g(&turned);
            g.SetPageUnit(gp::Unit::Millimetre);
            p->Draw(g);
        }
        // With the origin at (30, 0), frame point (dx, dy) lands at (30 - dy, dx): (2, 2), red,
        // lands at (28, 2), and (38, 18), white, at (12, 38).
        QCOMPARE(turned.pixel(28, 2), 0xFFFF0000u);
        QCOMPARE(turned.pixel(12, 38), 0xFFFFFFFFu);
    }

    void keepAspectUnlessShift() {
        Fixture f;
        TDrawImage* p = f.Picture(Quadrants(400, 200));
        p->Width = 40;
        p->Height = 20;
        // The argument says whether Shift is held; without it KeepAspect ends up set and the drag
        // keeps 2:1.
        p->SetKeepAspect(false); // no Shift
        QVERIFY(p->KeepAspect);
        p->BeginHandleDrag(fhBottomRight);
        p->DragHandle(fhBottomRight, QPoint(60, 40));
        QCOMPARE(p->Width / p->Height, 2.0f);
        p->Width = 40;
        p->Height = 20;
        p->SetKeepAspect(true); // Shift held
        p->BeginHandleDrag(fhBottomRight);
        p->DragHandle(fhBottomRight, QPoint(60, 40));
        // With Shift the drag sets the corner freely, to (60, 40) from the origin.
        QCOMPARE(p->Width, 60.0f);
        QCOMPARE(p->Height, 40.0f);
    }

    void flips() {
        Fixture f;
        const QImage original = Quadrants(4, 2);
        TDrawImage* p = f.Picture(original);
        TRotateFlipCmd cmd(p, 4);
        // Code 4 brings the top-right blue pixel to (0, 0), and the returned inverse command
        // restores the original exactly.
        auto inverse = cmd.Execute();
        QCOMPARE(p->Image->pixel(0, 0), 0xFF0000FFu);
        inverse->Execute();
        QCOMPARE(*p->Image, original);

        QVERIFY(FlipVertical(f.list));
        QCOMPARE(p->Image->pixel(0, 0), 0xFF00FF00u);
        QVERIFY(FlipHorizontal(f.list));
        QVERIFY(FlipHorizontal(f.list));
        QCOMPARE(p->Image->pixel(0, 0), 0xFF00FF00u);
        // Three undos match the three list actions; executing the command directly left nothing on
        // the history, which is empty afterwards.
        f.undo.Undo();
        f.undo.Undo();
        f.undo.Undo();
        QCOMPARE(*p->Image, original);
        QVERIFY(!f.undo.CanUndo());
        QCOMPARE(InverseRotateFlip(1), 3);
    }

    void fitToLabel() {
        Fixture f;
        TDrawImage* p = f.Picture(Quadrants(4, 2));
        p->X = 5;
        p->Y = 6;
        p->Width = 7;
        p->Height = 8;
        p->Angle = 30;
        QVERIFY(FitToLabel(f.list, 120, 80));
        // The frame fills the 120×80 label while the 30° angle is kept.
        QCOMPARE(p->Frame(), (TFrame{0, 0, 120, 80, 30, 0, 0}));
        f.undo.Undo();
        QCOMPARE(p->Frame(), (TFrame{5, 6, 7, 8, 30, 0, 0}));
        p->State = osUnselected;
        // With nothing selected FitToLabel reports false.
        QVERIFY(!FitToLabel(f.list, 1, 1));
    }

    void cloneOwnsItsBitmap() {
        Fixture f;
        TDrawImage* p = f.Picture(Quadrants(4, 2));
        p->FileName = "photo.jpg";
        auto c = p->Clone();
        auto* pc = dynamic_cast<TDrawImage*>(c.get());
        QVERIFY(pc && pc->Image && pc->FileName == "photo.jpg");
        // The clone has its own pixel buffer, so changing it leaves the original red at (0, 0).
        QVERIFY(pc->Image->constBits() != p->Image->constBits());
        TRotateFlipCmd(pc, 4).Execute();
        QCOMPARE(p->Image->pixel(0, 0), 0xFFFF0000u);
        QCOMPARE(pc->Image->pixel(0, 0), 0xFF0000FFu);
    }
};

QTEST_MAIN(TestPicture)
#include "tst_picture.moc"
