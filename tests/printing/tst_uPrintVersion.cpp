// The print dialog and the preview without a print spooler: the versions offered and the one chosen
// first, the page sizes of the view levels, what the preview shows, and what "Print to PDF file…"
// writes (read back with poppler, measured from the paper's edge) for single labels, whole sheets,
// chosen positions, copies, calibration, outlines and crop marks.
#include "printing/uPrintVersion.h"

#include "PrintFixtures.h"
#include "base/Graphics.h"
#include "printing/PrintJob.h"
#include "printing/uPoint.h"
#include "printing/uPrintPreview.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolBox>
#include <QToolButton>

using namespace fixture;

namespace {

// A 203 x 289 mm sheet laid out with 5 mm page margins, which printing must not heed: a PDF file
// is printed on to its edges.
void SetPaper() {
    AppPrinter().setOutputFormat(QPrinter::PdfFormat);
    AppPrinter().setPageLayout(
        QPageLayout(QPageSize(QSizeF(203, 289), QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                    QPageLayout::Portrait, QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter));
}

// Project with a second version of the first label, in red.
std::unique_ptr<TMediaProject> TwoVersions() {
    auto project = Project();
    TMediaLabel* card = project->ObjectAt(0)->LabelAt(0);
    auto v = std::make_unique<TMediaVersion>();
    v->Name = QStringLiteral("Card back");
    v->DrawObjects = std::make_unique<TDrawObjects>();
    v->BackgroundKind = bkColor;
    v->BackgroundColor = 0x0000FF;
    card->AddVersion(std::move(v));
    return project;
}

template <class T> T* Child(QWidget& W, const char* Name) {
    auto* c = W.findChild<T*>(QString::fromLatin1(Name));
    if (!c)
        qFatal("no child %s", Name);
    return c;
}

QImage GrabPage(TPrintPageView& View) {
    View.Page()->repaint();
    return View.Page()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestPrintVersion : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

  private slots:
    void init() {
        SetPaper();
        SetPrinterOffset(PdfFileEntry(), {});
    }
    // A failed check keeps the files it read, to look at.
    void cleanup() {
        if (QTest::currentTestFailed() && dir_.autoRemove()) {
            dir_.setAutoRemove(false);
            qWarning("the PDF files stay in %s", qPrintable(dir_.path()));
        }
    }

    void sheetPositions_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QList<int>>("positions");
        QTest::addColumn<bool>("error");
        QTest::newRow("first") << int(smFirst) << 10 << 1 << "" << QList<int>{0} << false;
        QTest::newRow("no origins") << int(smSheet) << 0 << 1 << "" << QList<int>{} << false;
        QTest::newRow("whole sheet") << int(smSheet) << 3 << 1 << "" << QList<int>{0, 1, 2} << false;
        QTest::newRow("rest of a used sheet")
            << int(smSheet) << 10 << 8 << "" << QList<int>{7, 8, 9} << false;
        QTest::newRow("start past the end") << int(smSheet) << 10 << 11 << "" << QList<int>{} << true;
        QTest::newRow("chosen") << int(smChosen) << 10 << 1 << " 2, 5-7 ,2" << QList<int>{1, 4, 5, 6}
                                << false;
        QTest::newRow("chosen beyond") << int(smChosen) << 2 << 1 << "1-3" << QList<int>{} << true;
        QTest::newRow("chosen nonsense") << int(smChosen) << 5 << 1 << "two" << QList<int>{} << true;
        QTest::newRow("chosen nothing") << int(smChosen) << 5 << 1 << " , " << QList<int>{} << true;
        QTest::newRow("huge number") << int(smChosen) << 5 << 1 << "99999999999" << QList<int>{} << true;
    }

    void sheetPositions() {
        QFETCH(int, mode);
        QFETCH(int, count);
        QFETCH(int, start);
        QFETCH(QString, chosen);
        QFETCH(QList<int>, positions);
        QFETCH(bool, error);
        QString why;
        const std::vector<int> got = SheetPositions(TSheetMode(mode), count, start, chosen, &why);
        QCOMPARE(QList<int>(got.begin(), got.end()), positions);
        QCOMPARE(!why.isEmpty(), error);
    }

    void versions_data() {
        QTest::addColumn<bool>("first");
        QTest::addColumn<bool>("second");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("one printable") << true << false << QStringList{"Card front"};
        QTest::newRow("both") << true << true << QStringList{"Card front", "Tag front"};
        QTest::newRow("none printable") << false << false << QStringList{};
    }

    // Only printable labels offer their versions; the first is chosen at its first origin.
    void versions() {
        QFETCH(bool, first);
        QFETCH(bool, second);
        QFETCH(QStringList, names);
        auto project = Project(first, second);
        TfmPrintVersion d(*project);
        QCOMPARE(Child<QToolBox>(d, "ob")->itemText(0), QStringLiteral("Versions"));
        QStringList buttons;
        for (auto* b : Child<QToolBox>(d, "ob")->findChildren<QToolButton*>())
            if (b->objectName().startsWith(QLatin1String("btnVersion")))
                buttons << b->text();
        QCOMPARE(buttons, names);
        QCOMPARE(int(d.Versions().size()), int(names.size()));
        QCOMPARE(Child<QLabel>(d, "lblPaperName")->text(), names.value(0));
        QCOMPARE(d.PrintOrigin(), names.isEmpty() ? QPointF() : QPointF(10, 10));
        if (names.size() > 1) {
            QTest::mouseClick(Child<QToolButton>(d, "btnVersion1"), Qt::LeftButton);
            QCOMPARE(d.Version(), project->ObjectAt(0)->LabelAt(1)->VersionAt(0));
            QCOMPARE(Child<QLabel>(d, "lblPaperName")->text(), names[1]);
        }
    }

    // The version of the active label window comes first; one that is not printable (or none)
    // leaves the first.
    void activeVersionChosen() {
        auto project = TwoVersions();
        TMediaLabel* card = project->ObjectAt(0)->LabelAt(0);
        TMediaLabel* tag = project->ObjectAt(0)->LabelAt(1); // not printable
        for (auto [active, chosen] : {std::pair{card->VersionAt(1), card->VersionAt(1)},
                                      std::pair{tag->VersionAt(0), card->VersionAt(0)},
                                      std::pair{static_cast<TMediaVersion*>(nullptr), card->VersionAt(0)}}) {
            TfmPrintVersion d(*project, active);
            QCOMPARE(d.Version(), chosen);
            QCOMPARE(Child<QLabel>(d, "lblPaperName")->text(), chosen->Name);
            const int index = chosen == card->VersionAt(1) ? 1 : 0;
            QVERIFY(
                Child<QToolButton>(d, qPrintable(QStringLiteral("btnVersion%1").arg(index)))->isChecked());
        }
        if (!HavePoppler())
            QSKIP("poppler-utils is not installed");
        TfmPrintVersion d(*project, card->VersionAt(1));
        const QString pdf = dir_.filePath(QStringLiteral("active.pdf"));
        d.SetPdfFileName(pdf);
        QCOMPARE(d.Print(), QString());
        QVERIFY(Near(At(Rasterise(pdf, 1, 4), 4, 30, 20), 0xFF0000)); // the red back, not the green front
    }

    // A body without print origins puts its label at the corner of the printable area, whatever
    // the sheet choice.
    void bodyWithoutOrigins() {
        auto project = Project();
        project->ObjectAt(0)->LabelAt(0)->Body->ClearOrigins();
        TfmPrintVersion d(*project);
        QCOMPARE(d.PrintOrigin(), QPointF(0, 0));
        for (int mode : {smFirst, smSheet, smChosen}) {
            Child<QComboBox>(d, "cmbSheet")->setCurrentIndex(mode);
            QString error;
            const std::vector<QPointF> at = d.Positions(&error);
            QCOMPARE(error, QString());
            QCOMPARE(at.size(), std::size_t(1));
            QCOMPARE(at[0], QPointF(0, 0));
        }
    }

    // Nothing printable still prints: a blank page.
    void nothingPrintablePrintsBlankPage() {
        if (!HavePoppler())
            QSKIP("poppler-utils is not installed");
        auto project = Project(false, false);
        TfmPrintVersion d(*project);
        QCOMPARE(Child<QComboBox>(d, "cmbPrinters")->currentText(), PdfFileEntry());
        const QString pdf = dir_.filePath(QStringLiteral("blank.pdf"));
        d.SetPdfFileName(pdf);
        QCOMPARE(d.Print(), QString());
        QCOMPARE(PageCount(pdf), 1);
        const QImage page = Rasterise(pdf, 1, 2);
        QVERIFY(!page.isNull());
        QCOMPARE(page.pixel(page.width() / 2, page.height() / 2) & 0xFFFFFF, 0xFFFFFFu);
    }

    // A stock made for other paper than the printer holds is said in the dialog; the same paper
    // turned, or a body that names none, says nothing.
    void paperMismatch_data() {
        QTest::addColumn<QSizeF>("stockPaper");
        QTest::addColumn<QString>("said");
        QTest::newRow("US Letter stock on 203 x 289 mm")
            << QSizeF(215.9, 279.4)
            << QStringLiteral("This stock is made for US Letter (215.9 × 279.4 mm); the printer holds 203.0 "
                              "× 289.0 mm.");
        QTest::newRow("the printer's paper") << QSizeF(203, 289) << "";
        QTest::newRow("the printer's paper turned") << QSizeF(289, 203.4) << "";
        QTest::newRow("no paper named") << QSizeF(0, 0) << "";
    }
    void paperMismatch() {
        QFETCH(QSizeF, stockPaper);
        QFETCH(QString, said);
        auto project = Project();
        TMediaBody& body = *project->ObjectAt(0)->LabelAt(0)->Body;
        body.PaperName = stockPaper.width() > 215 ? QStringLiteral("US Letter") : QString();
        body.PaperWidth = float(stockPaper.width());
        body.PaperHeight = float(stockPaper.height());
        TfmPrintVersion d(*project);
        auto* note = Child<QLabel>(d, "lblPaperMismatch");
        QCOMPARE(note->text(), said);
        QCOMPARE(note->isVisibleTo(&d), !said.isEmpty());
    }

    void pageSizes_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<QSize>("size");
        QTest::newRow("1") << 1 << QSize(380, 541);
        QTest::newRow("2") << 2 << QSize(761, 1083);
        QTest::newRow("3") << 3 << QSize(1141, 1625);
        QTest::newRow("4") << 4 << QSize(1522, 2167);
    }

    // 203 x 289 mm paper: level n is n x 15/8 pixels a millimetre, truncated. The print dialog
    // fits the whole page into its view.
    void pageSizes() {
        QFETCH(int, level);
        QFETCH(QSize, size);
        auto project = Project();
        TMediaLabel* label = project->ObjectAt(0)->LabelAt(0);
        TfmPrintPreview p(*label->Body, *label->VersionAt(0));
        for (int i = 1; i < level; ++i)
            QTest::mouseClick(Child<QToolButton>(p, "sbViewUp"), Qt::LeftButton);
        QCOMPARE(p.Level(), level);
        QCOMPARE(p.View()->Page()->size(), size);
        QCOMPARE(Child<QToolButton>(p, "sbViewUp")->isEnabled(), level < 4);
        QCOMPARE(Child<QToolButton>(p, "sbViewDown")->isEnabled(), level > 1);
        // Centred in the larger of the range and the visible area.
        const QWidget* canvas = p.View()->widget();
        QVERIFY(canvas->width() >= size.width() + 50);
        QCOMPARE(p.View()->Page()->x(), (canvas->width() - size.width()) / 2);
        if (level == 1) {
            TfmPrintVersion d(*project);
            QCOMPARE(d.Paper().Size, QSizeF(203, 289));
            QCOMPARE(d.Paper().Printable, QRectF(0, 0, 203, 289));
            d.show();
            QTest::qWait(20);
            const QRect page(d.View()->Page()->mapTo(d.View()->viewport(), QPoint(0, 0)),
                             d.View()->Page()->size());
            QVERIFY2(d.View()->viewport()->rect().contains(page), "the page does not fit the dialog");
            QVERIFY(page.height() > d.View()->viewport()->height() * 9 / 10 ||
                    page.width() > d.View()->viewport()->width() * 9 / 10);
        }
    }

    // The preview shows the visible layers only, at the page position it was given; the print
    // dialog it leads to starts again from the body's first origin.
    void previewShowsVisibleLayersAtPosition() {
        auto project = Project();
        TMediaLabel* label = project->ObjectAt(0)->LabelAt(0);
        TfmPrintPreview p(*label->Body, *label->VersionAt(0));
        p.ViewUp(); // 3.75 pixels a millimetre
        const double k = 3.75;
        QImage page = GrabPage(*p.View());
        QCOMPARE(page.pixel(int(30 * k), int(15 * k)) & 0xFFFFFF, 0x00FF00u);
        QCOMPARE(page.pixel(int(30 * k), int(33 * k)) & 0xFFFFFF, 0xFFFFFFu); // the hidden blue
        QCOMPARE(page.pixel(int(80 * k), int(15 * k)) & 0xFFFFFF, 0xFFFFFFu); // one label only

        p.SetPrintOrigin({100, 120});
        page = GrabPage(*p.View());
        QCOMPARE(page.pixel(int(120 * k), int(125 * k)) & 0xFFFFFF, 0x00FF00u);
        QCOMPARE(page.pixel(int(30 * k), int(15 * k)) & 0xFFFFFF, 0xFFFFFFu);

        TfmPrintVersion d(*label->Body, *label->VersionAt(0));
        QCOMPARE(d.PrintOrigin(), QPointF(10, 10));
        QCOMPARE(d.Versions().size(), std::size_t(0));
        QCOMPARE(Child<QLabel>(d, "lblPaperName")->text(), QStringLiteral("Card front"));
    }

    void pagePositionDialog() {
        auto project = Project();
        TfmPrintVersion d(*project);
        QTimer::singleShot(0, [] {
            auto* point = qobject_cast<TfmPoint*>(QApplication::activeModalWidget());
            QVERIFY(point);
            QCOMPARE(point->windowTitle(), QStringLiteral("Page"));
            QCOMPARE(Child<QDoubleSpinBox>(*point, "edtX")->value(), 10.0);
            Child<QDoubleSpinBox>(*point, "edtX")->setValue(25.5);
            Child<QDoubleSpinBox>(*point, "edtY")->setValue(40);
            point->accept();
        });
        QTest::mouseClick(Child<QWidget>(d, "SpeedButton1"), Qt::LeftButton);
        QCOMPARE(d.PrintOrigin(), QPointF(25.5, 40));
        QCOMPARE(project->ObjectAt(0)->LabelAt(0)->Body->OriginAt(0).X, 10.f);
    }

    void printToPdf_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QList<int>>("printed"); // origin indices
        QTest::addColumn<QPointF>("offset");
        QTest::addColumn<int>("copies");
        QTest::newRow("first position") << int(smFirst) << 1 << "" << QList<int>{0} << QPointF() << 1;
        QTest::newRow("whole sheet, calibrated")
            << int(smSheet) << 1 << "" << QList<int>{0, 1, 2} << QPointF(2, 3) << 1;
        QTest::newRow("used sheet from 2")
            << int(smSheet) << 2 << "" << QList<int>{1, 2} << QPointF(-1.5, 0) << 3;
        QTest::newRow("chosen") << int(smChosen) << 1 << "3,1" << QList<int>{0, 2} << QPointF(0, 4) << 2;
    }

    // What the file receives: the labels where asked, shifted by the calibration, without the
    // hidden layer; the copy count goes to the printer.
    void printToPdf() {
        if (!HavePoppler())
            QSKIP("poppler-utils is not installed");
        QFETCH(int, mode);
        QFETCH(int, start);
        QFETCH(QString, chosen);
        QFETCH(QList<int>, printed);
        QFETCH(QPointF, offset);
        QFETCH(int, copies);
        auto project = Project();
        TfmPrintVersion d(*project);
        Child<QComboBox>(d, "cmbSheet")->setCurrentIndex(mode);
        Child<QSpinBox>(d, "edtStart")->setValue(start);
        Child<QLineEdit>(d, "edtPositions")->setText(chosen);
        Child<QDoubleSpinBox>(d, "edtOffsetX")->setValue(offset.x());
        Child<QDoubleSpinBox>(d, "edtOffsetY")->setValue(offset.y());
        Child<QSpinBox>(d, "edtCopy")->setValue(copies);
        const QString pdf = dir_.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
        d.SetPdfFileName(pdf);
        QCOMPARE(d.Print(), QString());
        QCOMPARE(AppPrinter().copyCount(), copies);
        QCOMPARE(PageCount(pdf), 1);
        const QSizeF size = PageSizeMm(pdf);
        QVERIFY2(std::abs(size.width() - 203) < 0.5 && std::abs(size.height() - 289) < 0.5, qPrintable(pdf));
        QCOMPARE(d.LastJob().Printer, pdf);
        QCOMPARE(d.LastJob().JobId, 0);
        QCOMPARE(Child<QLabel>(d, "lblJob")->text(), d.LastJob().Text());

        const double k = 4;
        const QImage page = Rasterise(pdf, 1, k);
        const TMediaBody& body = *project->ObjectAt(0)->LabelAt(0)->Body;
        // From the paper's corner: the page margins of the printer's layout play no part.
        for (int i = 0; i < body.OriginCount(); ++i) {
            const QPointF o = QPointF(body.OriginAt(i).X, body.OriginAt(i).Y) + offset;
            const bool on = printed.contains(i);
            QVERIFY2(Near(At(page, k, o.x() + 1, o.y() + 1), on ? 0x00FF00 : 0xFFFFFF),
                     qPrintable(QString::number(i)));
            QVERIFY(Near(At(page, k, o.x() + 38.5, o.y() + 13.5), on ? 0x00FF00 : 0xFFFFFF));
            QVERIFY(Near(At(page, k, o.x() + 20, o.y() + 25), 0xFFFFFF)); // hidden layer
            QVERIFY(Near(At(page, k, o.x() - 1.5, o.y() + 5), 0xFFFFFF)); // left of the label
        }
    }

    void marks_data() {
        QTest::addColumn<bool>("outlines");
        QTest::addColumn<bool>("cropMarks");
        QTest::newRow("neither") << false << false;
        QTest::newRow("outlines") << true << false;
        QTest::newRow("crop marks") << false << true;
    }

    // The outline prints only when asked; crop marks go off the corners, but not onto the
    // neighbouring label of the sheet.
    void marks() {
        if (!HavePoppler())
            QSKIP("poppler-utils is not installed");
        QFETCH(bool, outlines);
        QFETCH(bool, cropMarks);
        auto project = Project();
        TfmPrintVersion d(*project);
        Child<QComboBox>(d, "cmbSheet")->setCurrentIndex(smSheet);
        Child<QCheckBox>(d, "chkOutlines")->setChecked(outlines);
        Child<QCheckBox>(d, "chkCropMarks")->setChecked(cropMarks);
        QCOMPARE(Child<QCheckBox>(d, "chkOutlines")->text(), QStringLiteral("Print outlines"));
        QCOMPARE(Child<QCheckBox>(d, "chkCropMarks")->text(), QStringLiteral("Crop marks"));
        const QString pdf = dir_.filePath(QStringLiteral("marks-%1.pdf").arg(QTest::currentDataTag()));
        d.SetPdfFileName(pdf);
        QCOMPARE(d.Print(), QString());
        const double k = 20;
        const QImage page = RasteriseArea(pdf, 1, k, QRectF(0, 0, 60, 50));
        QCOMPARE(page.size(), QSize(1200, 1000));
        // The darkest pixel in a little box around (X, Y) mm.
        auto darkest = [&](double X, double Y) {
            int v = 255;
            for (int dy = -3; dy <= 3; ++dy)
                for (int dx = -3; dx <= 3; ++dx)
                    v = std::min(v, qGray(page.pixel(int(X * k) + dx, int(Y * k) + dy)));
            return v;
        };
        // The first label's left edge, on its lower half where the paper shows.
        QCOMPARE(darkest(10, 32) < 128, outlines);
        // Off its top-left corner: left of it and above it.
        QCOMPARE(darkest(7, 10) < 128, cropMarks);
        QCOMPARE(darkest(10, 7) < 128, cropMarks);
        // In the 10 mm between the first and the third label (10..50 x 10..40 and 10..50 x 50..80).
        QCOMPARE(darkest(10, 43) < 128, cropMarks);
    }

    // Two labels side by side: the marks that would run along the neighbour's edge stay away.
    void cropMarksSkipNeighbours() {
        auto label = Label(QStringLiteral("Card"), true);
        QImage image = gp::NewBitmap(1000, 600, 254, 254); // 10 pixels a millimetre
        {
            gp::Graphics g(&image);
            g.SetPageUnit(gp::Unit::Millimetre);
            PaintSheet(g, label->Body.get(), nullptr, {QPointF(10, 10), QPointF(50, 10)},
                       TSheetStyle::ssPrint, {false, true});
        }
        auto ink = [&](double X, double Y) { return qAlpha(image.pixel(int(X * 10), int(Y * 10))) > 0; };
        QVERIFY(ink(50, 7));   // up from the shared corner: nobody there
        QVERIFY(!ink(53, 10)); // right of the first label's corner: on the second label's edge
        QVERIFY(!ink(47, 10)); // left of the second label's corner: on the first label's edge
        QVERIFY(ink(7, 10));   // the sheet's outer corners keep both
        QVERIFY(ink(93, 40));
    }

    // Offsets are kept per printer in the settings file and come back with the printer.
    void calibrationIsKept() {
        auto project = Project();
        {
            TfmPrintVersion d(*project);
            Child<QDoubleSpinBox>(d, "edtOffsetX")->setValue(1.5);
            Child<QDoubleSpinBox>(d, "edtOffsetY")->setValue(-2.0);
        }
        QCOMPARE(PrinterOffset(PdfFileEntry()), QPointF(1.5, -2.0));
        QCOMPARE(PrinterOffset(QStringLiteral("Another")), QPointF());
        TfmPrintVersion d(*project);
        QCOMPARE(Child<QDoubleSpinBox>(d, "edtOffsetX")->value(), 1.5);
        QCOMPARE(Child<QDoubleSpinBox>(d, "edtOffsetY")->value(), -2.0);
        SetPrinterOffset(PdfFileEntry(), {});
    }

    // The PDF entry reads in the user's language; its calibration is the same in every language.
    void pdfCalibrationIsKeptAcrossLanguages() {
        SetPrinterOffset(PdfFileEntry(), {0.5, 0.25});
        {
            const TFakeTranslation ru(
                {{QStringLiteral("Print to PDF file\u2026"), QStringLiteral("Печать в файл PDF…")}});
            QCOMPARE(PdfFileEntry(), QStringLiteral("Печать в файл PDF…"));
            auto project = Project();
            TfmPrintVersion d(*project);
            QCOMPARE(Child<QComboBox>(d, "cmbPrinters")->currentText(), QStringLiteral("Печать в файл PDF…"));
            QCOMPARE(Child<QDoubleSpinBox>(d, "edtOffsetX")->value(), 0.5);
            Child<QDoubleSpinBox>(d, "edtOffsetY")->setValue(-1.0);
        }
        QCOMPARE(PrinterOffset(PdfFileEntry()), QPointF(0.5, -1.0));
        SetPrinterOffset(PdfFileEntry(), {});
    }

    // The test page: outlines and a cross at every origin, moved by the calibration.
    void testPage() {
        if (!HavePoppler())
            QSKIP("poppler-utils is not installed");
        auto project = Project();
        TfmPrintVersion d(*project);
        Child<QDoubleSpinBox>(d, "edtOffsetX")->setValue(3);
        const QString pdf = dir_.filePath(QStringLiteral("test.pdf"));
        d.SetPdfFileName(pdf);
        QCOMPARE(d.PrintTestPage(), QString());
        SetPrinterOffset(PdfFileEntry(), {});
        const double k = 10;
        const QImage page = Rasterise(pdf, 1, k);
        const TMediaBody& body = *project->ObjectAt(0)->LabelAt(0)->Body;
        for (int i = 0; i < body.OriginCount(); ++i) {
            const QPointF o = QPointF(body.OriginAt(i).X + 3, body.OriginAt(i).Y);
            int darkest = 255;
            for (int dy = -2; dy <= 2; ++dy) // the cross's horizontal line, 5 mm right of its centre
                darkest = std::min(darkest, qGray(page.pixel(int((o.x() + 5.5) * k), int(o.y() * k) + dy)));
            QVERIFY2(darkest < 160, qPrintable(QString::number(i)));
            QVERIFY(Near(At(page, k, o.x() + 20, o.y() + 8), 0xFFFFFF)); // no design
        }
    }

    void printerSetupWithoutPrinters() {
        QTimer::singleShot(0, [] {
            QWidget* w = QApplication::activeModalWidget();
            QVERIFY(w);
            QCOMPARE(w->windowTitle(), QStringLiteral("Printer Setup"));
            qobject_cast<QDialog*>(w)->reject();
        });
        QVERIFY(!ExecutePrinterSetup(nullptr));
    }

    // Not a check: with ZV_SCREENSHOTS set, the dialogs are saved there as PNG.
    void screenshots() {
        const QString dir = qEnvironmentVariable("ZV_SCREENSHOTS");
        if (dir.isEmpty())
            QSKIP("ZV_SCREENSHOTS not set");
        auto project = Project(true, true);
        TfmPrintVersion d(*project);
        Child<QComboBox>(d, "cmbSheet")->setCurrentIndex(smSheet);
        d.show();
        QTest::qWait(50);
        d.grab().save(dir + QStringLiteral("/print.png"));
        TMediaLabel* label = project->ObjectAt(0)->LabelAt(0);
        TfmPrintPreview p(*label->Body, *label->VersionAt(0));
        p.show();
        for (int level = 1; level <= 4; ++level) {
            if (level > 1)
                p.ViewUp();
            QTest::qWait(20);
            p.grab().save(dir + QStringLiteral("/preview-%1.png").arg(level));
        }
    }
};

int main(int argc, char** argv) {
    // No spooler: the printer list must fall back to the PDF file, and nothing may reach a real
    // printer. The calibration goes into a settings file of the test's own.
    qputenv("CUPS_SERVER", "/nonexistent/zarvello-test-cups.sock");
    QTemporaryDir settings;
    qputenv("ZARVELLO_SETTINGS", settings.filePath(QStringLiteral("Zarvello.ini")).toLocal8Bit());
    QApplication app(argc, argv);
    TestPrintVersion test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_uPrintVersion.moc"
