// The private spooler the print tests send real jobs to: a CUPS daemon of their own (own
// configuration folder, a localhost port) with cups-pdf queues, started before the application and
// stopped after the tests. A test's main is RunWithTestSpooler<TTest>(argc, argv).
#pragma once

#include "PrintFixtures.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace fixture {

// The spooler's folder (its configuration and logs), and why there is none when it could not start.
inline QString& SpoolerFolder() {
    static QString folder;
    return folder;
}
inline QString& SpoolerSkip() {
    static QString why;
    return why;
}

// cups-pdf writes into the job owner's ~/PDF, named after the job's title.
inline QString SpoolerOutputFolder() {
    const passwd* pw = getpwuid(getuid());
    return QString::fromLocal8Bit(pw ? pw->pw_dir : "/root") + QStringLiteral("/PDF");
}

// A localhost port nobody listens on right now.
inline int FreePort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = 0;
    if (s >= 0 && bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    if (s >= 0)
        close(s);
    return port;
}

// The file of the job titled with Marker, once the queue has finished it (empty after 90 s).
inline QString WaitForJob(const QString& Marker) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 90000) {
        const QFileInfoList files =
            QDir(SpoolerOutputFolder()).entryInfoList({QStringLiteral("*%1*.pdf").arg(Marker)}, QDir::Files);
        if (!files.isEmpty() && PageCount(files.first().absoluteFilePath()) > 0) {
            // The writer may still be closing the file: wait until its size stays put.
            const QString file = files.first().absoluteFilePath();
            qint64 size = -1;
            while (size != QFileInfo(file).size()) {
                size = QFileInfo(file).size();
                QTest::qWait(300);
                if (QFileInfo(file).size() == size)
                    return file;
            }
        }
        QTest::qWait(200);
    }
    return {};
}

// Starts the spooler, runs the tests of TTest with settings of their own, stops the spooler. Its
// folder stays behind when a test failed: the logs tell why.
template <class TTest> int RunWithTestSpooler(int argc, char** argv) {
    QTemporaryDir settings;
    qputenv("ZARVELLO_SETTINGS", settings.filePath(QStringLiteral("Zarvello.ini")).toLocal8Bit());
    const QString script = QStringLiteral(ZV_SOURCE_DIR "/scripts/cups-test-server.sh");
    // A short folder name: the daemon's socket lives in it.
    QTemporaryDir cups(QStringLiteral("/tmp/zvcups-XXXXXX"));
    SpoolerFolder() = cups.path();
    QProcess start;
    start.start(QStringLiteral("bash"),
                {script, QStringLiteral("start"), SpoolerFolder(), QString::number(FreePort())});
    start.waitForFinished(60000);
    const QString server = QString::fromLocal8Bit(start.readAllStandardOutput()).trimmed();
    if (start.exitCode() == 2)
        SpoolerSkip() = QStringLiteral("CUPS or cups-pdf is not installed: ") +
                        QString::fromLocal8Bit(start.readAllStandardError());
    else if (start.exitCode() != 0 || server.isEmpty())
        qFatal("the test spooler did not start: %s", start.readAllStandardError().constData());
    // Before anything asks the spooler: the printing library reads this once.
    qputenv("CUPS_SERVER", server.toLocal8Bit());
    int status;
    {
        QApplication app(argc, argv);
        TTest test;
        status = QTest::qExec(&test, argc, argv);
    }
    QProcess::execute(QStringLiteral("bash"), {script, QStringLiteral("stop"), SpoolerFolder()});
    if (status != 0)
        cups.setAutoRemove(false);
    return status;
}

} // namespace fixture
