// The sheet plan in the print dialog and the preview, without a spooler: the presets and a click on
// the page (a real mouse press) change the label's plan and mark the project changed; a plan that no
// longer fits its label says so and prints nothing where its versions are gone; backs follow each
// sheet (duplex) or all the fronts (the stack turned by hand); a merge pages through its sheets.
#include "printing/uPrintVersion.h"

#include "PrintFixtures.h"
#include "SheetFixtures.h"
#include "base/Services.h"
#include "objects/ShapeActions.h"
#include "printing/PrintJob.h"
#include "printing/uPrintPreview.h"
#include "text/oDrawTextArt.h"
#include "undo/UndoMngr.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

void A4Pdf() {
    AppPrinter().setOutputFormat(QPrinter::PdfFormat);
    AppPrinter().setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
}

template <class T> T* Child(QWidget& W, const char* Name) {
    auto* c = W.findChild<T*>(QString::fromLatin1(Name));
    if (!c)
        qFatal("no child %s", Name);
    return c;
}

QStringList FrontNames(const TSheetPlan& Plan) {
    QStringList out;
    for (const TMediaVersion* v : Plan.Fronts)
        out << (v ? v->Name : QStringLiteral("-"));
    return out;
}

} // namespace

class TestSheetPlan : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    TUndoMngr undo_;
    std::unique_ptr<TServicesScope> services_;

  private slots:
    void initTestCase() {
        TServices s = Services();
        s.UndoMngr = &undo_;
        services_ = std::make_unique<TServicesScope>(s);
    }
    void init() {
        A4Pdf();
        undo_.SetClean();
    }

    void presets_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("fronts");
        QTest::addColumn<QString>("counts");
        QTest::newRow("all the same") << "btnPlanSame" << 0 << "Ben Ben Ben Ben Ben Ben Ben Ben Ben Ben"
                                      << "10 \u00D7 Ben";
        QTest::newRow("in turn") << "btnPlanInTurn" << 0
                                 << "Anna Ben Cleo Back Cleo's Anna Ben Cleo Back Cleo's"
                                 << "2 \u00D7 Anna";
        QTest::newRow("each three times")
            << "btnPlanEach" << 3 << "Anna Anna Anna Ben Ben Ben Cleo Cleo Cleo Back"
            << "1 \u00D7 Back";
        QTest::newRow("after position 4") << "btnPlanAfter" << 4 << "- - - - Ben Ben Ben Ben Ben Ben"
                                          << "6 \u00D7 Ben";
    }

    // One click lays the plan out; the counts say what a sheet prints; the project is changed.
    void presets() {
        QFETCH(QString, button);
        QFETCH(int, value);
        QFETCH(QString, fronts);
        QFETCH(QString, counts);
        auto project = sheets::CardsProject();
        TMediaLabel* label = project->ObjectAt(0)->LabelAt(0);
        TfmPrintVersion d(*project, label->VersionAt(1)); // Ben
        Child<QSpinBox>(d, "edtPlanTimes")->setValue(std::max(1, value));
        Child<QSpinBox>(d, "edtPlanAfter")->setValue(value);
        QVERIFY(undo_.IsClean());
        QTest::mouseClick(Child<QPushButton>(d, button.toLatin1().constData()), Qt::LeftButton);
        QCOMPARE(FrontNames(label->Plan)
                     .join(QLatin1Char(' '))
                     .replace(QStringLiteral("Cleo's back"), QStringLiteral("Cleo's")),
                 fronts);
        QVERIFY2(Child<QLabel>(d, "lblPlanCounts")->text().contains(counts),
                 qPrintable(Child<QLabel>(d, "lblPlanCounts")->text()));
        QVERIFY(!undo_.IsClean());
        // The backs are the label's still.
        QCOMPARE(label->Plan.BackForAll, label->VersionAt(3));
    }

    // A click on a position of the page puts the version chosen in "Click puts" there.
    void clickPutsVersion() {
        auto project = sheets::CardsProject();
        TMediaLabel* label = project->ObjectAt(0)->LabelAt(0);
        TfmPrintVersion d(*project, label->VersionAt(0));
        d.resize(900, 700);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        auto* put = Child<QComboBox>(d, "cmbPlanVersion");
        put->setCurrentIndex(put->findText(QStringLiteral("Ben")));
        TPrintPageBox* page = d.View()->Page();
        // The middle of position 2 (top right), in the page's pixels.
        const QPointF mm = d.Paper().Printable.topLeft() + sheets::CardOrigin(1) + QPointF(40, 25);
        QTest::mouseClick(page, Qt::LeftButton, {}, (mm * page->Scale()).toPoint());
        QCOMPARE(label->Plan.Fronts[1], label->VersionAt(1));
        QCOMPARE(label->Plan.Fronts[0], label->VersionAt(0));
        QVERIFY(!undo_.IsClean());
        // The page shows the new plan: its label at position 2 is Ben.
        bool shown = false;
        for (const TPageLabel& l : page->Page().Labels)
            shown |= l.Position == 1 && l.Version == label->VersionAt(1);
        QVERIFY(shown);
    }

    // Positions the stock does not have and versions the label no longer has: the dialog says so,
    // and those places print nothing (the paper shows), while the rest print as planned.
    void planThatNoLongerFits() {
        auto project = sheets::CardsProject();
        TMediaLabel* label = project->ObjectAt(0)->LabelAt(0);
        TMediaVersion stray;
        stray.Name = QStringLiteral("gone");
        label->Plan.Fronts.resize(14, label->VersionAt(0));
        label->Plan.Fronts[0] = &stray;
        const QString pdf = dir_.filePath(QStringLiteral("fits.pdf"));
        TfmPrintVersion d(*project, label->VersionAt(0));
        const QString note = Child<QLabel>(d, "lblPlanNote")->text();
        QVERIFY2(note.contains(QStringLiteral("4 positions beyond the 10")) &&
                     note.contains(QStringLiteral("gone")),
                 qPrintable(note));
        d.SetPdfFileName(pdf);
        QCOMPARE(d.Print(), QString());
        QCOMPARE(fixture::PageCount(pdf), 1);
        const QImage page = fixture::Rasterise(pdf, 1, 2);
        auto at = [&](int Position) {
            const QPointF p = sheets::CardOrigin(Position) + QPointF(20, 27);
            return fixture::At(page, 2, p.x(), p.y());
        };
        QCOMPARE(at(0), 0xFFFFFFu);
        QVERIFY(fixture::Near(at(1), sheets::Rgb(sheets::kRed)));
        QVERIFY(fixture::Near(at(9), sheets::Rgb(sheets::kBlue)));
    }

    void backOrder_data() {
        QTest::addColumn<int>("duplex");
        QTest::addColumn<QString>("pages"); // F front, B back
        QTest::newRow("duplex, long edge") << 1 << "FBFB";
        QTest::newRow("turn the stack, long edge") << 3 << "FFBB";
        QTest::newRow("fronts only") << 0 << "FF";
    }

    // Two sheets with their backs into a file: with duplex each front is followed by its back;
    // turned by hand, every front comes first.
    void backOrder() {
        QFETCH(int, duplex);
        QFETCH(QString, pages);
        auto project = sheets::CardsProject();
        TMediaLabel* label = project->ObjectAt(0)->LabelAt(0);
        const QString pdf = dir_.filePath(QStringLiteral("backs-%1.pdf").arg(duplex));
        TfmPrintVersion d(*project, label->VersionAt(0));
        Child<QComboBox>(d, "cmbDuplex")->setCurrentIndex(duplex);
        Child<QSpinBox>(d, "edtCopy")->setValue(2);
        d.SetPdfFileName(pdf);
        QCOMPARE(d.Print(), QString());
        QCOMPARE(fixture::PageCount(pdf), int(pages.size()));
        for (int i = 0; i < pages.size(); ++i) {
            // Position 1's front is red; the back behind it is on the right, yellow on its right half.
            const QImage page = fixture::Rasterise(pdf, i + 1, 2);
            const bool front = pages[i] == QLatin1Char('F');
            const QPointF p =
                front ? sheets::CardOrigin(0) + QPointF(20, 27) : sheets::CardOrigin(1) + QPointF(70, 27);
            QVERIFY2(fixture::Near(fixture::At(page, 2, p.x(), p.y()),
                                   sheets::Rgb(front ? sheets::kRed : sheets::kYellow)),
                     qPrintable(QStringLiteral("page %1").arg(i + 1)));
        }
    }

    // The preview of a merge pages through its sheets: 95 records take four, the last with five.
    void previewPagesThroughMerge() {
        const QString data = dir_.filePath(QStringLiteral("people.csv"));
        sheets::WriteAddresses(data, 95);
        auto project = sheets::AddressProject(data);
        TMediaLabel* label = project->ObjectAt(0)->LabelAt(0);
        TfmPrintPreview preview(*label->Body, *label->VersionAt(0), nullptr, project.get());
        auto* next = Child<QToolButton>(preview, "sbNextSheet");
        QCOMPARE(preview.View()->Page()->Page().Labels.size(), std::size_t(30));
        for (int i = 0; i < 3; ++i) {
            QVERIFY(next->isEnabled());
            QTest::mouseClick(next, Qt::LeftButton);
        }
        QCOMPARE(preview.Sheet(), 3);
        QVERIFY(!next->isEnabled());
        QCOMPARE(Child<QLabel>(preview, "lblSheet")->text(), QStringLiteral("Sheet 4"));
        const auto& labels = preview.View()->Page()->Page().Labels;
        QCOMPARE(labels.size(), std::size_t(5));
        QCOMPARE(labels.front().Record, qint64(91));
        QCOMPARE(labels.back().Record, qint64(95));
        QVERIFY(!preview.ShowSheet(4));
        QCOMPARE(preview.Sheet(), 3);
    }

    // Not a check: with ZV_SCREENSHOTS set, the plan in the print dialog and the preview, and a
    // merged sheet in the preview, are saved there as PNG.
    void screenshots() {
        const QString dir = qEnvironmentVariable("ZV_SCREENSHOTS");
        if (dir.isEmpty())
            QSKIP("ZV_SCREENSHOTS not set");
        auto shoot = [&](QWidget& W, const QString& Name) {
            W.show();
            QTest::qWait(100);
            W.grab().save(dir + QLatin1Char('/') + Name + QStringLiteral(".png"));
        };
        auto cards = sheets::CardsProject();
        TMediaLabel* card = cards->ObjectAt(0)->LabelAt(0);
        {
            TfmPrintVersion d(*cards, card->VersionAt(0));
            Child<QComboBox>(d, "cmbDuplex")->setCurrentIndex(1);
            shoot(d, QStringLiteral("plan-dialog"));
        }
        {
            TfmPrintPreview p(*card->Body, *card->VersionAt(0), nullptr, cards.get());
            shoot(p, QStringLiteral("plan-preview"));
        }
        const QString data = dir_.filePath(QStringLiteral("shot.csv"));
        sheets::WriteAddresses(data, 95);
        auto addresses = sheets::AddressProject(data);
        TMediaLabel* label = addresses->ObjectAt(0)->LabelAt(0);
        {
            TfmPrintPreview p(*label->Body, *label->VersionAt(0), nullptr, addresses.get());
            p.ViewUp();
            shoot(p, QStringLiteral("merge-preview"));
            p.ShowSheet(3);
            shoot(p, QStringLiteral("merge-preview-last"));
        }
        {
            TfmPrintVersion d(*addresses, label->VersionAt(0));
            Child<QTabWidget>(d, "tabSheet")->setCurrentIndex(1);
            shoot(d, QStringLiteral("merge-dialog"));
        }
    }
};

int main(int argc, char** argv) {
    qputenv("CUPS_SERVER", "/nonexistent/zarvello-test-cups.sock");
    QTemporaryDir settings;
    qputenv("ZARVELLO_SETTINGS", settings.filePath(QStringLiteral("Zarvello.ini")).toLocal8Bit());
    QApplication app(argc, argv);
    RegisterBasicShapeKinds();
    RegisterTextKinds();
    TestSheetPlan test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_printplan.moc"
