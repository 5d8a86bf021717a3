// The label dialog's catalogue on the installed template database, driven as a user drives it:
// typing into the search field, switching the grouping, clicking products, and making stock of
// one's own in the stock editor, which then appears in the catalogue.
#include "WizardFixtures.h"

#include "document/oMediaBody.h"
#include "stock/StockCatalogue.h"
#include "wizard/PreviewBox.h"
#include "wizard/StockList.h"
#include "wizard/WizardUtils.h"
#include "wizard/uStockEditor.h"

#include "../FakeTranslation.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QStringList Rows(const QListView* View) {
    QStringList out;
    for (int r = 0; r < View->model()->rowCount(); ++r)
        out << View->model()->index(r, 0).data().toString();
    return out;
}

// The headings among the rows, in order.
QStringList Headings(const QListView* View) {
    QStringList out;
    for (int r = 0; r < View->model()->rowCount(); ++r)
        if (!(View->model()->flags(View->model()->index(r, 0)) & Qt::ItemIsSelectable))
            out << View->model()->index(r, 0).data().toString();
    return out;
}

QString ReadFile(const QString& Name) {
    QFile f(Name);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

class TestStockDialogs : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    QString UserFolder() const { return dir_.filePath("home/zarvello/templates"); }

  private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        qputenv("XDG_DATA_HOME", dir_.filePath("home").toLocal8Bit());
        qputenv("ZARVELLO_SETTINGS", dir_.filePath("Zarvello.ini").toLocal8Bit());
        // Our own stock as the build writes it beside the program.
        SetProgramFolder(QStringLiteral(ZV_BUILD_DIR));
        QVERIFY(QFileInfo::exists(QStringLiteral(ZV_BUILD_DIR "/Templates/Labels/Round 50 mm.zvt")));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void cleanupTestCase() { SetProgramFolder({}); }

    // The three searches of the screenshots: a kind, a word of the descriptions and a part number.
    void searching_data() {
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("heading"); // a heading that must show
        QTest::addColumn<QString>("row");     // a product that must show
        QTest::addColumn<QString>("absent");  // one that must not
        QTest::addColumn<QString>("shot");
        QTest::newRow("CD") << "CD"
                            << "Zarvello stock"
                            << "CD-DVD 120 mm, hole 15 mm"
                            << "Square 50 mm"
                            << "stock-search-cd";
        QTest::newRow("address") << "address"
                                 << "Avery"
                                 << "5160 \u2014 Address Labels"
                                 << "CD-DVD 120 mm, hole 15 mm"
                                 << "stock-search-address";
        QTest::newRow("part number") << "L7163"
                                     << "Avery"
                                     << "L7163 \u2014 Mailing labels"
                                     << "7163 \u2014 Mailing labels"
                                     << "stock-search-part";
    }
    void searching() {
        QFETCH(QString, words);
        QFETCH(QString, heading);
        QFETCH(QString, row);
        QFETCH(QString, absent);
        QFETCH(QString, shot);
        TfmLabelProperties dialog;
        dialog.PrepareNew();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(QApplication::focusWidget(), dialog.edtSearch);
        const int all = dialog.lvStock->model()->rowCount();
        QVERIFY(all > 1700);
        QTest::keyClicks(dialog.edtSearch, words);
        const QStringList rows = Rows(dialog.lvStock);
        QVERIFY(rows.size() < all);
        QVERIFY2(Headings(dialog.lvStock).contains(heading), qPrintable(Headings(dialog.lvStock).join(", ")));
        QVERIFY2(rows.contains(row), qPrintable(rows.mid(0, 30).join('\n')));
        QVERIFY(!rows.contains(absent));
        QVERIFY2(dialog.lblCatalogue->text().contains(QStringLiteral(" match")),
                 qPrintable(dialog.lblCatalogue->text()));
        QVERIFY(fixture::ClickStock(dialog, row));
        QVERIFY(dialog.Body());
        QVERIFY(dialog.pw->Ready());
        QCOMPARE(dialog.pwSheet->Body(), dialog.Body());
        QVERIFY(!dialog.lblSheet->text().isEmpty());
        fixture::Screenshot(&dialog, shot);
    }

    // A chosen product stays chosen while the search still shows it, and is let go when it does not.
    void filteringKeepsWhatItShows() {
        TfmLabelProperties dialog;
        dialog.PrepareNew();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClicks(dialog.edtSearch, "hama");
        QVERIFY(fixture::ClickStock(dialog, "50151 \u2014 Round labels"));
        QCOMPARE(dialog.ChosenKey(), QStringLiteral("Hama 50151"));
        QCOMPARE(dialog.lblSheet->text(),
                 QStringLiteral("24 per sheet, 40 \u00D7 40 mm, A4 (210 \u00D7 297 mm)"));
        QTest::keyClicks(dialog.edtSearch, " round");
        QCOMPARE(dialog.ChosenKey(), QStringLiteral("Hama 50151"));
        QVERIFY(dialog.lvStock->currentIndex().data().toString().startsWith(QStringLiteral("50151")));
        QTest::keyClicks(dialog.edtSearch, " cd");
        QVERIFY(dialog.ChosenKey().isEmpty());
        QVERIFY(!dialog.Body());
        QVERIFY(dialog.lblSheet->text().isEmpty());
    }

    // By kind, CD/DVD stock comes first after our own; Down from the search field reaches the first
    // product, and Return takes it.
    void groupingByKindAndTheKeyboard() {
        TfmLabelProperties dialog;
        dialog.PrepareNew();
        dialog.edtName->setText("Disc");
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.cmbGroup->setCurrentIndex(1);
        const QStringList headings = Headings(dialog.lvStock);
        QVERIFY2(headings.mid(0, 4) ==
                     QStringList({"Zarvello stock", "CD/DVD", "Business cards", "Name badges"}),
                 qPrintable(headings.join(", ")));
        QTest::keyClicks(dialog.edtSearch, "sigel la 505");
        QCOMPARE(Rows(dialog.lvStock), QStringList({"CD/DVD", "Sigel LA 505 \u2014 CD/DVD labels"}));
        QTest::keyClick(dialog.edtSearch, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), dialog.lvStock);
        QCOMPARE(dialog.ChosenKey(), QStringLiteral("Sigel LA 505"));
        QTest::keyClick(dialog.lvStock, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.Body()->OriginCount(), 2);
    }

    // The dialog can be resized, and opens again at the size it was closed at.
    void remembersItsSize() {
        QSize size;
        {
            TfmLabelProperties dialog;
            dialog.PrepareNew();
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            size = dialog.size() + QSize(57, 31);
            dialog.resize(size);
            QCOMPARE(dialog.size(), size);
            dialog.btnCancel->click();
        }
        TfmLabelProperties again;
        again.PrepareNew();
        QCOMPARE(again.size(), size);
    }

    // The stock editor: the sheet follows the values; what is saved is a template of the user's
    // own in the database's format, chosen in the dialog at once.
    void newStockIsSavedAndChosen() {
        TfmLabelProperties dialog;
        dialog.PrepareNew();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        bool checked = false;
        fixture::WhenModal([&checked](QWidget* w) {
            auto* editor = qobject_cast<TfmStockEditor*>(w);
            QVERIFY(editor);
            QVERIFY(!editor->btnOK->isEnabled()); // no maker, no part yet
            editor->edtBrand->setText("Drawer");
            editor->edtPart->setText("DR-6");
            editor->edtDescription->setText("Jar lids");
            editor->cmbShape->setCurrentIndex(1); // round
            QVERIFY(!editor->edtHeight->isVisible());
            editor->edtWidth->setValue(60);
            editor->edtColumns->setValue(2);
            editor->edtRows->setValue(3);
            editor->edtLeft->setValue(30);
            editor->edtTop->setValue(20);
            editor->edtPitchX->setValue(50); // closer than the diameter
            editor->edtPitchY->setValue(80);
            QCOMPARE(editor->Body()->OriginCount(), 6);
            QCOMPARE(editor->pwSheet->Body(), editor->Body());
            QVERIFY(editor->lblProblem->text().contains(QStringLiteral("overlap")));
            editor->edtPitchX->setValue(90);
            QVERIFY(editor->lblProblem->text().isEmpty());
            QCOMPARE(editor->lblSheet->text(),
                     QStringLiteral("6 per sheet, 60 \u00D7 60 mm, A4 (210 \u00D7 297 mm)"));
            QVERIFY(editor->btnOK->isEnabled());
            fixture::Screenshot(editor, "stock-editor");
            checked = true;
            editor->btnOK->click();
        });
        dialog.btnNewStock->click();
        QVERIFY(checked);
        const QString file = UserFolder() + QStringLiteral("/Drawer-DR-6.xml");
        const QString xml = ReadFile(file);
        QVERIFY2(xml.contains(QStringLiteral(
                     "<Template brand=\"Drawer\" part=\"DR-6\" size=\"A4\" description=\"Jar lids\">")),
                 qPrintable(xml));
        QVERIFY(xml.contains(QStringLiteral("<Label-round id=\"0\" radius=\"30mm\"")));
        QVERIFY(xml.contains(
            QStringLiteral("<Layout nx=\"2\" ny=\"3\" x0=\"30mm\" y0=\"20mm\" dx=\"90mm\" dy=\"80mm\"/>")));
        QCOMPARE(dialog.ChosenKey(), QStringLiteral("Drawer DR-6"));
        QCOMPARE(dialog.lvStock->currentIndex().data().toString(), QStringLiteral("DR-6 \u2014 Jar lids"));
        QCOMPARE(dialog.Body()->OriginCount(), 6);
        QCOMPARE(QPointF(dialog.Body()->OriginAt(5).X, dialog.Body()->OriginAt(5).Y), QPointF(120, 180));

        // Again from the product chosen: the editor starts from it, and asks before it replaces it.
        QString question;
        fixture::WhenModal([&question](QWidget* w) {
            auto* editor = qobject_cast<TfmStockEditor*>(w);
            QVERIFY(editor);
            QCOMPARE(editor->edtPart->text(), QStringLiteral("DR-6"));
            QCOMPARE(editor->edtColumns->value(), 2);
            editor->edtRows->setValue(2);
            fixture::WhenModal([&question](QWidget* box) {
                auto* m = qobject_cast<QMessageBox*>(box);
                QVERIFY(m);
                question = m->text();
                m->button(QMessageBox::Yes)->click();
            });
            editor->btnOK->click();
        });
        dialog.btnNewStock->click();
        QCOMPARE(question, QStringLiteral("Replace your stock Drawer DR-6?"));
        QCOMPARE(dialog.Body()->OriginCount(), 4);
        QCOMPARE(QDir(UserFolder()).entryList(QDir::Files), QStringList({"Drawer-DR-6.xml"}));
    }

    // A part number the database has already is not taken.
    void databaseProductsAreNotReplaced() {
        TfmStockEditor editor;
        editor.edtBrand->setText("Avery");
        editor.edtPart->setText("5160");
        QCOMPARE(editor.Save(),
                 QStringLiteral("Avery 5160 is already in the catalogue; give yours another part number."));
        QVERIFY(editor.SavedKey().isEmpty());
        editor.cmbShape->setCurrentIndex(3); // disc
        editor.edtPart->setText("9999-X");
        editor.edtWidth->setValue(40);
        editor.edtHole->setValue(40);
        bool blocking = false;
        QCOMPARE(editor.Problem(&blocking), QStringLiteral("The hole must be smaller than the disc."));
        QVERIFY(blocking);
        QVERIFY(!editor.btnOK->isEnabled());
    }

    // The paper's own width and height open for "Other size" in another language as in English.
    void otherPaperSizeInAnotherLanguage() {
        const TFakeTranslation russian({{"Other size", "Другой размер"}, {"Other", "Другое"}});
        TfmStockEditor editor;
        editor.cmbPaper->setCurrentIndex(editor.cmbPaper->count() - 1);
        QCOMPARE(editor.cmbPaper->currentText(), QStringLiteral("Другой размер"));
        QVERIFY(editor.edtPaperWidth->isEnabled());
        QVERIFY(editor.edtPaperHeight->isEnabled());
        editor.cmbPaper->setCurrentIndex(0);
        QVERIFY(!editor.edtPaperWidth->isEnabled());
    }

    // An existing label shows its stock's name and its sheet; the catalogue is not offered.
    void propertiesShowTheSheet() {
        TStockCatalogue c;
        c.Load({{TStockCatalogue::DatabaseFolder()}, QString(), QString()});
        TMediaLabel label;
        label.Name = "Lids";
        label.Body = c.Body(c.Find("Hama 50151"));
        TfmLabelProperties dialog;
        dialog.PrepareProperties(label);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.cmbTemplate->currentText(), QStringLiteral("Hama 50151 \u2014 Round labels"));
        QVERIFY(!dialog.lvStock->isVisible() && !dialog.edtSearch->isVisible());
        QCOMPARE(dialog.pwSheet->Body(), label.Body.get());
        QCOMPARE(dialog.lblSheet->text(),
                 QStringLiteral("24 per sheet, 40 \u00D7 40 mm, A4 (210 \u00D7 297 mm)"));
        // The last sticker's centre, 36 + 3 x 46 = 174 and 36 + 5 x 46.5 = 268.5 mm on the paper, is
        // painted as label face.
        const QImage shot = dialog.pwSheet->grab().toImage();
        const QPoint centre = dialog.pwSheet->PixelOf({174, 268.5}).toPoint() * shot.devicePixelRatio();
        QCOMPARE(shot.pixelColor(centre), QColor(0xE6, 0xEE, 0xF8));
        const QPoint between = dialog.pwSheet->PixelOf({174 + 23, 268.5}).toPoint() * shot.devicePixelRatio();
        QCOMPARE(shot.pixelColor(between), QColor(Qt::white));
        fixture::Screenshot(&dialog, "label-properties-sheet");
    }
};

QTEST_MAIN(TestStockDialogs)
#include "tst_stockdialogs.moc"
