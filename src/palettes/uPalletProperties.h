// The properties palette: the kind, lock, layer, rotation, position, size and corner radii of one
// object, and the settings of a barcode. Every change is an undo step; what is typed into one box in one go
// makes one step. Lines, polygons and text art show and take the box around them.
#pragma once

#include "palettes/uPallet.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QToolButton;
class TBarcodePage;
class TDrawObject;
class TUndoCmd;

class TfmPalletProperties : public TfmPallet {
    Q_OBJECT
  public:
    explicit TfmPalletProperties(TPaletteHost* Host);

    void LoadTarget(TDrawObject* Object);

    TDrawObject* Target = nullptr;
    bool Loaded = false;
    bool Applying = false;
    float PreviousAngle = 0;

    QLabel* lblObject = nullptr;
    QToolButton* btnLock = nullptr;
    QComboBox* cmbLayer = nullptr;
    QDoubleSpinBox* edtAngle = nullptr;
    QDoubleSpinBox* edtX = nullptr;
    QDoubleSpinBox* edtY = nullptr;
    QDoubleSpinBox* edtWidth = nullptr;
    QDoubleSpinBox* edtHeight = nullptr;
    QCheckBox* chkRound = nullptr;
    QDoubleSpinBox* edtWidth1 = nullptr;
    QDoubleSpinBox* edtHeight1 = nullptr;
    // The "Barcode" page, shown for barcodes only.
    TBarcodePage* Barcode = nullptr;

  protected:
    int HelpContext(int Page) const override { return 300 + Page; }

  private:
    QList<QWidget*> Editable() const;
    void EnableEditable(bool On);
    bool Live() const;
    void AngleChanged(double V);
    void PlaceChanged(QDoubleSpinBox* Edit);
    // Runs Cmd through the history as the step Name (extending the step before when Key matches).
    void Apply(TUndoCmd& Cmd, const QString& Name, const QString& Key);

    QLabel* lblRadiusW_ = nullptr;
    QLabel* lblRadiusH_ = nullptr;
};
