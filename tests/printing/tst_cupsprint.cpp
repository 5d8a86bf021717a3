// Printing through a real spooler: a private CUPS daemon (own configuration folder, a localhost
// port) with a cups-pdf queue. A starter project's disc label goes out at one position and as a
// whole sheet, two copies, with a calibration offset; the PDF the queue writes is checked for its
// page size, its page count and, rasterised, the label's pixels where the offset puts them.
#include "printing/uPrintVersion.h"

#include "PrintFixtures.h"
#include "document/ProjectFile.h"
#include "printing/PrintJob.h"
#include "printing/VersionRender.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSpinBox>
#include <QTest>

#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace fixture;

namespace {

const QString kScript = QStringLiteral(ZV_SOURCE_DIR "/scripts/cups-test-server.sh");
const QString kProject = QStringLiteral(ZV_BUILD_DIR "/Templates/Projects/Types/Discs/CD label.zvp");

// Set by main before the application starts: the spooler's folder, or why there is none.
QString g_cupsDir;
QString g_skip;

// cups-pdf writes into the job owner's ~/PDF, named after the job's title.
QString OutputFolder() {
    const passwd* pw = getpwuid(getuid());
    return QString::fromLocal8Bit(pw ? pw->pw_dir : "/root") + QStringLiteral("/PDF");
}

// A localhost port nobody listens on right now.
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

// The file of the job titled with Marker, once the queue has finished it.
QString WaitForJob(const QString& Marker) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 90000) {
        const QFileInfoList files =
            QDir(OutputFolder()).entryInfoList({QStringLiteral("*%1*.pdf").arg(Marker)}, QDir::Files);
        if (!files.isEmpty() && PageCount(files.first().absoluteFilePath()) > 0) {
            // The writer may still be closing the file: wait until its size stays put.
            qint64 size = -1;
            while (size != files.first().size()) {
                size = QFileInfo(files.first().absoluteFilePath()).size();
                QTest::qWait(300);
                if (QFileInfo(files.first().absoluteFilePath()).size() == size)
                    return files.first().absoluteFilePath();
            }
        }
        QTest::qWait(200);
    }
    return {};
}

// Opaque points of the label, each in a patch of nearly one colour (gradients change slowly) so
// that a rasteriser's edges do not decide the comparison, at most Wanted of them spread over it.
std::vector<QPoint> FlatPoints(const QImage& Label, int Wanted) {
    std::vector<QPoint> out;
    const int step = std::max(4, std::min(Label.width(), Label.height()) / 12);
    for (int y = 3; y < Label.height() - 3 && int(out.size()) < Wanted; y += step)
        for (int x = 3; x < Label.width() - 3 && int(out.size()) < Wanted; x += step) {
            const QRgb c = Label.pixel(x, y);
            if (qAlpha(c) != 255)
                continue;
            bool flat = true;
            for (int dy = -3; dy <= 3 && flat; ++dy)
                for (int dx = -3; dx <= 3 && flat; ++dx)
                    flat =
                        qAlpha(Label.pixel(x + dx, y + dy)) == 255 && Near(Label.pixel(x + dx, y + dy), c, 6);
            if (flat)
                out.emplace_back(x, y);
        }
    return out;
}

} // namespace

class TestCupsPrint : public QObject {
    Q_OBJECT

    std::unique_ptr<TMediaProject> project_;
    TMediaLabel* disc_ = nullptr;
    int job_ = 0;
    QStringList outputs_;

  private slots:
    void initTestCase() {
        if (!g_skip.isEmpty())
            QSKIP(qPrintable(g_skip));
        if (!HavePoppler())
            QSKIP("poppler-utils is not installed");
        QVERIFY2(QPrinterInfo::availablePrinterNames().contains(QStringLiteral("PDF")),
                 qPrintable(QPrinterInfo::availablePrinterNames().join(QLatin1Char(','))));
        project_ = LoadProject(kProject);
        disc_ = project_->ObjectAt(0)->LabelAt(0);
        QCOMPARE(disc_->Body->OriginCount(), 2);
    }

    void cleanupTestCase() {
        for (const QString& f : outputs_)
            QFile::remove(f);
    }

    void print_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QPointF>("offset");
        QTest::newRow("first position") << int(smFirst) << QPointF(4, 3);
        QTest::newRow("whole sheet") << int(smSheet) << QPointF(-2.5, 6);
    }

    void print() {
        QFETCH(int, mode);
        QFETCH(QPointF, offset);
        TMediaVersion& version = *disc_->VersionAt(0);
        // The job's title names the file the queue writes; make it this run's own.
        const QString marker = QStringLiteral("zvcups%1n%2").arg(getpid()).arg(++job_);
        version.Name = marker;

        TfmPrintVersion d(*project_);
        auto* printers = d.findChild<QComboBox*>(QStringLiteral("cmbPrinters"));
        printers->setCurrentIndex(printers->findText(QStringLiteral("PDF")));
        QCOMPARE(d.PrinterName(), QStringLiteral("PDF"));
        QCOMPARE(d.Version(), &version);
        d.findChild<QComboBox*>(QStringLiteral("cmbSheet"))->setCurrentIndex(mode);
        d.findChild<QDoubleSpinBox*>(QStringLiteral("edtOffsetX"))->setValue(offset.x());
        d.findChild<QDoubleSpinBox*>(QStringLiteral("edtOffsetY"))->setValue(offset.y());
        d.findChild<QSpinBox*>(QStringLiteral("edtCopy"))->setValue(2);
        QCOMPARE(PrinterOffset(QStringLiteral("PDF")), offset);
        const QRectF paper = AppPrinter().pageLayout().fullRect(QPageLayout::Millimeter);
        const QPointF corner = AppPrinter().pageLayout().paintRect(QPageLayout::Millimeter).topLeft();
        QCOMPARE(d.PaperSize(), PrintableSizeMm(AppPrinter()));
        QCOMPARE(d.Print(), QString());

        const QString pdf = WaitForJob(marker);
        QVERIFY2(!pdf.isEmpty(),
                 qPrintable(QStringLiteral("no PDF from the queue; see %1/log").arg(g_cupsDir)));
        outputs_ << pdf;
        QCOMPARE(PageCount(pdf), 2); // one sheet, two copies
        const QSizeF size = PageSizeMm(pdf);
        QVERIFY2(std::abs(size.width() - paper.width()) < 1 && std::abs(size.height() - paper.height()) < 1,
                 qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));

        const double k = 4; // pixels a millimetre
        const QImage label = RenderVersionImage(*disc_->Body, &version, 25.4 * k);
        const std::vector<QPoint> points = FlatPoints(label, 40);
        QVERIFY(points.size() >= 10);
        std::vector<QPointF> origins;
        for (int i = 0; i < (mode == smSheet ? disc_->Body->OriginCount() : 1); ++i)
            origins.emplace_back(disc_->Body->OriginAt(i).X, disc_->Body->OriginAt(i).Y);
        for (int copy = 1; copy <= 2; ++copy) {
            const QImage page = Rasterise(pdf, copy, k);
            QVERIFY(!page.isNull());
            for (const QPointF& o : origins) {
                const QPointF at = (corner + o + offset) * k;
                int misses = 0;
                for (const QPoint& p : points) {
                    const QPoint q = (at + QPointF(p)).toPoint();
                    if (!page.rect().contains(q) ||
                        !Near(page.pixel(q) & 0xFFFFFF, label.pixel(p) & 0xFFFFFF, 16))
                        ++misses;
                }
                // A point or two may sit on a rounded edge of the rasteriser; a shifted label misses most.
                QVERIFY2(misses <= int(points.size()) / 20,
                         qPrintable(QStringLiteral("page %1, origin %2,%3: %4 of %5 points differ")
                                        .arg(copy)
                                        .arg(o.x())
                                        .arg(o.y())
                                        .arg(misses)
                                        .arg(points.size())));
            }
            if (mode == smFirst) {
                // Nothing at the sheet's second place.
                const QPointF second(disc_->Body->OriginAt(1).X, disc_->Body->OriginAt(1).Y);
                const QPointF at = (corner + second + offset) * k;
                int ink = 0;
                for (const QPoint& p : points)
                    ink += !Near(page.pixel((at + QPointF(p)).toPoint()) & 0xFFFFFF, 0xFFFFFF, 8);
                QVERIFY2(ink == 0, "ink where the sheet's second label would go");
            }
        }
        SetPrinterOffset(QStringLiteral("PDF"), {});
    }
};

int main(int argc, char** argv) {
    QTemporaryDir settings;
    qputenv("ZARVELLO_SETTINGS", settings.filePath(QStringLiteral("Zarvello.ini")).toLocal8Bit());
    // A short folder name: the daemon's socket lives in it.
    QTemporaryDir cups(QStringLiteral("/tmp/zvcups-XXXXXX"));
    g_cupsDir = cups.path();
    const int port = FreePort();
    QProcess start;
    start.start(QStringLiteral("bash"), {kScript, QStringLiteral("start"), g_cupsDir, QString::number(port)});
    start.waitForFinished(60000);
    const QString server = QString::fromLocal8Bit(start.readAllStandardOutput()).trimmed();
    if (start.exitCode() == 2)
        g_skip = QStringLiteral("CUPS or cups-pdf is not installed: ") +
                 QString::fromLocal8Bit(start.readAllStandardError());
    else if (start.exitCode() != 0 || server.isEmpty())
        qFatal("the test spooler did not start: %s", start.readAllStandardError().constData());
    // Before anything asks the spooler: the printing library reads this once.
    qputenv("CUPS_SERVER", server.toLocal8Bit());
    int status;
    {
        QApplication app(argc, argv);
        TestCupsPrint test;
        status = QTest::qExec(&test, argc, argv);
    }
    QProcess::execute(QStringLiteral("bash"), {kScript, QStringLiteral("stop"), g_cupsDir});
    if (status != 0)
        cups.setAutoRemove(false); // the logs tell why
    return status;
}

#include "tst_cupsprint.moc"
