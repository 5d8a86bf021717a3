/*
 * Runs the printer setup dialog: it lists the printer choices, fills the paper list for the chosen
 * printer (or a fixed set of office sheets for the PDF file entry) and says how much of that paper
 * the printer can print on in the chosen orientation. A printer change refills the papers and then
 * rewrites that note; a paper or orientation change only rewrites the note. The QPrinter handed in
 * is read when the dialog is built and written only by Apply, which ExecutePrinterSetup calls
 * after OK alone, so Cancel leaves the program's printer as it was.
 */
#include "printing/uPrinterSetup.h"

#include "printing/PrintJob.h"
#include "printing/uPrintVersion.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Papers for the PDF file, which any size suits: the usual office and label sheets.
QList<QPageSize> FilePapers() {
    QList<QPageSize> out;
    // This order is the order of the paper list, A4 first; FillPapers still puts the printer's
    // current paper in front when it is none of these.
    for (QPageSize::PageSizeId id : {QPageSize::A4, QPageSize::Letter, QPageSize::A5, QPageSize::A3,
                                     QPageSize::Legal, QPageSize::B5, QPageSize::Executive})
        out.append(QPageSize(id));
    return out;
}

// Equal sizes match whatever their names; equal ids match only for standard sizes, since every
// custom size shares the Custom id.
bool SamePaper(const QPageSize& A, const QPageSize& B) {
    return A.isEquivalentTo(B) || (A.id() != QPageSize::Custom && A.id() == B.id());
}

} // namespace

TfmPrinterSetup::TfmPrinterSetup(QPrinter& Printer, QWidget* Parent) : QDialog(Parent), printer_(Printer) {
    setObjectName(QStringLiteral("fmPrinterSetup"));
    setWindowTitle(QCoreApplication::translate("Zarvello", "Printer Setup"));
    cmbPrinter_ = new QComboBox(this);
    cmbPrinter_->setObjectName(QStringLiteral("cmbPrinter"));
    cmbPrinter_->addItems(PrinterChoices());
    // findText gives -1 when the printer's current choice is not listed, and the first entry is
    // then shown instead.
    const int at = cmbPrinter_->findText(CurrentPrinterChoice(Printer));
    cmbPrinter_->setCurrentIndex(at >= 0 ? at : 0);
    cmbPaper_ = new QComboBox(this);
    cmbPaper_->setObjectName(QStringLiteral("cmbPaper"));
    cmbOrientation_ = new QComboBox(this);
    cmbOrientation_->setObjectName(QStringLiteral("cmbOrientation"));
    // The orientation is kept as item data, which Orientation() reads back with toInt.
    cmbOrientation_->addItem(QCoreApplication::translate("Zarvello", "Portrait"), int(QPageLayout::Portrait));
    cmbOrientation_->addItem(QCoreApplication::translate("Zarvello", "Landscape"),
                             int(QPageLayout::Landscape));
    // Index 1 is Landscape because of the order the two items were added in.
    cmbOrientation_->setCurrentIndex(Printer.pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0);
    lblPrintable_ = new QLabel(this);
    lblPrintable_->setObjectName(QStringLiteral("lblPrintable"));
    lblPrintable_->setWordWrap(true);

    auto* form = new QFormLayout;
    form->addRow(QCoreApplication::translate("Zarvello", "Printer:"), cmbPrinter_);
    form->addRow(QCoreApplication::translate("Zarvello", "Paper:"), cmbPaper_);
    form->addRow(QCoreApplication::translate("Zarvello", "Orientation:"), cmbOrientation_);
    form->addRow(lblPrintable_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOk"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* top = new QVBoxLayout(this);
    top->addLayout(form);
    top->addWidget(buttons);
    setMinimumWidth(360);

    FillPapers();
    // A printer change must refill the papers before ShowPrintable reads PageSize; FillPapers
    // blocks cmbPaper_'s signals, so the paper connection below does not fire and ShowPrintable is
    // called here.
    connect(cmbPrinter_, &QComboBox::currentIndexChanged, this, [this] {
        FillPapers();
        ShowPrintable();
    });
    connect(cmbPaper_, &QComboBox::currentIndexChanged, this, &TfmPrinterSetup::ShowPrintable);
    connect(cmbOrientation_, &QComboBox::currentIndexChanged, this, &TfmPrinterSetup::ShowPrintable);
    ShowPrintable();
}

// Starts from printer_'s current paper. For another printer that lacks it, that printer's default
// is used: printer_ on A4 and a chosen printer listing Letter and Legal with Letter as default
// selects Letter.
void TfmPrinterSetup::FillPapers() {
    const QString name = PrinterName();
    QList<QPageSize> sizes;
    QPageSize preferred = printer_.pageLayout().pageSize();
    if (name == PdfFileEntry()) {
        sizes = FilePapers();
    } else {
        const QPrinterInfo info = QPrinterInfo::printerInfo(name);
        sizes = info.supportedPageSizes();
        // Another printer's paper stays when this one has it, else this one's own default.
        if (CurrentPrinterChoice(printer_) != name &&
            std::none_of(sizes.begin(), sizes.end(),
                         [&](const QPageSize& p) { return SamePaper(p, preferred); }))
            preferred = info.defaultPageSize();
    }
    // The paper still missing from the list (printer_'s own paper on its own printer) is put first
    // so it stays selectable; an invalid one is not added, and the first entry is then current.
    if (std::none_of(sizes.begin(), sizes.end(),
                     [&](const QPageSize& p) { return SamePaper(p, preferred); }) &&
        preferred.isValid())
        sizes.prepend(preferred);
    // Blocked so that clearing and adding items do not run ShowPrintable on a half-built list.
    cmbPaper_->blockSignals(true);
    cmbPaper_->clear();
    for (const QPageSize& p : sizes) {
        const QSizeF mm = p.size(QPageSize::Millimeter);
        // The page size rides along as item data for PageSize(); 'g' with 4 digits shows Letter as
        // 215.9 x 279.4 mm.
        cmbPaper_->addItem(QCoreApplication::translate("Zarvello", "%1 (%2 x %3 mm)")
                               .arg(p.name())
                               .arg(mm.width(), 0, 'g', 4)
                               .arg(mm.height(), 0, 'g', 4),
                           QVariant::fromValue(p));
        if (SamePaper(p, preferred))
            cmbPaper_->setCurrentIndex(cmbPaper_->count() - 1);
    }
    cmbPaper_->blockSignals(false);
}

QString TfmPrinterSetup::PrinterName() const {
    return cmbPrinter_->currentText();
}

// An empty paper list yields an invalid QPageSize; Apply and ShowPrintable test isValid before
// using it.
QPageSize TfmPrinterSetup::PageSize() const {
    return cmbPaper_->currentData().value<QPageSize>();
}

QPageLayout::Orientation TfmPrinterSetup::Orientation() const {
    return QPageLayout::Orientation(cmbOrientation_->currentData().toInt());
}

void TfmPrinterSetup::ShowPrintable() {
    // The printer says what it can reach only for a paper and orientation chosen on it.
    QPrinter probe(QPrinter::HighResolution);
    // A separate probe takes the chosen printer, paper and orientation, so printer_ keeps its
    // settings until Apply.
    SelectPrinter(probe, PrinterName(), QStringLiteral("/dev/null"));
    if (PageSize().isValid())
        probe.setPageSize(PageSize());
    probe.setPageOrientation(Orientation());
    const TPaper paper = PrinterPaper(probe);
    const QRectF r = paper.Printable;
    // Printable area at the paper's origin and of the paper's full size means no margin.
    // Otherwise, for example, 201.6 x 288.6 mm from 4.2 mm left and 4.2 mm top on A4.
    lblPrintable_->setText(
        r.topLeft().isNull() && r.size() == paper.Size
            ? QCoreApplication::translate(
                  "Zarvello", "Prints to the edges of the paper: labels are placed from its corner.")
            : QCoreApplication::translate(
                  "Zarvello", "Prints %1 x %2 mm of it, from %3 mm left and %4 mm top: labels are placed "
                              "from that corner.")
                  .arg(r.width(), 0, 'f', 1)
                  .arg(r.height(), 0, 'f', 1)
                  .arg(r.left(), 0, 'f', 1)
                  .arg(r.top(), 0, 'f', 1));
}

// printer_ passes its own output file name back so that setting carries over; the paper is set
// only when the list gave a valid one.
void TfmPrinterSetup::Apply() const {
    SelectPrinter(printer_, PrinterName(), printer_.outputFileName());
    if (PageSize().isValid())
        printer_.setPageSize(PageSize());
    printer_.setPageOrientation(Orientation());
}

bool ExecutePrinterSetup(QWidget* Parent) {
    // The dialog edits the program's printer, and only an accepted dialog applies its choices.
    TfmPrinterSetup dialog(AppPrinter(), Parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.Apply();
    return true;
}
