// The item dialog: the name and description of an item ("New Object" or "Object Properties").
#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TfmItem : public QDialog {
    Q_OBJECT
  public:
    TfmItem(QWidget* parent, const QString& Caption, const QString& Name, const QString& Description);
    QString Name() const;
    QString Description() const;

    QLineEdit* edtName = nullptr;
    QPlainTextEdit* mmDescription = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};

// Runs the dialog; on OK the two values are written back and the result is true.
bool ExecuteItemDialog(QWidget* Parent, const QString& Caption, QString& Name, QString& Description);
