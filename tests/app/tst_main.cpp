#include "app/uMain.h"

#include "base/Log.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

class TestMain : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
private slots:
    void captionAndLogEntries() {
        const QString log = dir_.filePath("Zarvello.log");
        ExceptionLog::SetPath(log);
        {
            TfmMain fm;
            QCOMPARE(fm.windowTitle(), QStringLiteral("Zarvello 1.0"));
            QVERIFY(fm.MdiArea());
        }
        ExceptionLog::Install(false);
        QFile f(log);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        QVERIFY(text.indexOf(" Zarvello startup\r\n") < text.indexOf(" Zarvello shutdown\r\n"));
    }
};

QTEST_MAIN(TestMain)
#include "tst_main.moc"
