/*
 * A modal dialog with two millimetre spin boxes, one for X and one for Y, in a fixed-size window
 * with OK and Cancel. ExecutePoint builds it, fills the boxes through SetPoint and reads them back
 * through Point only when the user accepts, so the caller's point is left untouched on Cancel.
 */
#include "printing/uPoint.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

TfmPoint::TfmPoint(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("fmPoint"));
    setWindowTitle(QCoreApplication::translate("Zarvello", "Page"));
    auto* group = new QGroupBox(QCoreApplication::translate("Zarvello", "Point"), this);
    auto* form = new QFormLayout(group);
    // Both spin boxes share their range, precision, step and unit text, so X and Y behave the
    // same.
    auto make = [&](const char* Name) {
        auto* e = new QDoubleSpinBox(group);
        e->setObjectName(QString::fromLatin1(Name));
        // Far beyond any sheet, but bounded so a stray entry cannot throw the label off the page
        // by kilometres.
        e->setRange(-10000, 10000);
        e->setDecimals(2);
        e->setSingleStep(0.5);
        e->setSuffix(QCoreApplication::translate("Zarvello", " mm"));
        return e;
    };
    edtX_ = make("edtX");
    edtY_ = make("edtY");
    form->addRow(QCoreApplication::translate("Zarvello", "X:"), edtX_);
    form->addRow(QCoreApplication::translate("Zarvello", "Y:"), edtY_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOk"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* top = new QVBoxLayout(this);
    top->addWidget(group);
    top->addWidget(buttons);
    // The window takes its layout's size hint and cannot be resized by the user.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TfmPoint::SetPoint(QPointF P) {
    // QDoubleSpinBox clamps to the ±10000 range and rounds to two decimals, so a point read back
    // after OK may differ from the one given: 12.345 comes back as about 12.35.
    edtX_->setValue(P.x());
    edtY_->setValue(P.y());
}

QPointF TfmPoint::Point() const {
    return {edtX_->value(), edtY_->value()};
}

bool ExecutePoint(QWidget* Parent, QPointF& P) {
    TfmPoint dialog(Parent);
    dialog.SetPoint(P);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    P = dialog.Point();
    return true;
}
