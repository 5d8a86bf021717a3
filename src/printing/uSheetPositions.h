// The sheet dialog ("Paper"): the printer's paper with a label at every print position of a body,
// each position editable as numbers in a table and by dragging its label on the picture of the
// sheet. The point dialog ("Page") stays for a single position.
#pragma once

#include "printing/PrintJob.h"

#include <QDialog>
#include <QPointF>
#include <QWidget>

#include <vector>

class QLabel;
class QTableWidget;
class TMediaBody;

// The picture of the sheet `pbSheet`: the paper fitted into the widget, the part the printer cannot
// reach shaded, and the body's face at each position (measured from the printable corner) with its
// number. A label dragged with the mouse moves its position in steps of 0.1 mm.
class TSheetPicture : public QWidget {
    Q_OBJECT
  public:
    TSheetPicture(const TMediaBody& Body, const TPaper& Paper, QWidget* Parent = nullptr);

    void SetPositions(std::vector<QPointF> Positions);
    const std::vector<QPointF>& Positions() const { return positions_; }
    void SetCurrent(int Index);
    int Current() const { return current_; }
    // Widget pixels to millimetres from the printable corner, and back.
    QPointF ToSheet(QPointF WidgetPoint) const;
    QPointF ToWidget(QPointF SheetPoint) const;
    QSize sizeHint() const override { return {360, 460}; }

  signals:
    void PositionMoved(int Index, QPointF Position);
    void CurrentChanged(int Index);

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

  private:
    double Scale() const;
    QPointF PageCorner() const;
    int LabelAt(QPointF SheetPoint) const;

    const TMediaBody& body_;
    TPaper paper_;
    std::vector<QPointF> positions_;
    int current_ = -1;
    int dragging_ = -1;
    QPointF grab_; // where in the dragged label the mouse took it
};

class TfmSheetPositions : public QDialog {
    Q_OBJECT
  public:
    // Shows Body's print origins on Paper; nothing changes in Body until Apply.
    TfmSheetPositions(const TMediaBody& Body, const TPaper& Paper, QWidget* Parent = nullptr);

    std::vector<QPointF> Positions() const { return picture_->Positions(); }
    void SetPosition(int Index, QPointF Position);
    // Stores the positions in Body's origins; true when any of them changed.
    bool Apply(TMediaBody& Body) const;
    TSheetPicture* Picture() const { return picture_; }

  private:
    void ShowInTable(int Index);

    TSheetPicture* picture_ = nullptr;
    QTableWidget* tblPositions_ = nullptr;
};

// Label > Paper for a body with several positions: the sheet dialog on the program's printer's
// paper; on OK the positions go into Body. True when something changed.
bool ExecuteSheetPositions(QWidget* Parent, TMediaBody& Body);
