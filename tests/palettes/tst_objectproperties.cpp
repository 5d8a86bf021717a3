// The object properties dialog: how its controls keep one another consistent, and that OK and
// Apply change the selected object as one undo step while Cancel and an empty selection change
// nothing.
#include "PaletteFixture.h"
#include "palettes/PaletteWidgets.h"
#include "palettes/uObjectProperties.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDial>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QToolButton>
#include <QtTest>

class TstObjectProperties : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() { PaletteDialogs() = {}; }

    // The angle edit and the main angle dial update each other in both directions. At -30.5
    // degrees the dial shows 360 - 30.5 = 329.5, which it holds as 330, while the edit keeps the
    // signed value.
    void dialAndAngleEditFollowEachOther() {
        TPaletteFixture f;
        TfmObjectProperties d(&f.Host, nullptr);
        QCOMPARE(d.windowTitle(), QStringLiteral("Object properties"));
        QCOMPARE(d.size(), QSize(402, 497));
        d.rcAngle->setValue(90);
        QCOMPARE(d.edtAngle->value(), 90.0);
        d.edtAngle->setValue(45);
        QCOMPARE(d.rcAngle->value(), 45);
        d.edtAngle->setValue(-30.5);
        QCOMPARE(d.rcAngle->value(), 330);
        QCOMPARE(d.edtAngle->value(), -30.5);
        // The blend and shadow dials drive their edits one way only.
        d.Filling.rb[fkBlend]->click();
        d.Filling.rcBlend->setValue(120);
        QCOMPARE(d.Filling.edtBlend->value(), 120.0);
        // Moving the blend edit to 10 leaves the dial at 120, so only the dial drives the edit.
        d.Filling.edtBlend->setValue(10);
        QCOMPARE(d.Filling.rcBlend->value(), 120);
        // The second angle dial writes 200 into its own edit in the same one-way manner.
        d.rcAngle1->setValue(200);
        QCOMPARE(d.edtAngle1->value(), 200.0);
    }

    void lockAndRoundCorners() {
        TPaletteFixture f;
        TfmObjectProperties d(&f.Host, nullptr);
        // These are the ten controls that btnLook disables while the object is locked. The same
        // list is used after the second click to check that all ten are enabled again.
        const QList<QWidget*> locked{d.cmbLayer, d.rcAngle,   d.edtAngle, d.edtX,      d.edtY,
                                     d.edtWidth, d.edtHeight, d.chkRound, d.edtWidth1, d.edtHeight1};
        d.btnLook->click();
        for (QWidget* w : locked)
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        d.btnLook->click();
        for (QWidget* w : locked)
            QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
        // Round corners start checked. Unchecking them disables both corner-size edits.
        QVERIFY(d.chkRound->isChecked());
        d.chkRound->click();
        QVERIFY(!d.edtWidth1->isEnabled());
        QVERIFY(!d.edtHeight1->isEnabled());
    }

    // There is one row per filling kind, 0 through 4. The test uses the row value directly as the
    // index into rb.
    void fillingKindEnablesItsControls_data() {
        QTest::addColumn<int>("kind");
        for (int k = 0; k <= 4; ++k)
            QTest::addRow("kind %d", k) << k;
    }
    void fillingKindEnablesItsControls() {
        QFETCH(int, kind);
        TPaletteFixture f;
        TfmObjectProperties d(&f.Host, nullptr);
        // Before any click, kind 0 is the one selected.
        QVERIFY(d.Filling.rb[0]->isChecked());
        d.Filling.rb[std::size_t(kind)]->click();
        auto& p = d.Filling;
        // Each group of controls is enabled only for its own kind. For example, clicking fkBlend
        // enables the blend combo, dial and up-down, and leaves the colour, pattern and image
        // controls disabled.
        QCOMPARE(p.shColor1->isEnabled(), kind == fkSolid);
        QCOMPARE(p.shColor2->isEnabled(), kind == fkSolid);
        QCOMPARE(p.cmbBlend->isEnabled(), kind == fkBlend);
        QCOMPARE(p.rcBlend->isEnabled(), kind == fkBlend);
        QCOMPARE(p.udBlend->isEnabled(), kind == fkBlend);
        QCOMPARE(p.cmbPattern->isEnabled(), kind == fkPattern);
        QCOMPARE(p.btnImage->isEnabled(), kind == fkImage);
        QCOMPARE(p.sbImage[2]->isEnabled(), kind == fkImage);
    }

    void okAppliesEverythingAsOneUndoStep() {
        TPaletteFixture f;
        // The rectangle is selected in the fixture before the dialog is built for it.
        f.Select(f.Rect);
        // Every colour request answers pure red, so a mouse press on the first colour shape sets
        // the front colour without a real picker.
        PaletteDialogs().ChooseColor = [](QWidget*, const QColor&) {
            return std::optional<QColor>(QColor(255, 0, 0));
        };
        TfmObjectProperties d(&f.Host, f.Rect);
        QCOMPARE(d.edtX->value(), 10.0);
        QVERIFY(d.Filling.rb[fkSolid]->isChecked());
        // This copy of the rectangle's starting state is what undo must bring back: frame, pen
        // style and front colour.
        auto before = std::make_unique<TDrawRectangle>();
        before->AssignObject(*f.Rect);
        d.edtX->setValue(15);
        d.edtAngle->setValue(20);
        // Row 3 stores PenStyle 2, and in the text-box test row 1 stores PenStyle 0, so the stored
        // style is the row minus one.
        d.cmbLine->setCurrentIndex(3);
        d.edtPenWidth->setValue(2);
        QTest::mousePress(d.Filling.shColor1, Qt::LeftButton);
        d.Shadow.rb[fkSolid]->click();
        d.edtOfset->setValue(3);
        d.btnOK->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(f.Rect->X, 15.0f);
        QCOMPARE(f.Rect->Angle, 20.0f);
        QCOMPARE(f.Rect->PenStyle, 2);
        QCOMPARE(f.Rect->PenWidth, 2);
        // The red picked as QColor(255, 0, 0) is stored as TColor 0x0000FF, with red in the low
        // byte.
        QCOMPARE(f.Rect->FrontColor1, TColor(0x0000FF));
        QCOMPARE(f.Rect->ShadowFilling, fkSolid);
        QCOMPARE(f.Rect->ShadowOfset, 3.0f);
        // The seven edits made before OK count as a single undo step.
        QCOMPARE(f.UndoSteps(), 1);
        // One Undo reverts all seven, including the shadow, which returns to fkNone with offset 0.
        f.Undo.Undo();
        QCOMPARE(f.Rect->Frame(), before->Frame());
        QCOMPARE(f.Rect->PenStyle, before->PenStyle);
        QCOMPARE(f.Rect->FrontColor1, before->FrontColor1);
        QCOMPARE(f.Rect->ShadowFilling, fkNone);
        QCOMPARE(f.Rect->ShadowOfset, 0.0f);
    }

    // A text box as other writers store it shows a clear box; OK without a change leaves it as
    // stored, and a format chosen here is given to the box with it, in one step.
    void textBoxTakesItsFormatInOneStep() {
        TPaletteFixture f;
        // The box is stored with a solid filling, yet the dialog opens on no filling and line row
        // 0.
        f.Rich->FrontFilling = fkSolid;
        f.Select(f.Rich);
        {
            TfmObjectProperties d(&f.Host, f.Rich);
            QVERIFY(d.Filling.rb[fkNone]->isChecked());
            QCOMPARE(d.cmbLine->currentIndex(), 0);
            // OK with nothing changed records no step and leaves BoxFormat unset, so the stored
            // solid filling survives.
            d.btnOK->click();
            QCOMPARE(f.UndoSteps(), 0);
            QVERIFY(!f.Rich->BoxFormat);
        }
        // This second dialog opens on the same text box after the first one has been destroyed at
        // the end of its block.
        TfmObjectProperties d(&f.Host, f.Rich);
        // Choosing line row 1 makes OK apply the whole box format: BoxFormat is set, PenStyle
        // becomes 0, and the shown no-filling replaces fkSolid.
        d.cmbLine->setCurrentIndex(1);
        d.btnOK->click();
        QVERIFY(f.Rich->BoxFormat);
        QCOMPARE(f.Rich->PenStyle, 0);
        QCOMPARE(f.Rich->FrontFilling, fkNone);
        QCOMPARE(f.UndoSteps(), 1);
        // Undo reverses all three changes at once, and the pen style goes back to PenStyleNone.
        f.Undo.Undo();
        QVERIFY(!f.Rich->BoxFormat);
        QCOMPARE(f.Rich->PenStyle, PenStyleNone);
        QCOMPARE(f.Rich->FrontFilling, fkSolid);
    }

    void unchangedOkAndCancelRecordNothing() {
        TPaletteFixture f;
        TfmObjectProperties d(&f.Host, f.Ellipse);
        // The ellipse starts at X 50. OK without changes records nothing.
        d.btnOK->click();
        QCOMPARE(f.UndoSteps(), 0);
        TfmObjectProperties c(&f.Host, f.Ellipse);
        c.edtX->setValue(99);
        // Cancel discards the X of 99 typed into this second dialog.
        c.btnCancel->click();
        QCOMPARE(c.result(), int(QDialog::Rejected));
        QCOMPARE(f.Ellipse->X, 50.0f);
        QCOMPARE(f.UndoSteps(), 0);
    }

    void nothingSelectedAppliesNothing() {
        TPaletteFixture f;
        TfmObjectProperties d(&f.Host, nullptr);
        // With no object, Apply starts disabled. OK still closes the dialog, but neither the
        // edited X nor the pattern click reaches the rectangle, which stays at X 10.
        QVERIFY(!d.btnApply->isEnabled());
        d.edtX->setValue(5);
        d.Filling.rb[fkPattern]->click();
        d.btnOK->click();
        QCOMPARE(f.UndoSteps(), 0);
        QCOMPARE(f.Rect->X, 10.0f);
    }

    void textArtEffectAndRotation() {
        TPaletteFixture f;
        TfmObjectProperties d(&f.Host, f.Art);
        // List rows are not effect numbers: effect 5 sits on row 3 and effect 8 on row 6, so in
        // this range row = effect - 2.
        QCOMPARE(d.lvEffects->currentRow(), 3); // row 3 is effect 5
        QVERIFY(d.pc->isTabVisible(d.pc->indexOf(d.lvEffects)));
        QCOMPARE(d.edtAngle->value(), 0.0);
        d.lvEffects->setCurrentRow(6); // effect 8
        d.edtAngle->setValue(15);
        // Apply writes effect 8 as one step, after which the angle edit reads 0 again.
        d.btnApply->click();
        QCOMPARE(f.Art->EffectKind, 8);
        QCOMPARE(f.UndoSteps(), 1);
        QCOMPARE(d.edtAngle->value(), 0.0);
        // A second Apply with nothing new adds no step.
        d.btnApply->click(); // nothing new to apply
        QCOMPARE(f.UndoSteps(), 1);
        f.Undo.Undo();
        QCOMPARE(f.Art->EffectKind, 5);
    }

    // Lock and layer go into the same undo step as the rest, which names the dialog.
    void lockAndLayerAreOneStep() {
        TPaletteFixture f;
        TfmObjectProperties d(&f.Host, f.Rect);
        // A rectangle has no text effect: its page is not shown, and every tab shows whole.
        QVERIFY(!d.pc->isTabVisible(d.pc->indexOf(d.lvEffects)));
        // The dialog is shown and exposed so that the tab bar has real geometry for the tab
        // rectangles.
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        auto* bar = d.pc->findChild<QTabBar*>();
        // Hidden tabs are skipped. Each visible tab's rectangle must lie wholly inside the bar,
        // and the tab text names any tab that does not.
        for (int i = 0; i < d.pc->count(); ++i)
            if (d.pc->isTabVisible(i))
                QVERIFY2(bar->rect().contains(bar->tabRect(i)), qPrintable(d.pc->tabText(i)));
        d.cmbLayer->setCurrentIndex(1);
        d.btnLook->click();
        // Layer 1 and the lock are applied together by OK.
        d.btnOK->click();
        QVERIFY(f.Rect->Locked);
        QCOMPARE(f.Rect->Layer, 1);
        QCOMPARE(f.UndoSteps(), 1);
        QCOMPARE(f.Undo.UndoName(), QStringLiteral("Object Properties"));
        f.Undo.Undo();
        QVERIFY(!f.Rect->Locked);
        QCOMPARE(f.Rect->Layer, 0);
    }
};

QTEST_MAIN(TstObjectProperties)
#include "tst_objectproperties.moc"
