// The properties palette: the kind, lock, layer, rotation, position, size and corner radii of one
// object. Apart from the rotation of text art, its changes write the object directly and are not
// recorded for undo.
#pragma once

#include "palettes/uPallet.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QToolButton;
class TDrawObject;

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

  protected:
    int HelpContext(int Page) const override { return 300 + Page; }

  private:
    QList<QWidget*> Editable() const;
    void EnableEditable(bool On);
    bool Live() const;
    void AngleChanged(double V);
    void Changed();

    QLabel* lblRadiusW_ = nullptr;
    QLabel* lblRadiusH_ = nullptr;
};
