// TfmObjectProperties: the modal dialog that gathers on six pages what the format and properties
// palettes offer. It shows the first selected object's values and applies what changed on "OK" and
// "Apply", through the palettes' commands and as one undo group; the lock and the layer, which
// have no command, are written directly as the properties palette writes them. With nothing selected
// the controls only keep each other consistent and nothing is applied.
#pragma once

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QDial;
class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class TColorButton;
class TDrawObject;
class TPaletteHost;
class TSwatch;

class TfmObjectProperties : public QDialog {
    Q_OBJECT
  public:
    TfmObjectProperties(TPaletteHost* Host, TDrawObject* Object);

    // Writes what differs from the object; true when anything was applied.
    bool ApplyChanges();

    TDrawObject* Target;

    QTabWidget* pc = nullptr;
    QLabel* lblObject = nullptr;
    QToolButton* btnLook = nullptr;
    QComboBox* cmbLayer = nullptr;
    QDial* rcAngle = nullptr;
    QDoubleSpinBox* edtAngle = nullptr;
    QDoubleSpinBox* edtX = nullptr;
    QDoubleSpinBox* edtY = nullptr;
    QDoubleSpinBox* edtWidth = nullptr;
    QDoubleSpinBox* edtHeight = nullptr;
    QCheckBox* chkRound = nullptr;
    QDoubleSpinBox* edtWidth1 = nullptr;
    QDoubleSpinBox* edtHeight1 = nullptr;
    QComboBox* cmbLine = nullptr;
    QSpinBox* edtPenWidth = nullptr;
    TColorButton* cmbColor = nullptr;

    // The face ("Filling") and shadow pages share their control layout.
    struct TFillPage {
        std::array<QRadioButton*, 5> rb{};
        TSwatch* shColor1 = nullptr;
        TSwatch* shColor2 = nullptr;
        QComboBox* cmbBlend = nullptr;
        QDoubleSpinBox* edtBlend = nullptr;
        QSpinBox* udBlend = nullptr;
        QDial* rcBlend = nullptr;
        QComboBox* cmbPattern = nullptr;
        QToolButton* btnImage = nullptr;
        std::array<QToolButton*, 5> sbImage{};
    };
    TFillPage Filling;
    TFillPage Shadow;
    QDoubleSpinBox* edtOfset = nullptr;
    QDoubleSpinBox* edtAngle1 = nullptr;
    QDial* rcAngle1 = nullptr;
    QListWidget* lvEffects = nullptr;

    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnApply = nullptr;
    QPushButton* btnHelpDlg = nullptr;

  private:
    QWidget* BuildFillPage(TFillPage& P, bool IsShadow);
    void EnableForKind(TFillPage& P, int Kind);
    void LockChanged(bool Down);
    void LoadObject();
    void SwatchPressed(TSwatch* S, QRadioButton* Solid);

    TPaletteHost* host_;
};
