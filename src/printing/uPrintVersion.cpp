/*
 * A Qt dialog that prints label versions onto sheets of stock: a list of versions on the left, a
 * preview of the page in the middle and printer, calibration, version, sheet plan and merge
 * controls on the right. Nearly every control change ends in Refresh. Refresh previews a simple
 * job from Positions, or, when a sheet plan or a merge is active, builds a TSheetRun through
 * RunSetup and shows its first page. Print and PrintTestPage go through Run, which either sends
 * one TSheetJob through PrintSheet or hands plans and merges to PrintRunJob. PrintRunJob can split
 * a hand-turned stack into a fronts job and a backs job. The members version_, body_, origin_ and
 * project_ hold the current choice, and filling_ keeps the plan handlers from writing back while
 * FillPlan reloads the controls.
 */
#include "printing/uPrintVersion.h"

#include "base/Services.h"
#include "document/oMediaProject.h"
#include "merge/CsvReader.h"
#include "printing/PrintJob.h"
#include "printing/VersionRender.h"
#include "printing/uPoint.h"
#include "printing/uPrintPreview.h"
#include "printing/uPrinterSetup.h"
#include "undo/UndoMngr.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

// The other two constructors delegate here, so every widget and connection exists before they set
// the project, the version or the body.
TfmPrintVersion::TfmPrintVersion(QWidget* Parent) : QDialog(Parent) {
    Build();
}

TfmPrintVersion::TfmPrintVersion(TMediaProject& Project, TMediaVersion* Active, QWidget* Parent)
    : TfmPrintVersion(Parent) {
    project_ = &Project;
    auto* list = new QVBoxLayout(versionsPage_);
    list->setContentsMargins(4, 4, 4, 4);
    auto* group = new QButtonGroup(this);
    // Every label of every object is walked; each version of a printable label with a body gets
    // one button, in project order.
    for (int i = 0; i < Project.ObjectCount(); ++i) {
        const TMediaObject* item = Project.ObjectAt(i);
        for (int l = 0; l < item->LabelCount(); ++l) {
            TMediaLabel* label = item->LabelAt(l);
            // A label without a body has nowhere to print.
            if (!label->Printable || !label->Body)
                continue;
            for (int v = 0; v < label->VersionCount(); ++v) {
                // index is the slot this button stands for in both versions_ and bodies_. The two
                // vectors grow together, so one index reads the version and the body it prints on.
                const int index = int(versions_.size());
                versions_.push_back(label->VersionAt(v));
                // Only the raw pointer is kept; the label goes on holding its body.
                bodies_.push_back(label->Body.get());
                auto* b = new QToolButton(versionsPage_);
                // The index in the object name lets ChooseVersion find this button again with
                // findChild when the choice is made in code rather than by a click.
                b->setObjectName(QStringLiteral("btnVersion%1").arg(index));
                b->setText(label->VersionAt(v)->Name);
                b->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
                b->setIconSize(QSize(32, 32));
                b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
                b->setAutoRaise(true);
                b->setCheckable(true);
                b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
                // A QButtonGroup is exclusive by default, so checking one version button unchecks
                // the one checked before.
                group->addButton(b);
                list->addWidget(b);
                // The index is captured by value, so each button's lambda keeps its own slot.
                connect(b, &QToolButton::clicked, this, [this, index] { ChooseVersion(index); });
            }
        }
    }
    list->addStretch(1);
    // The version the user is working on, not whichever comes first in the project.
    const auto active = std::find(versions_.begin(), versions_.end(), Active);
    // Active is preferred if it was listed. Otherwise the first listed version is chosen, and with
    // no versions at all Refresh still runs once so the controls and preview show the empty state.
    // For example, an Active that is null or belongs to a label with no body is not found, so
    // index 0 is chosen.
    if (active != versions_.end())
        ChooseVersion(int(active - versions_.begin()));
    else if (!versions_.empty())
        ChooseVersion(0);
    else
        Refresh();
}

TfmPrintVersion::TfmPrintVersion(TMediaBody& Body, TMediaVersion& Version, QWidget* Parent)
    : TfmPrintVersion(Parent) {
    // This constructor adds no version buttons, so the Versions page stays empty and the dialog
    // works on this one version.
    version_ = &Version;
    body_ = &Body;
    lblPaperName_->setText(Version.Name);
    origin_ = ::PrintOrigin(Body);
    // The spin box needs a range of at least 1..1, so a body with no sheet places (OriginCount 0)
    // still gets a maximum of 1.
    edtStart_->setMaximum(std::max(1, Body.OriginCount()));
    Refresh();
}

// Lays out three columns: the tool box of versions, the page preview taking the spare width, and a
// panel of group boxes, tabs and Close. The connections are made only after FillPlan and
// FillPrinters, so the values these first fills set don't reach the slots.
void TfmPrintVersion::Build() {
    setObjectName(QStringLiteral("fmPrintVersion"));
    setWindowTitle(QCoreApplication::translate("Zarvello", "Printing Version"));

    ob_ = new QToolBox(this);
    ob_->setObjectName(QStringLiteral("ob"));
    ob_->setFixedWidth(145);
    versionsPage_ = new QWidget;
    versionsPage_->setObjectName(QStringLiteral("pgVersions"));
    ob_->addItem(versionsPage_, QCoreApplication::translate("Zarvello", "Versions"));

    sb_ = new TPrintPageView(this);

    auto* printer = new QGroupBox(QCoreApplication::translate("Zarvello", " Printer "), this);
    auto* pf = new QFormLayout(printer);
    cmbPrinters_ = new QComboBox(printer);
    cmbPrinters_->setObjectName(QStringLiteral("cmbPrinters"));
    cmbPrinters_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmbPrinters_->setMinimumContentsLength(14);
    lblStatus_ = new QLabel(printer);
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    auto* sbSettint = new QPushButton(QCoreApplication::translate("Zarvello", "Settings..."), printer);
    sbSettint->setObjectName(QStringLiteral("sbSettint"));
    auto* speedButton1 =
        new QPushButton(QCoreApplication::translate("Zarvello", "Page Position..."), printer);
    speedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    pf->addRow(QCoreApplication::translate("Zarvello", "Name:"), cmbPrinters_);
    pf->addRow(QCoreApplication::translate("Zarvello", "Status:"), lblStatus_);
    auto* pbuttons = new QHBoxLayout;
    pbuttons->addWidget(sbSettint);
    pbuttons->addWidget(speedButton1);
    pf->addRow(pbuttons);

    auto* calib = new QGroupBox(QCoreApplication::translate("Zarvello", " Calibration "), this);
    auto* cf = new QFormLayout(calib);
    // Shared setup for the four offset boxes: −50 to 50 mm in steps of 0.1 mm, shown to one
    // decimal.
    auto offset = [&](const char* Name) {
        auto* e = new QDoubleSpinBox(calib);
        e->setObjectName(QString::fromLatin1(Name));
        e->setRange(-50, 50);
        e->setDecimals(1);
        e->setSingleStep(0.1);
        e->setSuffix(QCoreApplication::translate("Zarvello", " mm"));
        return e;
    };
    edtOffsetX_ = offset("edtOffsetX");
    edtOffsetY_ = offset("edtOffsetY");
    auto* btnTestPage = new QPushButton(QCoreApplication::translate("Zarvello", "Print Test Page"), calib);
    btnTestPage->setObjectName(QStringLiteral("btnTestPage"));
    // Many printers shift the second side of a sheet: it has its own offsets.
    edtBackOffsetX_ = offset("edtBackOffsetX");
    edtBackOffsetY_ = offset("edtBackOffsetY");
    auto* front = new QHBoxLayout;
    front->addWidget(edtOffsetX_);
    front->addWidget(edtOffsetY_);
    auto* back = new QHBoxLayout;
    back->addWidget(edtBackOffsetX_);
    back->addWidget(edtBackOffsetY_);
    cf->addRow(QCoreApplication::translate("Zarvello", "Right, down by:"), front);
    cf->addRow(QCoreApplication::translate("Zarvello", "Backs by:"), back);
    cf->addRow(btnTestPage);

    auto* version = new QGroupBox(QCoreApplication::translate("Zarvello", " Version "), this);
    auto* vf = new QFormLayout(version);
    lblPaperName_ = new QLabel(version);
    lblPaperName_->setObjectName(QStringLiteral("lblPaperName"));
    cmbSheet_ = new QComboBox(version);
    cmbSheet_->setObjectName(QStringLiteral("cmbSheet"));
    // The current index is read back by casting it to TSheetMode, so these three entries must stay
    // in that enum's order.
    cmbSheet_->addItems({QCoreApplication::translate("Zarvello", "First position"),
                         QCoreApplication::translate("Zarvello", "Whole sheet"),
                         QCoreApplication::translate("Zarvello", "Chosen positions")});
    edtStart_ = new QSpinBox(version);
    edtStart_->setObjectName(QStringLiteral("edtStart"));
    // 1..1 until a body is known; ChooseVersion and the body constructor raise the maximum to the
    // body's place count.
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
    chkOutlines_ = new QCheckBox(QCoreApplication::translate("Zarvello", "Print outlines"), version);
    chkOutlines_->setObjectName(QStringLiteral("chkOutlines"));
    chkOutlines_->setToolTip(QCoreApplication::translate(
        "Zarvello", "The outline of each label, to check a test sheet against the stock"));
    chkCropMarks_ = new QCheckBox(QCoreApplication::translate("Zarvello", "Crop marks"), version);
    chkCropMarks_->setObjectName(QStringLiteral("chkCropMarks"));
    chkCropMarks_->setToolTip(
        QCoreApplication::translate("Zarvello", "Short lines off the corners of each label, for cutting"));
    edtCopy_ = new QSpinBox(version);
    edtCopy_->setObjectName(QStringLiteral("edtCopy"));
    // Sheet copies for a simple job. Refresh disables this box while merging, because RunSetup
    // then prints one pass and takes copies per record instead.
    edtCopy_->setRange(1, 999);
    edtCopy_->setValue(1);
    auto* sbPrint = new QPushButton(QCoreApplication::translate("Zarvello", "Print"), version);
    sbPrint->setObjectName(QStringLiteral("sbPrint"));
    sbPrint->setDefault(true);
    vf->addRow(QCoreApplication::translate("Zarvello", "Name:"), lblPaperName_);
    vf->addRow(QCoreApplication::translate("Zarvello", "Positions:"), cmbSheet_);
    vf->addRow(QCoreApplication::translate("Zarvello", "Start at:"), edtStart_);
    vf->addRow(QCoreApplication::translate("Zarvello", "Chosen:"), edtPositions_);
    vf->addRow(lblSheetError_);
    vf->addRow(lblPaperMismatch_);
    auto* marks = new QHBoxLayout;
    marks->addWidget(chkOutlines_);
    marks->addWidget(chkCropMarks_);
    vf->addRow(marks);
    vf->addRow(QCoreApplication::translate("Zarvello", "Number of copies:"), edtCopy_);
    vf->addRow(sbPrint);
    lblJob_ = new QLabel(version);
    lblJob_->setObjectName(QStringLiteral("lblJob"));
    lblJob_->setWordWrap(true);
    vf->addRow(lblJob_);

    auto* sbClose = new QPushButton(QCoreApplication::translate("Zarvello", "Close"), this);
    sbClose->setObjectName(QStringLiteral("sbClose"));

    tabSheet_ = new QTabWidget(this);
    tabSheet_->setObjectName(QStringLiteral("tabSheet"));
    // Both tabs must exist before FillPlan, which fills their combo boxes and shows or hides them.
    BuildPlan(tabSheet_);
    BuildMerge(tabSheet_);

    auto* panel = new QVBoxLayout;
    panel->addWidget(printer);
    panel->addWidget(calib);
    panel->addWidget(version);
    panel->addWidget(tabSheet_);
    panel->addStretch(1);
    panel->addWidget(sbClose, 0, Qt::AlignRight);
    auto* top = new QHBoxLayout(this);
    top->addWidget(ob_);
    top->addWidget(sb_, 1);
    top->addLayout(panel);
    // The whole page shows, whatever room the dialog leaves it.
    sb_->SetFit(true);
    resize(900, 700);

    // FillPrinters ends in PrinterChanged, which loads the offsets and paper of the chosen printer
    // into the controls and the preview.
    FillPlan();
    FillPrinters();

    connect(cmbPrinters_, &QComboBox::currentIndexChanged, this, &TfmPrintVersion::PrinterChanged);
    // The list is rebuilt only when the setup dialog reports success; a cancelled setup leaves the
    // combo box as it was.
    connect(sbSettint, &QPushButton::clicked, this, [this] {
        if (!ExecutePrinterSetup(this))
            return;
        FillPrinters();
    });
    // The point dialog edits a copy, so origin_ changes only when it is accepted.
    connect(speedButton1, &QPushButton::clicked, this, [this] {
        QPointF p = origin_;
        if (ExecutePoint(this, p))
            SetPrintOrigin(p);
    });
    // Offsets are stored under the printer's name on every edit. PrinterChanged blocks these
    // boxes' signals while it loads a printer's values, so loading never writes them back under
    // the new name.
    auto storeOffset = [this] {
        SetPrinterOffset(PrinterName(), {edtOffsetX_->value(), edtOffsetY_->value()});
    };
    connect(edtOffsetX_, &QDoubleSpinBox::valueChanged, this, storeOffset);
    connect(edtOffsetY_, &QDoubleSpinBox::valueChanged, this, storeOffset);
    auto storeBackOffset = [this] {
        SetPrinterBackOffset(PrinterName(), {edtBackOffsetX_->value(), edtBackOffsetY_->value()});
    };
    connect(edtBackOffsetX_, &QDoubleSpinBox::valueChanged, this, storeBackOffset);
    connect(edtBackOffsetY_, &QDoubleSpinBox::valueChanged, this, storeBackOffset);
    // A click on a place in the preview reaches PutVersion, which does nothing unless a sheet plan
    // is in use.
    connect(sb_->Page(), &TPrintPageBox::PositionClicked, this, &TfmPrintVersion::PutVersion);
    connect(cmbSheet_, &QComboBox::currentIndexChanged, this, &TfmPrintVersion::Refresh);
    connect(chkOutlines_, &QCheckBox::toggled, this, &TfmPrintVersion::Refresh);
    connect(chkCropMarks_, &QCheckBox::toggled, this, &TfmPrintVersion::Refresh);
    connect(edtStart_, &QSpinBox::valueChanged, this, &TfmPrintVersion::Refresh);
    connect(edtPositions_, &QLineEdit::textChanged, this, &TfmPrintVersion::Refresh);
    // An empty string means success or a cancel, such as a dismissed file dialog, so no message
    // box appears.
    auto report = [this](const QString& Error) {
        if (!Error.isEmpty())
            QMessageBox::warning(this, windowTitle(), Error);
    };
    connect(sbPrint, &QPushButton::clicked, this, [this, report] { report(Print()); });
    connect(btnTestPage, &QPushButton::clicked, this, [this, report] { report(PrintTestPage()); });
    // Close accepts the dialog.
    connect(sbClose, &QPushButton::clicked, this, &QDialog::accept);
}

void TfmPrintVersion::FillPrinters() {
    const QStringList names = PrinterChoices();
    const QString current = CurrentPrinterChoice(AppPrinter());
    // Signals are blocked while the list is rebuilt, so clear and addItems don't call
    // PrinterChanged for each passing index; it is called once at the end.
    cmbPrinters_->blockSignals(true);
    cmbPrinters_->clear();
    cmbPrinters_->addItems(names);
    const int at = int(names.indexOf(current));
    // If the printer's current choice is not in the list, the first entry is selected.
    cmbPrinters_->setCurrentIndex(at >= 0 ? at : 0);
    cmbPrinters_->blockSignals(false);
    PrinterChanged();
}

QString TfmPrintVersion::PrinterName() const {
    return cmbPrinters_->currentText();
}

void TfmPrintVersion::PrinterChanged() {
    // SelectPrinter is skipped only when the PDF entry is chosen and the printer already writes
    // PDF. For example, staying on the PDF entry keeps the printer as it is, while any real
    // printer name is always selected again.
    const QString name = PrinterName();
    // The paper belongs to the printer: read it again, or labels would be placed on the last one's.
    if (name != PdfFileEntry() || AppPrinter().outputFormat() != QPrinter::PdfFormat)
        SelectPrinter(AppPrinter(), name, AppPrinter().outputFileName());
    lblStatus_->setText(PrinterStatusText(name));
    const QPointF offset = PrinterOffset(name);
    const QPointF backOffset = PrinterBackOffset(name);
    // Each box is set with its signals blocked, so loading a printer's offsets does not trigger
    // storeOffset or storeBackOffset.
    for (auto [e, v] :
         {std::pair{edtOffsetX_, offset.x()}, std::pair{edtOffsetY_, offset.y()},
          std::pair{edtBackOffsetX_, backOffset.x()}, std::pair{edtBackOffsetY_, backOffset.y()}}) {
        e->blockSignals(true);
        e->setValue(v);
        e->blockSignals(false);
    }
    // The paper is read last, from the printer just selected.
    ReadPaper();
}

void TfmPrintVersion::ReadPaper() {
    // The preview takes the printer's paper and lays itself out again; then the label body is
    // checked against that paper.
    sb_->Page()->SetPaper(PrinterPaper(AppPrinter()));
    sb_->Layout();
    ShowPaperMismatch();
}

void TfmPrintVersion::ShowPaperMismatch() {
    // Without a body there is nothing to compare, so the text is empty and the label hidden.
    const QString text = body_ ? PaperMismatch(*body_, Paper().Size) : QString();
    lblPaperMismatch_->setText(text);
    lblPaperMismatch_->setVisible(!text.isEmpty());
}

TPaper TfmPrintVersion::Paper() const {
    return sb_->Page()->Paper();
}

void TfmPrintVersion::ChooseVersion(int Index) {
    // An index outside versions_ is ignored, so a stale index cannot select anything.
    if (Index < 0 || Index >= int(versions_.size()))
        return;
    version_ = versions_[std::size_t(Index)];
    body_ = bodies_[std::size_t(Index)];
    lblPaperName_->setText(version_->Name);
    // Each version starts from the print origin stored on its body, not from the last version's
    // origin.
    origin_ = ::PrintOrigin(*body_);
    edtStart_->setMaximum(std::max(1, body_->OriginCount()));
    // The button is checked here as well, because this is also reached from the constructor, where
    // no click checked it.
    if (auto* b = versionsPage_->findChild<QToolButton*>(QStringLiteral("btnVersion%1").arg(Index)))
        b->setChecked(true);
    // FillPlan comes before Refresh, since the plan tab, its combo boxes and the merge tab all
    // depend on the version's label.
    FillPlan();
    Refresh();
}

void TfmPrintVersion::SetPrintOrigin(QPointF P) {
    // Refresh redraws the preview with the new origin.
    origin_ = P;
    Refresh();
}

std::vector<QPointF> TfmPrintVersion::Positions(QString* Error) const {
    // Error is cleared first, so an empty string after the call means the places were read without
    // trouble.
    if (Error)
        Error->clear();
    if (!body_)
        return {};
    // The mode is the combo box index cast to TSheetMode.
    const auto mode = TSheetMode(cmbSheet_->currentIndex());
    // The page position the user set applies to the single label; a sheet keeps its own places.
    if (mode == smFirst || body_->OriginCount() == 0)
        return {origin_};
    // Otherwise the indexes from SheetPositions are turned into the body's place coordinates. With
    // smChosen but a body of 0 places, the branch above returns {origin_} and the typed list is
    // never read.
    std::vector<QPointF> out;
    for (int i : SheetPositions(mode, body_->OriginCount(), edtStart_->value(), edtPositions_->text(), Error))
        out.emplace_back(body_->OriginAt(i).X, body_->OriginAt(i).Y);
    return out;
}

void TfmPrintVersion::Refresh() {
    // Entry point for almost every control change. It sets which controls are enabled, shows the
    // sheet and paper errors, and hands the preview either a plan or merge page or plain labels at
    // positions.
    const auto mode = TSheetMode(cmbSheet_->currentIndex());
    const bool planned = UsesPlan();
    // With a plan in use the plan fixes the places, so the mode, start and chosen list are
    // disabled; start is enabled only for the whole sheet and the list only for chosen positions.
    cmbSheet_->setEnabled(!planned);
    edtStart_->setEnabled(!planned && mode == smSheet);
    edtPositions_->setEnabled(!planned && mode == smChosen);
    edtCopy_->setEnabled(!Merging());
    QString error;
    // Positions runs in every case so its error shows, although the plan or merge branch below
    // replaces that text.
    const std::vector<QPointF> positions = Positions(&error);
    lblSheetError_->setText(error);
    lblSheetError_->setVisible(!error.isEmpty());
    ShowPaperMismatch();
    if (planned || Merging()) {
        // The first sheet as it prints: the plan's versions with their names, the first records.
        TSheetRunSetup setup;
        TSheetPlan plan;
        QString why;
        std::optional<TSheetPage> page;
        // A failed setup leaves why holding its reason and page empty. Otherwise why becomes the
        // run's own error, which replaces any earlier text.
        if (RunSetup(setup, plan, &why)) {
            TSheetRun run(setup);
            if (run.Start())
                page = run.Next();
            why = run.Error();
        }
        lblSheetError_->setText(why);
        lblSheetError_->setVisible(!why.isEmpty());
        // Without a page from the run, the preview gets a default TSheetPage.
        sb_->Page()->SetPage(body_, page ? *page : TSheetPage{}, planned);
    } else {
        sb_->Page()->SetLabels(body_, version_, positions);
    }
    sb_->Layout();
}

TMediaLabel* TfmPrintVersion::Label() const {
    // Null unless the dialog has a project and a version; otherwise the label the version points
    // back to. Every plan and merge feature goes through this.
    return project_ && version_ ? version_->Label : nullptr;
}

bool TfmPrintVersion::UsesPlan() const {
    // Both a label and the checked box are needed; the box alone does nothing in a dialog without
    // a project.
    return Label() && chkPlan_->isChecked();
}

bool TfmPrintVersion::Merging() const {
    // Merging needs a project whose merge data is not empty, a version with fields to take it, and
    // the checked box; FillPlan uses the first three to show the tab.
    return project_ && !project_->Merge.Empty() && VersionHasFields(version_) && chkMerge_->isChecked();
}

void TfmPrintVersion::BuildPlan(QTabWidget* Tabs) {
    // Builds the Sheet plan tab: the plan switch, four presets with their numbers, the version a
    // click puts on a place, the counts line, the back choice and the duplex mode.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pgPlan"));
    auto* f = new QFormLayout(page);
    chkPlan_ = new QCheckBox(QCoreApplication::translate("Zarvello", "Print by the sheet plan"), page);
    chkPlan_->setObjectName(QStringLiteral("chkPlan"));
    chkPlan_->setToolTip(QCoreApplication::translate(
        "Zarvello", "A version for each position of the sheet; click a position on the "
                    "page to put the chosen version there"));
    auto button = [page](const char* Name, const QString& Text, const QString& Tip) {
        auto* b = new QPushButton(Text, page);
        b->setObjectName(QString::fromLatin1(Name));
        b->setToolTip(Tip);
        return b;
    };
    auto* btnSame = button("btnPlanSame", QCoreApplication::translate("Zarvello", "All the same"),
                           QCoreApplication::translate("Zarvello", "This version at every position"));
    auto* btnInTurn =
        button("btnPlanInTurn", QCoreApplication::translate("Zarvello", "In turn"),
               QCoreApplication::translate("Zarvello", "The label's versions one after another"));
    auto* btnEach =
        button("btnPlanEach", QCoreApplication::translate("Zarvello", "Each"),
               QCoreApplication::translate("Zarvello", "Each version as many times as set, in order"));
    auto* btnAfter =
        button("btnPlanAfter", QCoreApplication::translate("Zarvello", "After"),
               QCoreApplication::translate("Zarvello", "This version at every position after the one set"));
    edtPlanTimes_ = new QSpinBox(page);
    edtPlanTimes_->setObjectName(QStringLiteral("edtPlanTimes"));
    edtPlanTimes_->setRange(1, 999);
    // The prefix is a multiplication sign, so the box reads as "× n".
    edtPlanTimes_->setPrefix(QStringLiteral("\u00D7 "));
    edtPlanAfter_ = new QSpinBox(page);
    edtPlanAfter_->setObjectName(QStringLiteral("edtPlanAfter"));
    // 0..9999 until FillPlan caps the maximum at the body's place count.
    edtPlanAfter_->setRange(0, 9999);
    edtPlanAfter_->setPrefix(QCoreApplication::translate("Zarvello", "position "));
    auto* presets = new QGridLayout;
    presets->addWidget(btnSame, 0, 0);
    presets->addWidget(btnInTurn, 0, 1);
    presets->addWidget(btnEach, 1, 0);
    presets->addWidget(edtPlanTimes_, 1, 1);
    presets->addWidget(btnAfter, 2, 0);
    presets->addWidget(edtPlanAfter_, 2, 1);
    cmbPlanVersion_ = new QComboBox(page);
    cmbPlanVersion_->setObjectName(QStringLiteral("cmbPlanVersion"));
    cmbPlanVersion_->setToolTip(
        QCoreApplication::translate("Zarvello", "What a click on a position of the page puts there"));
    lblPlanCounts_ = new QLabel(page);
    lblPlanCounts_->setObjectName(QStringLiteral("lblPlanCounts"));
    lblPlanCounts_->setWordWrap(true);
    lblPlanNote_ = new QLabel(page);
    lblPlanNote_->setObjectName(QStringLiteral("lblPlanNote"));
    lblPlanNote_->setWordWrap(true);
    lblPlanNote_->setStyleSheet(QStringLiteral("color: #a03000"));
    cmbBack_ = new QComboBox(page);
    cmbBack_->setObjectName(QStringLiteral("cmbBack"));
    cmbBack_->setToolTip(
        QCoreApplication::translate("Zarvello", "The version printed on the back of the chosen version"));
    chkBackForAll_ = new QCheckBox(QCoreApplication::translate("Zarvello", "for every front"), page);
    chkBackForAll_->setObjectName(QStringLiteral("chkBackForAll"));
    auto* backRow = new QHBoxLayout;
    backRow->addWidget(cmbBack_, 1);
    backRow->addWidget(chkBackForAll_);
    cmbDuplex_ = new QComboBox(page);
    cmbDuplex_->setObjectName(QStringLiteral("cmbDuplex"));
    cmbDuplex_->addItems({QCoreApplication::translate("Zarvello", "Fronts only"),
                          QCoreApplication::translate("Zarvello", "Duplex, long edge"),
                          QCoreApplication::translate("Zarvello", "Duplex, short edge"),
                          QCoreApplication::translate("Zarvello", "Turn the stack, long edge"),
                          QCoreApplication::translate("Zarvello", "Turn the stack, short edge")});
    f->addRow(chkPlan_);
    f->addRow(QCoreApplication::translate("Zarvello", "Presets:"), presets);
    f->addRow(QCoreApplication::translate("Zarvello", "Click puts:"), cmbPlanVersion_);
    f->addRow(lblPlanCounts_);
    f->addRow(QCoreApplication::translate("Zarvello", "Back:"), backRow);
    f->addRow(QCoreApplication::translate("Zarvello", "Backs:"), cmbDuplex_);
    f->addRow(lblPlanNote_);
    Tabs->addTab(page, QCoreApplication::translate("Zarvello", "Sheet plan"));

    connect(chkPlan_, &QCheckBox::toggled, this, [this] {
        // The check is also set from FillPlan and ApplyPreset; filling_ makes the handler ignore
        // those, so they never create or replace a plan.
        if (filling_)
            return;
        // A plan starts as today's whole sheet of this version.
        if (UsesPlan() && Label()->Plan.Empty()) {
            // Turning the plan on with an empty plan gives the current version on each of the
            // body's places, and PlanChanged marks the project changed, refills and refreshes.
            Label()->Plan = TSheetPlan::Same(version_, body_->OriginCount());
            PlanChanged();
            return;
        }
        FillPlan();
        Refresh();
    });
    connect(btnSame, &QPushButton::clicked, this, [this] { ApplyPreset(ppSame); });
    connect(btnInTurn, &QPushButton::clicked, this, [this] { ApplyPreset(ppInTurn); });
    connect(btnEach, &QPushButton::clicked, this, [this] { ApplyPreset(ppEachTimes); });
    connect(btnAfter, &QPushButton::clicked, this, [this] { ApplyPreset(ppAfter); });
    // Writes the back choice into the label's plan. The combo data is a version index, with −1 for
    // "(none)"; it is ignored while filling_ is set or without a label.
    auto backChanged = [this] {
        TMediaLabel* label = Label();
        if (filling_ || !label)
            return;
        TMediaVersion* back = label->VersionAt(cmbBack_->currentData().toInt());
        // For every front: one back for all, and the per-front entries are dropped.
        if (chkBackForAll_->isChecked()) {
            label->Plan.BackForAll = back;
            label->Plan.Backs.clear();
        } else {
            // Leaving "for every front" hands the shared back to each version that has no entry of
            // its own before the shared back is cleared. Example: versions A, B and C with back X
            // for all; picking Y for B without the check gives A→X, B→Y, C→X.
            if (label->Plan.BackForAll) {
                // Every front keeps the back it had; only this one changes.
                for (TMediaVersion* v : label->VersionList())
                    if (!label->Plan.Backs.count(v))
                        label->Plan.Backs[v] = label->Plan.BackForAll;
                label->Plan.BackForAll = nullptr;
            }
            // The entry is written, then erased when there is no back, so the map only ever holds
            // versions that do have a back.
            label->Plan.Backs[version_] = back;
            if (!back)
                label->Plan.Backs.erase(version_);
        }
        PlanChanged();
    };
    // Both signals run the same handler, so ticking or unticking the check applies the back the
    // combo box shows.
    connect(cmbBack_, &QComboBox::currentIndexChanged, this, backChanged);
    connect(chkBackForAll_, &QCheckBox::toggled, this, backChanged);
    // The duplex mode only changes what RunSetup reads, so a refresh is all it needs.
    connect(cmbDuplex_, &QComboBox::currentIndexChanged, this, &TfmPrintVersion::Refresh);
}

void TfmPrintVersion::BuildMerge(QTabWidget* Tabs) {
    // Builds the Merge tab: the switch, the record range, copies per record or from a column, and
    // collation.
    pgMerge_ = new QWidget;
    pgMerge_->setObjectName(QStringLiteral("pgMerge"));
    auto* f = new QFormLayout(pgMerge_);
    chkMerge_ = new QCheckBox(QCoreApplication::translate("Zarvello", "One label per record"), pgMerge_);
    chkMerge_->setObjectName(QStringLiteral("chkMerge"));
    // On by default, so a project with merge data merges as soon as the tab is shown.
    chkMerge_->setChecked(true);
    auto spin = [this](const char* Name, int Min, int Max, int Value) {
        auto* e = new QSpinBox(pgMerge_);
        e->setObjectName(QString::fromLatin1(Name));
        e->setRange(Min, Max);
        e->setValue(Value);
        return e;
    };
    edtFirstRecord_ = spin("edtFirstRecord", 1, 999999999, 1);
    // 0 shows as "the last"; RunSetup turns 0 into −1 for the run.
    edtLastRecord_ = spin("edtLastRecord", 0, 999999999, 0);
    edtLastRecord_->setSpecialValueText(QCoreApplication::translate("Zarvello", "the last"));
    edtRecordCopies_ = spin("edtRecordCopies", 1, 999, 1);
    chkCollate_ = new QCheckBox(QCoreApplication::translate("Zarvello", "Collated (A B C A B C)"), pgMerge_);
    chkCollate_->setObjectName(QStringLiteral("chkCollate"));
    cmbCopiesColumn_ = new QComboBox(pgMerge_);
    cmbCopiesColumn_->setObjectName(QStringLiteral("cmbCopiesColumn"));
    lblMerge_ = new QLabel(pgMerge_);
    lblMerge_->setObjectName(QStringLiteral("lblMerge"));
    lblMerge_->setWordWrap(true);
    auto* range = new QHBoxLayout;
    range->addWidget(edtFirstRecord_);
    range->addWidget(new QLabel(QCoreApplication::translate("Zarvello", "to"), pgMerge_));
    range->addWidget(edtLastRecord_);
    f->addRow(chkMerge_);
    f->addRow(QCoreApplication::translate("Zarvello", "Records:"), range);
    f->addRow(QCoreApplication::translate("Zarvello", "Copies of each:"), edtRecordCopies_);
    f->addRow(QCoreApplication::translate("Zarvello", "Copies from:"), cmbCopiesColumn_);
    f->addRow(chkCollate_);
    f->addRow(lblMerge_);
    Tabs->addTab(pgMerge_, QCoreApplication::translate("Zarvello", "Merge"));
    for (QSpinBox* e : {edtFirstRecord_, edtLastRecord_, edtRecordCopies_})
        connect(e, &QSpinBox::valueChanged, this, &TfmPrintVersion::Refresh);
    connect(chkMerge_, &QCheckBox::toggled, this, &TfmPrintVersion::Refresh);
    connect(chkCollate_, &QCheckBox::toggled, this, &TfmPrintVersion::Refresh);
    connect(cmbCopiesColumn_, &QComboBox::currentIndexChanged, this, [this] {
        // Index 0 is "(the number above)". Once a column is chosen the copies come from it and the
        // spin box is disabled; ≤ 0 also covers an empty combo box at −1.
        edtRecordCopies_->setEnabled(cmbCopiesColumn_->currentIndex() <= 0);
        Refresh();
    });
}

void TfmPrintVersion::FillPlan() {
    // filling_ stays set for the whole refill, so the plan handlers ignore every change made here;
    // it is cleared at the very end.
    filling_ = true;
    TMediaLabel* label = Label();
    // The tab widget shows only when there is a label to plan for.
    tabSheet_->setVisible(label != nullptr);
    cmbPlanVersion_->clear();
    cmbBack_->clear();
    // "(none)" sits at index 0 with data −1, so each version in the back list is one place further
    // down than in the plan list.
    cmbBack_->addItem(QCoreApplication::translate("Zarvello", "(none)"), -1);
    if (label) {
        for (int i = 0; i < label->VersionCount(); ++i) {
            cmbPlanVersion_->addItem(label->VersionAt(i)->Name, i);
            cmbBack_->addItem(label->VersionAt(i)->Name, i);
        }
        // Data −1 at the end lets a click mark a place as used, with no version printed there.
        cmbPlanVersion_->addItem(QCoreApplication::translate("Zarvello", "(none: a used position)"), -1);
        const std::vector<TMediaVersion*> list = label->VersionList();
        const auto self = std::find(list.begin(), list.end(), version_);
        // The current version is preselected by its place in VersionList; a version not found
        // there falls back to the first entry.
        cmbPlanVersion_->setCurrentIndex(self != list.end() ? int(self - list.begin()) : 0);
        // A label that already has a plan turns the check on; filling_ keeps the toggled handler
        // from acting on it.
        if (!chkPlan_->isChecked() && !label->Plan.Empty())
            chkPlan_->setChecked(true);
        // FittedPlan also fills planNote_, which is shown below for both branches.
        const TSheetPlan plan = FittedPlan(*label, &planNote_);
        const TMediaVersion* back = plan.BackOf(version_);
        const std::vector<TMediaVersion*> versions = label->VersionList();
        const auto at = std::find(versions.begin(), versions.end(), back);
        // Plus one for the "(none)" entry. Example: a back that is the third version gives index
        // 3; no back, or one not in the list, gives 0.
        cmbBack_->setCurrentIndex(back && at != versions.end() ? int(at - versions.begin()) + 1 : 0);
        // The check reads as set only when there is a shared back and no per-front entries.
        chkBackForAll_->setChecked(plan.BackForAll && plan.Backs.empty());
        // The "after" position can't go past the body's place count; without a body the maximum is
        // 0.
        edtPlanAfter_->setMaximum(std::max(0, body_ ? body_->OriginCount() : 0));
        // The counts of each version the sheet prints.
        QStringList counts;
        // Versions the plan does not place are left out, so a plan that places nothing gives "The
        // plan prints nothing." Otherwise it reads, for example, "A sheet prints 3 × A, 2 × B."
        for (const TMediaVersion* v : versions)
            if (const auto n = plan.Counts(); n.count(v))
                counts << QStringLiteral("%1 \u00D7 %2").arg(n.at(v)).arg(v->Name);
        lblPlanCounts_->setText(counts.isEmpty()
                                    ? QCoreApplication::translate("Zarvello", "The plan prints nothing.")
                                    : QCoreApplication::translate("Zarvello", "A sheet prints %1.")
                                          .arg(counts.join(QStringLiteral(", "))));
    } else {
        planNote_.clear();
        lblPlanCounts_->clear();
    }
    lblPlanNote_->setText(planNote_);
    lblPlanNote_->setVisible(!planNote_.isEmpty());
    // These controls follow UsesPlan; the plan check and the preset buttons stay enabled.
    for (QWidget* w : std::initializer_list<QWidget*>{cmbPlanVersion_, cmbBack_, chkBackForAll_, cmbDuplex_,
                                                      edtPlanTimes_, edtPlanAfter_, lblPlanCounts_})
        w->setEnabled(UsesPlan());
    // Merging: offered when the project has data and the version has fields to take it.
    const bool canMerge = project_ && !project_->Merge.Empty() && VersionHasFields(version_);
    tabSheet_->setTabVisible(tabSheet_->indexOf(pgMerge_), canMerge);
    if (canMerge) {
        // The chosen column is kept across refills by its text; findText gives −1 for a column
        // that is gone, and the max turns that into index 0.
        const QString current = cmbCopiesColumn_->currentText();
        cmbCopiesColumn_->clear();
        cmbCopiesColumn_->addItem(QCoreApplication::translate("Zarvello", "(the number above)"));
        // The data file is opened again on every fill to read its column names. If it won't open
        // or the reader won't start, only "(the number above)" is listed.
        QFile data(project_->Merge.Path(project_->FileName));
        if (data.open(QIODevice::ReadOnly)) {
            TCsvReader reader(data, project_->Merge.Options);
            if (reader.Start())
                cmbCopiesColumn_->addItems(reader.Columns());
        }
        cmbCopiesColumn_->setCurrentIndex(std::max(0, cmbCopiesColumn_->findText(current)));
        lblMerge_->setText(QCoreApplication::translate(
                               "Zarvello", "Records of %1, from the start position on the first sheet.")
                               .arg(QFileInfo(project_->Merge.FileName).fileName()));
        // Records go onto whole sheets: one label a page is seldom what a merge is for.
        if (body_ && body_->OriginCount() > 1 && cmbSheet_->currentIndex() == smFirst)
            cmbSheet_->setCurrentIndex(smSheet);
    }
    // Cleared only after every control is set, so later changes reach the handlers again.
    filling_ = false;
}

void TfmPrintVersion::PlanChanged() {
    // The plan belongs to the project: it is saved with it, so the project is changed.
    if (Services().UndoMngr)
        Services().UndoMngr->ChangedWithoutUndo({ckProject});
    FillPlan();
    Refresh();
}

void TfmPrintVersion::ApplyPreset(TPlanPreset Preset) {
    // Does nothing without a label or a body. Each preset is built for the body's place count n.
    TMediaLabel* label = Label();
    if (!label || !body_)
        return;
    const int n = body_->OriginCount();
    TSheetPlan plan;
    switch (Preset) {
    case ppSame:
        plan = TSheetPlan::Same(version_, n);
        break;
    case ppInTurn:
        plan = TSheetPlan::InTurn(label->VersionList(), n);
        break;
    case ppEachTimes:
        plan = TSheetPlan::EachTimes(label->VersionList(), edtPlanTimes_->value(), n);
        break;
    case ppAfter:
        plan = TSheetPlan::After(version_, edtPlanAfter_->value(), n);
        break;
    }
    // The backs stay: a preset lays out the fronts.
    plan.Backs = label->Plan.Backs;
    plan.BackForAll = label->Plan.BackForAll;
    label->Plan = std::move(plan);
    // The check is set under filling_, so the toggled handler does not replace the new plan with
    // the whole-sheet default.
    filling_ = true;
    chkPlan_->setChecked(true);
    filling_ = false;
    PlanChanged();
}

void TfmPrintVersion::PutVersion(int Position) {
    TMediaLabel* label = Label();
    // Ignored unless a plan is in use and the position is one of the body's places, 0 to
    // OriginCount − 1.
    if (!UsesPlan() || !label || !body_ || Position < 0 || Position >= body_->OriginCount())
        return;
    // The plan is fitted to the place count before Fronts is indexed by Position.
    label->Plan.Fit(body_->OriginCount());
    // The combo box data picks the version, with −1 for the "(none: a used position)" entry.
    label->Plan.Fronts[std::size_t(Position)] = label->VersionAt(cmbPlanVersion_->currentData().toInt());
    PlanChanged();
}

bool TfmPrintVersion::RunSetup(TSheetRunSetup& Setup, TSheetPlan& Plan, QString* Error) const {
    if (!body_) {
        *Error = QCoreApplication::translate("Zarvello", "The label has no body to print on.");
        return false;
    }
    // Setup is reset first, so nothing from an earlier call carries over.
    Setup = {};
    Setup.Body = body_;
    Setup.Paper = Paper();
    Setup.Version = version_;
    Setup.Sheets = edtCopy_->value();
    const auto mode = TSheetMode(cmbSheet_->currentIndex());
    if (UsesPlan()) {
        Plan = FittedPlan(*Label());
        Setup.Plan = &Plan;
        // Index 0, fronts only, keeps the default from the reset above; 1 and 2 are duplex, 3 and
        // 4 are the turned stack.
        switch (cmbDuplex_->currentIndex()) {
        case 1:
        case 2:
            Setup.Backs = TBackSides::bsDuplex;
            break;
        case 3:
        case 4:
            Setup.Backs = TBackSides::bsTurnStack;
            break;
        default:
            break;
        }
        // Odd indexes, 1 and 3, are long edge, and even ones are short edge. For index 0 the short
        // edge is set, but no backs are printed.
        Setup.Flip = cmbDuplex_->currentIndex() % 2 == 0 ? TDuplexFlip::dfShortEdge : TDuplexFlip::dfLongEdge;
    }
    // MergeSetup fills the merge side of Setup first; the places and the record choice below are
    // set after it.
    if (Merging()) {
        MergeSetup(*project_, *version_, Setup);
        if (!UsesPlan() && mode == smSheet) {
            // Records fill the whole sheet from the start position on; the next sheets are whole.
            Setup.Places.clear();
            // Whole-sheet merging lists every place of the body, and the start position tells the
            // run where on the first sheet the records begin.
            for (int i = 0; i < body_->OriginCount(); ++i)
                Setup.Places.emplace_back(body_->OriginAt(i).X, body_->OriginAt(i).Y);
            Setup.Choice.StartPosition = edtStart_->value();
        } else if (!UsesPlan()) {
            Setup.Places = Positions(Error);
        }
        Setup.Choice.First = edtFirstRecord_->value();
        // 0, shown as "the last", becomes −1.
        Setup.Choice.Last = edtLastRecord_->value() > 0 ? edtLastRecord_->value() : -1;
        Setup.Choice.Copies = edtRecordCopies_->value();
        Setup.Choice.Collate = chkCollate_->isChecked();
        // Index 0 means the number in the copies box; any other entry names the column to read
        // copies from.
        if (cmbCopiesColumn_->currentIndex() > 0)
            Setup.Choice.CopiesColumn = cmbCopiesColumn_->currentText();
        // A merge always makes one pass over the records; the copies box, disabled by Refresh, is
        // not used.
        Setup.Sheets = 1;
    } else if (!UsesPlan()) {
        Setup.Places = Positions(Error);
    }
    // With a plan and no merge, Positions is not called, so the result depends only on what Error
    // held on entry.
    return Error->isEmpty();
}

// File is empty for a real printer and holds the PDF path otherwise. An empty return means done or
// cancelled; anything else is the error to show.
QString TfmPrintVersion::PrintRunJob(const QString& File) {
    TSheetRunSetup setup;
    TSheetPlan plan;
    QString error;
    if (!RunSetup(setup, plan, &error))
        return error;
    QPrinter& printer = AppPrinter();
    SelectPrinter(printer, PrinterName(), File);
    // The stack turned by hand on a printer: the fronts as one job, the backs as another once the
    // user has turned it. A file holds both, fronts first.
    const bool turn = setup.Backs == TBackSides::bsTurnStack && !printer.printerName().isEmpty() &&
                      printer.outputFormat() != QPrinter::PdfFormat && plan.HasBacks();
    // For a turned stack the first run prints fronts only; the backs are a second run once the
    // user agrees.
    if (turn)
        setup.Backs = TBackSides::bsNone;
    // A range of 0..0 gives a busy bar. It is window-modal and appears only if printing lasts
    // longer than 400 ms.
    QProgressDialog progress(QCoreApplication::translate("Zarvello", "Printing\u2026"),
                             QCoreApplication::translate("Zarvello", "Cancel"), 0, 0, this);
    progress.setObjectName(QStringLiteral("dlgProgress"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(400);
    TRunJob job;
    job.Offset = QPointF(edtOffsetX_->value(), edtOffsetY_->value());
    job.BackOffset = QPointF(edtBackOffsetX_->value(), edtBackOffsetY_->value());
    job.Marks = {chkOutlines_->isChecked(), chkCropMarks_->isChecked()};
    job.Title = version_ ? QStringLiteral("Zarvello - %1").arg(version_->Name) : QStringLiteral("Zarvello");
    // Long runs keep the window alive and can be stopped between sheets.
    job.Progress = [&progress](int Pages, qint64 Labels) {
        progress.setLabelText(
            QCoreApplication::translate("Zarvello", "Sheet %1, %2 labels\u2026").arg(Pages).arg(Labels));
        // Events are processed on each report, so the window keeps redrawing; returning false once
        // Cancel is pressed stops the run.
        QApplication::processEvents();
        return !progress.wasCanceled();
    };
    // The offsets sent with the job are stored for this printer.
    SetPrinterOffset(PrinterName(), job.Offset);
    SetPrinterBackOffset(PrinterName(), job.BackOffset);
    bool cancelled = false;
    {
        // The fronts run lives only inside this block, long enough for its warnings to be read
        // into the job text.
        TSheetRun run(setup);
        lastJob_ = PrintRun(printer, run, job, &cancelled);
        const QStringList warnings = run.Warnings();
        lblJob_->setText(cancelled ? QCoreApplication::translate("Zarvello", "Cancelled; nothing was sent.")
                                   : (QStringList{lastJob_.Text()} + warnings).join(QLatin1Char(' ')));
    }
    // A cancel returns an empty string, so no message box appears; an error, or a job without a
    // turned stack, ends here.
    if (cancelled || !lastJob_.Error.isEmpty() || !turn)
        return cancelled ? QString() : lastJob_.Error;
    const QString ask =
        setup.Flip == TDuplexFlip::dfLongEdge
            ? QCoreApplication::translate(
                  "Zarvello", "When the fronts are printed, turn the stack over around its long edge "
                              "and put it back into the printer as it came out. Then print the backs.")
            : QCoreApplication::translate(
                  "Zarvello", "When the fronts are printed, turn the stack over around its short edge "
                              "and put it back into the printer as it came out. Then print the backs.");
    // AskTurnStack is used when set, and otherwise a message box asks. Declining returns empty
    // with the fronts already printed.
    const bool go = AskTurnStack
                        ? AskTurnStack(ask)
                        : QMessageBox::information(this, windowTitle(), ask,
                                                   QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
    if (!go)
        return {};
    // The same setup runs again, now for the backs alone.
    setup.Backs = TBackSides::bsTurnStack;
    setup.BacksOnly = true;
    TSheetRun backs(setup);
    // The backs job is titled after the fronts job, with "(backs)" added.
    job.Title = QCoreApplication::translate("Zarvello", "%1 (backs)").arg(job.Title);
    lastJob_ = PrintRun(printer, backs, job, &cancelled);
    lblJob_->setText(cancelled
                         ? QCoreApplication::translate("Zarvello", "Cancelled; the backs were not sent.")
                         : lastJob_.Text());
    return cancelled ? QString() : lastJob_.Error;
}

QString TfmPrintVersion::Print() {
    return Run(false);
}

QString TfmPrintVersion::PrintTestPage() {
    return Run(true);
}

QString TfmPrintVersion::Run(bool TestPage) {
    // Errors from the places stop the print before a file is asked for or anything is sent.
    QString error;
    std::vector<QPointF> positions = Positions(&error);
    if (!error.isEmpty())
        return error;
    // In first-position mode a test page is widened to every place of the body, or to origin_ when
    // the body has none.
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
        // A stored pdfFile_ is used as it is; otherwise the user picks a file, and a cancelled
        // dialog returns empty with nothing printed.
        file = pdfFile_;
        if (file.isEmpty())
            file = QFileDialog::getSaveFileName(this, PdfFileEntry(), QString(),
                                                QCoreApplication::translate("Zarvello", "PDF files (*.pdf)"));
        if (file.isEmpty())
            return {};
    }
    // Plans and merges go to the run path only for a real print; a test page always takes the
    // simple path below.
    if (!TestPage && (UsesPlan() || Merging()))
        return PrintRunJob(file);
    QPrinter& printer = AppPrinter();
    SelectPrinter(printer, name, file);
    TSheetJob job;
    job.Body = body_;
    // A test page has no version, a single copy and the test style; the back offsets play no part
    // in this path.
    job.Version = TestPage ? nullptr : version_;
    job.Positions = positions;
    job.Offset = QPointF(edtOffsetX_->value(), edtOffsetY_->value());
    SetPrinterOffset(name, job.Offset);
    job.Copies = TestPage ? 1 : edtCopy_->value();
    job.Style = TestPage ? TSheetStyle::ssTestPage : TSheetStyle::ssPrint;
    job.Marks = {chkOutlines_->isChecked(), chkCropMarks_->isChecked()};
    job.Title = TestPage   ? QCoreApplication::translate("Zarvello", "Zarvello test page")
                : version_ ? QStringLiteral("Zarvello - %1").arg(version_->Name)
                           : QStringLiteral("Zarvello");
    // The result is kept in lastJob_, and its text is shown under the Print button.
    lastJob_ = PrintSheet(printer, job);
    lblJob_->setText(lastJob_.Text());
    return lastJob_.Error;
}

void ExecutePrintVersion(QWidget* Parent, TMediaProject& Project, TMediaVersion* Active) {
    // Runs the dialog modally for a project, starting on Active when it is one of the listed
    // versions.
    TfmPrintVersion dialog(Project, Active, Parent);
    dialog.exec();
}

void ExecutePrintVersion(QWidget* Parent, TMediaBody& Body, TMediaVersion& Version) {
    // Runs the dialog modally for one version on the given body.
    TfmPrintVersion dialog(Body, Version, Parent);
    dialog.exec();
}
