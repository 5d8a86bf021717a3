/*
 * Tests the options dialog TfmOptions against a TConfig kept in an ini file under a temporary
 * directory. Each test builds a config, opens the dialog on it, works its controls or buttons, and
 * then checks the config. The dialog shows the config's values once it is constructed.
 * StoreControls, OK and Apply write values back, while Cancel leaves the config as it was. Edited
 * gives a snapshot to compare, and Unusual sets values unlike the defaults, so a round trip that
 * quietly resets a field shows up. ExecuteOptions is driven from a zero-delay timer that finds the
 * running modal dialog and clicks it.
 */
#include "app/uOptions.h"

#include "base/Config.h"
#include "wizard/ColorButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// Every value the dialog edits, for comparing whole settings at once.
QList<qint64> Edited(const TConfig& c) {
    // The list keeps a fixed order, so one QCOMPARE of two lists checks field by field; widening
    // to qint64 lets flags, sizes and colours share one list.
    return {c.UnitType,      c.NudgeStep,      c.BackupAuto, c.BackupTime, c.BackupSave, c.StartWizard,
            c.ShowGrid,      c.SnapGrid,       c.WidthGrid,  c.HeightGrid, c.ColorGrid,  c.ShowGuidlines,
            c.SnapGuidlines, c.ColorGuidlines, c.Pricision,  c.ShowRulers};
}

// Settings unlike the defaults everywhere the dialog looks.
void Unusual(TConfig& c) {
    c.BackupAuto = true;
    c.BackupTime = 15;
    c.BackupSave = true;
    c.StartWizard = false;
    c.ShowGrid = c.SnapGrid = c.ShowGuidlines = c.SnapGuidlines = c.ShowRulers = true;
    // Width 4 and height 6 differ from each other and from the Restore default of 10, so a swapped
    // or reset field is caught.
    c.WidthGrid = 4;
    c.HeightGrid = 6;
    c.ColorGrid = 0x0000FF;
    c.ColorGuidlines = 0x00FF00;
    c.Pricision = 5;
}

} // namespace

class TestOptions : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    // Each test names its own file in dir_, so no test reads settings another test wrote.
    QString ini(const char* name) { return dir_.filePath(QString::fromLatin1(name)); }

  private slots:
    void pages() {
        TConfig config(ini("pages.ini"));
        TfmOptions dialog(nullptr, config);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Options"));
        QCOMPARE(dialog.pcOptions->count(), 3);
        QCOMPARE(dialog.pcOptions->tabText(0), QStringLiteral("General"));
        QCOMPARE(dialog.pcOptions->tabText(1), QStringLiteral("Grid and Guidelines"));
        QVERIFY(dialog.pcOptions->isTabVisible(0) && dialog.pcOptions->isTabVisible(1));
        QVERIFY(!dialog.pcOptions->isTabVisible(2));
        // These controls exist but are hidden, and the third tab is hidden with them.
        QVERIFY(!dialog.cmbUnitType->isVisibleTo(&dialog) && !dialog.edtNudgeStep->isVisibleTo(&dialog));
        QVERIFY(dialog.chkStartWizard->isVisibleTo(&dialog));
        // Pictures are taken only when the variable is set; grab renders the dialog even though it
        // was never shown.
        const QString shots = qEnvironmentVariable("ZV_SCREENSHOT_DIR");
        if (!shots.isEmpty()) {
            dialog.grab().save(shots + "/options-general.png");
            dialog.pcOptions->setCurrentIndex(1);
            dialog.grab().save(shots + "/options-grid.png");
        }
    }

    // What the controls show is what OK stores: a round trip changes nothing, edits arrive.
    void loadAndStore() {
        TConfig config(ini("store.ini"));
        Unusual(config);
        const auto before = Edited(config);
        {
            TfmOptions dialog(nullptr, config);
            QVERIFY(dialog.chkBackupAuto->isChecked() && dialog.edtBackupTime->value() == 15);
            QCOMPARE(dialog.cmbColorGrid->Color(), 0x0000FFu);
            dialog.StoreControls();
        }
        QCOMPARE(Edited(config), before);

        TfmOptions dialog(nullptr, config);
        dialog.show();
        dialog.chkStartWizard->setChecked(true);
        dialog.edtWidthGrid->setValue(25);
        dialog.cmbColorGuidlines->SetColor(0x123456);
        dialog.btnOK->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(config.StartWizard);
        QCOMPARE(config.WidthGrid, 25);
        QCOMPARE(config.ColorGuidlines, 0x123456u);
        // HeightGrid was not edited, so OK must keep the loaded 6 rather than a default.
        QCOMPARE(config.HeightGrid, 6);
    }

    void restoreDefaultThenCancelChangesNothing() {
        TConfig config(ini("restore.ini"));
        Unusual(config);
        const auto before = Edited(config);
        TfmOptions dialog(nullptr, config);
        dialog.show();
        // Restore changes only the controls on the grid page, not the config, so the Cancel below
        // must leave Edited as before.
        dialog.btnRestore->click();
        // The grid page shows the defaults of the button, black colours included; the general
        // page is untouched.
        for (const QCheckBox* box : {dialog.chkShowGrid, dialog.chkSnapGrid, dialog.chkShowGuidlines,
                                     dialog.chkSnapGuidlines, dialog.chkShowRulers})
            QVERIFY(!box->isChecked());
        QCOMPARE(dialog.edtWidthGrid->value(), 10);
        QCOMPARE(dialog.edtHeightGrid->value(), 10);
        QCOMPARE(dialog.cmbColorGrid->Color(), 0u);
        QCOMPARE(dialog.cmbColorGuidlines->Color(), 0u);
        QCOMPARE(dialog.edtPricision->value(), 2);
        QVERIFY(dialog.chkBackupAuto->isChecked() && !dialog.chkStartWizard->isChecked());
        dialog.btnCancel->click();
        QCOMPARE(Edited(config), before);
    }

    void applyStoresAndStaysOpen() {
        TConfig config(ini("apply.ini"));
        int applied = 0;
        bool snapAtApply = false;
        // The callback runs on Apply; reading SnapGrid inside it shows the controls were stored
        // before the callback ran.
        TfmOptions dialog(nullptr, config, [&] {
            ++applied;
            snapAtApply = config.SnapGrid;
        });
        dialog.show();
        dialog.chkSnapGrid->setChecked(true);
        dialog.btnApply->click();
        QCOMPARE(applied, 1);
        QVERIFY(snapAtApply);
        QVERIFY(dialog.isVisible());
        // Cancel afterwards keeps what Apply stored, and stores nothing more.
        const bool rulers = config.ShowRulers;
        dialog.chkShowRulers->setChecked(!rulers);
        dialog.btnCancel->click();
        QVERIFY(config.SnapGrid);
        QCOMPARE(config.ShowRulers, rulers);
    }

    void unitTypeInchSurvives() {
        const QString file = ini("inch.ini");
        {
            QSettings s(file, QSettings::IniFormat);
            // 4 matches no entry of the combo, so the combo shows index -1, and OK must write back
            // the stored 4 rather than a value taken from the index.
            s.setValue(QStringLiteral("%1/UnitType").arg(TConfig::KeyOptions), 4);
        }
        TConfig config(file);
        QCOMPARE(config.UnitType, std::int8_t(4));
        TfmOptions dialog(nullptr, config);
        QCOMPARE(dialog.cmbUnitType->currentIndex(), -1);
        dialog.btnOK->click();
        QCOMPARE(config.UnitType, std::int8_t(4));

        TConfig metric(ini("metric.ini"));
        TfmOptions second(nullptr, metric);
        QCOMPARE(second.cmbUnitType->currentIndex(), 0);
        second.btnOK->click();
        // A fresh config shows index 0, which OK stores as 6.
        QCOMPARE(metric.UnitType, std::int8_t(6));
    }

    // Values out of reason in the stored settings are brought into range; a backup time of 0 is a
    // valid choice (no automatic saving).
    void bounds_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("backupTime");
        QTest::addColumn<int>("storedWidth");
        QTest::addColumn<int>("storedBackupTime");
        QTest::newRow("ordinary") << 10 << 0 << 10 << 0;
        // A width of -5 is raised to the minimum of 1, and a backup time of -3 to 0; the next row
        // is cut to 1000 and 999.
        QTest::newRow("negative") << -5 << -3 << 1 << 0;
        QTest::newRow("too large") << 100000 << 5000 << 1000 << 999;
    }
    void bounds() {
        QFETCH(int, width);
        QFETCH(int, backupTime);
        TConfig config(ini("bounds.ini"));
        config.WidthGrid = width;
        config.BackupTime = backupTime;
        TfmOptions dialog(nullptr, config);
        // The spin boxes' ranges do the clamping, and StoreControls writes the clamped values.
        QVERIFY(dialog.edtWidthGrid->minimum() >= 1 && dialog.edtHeightGrid->minimum() >= 1);
        QCOMPARE(dialog.edtBackupTime->minimum(), 0);
        QCOMPARE(dialog.edtBackupTime->maximum(), 999);
        dialog.StoreControls();
        QTEST(config.WidthGrid, "storedWidth");
        QTEST(config.BackupTime, "storedBackupTime");
    }

    void executeReportsOk_data() {
        QTest::addColumn<bool>("accept");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void executeReportsOk() {
        QFETCH(bool, accept);
        // The data tag in the file name keeps the two rows from sharing one ini file.
        TConfig config(dir_.filePath(QStringLiteral("execute-%1.ini").arg(QTest::currentDataTag())));
        // A zero-delay timer fires only once ExecuteOptions is inside the modal loop, so
        // activeModalWidget is the dialog by then.
        QTimer::singleShot(0, [accept] {
            auto* dialog = qobject_cast<TfmOptions*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->chkShowGrid->setChecked(true);
            (accept ? dialog->btnOK : dialog->btnCancel)->click();
        });
        // ExecuteOptions returns true for OK and false for Cancel, and ShowGrid is stored only
        // when the dialog was accepted.
        QCOMPARE(ExecuteOptions(nullptr, config), accept);
        QCOMPARE(config.ShowGrid, accept);
    }
};

// QTEST_MAIN creates a QApplication, which the widgets need.
QTEST_MAIN(TestOptions)
#include "tst_options.moc"
