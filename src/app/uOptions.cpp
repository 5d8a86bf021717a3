/*
 * Builds and runs a modal options dialog that edits a caller's TConfig in place. The constructor
 * builds two visible tabs and one hidden tab and wires the buttons. It then calls LoadControls to
 * copy the config into the widgets and fixes the dialog's size. StoreControls copies the widgets
 * back into the same TConfig; OK runs it before accept, and Apply runs it before the optional
 * callback. Cancel writes nothing, but earlier Apply writes stay in the config. RestoreDefault
 * changes only widgets, so nothing it sets reaches the config until OK or Apply.
 */
#include "app/uOptions.h"

#include "base/Config.h"
#include "wizard/ColorButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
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

#include <algorithm>

namespace {

// The unit entries: "Metrics" stands for millimetres; inches have no entry of their own, so a stored
// inch setting shows no entry and is left as it is.
constexpr std::int8_t UnitMillimetre = 6;
constexpr std::int8_t UnitInch = 4;

// Each helper creates a widget owned by Parent through Qt's parent-child ownership, so the dialog
// never deletes these controls itself. The object name makes each control reachable by name
// through findChild.
QCheckBox* NewCheck(QWidget* Parent, const QString& Caption, const char* Name) {
    auto* box = new QCheckBox(Caption, Parent);
    box->setObjectName(QString::fromLatin1(Name));
    return box;
}

// The range is set before any value, so a later out-of-range setValue is clamped by QSpinBox. For
// example, a stored UndoLevels of 0 shows as 1, and StoreControls would then write 1 back.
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

// Config is held by reference, so the caller's TConfig must outlive the dialog. Apply is moved in
// and may be empty.
TfmOptions::TfmOptions(QWidget* parent, TConfig& Config, std::function<void()> Apply)
    : QDialog(parent), config_(Config), apply_(std::move(Apply)) {
    setObjectName(QStringLiteral("fmOptions"));
    // This is a dynamic Qt property read by name from elsewhere; nothing in this dialog reads it.
    setProperty("helpTopic", QStringLiteral("options"));
    setWindowTitle(QCoreApplication::translate("Zarvello", "Options"));
    pcOptions = new QTabWidget(this);
    pcOptions->setObjectName(QStringLiteral("pcOptions"));

    // General
    auto* general = new QWidget(pcOptions);
    general->setObjectName(QStringLiteral("tsGeneral"));
    auto* unitLabel = new QLabel(QCoreApplication::translate("Zarvello", "Units:"), general);
    cmbUnitType = new QComboBox(general);
    cmbUnitType->setObjectName(QStringLiteral("cmbUnitType"));
    cmbUnitType->addItem(QCoreApplication::translate("Zarvello", "Metrics"));
    auto* nudgeLabel = new QLabel(QCoreApplication::translate("Zarvello", "Nudge Step:"), general);
    // Neither is offered to the user: nothing reads them yet.
    edtNudgeStep = NewSpin(general, "edtNudgeStep", 1, 100);
    // This is only a starting value: LoadControls overwrites it from NudgeStep before the dialog
    // is shown.
    edtNudgeStep->setValue(3);
    // Hidden widgets stay in the layout and still pass through LoadControls and StoreControls. As
    // a result, NudgeStep is written back unchanged, and a unit that has no entry is left as it
    // was.
    for (QWidget* w : std::initializer_list<QWidget*>{unitLabel, cmbUnitType, nudgeLabel, edtNudgeStep})
        w->setVisible(false);

    auto* save = new QGroupBox(QCoreApplication::translate("Zarvello", "Save"), general);
    chkBackupAuto =
        NewCheck(save, QCoreApplication::translate("Zarvello", "Auto save every"), "chkBackupAuto");
    edtBackupTime = NewSpin(save, "edtBackupTime", 0, 999);
    // 0 is a choice, not a mistake: it says so in the box.
    edtBackupTime->setSpecialValueText(QCoreApplication::translate("Zarvello", "never"));
    edtBackupTime->setToolTip(
        QCoreApplication::translate("Zarvello", "Minutes between automatic saves; 0 turns them off"));
    chkBackupSave =
        NewCheck(save, QCoreApplication::translate("Zarvello", "Make backup on save"), "chkBackupSave");
    auto* saveLayout = new QGridLayout(save);
    saveLayout->addWidget(chkBackupAuto, 0, 0);
    saveLayout->addWidget(edtBackupTime, 0, 1);
    saveLayout->addWidget(new QLabel(QCoreApplication::translate("Zarvello", "minutes"), save), 0, 2);
    saveLayout->addWidget(chkBackupSave, 1, 0, 1, 3);
    // The empty fourth column takes all spare width, so the check box, spin box and label stay
    // packed to the left.
    saveLayout->setColumnStretch(3, 1);
    chkStartWizard = NewCheck(general, QCoreApplication::translate("Zarvello", "Launch Wizard on startup"),
                              "chkStartWizard");
    auto* undoLabel = new QLabel(QCoreApplication::translate("Zarvello", "Undo steps:"), general);
    edtUndoLevels = NewSpin(general, "edtUndoLevels", 1, 10000);
    edtUndoLevels->setToolTip(QCoreApplication::translate("Zarvello", "How many changes Undo can take back"));
    // Each language under its own name; the choice takes effect at the next start.
    auto* languageLabel = new QLabel(QCoreApplication::translate("Zarvello", "Language:"), general);
    cmbLanguage = new QComboBox(general);
    cmbLanguage->setObjectName(QStringLiteral("cmbLanguage"));
    // This entry carries no language code as its data. LoadControls falls back to it, and
    // StoreControls writes its data back when it is chosen.
    cmbLanguage->addItem(QCoreApplication::translate("Zarvello", "As the system"), QString());
    cmbLanguage->addItem(QStringLiteral("English"), QStringLiteral("en"));
    cmbLanguage->addItem(QStringLiteral("Русский"), QStringLiteral("ru"));
    cmbLanguage->addItem(QStringLiteral("Deutsch"), QStringLiteral("de"));
    cmbLanguage->setToolTip(
        QCoreApplication::translate("Zarvello", "Takes effect when Zarvello starts again"));

    auto* generalLayout = new QGridLayout(general);
    generalLayout->addWidget(unitLabel, 0, 0);
    generalLayout->addWidget(cmbUnitType, 0, 1);
    generalLayout->addWidget(nudgeLabel, 1, 0);
    generalLayout->addWidget(edtNudgeStep, 1, 1);
    generalLayout->addWidget(save, 2, 0, 1, 3);
    generalLayout->addWidget(chkStartWizard, 3, 0, 1, 3);
    generalLayout->addWidget(undoLabel, 4, 0);
    generalLayout->addWidget(edtUndoLevels, 4, 1);
    generalLayout->addWidget(languageLabel, 5, 0);
    generalLayout->addWidget(cmbLanguage, 5, 1);
    // The empty row 6 absorbs spare height, so rows 0 to 5 stay at the top of the page.
    generalLayout->setRowStretch(6, 1);
    generalLayout->setColumnStretch(2, 1);
    pcOptions->addTab(general, QCoreApplication::translate("Zarvello", "General"));

    // Grid and Guidlines
    auto* gridPage = new QWidget(pcOptions);
    gridPage->setObjectName(QStringLiteral("tsGrid"));
    auto* grid = new QGroupBox(QCoreApplication::translate("Zarvello", "Grid"), gridPage);
    chkShowGrid = NewCheck(grid, QCoreApplication::translate("Zarvello", "Show grid"), "chkShowGrid");
    chkSnapGrid = NewCheck(grid, QCoreApplication::translate("Zarvello", "Snap to grid"), "chkSnapGrid");
    // A grid step below one millimetre would fill a window with lines; a step beyond the largest
    // label would never show.
    edtWidthGrid = NewSpin(grid, "edtWidthGrid", 1, 1000);
    edtHeightGrid = NewSpin(grid, "edtHeightGrid", 1, 1000);
    cmbColorGrid = NewColor(grid, "cmbColorGrid");
    auto* gridLayout = new QGridLayout(grid);
    gridLayout->addWidget(chkShowGrid, 0, 0, 1, 2);
    gridLayout->addWidget(chkSnapGrid, 1, 0, 1, 2);
    gridLayout->addWidget(new QLabel(QCoreApplication::translate("Zarvello", "Width:"), grid), 2, 0);
    gridLayout->addWidget(edtWidthGrid, 2, 1);
    gridLayout->addWidget(new QLabel(QCoreApplication::translate("Zarvello", "Height:"), grid), 3, 0);
    gridLayout->addWidget(edtHeightGrid, 3, 1);
    gridLayout->addWidget(new QLabel(QCoreApplication::translate("Zarvello", "Color:"), grid), 4, 0);
    gridLayout->addWidget(cmbColorGrid, 4, 1);

    auto* guides = new QGroupBox(QCoreApplication::translate("Zarvello", "Guidelines"), gridPage);
    chkShowGuidlines =
        NewCheck(guides, QCoreApplication::translate("Zarvello", "Show guidelines"), "chkShowGuidlines");
    chkSnapGuidlines =
        NewCheck(guides, QCoreApplication::translate("Zarvello", "Snap to guidelines"), "chkSnapGuidlines");
    cmbColorGuidlines = NewColor(guides, "cmbColorGuidlines");
    auto* guidesLayout = new QGridLayout(guides);
    guidesLayout->addWidget(chkShowGuidlines, 0, 0, 1, 2);
    guidesLayout->addWidget(chkSnapGuidlines, 1, 0, 1, 2);
    guidesLayout->addWidget(new QLabel(QCoreApplication::translate("Zarvello", "Color:"), guides), 2, 0);
    guidesLayout->addWidget(cmbColorGuidlines, 2, 1);
    guidesLayout->setRowStretch(3, 1);

    // The range is 0 to 10; LoadControls clamps a stored Pricision outside it to the nearest end.
    edtPricision = NewSpin(gridPage, "edtPricision", 0, 10);
    chkShowRulers =
        NewCheck(gridPage, QCoreApplication::translate("Zarvello", "Show rulers"), "chkShowRulers");
    btnRestore =
        NewButton(gridPage, QCoreApplication::translate("Zarvello", "Restore Default"), "btnRestore");

    auto* gridPageLayout = new QGridLayout(gridPage);
    gridPageLayout->addWidget(grid, 0, 0);
    gridPageLayout->addWidget(guides, 0, 1);
    auto* precision = new QHBoxLayout;
    precision->addWidget(new QLabel(QCoreApplication::translate("Zarvello", "Precision:"), gridPage));
    precision->addWidget(edtPricision);
    precision->addStretch(1);
    gridPageLayout->addLayout(precision, 1, 0);
    gridPageLayout->addWidget(chkShowRulers, 2, 0);
    // The restore button sits in the right-hand column next to the rulers box, aligned with the
    // Guidelines group's right edge.
    gridPageLayout->addWidget(btnRestore, 2, 1, Qt::AlignRight);
    gridPageLayout->setRowStretch(3, 1);
    pcOptions->addTab(gridPage, QCoreApplication::translate("Zarvello", "Grid and Guidelines"));

    // Web: kept for the day it does something, not shown.
    auto* web = new QWidget(pcOptions);
    web->setObjectName(QStringLiteral("tsWeb"));
    auto* lvWeb = new QTreeWidget(web);
    lvWeb->setObjectName(QStringLiteral("lvWeb"));
    lvWeb->setHeaderLabels({QCoreApplication::translate("Zarvello", "URL"),
                            QCoreApplication::translate("Zarvello", "Description")});
    auto* webButtons = new QVBoxLayout;
    for (const char* caption : {"New", "Modify", "Delete", "Set Default"})
        webButtons->addWidget(new QPushButton(QString::fromLatin1(caption), web));
    webButtons->addStretch(1);
    auto* webLayout = new QHBoxLayout(web);
    webLayout->addWidget(lvWeb, 1);
    webLayout->addLayout(webButtons);
    // The index returned by addTab is passed straight to setTabVisible, so the page exists inside
    // the tab widget but no tab can select it.
    pcOptions->setTabVisible(pcOptions->addTab(web, QCoreApplication::translate("Zarvello", "Web")), false);

    btnOK = NewButton(this, QCoreApplication::translate("Zarvello", "OK"), "btnOK");
    // As the default button, OK is triggered by Enter from anywhere in the dialog.
    btnOK->setDefault(true);
    btnCancel = NewButton(this, QCoreApplication::translate("Zarvello", "Cancel"), "btnCancel");
    btnApply = NewButton(this, QCoreApplication::translate("Zarvello", "Apply"), "btnApply");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnApply);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pcOptions, 1);
    layout->addLayout(buttons);

    // StoreControls runs before accept, so the config is already written by the time exec returns
    // Accepted.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        StoreControls();
        accept();
    });
    // Reject writes nothing back, and QDialog also routes Escape and the close button here.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnApply, &QPushButton::clicked, this, &TfmOptions::btnApplyClick);
    connect(btnRestore, &QPushButton::clicked, this, &TfmOptions::RestoreDefault);

    // Loading has to wait until every widget exists. The size is fixed afterwards from the
    // finished layout's size hint, so the user cannot resize the dialog.
    LoadControls();
    setFixedSize(sizeHint());
}

void TfmOptions::LoadControls() {
    const TConfig& c = config_;
    // Index -1 shows no entry. StoreControls reads back -1, matches neither branch, and so leaves
    // UnitType as it is.
    cmbUnitType->setCurrentIndex(c.UnitType == UnitMillimetre ? 0 : -1);
    edtNudgeStep->setValue(c.NudgeStep);
    chkBackupAuto->setChecked(c.BackupAuto);
    edtBackupTime->setValue(c.BackupTime);
    chkBackupSave->setChecked(c.BackupSave);
    chkStartWizard->setChecked(c.StartWizard);
    edtUndoLevels->setValue(c.UndoLevels);
    // findData returns -1 for a stored code with no entry, for example "fr", and std::max turns
    // that into 0. The box then shows the first entry, and OK replaces "fr" with that entry's
    // data.
    cmbLanguage->setCurrentIndex(std::max(0, cmbLanguage->findData(c.Language)));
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

// Every field is overwritten from its widget except UnitType, which changes only for index 0 or 1.
// Values are whatever the widgets hold after their own clamping.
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
    // The code stored as item data is converted back to a QString, the same type findData matched
    // against in LoadControls.
    c.Language = cmbLanguage->currentData().toString();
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

// Only the Grid and Guidelines page is reset: five check boxes are cleared, the grid steps set to
// 10 by 10, both swatches set to 0 and precision set to 2. Other tabs keep their shown values, and
// Cancel discards the reset.
void TfmOptions::RestoreDefault() {
    for (QCheckBox* box : {chkShowGrid, chkSnapGrid, chkShowGuidlines, chkSnapGuidlines, chkShowRulers})
        box->setChecked(false);
    edtWidthGrid->setValue(10);
    edtHeightGrid->setValue(10);
    cmbColorGrid->SetColor(0);
    cmbColorGuidlines->SetColor(0);
    edtPricision->setValue(2);
}

// The dialog stays open after Apply. The config is written first, so the callback sees the new
// values, and it can run many times in one session.
void TfmOptions::btnApplyClick() {
    StoreControls();
    // Calling an empty std::function throws std::bad_function_call, so a dialog built without a
    // callback only stores.
    if (apply_)
        apply_();
}

// The dialog lives on the stack, and exec blocks until it closes. The result is true only when OK
// accepted it; it can be false even though Apply already changed Config.
bool ExecuteOptions(QWidget* Parent, TConfig& Config, std::function<void()> Apply) {
    TfmOptions dialog(Parent, Config, std::move(Apply));
    return dialog.exec() == QDialog::Accepted;
}
