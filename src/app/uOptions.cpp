#include "app/uOptions.h"

#include "base/Config.h"
#include "wizard/ColorButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The unit entries: "Metrics" stands for millimetres; inches have no entry of their own, so a stored
// inch setting shows no entry and is left as it is.
constexpr std::int8_t UnitMillimetre = 6;
constexpr std::int8_t UnitInch = 4;

QCheckBox* NewCheck(QWidget* Parent, const QString& Caption, const char* Name) {
    auto* box = new QCheckBox(Caption, Parent);
    box->setObjectName(QString::fromLatin1(Name));
    return box;
}

QSpinBox* NewSpin(QWidget* Parent, const char* Name, int Min, int Max) {
    auto* spin = new QSpinBox(Parent);
    spin->setObjectName(QString::fromLatin1(Name));
    spin->setRange(Min, Max);
    return spin;
}

TSwatchButton* NewColor(QWidget* Parent, const char* Name) {
    auto* button = new TSwatchButton(Parent);
    button->setObjectName(QString::fromLatin1(Name));
    return button;
}

QPushButton* NewButton(QWidget* Parent, const QString& Caption, const char* Name) {
    auto* button = new QPushButton(Caption, Parent);
    button->setObjectName(QString::fromLatin1(Name));
    return button;
}

} // namespace

TfmOptions::TfmOptions(QWidget* parent, TConfig& Config, std::function<void()> Apply)
    : QDialog(parent), config_(Config), apply_(std::move(Apply)) {
    setObjectName(QStringLiteral("fmOptions"));
    setProperty("helpTopic", QStringLiteral("options"));
    setWindowTitle(QStringLiteral("Options"));
    pcOptions = new QTabWidget(this);
    pcOptions->setObjectName(QStringLiteral("pcOptions"));

    // General
    auto* general = new QWidget(pcOptions);
    general->setObjectName(QStringLiteral("tsGeneral"));
    auto* unitLabel = new QLabel(QStringLiteral("Units:"), general);
    cmbUnitType = new QComboBox(general);
    cmbUnitType->setObjectName(QStringLiteral("cmbUnitType"));
    cmbUnitType->addItem(QStringLiteral("Metrics"));
    auto* nudgeLabel = new QLabel(QStringLiteral("Nudge Step:"), general);
    // Neither is offered to the user: nothing reads them yet.
    edtNudgeStep = NewSpin(general, "edtNudgeStep", 1, 100);
    edtNudgeStep->setValue(3);
    for (QWidget* w : std::initializer_list<QWidget*>{unitLabel, cmbUnitType, nudgeLabel, edtNudgeStep})
        w->setVisible(false);

    auto* save = new QGroupBox(QStringLiteral("Save"), general);
    chkBackupAuto = NewCheck(save, QStringLiteral("Auto save every"), "chkBackupAuto");
    edtBackupTime = NewSpin(save, "edtBackupTime", 0, 999);
    // 0 is a choice, not a mistake: it says so in the box.
    edtBackupTime->setSpecialValueText(QStringLiteral("never"));
    edtBackupTime->setToolTip(QStringLiteral("Minutes between automatic saves; 0 turns them off"));
    chkBackupSave = NewCheck(save, QStringLiteral("Make backup on save"), "chkBackupSave");
    auto* saveLayout = new QGridLayout(save);
    saveLayout->addWidget(chkBackupAuto, 0, 0);
    saveLayout->addWidget(edtBackupTime, 0, 1);
    saveLayout->addWidget(new QLabel(QStringLiteral("minutes"), save), 0, 2);
    saveLayout->addWidget(chkBackupSave, 1, 0, 1, 3);
    saveLayout->setColumnStretch(3, 1);
    chkStartWizard = NewCheck(general, QStringLiteral("Launch Wizard on startup"), "chkStartWizard");
    auto* undoLabel = new QLabel(QStringLiteral("Undo steps:"), general);
    edtUndoLevels = NewSpin(general, "edtUndoLevels", 1, 10000);
    edtUndoLevels->setToolTip(QStringLiteral("How many changes Undo can take back"));

    auto* generalLayout = new QGridLayout(general);
    generalLayout->addWidget(unitLabel, 0, 0);
    generalLayout->addWidget(cmbUnitType, 0, 1);
    generalLayout->addWidget(nudgeLabel, 1, 0);
    generalLayout->addWidget(edtNudgeStep, 1, 1);
    generalLayout->addWidget(save, 2, 0, 1, 3);
    generalLayout->addWidget(chkStartWizard, 3, 0, 1, 3);
    generalLayout->addWidget(undoLabel, 4, 0);
    generalLayout->addWidget(edtUndoLevels, 4, 1);
    generalLayout->setRowStretch(5, 1);
    generalLayout->setColumnStretch(2, 1);
    pcOptions->addTab(general, QStringLiteral("General"));

    // Grid and Guidlines
    auto* gridPage = new QWidget(pcOptions);
    gridPage->setObjectName(QStringLiteral("tsGrid"));
    auto* grid = new QGroupBox(QStringLiteral("Grid"), gridPage);
    chkShowGrid = NewCheck(grid, QStringLiteral("Show grid"), "chkShowGrid");
    chkSnapGrid = NewCheck(grid, QStringLiteral("Snap to grid"), "chkSnapGrid");
    // A grid step below one millimetre would fill a window with lines; a step beyond the largest
    // label would never show.
    edtWidthGrid = NewSpin(grid, "edtWidthGrid", 1, 1000);
    edtHeightGrid = NewSpin(grid, "edtHeightGrid", 1, 1000);
    cmbColorGrid = NewColor(grid, "cmbColorGrid");
    auto* gridLayout = new QGridLayout(grid);
    gridLayout->addWidget(chkShowGrid, 0, 0, 1, 2);
    gridLayout->addWidget(chkSnapGrid, 1, 0, 1, 2);
    gridLayout->addWidget(new QLabel(QStringLiteral("Width:"), grid), 2, 0);
    gridLayout->addWidget(edtWidthGrid, 2, 1);
    gridLayout->addWidget(new QLabel(QStringLiteral("Hight:"), grid), 3, 0);
    gridLayout->addWidget(edtHeightGrid, 3, 1);
    gridLayout->addWidget(new QLabel(QStringLiteral("Color:"), grid), 4, 0);
    gridLayout->addWidget(cmbColorGrid, 4, 1);

    auto* guides = new QGroupBox(QStringLiteral("Guidelines"), gridPage);
    chkShowGuidlines = NewCheck(guides, QStringLiteral("Show guidelines"), "chkShowGuidlines");
    chkSnapGuidlines = NewCheck(guides, QStringLiteral("Snap to guidelines"), "chkSnapGuidlines");
    cmbColorGuidlines = NewColor(guides, "cmbColorGuidlines");
    auto* guidesLayout = new QGridLayout(guides);
    guidesLayout->addWidget(chkShowGuidlines, 0, 0, 1, 2);
    guidesLayout->addWidget(chkSnapGuidlines, 1, 0, 1, 2);
    guidesLayout->addWidget(new QLabel(QStringLiteral("Color:"), guides), 2, 0);
    guidesLayout->addWidget(cmbColorGuidlines, 2, 1);
    guidesLayout->setRowStretch(3, 1);

    edtPricision = NewSpin(gridPage, "edtPricision", 0, 10);
    chkShowRulers = NewCheck(gridPage, QStringLiteral("Show rulers"), "chkShowRulers");
    btnRestore = NewButton(gridPage, QStringLiteral("Restore Default"), "btnRestore");

    auto* gridPageLayout = new QGridLayout(gridPage);
    gridPageLayout->addWidget(grid, 0, 0);
    gridPageLayout->addWidget(guides, 0, 1);
    auto* precision = new QHBoxLayout;
    precision->addWidget(new QLabel(QStringLiteral("Precision:"), gridPage));
    precision->addWidget(edtPricision);
    precision->addStretch(1);
    gridPageLayout->addLayout(precision, 1, 0);
    gridPageLayout->addWidget(chkShowRulers, 2, 0);
    gridPageLayout->addWidget(btnRestore, 2, 1, Qt::AlignRight);
    gridPageLayout->setRowStretch(3, 1);
    pcOptions->addTab(gridPage, QStringLiteral("Grid and Guidelines"));

    // Web: kept for the day it does something, not shown.
    auto* web = new QWidget(pcOptions);
    web->setObjectName(QStringLiteral("tsWeb"));
    auto* lvWeb = new QTreeWidget(web);
    lvWeb->setObjectName(QStringLiteral("lvWeb"));
    lvWeb->setHeaderLabels({QStringLiteral("URL"), QStringLiteral("Description")});
    auto* webButtons = new QVBoxLayout;
    for (const char* caption : {"New", "Modify", "Delete", "Set Default"})
        webButtons->addWidget(new QPushButton(QString::fromLatin1(caption), web));
    webButtons->addStretch(1);
    auto* webLayout = new QHBoxLayout(web);
    webLayout->addWidget(lvWeb, 1);
    webLayout->addLayout(webButtons);
    pcOptions->setTabVisible(pcOptions->addTab(web, QStringLiteral("Web")), false);

    btnOK = NewButton(this, QStringLiteral("OK"), "btnOK");
    btnOK->setDefault(true);
    btnCancel = NewButton(this, QStringLiteral("Cancel"), "btnCancel");
    btnApply = NewButton(this, QStringLiteral("Apply"), "btnApply");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnApply);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pcOptions, 1);
    layout->addLayout(buttons);

    connect(btnOK, &QPushButton::clicked, this, [this] {
        StoreControls();
        accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnApply, &QPushButton::clicked, this, &TfmOptions::btnApplyClick);
    connect(btnRestore, &QPushButton::clicked, this, &TfmOptions::RestoreDefault);

    LoadControls();
    setFixedSize(sizeHint());
}

void TfmOptions::LoadControls() {
    const TConfig& c = config_;
    cmbUnitType->setCurrentIndex(c.UnitType == UnitMillimetre ? 0 : -1);
    edtNudgeStep->setValue(c.NudgeStep);
    chkBackupAuto->setChecked(c.BackupAuto);
    edtBackupTime->setValue(c.BackupTime);
    chkBackupSave->setChecked(c.BackupSave);
    chkStartWizard->setChecked(c.StartWizard);
    edtUndoLevels->setValue(c.UndoLevels);
    chkShowGrid->setChecked(c.ShowGrid);
    chkSnapGrid->setChecked(c.SnapGrid);
    edtWidthGrid->setValue(c.WidthGrid);
    edtHeightGrid->setValue(c.HeightGrid);
    cmbColorGrid->SetColor(c.ColorGrid);
    chkShowGuidlines->setChecked(c.ShowGuidlines);
    chkSnapGuidlines->setChecked(c.SnapGuidlines);
    cmbColorGuidlines->SetColor(c.ColorGuidlines);
    edtPricision->setValue(c.Pricision);
    chkShowRulers->setChecked(c.ShowRulers);
}

void TfmOptions::StoreControls() {
    TConfig& c = config_;
    if (cmbUnitType->currentIndex() == 0)
        c.UnitType = UnitMillimetre;
    else if (cmbUnitType->currentIndex() == 1)
        c.UnitType = UnitInch;
    c.NudgeStep = edtNudgeStep->value();
    c.BackupAuto = chkBackupAuto->isChecked();
    c.BackupTime = edtBackupTime->value();
    c.BackupSave = chkBackupSave->isChecked();
    c.StartWizard = chkStartWizard->isChecked();
    c.UndoLevels = edtUndoLevels->value();
    c.ShowGrid = chkShowGrid->isChecked();
    c.SnapGrid = chkSnapGrid->isChecked();
    c.WidthGrid = edtWidthGrid->value();
    c.HeightGrid = edtHeightGrid->value();
    c.ColorGrid = cmbColorGrid->Color();
    c.ShowGuidlines = chkShowGuidlines->isChecked();
    c.SnapGuidlines = chkSnapGuidlines->isChecked();
    c.ColorGuidlines = cmbColorGuidlines->Color();
    c.Pricision = edtPricision->value();
    c.ShowRulers = chkShowRulers->isChecked();
}

void TfmOptions::RestoreDefault() {
    for (QCheckBox* box : {chkShowGrid, chkSnapGrid, chkShowGuidlines, chkSnapGuidlines, chkShowRulers})
        box->setChecked(false);
    edtWidthGrid->setValue(10);
    edtHeightGrid->setValue(10);
    cmbColorGrid->SetColor(0);
    cmbColorGuidlines->SetColor(0);
    edtPricision->setValue(2);
}

void TfmOptions::btnApplyClick() {
    StoreControls();
    if (apply_)
        apply_();
}

bool ExecuteOptions(QWidget* Parent, TConfig& Config, std::function<void()> Apply) {
    TfmOptions dialog(Parent, Config, std::move(Apply));
    return dialog.exec() == QDialog::Accepted;
}
