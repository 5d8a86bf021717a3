// The properties and layers palettes: locking, layers, the text-art rotation, the rectangle's
// corners, and the layer flags toggled in the list.
#include "PaletteFixture.h"
#include "base/Graphics.h"
#include "palettes/uPalletLayers.h"
#include "palettes/uPalletProperties.h"
#include "view/DiagramDraw.h"
#include "view/oScale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

// A drawing area whose Invalidate does nothing, so a TDiagramDraw can run the drag below without a
// window.
struct TArea : IDrawingArea {
    void Invalidate() override {}
};

TfmPalletProperties* Open(TPaletteFixture& F, TDrawObject* Obj, int Page = 0) {
    F.Select(Obj);
    F.M.ShowPropertiesPalette(Page, Obj);
    return F.M.PropertiesPalette();
}

// The direction of the envelope's top edge, in degrees: where a rotation shows.
double AngleOfTopEdge(const TDrawTextArt& A) {
    // atan2 of the step from corner 0 to corner 1, turned into degrees; corners (0, 0) and (10,
    // 10) give 45.
    return std::atan2(A.Corners[1].Y - A.Corners[0].Y, A.Corners[1].X - A.Corners[0].X) * 180 / M_PI;
}

} // namespace

class TstPalletProperties : public QObject {
    Q_OBJECT
  private slots:
    void showsTheObject() {
        TPaletteFixture f;
        f.Rect->Layer = 1;
        f.Rect->Angle = 12.5f;
        f.Rect->RoundCorners = true;
        f.Rect->RadiusX = 3;
        TfmPalletProperties* p = Open(f, f.Rect, 1);
        QCOMPARE(p->lblObject->text(), ObjectKindName(okRectangle));
        QCOMPARE(p->cmbLayer->currentIndex(), 1);
        QCOMPARE(p->edtAngle->value(), 12.5);
        // The fixture's rectangle starts at X 10 and is 20 high.
        QCOMPARE(p->edtX->value(), 10.0);
        QCOMPARE(p->edtHeight->value(), 20.0);
        QVERIFY(p->chkRound->isChecked());
        QVERIFY(p->edtWidth1->isEnabled());
        QCOMPARE(p->edtWidth1->value(), 3.0);
        // Unticking applies to the object at once and turns the radius box off again.
        p->chkRound->click();
        QVERIFY(!f.Rect->RoundCorners);
        QVERIFY(!p->edtWidth1->isEnabled());
    }

    void roundCornersOnlyForRectangles() {
        TPaletteFixture f;
        TfmPalletProperties* p = Open(f, f.Ellipse, 1);
        // An ellipse hides all three corner controls; they return when a rectangle is selected.
        QVERIFY(p->chkRound->isHidden());
        QVERIFY(p->edtWidth1->isHidden());
        QVERIFY(p->edtHeight1->isHidden());
        f.Select(f.Rect);
        QVERIFY(!p->chkRound->isHidden());
    }

    void lockingDisablesControlsAndStopsDragging() {
        TPaletteFixture f;
        TfmPalletProperties* p = Open(f, f.Rect);
        p->btnLock->click();
        QVERIFY(f.Rect->Locked);
        for (QWidget* w : std::initializer_list<QWidget*>{p->cmbLayer, p->edtAngle, p->edtX, p->edtY,
                                                          p->edtWidth, p->edtHeight})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        // In the label window the locked object stays where it is.
        TScale scale;
        TArea area;
        TDiagramDraw diagram(&area, scale);
        diagram.SetObjects(&f.List);
        // The rectangle is marked selected, and press, move and release share the drag state s as
        // a mouse drag would.
        f.Rect->State = osSelected;
        const TDragState s = diagram.SelectDown(0, 20, 20);
        diagram.SelectMove(40, 40, s);
        diagram.SelectUp(40, 40, s);
        QCOMPARE(f.Rect->X, 10.0f);
        QCOMPARE(f.Rect->Y, 10.0f);
        // Shown again, the lock is down and the controls stay off; releasing it enables them.
        f.Select(f.Rect);
        QVERIFY(p->btnLock->isChecked());
        QVERIFY(!p->edtX->isEnabled());
        p->btnLock->click();
        QVERIFY(!f.Rect->Locked);
        QVERIFY(p->edtX->isEnabled());
    }

    // The number boxes have room for their longest numbers, and hiding a layer shows on the label
    // at once.
    void roomForNumbersAndLayersRepaint() {
        TPaletteFixture f;
        TfmPalletProperties* p = Open(f, f.Rect, 1);
        // The X box must hold this text plus 8 pixels.
        p->edtX->setValue(-9999.99);
        const int text = p->edtX->fontMetrics().horizontalAdvance(QStringLiteral("-9999.99"));
        QVERIFY2(p->edtX->width() >= text + 8,
                 qPrintable(QStringLiteral("%1 < %2").arg(p->edtX->width()).arg(text)));
        f.M.ShowLayersPalette(0, &f.List.Layers);
        const int repaints = f.Host.Repaints;
        f.M.LayersPalette()->ToggleCell(0, 0);
        QVERIFY(!f.List.Layers.Layer(0)->Visible);
        QVERIFY(f.Host.Repaints > repaints);
    }

    // Position and size are undo steps, one for each box typed into.
    void positionChangesAreUndoSteps() {
        TPaletteFixture f;
        TfmPalletProperties* p = Open(f, f.Rect, 1);
        const TFrame before = f.Rect->Frame();
        const int repaints = f.Host.Repaints;
        // Two values in the same box fold into one step; the height box adds a second, so the
        // count is 2, the newest named "Resize".
        p->edtX->setValue(33.25);
        p->edtX->setValue(33.5);    // the same box again: the same step
        p->edtHeight->setValue(-4); // not checked: the palette takes what it is given
        QCOMPARE(f.Rect->X, 33.5f);
        QCOMPARE(f.Rect->Height, -4.0f);
        QVERIFY(f.Host.Repaints > repaints);
        QCOMPARE(f.UndoSteps(), 2);
        QCOMPARE(f.Undo.UndoName(), QStringLiteral("Resize"));
        f.Undo.Undo();
        f.Undo.Undo();
        QCOMPARE(f.Rect->Frame(), before);
    }

    void layerTwoStaysVisibleWhenLayerOneIsHidden() {
        TPaletteFixture f;
        TfmPalletProperties* p = Open(f, f.Rect);
        p->cmbLayer->setCurrentIndex(1);
        QCOMPARE(f.Rect->Layer, 1);
        f.M.ShowLayersPalette(0, &f.List.Layers);
        TfmPalletLayers* l = f.M.LayersPalette();
        QCOMPARE(l->lv1->topLevelItemCount(), 2);
        // The second row is layer 1, and column 4 holds its index as text.
        QCOMPARE(l->lv1->topLevelItem(1)->text(4), QStringLiteral("1"));

        // A solid red rectangle on white: its middle shows red while its layer is visible.
        f.Rect->FrontColor1 = 0x0000FF;
        // Paints on white at 4 pixels per unit and reads pixel (100, 80), unit point (25, 20)
        // inside the rectangle.
        auto probe = [&f] {
            QImage img(400, 400, QImage::Format_ARGB32);
            img.fill(Qt::white);
            {
                gp::Graphics g(&img);
                g.SetPageUnit(gp::Unit::Pixel);
                g.SetPageScale(4);
                f.List.Paint(g, 3);
            }
            return img.pixelColor(25 * 4, 20 * 4);
        };
        // Hiding layer 0 leaves the rectangle, on layer 1, red; hiding layer 1 leaves white.
        l->ToggleCell(0, 0);
        QVERIFY(!f.List.Layers.Layer(0)->Visible);
        QCOMPARE(probe(), QColor(Qt::red));
        l->ToggleCell(1, 0);
        QCOMPARE(probe(), QColor(Qt::white));
    }

    void layerCellsToggle_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        // Columns: 0 visible, 1 and 2 the option flags, 3 the current layer, 4 the index text.
        QTest::newRow("visible") << 0 << 0;
        QTest::newRow("option 2") << 1 << 1;
        QTest::newRow("option 3") << 0 << 2;
        QTest::newRow("current") << 1 << 3;
        QTest::newRow("index text") << 0 << 4;
    }
    void layerCellsToggle() {
        QFETCH(int, row);
        QFETCH(int, column);
        TPaletteFixture f;
        f.M.ShowLayersPalette(0, &f.List.Layers);
        TfmPalletLayers* l = f.M.LayersPalette();
        auto icon = [l](int R, int C) { return l->lv1->topLevelItem(R)->icon(C).cacheKey(); };
        // Layer 0 starts current (icon 3), layer 1 not (icon 7); cleared visible, option 2 or
        // option 3 flags show icons 4, 5 or 6.
        QCOMPARE(icon(0, 3), l->Icons[3].cacheKey());
        QCOMPARE(icon(1, 3), l->Icons[7].cacheKey());
        // A double click in the cell, as the user gives it.
        QTreeWidgetItem* item = l->lv1->topLevelItem(row);
        emit l->lv1->itemDoubleClicked(item, column);
        TLayer* layer = f.List.Layers.Layer(row);
        switch (column) {
        case 0:
            QVERIFY(!layer->Visible);
            QCOMPARE(icon(row, 0), l->Icons[4].cacheKey());
            break;
        case 1:
            QVERIFY(!layer->Option2);
            QCOMPARE(icon(row, 1), l->Icons[5].cacheKey());
            break;
        case 2:
            QVERIFY(!layer->Option3);
            QCOMPARE(icon(row, 2), l->Icons[6].cacheKey());
            break;
        case 3:
            QCOMPARE(f.List.Layers.Current, row);
            QCOMPARE(icon(row, 3), l->Icons[3].cacheKey());
            QCOMPARE(icon(1 - row, 3), l->Icons[7].cacheKey());
            break;
        // Column 4 changes nothing: every flag stays on and layer 0 stays current.
        default:
            QVERIFY(layer->Visible && layer->Option2 && layer->Option3);
            QCOMPARE(f.List.Layers.Current, 0);
            break;
        }
    }

    void layersPaletteWithoutLayersAndImageLibrary() {
        TPaletteFixture f;
        // With Host.Objects null the image library action still opens the layers palette, its
        // layer list empty and off.
        f.Host.Objects = nullptr;
        f.M.Action("actImageLibrary")->trigger();
        TfmPalletLayers* l = f.M.LayersPalette();
        QCOMPARE(l->lv1->topLevelItemCount(), 0);
        QVERIFY(!l->lv1->isEnabled());
        l->ToggleCell(0, 0); // nothing to act on
        QCOMPARE(l->pc->currentIndex(), 1);
        // The image library lists a folder: up, its folders, its pictures; a double click on a picture
        // places it on the label.
        QDir(f.Dir.path()).mkdir(QStringLiteral("Sub"));
        QImage pic(30, 20, QImage::Format_ARGB32);
        pic.fill(Qt::blue);
        QVERIFY(pic.save(f.Dir.filePath(QStringLiteral("blue.png"))));
        QFile text(f.Dir.filePath(QStringLiteral("notes.txt")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.close();
        l->ShowFolder(f.Dir.path());
        // Three entries: the way up, Sub and blue.png; notes.txt is not listed.
        QCOMPARE(l->lv2->count(), 3);
        QCOMPARE(l->lv2->item(0)->text(), QStringLiteral("Folder UP"));
        QCOMPARE(l->lv2->item(1)->text(), QStringLiteral("Sub"));
        QCOMPARE(l->lv2->item(2)->text(), QStringLiteral("blue.png"));
        // Entry 2 places the picture through the host, entry 1 opens Sub, entry 0 goes back up.
        l->OpenEntry(2);
        QCOMPARE(f.Host.InsertedPictures, QStringList{f.Dir.filePath(QStringLiteral("blue.png"))});
        l->OpenEntry(1);
        QCOMPARE(QDir(l->Folder()).dirName(), QStringLiteral("Sub"));
        l->OpenEntry(0);
        QCOMPARE(QDir(l->Folder()), QDir(f.Dir.path()));
        f.M.LayersChanged(&f.List.Layers);
        QCOMPARE(l->lv1->topLevelItemCount(), 2);
    }

    void textArtRotatesByTheDifference() {
        TPaletteFixture f;
        TfmPalletProperties* p = Open(f, f.Art);
        QCOMPARE(p->edtAngle->value(), 0.0);
        // Text art shows the box around its envelope, and takes a new place and size there.
        QVERIFY(p->edtX->isEnabled());
        const QRectF box = f.Art->Bounds();
        // The width box shows the envelope's width rounded to two places, 37.456 as 37.46 for
        // example.
        QCOMPARE(p->edtWidth->value(), std::round(box.width() * 100) / 100);
        p->edtX->setValue(box.left() + 10);
        QVERIFY(std::abs(f.Art->Bounds().left() - (box.left() + 10)) < 0.01);
        p->edtWidth->setValue(box.width() * 2);
        QVERIFY(std::abs(f.Art->Bounds().width() - box.width() * 2) < 0.05);
        f.Undo.Undo();
        f.Undo.Undo();
        QVERIFY(std::abs(f.Art->Bounds().left() - box.left()) < 0.01);
        const double start = AngleOfTopEdge(*f.Art);
        // The palette rotates by the difference from PreviousAngle: 30 turns 30 degrees, then 45
        // turns only the remaining 15.
        p->edtAngle->setValue(30);
        QCOMPARE(qRound(AngleOfTopEdge(*f.Art) - start), 30);
        QCOMPARE(p->PreviousAngle, 30.0f);
        p->edtAngle->setValue(45);
        QCOMPARE(qRound(AngleOfTopEdge(*f.Art) - start), 45);
        QCOMPARE(f.UndoSteps(), 2);
        // The refresh after each command did not reset the edit.
        QCOMPARE(p->edtAngle->value(), 45.0);
        // Selecting away and back resets the edit and PreviousAngle to 0, although the art is
        // still turned 45 degrees.
        f.Select(f.Rect);
        f.Select(f.Art);
        QCOMPARE(p->edtAngle->value(), 0.0);
        QCOMPARE(p->PreviousAngle, 0.0f);
        // Each undo takes back one difference: 45 to 30, then 30 to 0.
        f.Undo.Undo();
        QCOMPARE(qRound(AngleOfTopEdge(*f.Art) - start), 30);
        f.Undo.Undo();
        QCOMPARE(qRound(AngleOfTopEdge(*f.Art) - start), 0);
    }

    void nothingSelectedDisablesEverything() {
        TPaletteFixture f;
        TfmPalletProperties* p = Open(f, f.Rect);
        f.Select(nullptr);
        QVERIFY(p->lblObject->text().isEmpty());
        QVERIFY(!p->btnLock->isEnabled());
        for (QWidget* w : std::initializer_list<QWidget*>{p->cmbLayer, p->edtAngle, p->edtX, p->edtY,
                                                          p->edtWidth, p->edtHeight})
            QVERIFY(!w->isEnabled());
        // Clearing the selection also empties values, shown by X reading 0.
        QCOMPARE(p->edtX->value(), 0.0);
    }
};

QTEST_MAIN(TstPalletProperties)
#include "tst_palletproperties.moc"
