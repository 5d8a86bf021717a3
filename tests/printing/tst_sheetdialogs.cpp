// The dialogs around printing, driven as a user would: the sheet dialog (positions typed into its
// table and dragged on its picture, kept on OK and dropped on Cancel), the printer settings dialog
// (OK and Cancel), and File > Export's file dialog, whose chosen type decides the extension.
#include "printing/uSheetPositions.h"

#include "PrintFixtures.h"
#include "printing/LabelExport.h"
#include "printing/PrintJob.h"
#include "printing/uExportFile.h"
#include "printing/uPrintVersion.h"
#include "printing/uPrinterSetup.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace fixture;

namespace {

template <class T> T* Child(QWidget& W, const char* Name) {
    auto* c = W.findChild<T*>(QString::fromLatin1(Name));
    if (!c)
        qFatal("no child %s", Name);
    return c;
}

// Runs F on the modal dialog once it is up; a check that fails in F still closes the dialog, so
// that the test ends instead of waiting.
void WhenShown(std::function<void(QWidget&)> F) {
    QTimer::singleShot(0, [F] {
        QWidget* w = QApplication::activeModalWidget();
        QVERIFY(w);
        F(*w);
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()); d && d == w)
            d->reject();
    });
}

// Types Text into a table cell through its editor, as a user does.
void TypeInto(QTableWidget& Table, int Row, int Column, const QString& Text) {
    Table.setCurrentCell(Row, Column);
    Table.editItem(Table.item(Row, Column));
    auto* editor = Table.viewport()->findChild<QAbstractSpinBox*>();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, Text);
    QTest::keyClick(editor, Qt::Key_Enter);
    // The view commits what the editor holds once the key has gone through.
    QTest::qWait(0);
}

void A4() {
    AppPrinter().setOutputFormat(QPrinter::PdfFormat);
    AppPrinter().setPageSize(QPageSize(QPageSize::A4));
    AppPrinter().setPageOrientation(QPageLayout::Portrait);
}

} // namespace

class TestSheetDialogs : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

  private slots:
    void init() { A4(); }

    // Every position of the sheet in the table; one typed, one dragged; OK stores both, Cancel
    // neither.
    void sheetDialog_data() {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }

    void sheetDialog() {
        QFETCH(bool, ok);
        auto label = Label(QStringLiteral("Card"), true); // 40 x 30 mm at (10,10), (60,10), (10,50)
        TMediaBody& body = *label->Body;
        WhenShown([ok](QWidget& w) {
            auto& d = dynamic_cast<TfmSheetPositions&>(w);
            QCOMPARE(d.windowTitle(), QStringLiteral("Paper"));
            auto* table = Child<QTableWidget>(d, "tblPositions");
            QCOMPARE(table->rowCount(), 3);
            QCOMPARE(table->item(1, 0)->data(Qt::EditRole).toDouble(), 60.0);
            QCOMPARE(table->item(2, 1)->data(Qt::EditRole).toDouble(), 50.0);
            // The third label's place typed in.
            TypeInto(*table, 2, 0, QStringLiteral("12.5"));
            QCOMPARE(d.Positions()[2], QPointF(12.5, 50));
            // The second dragged 15 mm right and 20 mm down.
            TSheetPicture* picture = d.Picture();
            picture->resize(420, 594);
            const QPoint from = picture->ToWidget(QPointF(70, 20)).toPoint();
            const QPointF shift = picture->ToWidget(QPointF(85, 40)) - picture->ToWidget(QPointF(70, 20));
            QTest::mousePress(picture, Qt::LeftButton, {}, from);
            QTest::mouseMove(picture, from + (shift / 2).toPoint());
            QTest::mouseRelease(picture, Qt::LeftButton, {}, from + shift.toPoint());
            const QPointF moved = d.Positions()[1];
            // The mouse lands on whole pixels: within one of them of 75, 30.
            const double px =
                1 / (picture->ToWidget(QPointF(1, 0)).x() - picture->ToWidget(QPointF(0, 0)).x());
            QVERIFY2(std::abs(moved.x() - 75) <= px + 0.05 && std::abs(moved.y() - 30) <= px + 0.05,
                     qPrintable(QStringLiteral("%1, %2").arg(moved.x()).arg(moved.y())));
            QCOMPARE(table->item(1, 0)->data(Qt::EditRole).toDouble(), moved.x());
            QCOMPARE(table->currentRow(), 1);
            (ok ? Child<QPushButton>(d, "btnOk") : Child<QPushButton>(d, "btnCancel"))->click();
        });
        const bool changed = ExecuteSheetPositions(nullptr, body);
        QCOMPARE(changed, ok);
        QCOMPARE(body.OriginAt(0).X, 10.f);
        QCOMPARE(body.OriginAt(2).X, ok ? 12.5f : 10.f);
        QCOMPARE(body.OriginAt(1).X == 60.f, !ok);
    }

    // OK gives the program's printer the paper and orientation chosen; Cancel leaves it.
    void printerSetup_data() {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }

    void printerSetup() {
        QFETCH(bool, ok);
        WhenShown([ok](QWidget& w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("Printer Setup"));
            QCOMPARE(Child<QComboBox>(w, "cmbPrinter")->currentText(), PdfFileEntry());
            auto* paper = Child<QComboBox>(w, "cmbPaper");
            const int letter = paper->findText(QStringLiteral("Letter"), Qt::MatchStartsWith);
            QVERIFY(letter >= 0);
            paper->setCurrentIndex(letter);
            Child<QComboBox>(w, "cmbOrientation")->setCurrentIndex(1);
            QVERIFY(Child<QLabel>(w, "lblPrintable")->text().contains(QLatin1String("edges")));
            // No button that prints: the settings are kept or dropped.
            QVERIFY(!w.findChild<QPushButton*>(QStringLiteral("sbPrint")));
            (ok ? Child<QPushButton>(w, "btnOk") : Child<QPushButton>(w, "btnCancel"))->click();
        });
        QCOMPARE(ExecutePrinterSetup(nullptr), ok);
        const TPaper paper = PrinterPaper(AppPrinter());
        if (ok) {
            QVERIFY(std::abs(paper.Size.width() - 279.4) < 0.1 &&
                    std::abs(paper.Size.height() - 215.9) < 0.1);
        } else {
            QVERIFY(std::abs(paper.Size.width() - 210) < 0.1 && std::abs(paper.Size.height() - 297) < 0.1);
        }
        QCOMPARE(paper.Printable, QRectF(QPointF(0, 0), paper.Size));
    }

    void exportSuffix_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("result");
        QTest::newRow("none typed") << "/tmp/disc"
                                    << "pdf"
                                    << "/tmp/disc.pdf";
        QTest::newRow("the type's own") << "/tmp/disc.svg"
                                        << "svg"
                                        << "/tmp/disc.svg";
        QTest::newRow("in capitals") << "/tmp/disc.PDF"
                                     << "pdf"
                                     << "/tmp/disc.PDF";
        QTest::newRow("another type's") << "/tmp/disc.png"
                                        << "pdf"
                                        << "/tmp/disc.pdf";
        QTest::newRow("a dot in the name") << "/tmp/v1.2 front"
                                           << "png"
                                           << "/tmp/v1.2 front.png";
        QTest::newRow("something else") << "/tmp/disc.txt"
                                        << "svg"
                                        << "/tmp/disc.txt.svg";
    }

    void exportSuffix() {
        QFETCH(QString, name);
        QFETCH(QString, suffix);
        QFETCH(QString, result);
        QCOMPARE(WithExportSuffix(name, suffix), result);
    }

    // "PDF document" chosen and "disc" typed: disc.pdf, whatever type was offered first.
    void exportDialogFollowsType() {
        WhenShown([this](QWidget& w) {
            auto* dialog = qobject_cast<QFileDialog*>(&w);
            QVERIFY(dialog);
            QCOMPARE(dialog->objectName(), QStringLiteral("dlgExport"));
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            QVERIFY(types);
            QCOMPARE(types->currentText(), QStringLiteral("PNG picture (*.png)"));
            types->setCurrentIndex(types->findText(QStringLiteral("PDF document (*.pdf)")));
            QTest::qWait(0);
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(dir_.filePath(QStringLiteral("disc")));
            QTest::keyClick(name, Qt::Key_Return);
        });
        QCOMPARE(ChooseExportFile(nullptr, dir_.path()), dir_.filePath(QStringLiteral("disc.pdf")));
    }

    // In another language the types read differently: the type chosen last is offered again and
    // the one chosen now still decides the extension.
    void exportDialogFollowsTypeInTranslation() {
        const TFakeTranslation ru(
            {{QStringLiteral("PNG picture (*.png)"), QStringLiteral("Рисунок PNG (*.png)")},
             {QStringLiteral("PDF document (*.pdf)"), QStringLiteral("Документ PDF (*.pdf)")},
             {QStringLiteral("SVG drawing (*.svg)"), QStringLiteral("Рисунок SVG (*.svg)")}});
        WhenShown([this](QWidget& w) {
            auto* dialog = qobject_cast<QFileDialog*>(&w);
            QVERIFY(dialog);
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            QVERIFY(types);
            QCOMPARE(types->currentText(), QStringLiteral("Документ PDF (*.pdf)"));
            types->setCurrentIndex(types->findText(QStringLiteral("Рисунок SVG (*.svg)")));
            QTest::qWait(0);
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(dir_.filePath(QStringLiteral("disc")));
            QTest::keyClick(name, Qt::Key_Return);
        });
        QCOMPARE(ChooseExportFile(nullptr, dir_.path()), dir_.filePath(QStringLiteral("disc.svg")));
    }

    // An extension we write, typed with the name, chooses the type: "PNG picture" chosen and
    // "card2.pdf" typed is a PDF document; an extension we do not write gets the chosen type's.
    void exportTypedExtensionChoosesTheType_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("pdf typed") << "card2.pdf"
                                   << "card2.pdf";
        QTest::newRow("svg in capitals") << "card2.SVG"
                                         << "card2.SVG";
        QTest::newRow("another extension") << "card2.txt"
                                           << "card2.txt.png";
    }
    void exportTypedExtensionChoosesTheType() {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        WhenShown([this, typed](QWidget& w) {
            auto* dialog = qobject_cast<QFileDialog*>(&w);
            QVERIFY(dialog);
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            QVERIFY(types);
            types->setCurrentIndex(types->findText(QStringLiteral("PNG picture (*.png)")));
            QTest::qWait(0);
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(dir_.filePath(typed));
            QTest::keyClick(name, Qt::Key_Return);
        });
        QCOMPARE(ChooseExportFile(nullptr, dir_.path()), dir_.filePath(written));
    }
};

int main(int argc, char** argv) {
    // No spooler: the printer list falls back to the PDF file. The file dialogs are Qt's own.
    qputenv("CUPS_SERVER", "/nonexistent/zarvello-test-cups.sock");
    QTemporaryDir settings;
    qputenv("ZARVELLO_SETTINGS", settings.filePath(QStringLiteral("Zarvello.ini")).toLocal8Bit());
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication app(argc, argv);
    TestSheetDialogs test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sheetdialogs.moc"
