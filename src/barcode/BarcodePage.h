// The "Barcode" page of the properties palette and the object properties dialog: the kind, the
// data with what is wrong with it right under it, the human-readable text, the check digit, the
// error-correction level and size of the kinds that have them, the quiet zones, the module width in
// millimetres or "fit to frame", and the text's font. It edits a copy of the settings; whoever
// shows it turns each change into an undoable command.
#pragma once

#include "barcode/Barcode.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QLabel;
class QLineEdit;

class TBarcodePage : public QWidget {
    Q_OBJECT
  public:
    explicit TBarcodePage(QWidget* Parent = nullptr);

    // Shows the settings without reporting a change.
    void Show(const TBarcodeSettings& Value);
    const TBarcodeSettings& Settings() const { return settings_; }

    QComboBox* cmbKind = nullptr;
    QLineEdit* edtData = nullptr;
    QLabel* lblReason = nullptr;
    QCheckBox* chkText = nullptr;
    QCheckBox* chkCheckDigit = nullptr;
    QComboBox* cmbEcc = nullptr;
    QComboBox* cmbSize = nullptr;
    QCheckBox* chkQuietZones = nullptr;
    QCheckBox* chkFit = nullptr;
    QDoubleSpinBox* edtModule = nullptr;
    QFontComboBox* cmbFont = nullptr;

  signals:
    // The user changed one setting; Step names it for the history ("Barcode Data", …). Typing is
    // true for the keystrokes of the data field, which make one step together.
    void Changed(const QString& Step, bool Typing);

  private:
    // Fills the lists and enables what the kind offers, and shows why the data is refused.
    void ShowKindOptions();
    void ShowReason();
    void Edit(const QString& Step, bool Typing = false);

    TBarcodeSettings settings_;
    bool loading_ = false;
    QLabel* lblEcc_ = nullptr;
    QLabel* lblSize_ = nullptr;
};
