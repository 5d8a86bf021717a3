/*
 * Checks the settings store against an INI file: with no file every field takes its default,
 * destroying a TConfig writes all of them back, every field survives a write and a fresh read, and
 * unreadable entries fall back to the defaults while readable ones still load. Each test works in
 * its own temporary folder, and TConfig is always destroyed in an inner block before QSettings or
 * a second TConfig reads the file, since the file is only written on destruction.
 */
#include "base/Config.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

class TestConfig : public QObject {
    Q_OBJECT
  private slots:
    void defaultsWithoutFile() {
        // The file does not exist when the settings are read, so every field must come from the
        // defaults.
        QTemporaryDir dir;
        const QString file = dir.filePath("none.ini");
        {
            TConfig c(file);
            QCOMPARE(c.UnitType, std::int8_t(6));
            QCOMPARE(c.NudgeStep, 3);
            QVERIFY(!c.BackupAuto && c.BackupTime == 0 && !c.BackupSave && c.StartWizard);
            QVERIFY(!c.ShowGrid && !c.SnapGrid && c.WidthGrid == 10 && c.HeightGrid == 10);
            QCOMPARE(c.ColorGrid, 0xC0C0C0u);
            QVERIFY(!c.ShowGuidlines && !c.SnapGuidlines && c.ColorGuidlines == 0 && c.Pricision == 2);
            QVERIFY(c.ShowRulers && c.ShowStatusBar && c.ShowWorkspace && !c.ShowBackground);
            QVERIFY(c.Standard && c.ObjectTools && !c.Format && !c.Project && !c.View);
            QVERIFY(c.ShowPalletFormat == -1 && c.ShowPalletLayers == -1 && c.ShowPalletProperties == -1 &&
                    c.ShowPalletText == -1);
        }
        // Destroying the settings writes every value.
        QSettings s(file, QSettings::IniFormat);
        s.beginGroup(TConfig::KeyOptions);
        // Options holds 19 values: unit, nudge, the four backup and wizard values, five grid
        // values, four guideline and precision values, and four view switches.
        QCOMPARE(s.childKeys().size(), 19);
        QCOMPARE(s.value("ColorGrid").toInt(), 0xC0C0C0);
        // Booleans are written as integers, 1 or 0.
        QCOMPARE(s.value("StartWizard").toInt(), 1);
        s.endGroup();
        s.beginGroup(TConfig::KeyToolbars);
        // Toolbars holds the five switches Standard, ObjectTools, Format, Project and View;
        // Pallets holds the four ShowPallet positions.
        QCOMPARE(s.childKeys().size(), 5);
        s.endGroup();
        s.beginGroup(TConfig::KeyPallets);
        QCOMPARE(s.childKeys().size(), 4);
    }

    void everyValueRoundTrips() {
        QTemporaryDir dir;
        const QString file = dir.filePath("z.ini");
        {
            TConfig c(file);
            // Each field is set away from its default, so the reread below cannot pass by reading
            // defaults.
            c.UnitType = -2;
            c.NudgeStep = 7;
            c.BackupAuto = true;
            c.BackupTime = 15;
            c.BackupSave = true;
            c.StartWizard = false;
            c.ShowGrid = c.SnapGrid = true;
            c.WidthGrid = 4;
            c.HeightGrid = 6;
            c.ColorGrid = 0x123456;
            c.ShowGuidlines = c.SnapGuidlines = true;
            c.ColorGuidlines = 0xFFFFFF;
            c.Pricision = 3;
            c.ShowRulers = false;
            c.ShowBackground = true;
            c.ShowStatusBar = c.ShowWorkspace = false;
            c.Standard = c.ObjectTools = false;
            c.Format = c.Project = c.View = true;
            c.ShowPalletFormat = 2;
            c.ShowPalletLayers = 0;
            c.ShowPalletProperties = 1;
            c.ShowPalletText = 5;
        }
        {
            QSettings s(file, QSettings::IniFormat);
            // A byte stored sign-extended to 32 bits.
            QCOMPARE(s.value(QString(TConfig::KeyOptions) + "/UnitType").toInt(), -2);
            QCOMPARE(s.value(QString(TConfig::KeyOptions) + "/StartWizard").toInt(), 0);
        }
        // A fresh TConfig reads what the first one wrote when it was destroyed.
        TConfig c(file);
        QCOMPARE(c.UnitType, std::int8_t(-2));
        QCOMPARE(c.NudgeStep, 7);
        QVERIFY(c.BackupAuto && c.BackupTime == 15 && c.BackupSave && !c.StartWizard);
        QVERIFY(c.ShowGrid && c.SnapGrid && c.WidthGrid == 4 && c.HeightGrid == 6 &&
                c.ColorGrid == 0x123456u);
        QVERIFY(c.ShowGuidlines && c.SnapGuidlines && c.ColorGuidlines == 0xFFFFFFu && c.Pricision == 3);
        QVERIFY(!c.ShowRulers && !c.ShowStatusBar && !c.ShowWorkspace && c.ShowBackground);
        QVERIFY(!c.Standard && !c.ObjectTools && c.Format && c.Project && c.View);
        QVERIFY(c.ShowPalletFormat == 2 && c.ShowPalletLayers == 0 && c.ShowPalletProperties == 1 &&
                c.ShowPalletText == 5);
    }

    void garbageKeepsDefaults() {
        QTemporaryDir dir;
        const QString file = dir.filePath("bad.ini");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Each bad entry defeats a different reading: text where a number is expected, a number
        // that does not fit an int, a malformed variant, a list, raw bytes without an equals sign
        // and an empty value; BackupTime is the one readable entry.
        f.write("[Software]\n"
                "Korrimand\\Zarvello\\1.0\\Plenvar\\Options\\WidthGrid=wide\n"
                "Korrimand\\Zarvello\\1.0\\Plenvar\\Options\\HeightGrid=99999999999\n"
                "Korrimand\\Zarvello\\1.0\\Plenvar\\Options\\ShowGrid=@Variant("
                "\\0\\0\\0\\x7f\\0\\0\\0\\x12junk)\n"
                "Korrimand\\Zarvello\\1.0\\Plenvar\\Options\\NudgeStep=1, 2, 3\n"
                "Korrimand\\Zarvello\\1.0\\Plenvar\\Options\\BackupTime=12\n"
                "\xff\xfe garbage line without equals\n"
                "Korrimand\\Zarvello\\1.0\\Plenvar\\Toolbars\\Format=\n");
        f.close();
        TConfig c(file);
        // 99999999999 is beyond the int range and is refused like "wide", so both grid sizes keep
        // the default 10.
        QCOMPARE(c.WidthGrid, 10);
        QCOMPARE(c.HeightGrid, 10);
        QCOMPARE(c.ShowGrid, false);
        QCOMPARE(c.NudgeStep, 3);
        QCOMPARE(c.Format, false);
        QCOMPARE(c.BackupTime, 12); // the good value next to the bad ones still counts
    }
};

QTEST_GUILESS_MAIN(TestConfig)
#include "tst_config.moc"
