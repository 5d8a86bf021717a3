/*
 * A modal dialog for an item's name and description. ExecuteItemDialog fills it, runs it and
 * copies the edited values back only when OK was pressed.
 */
#include "app/uItem.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfmItem::TfmItem(QWidget* parent, const QString& Caption, const QString& Name, const QString& Description)
    : QDialog(parent) {
    setObjectName(QStringLiteral("fmItem"));
    setWindowTitle(Caption);
    edtName = new QLineEdit(Name, this);
    edtName->setObjectName(QStringLiteral("edtName"));
    mmDescription = new QPlainTextEdit(Description, this);
    mmDescription->setObjectName(QStringLiteral("mmDescription"));
    // Tab moves on to the buttons instead of typing a tab character.
    mmDescription->setTabChangesFocus(true);
    btnOK = new QPushButton(QCoreApplication::translate("Zarvello", "OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QCoreApplication::translate("Zarvello", "Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // An item needs a name to be found by in the project tree: OK waits for one.
    btnOK->setEnabled(!Name.trimmed().isEmpty());
    connect(edtName, &QLineEdit::textChanged, this,
            [this](const QString& Text) { btnOK->setEnabled(!Text.trimmed().isEmpty()); });
    edtName->setPlaceholderText(QCoreApplication::translate("Zarvello", "The item's name"));
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* form = new QFormLayout;
    form->addRow(QCoreApplication::translate("Zarvello", "Name:"), edtName);
    form->addRow(QCoreApplication::translate("Zarvello", "Description:"), mmDescription);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(360, 220);
}

QString TfmItem::Name() const {
    // Surrounding spaces are dropped from the name, while the description is returned exactly as
    // typed.
    return edtName->text().trimmed();
}
QString TfmItem::Description() const {
    return mmDescription->toPlainText();
}

bool ExecuteItemDialog(QWidget* Parent, const QString& Caption, QString& Name, QString& Description) {
    TfmItem dialog(Parent, Caption, Name, Description);
    // Cancel or closing the window leaves Name and Description as they were.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    Name = dialog.Name();
    Description = dialog.Description();
    return true;
}
