/*
 * Runs the label dialog in one of two modes. PrepareNew fills the stock list from the current
 * catalogue; PrepareProperties hides the list and shows an existing label's body. Choosing a
 * product row goes through Choose, which reads that product's body into loaded_ and passes it to
 * both previews through ShowBody. chosenKey_ keeps the choice by catalogue key, so refiltering,
 * regrouping or a newly made stock can find its row again. The window size is stored separately
 * for each mode, and the Execute functions run the dialog and copy its values into a label.
 */
#include "wizard/uLabelProperties.h"

#include "base/Config.h"
#include "base/Exceptions.h"
#include "document/ProjectFile.h"
#include "document/oMediaObject.h"
#include "objects/oDrawObject.h"
#include "stock/StockCatalogue.h"
#include "wizard/PreviewBox.h"
#include "wizard/StockList.h"
#include "wizard/WizardUtils.h"
#include "wizard/uStockEditor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// Fallback window sizes for new-label mode and for properties mode, used until a size has been
// stored.
const QSize kNewSize(860, 580);
const QSize kPropertiesSize(620, 420);

QString SizeGroup() {
    return QLatin1String(TConfig::KeyForms) + QStringLiteral("/fmLabelProperties");
}

// Uses the message of the program's own exceptions and the raw what() text for any other
// exception.
QString ErrorText(const std::exception& e) {
    const auto* error = dynamic_cast<const TException*>(&e);
    return error ? error->Message() : QString::fromLocal8Bit(e.what());
}

} // namespace

// Builds the widgets of both modes in one place; PrepareNew or PrepareProperties must then choose
// which of them show.
TfmLabelProperties::TfmLabelProperties(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fmLabelProperties"));
    setSizeGripEnabled(true);
    edtName = new QLineEdit(this);
    edtName->setObjectName(QStringLiteral("edtName"));
    cmbTemplate = new QComboBox(this);
    cmbTemplate->setObjectName(QStringLiteral("cmbTemplate"));
    txtDescr = new QPlainTextEdit(this);
    txtDescr->setObjectName(QStringLiteral("txtDescr"));
    txtDescr->setFixedHeight(56);
    chkPrintable = new QCheckBox(QCoreApplication::translate("Zarvello", "Printable"), this);
    chkPrintable->setObjectName(QStringLiteral("chkPrintable"));
    chkPrintable->setChecked(true);

    // The catalogue: search, grouping, the list, and the way to stock of one's own.
    stockRow_ = new QWidget(this);
    edtSearch = new QLineEdit(stockRow_);
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    edtSearch->setPlaceholderText(
        QCoreApplication::translate("Zarvello", "Search by maker, part number, size or kind"));
    edtSearch->setClearButtonEnabled(true);
    // The desktop's Find key goes to the search, wherever the focus is in the dialog.
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] {
        edtSearch->setFocus(Qt::ShortcutFocusReason);
        edtSearch->selectAll();
    });
    // The dialog filters the search field's keys so that Down can move on into the list; see
    // eventFilter.
    edtSearch->installEventFilter(this);
    cmbGroup = new QComboBox(stockRow_);
    cmbGroup->setObjectName(QStringLiteral("cmbGroup"));
    cmbGroup->addItems({QCoreApplication::translate("Zarvello", "By maker"),
                        QCoreApplication::translate("Zarvello", "By kind")});
    btnNewStock = new QPushButton(QCoreApplication::translate("Zarvello", "New Stock..."), stockRow_);
    btnNewStock->setObjectName(QStringLiteral("btnNewStock"));
    btnNewStock->setToolTip(
        QCoreApplication::translate(
            "Zarvello", "Describe a sheet of labels the catalogue does not know; it is kept in %1")
            .arg(TStockCatalogue::UserFolder()));
    auto* stockLayout = new QHBoxLayout(stockRow_);
    stockLayout->setContentsMargins(0, 0, 0, 0);
    stockLayout->addWidget(edtSearch, 1);
    auto* groupLabel = new QLabel(QCoreApplication::translate("Zarvello", "Group:"), stockRow_);
    groupLabel->setBuddy(cmbGroup);
    stockLayout->addWidget(groupLabel);
    stockLayout->addWidget(cmbGroup);
    stockLayout->addWidget(btnNewStock);

    // The model is a child of the dialog and stays empty until SetCatalogue is called.
    model_ = new TStockListModel(this);
    lvStock = new QListView(this);
    lvStock->setObjectName(QStringLiteral("lvStock"));
    lvStock->setModel(model_);
    lvStock->setUniformItemSizes(true);
    lvStock->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvStock->setSelectionMode(QAbstractItemView::SingleSelection);
    lvStock->setMinimumWidth(260);
    lblCatalogue = new QLabel(this);
    lblCatalogue->setObjectName(QStringLiteral("lblCatalogue"));
    lblCatalogue->setWordWrap(true);

    // The previews: the label as the Part shows it, then its sheet.
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("pnlPreview"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    pw = new TPreviewBox(panel);
    pw->setMinimumSize(179, 119);
    pw->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(3, 3, 3, 3);
    panelLayout->addWidget(pw);
    pwSheet = new TSheetPreview(this);
    pwSheet->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    lblSheet = new QLabel(this);
    lblSheet->setObjectName(QStringLiteral("lblSheet"));
    lblSheet->setWordWrap(true);
    lblSheet->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* previews = new QVBoxLayout;
    previews->addWidget(new QLabel(QCoreApplication::translate("Zarvello", "Page Preview:"), this));
    previews->addWidget(panel, 3);
    previews->addWidget(new QLabel(QCoreApplication::translate("Zarvello", "Sheet:"), this));
    previews->addWidget(pwSheet, 4);
    previews->addWidget(lblSheet);

    middle_ = new QHBoxLayout;
    listColumn_ = new QVBoxLayout;
    listColumn_->addWidget(lvStock, 1);
    listColumn_->addWidget(lblCatalogue);
    middle_->addLayout(listColumn_, 3);
    middle_->addLayout(previews, 2);

    btnOK = new QPushButton(QCoreApplication::translate("Zarvello", "OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QCoreApplication::translate("Zarvello", "Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QCoreApplication::translate("Zarvello", "Name:"), this), 0, 0);
    grid->addWidget(edtName, 0, 1);
    auto* templateLabel = new QLabel(QCoreApplication::translate("Zarvello", "Template:"), this);
    grid->addWidget(templateLabel, 1, 0);
    // The search stands where an existing label shows the name of its stock; one of the two shows.
    grid->addWidget(cmbTemplate, 1, 1);
    grid->addWidget(stockRow_, 1, 1);
    templateLabel->setBuddy(edtSearch);
    grid->addLayout(middle_, 2, 0, 1, 2);
    grid->setRowStretch(2, 1);
    grid->addWidget(new QLabel(QCoreApplication::translate("Zarvello", "Description:"), this), 3, 0,
                    Qt::AlignTop);
    grid->addWidget(txtDescr, 3, 1);
    grid->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkPrintable);
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);

    connect(edtSearch, &QLineEdit::textChanged, this, &TfmLabelProperties::edtSearchChange);
    // SetGrouping rebuilds the rows, so the chosen product may sit on a different row. Running
    // edtSearchChange finds it again by its key.
    connect(cmbGroup, &QComboBox::currentIndexChanged, this, [this](int Index) {
        model_->SetGrouping(TStockListModel::TGrouping(Index));
        edtSearchChange(edtSearch->text()); // puts the chosen row back
    });
    // currentChanged fires on keyboard moves as well as clicks, so arrowing through the list
    // previews each product in turn.
    connect(lvStock->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& Index) { lvStockChange(Index); });
    // A double-click on a heading does nothing; on a product it acts like OK.
    connect(lvStock, &QListView::doubleClicked, this, [this](const QModelIndex& Index) {
        if (model_->ProductAt(Index.row()) >= 0)
            btnOKClick();
    });
    connect(btnNewStock, &QPushButton::clicked, this, &TfmLabelProperties::btnNewStockClick);
    connect(btnOK, &QPushButton::clicked, this, &TfmLabelProperties::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The previews point at the body held by loaded_. That member is freed right after this body runs,
// but the child widgets are only deleted later by the QWidget base, so the previews let go of the
// body first.
TfmLabelProperties::~TfmLabelProperties() {
    pw->Clear();
    pwSheet->Show(nullptr);
}

bool TfmLabelProperties::eventFilter(QObject* Watched, QEvent* Event) {
    // Down from the search field walks on into the list.
    if (Watched == edtSearch && Event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Down) {
        lvStock->setFocus();
        // With no current row yet, this picks the first product and skips any headings above it.
        // Returning true keeps Down away from the line edit.
        if (!lvStock->currentIndex().isValid())
            for (int row = 0; row < model_->rowCount(); ++row)
                if (model_->ProductAt(row) >= 0) {
                    lvStock->setCurrentIndex(model_->index(row));
                    break;
                }
        return true;
    }
    return QDialog::eventFilter(Watched, Event);
}

// Properties mode uses the keys "Width" and "Height", while new-label mode uses "NewWidth" and
// "NewHeight". existing_ must already be set. expandedTo takes each side's maximum, so a stored
// 300 × 200 with a minimum hint of 500 × 400 opens at 500 × 400.
void TfmLabelProperties::RestoreSize() {
    QSettings s(TConfig::DefaultFileName(), QSettings::IniFormat);
    s.beginGroup(SizeGroup());
    const QString prefix = existing_ ? QString() : QStringLiteral("New");
    const QSize fallback = existing_ ? kPropertiesSize : kNewSize;
    const QSize stored(s.value(prefix + QStringLiteral("Width"), fallback.width()).toInt(),
                       s.value(prefix + QStringLiteral("Height"), fallback.height()).toInt());
    resize(stored.expandedTo(minimumSizeHint()));
}

// Accept and reject both end here, so the size is saved however the dialog closes.
void TfmLabelProperties::done(int Result) {
    QSettings s(TConfig::DefaultFileName(), QSettings::IniFormat);
    s.beginGroup(SizeGroup());
    const QString prefix = existing_ ? QString() : QStringLiteral("New");
    s.setValue(prefix + QStringLiteral("Width"), width());
    s.setValue(prefix + QStringLiteral("Height"), height());
    QDialog::done(Result);
}

void TfmLabelProperties::ShowBody(const TMediaBody* Body) {
    body_ = Body;
    pw->Show(Body);
    pwSheet->Show(Body);
    // A null body empties the sheet text as well as the previews.
    lblSheet->setText(Body ? SheetText(*Body) : QString());
}

void TfmLabelProperties::PrepareNew(const QString& Caption) {
    setWindowTitle(Caption);
    existing_ = false;
    cmbTemplate->hide();
    middle_->setStretchFactor(listColumn_, 3);
    stockRow_->show();
    lvStock->show();
    lblCatalogue->show();
    // The catalogue must be set before Choose and ShowCatalogueState, both of which return early
    // without one.
    catalogue_ = &CurrentStockCatalogue();
    model_->SetCatalogue(catalogue_);
    Choose(-1);
    ShowCatalogueState();
    RestoreSize();
    edtSearch->setFocus();
}

void TfmLabelProperties::PrepareProperties(const TMediaLabel& Label) {
    setWindowTitle(QCoreApplication::translate("Zarvello", "Label Properties"));
    existing_ = true;
    edtName->setText(Label.Name);
    txtDescr->setPlainText(Label.Description);
    chkPrintable->setChecked(Label.Printable);
    stockRow_->hide();
    // Without the list the previews take the width.
    middle_->setStretchFactor(listColumn_, 0);
    lvStock->hide();
    lblCatalogue->hide();
    cmbTemplate->show();
    {
        // Signals are blocked while the combo is refilled. It holds only the body's name, or an
        // empty entry when the label has no body.
        const QSignalBlocker block(cmbTemplate);
        cmbTemplate->clear();
        cmbTemplate->addItem(Label.Body ? Label.Body->Name : QString());
        cmbTemplate->setCurrentIndex(0);
        cmbTemplate->setEnabled(false);
    }
    ShowBody(Label.Body.get());
    RestoreSize();
}

void TfmLabelProperties::ShowCatalogueState() {
    if (!catalogue_)
        return;
    const QLocale locale;
    // Formats counts with the user's locale. With a filter the text reads, for example, "12 of
    // 2,000 kinds of label stock match".
    QString text =
        model_->Filter().trimmed().isEmpty()
            ? QCoreApplication::translate("Zarvello", "%1 kinds of label stock")
                  .arg(locale.toString(catalogue_->Count()))
            : QCoreApplication::translate("Zarvello", "%1 of %2 kinds of label stock match")
                  .arg(locale.toString(model_->ProductCount()), locale.toString(catalogue_->Count()));
    if (catalogue_->DatabaseCount() == 0)
        text += QCoreApplication::translate(
            "Zarvello", ". Only Zarvello's own stock is listed: the label-template database "
                        "(the package glabels-data) adds about 1,750 sheets of label makers.");
    lblCatalogue->setText(text);
}

void TfmLabelProperties::edtSearchChange(const QString& Text) {
    if (!catalogue_)
        return;
    // The chosen product is looked up by key before filtering, because SetFilter renumbers the
    // rows.
    const int chosen = chosenKey_.isEmpty() ? -1 : catalogue_->Find(chosenKey_);
    model_->SetFilter(Text);
    const int row = model_->RowOf(chosen);
    if (row >= 0) {
        // Blocking the selection model stops setCurrentIndex from reaching lvStockChange and
        // reading the same body again.
        const QSignalBlocker block(lvStock->selectionModel());
        lvStock->setCurrentIndex(model_->index(row));
    } else if (!chosenKey_.isEmpty()) {
        // What the list no longer shows is no longer chosen.
        Choose(-1);
    }
    ShowCatalogueState();
}

void TfmLabelProperties::lvStockChange(const QModelIndex& Index) {
    const int product = Index.isValid() ? model_->ProductAt(Index.row()) : -1;
    // A heading row, or no row at all, leaves the current choice as it is.
    if (product >= 0)
        Choose(product);
}

void TfmLabelProperties::Choose(int Product) {
    // The previews are cleared before loaded_ is reset, so they never hold a freed body. Calling
    // with -1 only clears the choice.
    ShowBody(nullptr);
    loaded_.reset();
    templateFile_.clear();
    chosenKey_.clear();
    btnOK->setEnabled(true);
    if (Product < 0 || !catalogue_)
        return;
    const TStockProduct& p = catalogue_->At(Product);
    chosenKey_ = p.Key();
    // Own stock is read from its body file; other products from their catalogue file.
    templateFile_ = p.Own ? p.BodyFile : p.File;
    try {
        loaded_ = catalogue_->Body(Product);
    } catch (const std::exception& e) {
        // The stock stays in the list; it just cannot be the stock of a label.
        pw->ShowMessage(ErrorText(e));
        // chosenKey_ and templateFile_ stay set, so the row stays chosen across refiltering while
        // body_ stays null.
        btnOK->setEnabled(false);
        return;
    }
    ShowBody(loaded_.get());
}

void TfmLabelProperties::btnNewStockClick() {
    TfmStockEditor editor(this);
    // The product chosen is a good start for one like it.
    const int chosen = chosenKey_.isEmpty() || !catalogue_ ? -1 : catalogue_->Find(chosenKey_);
    // Only a product from outside our own stock is offered as a starting point.
    if (chosen >= 0 && !catalogue_->At(chosen).Own)
        editor.StartFrom(catalogue_->At(chosen));
    if (editor.exec() != QDialog::Accepted)
        return;
    // The catalogue reads the folders again now that the user's has a new file.
    catalogue_ = &CurrentStockCatalogue();
    model_->SetCatalogue(catalogue_);
    chosenKey_.clear();
    {
        // The search is cleared with its signals blocked, and the filter is reset directly, so
        // edtSearchChange never runs with the outdated key.
        const QSignalBlocker block(edtSearch);
        edtSearch->clear();
    }
    model_->SetFilter(QString());
    const int product = catalogue_->Find(editor.SavedKey());
    const int row = model_->RowOf(product);
    if (row >= 0) {
        lvStock->setCurrentIndex(model_->index(row));
        lvStock->scrollTo(model_->index(row), QAbstractItemView::PositionAtCenter);
    }
    // Runs even if the saved key is not found; Find then gives -1, which clears the choice.
    Choose(product);
    ShowCatalogueState();
}

void TfmLabelProperties::btnOKClick() {
    // An existing label needs only a name, because its stock cannot change in this mode.
    if (!edtName->text().trimmed().isEmpty() && (body_ || existing_)) {
        accept();
        return;
    }
    // Say what is missing, only that.
    const bool named = !edtName->text().trimmed().isEmpty();
    // Only the missing parts are named: the name, the stock, or both.
    QMessageBox box(
        QMessageBox::Warning, QApplication::applicationDisplayName(),
        !named && !(body_ || existing_)
            ? QCoreApplication::translate("Zarvello", "Enter a name for the label and choose its stock.")
        : !named ? QCoreApplication::translate("Zarvello", "Enter a name for the label.")
                 : QCoreApplication::translate("Zarvello", "Choose the label's stock."),
        QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("msgInput"));
    box.exec();
}

TMediaLabel* ExecuteNewLabelAs(QWidget* Parent, TMediaObject& Item, const QString& Caption,
                               const QString& Name) {
    TfmLabelProperties dialog(Parent);
    dialog.PrepareNew(Caption);
    dialog.edtName->setText(Name);
    // The dialog's body is freed along with the dialog, so a copy is made through AssignFrom.
    if (dialog.exec() != QDialog::Accepted || !dialog.Body())
        return nullptr;
    auto label = std::make_unique<TMediaLabel>();
    label->Name = dialog.edtName->text();
    label->Description = dialog.txtDescr->toPlainText();
    label->Printable = dialog.chkPrintable->isChecked();
    label->Body = std::make_unique<TMediaBody>();
    label->Body->AssignFrom(*dialog.Body());
    // The pointer is taken before the label is moved into Item.
    TMediaLabel* result = label.get();
    const int index = Item.AddLabel(std::move(label));
    auto version = std::make_unique<TMediaVersion>();
    version->DrawObjects = std::make_unique<TDrawObjects>();
    // The version names come from the index that AddLabel returns: a label at index 2 gets
    // "NewVersion2" and "Description2".
    version->Name = QStringLiteral("NewVersion%1").arg(index);
    version->Description = QStringLiteral("Description%1").arg(index);
    result->AddVersion(std::move(version));
    return result;
}

TMediaLabel* ExecuteNewLabel(QWidget* Parent, TMediaObject& Item) {
    return ExecuteNewLabelAs(Parent, Item, QCoreApplication::translate("Zarvello", "New Label"), QString());
}

// Only the name, description and printable flag are copied; the body is left untouched.
bool ExecuteLabelProperties(QWidget* Parent, TMediaLabel& Label) {
    TfmLabelProperties dialog(Parent);
    dialog.PrepareProperties(Label);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    Label.Name = dialog.edtName->text();
    Label.Description = dialog.txtDescr->toPlainText();
    Label.Printable = dialog.chkPrintable->isChecked();
    return true;
}
