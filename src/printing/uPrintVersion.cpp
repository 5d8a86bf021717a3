#include "printing/uPrintVersion.h"

#include "document/oMediaProject.h"
#include "printing/PrintJob.h"
#include "printing/VersionRender.h"
#include "printing/uPoint.h"
#include "printing/uPrintPreview.h"
#include "printing/uPrinterSetup.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

TfmPrintVersion::TfmPrintVersion(QWidget* Parent) : QDialog(Parent) {
    Build();
}

TfmPrintVersion::TfmPrintVersion(TMediaProject& Project, TMediaVersion* Active, QWidget* Parent)
    : TfmPrintVersion(Parent) {
    auto* list = new QVBoxLayout(versionsPage_);
    list->setContentsMargins(4, 4, 4, 4);
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < Project.ObjectCount(); ++i) {
        const TMediaObject* item = Project.ObjectAt(i);
        for (int l = 0; l < item->LabelCount(); ++l) {
            TMediaLabel* label = item->LabelAt(l);
            // A label without a body has nowhere to print.
            if (!label->Printable || !label->Body)
                continue;
            for (int v = 0; v < label->VersionCount(); ++v) {
                const int index = int(versions_.size());
                versions_.push_back(label->VersionAt(v));
                bodies_.push_back(label->Body.get());
                auto* b = new QToolButton(versionsPage_);
                b->setObjectName(QStringLiteral("btnVersion%1").arg(index));
                b->setText(label->VersionAt(v)->Name);
                b->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
                b->setIconSize(QSize(32, 32));
                b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
                b->setAutoRaise(true);
                b->setCheckable(true);
                b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
                group->addButton(b);
                list->addWidget(b);
                connect(b, &QToolButton::clicked, this, [this, index] { ChooseVersion(index); });
            }
        }
    }
    list->addStretch(1);
    // The version the user is working on, not whichever comes first in the project.
    const auto active = std::find(versions_.begin(), versions_.end(), Active);
    if (active != versions_.end())
        ChooseVersion(int(active - versions_.begin()));
    else if (!versions_.empty())
        ChooseVersion(0);
    else
        Refresh();
}

TfmPrintVersion::TfmPrintVersion(TMediaBody& Body, TMediaVersion& Version, QWidget* Parent)
    : TfmPrintVersion(Parent) {
    version_ = &Version;
    body_ = &Body;
    lblPaperName_->setText(Version.Name);
    origin_ = ::PrintOrigin(Body);
    edtStart_->setMaximum(std::max(1, Body.OriginCount()));
    Refresh();
}

void TfmPrintVersion::Build() {
    setObjectName(QStringLiteral("fmPrintVersion"));
    setWindowTitle(QStringLiteral("Printing Version"));

    ob_ = new QToolBox(this);
    ob_->setObjectName(QStringLiteral("ob"));
    ob_->setFixedWidth(145);
    versionsPage_ = new QWidget;
    versionsPage_->setObjectName(QStringLiteral("pgVersions"));
    ob_->addItem(versionsPage_, QStringLiteral("Versions"));

    sb_ = new TPrintPageView(this);

    auto* printer = new QGroupBox(QStringLiteral(" Printer "), this);
    auto* pf = new QFormLayout(printer);
    cmbPrinters_ = new QComboBox(printer);
    cmbPrinters_->setObjectName(QStringLiteral("cmbPrinters"));
    cmbPrinters_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmbPrinters_->setMinimumContentsLength(14);
    lblStatus_ = new QLabel(printer);
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    auto* sbSettint = new QPushButton(QStringLiteral("Settings..."), printer);
    sbSettint->setObjectName(QStringLiteral("sbSettint"));
    auto* speedButton1 = new QPushButton(QStringLiteral("Page Position..."), printer);
    speedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    pf->addRow(QStringLiteral("Name:"), cmbPrinters_);
    pf->addRow(QStringLiteral("Status:"), lblStatus_);
    auto* pbuttons = new QHBoxLayout;
    pbuttons->addWidget(sbSettint);
    pbuttons->addWidget(speedButton1);
    pf->addRow(pbuttons);

    auto* calib = new QGroupBox(QStringLiteral(" Calibration "), this);
    auto* cf = new QFormLayout(calib);
    auto offset = [&](const char* Name) {
        auto* e = new QDoubleSpinBox(calib);
        e->setObjectName(QString::fromLatin1(Name));
        e->setRange(-50, 50);
        e->setDecimals(1);
        e->setSingleStep(0.1);
        e->setSuffix(QStringLiteral(" mm"));
        return e;
    };
    edtOffsetX_ = offset("edtOffsetX");
    edtOffsetY_ = offset("edtOffsetY");
    auto* btnTestPage = new QPushButton(QStringLiteral("Print Test Page"), calib);
    btnTestPage->setObjectName(QStringLiteral("btnTestPage"));
    cf->addRow(QStringLiteral("Right by:"), edtOffsetX_);
    cf->addRow(QStringLiteral("Down by:"), edtOffsetY_);
    cf->addRow(btnTestPage);

    auto* version = new QGroupBox(QStringLiteral(" Version "), this);
    auto* vf = new QFormLayout(version);
    lblPaperName_ = new QLabel(version);
    lblPaperName_->setObjectName(QStringLiteral("lblPaperName"));
    cmbSheet_ = new QComboBox(version);
    cmbSheet_->setObjectName(QStringLiteral("cmbSheet"));
    cmbSheet_->addItems({QStringLiteral("First position"), QStringLiteral("Whole sheet"),
                         QStringLiteral("Chosen positions")});
    edtStart_ = new QSpinBox(version);
    edtStart_->setObjectName(QStringLiteral("edtStart"));
    edtStart_->setRange(1, 1);
    edtPositions_ = new QLineEdit(version);
    edtPositions_->setObjectName(QStringLiteral("edtPositions"));
    edtPositions_->setPlaceholderText(QStringLiteral("1, 3-5"));
    lblSheetError_ = new QLabel(version);
    lblSheetError_->setObjectName(QStringLiteral("lblSheetError"));
    lblSheetError_->setWordWrap(true);
    lblPaperMismatch_ = new QLabel(version);
    lblPaperMismatch_->setObjectName(QStringLiteral("lblPaperMismatch"));
    lblPaperMismatch_->setWordWrap(true);
    lblPaperMismatch_->setVisible(false);
    chkOutlines_ = new QCheckBox(QStringLiteral("Print outlines"), version);
    chkOutlines_->setObjectName(QStringLiteral("chkOutlines"));
    chkOutlines_->setToolTip(
        QStringLiteral("The outline of each label, to check a test sheet against the stock"));
    chkCropMarks_ = new QCheckBox(QStringLiteral("Crop marks"), version);
    chkCropMarks_->setObjectName(QStringLiteral("chkCropMarks"));
    chkCropMarks_->setToolTip(QStringLiteral("Short lines off the corners of each label, for cutting"));
    edtCopy_ = new QSpinBox(version);
    edtCopy_->setObjectName(QStringLiteral("edtCopy"));
    edtCopy_->setRange(1, 999);
    edtCopy_->setValue(1);
    auto* sbPrint = new QPushButton(QStringLiteral("Print"), version);
    sbPrint->setObjectName(QStringLiteral("sbPrint"));
    sbPrint->setDefault(true);
    vf->addRow(QStringLiteral("Name:"), lblPaperName_);
    vf->addRow(QStringLiteral("Positions:"), cmbSheet_);
    vf->addRow(QStringLiteral("Start at:"), edtStart_);
    vf->addRow(QStringLiteral("Chosen:"), edtPositions_);
    vf->addRow(lblSheetError_);
    vf->addRow(lblPaperMismatch_);
    auto* marks = new QHBoxLayout;
    marks->addWidget(chkOutlines_);
    marks->addWidget(chkCropMarks_);
    vf->addRow(marks);
    vf->addRow(QStringLiteral("Number of copies:"), edtCopy_);
    vf->addRow(sbPrint);
    lblJob_ = new QLabel(version);
    lblJob_->setObjectName(QStringLiteral("lblJob"));
    lblJob_->setWordWrap(true);
    vf->addRow(lblJob_);

    auto* sbClose = new QPushButton(QStringLiteral("Close"), this);
    sbClose->setObjectName(QStringLiteral("sbClose"));

    auto* panel = new QVBoxLayout;
    panel->addWidget(printer);
    panel->addWidget(calib);
    panel->addWidget(version);
    panel->addStretch(1);
    panel->addWidget(sbClose, 0, Qt::AlignRight);
    auto* top = new QHBoxLayout(this);
    top->addWidget(ob_);
    top->addWidget(sb_, 1);
    top->addLayout(panel);
    // The whole page shows, whatever room the dialog leaves it.
    sb_->SetFit(true);
    resize(758, 549);

    FillPrinters();

    connect(cmbPrinters_, &QComboBox::currentIndexChanged, this, &TfmPrintVersion::PrinterChanged);
    connect(sbSettint, &QPushButton::clicked, this, [this] {
        if (!ExecutePrinterSetup(this))
            return;
        FillPrinters();
    });
    connect(speedButton1, &QPushButton::clicked, this, [this] {
        QPointF p = origin_;
        if (ExecutePoint(this, p))
            SetPrintOrigin(p);
    });
    auto storeOffset = [this] {
        SetPrinterOffset(PrinterName(), {edtOffsetX_->value(), edtOffsetY_->value()});
    };
    connect(edtOffsetX_, &QDoubleSpinBox::valueChanged, this, storeOffset);
    connect(edtOffsetY_, &QDoubleSpinBox::valueChanged, this, storeOffset);
    connect(cmbSheet_, &QComboBox::currentIndexChanged, this, &TfmPrintVersion::Refresh);
    connect(chkOutlines_, &QCheckBox::toggled, this, &TfmPrintVersion::Refresh);
    connect(chkCropMarks_, &QCheckBox::toggled, this, &TfmPrintVersion::Refresh);
    connect(edtStart_, &QSpinBox::valueChanged, this, &TfmPrintVersion::Refresh);
    connect(edtPositions_, &QLineEdit::textChanged, this, &TfmPrintVersion::Refresh);
    auto report = [this](const QString& Error) {
        if (!Error.isEmpty())
            QMessageBox::warning(this, windowTitle(), Error);
    };
    connect(sbPrint, &QPushButton::clicked, this, [this, report] { report(Print()); });
    connect(btnTestPage, &QPushButton::clicked, this, [this, report] { report(PrintTestPage()); });
    connect(sbClose, &QPushButton::clicked, this, &QDialog::accept);
}

void TfmPrintVersion::FillPrinters() {
    const QStringList names = PrinterChoices();
    const QString current = CurrentPrinterChoice(AppPrinter());
    cmbPrinters_->blockSignals(true);
    cmbPrinters_->clear();
    cmbPrinters_->addItems(names);
    const int at = int(names.indexOf(current));
    cmbPrinters_->setCurrentIndex(at >= 0 ? at : 0);
    cmbPrinters_->blockSignals(false);
    PrinterChanged();
}

QString TfmPrintVersion::PrinterName() const {
    return cmbPrinters_->currentText();
}

void TfmPrintVersion::PrinterChanged() {
    const QString name = PrinterName();
    // The paper belongs to the printer: read it again, or labels would be placed on the last one's.
    if (name != PdfFileEntry() || AppPrinter().outputFormat() != QPrinter::PdfFormat)
        SelectPrinter(AppPrinter(), name, AppPrinter().outputFileName());
    lblStatus_->setText(PrinterStatusText(name));
    const QPointF offset = PrinterOffset(name);
    for (auto [e, v] : {std::pair{edtOffsetX_, offset.x()}, std::pair{edtOffsetY_, offset.y()}}) {
        e->blockSignals(true);
        e->setValue(v);
        e->blockSignals(false);
    }
    ReadPaper();
}

void TfmPrintVersion::ReadPaper() {
    sb_->Page()->SetPaper(PrinterPaper(AppPrinter()));
    sb_->Layout();
    ShowPaperMismatch();
}

void TfmPrintVersion::ShowPaperMismatch() {
    const QString text = body_ ? PaperMismatch(*body_, Paper().Size) : QString();
    lblPaperMismatch_->setText(text);
    lblPaperMismatch_->setVisible(!text.isEmpty());
}

TPaper TfmPrintVersion::Paper() const {
    return sb_->Page()->Paper();
}

void TfmPrintVersion::ChooseVersion(int Index) {
    if (Index < 0 || Index >= int(versions_.size()))
        return;
    version_ = versions_[std::size_t(Index)];
    body_ = bodies_[std::size_t(Index)];
    lblPaperName_->setText(version_->Name);
    origin_ = ::PrintOrigin(*body_);
    edtStart_->setMaximum(std::max(1, body_->OriginCount()));
    if (auto* b = versionsPage_->findChild<QToolButton*>(QStringLiteral("btnVersion%1").arg(Index)))
        b->setChecked(true);
    Refresh();
}

void TfmPrintVersion::SetPrintOrigin(QPointF P) {
    origin_ = P;
    Refresh();
}

std::vector<QPointF> TfmPrintVersion::Positions(QString* Error) const {
    if (Error)
        Error->clear();
    if (!body_)
        return {};
    const auto mode = TSheetMode(cmbSheet_->currentIndex());
    // The page position the user set applies to the single label; a sheet keeps its own places.
    if (mode == smFirst || body_->OriginCount() == 0)
        return {origin_};
    std::vector<QPointF> out;
    for (int i : SheetPositions(mode, body_->OriginCount(), edtStart_->value(), edtPositions_->text(), Error))
        out.emplace_back(body_->OriginAt(i).X, body_->OriginAt(i).Y);
    return out;
}

void TfmPrintVersion::Refresh() {
    const auto mode = TSheetMode(cmbSheet_->currentIndex());
    edtStart_->setEnabled(mode == smSheet);
    edtPositions_->setEnabled(mode == smChosen);
    QString error;
    const std::vector<QPointF> positions = Positions(&error);
    lblSheetError_->setText(error);
    lblSheetError_->setVisible(!error.isEmpty());
    ShowPaperMismatch();
    sb_->Page()->SetLabels(body_, version_, positions);
    sb_->Layout();
}

QString TfmPrintVersion::Print() {
    return Run(false);
}

QString TfmPrintVersion::PrintTestPage() {
    return Run(true);
}

QString TfmPrintVersion::Run(bool TestPage) {
    QString error;
    std::vector<QPointF> positions = Positions(&error);
    if (!error.isEmpty())
        return error;
    if (TestPage && body_ && cmbSheet_->currentIndex() == smFirst) {
        // The test page shows every place of the sheet: that is what calibration is judged by.
        positions.clear();
        for (int i = 0; i < body_->OriginCount(); ++i)
            positions.emplace_back(body_->OriginAt(i).X, body_->OriginAt(i).Y);
        if (positions.empty())
            positions.push_back(origin_);
    }
    const QString name = PrinterName();
    QString file;
    if (name == PdfFileEntry()) {
        file = pdfFile_;
        if (file.isEmpty())
            file = QFileDialog::getSaveFileName(this, PdfFileEntry(), QString(),
                                                QStringLiteral("PDF files (*.pdf)"));
        if (file.isEmpty())
            return {};
    }
    QPrinter& printer = AppPrinter();
    SelectPrinter(printer, name, file);
    TSheetJob job;
    job.Body = body_;
    job.Version = TestPage ? nullptr : version_;
    job.Positions = positions;
    job.Offset = QPointF(edtOffsetX_->value(), edtOffsetY_->value());
    SetPrinterOffset(name, job.Offset);
    job.Copies = TestPage ? 1 : edtCopy_->value();
    job.Style = TestPage ? TSheetStyle::ssTestPage : TSheetStyle::ssPrint;
    job.Marks = {chkOutlines_->isChecked(), chkCropMarks_->isChecked()};
    job.Title = TestPage   ? QStringLiteral("Zarvello test page")
                : version_ ? QStringLiteral("Zarvello - %1").arg(version_->Name)
                           : QStringLiteral("Zarvello");
    lastJob_ = PrintSheet(printer, job);
    lblJob_->setText(lastJob_.Text());
    return lastJob_.Error;
}

void ExecutePrintVersion(QWidget* Parent, TMediaProject& Project, TMediaVersion* Active) {
    TfmPrintVersion dialog(Project, Active, Parent);
    dialog.exec();
}

void ExecutePrintVersion(QWidget* Parent, TMediaBody& Body, TMediaVersion& Version) {
    TfmPrintVersion dialog(Body, Version, Parent);
    dialog.exec();
}
