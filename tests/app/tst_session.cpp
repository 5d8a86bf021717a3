// The real program on a real X server (Xvfb), driven by real keys and clicks (xdotool): File > Exit
// with the palettes open ends the process and stores the palettes' state; the title, a held arrow
// key and Escape on the label window; the palettes' places at a screen ratio of 2.
#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRect>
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

    // Starts the real program on the test's display with its own settings file and Project, with
    // Env added to its environment.
    void Launch(QProcess& Program, const QString& Settings, const QString& Project,
                const QList<QPair<QString, QString>>& Env = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display_);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("ZARVELLO_SETTINGS"), Settings);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.path());
        // What these tests watch is the program's windows and files; leaks of the X libraries at exit
        // are not their business.
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        for (const auto& e : Env)
            env.insert(e.first, e.second);
        Program.setProcessEnvironment(env);
        Program.setProcessChannelMode(QProcess::ForwardedChannels);
        Program.start(QStringLiteral(ZV_BUILD_DIR "/zarvello"), {Project});
        QVERIFY(Program.waitForStarted(10000));
    }

    // The visible window whose title starts with Start (a regular expression), once it is there.
    QString WindowNamed(const QString& Start, int Timeout = 60000) {
        return XDo({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                    QStringLiteral("--name"), QLatin1Char('^') + Start},
                   Timeout)
            .section(QLatin1Char('\n'), 0, 0);
    }

    // A window's place and size on the screen, in the screen's pixels.
    QRect Geometry(const QString& Window) {
        QRect r;
        for (const QString& line :
             XDo({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), Window}).split(u'\n')) {
            const QString key = line.section(u'=', 0, 0), value = line.section(u'=', 1);
            if (key == QLatin1String("X"))
                r.moveLeft(value.toInt());
            else if (key == QLatin1String("Y"))
                r.moveTop(value.toInt());
            else if (key == QLatin1String("WIDTH"))
                r.setWidth(value.toInt());
            else if (key == QLatin1String("HEIGHT"))
                r.setHeight(value.toInt());
        }
        return r;
    }

    // The objects of a project's first version as zarvello-batch reads them from the file.
    static QJsonArray FirstVersionObjects(const QString& File) {
        QProcess batch;
        batch.start(QStringLiteral(ZV_BUILD_DIR "/zarvello-batch"),
                    {QStringLiteral("info"), File, QStringLiteral("--json")});
        if (!batch.waitForFinished(60000))
            return {};
        return QJsonDocument::fromJson(batch.readAllStandardOutput())
            .object()[QStringLiteral("Project")][QStringLiteral("Objects")][0][QStringLiteral("Labels")][0]
                     [QStringLiteral("Versions")][0][QStringLiteral("DrawObjects")]
            .toArray();
    }

    // Two readings of a file the same but for the float noise of a move there and back.
    static bool SameWithin(const QJsonValue& A, const QJsonValue& B, double Tolerance) {
        if (A.isDouble() && B.isDouble())
            return std::abs(A.toDouble() - B.toDouble()) <= Tolerance;
        if (A.isArray() && B.isArray()) {
            const QJsonArray a = A.toArray(), b = B.toArray();
            if (a.size() != b.size())
                return false;
            for (qsizetype i = 0; i < a.size(); ++i)
                if (!SameWithin(a[i], b[i], Tolerance))
                    return false;
            return true;
        }
        if (A.isObject() && B.isObject()) {
            const QJsonObject a = A.toObject(), b = B.toObject();
            if (a.keys() != b.keys())
                return false;
            for (const QString& k : a.keys())
                if (!SameWithin(a[k], b[k], Tolerance))
                    return false;
            return true;
        }
        return A == B;
    }

    static QString CopyOfStarter(const QString& To) {
        QFile::remove(To);
        QFile::copy(StarterProject(), To);
        QFile(To).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return To;
    }

    static void WriteSettings(const QString& File, const QList<QPair<QString, QVariant>>& Values) {
        QFile::remove(File);
        QSettings s(File, QSettings::IniFormat);
        s.setValue(QStringLiteral("Software/Korrimand/Zarvello/1.0/Plenvar/Options/StartWizard"), 0);
        for (const auto& v : Values)
            s.setValue(v.first, v.second);
    }

    // Waits for the program to end after File > Exit.
    static bool Ended(QProcess& Program) {
        const bool ended = Program.waitForFinished(30000);
        if (!ended)
            Program.kill();
        return ended && Program.exitStatus() == QProcess::NormalExit && Program.exitCode() == 0;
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
        WriteSettings(settings, {{Pallets + QStringLiteral("ShowPalletFormat"), 2},
                                 {Pallets + QStringLiteral("ShowPalletLayers"), 0},
                                 {Pallets + QStringLiteral("ShowPalletProperties"), 1}});
        const QString project = CopyOfStarter(dir_.filePath(QStringLiteral("exit.zvp")));
        QProcess program;
        Launch(program, settings, project);

        // The main window (its title starts with the project's file name), then the three palettes,
        // are on the screen.
        const QString window = WindowNamed(QStringLiteral("exit\\.zvp"));
        QVERIFY2(!window.isEmpty(), "the main window appears");
        for (const char* palette : {"Format", "Layers", "Properties"})
            QVERIFY2(!WindowNamed(QString::fromLatin1(palette), 30000).isEmpty(), palette);
        QCOMPARE(program.state(), QProcess::Running);

        // File > Exit from the keyboard.
        XDo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
        XDo({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("200"), QStringLiteral("alt+f"),
             QStringLiteral("x")});
        QVERIFY2(Ended(program), "the program ends after File > Exit");

        // The palettes that were open are stored as open, on the page they showed.
        QSettings s(settings, QSettings::IniFormat);
        QCOMPARE(s.value(Pallets + QStringLiteral("ShowPalletFormat")).toInt(), 2);
        QCOMPARE(s.value(Pallets + QStringLiteral("ShowPalletLayers")).toInt(), 0);
        QCOMPARE(s.value(Pallets + QStringLiteral("ShowPalletProperties")).toInt(), 1);
        QVERIFY(s.contains(QStringLiteral("Software/Korrimand/Zarvello/1.0/Plenvar/Forms/FORMAT/Left")));
    }

    // Keys as a keyboard sends them, on the label window: the title names the program once; a held
    // arrow key moves the selection as one step (one Ctrl+Z takes it all back); Escape drops the
    // drawing tool, so the click after it makes nothing. Judged from the saved file.
    void realKeysOnTheLabel() {
        const QString settings = dir_.filePath(QStringLiteral("keys.ini"));
        WriteSettings(settings, {});
        const QString project = CopyOfStarter(dir_.filePath(QStringLiteral("keys.zvp")));
        const QJsonArray original = FirstVersionObjects(project);
        QVERIFY(!original.isEmpty());
        QProcess program;
        Launch(program, settings, project);
        const QString window = WindowNamed(QStringLiteral("keys\\.zvp"));
        QVERIFY2(!window.isEmpty(), "the main window appears");
        const QString title = XDo({QStringLiteral("getwindowname"), window});
        QVERIFY2(title.count(QLatin1String("Zarvello")) == 1, qPrintable(title));

        // Into the label window, beside the workspace, then everything selected.
        const QRect main = Geometry(window);
        const QPoint label(main.left() + 260 + (main.width() - 260) / 2, main.top() + main.height() / 2);
        auto click = [&] {
            XDo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(label.x()),
                 QString::number(label.y())});
            XDo({QStringLiteral("click"), QStringLiteral("1")});
        };
        XDo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
        click();
        XDo({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("200"),
             QStringLiteral("ctrl+a")});
        // Held long enough for the keyboard to repeat it.
        XDo({QStringLiteral("keydown"), QStringLiteral("Right")});
        QTest::qWait(1500);
        XDo({QStringLiteral("keyup"), QStringLiteral("Right")});
        XDo({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("300"),
             QStringLiteral("ctrl+s")});
        QTRY_VERIFY_WITH_TIMEOUT(FirstVersionObjects(project) != original, 20000);
        const QJsonArray held = FirstVersionObjects(project);
        double moved = 0;
        for (int i = 0; i < held.size(); ++i)
            moved = std::max(moved, held[i].toObject()[QStringLiteral("X")].toDouble() -
                                        original[i].toObject()[QStringLiteral("X")].toDouble());
        QVERIFY2(moved >= 40, qPrintable(QStringLiteral("the key repeated: moved %1 mm").arg(moved)));

        XDo({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("300"),
             QStringLiteral("ctrl+z")});
        // Insert > Rectangle and a click make a rectangle...
        XDo({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("300"), QStringLiteral("alt+s"),
             QStringLiteral("r")});
        click();
        XDo({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("300"),
             QStringLiteral("ctrl+s")});
        QTRY_COMPARE_WITH_TIMEOUT(FirstVersionObjects(project).size(), original.size() + 1, 20000);
        // ... which goes again; with Escape after Insert > Rectangle the click only selects.
        XDo({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("300"),
             QStringLiteral("ctrl+z"), QStringLiteral("alt+s"), QStringLiteral("r"),
             QStringLiteral("Escape")});
        click();
        XDo({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("300"),
             QStringLiteral("ctrl+s"), QStringLiteral("ctrl+q")});
        QVERIFY2(Ended(program), "the program ends after Ctrl+Q");
        const QJsonArray saved = FirstVersionObjects(project);
        QCOMPARE(saved.size(), original.size());
        QVERIFY(SameWithin(saved, original, 0.001));
    }

    // At a screen ratio of 2 the palettes come back where they were, not at twice their place, and
    // one stored partly off the screen comes back wholly on it. Pictures of the screen after the
    // restart go to ZV_SCREENSHOT_DIR when it is set.
    void palettesAtRatioTwo() {
        const QString settings = dir_.filePath(QStringLiteral("ratio.ini"));
        const QString forms = QStringLiteral("Software/Korrimand/Zarvello/1.0/Plenvar/Forms/");
        WriteSettings(settings, {{Pallets + QStringLiteral("ShowPalletFormat"), 0},
                                 {Pallets + QStringLiteral("ShowPalletProperties"), 1},
                                 {forms + QStringLiteral("FORMAT/Left"), 100},
                                 {forms + QStringLiteral("FORMAT/Top"), 80},
                                 {forms + QStringLiteral("FORMAT/Width"), 240},
                                 {forms + QStringLiteral("FORMAT/Height"), 220},
                                 {forms + QStringLiteral("PROPERTIES/Left"), 520},
                                 {forms + QStringLiteral("PROPERTIES/Top"), 300},
                                 {forms + QStringLiteral("PROPERTIES/Width"), 240},
                                 {forms + QStringLiteral("PROPERTIES/Height"), 220}});
        const QString project = CopyOfStarter(dir_.filePath(QStringLiteral("ratio.zvp")));
        const QList<QPair<QString, QString>> ratio{{QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2")}};
        // The screen is 1280 x 900 pixels: 640 x 450 at a ratio of 2.
        const QRect screen(0, 0, 1280, 900);
        for (int run = 0; run < 2; ++run) {
            QProcess program;
            Launch(program, settings, project, ratio);
            const QString window = WindowNamed(QStringLiteral("ratio\\.zvp"));
            QVERIFY(!window.isEmpty());
            const QRect format = Geometry(WindowNamed(QStringLiteral("Format")));
            QCOMPARE(format.topLeft(), QPoint(200, 160));
            const QRect properties = Geometry(WindowNamed(QStringLiteral("Properties")));
            QVERIFY2(screen.contains(properties), qPrintable(QStringLiteral("%1,%2 %3 x %4")
                                                                 .arg(properties.x())
                                                                 .arg(properties.y())
                                                                 .arg(properties.width())
                                                                 .arg(properties.height())));
            if (const QByteArray out = qgetenv("ZV_SCREENSHOT_DIR"); !out.isEmpty() && run == 1) {
                QProcess shot;
                QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
                env.insert(QStringLiteral("DISPLAY"), display_);
                shot.setProcessEnvironment(env);
                shot.start(QStringLiteral("import"),
                           {QStringLiteral("-window"), QStringLiteral("root"),
                            QString::fromLocal8Bit(out) + QStringLiteral("/ratio2-restart.png")});
                shot.waitForFinished(30000);
            }
            XDo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
            XDo({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("300"),
                 QStringLiteral("ctrl+q")});
            QVERIFY2(Ended(program), "the program ends after Ctrl+Q");
            QSettings s(settings, QSettings::IniFormat);
            QCOMPARE(s.value(forms + QStringLiteral("FORMAT/Left")).toInt(), 100);
            QCOMPARE(s.value(forms + QStringLiteral("FORMAT/Top")).toInt(), 80);
        }
    }
};

QTEST_GUILESS_MAIN(TestSession)
#include "tst_session.moc"
