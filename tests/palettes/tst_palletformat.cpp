// The format palette: what it shows for an object, and that every change is one undoable command.
#include "PaletteFixture.h"
#include "base/Graphics.h"
#include "document/ProjectFile.h"
#include "document/oMediaProject.h"
#include "palettes/FormatEditors.h"
#include "palettes/PaletteWidgets.h"
#include "palettes/uPalletFormat.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>
#include <optional>

namespace {

// Selects Obj before showing the palette on tab Page, so the palette's target and the fixture's
// selection agree; tests keep using the returned pointer after later selection changes.
TfmPalletFormat* Open(TPaletteFixture& F, TDrawObject* Obj, int Page = 0) {
    F.Select(Obj);
    F.M.ShowFormatPalette(Page, Obj);
    return F.M.FormatPalette();
}

// Every control of the palette that a user can change.
QList<QWidget*> AllControls(TfmPalletFormat* P) {
    QList<QWidget*> r;
    // Front and Shadow hold the same set of filling controls, so one member list is gathered from
    // each; the pen and shadow-position controls exist once, on the palette itself.
    for (auto* side : {&P->Front, &P->Shadow}) {
        for (QRadioButton* rb : side->rb)
            r << rb;
        r << side->shColor1 << side->shColor2 << side->edtAlpha1 << side->edtAlpha2 << side->cmbBlend
          << side->edtBlend << side->cmbPattern << side->btnImage;
        for (QToolButton* b : side->sbImage)
            r << b;
    }
    r << P->cmbPenLine << P->edtPenWidth << P->cmbPenColor << P->edtPenAlpha << P->edtShadowOfset
      << P->edtShadowAngle;
    return r;
}

// The colour Obj paints at (X, Y) mm on a transparent surface at 96 dpi.
QColor PaintedAt(const TDrawObject& Obj, double X, double Y) {
    // At 96 dpi the 400-pixel square covers about 105.8 mm each way, so points probed with
    // PaintedAt must lie within that.
    QImage image = gp::NewBitmap(400, 400, 96, 96);
    {
        gp::Graphics g(&image);
        g.SetPageUnit(gp::Unit::Millimetre);
        Obj.Draw(g);
    }
    // Millimetres become pixels at 96 / 25.4 per mm, truncated: the point (65, 57) mm used below
    // reads pixel (245, 215).
    return image.pixelColor(int(X * 96 / 25.4), int(Y * 96 / 25.4));
}

} // namespace

class TstPalletFormat : public QObject {
    Q_OBJECT
  private slots:
    // Sets values on both filling sides and the pen, then checks that opening the palette shows
    // each one and enables only the controls that belong to the chosen kind.
    void showsTheObjectsFormat() {
        TPaletteFixture f;
        f.Rect->FrontFilling = fkBlend;
        f.Rect->FrontColor1 = 0x0000FF;
        f.Rect->FrontAlpha2 = 99;
        f.Rect->FrontBlend = bmElliptic;
        f.Rect->FrontBlendAngle = 37.5f;
        f.Rect->PenStyle = 3;
        f.Rect->PenWidth = 4;
        f.Rect->PenColor = 0x00FF00;
        f.Rect->ShadowFilling = fkImage;
        f.Rect->ShadowTiling = 3;
        f.Rect->ShadowOfset = 2.5f;
        f.Rect->ShadowAngle = 45;
        TfmPalletFormat* p = Open(f, f.Rect);
        QVERIFY(p->Loaded);
        QVERIFY(p->Front.rb[fkBlend]->isChecked());
        QCOMPARE(p->Front.shColor1->Color(), TColor(0x0000FF));
        QCOMPARE(p->Front.edtAlpha2->value(), 99);
        QCOMPARE(p->Front.cmbBlend->currentIndex(), 2);
        QCOMPARE(p->Front.edtBlend->value(), 37.5);
        // A blend filling leaves the blend list on and turns the hatch list and image button off.
        QVERIFY(p->Front.cmbBlend->isEnabled());
        QVERIFY(!p->Front.cmbPattern->isEnabled());
        QVERIFY(!p->Front.btnImage->isEnabled());
        // Entry 0 of the pen list is "Not Line", so pen style 3 appears one place further on, as
        // entry 4.
        QCOMPARE(p->cmbPenLine->currentIndex(), 4);
        QCOMPARE(p->edtPenWidth->value(), 4);
        QCOMPARE(p->cmbPenColor->Color(), TColor(0x00FF00));
        // The shadow's image kind works the other way: tiling buttons on, colour swatch off.
        QVERIFY(p->Shadow.rb[fkImage]->isChecked());
        QVERIFY(p->Shadow.sbImage[3]->isChecked());
        QVERIFY(p->Shadow.sbImage[3]->isEnabled());
        QVERIFY(!p->Shadow.shColor1->isEnabled());
        QCOMPARE(p->edtShadowOfset->value(), 2.5);
        QVERIFY(p->edtShadowAngle->isEnabled());
        QCOMPARE(f.UndoSteps(), 0); // showing an object records nothing
    }

    void patternsKeepsSwatchesAndOneUndoReturnsToSolid() {
        TPaletteFixture f;
        f.Rect->FrontColor1 = 0x123456;
        f.Rect->FrontHatch = 4;
        TfmPalletFormat* p = Open(f, f.Rect);
        QVERIFY(p->Front.rb[fkSolid]->isChecked());
        // click() goes through the radio button's signals as a user's click would, so the change
        // travels the palette's own command path.
        p->Front.rb[fkPattern]->click();
        QCOMPARE(f.Rect->FrontFilling, fkPattern);
        // Switching to patterns keeps the colour and hatch already stored instead of resetting
        // them.
        QVERIFY(p->Front.shColor1->isEnabled());
        QCOMPARE(p->Front.shColor1->Color(), TColor(0x123456));
        QVERIFY(p->Front.cmbPattern->isEnabled());
        QCOMPARE(p->Front.cmbPattern->currentIndex(), 4);
        QCOMPARE(f.UndoSteps(), 1);
        QVERIFY(f.Host.Repaints > 0);
        f.Undo.Undo();
        QCOMPARE(f.Rect->FrontFilling, fkSolid);
        // The refresh after undo shows the old kind again.
        QVERIFY(p->Front.rb[fkSolid]->isChecked());
        QVERIFY(!p->Front.cmbPattern->isEnabled());
    }

    // Entries 1 to 5 store styles 0 to 4 (one less), while entry 0 stores 5 and hides the pen.
    void outlineStyleMapping_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("visible");
        QTest::newRow("Not Line") << 0 << 5 << false;
        QTest::newRow("first dash") << 1 << 0 << true;
        QTest::newRow("last dash") << 5 << 4 << true;
    }
    void outlineStyleMapping() {
        QFETCH(int, item);
        QFETCH(int, style);
        QFETCH(bool, visible);
        TPaletteFixture f;
        // Style 2, shown as entry 3, is the state the undo at the end must bring back.
        f.Rect->SetPenStyle(2);
        TfmPalletFormat* p = Open(f, f.Rect, 1);
        QCOMPARE(p->cmbPenLine->itemText(0), QStringLiteral("Not Line"));
        p->cmbPenLine->setCurrentIndex(item);
        QCOMPARE(f.Rect->PenStyle, style);
        QCOMPARE(f.Rect->PenVisible, visible);
        f.Undo.Undo();
        QCOMPARE(f.Rect->PenStyle, 2);
        QCOMPARE(p->cmbPenLine->currentIndex(), 3);
    }

    // Pen styles outside the list, such as 7 and -1, show as Not Line; blend 3 has no entry (-1),
    // while entry 5 still maps to blend 2.
    void unknownStylesShowNotLine() {
        QCOMPARE(TOutlineEditor::ItemFromPenStyle(7), 0);
        QCOMPARE(TOutlineEditor::ItemFromPenStyle(-1), 0);
        QCOMPARE(TFillingEditor::ItemFromBlend(3), -1);
        QCOMPARE(TFillingEditor::BlendFromItem(5), 2);
    }

    // Every keystroke changes the object at once; a burst of typing is one undo step.
    void typingInTheAlphaEditIsOneStepPerBurst() {
        TPaletteFixture f;
        TfmPalletFormat* p = Open(f, f.Rect);
        QSpinBox* e = p->Front.edtAlpha1;
        e->setFocus();
        // Selecting all the text makes the first key replace the starting 255 instead of adding to
        // it.
        e->selectAll();
        QTest::keyClicks(e, "12");
        // After "1" the value is already 1 and after "2" it is 12; both keystrokes fold into one
        // step.
        QCOMPARE(f.Rect->FrontAlpha1, 12);
        QCOMPARE(f.UndoSteps(), 1);
        QCOMPARE(f.Undo.UndoName(), QStringLiteral("Fill Opacity"));
        // The refresh each change causes leaves what is being typed alone.
        QCOMPARE(e->findChild<QLineEdit*>()->text(), QStringLiteral("12"));
        // Backspace continues the same burst: the value drops to 1 and the count stays at 1.
        QTest::keyClick(e, Qt::Key_Backspace);
        QCOMPARE(f.Rect->FrontAlpha1, 1);
        QCOMPARE(f.UndoSteps(), 1);
        // One undo goes back past the whole burst to 255, the value before typing began.
        f.Undo.Undo();
        QCOMPARE(f.Rect->FrontAlpha1, 255);
    }

    // In another language the step is named in it, and a burst of typing is still one step.
    void inAnotherLanguageABurstIsStillOneStep() {
        // ru is declared before the fixture, so it is built first and destroyed last, spanning the
        // palette's whole life.
        const TFakeTranslation ru({{"Fill Opacity", "Прозрачность заливки"}, {"Patterns", "Узоры"}});
        TPaletteFixture f;
        TfmPalletFormat* p = Open(f, f.Rect);
        QCOMPARE(p->Front.rb[fkPattern]->text(), QStringLiteral("Узоры"));
        QSpinBox* e = p->Front.edtAlpha1;
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, "12");
        QCOMPARE(f.Rect->FrontAlpha1, 12);
        QCOMPARE(f.UndoSteps(), 1);
        QCOMPARE(f.Undo.UndoName(), QStringLiteral("Прозрачность заливки"));
    }

    // A change applies to every selected object at once, as one undo step; the palette shows the
    // first of them.
    void changesApplyToTheWholeSelection() {
        TPaletteFixture f;
        TfmPalletFormat* p = Open(f, f.Rect);
        // Marks two more objects selected through their State field alone; the palette was opened
        // on f.Rect.
        f.Ellipse->State = osSelected;
        f.Rich->State = osSelected;
        PaletteDialogs().ChooseColor = [](QWidget*, const QColor&) {
            // TColor keeps red in the low byte and blue in the high byte, so QColor(0, 0, 255) is
            // stored as 0xFF0000.
            return std::optional<QColor>(QColor(0, 0, 255));
        };
        // The click runs the ChooseColor hook and applies its answer to every selected object.
        QTest::mouseClick(p->Front.shColor1, Qt::LeftButton);
        for (TDrawObject* o : {static_cast<TDrawObject*>(f.Rect), static_cast<TDrawObject*>(f.Ellipse),
                               static_cast<TDrawObject*>(f.Rich)})
            QCOMPARE(o->FrontColor1, TColor(0xFF0000));
        // f.Art was never selected, so its colour is untouched.
        QCOMPARE(f.Art->FrontColor1 == TColor(0xFF0000), false);
        QCOMPARE(f.UndoSteps(), 1);
        QCOMPARE(f.Undo.UndoName(), QStringLiteral("Fill Colour"));
        f.Undo.Undo();
        QCOMPARE(f.Ellipse->FrontColor1, DefaultFillColor);
        PaletteDialogs() = {};
    }

    void richTextDisablesTheShadowPage() {
        TPaletteFixture f;
        // On tab 2 every widget is off while rich text is selected, yet the front filling still
        // works.
        TfmPalletFormat* p = Open(f, f.Rich, 2);
        for (QWidget* w : p->pc->widget(2)->findChildren<QWidget*>())
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(p->Front.rb[fkSolid]->isEnabled());
        // Selecting a rectangle turns the shadow page back on, showing its shadow kind, none.
        f.Select(f.Rect);
        QVERIFY(p->Shadow.rb[fkNone]->isEnabled());
        QVERIFY(p->Shadow.rb[fkNone]->isChecked());
    }

    // A text box as other writers store it (a solid black filling nobody ever saw) shows a clear box,
    // as it is drawn. The filling chosen here is drawn under the text and saved with the box; undoing
    // it gives back the stored format, drawn as nothing again.
    void textBoxTakesItsFormatHere() {
        TPaletteFixture f;
        f.Rich->FrontFilling = fkSolid;
        QCOMPARE(f.Rich->FrontColor1, TColor(0));
        // Packs the five stored format fields into one space-separated string, so the state after
        // both undos can be checked against the state before in a single comparison.
        const auto stored = [&] {
            QByteArray b;
            for (int v : {int(f.Rich->FrontFilling), int(f.Rich->FrontColor1), f.Rich->PenStyle,
                          int(f.Rich->PenVisible), int(f.Rich->ShadowFilling)})
                b += QByteArray::number(v) + ' ';
            return b;
        };
        const QByteArray before = stored();
        const QPointF free(65, 57); // inside the box, below the text
        QCOMPARE(PaintedAt(*f.Rich, free.x(), free.y()).alpha(), 0);
        TfmPalletFormat* p = Open(f, f.Rich);
        QVERIFY(p->Front.rb[fkNone]->isChecked());
        QCOMPARE(p->cmbPenLine->currentIndex(), 0);

        PaletteDialogs().ChooseColor = [](QWidget*, const QColor&) {
            return std::optional<QColor>(QColor(255, 255, 0));
        };
        // Choosing the kind and then the colour are two separate commands, hence the two steps
        // counted below.
        p->Front.rb[fkSolid]->click();
        QTest::mousePress(p->Front.shColor1, Qt::LeftButton);
        PaletteDialogs() = {};
        QVERIFY(f.Rich->BoxFormat);
        QCOMPARE(f.UndoSteps(), 2);
        QCOMPARE(PaintedAt(*f.Rich, free.x(), free.y()), QColor(255, 255, 0));

        // A clone goes into a one-object project (object, label with body, version, drawing list)
        // that is written and read back; f.Rich itself stays in the fixture for the undos below.
        TMediaProject project;
        project.FileName = f.Dir.filePath(QStringLiteral("box.zvp"));
        auto item = std::make_unique<TMediaObject>();
        auto label = std::make_unique<TMediaLabel>();
        label->Body = std::make_unique<TMediaBody>();
        auto version = std::make_unique<TMediaVersion>();
        version->DrawObjects = std::make_unique<TDrawObjects>();
        version->DrawObjects->Add(f.Rich->Clone());
        label->AddVersion(std::move(version));
        item->AddLabel(std::move(label));
        project.AddObject(std::move(item));
        SaveProject(project);
        const auto back = LoadProject(project.FileName);
        const TDrawObject& read = *back->ObjectAt(0)->LabelAt(0)->VersionAt(0)->DrawObjects->Items(0);
        QVERIFY(static_cast<const TDrawRichText&>(read).BoxFormat);
        QCOMPARE(PaintedAt(read, free.x(), free.y()), QColor(255, 255, 0));

        // Two undos, one per step: the colour first, then the kind.
        f.Undo.Undo();
        f.Undo.Undo();
        QVERIFY(!f.Rich->BoxFormat);
        QCOMPARE(stored(), before);
        QCOMPARE(PaintedAt(*f.Rich, free.x(), free.y()).alpha(), 0);
        QVERIFY(p->Front.rb[fkNone]->isChecked());
    }

    void nothingSelectedDisablesAndClearsEverything() {
        TPaletteFixture f;
        // A non-default alpha shows that clearing really empties the edit to 0 rather than keeping
        // the last value.
        f.Rect->FrontAlpha1 = 77;
        TfmPalletFormat* p = Open(f, f.Rect);
        f.Select(nullptr);
        QCOMPARE(p->Target, nullptr);
        QVERIFY(!p->Loaded);
        for (QWidget* w : AllControls(p))
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        for (auto* side : {&p->Front, &p->Shadow}) {
            for (QRadioButton* rb : side->rb)
                QVERIFY(!rb->isChecked());
            QVERIFY(side->shColor1->IsCleared());
            QCOMPARE(side->edtAlpha1->value(), 0);
            QCOMPARE(side->cmbPattern->currentIndex(), -1);
            for (QToolButton* b : side->sbImage)
                QVERIFY(!b->isChecked());
        }
        QCOMPARE(p->cmbPenLine->currentIndex(), -1);
    }

    // Each row names a control by object name; the test finds it, changes it as its type allows
    // and expects one undo step that undo fully reverses.
    void everyChangeIsOneUndoableCommand_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("pen width") << "edtPenWidth";
        QTest::newRow("pen alpha") << "edtPenAlpha";
        QTest::newRow("pen colour") << "cmbPenColor";
        QTest::newRow("front colour") << "shFrontColor2";
        QTest::newRow("front blend") << "cmbFrontBlend";
        QTest::newRow("front blend angle") << "edtFrontBlend";
        QTest::newRow("front tiling") << "sbFrontImage4";
        QTest::newRow("shadow kind") << "rbShadowPattern";
        QTest::newRow("shadow hatch") << "cmbShadowPattern";
        QTest::newRow("shadow offset") << "edtShadowOfset";
        QTest::newRow("shadow angle") << "edtShadowAngle";
        QTest::newRow("shadow alpha") << "edtShadowAlpha2";
        QTest::newRow("shadow colour") << "shShadowColor1";
    }
    void everyChangeIsOneUndoableCommand() {
        QFETCH(QString, name);
        TPaletteFixture f;
        // Kinds are chosen so each named control is enabled: image filling for the tiling buttons,
        // blend otherwise; the shadow starts as patterns so its hatch list is live, except for the
        // radio row, which starts at solid so clicking Patterns really changes the kind.
        f.Rect->FrontFilling = name.contains("Image") ? fkImage : fkBlend;
        f.Rect->ShadowFilling = name == "rbShadowPattern" ? fkSolid : fkPattern;
        PaletteDialogs().ChooseColor = [](QWidget*, const QColor&) {
            return std::optional<QColor>(QColor(1, 2, 3));
        };
        TfmPalletFormat* p = Open(f, f.Rect);
        auto before = std::make_unique<TDrawRectangle>();
        // The state before the change, kept in a separate rectangle for the comparison below.
        before->AssignObject(*f.Rect);
        QWidget* w = p->findChild<QWidget*>(name);
        QVERIFY(w);
        QVERIFY(w->isEnabled());
        // Integer boxes move by 7, downwards from 200 up, so alpha 255 becomes 248 rather than
        // 262; combos switch between entries 1 and 2 so the index always differs; a swatch press
        // makes the hook supply (1, 2, 3).
        if (auto* s = qobject_cast<QSpinBox*>(w))
            s->setValue(s->value() >= 200 ? s->value() - 7 : s->value() + 7);
        else if (auto* d = qobject_cast<QDoubleSpinBox*>(w))
            d->setValue(d->value() + 2.5);
        else if (auto* c = qobject_cast<QComboBox*>(w))
            c->setCurrentIndex(c->currentIndex() == 1 ? 2 : 1);
        else if (auto* cb = qobject_cast<TColorButton*>(w))
            cb->Choose(0x445566);
        else if (auto* sw = qobject_cast<TSwatch*>(w))
            QTest::mousePress(sw, Qt::LeftButton);
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            b->click();
        QCOMPARE(f.UndoSteps(), 1);
        // True while any field a row can touch differs from the snapshot; each row must change at
        // least one.
        auto changed = [&] {
            const TDrawRectangle& a = *before;
            const TDrawRectangle& b = *f.Rect;
            return a.PenWidth != b.PenWidth || a.PenAlpha != b.PenAlpha || a.PenColor != b.PenColor ||
                   a.FrontColor2 != b.FrontColor2 || a.FrontBlend != b.FrontBlend ||
                   a.FrontBlendAngle != b.FrontBlendAngle || a.FrontTiling != b.FrontTiling ||
                   a.ShadowFilling != b.ShadowFilling || a.ShadowHatch != b.ShadowHatch ||
                   a.ShadowOfset != b.ShadowOfset || a.ShadowAngle != b.ShadowAngle ||
                   a.ShadowAlpha2 != b.ShadowAlpha2 || a.ShadowColor1 != b.ShadowColor1;
        };
        QVERIFY(changed());
        f.Undo.Undo();
        QVERIFY(!changed());
        PaletteDialogs() = {};
    }

    void cancelledColourDialogChangesNothing() {
        TPaletteFixture f;
        // An empty optional stands for a cancelled dialog.
        PaletteDialogs().ChooseColor = [](QWidget*, const QColor&) { return std::optional<QColor>(); };
        TfmPalletFormat* p = Open(f, f.Rect);
        QTest::mousePress(p->Front.shColor1, Qt::LeftButton);
        QCOMPARE(f.UndoSteps(), 0);
        QCOMPARE(f.Rect->FrontColor1, DefaultFillColor);
        PaletteDialogs() = {};
    }

    void textureBrowseIsUndoable() {
        TPaletteFixture f;
        const QString file = f.Dir.filePath("tex.png");
        // An 8 by 8 red picture in the fixture's folder; the ChoosePicture hook hands back its
        // path as if the user had picked it.
        QImage tex(8, 8, QImage::Format_ARGB32);
        tex.fill(Qt::red);
        QVERIFY(tex.save(file));
        PaletteDialogs().ChoosePicture = [file](QWidget*) { return file; };
        f.Rect->FrontFilling = fkImage;
        TfmPalletFormat* p = Open(f, f.Rect);
        const int repaints = f.Host.Repaints;
        p->Front.btnImage->click();
        QVERIFY(f.Rect->FrontImage && !f.Rect->FrontImage->isNull());
        QCOMPARE(f.Rect->FrontImage->size(), QSize(8, 8));
        QCOMPARE(f.UndoSteps(), 1);
        // Loading the picture asks the host to repaint, counted against the number before the
        // click.
        QVERIFY(f.Host.Repaints > repaints);
        f.Undo.Undo();
        QVERIFY(!f.Rect->FrontImage);
        PaletteDialogs() = {};
    }

    void pictureListsDrawTheirStyles() {
        // Each dash and hatch picture is drawn, and no two are alike.
        auto bytes = [](const QIcon& I, QSize S) {
            // Converting to one pixel format makes equal pictures give equal bytes, whatever
            // format the pixmap came in.
            const QImage img = I.pixmap(S).toImage().convertToFormat(QImage::Format_ARGB32);
            return QByteArray(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes());
        };
        QSet<QByteArray> dashes, hatches;
        for (int s = 0; s <= 4; ++s)
            dashes.insert(bytes(DashPicture(s, QSize(90, 14)), QSize(90, 14)));
        for (int s = 0; s <= 5; ++s)
            hatches.insert(bytes(HatchPicture(s, QSize(60, 16)), QSize(60, 16)));
        // A set keeps one copy of equal byte strings, so sizes 5 and 6 mean every dash style 0 to
        // 4 and hatch 0 to 5 drew a different picture.
        QCOMPARE(dashes.size(), 5);
        QCOMPARE(hatches.size(), 6);
    }
};

QTEST_MAIN(TstPalletFormat)
#include "tst_palletformat.moc"
