/*
 * Checks the exception log by pointing ExceptionLog at a fresh file in a temporary folder, writing
 * entries or raising exceptions, and then reading the file back. init runs before each test: it
 * removes the file and sets the path. cleanup passes false to Install after each test, so a test
 * that installs logging does not carry it into the next one. Entries are matched as CRLF-separated
 * blocks, each opening with a blank line and then a stamp.
 */
#include "base/Exceptions.h"
#include "base/Log.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

class TestLog : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString path_;

    // Reads the whole log as UTF-8. A log that does not exist or cannot be opened reads as an
    // empty string, which the tests treat as holding no entries.
    QString Contents() {
        QFile f(path_);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll());
    }

  private slots:
    void init() {
        path_ = dir_.filePath("Zarvello.log");
        // Writes append rather than truncate, so the file is removed first and each test sees only
        // what it wrote itself.
        QFile::remove(path_);
        ExceptionLog::SetPath(path_);
    }
    void cleanup() { ExceptionLog::Install(false); }

    void entriesHaveTheirTexts() {
        ExceptionLog::WriteStartup();
        ExceptionLog::WriteException(EReadError("Stream read error"));
        ExceptionLog::WriteUnhandled("EInvalidOperation", "Bad things");
        ExceptionLog::WriteShutdown();
        const QString s = Contents();
        // A stamp is matched as any non-empty run without line breaks, so the test does not depend
        // on the stamp's format. The call-stack lines after an exception's message are matched as
        // one or more such lines.
        const QString stamp = QStringLiteral("[^\\r\\n]+");
        const QRegularExpression re(
            "^\\r\\n" + stamp +
            " Zarvello startup\\r\\n"
            "\\r\\n" +
            stamp +
            "\\r\\nException: EReadError\\r\\nMessage: Stream read error\\r\\n(?:[^\\r\\n]+\\r\\n)+"
            "\\r\\n" +
            stamp +
            "\\r\\nUnhandledException: EInvalidOperation\\r\\nMessage: Bad things\\r\\n"
            "\\r\\n" +
            stamp + " Zarvello shutdown\\r\\n$");
        QVERIFY2(re.match(s).hasMatch(), qPrintable(s));
        QVERIFY(s.contains(ExceptionLog::Stamp().left(6)));
    }

    void appendsAcrossRuns() {
        ExceptionLog::WriteStartup();
        ExceptionLog::WriteShutdown();
        const QString first = Contents();
        // A new run (same file) adds to the end and never truncates.
        ExceptionLog::WriteStartup();
        const QString second = Contents();
        QVERIFY(second.startsWith(first));
        QCOMPARE(second.count("Zarvello startup"), 2);
    }

    void raisedExceptionsAreLoggedOnceInstalled() {
        try {
            throw EListError(9);
        } catch (const TException& e) {
            QCOMPARE(e.Message(), QStringLiteral("List index out of bounds (9)"));
            QVERIFY(!e.CallStack().empty());
        }
        // Before Install is called, a raised and caught EListError must leave no trace in the log.
        QVERIFY(!Contents().contains("EListError"));
        ExceptionLog::Install();
        try {
            throw EOleSysError(STG_E_FILENOTFOUND);
        } catch (const EOleSysError& e) {
            QCOMPARE(e.ErrorCode(), STG_E_FILENOTFOUND);
        }
        QVERIFY(
            Contents().contains("Exception: EOleSysError\r\nMessage: The element could not be found.\r\n"));
    }

    void unwritableFolderFallsBack() {
        // With no override the log goes beside the program, or to the data folder when that is
        // read-only; either way it is a file we can append to.
        ExceptionLog::SetPath(QString());
        const QString p = ExceptionLog::Path();
        QVERIFY(p.endsWith("Zarvello.log"));
        // Only the folder is checked for writability, because the log file itself may not exist
        // yet.
        QVERIFY(QFileInfo(QFileInfo(p).path()).isWritable());
    }
};

QTEST_GUILESS_MAIN(TestLog)
#include "tst_log.moc"
