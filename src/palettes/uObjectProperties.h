// TfmObjectProperties: the modal dialog that gathers on six pages what the format and properties
// palettes offer. It shows the first selected object's values and applies what changed on "OK" and
// "Apply", through the palettes' commands and as one undo step, lock, layer and corners included.
// With nothing selected the controls only keep each other consistent and nothing is applied. The
// "Text effect" page shows for text art only, the "Barcode" page for barcodes only.
#pragma once

#include "palettes/FormatEditors.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDial;
class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class TBarcodePage;
class TColorButton;
class TDrawObject;
class TPaletteHost;

class TfmObjectProperties : public QDialog {
    Q_OBJECT
  public:
    TfmObjectProperties(TPaletteHost* Host, TDrawObject* Object);

    // Writes what differs from the object; true when anything was applied.
    bool ApplyChanges();

    TDrawObject* Target;

    QTabWidget* pc;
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
    // The "Outline", "Filling" and "Shadow" pages: the format palette's editors, laid out for the
    // dialog. Shadow is the filling editor inside ShadowPage.
    TOutlineEditor& Outline;
    TFillingEditor& Filling;
    TShadowEditor& ShadowPage;
    TFillingEditor& Shadow;
    // The controls of those pages outside the two filling editors, by their names.
    QComboBox* cmbLine = nullptr;
    QSpinBox* edtPenWidth = nullptr;
    TColorButton* cmbColor = nullptr;
    QDoubleSpinBox* edtOfset = nullptr;
    QDoubleSpinBox* edtAngle1 = nullptr;
    QDial* rcAngle1 = nullptr;
    QListWidget* lvEffects = nullptr;
    // The "Barcode" page, shown for barcodes only.
    TBarcodePage* Barcode = nullptr;

    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnApply = nullptr;
    QPushButton* btnHelpDlg = nullptr;

  private:
    void LockChanged(bool Down);
    void LoadObject();

    TPaletteHost* host_;
};
