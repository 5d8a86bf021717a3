// The format palette: the outline, face filling and shadow of one object. Every change goes through
// a format command and the undo manager; only loading a texture picture is not undoable.
#pragma once

#include "objects/FormatObject.h"
#include "palettes/FormatEditors.h"
#include "palettes/uPallet.h"

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QDoubleSpinBox;
class QSpinBox;
class TColorButton;
class TDrawObject;
class TUndoCmd;

class TfmPalletFormat : public TfmPallet {
    Q_OBJECT
  public:
    explicit TfmPalletFormat(TPaletteHost* Host);

    void LoadTarget(TDrawObject* Object);
    TDrawObject* Target = nullptr;
    bool Loaded = false;
    bool Busy = false;

    // The pages, in order: "Filling", "Outline" and "Shadow". The face and the shadow use the same
    // filling editor; Shadow is the one inside ShadowPage.
    TFillingEditor& Front;
    TOutlineEditor& Outline;
    TShadowEditor& ShadowPage;
    TFillingEditor& Shadow;
    // The controls outside the two filling editors, by their names.
    QComboBox* cmbPenLine = nullptr;
    QSpinBox* edtPenWidth = nullptr;
    TColorButton* cmbPenColor = nullptr;
    QSpinBox* edtPenAlpha = nullptr;
    QDoubleSpinBox* edtShadowOfset = nullptr;
    QDoubleSpinBox* edtShadowAngle = nullptr;

  protected:
    int HelpContext(int Page) const override { return 200 + Page; }

  private:
    // Applies the command Make builds for each object: every selected object of the active window
    // when Target is one of them, else Target alone, as one undo step. Under Busy when the change
    // comes from a number edit, which the refresh must not overwrite while the user types; a burst
    // of such changes to one field is one step.
    void ApplyToSelection(const std::function<std::unique_ptr<TUndoCmd>(TDrawObject*)>& Make, bool UnderBusy);
    // The objects a change applies to.
    std::vector<TDrawObject*> Targets() const;
    bool Live() const;

    void FillingEdited(TFillingSide Side, TFillingField Field);
    void ImageChosen(TFillingSide Side, const QString& FileName);
};
