/*
 * Writes timestamped entries for startup, shutdown and exceptions to one log file, as UTF-8 text
 * with CRLF line ends. Every entry is appended, never overwritten. The file's path is chosen on
 * first use and then cached, unless SetPath has set one. One process-wide mutex guards both the
 * cached path and each append, so entries written by several threads of the process do not
 * interleave. Install and Installed only keep a flag for other code to read.
 */
#include "base/Log.h"

#include "base/Exceptions.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>

#include <atomic>
#include <mutex>

namespace {

// Function-local statics are built on their first call, so logging also works during other static
// initialisation. This mutex guards the cached path and every write to the file.
std::mutex& LogMutex() {
    static std::mutex m;
    return m;
}

// An empty string means no path has been chosen yet. Path fills it on first use and SetPath
// overrides it.
QString& OverridePath() {
    static QString p;
    return p;
}

// Read and written without the mutex; the atomic alone keeps a concurrent Install and Installed
// well defined.
std::atomic<bool> g_installed{false};

// Without an application object, as in tools or before the application is built, the folder of the
// running executable comes from /proc/self/exe. If that lookup fails, canonicalPath gives an empty
// string, and ChoosePath treats it as not writable.
QString ProgramFolder() {
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

// The program's folder when we may write there, the user's data folder otherwise.
QString ChoosePath() {
    const QString folder = ProgramFolder();
    QFileInfo dir(folder);
    if (!folder.isEmpty() && dir.isDir() && dir.isWritable())
        return QDir(folder).filePath(QStringLiteral("Zarvello.log"));
    QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        data = QDir::homePath() + QStringLiteral("/.local/share");
    data += QStringLiteral("/Zarvello");
    // The result of mkpath is ignored. If the folder cannot be made, Append's open fails and the
    // entry is dropped silently.
    QDir().mkpath(data);
    return QDir(data).filePath(QStringLiteral("Zarvello.log"));
}

} // namespace

namespace ExceptionLog {

// The path is chosen once and then cached, so later calls keep returning it even if the folder's
// permissions change. SetPath with an empty string makes the next call choose again.
QString Path() {
    std::lock_guard lock(LogMutex());
    if (OverridePath().isEmpty())
        OverridePath() = ChoosePath();
    return OverridePath();
}

void SetPath(const QString& path) {
    std::lock_guard lock(LogMutex());
    OverridePath() = path;
}

void Install(bool on) {
    g_installed = on;
}
bool Installed() {
    return g_installed;
}

QString Stamp() {
    const QLocale loc;
    const QDateTime now = QDateTime::currentDateTime();
    return loc.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           loc.toString(now.time(), QLocale::LongFormat);
}

void Append(const QString& text) {
    // Path locks the same non-recursive mutex, so it must be called before the lock below is
    // taken. Taking the lock first would deadlock.
    const QString path = Path();
    std::lock_guard lock(LogMutex());
    QFile f(path);
    // Append only: an existing log is never truncated. Failing to log must never raise.
    if (!f.open(QIODevice::ReadWrite))
        return;
    // Seeking to the current size puts the text after everything already there; ReadWrite also
    // creates the file when it is missing.
    f.seek(f.size());
    f.write(text.toUtf8());
    f.close();
}

void WriteStartup() {
    Append(QStringLiteral("\r\n") + Stamp() + QStringLiteral(" Zarvello startup\r\n"));
}

void WriteShutdown() {
    Append(QStringLiteral("\r\n") + Stamp() + QStringLiteral(" Zarvello shutdown\r\n"));
}

void WriteException(const TException& e) {
    QString text = QStringLiteral("\r\n") + Stamp() + QStringLiteral("\r\nException: ") +
                   QString::fromLatin1(e.ClassName()) + QStringLiteral("\r\nMessage: ") + e.Message() +
                   QStringLiteral("\r\n");
    for (const auto& frame : e.CallStack())
        text += QString::fromStdString(frame) + QStringLiteral("\r\n");
    Append(text);
}

void WriteException(const std::exception& e) {
    // A TException is written with the call stack it carries. Any other exception gets the
    // implementation-defined typeid name and a stack captured here, at logging time, rather than
    // where it was raised.
    if (auto* t = dynamic_cast<const TException*>(&e)) {
        WriteException(*t);
        return;
    }
    QString text = QStringLiteral("\r\n") + Stamp() + QStringLiteral("\r\nException: ") +
                   QString::fromLatin1(typeid(e).name()) + QStringLiteral("\r\nMessage: ") +
                   QString::fromUtf8(e.what()) + QStringLiteral("\r\n");
    for (const auto& frame : CaptureCallStack(1))
        text += QString::fromStdString(frame) + QStringLiteral("\r\n");
    Append(text);
}

void WriteUnhandled(const char* className, const QString& message) {
    Append(QStringLiteral("\r\n") + Stamp() + QStringLiteral("\r\nUnhandledException: ") +
           QString::fromLatin1(className) + QStringLiteral("\r\nMessage: ") + message +
           QStringLiteral("\r\n"));
}

} // namespace ExceptionLog
