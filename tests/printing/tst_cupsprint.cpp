// Printing through a real spooler: a private CUPS daemon (own configuration folder, a localhost
// port) with two cups-pdf queues, one whose printer prints to the paper's edges and one whose PPD
// declares margins. Labels go out at one position and as whole sheets, with copies and a
// calibration offset; the PDF the queue writes is measured from the paper's edge at 600 dpi, and
// read for what it holds: no full-page picture, sharp edges. The job's number comes back.
#include "printing/uPrintVersion.h"

#include "PrintFixtures.h"
#include "SheetFixtures.h"
#include "TestSpooler.h"
#include "document/ProjectFile.h"
#include "printing/CupsJob.h"
#include "printing/PrintJob.h"
#include "printing/VersionRender.h"
#include "printing/uPrintPreview.h"
#include "printing/uPrinterSetup.h"
#include "printing/uSheetPositions.h"
#include "text/oDrawRichText.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <unistd.h>

using namespace fixture;

namespace {

const QString kProject = QStringLiteral(ZV_BUILD_DIR "/Templates/Projects/Types/Discs/CD label.zvp");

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

    // A title of this run's own: cups-pdf names the file it writes after it.
    QString Marker() { return QStringLiteral("zvcups%1n%2x").arg(getpid()).arg(++job_); }

    QString Print(TfmPrintVersion& D, const QString& Marker) {
        const QString error = D.Print();
        if (!error.isEmpty())
            return {};
        const QString pdf = WaitForJob(Marker);
        if (!pdf.isEmpty())
            outputs_ << pdf;
        return pdf;
    }

  private slots:
    void initTestCase() {
        if (!SpoolerSkip().isEmpty())
            QSKIP(qPrintable(SpoolerSkip()));
        if (!HavePoppler())
            QSKIP("poppler-utils is not installed");
        const QStringList printers = QPrinterInfo::availablePrinterNames();
        QVERIFY2(printers.contains(QStringLiteral("PDF")) && printers.contains(QStringLiteral("PDFMargins")),
                 qPrintable(printers.join(QLatin1Char(','))));
        project_ = LoadProject(kProject);
        disc_ = project_->ObjectAt(0)->LabelAt(0);
        QCOMPARE(disc_->Body->OriginCount(), 2);
    }

    void init() {
        AppPrinter().setPageSize(QPageSize(QPageSize::A4));
        AppPrinter().setPageOrientation(QPageLayout::Portrait);
    }

    void cleanupTestCase() {
        for (const QString& f : outputs_)
            QFile::remove(f);
        SetJobListener({});
    }

    // What the printers report: the paper and the part they print on, and their resolution.
    void printers_data() {
        QTest::addColumn<QString>("printer");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QRectF>("printable");
        QTest::newRow("to the edges") << "PDF" << false << QRectF(0, 0, 210, 297);
        // 18 pt left and right, 36 pt top and bottom of the paper as it goes through the printer.
        QTest::newRow("margins") << "PDFMargins" << false << QRectF(6.35, 12.7, 197.3, 271.6);
        QTest::newRow("margins, landscape") << "PDFMargins" << true << QRectF(12.7, 6.35, 271.6, 197.3);
    }

    void printers() {
        QFETCH(QString, printer);
        QFETCH(bool, landscape);
        QFETCH(QRectF, printable);
        SelectPrinter(AppPrinter(), printer);
        AppPrinter().setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        const TPaper paper = PrinterPaper(AppPrinter());
        const QSizeF a4 = landscape ? QSizeF(297, 210) : QSizeF(210, 297);
        QVERIFY(std::abs(paper.Size.width() - a4.width()) < 0.1 &&
                std::abs(paper.Size.height() - a4.height()) < 0.1);
        for (double d :
             {paper.Printable.left() - printable.left(), paper.Printable.top() - printable.top(),
              paper.Printable.width() - printable.width(), paper.Printable.height() - printable.height()})
            QVERIFY2(std::abs(d) < 0.05, qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                        .arg(paper.Printable.x())
                                                        .arg(paper.Printable.y())
                                                        .arg(paper.Printable.width())
                                                        .arg(paper.Printable.height())));
        QCOMPARE(PrinterResolution(printer), 300); // the PPD's default

        // The preview shows the whole paper, the margins shaded, the label from the printable corner.
        TMediaBody& body = *disc_->Body;
        TfmPrintPreview preview(body, *disc_->VersionAt(0));
        QCOMPARE(preview.View()->Page()->size(), PagePixelSize(a4, 1));
        preview.View()->Page()->repaint();
        const QImage page = preview.View()->Page()->grab().toImage();
        const double k = 15.0 / 8;
        const QRgb margin = page.pixel(int(2 * k), int(150 * k)) & 0xFFFFFF;
        QCOMPARE(margin == 0xFFFFFF, printable.left() == 0);
        QCOMPARE(page.pixel(int(20 * k), int(150 * k)) & 0xFFFFFF, 0xFFFFFFu);
    }

    void placement_data() {
        QTest::addColumn<QString>("printer");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QPointF>("offset");
        QTest::addColumn<bool>("back"); // the active window shows the card's red back
        QTest::newRow("edges, first position") << "PDF" << int(smFirst) << QPointF(4, 3) << false;
        QTest::newRow("edges, sheet, back") << "PDF" << int(smSheet) << QPointF(0, 0) << true;
        QTest::newRow("margins, first position") << "PDFMargins" << int(smFirst) << QPointF(0, 0) << true;
        QTest::newRow("margins, sheet") << "PDFMargins" << int(smSheet) << QPointF(-2.5, 1.5) << false;
    }

    // The fixture's card is green on its top half (red on the back) to its very corner: on the
    // rasterised page that corner lies at the printable corner plus the origin plus the offset,
    // within 0.2 mm. Two copies make two pages.
    void placement() {
        QFETCH(QString, printer);
        QFETCH(int, mode);
        QFETCH(QPointF, offset);
        QFETCH(bool, back);
        auto project = Project();
        TMediaLabel* card = project->ObjectAt(0)->LabelAt(0);
        auto red = std::make_unique<TMediaVersion>();
        red->DrawObjects = std::make_unique<TDrawObjects>();
        red->BackgroundKind = bkColor;
        red->BackgroundColor = 0x0000FF;
        card->AddVersion(std::move(red));
        TMediaVersion* active = card->VersionAt(back ? 1 : 0);
        const QString marker = Marker();
        active->Name = marker;

        TfmPrintVersion d(*project, active);
        QCOMPARE(d.Version(), active);
        auto* printers = d.findChild<QComboBox*>(QStringLiteral("cmbPrinters"));
        printers->setCurrentIndex(printers->findText(printer));
        QCOMPARE(d.PrinterName(), printer);
        d.findChild<QComboBox*>(QStringLiteral("cmbSheet"))->setCurrentIndex(mode);
        d.findChild<QDoubleSpinBox*>(QStringLiteral("edtOffsetX"))->setValue(offset.x());
        d.findChild<QDoubleSpinBox*>(QStringLiteral("edtOffsetY"))->setValue(offset.y());
        d.findChild<QSpinBox*>(QStringLiteral("edtCopy"))->setValue(2);
        const QPointF corner = d.Paper().Printable.topLeft();
        QStringList heard;
        SetJobListener([&heard](const QString& Text) { heard << Text; });
        const QString pdf = Print(d, marker);
        SetJobListener({});
        QVERIFY2(!pdf.isEmpty(), qPrintable(QStringLiteral("no PDF from the queue (%1); see %2/log")
                                                .arg(d.LastJob().Text(), SpoolerFolder())));
        // The spooler's number for the job: cups-pdf writes it into the file's name.
        QVERIFY(d.LastJob().JobId > 0);
        QVERIFY2(QFileInfo(pdf).fileName().endsWith(QStringLiteral("job_%1.pdf").arg(d.LastJob().JobId)),
                 qPrintable(pdf));
        QCOMPARE(heard, QStringList{d.LastJob().Text()});
        QVERIFY(heard.first().contains(printer) &&
                heard.first().contains(QString::number(d.LastJob().JobId)));

        QCOMPARE(PageCount(pdf), 2);
        const QSizeF size = PageSizeMm(pdf);
        QVERIFY2(std::abs(size.width() - 210) < 1 && std::abs(size.height() - 297) < 1,
                 qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));

        const TMediaBody& body = *card->Body;
        const QRgb colour = back ? 0xFF0000 : 0x00FF00;
        const double k = 600 / 25.4;
        for (int copy = 1; copy <= 2; ++copy)
            for (int i = 0; i < body.OriginCount(); ++i) {
                const QPointF at = corner + QPointF(body.OriginAt(i).X, body.OriginAt(i).Y) + offset;
                QPointF start;
                const QImage area =
                    RasteriseArea(pdf, copy, k, QRectF(at - QPointF(3, 3), QSizeF(46, 36)), &start);
                QVERIFY(!area.isNull());
                int left = area.width(), top = area.height();
                for (int y = 0; y < area.height(); ++y)
                    for (int x = 0; x < area.width(); ++x)
                        if (Near(area.pixel(x, y) & 0xFFFFFF, colour, 40)) {
                            left = std::min(left, x);
                            top = std::min(top, y);
                        }
                const bool printed = mode == smSheet || i == 0;
                if (!printed) {
                    QVERIFY2(left == area.width(), "ink where the sheet's other labels would go");
                    continue;
                }
                const QPointF found = start + QPointF(left, top) / k;
                QVERIFY2(std::abs(found.x() - at.x()) <= 0.2 && std::abs(found.y() - at.y()) <= 0.2,
                         qPrintable(QStringLiteral("page %1, label %2 at %3, %4 mm instead of %5, %6")
                                        .arg(copy)
                                        .arg(i + 1)
                                        .arg(found.x(), 0, 'f', 2)
                                        .arg(found.y(), 0, 'f', 2)
                                        .arg(at.x(), 0, 'f', 2)
                                        .arg(at.y(), 0, 'f', 2)));
            }
        SetPrinterOffset(printer, {});
    }

    void starterDisc_data() {
        QTest::addColumn<QString>("printer");
        QTest::newRow("edges") << "PDF";
        QTest::newRow("margins") << "PDFMargins";
    }

    // A starter project's disc label (gradients, shadows, half transparent shapes, rich text and
    // text art) as a whole sheet: it looks as it renders, where it belongs; the queue's file holds
    // vectors and small pictures, never a picture of the page, and a shape's edge stays sharp.
    void starterDisc() {
        QFETCH(QString, printer);
        TMediaVersion& version = *disc_->VersionAt(0);
        const QString marker = Marker();
        version.Name = marker;
        TfmPrintVersion d(*project_, &version);
        auto* printers = d.findChild<QComboBox*>(QStringLiteral("cmbPrinters"));
        printers->setCurrentIndex(printers->findText(printer));
        d.findChild<QComboBox*>(QStringLiteral("cmbSheet"))->setCurrentIndex(smSheet);
        const QPointF corner = d.Paper().Printable.topLeft();
        const QString pdf = Print(d, marker);
        QVERIFY2(!pdf.isEmpty(), qPrintable(d.LastJob().Text()));

        const double k = 4; // pixels a millimetre
        const QImage label = RenderVersionImage(*disc_->Body, &version, 25.4 * k);
        const std::vector<QPoint> points = FlatPoints(label, 40);
        QVERIFY(points.size() >= 10);
        const QImage page = Rasterise(pdf, 1, k);
        QVERIFY(!page.isNull());
        for (int i = 0; i < disc_->Body->OriginCount(); ++i) {
            const QPointF at = (corner + QPointF(disc_->Body->OriginAt(i).X, disc_->Body->OriginAt(i).Y)) * k;
            int misses = 0;
            for (const QPoint& p : points) {
                const QPoint q = (at + QPointF(p)).toPoint();
                if (!page.rect().contains(q) ||
                    !Near(page.pixel(q) & 0xFFFFFF, label.pixel(p) & 0xFFFFFF, 16))
                    ++misses;
            }
            // A point or two may sit on a rounded edge of the rasteriser; a shifted label misses most.
            if (misses > int(points.size()) / 20) {
                page.save(SpoolerFolder() + QStringLiteral("/page-%1.png").arg(QTest::currentDataTag()));
                label.save(SpoolerFolder() + QStringLiteral("/label.png"));
                QFile::copy(pdf,
                            SpoolerFolder() + QStringLiteral("/page-%1.pdf").arg(QTest::currentDataTag()));
            }
            QVERIFY2(misses <= int(points.size()) / 20,
                     qPrintable(QStringLiteral("label %1: %2 of %3 points differ (pictures in %4)")
                                    .arg(i + 1)
                                    .arg(misses)
                                    .arg(points.size())
                                    .arg(SpoolerFolder())));
        }

        // No picture anywhere near the size of the page.
        QProcess list;
        list.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
        QVERIFY(list.waitForFinished(60000));
        const QStringList rows = QString::fromUtf8(list.readAllStandardOutput())
                                     .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                     .mid(2);
        for (const QString& row : rows) {
            const QStringList f = row.simplified().split(QLatin1Char(' '));
            const double ppi = f.value(12).toDouble();
            QVERIFY(ppi > 0);
            const QSizeF mm(f.value(3).toDouble() / ppi * 25.4, f.value(4).toDouble() / ppi * 25.4);
            QVERIFY2(mm.width() < 150 && mm.height() < 200, qPrintable(row));
        }

        // The edge of the disc's first (opaque) shape, at 1200 dpi: one pixel from inside to outside.
        const double fine = 1200 / 25.4;
        const QPointF centre =
            corner + QPointF(disc_->Body->OriginAt(0).X + 60, disc_->Body->OriginAt(0).Y + 60);
        QPointF start;
        const QImage band =
            RasteriseArea(pdf, 1, fine, QRectF(centre.x() - 62, centre.y() - 0.5, 6, 1), &start);
        QVERIFY(!band.isNull());
        // Along the row through the centre: the paper, then the disc's rim; pixels between the two
        // (neither white nor within reach of the rim's colour) are the blur.
        const int y = band.height() / 2;
        int edge = -1;
        for (int x = 0; x < band.width() && edge < 0; ++x)
            if (qGray(band.pixel(x, y)) < 250)
                edge = x;
        QVERIFY(edge > 0 && edge + 3 < band.width());
        const QRgb inside = band.pixel(edge + 3, y);
        int blurred = 0;
        for (int x = edge; x < edge + 3; ++x)
            blurred += !Near(band.pixel(x, y) & 0xFFFFFF, inside & 0xFFFFFF, 12);
        QVERIFY2(blurred <= 1, qPrintable(QString::number(blurred)));
    }

    void mergedAddresses_data() {
        QTest::addColumn<QString>("printer");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("copies");
        QTest::newRow("edges, every record") << "PDF" << 1 << 1;
        QTest::newRow("margins, from position 4, two copies") << "PDFMargins" << 4 << 2;
    }

    // 95 records on a 3 x 10 address sheet through the print dialog and the spooler: the sheets it
    // takes, each label's name the record that belongs at its place.
    void mergedAddresses() {
        QFETCH(QString, printer);
        QFETCH(int, start);
        QFETCH(int, copies);
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("people.csv"));
        sheets::WriteAddresses(data, 95);
        auto project = sheets::AddressProject(data);
        TMediaVersion* version = project->ObjectAt(0)->LabelAt(0)->VersionAt(0);
        const QString marker = Marker();
        version->Name = marker;
        TfmPrintVersion d(*project, version);
        auto* printers = d.findChild<QComboBox*>(QStringLiteral("cmbPrinters"));
        printers->setCurrentIndex(printers->findText(printer));
        QVERIFY(d.Merging());
        d.findChild<QComboBox*>(QStringLiteral("cmbSheet"))->setCurrentIndex(smSheet);
        d.findChild<QSpinBox*>(QStringLiteral("edtStart"))->setValue(start);
        d.findChild<QSpinBox*>(QStringLiteral("edtRecordCopies"))->setValue(copies);
        const QPointF corner = d.Paper().Printable.topLeft();
        const QString pdf = Print(d, marker);
        QVERIFY2(!pdf.isEmpty(), qPrintable(d.LastJob().Text()));
        const auto expected = sheets::ExpectedNames(1, 95, start, copies);
        QCOMPARE(PageCount(pdf), int(expected.size()));
        if (start == 1 && copies == 1)
            QCOMPARE(expected.back().size(), std::size_t(5)); // 95 = 3 x 30 + 5
        // The spooler's PDF writer keeps the glyphs but codes them its own way.
        for (std::size_t page = 0; page < expected.size(); ++page) {
            const QString error = sheets::CheckEncodedNames(pdf, int(page) + 1, corner, expected[page]);
            QVERIFY2(error.isEmpty(), qPrintable(error));
        }
    }

    void planWithBacks_data() {
        QTest::addColumn<QString>("printer");
        QTest::newRow("edges") << "PDF";
        QTest::newRow("margins") << "PDFMargins";
    }

    // Three people's cards by the label's plan, duplex around the long edge: the front page holds
    // each version where the plan puts it, the back page the backs at the mirrored places.
    void planWithBacks() {
        QFETCH(QString, printer);
        auto project = sheets::CardsProject();
        TMediaLabel* label = project->ObjectAt(0)->LabelAt(0);
        const QString marker = Marker();
        label->VersionAt(0)->Name = marker;
        TfmPrintVersion d(*project, label->VersionAt(0));
        auto* printers = d.findChild<QComboBox*>(QStringLiteral("cmbPrinters"));
        printers->setCurrentIndex(printers->findText(printer));
        QVERIFY(d.UsesPlan());
        d.findChild<QComboBox*>(QStringLiteral("cmbDuplex"))->setCurrentIndex(1); // duplex, long edge
        const QPointF corner = d.Paper().Printable.topLeft();
        const QString pdf = Print(d, marker);
        QVERIFY2(!pdf.isEmpty(), qPrintable(d.LastJob().Text()));
        QCOMPARE(PageCount(pdf), 2);
        const QString error = sheets::CheckCards(pdf, 1, 2, corner);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    // Two text boxes on a white label: one as other writers store every text, with a solid black
    // filling they never draw, prints as black text on the white paper; one whose box was given a
    // yellow filling here prints it under its text.
    void textBoxes() {
        auto project = std::make_unique<TMediaProject>();
        auto item = std::make_unique<TMediaObject>();
        auto label = std::make_unique<TMediaLabel>();
        label->Body = std::make_unique<TMediaBody>();
        RectangleOutline(*label->Body, 80, 50);
        label->Body->AddOrigin({20, 30});
        auto v = std::make_unique<TMediaVersion>();
        v->BackgroundKind = bkColor;
        v->BackgroundColor = 0xFFFFFF;
        v->DrawObjects = std::make_unique<TDrawObjects>();
        for (const bool boxed : {false, true}) {
            auto t = std::make_unique<TDrawRichText>(v->DrawObjects.get());
            t->SetRect(QRectF(5, boxed ? 27 : 5, 70, 20));
            t->SetRtfText(R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}}\pard\f0\fs32 First line\par )"
                          R"(Second line\par})");
            t->FrontFilling = fkSolid;
            t->FrontColor1 = boxed ? 0x0000FFFF : 0;
            t->BoxFormat = boxed;
            v->DrawObjects->Add(std::move(t));
        }
        TMediaVersion* version = v.get();
        label->AddVersion(std::move(v));
        item->AddLabel(std::move(label));
        project->AddObject(std::move(item));
        const QString marker = Marker();
        version->Name = marker;

        TfmPrintVersion d(*project, version);
        auto* printers = d.findChild<QComboBox*>(QStringLiteral("cmbPrinters"));
        printers->setCurrentIndex(printers->findText(QStringLiteral("PDF")));
        const QPointF at = d.Paper().Printable.topLeft() + QPointF(20, 30);
        const QString pdf = Print(d, marker);
        QVERIFY2(!pdf.isEmpty(), qPrintable(d.LastJob().Text()));
        const double k = 10;
        const QImage page = Rasterise(pdf, 1, k);
        QVERIFY(!page.isNull());
        const auto px = [&](double X, double Y) { return At(page, k, at.x() + X, at.y() + Y); };
        for (const bool boxed : {false, true}) {
            const double top = boxed ? 27 : 5;
            int dark = 0, all = 0;
            for (double y = top + 1; y < top + 14; y += 0.1)
                for (double x = 6; x < 40; x += 0.1, ++all)
                    dark += qGray(px(x, y)) < 100;
            QVERIFY2(dark > all / 200 && dark < all / 2,
                     qPrintable(QStringLiteral("%1 of %2 pixels of the lines are dark").arg(dark).arg(all)));
            for (double y = top + 16; y < top + 19; y += 0.5)
                for (double x = 56; x < 74; x += 0.5)
                    QVERIFY2(Near(px(x, y), boxed ? 0xFFFF00 : 0xFFFFFF, 40),
                             qPrintable(QStringLiteral("%1 at %2, %3 mm")
                                            .arg(px(x, y), 6, 16, QLatin1Char('0'))
                                            .arg(x)
                                            .arg(y)));
        }
    }

    // Not a check: with ZV_SCREENSHOTS set, the printing windows on the printer with margins, with a
    // starter project's business cards, are saved there as PNG.
    void screenshots() {
        const QString dir = qEnvironmentVariable("ZV_SCREENSHOTS");
        if (dir.isEmpty())
            QSKIP("ZV_SCREENSHOTS not set");
        auto cards =
            LoadProject(QStringLiteral(ZV_BUILD_DIR "/Templates/Projects/Types/Paper/Business card.zvp"));
        TMediaLabel* card = cards->ObjectAt(0)->LabelAt(0);
        SelectPrinter(AppPrinter(), QStringLiteral("PDFMargins"));
        auto shoot = [&](QWidget& W, const QString& Name) {
            W.show();
            QTest::qWait(50);
            W.grab().save(dir + QLatin1Char('/') + Name + QStringLiteral(".png"));
        };
        {
            TfmPrintVersion d(*cards, card->VersionAt(1));
            auto* printers = d.findChild<QComboBox*>(QStringLiteral("cmbPrinters"));
            printers->setCurrentIndex(printers->findText(QStringLiteral("PDFMargins")));
            d.findChild<QComboBox*>(QStringLiteral("cmbSheet"))->setCurrentIndex(smSheet);
            shoot(d, QStringLiteral("print"));
        }
        {
            TfmPrintPreview p(*card->Body, *card->VersionAt(0));
            shoot(p, QStringLiteral("preview-1"));
            p.ViewUp();
            shoot(p, QStringLiteral("preview-2"));
        }
        {
            TfmPrinterSetup s(AppPrinter());
            shoot(s, QStringLiteral("setup"));
        }
        {
            TfmSheetPositions s(*card->Body, PrinterPaper(AppPrinter()));
            s.Picture()->SetCurrent(3);
            shoot(s, QStringLiteral("sheet"));
        }
    }
};

int main(int argc, char** argv) {
    return RunWithTestSpooler<TestCupsPrint>(argc, argv);
}

#include "tst_cupsprint.moc"
