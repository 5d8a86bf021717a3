// The real program on a real X server (Xvfb), driven by real keys (xdotool): File > Exit with the
// palettes open ends the process and stores the palettes' state.
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString StarterProject() {
    QDirIterator it(QStringLiteral(ZV_BUILD_DIR "/Templates/Projects"), {QStringLiteral("*.zvp")},
                    QDir::Files, QDirIterator::Subdirectories);
    QStringList all;
    while (it.hasNext())
        all << it.next();
    all.sort();
    return all.value(0);
}

const QString Pallets = QStringLiteral("Software/Korrimand/Zarvello/1.0/Plenvar/Pallets/");

} // namespace

class TestSession : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QProcess xvfb_;
    QString display_;

    // Runs xdotool with Args on the test's display; its standard output.
    QString XDo(const QStringList& Args, int Timeout = 20000) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display_);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("xdotool"), Args);
        if (!p.waitForFinished(Timeout))
            p.kill();
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }

  private slots:
    void initTestCase() {
        for (const char* tool : {"Xvfb", "xdotool"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                QSKIP("needs Xvfb and xdotool (scripts/deps.sh installs them)");
        QVERIFY2(QFileInfo::exists(QStringLiteral(ZV_BUILD_DIR "/zarvello")),
                 "the program is built beside the tests");
        QVERIFY(!StarterProject().isEmpty());
        // Xvfb picks a free display itself and tells its number.
        xvfb_.start(QStringLiteral("Xvfb"),
                    {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                     QStringLiteral("0"), QStringLiteral("1280x900x24"), QStringLiteral("-nolisten"),
                     QStringLiteral("tcp")});
        QVERIFY(xvfb_.waitForStarted(10000));
        QTRY_VERIFY_WITH_TIMEOUT(xvfb_.canReadLine(), 20000);
        display_ = QStringLiteral(":") + QString::fromLatin1(xvfb_.readLine().trimmed());
    }

    void cleanupTestCase() {
        xvfb_.terminate();
        xvfb_.waitForFinished(5000);
    }

    void exitWithPalettesOpenEndsTheProgram() {
        const QString settings = dir_.filePath(QStringLiteral("Zarvello.ini"));
        {
            QSettings s(settings, QSettings::IniFormat);
            s.setValue(QStringLiteral("Software/Korrimand/Zarvello/1.0/Plenvar/Options/StartWizard"), 0);
            s.setValue(Pallets + QStringLiteral("ShowPalletFormat"), 2);
            s.setValue(Pallets + QStringLiteral("ShowPalletLayers"), 0);
            s.setValue(Pallets + QStringLiteral("ShowPalletProperties"), 1);
        }
        const QString project = dir_.filePath(QStringLiteral("exit.zvp"));
        QVERIFY(QFile::copy(StarterProject(), project));
        QFile(project).setPermissions(QFile::ReadOwner | QFile::WriteOwner);

        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display_);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("ZARVELLO_SETTINGS"), settings);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.path());
        // What this test watches is the process ending; leaks of the X libraries at exit are not
        // its business.
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(QStringLiteral(ZV_BUILD_DIR "/zarvello"), {project});
        QVERIFY(program.waitForStarted(10000));

        // The main window, then the three palettes, are on the screen.
        const QString window = XDo({QStringLiteral("search"), QStringLiteral("--sync"),
                                    QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                    // The title starts with the project's file name.
                                    QLatin1Char('^') + QFileInfo(project).fileName().replace(
                                                           QLatin1Char('.'), QStringLiteral("\\."))},
                                   60000)
                                   .section(QLatin1Char('\n'), 0, 0);
        QVERIFY2(!window.isEmpty(), "the main window appears");
        for (const char* palette : {"^Format", "^Layers", "^Properties"})
            QVERIFY2(
                !XDo({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                      QStringLiteral("--name"), QString::fromLatin1(palette)},
                     30000)
                     .isEmpty(),
                palette);
        QCOMPARE(program.state(), QProcess::Running);

        // File > Exit from the keyboard.
        XDo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
        XDo({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("200"), QStringLiteral("alt+f"),
             QStringLiteral("x")});
        const bool ended = program.waitForFinished(30000);
        if (!ended)
            program.kill();
        QVERIFY2(ended, "the program ends after File > Exit");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);

        // The palettes that were open are stored as open, on the page they showed.
        QSettings s(settings, QSettings::IniFormat);
        QCOMPARE(s.value(Pallets + QStringLiteral("ShowPalletFormat")).toInt(), 2);
        QCOMPARE(s.value(Pallets + QStringLiteral("ShowPalletLayers")).toInt(), 0);
        QCOMPARE(s.value(Pallets + QStringLiteral("ShowPalletProperties")).toInt(), 1);
        QVERIFY(s.contains(QStringLiteral("Software/Korrimand/Zarvello/1.0/Plenvar/Forms/FORMAT/Left")));
    }
};

QTEST_GUILESS_MAIN(TestSession)
#include "tst_session.moc"
