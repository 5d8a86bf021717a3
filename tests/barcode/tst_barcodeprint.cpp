// Barcodes printed through a real spooler: the shipping label starter project (a QR Code and a
// Code 128) goes to a private CUPS daemon's PDF queue; the PDF it writes, rasterised at 300 dpi by
// pdftoppm, scans back with zbarimg to exactly the data.
#include "../printing/PrintFixtures.h"
#include "barcode/oDrawBarcode.h"
#include "document/ProjectFile.h"
#include "objects/ShapeActions.h"
#include "printing/PrintJob.h"
#include "printing/uPrintVersion.h"
#include "text/oDrawTextArt.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QTest>

#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace fixture;

namespace {

const QString kScript = QStringLiteral(ZV_SOURCE_DIR "/scripts/cups-test-server.sh");
const QString kProject = QStringLiteral(ZV_BUILD_DIR "/Templates/Projects/Types/Paper/Shipping label.zvp");

QString g_cupsDir;
QString g_skip;

// cups-pdf writes into the job owner's ~/PDF, named after the job's title.
QString OutputFolder() {
    const passwd* pw = getpwuid(getuid());
    return QString::fromLocal8Bit(pw ? pw->pw_dir : "/root") + QStringLiteral("/PDF");
}

int FreePort() {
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

QString WaitForJob(const QString& Marker) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 90000) {
        const QFileInfoList files =
            QDir(OutputFolder()).entryInfoList({QStringLiteral("*%1*.pdf").arg(Marker)}, QDir::Files);
        if (!files.isEmpty() && PageCount(files.first().absoluteFilePath()) > 0) {
            const QString f = files.first().absoluteFilePath();
            qint64 size = -1;
            while (size != QFileInfo(f).size()) {
                size = QFileInfo(f).size();
                QTest::qWait(300);
            }
            return f;
        }
        QTest::qWait(200);
    }
    return {};
}

// Every symbol zbarimg finds in the picture, one a line, sorted.
QStringList Zbar(const QImage& Image) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("page.png"));
    Image.save(file);
    QProcess p;
    p.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), file});
    p.waitForFinished(60000);
    QStringList found =
        QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    found.sort();
    return found;
}

} // namespace

class TestBarcodePrint : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        if (!g_skip.isEmpty())
            QSKIP(qPrintable(g_skip));
        QVERIFY(HavePoppler());
        RegisterBasicShapeKinds();
        RegisterTextKinds();
        RegisterBarcodeKind();
    }

    void printedLabelScansBack() {
        auto project = LoadProject(kProject);
        TMediaLabel* label = project->ObjectAt(0)->LabelAt(0);
        TMediaVersion* version = label->VersionAt(0);
        QStringList expected;
        for (const auto& o : version->DrawObjects->Objects)
            if (const auto* b = dynamic_cast<const TDrawBarcode*>(o.get()))
                expected << b->Settings().Data;
        expected.sort();
        QCOMPARE(expected, QStringList({QStringLiteral("ZV4471029383GB"),
                                        QStringLiteral("https://track.example.org/ZV4471029383GB")}));
        const QString marker = QStringLiteral("zvbarcode%1").arg(getpid());
        version->Name = marker;

        TfmPrintVersion d(*project, version);
        auto* printers = d.findChild<QComboBox*>(QStringLiteral("cmbPrinters"));
        printers->setCurrentIndex(printers->findText(QStringLiteral("PDF")));
        QCOMPARE(d.PrinterName(), QStringLiteral("PDF"));
        QCOMPARE(d.Print(), QString());
        const QString pdf = WaitForJob(marker);
        QVERIFY2(!pdf.isEmpty(),
                 qPrintable(QStringLiteral("no PDF from the queue; see %1/log").arg(g_cupsDir)));
        const TMediaBody& body = *label->Body;
        const QPointF at = d.Paper().Printable.topLeft() + QPointF(body.OriginAt(0).X, body.OriginAt(0).Y);
        const QImage area = RasteriseArea(pdf, 1, 300 / 25.4, QRectF(at - QPointF(2, 2), QSizeF(104, 72)));
        QFile::remove(pdf);
        QVERIFY(!area.isNull());
        QCOMPARE(Zbar(area), expected);
    }
};

int main(int argc, char** argv) {
    QTemporaryDir settings;
    qputenv("ZARVELLO_SETTINGS", settings.filePath(QStringLiteral("Zarvello.ini")).toLocal8Bit());
    // A short folder name: the daemon's socket lives in it.
    QTemporaryDir cups(QStringLiteral("/tmp/zvcups-XXXXXX"));
    g_cupsDir = cups.path();
    QProcess start;
    start.start(QStringLiteral("bash"),
                {kScript, QStringLiteral("start"), g_cupsDir, QString::number(FreePort())});
    start.waitForFinished(60000);
    const QString server = QString::fromLocal8Bit(start.readAllStandardOutput()).trimmed();
    if (start.exitCode() == 2)
        g_skip = QStringLiteral("CUPS or cups-pdf is not installed: ") +
                 QString::fromLocal8Bit(start.readAllStandardError());
    else if (start.exitCode() != 0 || server.isEmpty())
        qFatal("the test spooler did not start: %s", start.readAllStandardError().constData());
    qputenv("CUPS_SERVER", server.toLocal8Bit());
    int status;
    {
        QApplication app(argc, argv);
        TestBarcodePrint test;
        status = QTest::qExec(&test, argc, argv);
    }
    QProcess::execute(QStringLiteral("bash"), {kScript, QStringLiteral("stop"), g_cupsDir});
    if (status != 0)
        cups.setAutoRemove(false);
    return status;
}

#include "tst_barcodeprint.moc"
