// The options dialog: automatic saving, the start-up wizard, the grid, the guidelines and the
// rulers. It changes the settings object in memory; the main window applies them to its windows.
#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TSwatchButton;
class TConfig;

class TfmOptions : public QDialog {
    Q_OBJECT
  public:
    // Apply runs after "Apply" has stored the controls (the main window's ApplySettings).
    TfmOptions(QWidget* parent, TConfig& Config, std::function<void()> Apply = {});

    void LoadControls();
    void StoreControls();
    // "Restore Default": the controls of the grid and guideline page, not stored.
    void RestoreDefault();
    void btnApplyClick();

    QTabWidget* pcOptions = nullptr;
    QComboBox* cmbUnitType = nullptr;
    QSpinBox* edtNudgeStep = nullptr;
    QCheckBox* chkBackupAuto = nullptr;
    QSpinBox* edtBackupTime = nullptr;
    QCheckBox* chkBackupSave = nullptr;
    QCheckBox* chkStartWizard = nullptr;
    QSpinBox* edtUndoLevels = nullptr;
    QComboBox* cmbLanguage = nullptr;
    QCheckBox* chkShowGrid = nullptr;
    QCheckBox* chkSnapGrid = nullptr;
    QSpinBox* edtWidthGrid = nullptr;
    QSpinBox* edtHeightGrid = nullptr;
    TSwatchButton* cmbColorGrid = nullptr;
    QCheckBox* chkShowGuidlines = nullptr;
    QCheckBox* chkSnapGuidlines = nullptr;
    TSwatchButton* cmbColorGuidlines = nullptr;
    QSpinBox* edtPricision = nullptr;
    QCheckBox* chkShowRulers = nullptr;
    QPushButton* btnRestore = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnApply = nullptr;

  private:
    TConfig& config_;
    std::function<void()> apply_;
};

// Runs the dialog modally; true when it closed with OK (the settings hold the new values and the
// caller applies them). "Apply" stores and calls Apply while the dialog stays open.
bool ExecuteOptions(QWidget* Parent, TConfig& Config, std::function<void()> Apply = {});
