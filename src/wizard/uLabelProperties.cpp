#include "wizard/uLabelProperties.h"

#include "base/Exceptions.h"
#include "document/ProjectFile.h"
#include "document/oMediaObject.h"
#include "objects/oDrawObject.h"
#include "wizard/PreviewBox.h"
#include "wizard/WizardUtils.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfmLabelProperties::TfmLabelProperties(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fmLabelProperties"));
    edtName = new QLineEdit(this);
    edtName->setObjectName(QStringLiteral("edtName"));
    cmbTemplate = new QComboBox(this);
    cmbTemplate->setObjectName(QStringLiteral("cmbTemplate"));
    txtDescr = new QPlainTextEdit(this);
    txtDescr->setObjectName(QStringLiteral("txtDescr"));
    txtDescr->setFixedHeight(64);
    chkPrintable = new QCheckBox(QStringLiteral("Printable"), this);
    chkPrintable->setObjectName(QStringLiteral("chkPrintable"));
    chkPrintable->setChecked(true);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("pnlPreview"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    pw = new TPreviewBox(panel);
    pw->setFixedSize(179, 119);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(3, 3, 3, 3);
    panelLayout->addWidget(pw, 0, Qt::AlignCenter);

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Name:"), this), 0, 0);
    grid->addWidget(edtName, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Template:"), this), 1, 0);
    grid->addWidget(cmbTemplate, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Description:"), this), 2, 0, Qt::AlignTop);
    grid->addWidget(txtDescr, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Page Preview:"), this), 3, 0, Qt::AlignTop);
    grid->addWidget(panel, 3, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkPrintable);
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);

    connect(cmbTemplate, &QComboBox::currentIndexChanged, this, &TfmLabelProperties::cmbTemplateChange);
    connect(btnOK, &QPushButton::clicked, this, &TfmLabelProperties::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(QSize(397, 302).expandedTo(sizeHint()));
}

TfmLabelProperties::~TfmLabelProperties() {
    pw->Clear();
}

void TfmLabelProperties::ShowBody(const TMediaBody* Body) {
    body_ = Body;
    pw->Show(Body);
}

void TfmLabelProperties::PrepareNew() {
    setWindowTitle(QStringLiteral("New Label"));
    const QSignalBlocker block(cmbTemplate);
    cmbTemplate->clear();
    const QDir dir(ProgramFolder() + u'/' + QString::fromLatin1(LabelsFolder));
    for (const QString& name :
         dir.entryList({QStringLiteral("*.zvt")}, QDir::Files | QDir::Hidden | QDir::System,
                       QDir::Name | QDir::IgnoreCase))
        cmbTemplate->addItem(NameWithoutExtension(name), dir.filePath(name));
    cmbTemplate->setCurrentIndex(-1);
    cmbTemplate->setEnabled(true);
}

void TfmLabelProperties::PrepareProperties(const TMediaLabel& Label) {
    setWindowTitle(QStringLiteral("Label Properties"));
    existing_ = true;
    edtName->setText(Label.Name);
    txtDescr->setPlainText(Label.Description);
    chkPrintable->setChecked(Label.Printable);
    {
        const QSignalBlocker block(cmbTemplate);
        cmbTemplate->clear();
        cmbTemplate->addItem(Label.Body ? Label.Body->Name : QString());
        cmbTemplate->setCurrentIndex(0);
        cmbTemplate->setEnabled(false);
    }
    ShowBody(Label.Body.get());
}

void TfmLabelProperties::cmbTemplateChange(int Index) {
    if (Index < 0)
        return;
    ShowBody(nullptr);
    loaded_.reset();
    templateFile_ = cmbTemplate->itemData(Index).toString();
    try {
        loaded_ = LoadBody(templateFile_);
    } catch (const std::exception& e) {
        const auto* error = dynamic_cast<const TException*>(&e);
        pw->ShowMessage(error ? error->Message() : QString::fromLocal8Bit(e.what()));
        btnOK->setEnabled(false);
        return;
    }
    ShowBody(loaded_.get());
    btnOK->setEnabled(true);
}

void TfmLabelProperties::btnOKClick() {
    if (!edtName->text().isEmpty() && cmbTemplate->currentIndex() >= 0 && (body_ || existing_)) {
        accept();
        return;
    }
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(),
                    QStringLiteral("Input Name or Template!"), QMessageBox::Yes, this);
    box.setObjectName(QStringLiteral("msgInput"));
    box.exec();
}

TMediaLabel* ExecuteNewLabel(QWidget* Parent, TMediaObject& Item) {
    TfmLabelProperties dialog(Parent);
    dialog.PrepareNew();
    if (dialog.exec() != QDialog::Accepted || !dialog.Body())
        return nullptr;
    auto label = std::make_unique<TMediaLabel>();
    label->Name = dialog.edtName->text();
    label->Description = dialog.txtDescr->toPlainText();
    label->Printable = dialog.chkPrintable->isChecked();
    label->Body = std::make_unique<TMediaBody>();
    label->Body->AssignFrom(*dialog.Body());
    TMediaLabel* result = label.get();
    const int index = Item.AddLabel(std::move(label));
    auto version = std::make_unique<TMediaVersion>();
    version->DrawObjects = std::make_unique<TDrawObjects>();
    version->Name = QStringLiteral("NewVersion%1").arg(index);
    version->Description = QStringLiteral("Description%1").arg(index);
    result->AddVersion(std::move(version));
    return result;
}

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
