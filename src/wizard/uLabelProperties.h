// The label dialog: name, description and printable flag of a label and, for a new label, the label
// stock (a body template) it is made for, with a preview of that stock.
#pragma once

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TMediaBody;
class TMediaLabel;
class TMediaObject;
class TPreviewBox;

class TfmLabelProperties : public QDialog {
    Q_OBJECT
  public:
    explicit TfmLabelProperties(QWidget* parent = nullptr);
    ~TfmLabelProperties() override;

    // New-label mode: lists the label templates beside the program, none chosen.
    void PrepareNew();
    // Properties mode: shows the label's values and its own body, whose template cannot change.
    void PrepareProperties(const TMediaLabel& Label);

    // Loads the template of cmbTemplate's current entry; nothing happens while none is chosen.
    void cmbTemplateChange(int Index);
    // OK: closes with OK when a name and a readable template are there, warns otherwise.
    void btnOKClick();

    // The body shown: the template loaded in new-label mode (owned by the dialog, which frees it
    // when it goes) or the label's own.
    const TMediaBody* Body() const { return body_; }
    const QString& TemplateFile() const { return templateFile_; }

    QLineEdit* edtName = nullptr;
    QComboBox* cmbTemplate = nullptr;
    QPlainTextEdit* txtDescr = nullptr;
    QCheckBox* chkPrintable = nullptr;
    TPreviewBox* pw = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

  private:
    void ShowBody(const TMediaBody* Body);

    std::unique_ptr<TMediaBody> loaded_;
    bool existing_ = false; // properties of an existing label
    const TMediaBody* body_ = nullptr;
    QString templateFile_;
};

// "New Label" for Item: on OK appends a label with the entered values, a copy of the chosen body
// and one new, empty version "NewVersion<L>" / "Description<L>" (L the label's index in the item),
// and returns it; none when cancelled.
TMediaLabel* ExecuteNewLabel(QWidget* Parent, TMediaObject& Item);
// "Label Properties": on OK stores Name, Description and Printable and returns true.
bool ExecuteLabelProperties(QWidget* Parent, TMediaLabel& Label);
