// The label dialog: name, description and printable flag of a label and, for a new label, the label
// stock it is made for, chosen from the catalogue (our own stock, the user's templates and the
// label-template database) by searching and browsing, with a preview of the label and its sheet.
#pragma once

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QVBoxLayout;
class QLabel;
class QLineEdit;
class QListView;
class QModelIndex;
class QPlainTextEdit;
class QPushButton;
class TMediaBody;
class TMediaLabel;
class TMediaObject;
class TPreviewBox;
class TSheetPreview;
class TStockCatalogue;
class TStockListModel;

class TfmLabelProperties : public QDialog {
    Q_OBJECT
  public:
    explicit TfmLabelProperties(QWidget* parent = nullptr);
    ~TfmLabelProperties() override;

    // New-label mode: the catalogue, unfiltered, nothing chosen.
    void PrepareNew(const QString& Caption = QStringLiteral("New Label"));
    // Properties mode: shows the label's values and its own body, whose stock cannot change.
    void PrepareProperties(const TMediaLabel& Label);

    // Filters the catalogue as the search field changes.
    void edtSearchChange(const QString& Text);
    // Chooses the product of a row of the list: our own stock is read from its file, a product of
    // the catalogue made into a body; headings choose nothing.
    void lvStockChange(const QModelIndex& Index);
    // Makes stock of the user's own in the stock editor and chooses it.
    void btnNewStockClick();
    // OK: closes with OK when a name and a readable stock are there, warns otherwise.
    void btnOKClick();

    // The body shown: the stock chosen in new-label mode (owned by the dialog, which frees it when
    // it goes) or the label's own.
    const TMediaBody* Body() const { return body_; }
    // The file the chosen stock was read from, and the catalogue's name for it ("Brand Part").
    const QString& TemplateFile() const { return templateFile_; }
    const QString& ChosenKey() const { return chosenKey_; }
    const TStockListModel* StockModel() const { return model_; }

    QLineEdit* edtName = nullptr;
    QComboBox* cmbTemplate = nullptr; // properties mode: the label's stock, disabled
    QLineEdit* edtSearch = nullptr;
    QComboBox* cmbGroup = nullptr;
    QListView* lvStock = nullptr;
    QPushButton* btnNewStock = nullptr;
    QLabel* lblCatalogue = nullptr;
    QLabel* lblSheet = nullptr;
    QPlainTextEdit* txtDescr = nullptr;
    QCheckBox* chkPrintable = nullptr;
    TPreviewBox* pw = nullptr;
    TSheetPreview* pwSheet = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

  protected:
    void done(int Result) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  private:
    void ShowBody(const TMediaBody* Body);
    void Choose(int Product);
    void ShowCatalogueState();
    void RestoreSize();

    const TStockCatalogue* catalogue_ = nullptr;
    TStockListModel* model_ = nullptr;
    std::unique_ptr<TMediaBody> loaded_;
    bool existing_ = false; // properties of an existing label
    const TMediaBody* body_ = nullptr;
    QString templateFile_;
    QString chosenKey_;
    QWidget* stockRow_ = nullptr;
    QHBoxLayout* middle_ = nullptr;
    QVBoxLayout* listColumn_ = nullptr;
};

// "New Label" for Item: on OK appends a label with the entered values, a copy of the chosen body
// and one new, empty version "NewVersion<L>" / "Description<L>" (L the label's index in the item),
// and returns it; none when cancelled.
TMediaLabel* ExecuteNewLabel(QWidget* Parent, TMediaObject& Item);
// The same with the dialog's caption and a name filled in (the wizard's blank label).
TMediaLabel* ExecuteNewLabelAs(QWidget* Parent, TMediaObject& Item, const QString& Caption,
                               const QString& Name);
// "Label Properties": on OK stores Name, Description and Printable and returns true.
bool ExecuteLabelProperties(QWidget* Parent, TMediaLabel& Label);
