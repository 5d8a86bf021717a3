// The stock editor: a sheet of labels that no catalogue knows (the one in the drawer), described by
// its shape, label size, rows and columns, first position, pitch and paper, with the sheet drawn as
// the values change. Saved as a template of the user's own, in the database's format, in the
// user's templates folder, where the catalogue finds it.
#pragma once

#include "stock/StockTemplate.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TMediaBody;
class TSheetPreview;
class TStockCatalogue;

class TfmStockEditor : public QDialog {
    Q_OBJECT
  public:
    explicit TfmStockEditor(QWidget* parent = nullptr);
    ~TfmStockEditor() override;

    // Fills the controls from a product of one layout: a product of the user's keeps its brand and
    // part (saving it again replaces it), any other keeps its brand only.
    void StartFrom(const TStockProduct& Product);
    // The product the controls describe.
    TStockProduct Product() const;
    // What is wrong with the values ("" when nothing): what keeps them from being saved first,
    // then what a user should know (labels that overlap or run off the paper).
    QString Problem(bool* Blocking = nullptr) const;
    // Writes the template into the user's folder (asking before it replaces one of the user's); an
    // empty string on success (SavedKey says what was saved; nothing when the user would not
    // replace the stock), else why it was not saved.
    QString Save();
    // OK: saves and closes, or says why not.
    void btnOKClick();

    // After a save: the product's "Brand Part" and the file written.
    const QString& SavedKey() const { return savedKey_; }
    const QString& SavedFile() const { return savedFile_; }
    const TMediaBody* Body() const { return body_.get(); }

    QLineEdit* edtBrand = nullptr;
    QLineEdit* edtPart = nullptr;
    QLineEdit* edtDescription = nullptr;
    QComboBox* cmbShape = nullptr;
    QDoubleSpinBox* edtWidth = nullptr;
    QDoubleSpinBox* edtHeight = nullptr;
    QDoubleSpinBox* edtRound = nullptr;
    QDoubleSpinBox* edtHole = nullptr;
    QSpinBox* edtColumns = nullptr;
    QSpinBox* edtRows = nullptr;
    QDoubleSpinBox* edtLeft = nullptr;
    QDoubleSpinBox* edtTop = nullptr;
    QDoubleSpinBox* edtPitchX = nullptr;
    QDoubleSpinBox* edtPitchY = nullptr;
    QComboBox* cmbPaper = nullptr;
    QDoubleSpinBox* edtPaperWidth = nullptr;
    QDoubleSpinBox* edtPaperHeight = nullptr;
    TSheetPreview* pwSheet = nullptr;
    QLabel* lblSheet = nullptr;
    QLabel* lblProblem = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

  private:
    void Refresh();

    QLabel* lblWidth_ = nullptr;
    QLabel* lblHeight_ = nullptr;
    QLabel* lblRound_ = nullptr;
    QLabel* lblHole_ = nullptr;
    std::unique_ptr<TMediaBody> body_;
    QString savedKey_, savedFile_;
};
