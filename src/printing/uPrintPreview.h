// The print preview: one version on the page at four sizes, leading to the print dialog. The page
// widgets here serve the print dialog as well.
#pragma once

#include "printing/PrintJob.h"

#include <QDialog>
#include <QPointF>
#include <QScrollArea>
#include <QSize>

#include <vector>

class QStatusBar;
class QToolButton;
class TMediaBody;
class TMediaVersion;

// The white page `pb`: the printer's whole paper at a scale (level x 15/8 pixels a millimetre in
// the preview), the part the printer cannot reach shaded, and labels at positions measured from
// the printable corner.
class TPrintPageBox : public QWidget {
    Q_OBJECT
  public:
    explicit TPrintPageBox(QWidget* Parent = nullptr);

    void SetPaper(const TPaper& Paper);
    const TPaper& Paper() const { return paper_; }
    void SetLevel(int Level);
    int Level() const { return level_; }
    // Pixels a millimetre; SetLevel sets level x 15 / 8.
    void SetScale(double PixelsPerMm);
    double Scale() const { return scale_; }
    void SetLabels(const TMediaBody* Body, const TMediaVersion* Version, std::vector<QPointF> Positions);
    // Each side is the paper's millimetres times the scale, truncated.
    QSize PageSize() const;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    TPaper paper_;
    int level_ = 1;
    double scale_ = 15.0 / 8;
    const TMediaBody* body_ = nullptr;
    const TMediaVersion* version_ = nullptr;
    std::vector<QPointF> positions_;
};

// The scroll box `sb` around the page: its ranges are the page plus 50 pixels and the page sits in
// the middle of whatever is larger, the ranges or the visible area. Fitted, the page takes the
// scale at which all of it shows.
class TPrintPageView : public QScrollArea {
    Q_OBJECT
  public:
    explicit TPrintPageView(QWidget* Parent = nullptr);
    TPrintPageBox* Page() const { return pb_; }
    void SetFit(bool Fit);
    // Sizes the page for its paper and level (or the visible area) and centres it.
    void Layout();

  protected:
    void resizeEvent(QResizeEvent* Event) override;

  private:
    QWidget* canvas_ = nullptr;
    TPrintPageBox* pb_ = nullptr;
    bool fit_ = false;
};

class TfmPrintPreview : public QDialog {
    Q_OBJECT
  public:
    TfmPrintPreview(TMediaBody& Body, TMediaVersion& Version, QWidget* Parent = nullptr);

    int Level() const;
    void ViewUp();
    void ViewDown();
    QPointF PrintOrigin() const { return origin_; }
    void SetPrintOrigin(QPointF P);
    // Reads the paper size of the program's printer again and lays the page out.
    void ReadPaper();
    TPrintPageView* View() const { return sb_; }

  private:
    void Refresh();

    TMediaBody& body_;
    TMediaVersion& version_;
    QPointF origin_;
    TPrintPageView* sb_ = nullptr;
    QToolButton* sbViewUp_ = nullptr;
    QToolButton* sbViewDown_ = nullptr;
    QStatusBar* status_ = nullptr;
};

// Shows the preview; true when the user pressed its print button.
bool ExecutePrintPreview(QWidget* Parent, TMediaBody& Body, TMediaVersion& Version);
// The preview, then the print dialog for the same version when the user asked to print.
void PrintPreviewThenPrint(QWidget* Parent, TMediaBody& Body, TMediaVersion& Version);
