#include "app/Translations.h"
#include "app/uMain.h"

#include "base/Config.h"
#include "document/ProjectFile.h"
#include "document/oMediaProject.h"
#include "merge/uMerge.h"
#include "objects/ShapeActions.h"
#include "objects/oDrawObject.h"
#include "printing/uPrintVersion.h"
#include "text/oDrawTextArt.h"
#include "wizard/uLabelProperties.h"
#include "wizard/uStockEditor.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

// The designer under a Russian system: the language comes from the locale (LANG), the texts from
// the translations the build made, the kind names are the Russian ones.
class TestTranslations : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

  private slots:
    void initTestCase() {
        qputenv("ZARVELLO_SETTINGS", dir_.filePath(QStringLiteral("settings.ini")).toLocal8Bit());
        RegisterBasicShapeKinds();
        RegisterTextKinds();
        QVERIFY(InstallTranslations(*qApp, {}, QStringLiteral(ZV_BUILD_DIR "/translations")));
    }

    void designerSpeaksRussian() {
        QCOMPARE(ObjectKindName(okRectangle), QStringLiteral("Прямоугольник"));
        TfmMain fm;
        QCOMPARE(fm.windowTitle(), QStringLiteral("Zarvello"));
        QCOMPARE(fm.Action(QStringLiteral("acOpen"))->text(), QStringLiteral("&Открыть…"));
        QCOMPARE(fm.Action(QStringLiteral("actItemRectangle"))->text(), QStringLiteral("&Прямоугольник"));
        // The standard buttons are Qt's own texts, in Russian too.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
        // With ZV_SCREENSHOT_DIR set, the main window in Russian to look at.
        const QByteArray out = qgetenv("ZV_SCREENSHOT_DIR");
        if (!out.isEmpty()) {
            fm.Settings().StartWizard = false;
            fm.resize(1280, 860);
            fm.show();
            QVERIFY(fm.OpenProjectFile(
                QStringLiteral(ZV_BUILD_DIR "/Templates/Projects/Types/Paper/Business card.zvp")));
            QApplication::processEvents();
            QVERIFY(fm.grab().save(QString::fromLocal8Bit(out) + QStringLiteral("/main-ru.png")));
        }
    }

    // German is built in beside Russian: over the Russian texts, its own kind names and menus.
    void designerSpeaksGerman() {
        QTranslator german;
        QVERIFY(german.load(QLocale(QLocale::German), QStringLiteral("zarvello"), QStringLiteral("_"),
                            QStringLiteral(ZV_BUILD_DIR "/translations")));
        QCoreApplication::installTranslator(&german);
        QCOMPARE(ObjectKindName(okRectangle), QStringLiteral("Rechteck"));
        TfmMain fm;
        QCOMPARE(fm.Action(QStringLiteral("acOpen"))->text(), QStringLiteral("Ö&ffnen..."));
        QCOMPARE(fm.Action(QStringLiteral("actItemRectangle"))->text(), QStringLiteral("&Rechteck"));
    }

    // With ZV_SCREENSHOT_DIR set, the dialogs whose texts grow most in translation, in Russian and
    // in German, to look at: the print dialog, the label dialog with its catalogue, the stock
    // editor and the merge dialog.
    void dialogsInTranslation() {
        const QByteArray out = qgetenv("ZV_SCREENSHOT_DIR");
        if (out.isEmpty())
            QSKIP("set ZV_SCREENSHOT_DIR to write the pictures");
        const QString dir = QString::fromLocal8Bit(out) + QLatin1Char('/');
        const auto project =
            LoadProject(QStringLiteral(ZV_BUILD_DIR "/Templates/Projects/Types/Paper/Address list.zvp"));
        QVERIFY(project);
        QTranslator german;
        for (const QString& language : {QStringLiteral("ru"), QStringLiteral("de")}) {
            if (language == QLatin1String("de")) {
                QVERIFY(german.load(QLocale(QLocale::German), QStringLiteral("zarvello"), QStringLiteral("_"),
                                    QStringLiteral(ZV_BUILD_DIR "/translations")));
                QCoreApplication::installTranslator(&german);
            }
            auto shoot = [&](QWidget& w, const QString& name) {
                w.show();
                QApplication::processEvents();
                QVERIFY(w.grab().save(dir + name + QLatin1Char('-') + language + QStringLiteral(".png")));
                w.close();
            };
            {
                TfmPrintVersion d(*project);
                shoot(d, QStringLiteral("print"));
            }
            {
                TfmLabelProperties d;
                d.PrepareNew();
                shoot(d, QStringLiteral("label"));
            }
            {
                TfmStockEditor d;
                shoot(d, QStringLiteral("stock-editor"));
            }
            {
                TfmMerge d(project->Merge, project->MergeSkipped, project->FileName);
                shoot(d, QStringLiteral("merge"));
            }
        }
        QCoreApplication::removeTranslator(&german);
    }

    // The real program: --help in Russian under a Russian locale, and English or German when the
    // settings say so.
    void programFollowsTheLocaleAndTheSetting_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");
        QTest::newRow("system") << ""
                                << "Показать эту справку и выйти.";
        QTest::newRow("setting") << "en"
                                 << "Show this help and exit.";
        QTest::newRow("setting de") << "de"
                                    << "Diese Hilfe anzeigen und beenden.";
    }
    void programFollowsTheLocaleAndTheSetting() {
        QFETCH(QString, language);
        QFETCH(QString, expected);
        const QString ini = dir_.filePath(QStringLiteral("program.ini"));
        {
            TConfig c(ini);
            c.Language = language;
            c.Save();
        }
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LANG"), QStringLiteral("ru_RU.UTF-8"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("ru_RU.UTF-8"));
        env.remove(QStringLiteral("LANGUAGE"));
        env.insert(QStringLiteral("ZARVELLO_SETTINGS"), ini);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ZV_BUILD_DIR "/zarvello"), {QStringLiteral("--help")});
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitCode(), 0);
        const QString said = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(said.contains(expected), qPrintable(said));
    }
};

int main(int argc, char** argv) {
    // The system's language is read when the application starts.
    qputenv("LANG", "ru_RU.UTF-8");
    qputenv("LC_ALL", "ru_RU.UTF-8");
    qunsetenv("LANGUAGE");
    QApplication app(argc, argv);
    TestTranslations t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_translations.moc"
