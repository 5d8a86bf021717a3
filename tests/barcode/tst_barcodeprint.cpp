// Barcodes printed through a real spooler: the shipping label starter project (a QR Code and a
// Code 128) goes to a private CUPS daemon's PDF queue; the PDF it writes, rasterised at 300 dpi by
// pdftoppm, scans back with zbarimg to exactly the data.
#include "../printing/PrintFixtures.h"
#include "../printing/TestSpooler.h"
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

#include <unistd.h>

using namespace fixture;

namespace {

// The project file comes from the build tree, so the templates have to be built before this test
// runs.
const QString kProject = QStringLiteral(ZV_BUILD_DIR "/Templates/Projects/Types/Paper/Shipping label.zvp");

// Every symbol zbarimg finds in the picture, one a line, sorted.
QStringList Zbar(const QImage& Image) {
    // The PNG lives in a temporary folder that is removed when this function returns, after
    // zbarimg has read it.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("page.png"));
    Image.save(file);
    QProcess p;
    // --raw prints only the decoded data, one symbol a line, and -q silences the rest, so standard
    // output holds nothing but the data.
    p.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), file});
    // Waits at most 60 s; whatever zbarimg printed by then is used.
    p.waitForFinished(60000);
    QStringList found =
        QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Sorting makes the comparison independent of the order in which symbols are found on the
    // page.
    found.sort();
    return found;
}

} // namespace

class TestBarcodePrint : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        // Without a usable spooler the whole test case is skipped with the reason SpoolerSkip()
        // gives; a missing Poppler, on the other hand, is a failure.
        if (!SpoolerSkip().isEmpty())
            QSKIP(qPrintable(SpoolerSkip()));
        QVERIFY(HavePoppler());
        RegisterBasicShapeKinds();
        RegisterTextKinds();
        RegisterBarcodeKind();
    }

    void printedLabelScansBack() {
        // The label's first version is the one printed; its barcodes' data, sorted, is what must
        // come back from the scan.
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
        // The process id makes the version name, and so the job name, unique to this run, which is
        // how WaitForJob finds this job's PDF.
        const QString marker = QStringLiteral("zvbarcode%1").arg(getpid());
        version->Name = marker;

        TfmPrintVersion d(*project, version);
        auto* printers = d.findChild<QComboBox*>(QStringLiteral("cmbPrinters"));
        printers->setCurrentIndex(printers->findText(QStringLiteral("PDF")));
        QCOMPARE(d.PrinterName(), QStringLiteral("PDF"));
        // An empty string from Print() means the job was handed to the spooler without an error.
        QCOMPARE(d.Print(), QString());
        const QString pdf = WaitForJob(marker);
        QVERIFY2(!pdf.isEmpty(),
                 qPrintable(QStringLiteral("no PDF from the queue; see %1/log").arg(SpoolerFolder())));
        const TMediaBody& body = *label->Body;
        // The label's corner on paper is the printable area's top-left plus the body's first
        // origin, in millimetres.
        const QPointF at = d.Paper().Printable.topLeft() + QPointF(body.OriginAt(0).X, body.OriginAt(0).Y);
        // Page 1 is rasterised at 300 / 25.4 ≈ 11.81 pixels per millimetre over a 104 × 72 mm area
        // starting 2 mm above and left of the label's corner.
        const QImage area = RasteriseArea(pdf, 1, 300 / 25.4, QRectF(at - QPointF(2, 2), QSizeF(104, 72)));
        // The PDF is deleted as soon as it has been read, before the checks that could fail.
        QFile::remove(pdf);
        QVERIFY(!area.isNull());
        QCOMPARE(Zbar(area), expected);
    }
};

int main(int argc, char** argv) {
    // RunWithTestSpooler runs the test class with the test spooler set up for it.
    return RunWithTestSpooler<TestBarcodePrint>(argc, argv);
}

#include "tst_barcodeprint.moc"
