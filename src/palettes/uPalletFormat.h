// The format palette: the outline, face filling and shadow of one object. Every change goes through
// a format command and the undo manager; only loading a texture picture is not undoable.
#pragma once

#include "palettes/uPallet.h"

#include <array>
#include <memory>

class QComboBox;
class QDoubleSpinBox;
class QRadioButton;
class QSpinBox;
class QToolButton;
class TColorButton;
class TDrawObject;
class TSwatch;
class TUndoCmd;

class TfmPalletFormat : public TfmPallet {
    Q_OBJECT
  public:
    explicit TfmPalletFormat(TPaletteHost* Host);

    void LoadTarget(TDrawObject* Object);
    TDrawObject* Target = nullptr;
    bool Loaded = false;
    bool Busy = false;

    // One side of the palette: the face ("Front") or the shadow, which share their control layout.
    struct TFillControls {
        std::array<QRadioButton*, 5> rb{};
        TSwatch* shColor1 = nullptr;
        TSwatch* shColor2 = nullptr;
        QSpinBox* edtAlpha1 = nullptr;
        QSpinBox* edtAlpha2 = nullptr;
        QComboBox* cmbBlend = nullptr;
        QDoubleSpinBox* edtBlend = nullptr;
        QComboBox* cmbPattern = nullptr;
        QToolButton* btnImage = nullptr;
        std::array<QToolButton*, 5> sbImage{};
    };
    TFillControls Front;
    TFillControls Shadow;
    QComboBox* cmbPenLine = nullptr;
    QSpinBox* edtPenWidth = nullptr;
    TColorButton* cmbPenColor = nullptr;
    QSpinBox* edtPenAlpha = nullptr;
    QDoubleSpinBox* edtShadowOfset = nullptr;
    QDoubleSpinBox* edtShadowAngle = nullptr;

    // Value mappings between list items and format values.
    static int BlendFromItem(int Item) { return Item == 0 ? 0 : Item == 1 ? 1 : 2; }
    static int ItemFromBlend(int Blend) { return Blend >= 0 && Blend <= 2 ? Blend : -1; }
    static int PenStyleFromItem(int Item) { return Item >= 1 && Item <= 5 ? Item - 1 : 5; }
    static int ItemFromPenStyle(int Style) { return Style >= 0 && Style <= 4 ? Style + 1 : 0; }

  protected:
    int HelpContext(int Page) const override { return 200 + Page; }

  private:
    QWidget* BuildFillPage(TFillControls& C, bool IsShadow);
    void ClearControls();
    void EnableAll(bool On);
    // Disables and clears every kind's sub-controls of one side, then shows and enables those of
    // Filling from the target.
    void ShowKind(TFillControls& C, bool IsShadow, int Filling);
    void ApplyCommand(TUndoCmd& Cmd, bool UnderBusy);
    bool Live() const;

    void FillingClicked(bool IsShadow, int Tag);
    void ColorPressed(bool IsShadow, int Which);
    void BrowseClicked(bool IsShadow);
};
