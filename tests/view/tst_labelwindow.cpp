#include "LabelWindowFixture.h"

#include "objects/oDrawImage.h"
#include "objects/oDrawLine.h"
#include "text/oDrawRichText.h"
#include "view/StartingTexts.h"
#include "view/uChildDraw.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

class TestLabelWindow : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    QString PictureFile(int w, int h) {
        const QString name = dir_.filePath(QStringLiteral("p%1x%2.png").arg(w).arg(h));
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(Qt::red);
        image.save(name);
        return name;
    }

  private slots:
    // Every creation tool, through the window's own handlers: one selected object of the tool's
    // kind, one undo step that removes it, and the select tool afterwards.
    void creationToolsMakeOneSelectedObject_data() {
        QTest::addColumn<int>("tool");
        QTest::addColumn<int>("kind");
        QTest::newRow("text") << int(etText) << int(okRichText);
        QTest::newRow("text art") << int(etTextArt) << int(okTextArt);
        QTest::newRow("rectangle") << int(etRectangle) << int(okRectangle);
        QTest::newRow("ellipse") << int(etEllipse) << int(okEllipse);
        QTest::newRow("picture") << int(etImage) << int(okPicture);
        QTest::newRow("line") << int(etLine) << int(okLine);
    }
    void creationToolsMakeOneSelectedObject() {
        QFETCH(int, tool);
        QFETCH(int, kind);
        TLabelWindowFixture f;
        f.host.pictureFile = PictureFile(200, 100);
        f.host.SetTool(TEditTool(tool));
        QCOMPARE(f.window->DragState, dsArmed);
        if (tool == etLine) {
            f.Down(10, 10);
            f.Move(40, 10);
            f.Down(40, 10);
            f.Move(40, 40);
            f.Down(40, 40);
            f.window->FormKeyDown(Qt::Key_Return, {});
        } else {
            f.Drag(10, 10, 50, 30);
        }
        QCOMPARE(f.list().Count(), 1);
        TDrawObject* o = f.list().Items(0);
        QCOMPARE(int(o->Kind), kind);
        QCOMPARE(o->State, osSelected);
        QCOMPARE(f.host.tool, etSelect);
        QCOMPARE(f.window->DragState, dsIdle);
        if (tool == etImage) // proportions follow the vertical extent: 2 x 20
            QVERIFY(f.NearFrame(o->Frame(), TFrame{10, 10, 40, 20, 0, 0, 0}));
        if (tool == etRectangle)
            QVERIFY(f.NearFrame(o->Frame(), TFrame{10, 10, 40, 20, 0, 0, 0}));
        if (tool == etText || tool == etTextArt)
            QCOMPARE(f.host.textPalettes, 1);
        if (tool == etText)
            QCOMPARE(static_cast<TDrawRichText*>(o)->RtfText, QByteArray(RichTextStartingText));
        QCOMPARE(f.UndoSteps(), 1);
        f.undo.Undo();
        QCOMPARE(f.list().Count(), 0);
    }

    void lineEndsWithEscapeAndRightClick() {
        TLabelWindowFixture f;
        // Escape drops the line being drawn, without an undo step.
        f.host.SetTool(etLine);
        f.Down(10, 10);
        f.Down(30, 10);
        f.window->FormKeyDown(Qt::Key_Escape, {});
        QCOMPARE(f.list().Count(), 0);
        QCOMPARE(f.host.tool, etSelect);
        QVERIFY(!f.undo.CanUndo());

        // A right click drops the last fixed point; the next one the whole line. The context menu
        // stays shut meanwhile.
        f.host.SetTool(etLine);
        f.Down(10, 10);
        f.Down(30, 10);
        f.Down(30, 30);
        QVERIFY(!f.window->pwContextPopup());
        const int points = int(static_cast<TDrawLine*>(f.list().Items(0))->Points.size());
        f.Down(30, 30, Qt::RightButton);
        QCOMPARE(int(static_cast<TDrawLine*>(f.list().Items(0))->Points.size()), points - 3);
        f.Down(30, 30, Qt::RightButton);
        f.Down(30, 30, Qt::RightButton);
        QCOMPARE(f.list().Count(), 0);
        QCOMPARE(f.host.tool, etSelect);
        QVERIFY(f.window->pwContextPopup());
        QVERIFY(!f.undo.CanUndo());

        // A click on the first point closes the line.
        f.host.SetTool(etLine);
        f.Down(0, 0);
        f.Down(20, 0);
        f.Down(20, 20);
        f.Down(1, 1);
        QCOMPARE(f.list().Count(), 1);
        QCOMPARE(f.list().Items(0)->State, osSelected);
        QCOMPARE(f.host.tool, etSelect);
    }

    // The arrow keys alone move by 20 mm, with Shift by the grid step, with Alt by 0.1 mm; each press
    // is one undo step and a key held down makes one step. Locked objects stay where they are.
    void arrowKeysNudge() {
        TLabelWindowFixture f;
        f.config.WidthGrid = 4;
        f.config.HeightGrid = 5;
        f.host.SetTool(etRectangle);
        f.Drag(8, 8, 28, 28);
        TDrawObject* r = f.list().Items(0);
        const QPointF start(r->X, r->Y);
        const int steps = f.UndoSteps();
        f.Key(Qt::Key_Right);
        f.Key(Qt::Key_Down, Qt::ShiftModifier);
        f.Key(Qt::Key_Left, Qt::AltModifier);
        QVERIFY(std::abs(r->X - (start.x() + 20 - 0.1)) < 1e-4);
        QVERIFY(std::abs(r->Y - (start.y() + 5)) < 1e-4);
        QCOMPARE(f.UndoSteps(), steps + 3);
        QCOMPARE(f.undo.UndoName(), QStringLiteral("Move"));
        // Held down: the repeats join the press that began them.
        f.Key(Qt::Key_Up, Qt::AltModifier);
        for (int i = 0; i < 9; ++i)
            f.Key(Qt::Key_Up, Qt::AltModifier, true);
        QVERIFY(std::abs(r->Y - (start.y() + 5 - 1)) < 1e-4);
        QCOMPARE(f.UndoSteps(), steps + 4);
        f.undo.Undo();
        QVERIFY(std::abs(r->Y - (start.y() + 5)) < 1e-4);
        // Locked: neither keys nor a drag move it.
        r->Locked = true;
        const float x = r->X;
        f.Key(Qt::Key_Right);
        f.Drag(r->X + 5, r->Y + 5, 60, 60);
        QCOMPARE(r->X, x);
    }

    // A copy pastes as often as asked, each paste one grid step on from the one before, each one
    // undo step; after a cut the first paste lands where the objects were.
    void pasteRepeatedly() {
        TLabelWindowFixture f;
        f.config.WidthGrid = f.config.HeightGrid = 5;
        f.host.SetTool(etEllipse);
        f.Drag(10, 10, 30, 30);
        const QPointF at(f.list().Items(0)->X, f.list().Items(0)->Y);
        f.window->miCopyClick();
        for (int i = 1; i <= 3; ++i) {
            f.window->miPasteClick();
            QCOMPARE(f.list().Count(), 1 + i);
            TDrawObject* pasted = f.list().Items(i);
            QVERIFY(QLineF(QPointF(pasted->X, pasted->Y), at + QPointF(5 * i, 5 * i)).length() < 1e-3);
            QCOMPARE(pasted->State, osSelected);
            QCOMPARE(f.list().SelectedCount(), 1);
            QCOMPARE(f.undo.UndoName(), QStringLiteral("Paste"));
        }
        f.undo.Undo();
        QCOMPARE(f.list().Count(), 3);
        // Ctrl+D duplicates beside the selection, without the clipboard.
        f.list().DeselectAll();
        f.list().Items(0)->State = osSelected;
        f.window->miDuplicateClick();
        QCOMPARE(f.list().Count(), 4);
        QVERIFY(QLineF(QPointF(f.list().Items(3)->X, f.list().Items(3)->Y), at + QPointF(5, 5)).length() <
                1e-3);
        QCOMPARE(f.undo.UndoName(), QStringLiteral("Duplicate"));

        f.list().SelectAll();
        f.window->miCutClick();
        QCOMPARE(f.list().Count(), 0);
        QCOMPARE(int(f.clipboard.size()), 4);
        f.window->miPasteClick();
        QCOMPARE(f.list().Count(), 4);
        QVERIFY(QLineF(QPointF(f.list().Items(0)->X, f.list().Items(0)->Y), at).length() < 1e-3);
        f.window->miPasteClick();
        QCOMPARE(f.list().Count(), 8);
        f.list().DeselectAll();
        // With nothing of ours to paste, a picture another program copied is pasted as a picture
        // object, with one undo step.
        f.clipboard.clear();
        QImage foreign(30, 20, QImage::Format_ARGB32);
        foreign.fill(Qt::blue);
        QApplication::clipboard()->setImage(foreign);
        const int steps = f.UndoSteps();
        f.window->miPasteClick();
        QCOMPARE(f.list().Count(), 9);
        QCOMPARE(int(f.list().Items(8)->Kind), int(okPicture));
        QCOMPARE(f.UndoSteps(), steps + 1);
    }

    void contextMenuFollowsTheSelection() {
        TLabelWindowFixture f;
        f.host.SetTool(etText);
        f.Drag(10, 10, 50, 30);
        f.window->pmViewPopup();
        QVERIFY(f.window->miProps->isVisible());
        QVERIFY(f.window->miEdit->isVisible());
        QVERIFY(!f.window->miConvertTo->isVisible());
        QVERIFY(f.window->miPropSeporator->isVisible());
        QVERIFY(f.window->miCut->isEnabled());

        f.host.SetTool(etRectangle);
        f.Drag(60, 60, 90, 90);
        f.window->pmViewPopup();
        QVERIFY(f.window->miProps->isVisible());
        QVERIFY(!f.window->miEdit->isVisible());
        QVERIFY(f.window->miConvertTo->isVisible());
        QVERIFY(f.window->miSquare->isVisible() && f.window->miPolygon->isVisible() &&
                f.window->miEllipse->isVisible());
        QVERIFY(!f.window->miCircle->isVisible() && !f.window->miRectangle->isVisible());

        f.window->SelectAll();
        f.window->pmViewPopup();
        QVERIFY(!f.window->miProps->isVisible());
        QVERIFY(!f.window->miConvertTo->isVisible());
        QVERIFY(!f.window->miPropSeporator->isVisible());

        f.list().DeselectAll();
        f.window->pmViewPopup();
        QVERIFY(!f.window->miCut->isEnabled());
        QVERIFY(f.window->miPaste->isEnabled());
    }

    void lastZoomAndTheZoomTools() {
        TLabelWindowFixture f;
        f.window->SetZoomLevel(8);
        f.window->LastZoom();
        QCOMPARE(f.window->Scale->Zoom(), 4);
        QCOMPARE(f.host.zoomChecked, 4);
        f.window->LastZoom();
        QCOMPARE(f.window->Scale->Zoom(), 8);
        f.window->SetZoomLevel(16);
        f.host.SetTool(etZoomIn);
        f.Down(10, 10);
        QCOMPARE(f.window->Scale->Zoom(), 16);
        f.host.SetTool(etZoomOut);
        f.Down(10, 10);
        QCOMPARE(f.window->Scale->Zoom(), 8);
    }

    void fitToLabelAndUndo() {
        TLabelWindowFixture f;
        f.host.pictureFile = PictureFile(40, 40);
        f.host.SetTool(etImage);
        f.Drag(10, 10, 40, 40);
        const TFrame before = f.list().Items(0)->Frame();
        f.window->PictureCommand(3);
        QCOMPARE(f.list().Items(0)->Frame(), (TFrame{0, 0, 120, 120, 0, 0, 0}));
        f.undo.Undo();
        QCOMPARE(f.list().Items(0)->Frame(), before);
    }

    // The picture tool asks for its file when the user has shown where the picture goes; cancelling
    // the dialog places nothing and leaves the select tool, so a click then does nothing.
    void cancelledPictureDialogLeavesTheWindowIdle() {
        TLabelWindowFixture f;
        f.host.pictureFile.clear();
        f.host.SetTool(etImage);
        QCOMPARE(f.host.pictureDialogs, 0);
        f.Drag(10, 10, 40, 40);
        QCOMPARE(f.host.pictureDialogs, 1);
        QCOMPARE(f.list().Count(), 0);
        QCOMPARE(f.host.tool, etSelect);
        QCOMPARE(f.window->DragState, dsIdle);
        f.Drag(10, 10, 40, 40);
        QCOMPARE(f.list().Count(), 0);
        QCOMPARE(f.host.pictureDialogs, 1);
        QVERIFY(!f.undo.CanUndo());
    }

    void deleteIsOneUndoStep() {
        TLabelWindowFixture f;
        for (int i = 0; i < 3; ++i) {
            f.host.SetTool(etRectangle);
            f.Drag(10 + i * 20, 10, 25 + i * 20, 25);
        }
        f.window->SelectAll();
        f.window->FormKeyDown(Qt::Key_Delete, {});
        QCOMPARE(f.list().Count(), 0);
        f.undo.Undo();
        QCOMPARE(f.list().Count(), 3);
    }

    // While the selection is dragged, what lies below and above it is drawn once and kept: each step
    // must still look exactly like a full repaint.
    void dragStepsLookLikeFullRepaints() {
        TLabelWindowFixture f;
        f.ThreeOverlappingSquares();
        f.Down(50, 50); // the frontmost of the three is hit and dragged
        QCOMPARE(f.window->DragState, dsMoving);
        for (int step = 1; step <= 3; ++step) {
            f.Move(50 - step * 4, 50 + step * 3);
            const QImage cached = f.window->RenderVisible().copy();
            const QImage full = f.window->RenderVisible(false).copy();
            QCOMPARE(cached, full);
        }
        // The middle one, between the other two.
        f.Up(38, 59);
        f.list().DeselectAll();
        f.Down(35, 35);
        f.Move(20, 40);
        QCOMPARE(f.window->RenderVisible().copy(), f.window->RenderVisible(false).copy());
        f.Up(20, 40);
    }

    // What is drawn sits under the pointer that drew it, at every zoom.
    void paintingMatchesThePointer_data() {
        QTest::addColumn<int>("zoom");
        for (int z : {16, 4, 2})
            QTest::newRow(qPrintable(QString::number(z))) << z;
    }
    void paintingMatchesThePointer() {
        QFETCH(int, zoom);
        TLabelWindowFixture f;
        f.window->SetZoomLevel(zoom);
        f.host.SetTool(etRectangle);
        f.Drag(20, 20, 60, 50);
        auto* r = f.list().Items(0);
        r->FrontColor1 = 0x0000FF; // red, 0x00BBGGRR
        f.list().DeselectAll();
        const QImage image = f.window->RenderVisible();
        const QPoint inside = f.At(40, 35);
        const QPoint outside = f.At(18, 35);
        if (QRect(QPoint(0, 0), image.size()).contains(inside))
            QCOMPARE(QColor(image.pixel(inside)).red(), 255);
        if (QRect(QPoint(0, 0), image.size()).contains(outside))
            QVERIFY(QColor(image.pixel(outside)) != QColor(image.pixel(inside)));
    }
};

QTEST_MAIN(TestLabelWindow)
#include "tst_labelwindow.moc"
