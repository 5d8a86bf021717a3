// The page position dialog ("Page"): a point in millimetres, used by the print dialog and the
// preview for where the label goes on the page, and by the workspace commands.
#pragma once

#include <QDialog>
#include <QPointF>

class QDoubleSpinBox;

class TfmPoint : public QDialog {
    Q_OBJECT
  public:
    explicit TfmPoint(QWidget* Parent = nullptr);

    void SetPoint(QPointF P);
    QPointF Point() const;

  private:
    QDoubleSpinBox* edtX_ = nullptr;
    QDoubleSpinBox* edtY_ = nullptr;
};

// Shows the dialog on P; on OK, P takes the entered point and the result is true.
bool ExecutePoint(QWidget* Parent, QPointF& P);
