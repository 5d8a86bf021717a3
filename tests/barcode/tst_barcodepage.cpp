// The "Barcode" page on the properties palette and in the object properties dialog: shown for
// barcodes only; typing, picking and ticking change the object as undoable steps (a burst of typing
// is one); data the kind cannot hold is explained under the field while the symbol stays.
#include "../palettes/PaletteFixture.h"
#include "barcode/BarcodePage.h"
#include "barcode/oDrawBarcode.h"
#include "base/Graphics.h"
#include "palettes/uObjectProperties.h"
#include "palettes/uPalletLayers.h"
#include "palettes/uPalletProperties.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Builds a Code 128 barcode holding "AB" in a 50 × 20 frame and hands it to the fixture's list,
// which keeps ownership; the raw pointer returned stays valid as long as the fixture.
TDrawBarcode* AddCode(TPaletteFixture& F) {
    auto b = std::make_unique<TDrawBarcode>(&F.List);
    TBarcodeSettings s;
    s.Kind = QStringLiteral("code128");
    s.Data = QStringLiteral("AB");
    b->SetSettings(s);
    b->SetRect(QRectF(10, 100, 50, 20));
    auto* raw = b.get();
    F.List.Add(std::move(b));
    return raw;
}

TfmPalletProperties* Open(TPaletteFixture& F, TDrawObject* Obj) {
    // The object is selected before the palette is shown, so the palette opens with it as its
    // subject.
    F.Select(Obj);
    F.M.ShowPropertiesPalette(0, Obj);
    return F.M.PropertiesPalette();
}

// The palette on its Barcode page, shown.
TfmPalletProperties* OpenBarcodePage(TPaletteFixture& F, TDrawBarcode* Code) {
    TfmPalletProperties* p = Open(F, Code);
    // Showing the palette is what makes isVisible() on the page's labels true and lets simulated
    // key presses reach its fields; a hidden parent would report every child hidden.
    p->pc->setCurrentWidget(p->Barcode);
    p->show();
    return p;
}

} // namespace

class TestBarcodePage : public QObject {
    Q_OBJECT
  private slots:
    void paletteShowsThePageForBarcodesOnly() {
        TPaletteFixture f;
        TDrawBarcode* b = AddCode(f);
        TfmPalletProperties* p = Open(f, f.Rect);
        // f.Rect is the fixture's plain rectangle, so the Barcode tab must be hidden for it; the
        // same palette then shows the tab once it is reopened on the barcode.
        QVERIFY(!p->pc->isTabVisible(p->pc->indexOf(p->Barcode)));
        p = Open(f, b);
        QVERIFY(p->pc->isTabVisible(p->pc->indexOf(p->Barcode)));
        QCOMPARE(p->lblObject->text(), QStringLiteral("Barcode"));
        // The kind is stored by its key "code128" but listed under its display name.
        QCOMPARE(p->Barcode->cmbKind->currentText(), QStringLiteral("Code 128"));
        QCOMPARE(p->Barcode->edtData->text(), QStringLiteral("AB"));
        // The layers palette names what lies on each layer, a barcode by its kind and data.
        f.M.ShowLayersPalette(0, &f.List.Layers);
        // Column 4 of the first layer's row carries the tooltip that lists what lies on that
        // layer.
        const QString onLayer1 = f.M.LayersPalette()->lv1->topLevelItem(0)->toolTip(4);
        QVERIFY2(onLayer1.contains(QStringLiteral("Barcode — Code 128: AB")), qPrintable(onLayer1));
        QVERIFY(onLayer1.contains(ObjectKindName(okRectangle)));
    }

    // Each control, used as a user uses it, is one step that undo takes back.
    void eachControlIsAnUndoableStep() {
        TPaletteFixture f;
        TDrawBarcode* b = AddCode(f);
        TBarcodePage& page = *OpenBarcodePage(f, b)->Barcode;
        const TBarcodeSettings start = b->Settings();

        // One table row for each control: how to use it, and a test that the settings show the
        // change; the undo step must be named by Name.
        struct TStep {
            const char* Name;
            std::function<void()> Do;
            std::function<bool(const TBarcodeSettings&)> Done;
        };
        const TStep steps[] = {
            {"Barcode Data",
             [&] {
                 // Key_End puts the cursor after "AB", so the three typed characters append and
                 // the data becomes "AB-77"; three keystrokes must still count as a single step.
                 QTest::keyClick(page.edtData, Qt::Key_End);
                 QTest::keyClicks(page.edtData, QStringLiteral("-77"));
             },
             [](const TBarcodeSettings& s) { return s.Data == QLatin1String("AB-77"); }},
            {"Barcode Text", [&] { page.chkText->click(); },
             [](const TBarcodeSettings& s) { return !s.ShowText; }},
            {"Quiet Zones", [&] { page.chkQuietZones->click(); },
             [](const TBarcodeSettings& s) { return !s.QuietZones; }},
            {"Module Width", [&] { page.chkFit->click(); },
             [](const TBarcodeSettings& s) { return s.ModuleWidth > 0.3 && s.ModuleWidth < 0.4; }},
            {"Barcode Kind",
             [&] { page.cmbKind->setCurrentIndex(page.cmbKind->findText(QStringLiteral("QR Code"))); },
             [](const TBarcodeSettings& s) { return s.Kind == QLatin1String("qr"); }},
            {"Error Correction", [&] { page.cmbEcc->setCurrentIndex(4); },
             [](const TBarcodeSettings& s) { return s.Ecc == 4; }},
            {"Barcode Size", [&] { page.cmbSize->setCurrentIndex(5); },
             [](const TBarcodeSettings& s) { return s.Size == 5; }},
        };
        // For each step: one undo step is added under its name, undo brings back exactly the
        // settings from before, and redo brings the change back, which the next step then builds
        // on.
        for (const TStep& step : steps) {
            const TBarcodeSettings before = b->Settings();
            const int count = f.Undo.UndoSteps();
            step.Do();
            QVERIFY2(step.Done(b->Settings()), step.Name);
            QCOMPARE(f.Undo.UndoSteps(), count + 1);
            QCOMPARE(f.Undo.UndoName(), QString::fromLatin1(step.Name));
            f.Undo.Undo();
            QVERIFY2(b->Settings() == before, step.Name);
            f.Undo.Redo();
            QVERIFY2(step.Done(b->Settings()), step.Name);
        }
        // Undoing every step taken in turn, newest first, must land on the settings the barcode
        // was created with.
        while (f.Undo.CanUndo())
            f.Undo.Undo();
        QVERIFY(b->Settings() == start);
    }

    void refusedDataIsExplainedAndTheSymbolStays() {
        TPaletteFixture f;
        TDrawBarcode* b = AddCode(f);
        TBarcodePage& page = *OpenBarcodePage(f, b)->Barcode;
        // Switching to EAN-13 leaves "AB" as the data, which that kind cannot take, so the reason
        // label appears straight away.
        page.cmbKind->setCurrentIndex(page.cmbKind->findText(QStringLiteral("EAN-13")));
        QVERIFY(page.lblReason->isVisible());
        QVERIFY(page.lblReason->text().contains(QStringLiteral("EAN-13 takes 12 digits")));
        page.edtData->clear();
        // The twelve digits without a check digit are accepted: the reason hides and the object
        // reports no error.
        QTest::keyClicks(page.edtData, QStringLiteral("400638133393"));
        QVERIFY(!page.lblReason->isVisible());
        QVERIFY(b->Error().isEmpty());
        // The bars drawn for the accepted data are kept to show later that refused data leaves the
        // symbol alone.
        const auto bars = b->Symbol().Rects;
        // A thirteenth digit is read as a check digit. For 400638133393 the weighted sum is
        // 4+0+0+18+3+24+1+9+3+9+9+9 = 89, so the check digit is (10 − 9) = 1 and 9 is refused.
        QTest::keyClicks(page.edtData, QStringLiteral("9"));
        QVERIFY(page.lblReason->isVisible());
        QVERIFY2(page.lblReason->text().contains(QStringLiteral("check digit is wrong")),
                 qPrintable(page.lblReason->text()));
        // Refused data is still stored in the settings while the symbol keeps its last good bars.
        QCOMPARE(b->Settings().Data, QStringLiteral("4006381333939"));
        QCOMPARE(b->Symbol().Rects, bars);
    }

    // In another language the hints, the reasons made of them and the steps are in it; the kinds
    // keep their names and are still told apart by their keys.
    void inAnotherLanguage() {
        // Only these five source strings are translated; every other text falls back to English,
        // which the checks below also rely on.
        const TFakeTranslation ru(
            {{"EAN-13 takes 12 digits, or 13 with the check digit; an add-on of 2 or 5 digits follows a +",
              "EAN-13: 12 цифр или 13 с контрольной"},
             {"%1 takes what the symbology allows", "%1: данные, допустимые символикой"},
             {"The check digit is wrong. %1", "Неверная контрольная цифра. %1"},
             {"Barcode Kind", "Вид штрихкода"},
             {"Automatic", "Автоматически"}});
        TPaletteFixture f;
        TDrawBarcode* b = AddCode(f);
        TBarcodePage& page = *OpenBarcodePage(f, b)->Barcode;
        // findText still finds "EAN-13" because kind names are not translated, and the stored key
        // stays "ean13".
        page.cmbKind->setCurrentIndex(page.cmbKind->findText(QStringLiteral("EAN-13")));
        QCOMPARE(b->Settings().Kind, QStringLiteral("ean13"));
        QCOMPARE(f.Undo.UndoName(), QStringLiteral("Вид штрихкода"));
        QCOMPARE(page.cmbEcc->itemText(0), QStringLiteral("Автоматически"));
        QCOMPARE(page.edtData->placeholderText(), QStringLiteral("EAN-13: 12 цифр или 13 с контрольной"));
        // The reason under the field is the translated hint with a full stop added.
        QCOMPARE(page.lblReason->text(), QStringLiteral("EAN-13: 12 цифр или 13 с контрольной."));
        page.edtData->clear();
        QTest::keyClicks(page.edtData, QStringLiteral("4006381333939"));
        // A wrong check digit puts the translated "check digit is wrong" text in front of the
        // kind's hint, filled into its %1.
        QVERIFY2(page.lblReason->text().startsWith(
                     QStringLiteral("Неверная контрольная цифра. EAN-13: 12 цифр или 13 с контрольной")),
                 qPrintable(page.lblReason->text()));
        // A kind known only from the library's list is named in the hint they share.
        page.cmbKind->setCurrentIndex(page.cmbKind->findText(QStringLiteral("Code 11")));
        // A kind taken from the library's list gets a "zint-" key, and its hint is the shared "%1
        // takes what the symbology allows" with its own name in %1.
        QCOMPARE(b->Settings().Kind, QStringLiteral("zint-1"));
        QCOMPARE(page.edtData->placeholderText(), QStringLiteral("Code 11: данные, допустимые символикой"));
    }

    // The dialog applies the page's changes on OK, as one step with the rest.
    void dialogAppliesOnOk() {
        TPaletteFixture f;
        TDrawBarcode* b = AddCode(f);
        TfmObjectProperties rect(&f.Host, f.Rect);
        // The dialog follows the same rule as the palette: no Barcode tab for the plain rectangle,
        // and for a barcode the tab is shown and opens first.
        QVERIFY(!rect.pc->isTabVisible(rect.pc->indexOf(rect.Barcode)));
        TfmObjectProperties d(&f.Host, b);
        QVERIFY(d.pc->isTabVisible(d.pc->indexOf(d.Barcode)));
        QCOMPARE(d.pc->currentWidget(), d.Barcode);
        d.show();
        // Two edits on the dialog's page, typing "C" after "AB" and unticking the text, stay on
        // the page until OK is pressed.
        QTest::keyClick(d.Barcode->edtData, Qt::Key_End);
        QTest::keyClicks(d.Barcode->edtData, QStringLiteral("C"));
        d.Barcode->chkText->click();
        QCOMPARE(b->Settings().Data, QStringLiteral("AB")); // nothing yet
        d.btnOK->click();
        QCOMPARE(b->Settings().Data, QStringLiteral("ABC"));
        QVERIFY(!b->Settings().ShowText);
        // Both edits and anything else the dialog applied make a single undo step, so one undo
        // restores the data and the ticked text together.
        QCOMPARE(f.Undo.UndoSteps(), 1);
        f.Undo.Undo();
        QCOMPARE(b->Settings().Data, QStringLiteral("AB"));
        QVERIFY(b->Settings().ShowText);
    }

    // Not a check: with ZV_SCREENSHOTS set, the palette's and the dialog's Barcode page and a label
    // with several kinds are saved there as PNG.
    void screenshots() {
        const QString dir = qEnvironmentVariable("ZV_SCREENSHOTS");
        // Without the variable the test is skipped, so ordinary runs write no files.
        if (dir.isEmpty())
            QSKIP("ZV_SCREENSHOTS not set");
        TPaletteFixture f;
        TDrawBarcode* b = AddCode(f);
        TBarcodeSettings qr;
        qr.Kind = QStringLiteral("qr");
        qr.Data = QStringLiteral("https://example.org/track/ZV4471029383GB");
        qr.Ecc = 2;
        b->SetSettings(qr);
        TfmPalletProperties* p = OpenBarcodePage(f, b);
        // The short wait lets the shown palette lay itself out and paint before it is grabbed.
        QTest::qWait(50);
        p->grab().save(dir + QStringLiteral("/palette.png"));
        TBarcodeSettings ean;
        ean.Kind = QStringLiteral("ean13");
        // The trailing X is data EAN-13 refuses, so the dialog's picture shows a reason under the
        // field.
        ean.Data = QStringLiteral("400638133393X");
        b->SetSettings(ean);
        TfmObjectProperties d(&f.Host, b);
        d.show();
        QTest::qWait(50);
        d.grab().save(dir + QStringLiteral("/dialog.png"));

        // A label of several kinds, at 300 dpi.
        TDrawObjects label;
        const struct {
            const char* Kind;
            const char* Data;
            QRectF Frame;
        } codes[] = {
            {"code128", "SHIP-0042-XY", QRectF(5, 5, 60, 22)},
            {"ean13", "4006381333931", QRectF(70, 5, 40, 22)},
            {"qr", "https://example.org/label", QRectF(5, 32, 25, 25)},
            {"datamatrix", "Lot 2207-B, best before 2027-05", QRectF(35, 32, 20, 20)},
            {"pdf417", "Asset 000123, room 4.12", QRectF(60, 32, 50, 18)},
            {"aztec", "Ticket 7731-XQ", QRectF(5, 62, 20, 20)},
            {"upca", "03600029145", QRectF(30, 62, 38, 22)},
            {"code39", "ABC-1234", QRectF(72, 62, 38, 16)},
        };
        for (const auto& c : codes) {
            auto o = std::make_unique<TDrawBarcode>(&label);
            TBarcodeSettings s;
            s.Kind = QString::fromLatin1(c.Kind);
            s.Data = QString::fromLatin1(c.Data);
            o->SetSettings(s);
            o->SetRect(c.Frame);
            label.Add(std::move(o));
        }
        // A 115 × 90 mm label at 300 dpi: 115 / 25.4 × 300 = 1358.3 and 90 / 25.4 × 300 = 1063.0,
        // truncated to a 1358 × 1062 pixel bitmap.
        QImage image = gp::NewBitmap(int(115 / 25.4 * 300), int(90 / 25.4 * 300), 300, 300);
        image.fill(Qt::white);
        {
            // The Graphics object lives in its own block so painting is finished before the image
            // is saved.
            gp::Graphics g(&image);
            g.SetDpi(300, 300);
            // With millimetres and scale 1, each frame in the codes table is drawn at its size in
            // millimetres on the 300 dpi bitmap.
            g.SetPageUnit(gp::Unit::Millimetre);
            g.SetPageScale(1);
            g.SetSmoothing(true);
            g.SetTextAntialias(true);
            label.Paint(g, 3);
        }
        image.save(dir + QStringLiteral("/label.png"));
    }
};

QTEST_MAIN(TestBarcodePage)
#include "tst_barcodepage.moc"
