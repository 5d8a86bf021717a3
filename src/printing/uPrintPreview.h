// The print preview: one version on the page at four sizes, leading to the print dialog. The page
// widgets here serve the print dialog as well.
#pragma once

#include "printing/PrintJob.h"

#include <QDialog>
#include <QPointF>
#include <QScrollArea>
#include <QSize>

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QStatusBar;
class QToolButton;
class TMediaProject;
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
    // A page of a run (its places already on the paper); with Names each label shows its version's
    // name, as a plan is shown.
    void SetPage(const TMediaBody* Body, TSheetPage Page, bool Names);
    const TSheetPage& Page() const { return page_; }
    // The print position (from 0) of the body under a point of the widget, -1 for none.
    int PositionAt(QPointF Pixel) const;
    // Each side is the paper's millimetres times the scale, truncated.
    QSize PageSize() const;

  signals:
    // The user clicked the label at a print position of the body (from 0).
    void PositionClicked(int Position);

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* Event) override;

  private:
    TSheetPage page_;
    bool paged_ = false;
    bool names_ = false;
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
    // With a project, a label's sheet plan and a merge of the project's records show as they print.
    TfmPrintPreview(TMediaBody& Body, TMediaVersion& Version, QWidget* Parent = nullptr,
                    TMediaProject* Project = nullptr);

    // The sheet shown (from 0) of a plan or a merge; false when the run has no such sheet.
    bool ShowSheet(int Sheet);
    int Sheet() const { return sheet_; }
    // What the status bar says of the run (an error, the dropped positions).
    QString Note() const { return note_; }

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
    void Clicked(int Position);
    bool Planned() const;

    TMediaBody& body_;
    TMediaVersion& version_;
    TMediaProject* project_ = nullptr;
    QPointF origin_;
    int sheet_ = 0;
    bool more_ = false;
    QString note_;
    QCheckBox* chkPlan_ = nullptr;
    QComboBox* cmbPlanVersion_ = nullptr;
    QToolButton* sbPrevSheet_ = nullptr;
    QToolButton* sbNextSheet_ = nullptr;
    QLabel* lblSheet_ = nullptr;
    TPrintPageView* sb_ = nullptr;
    QToolButton* sbViewUp_ = nullptr;
    QToolButton* sbViewDown_ = nullptr;
    QStatusBar* status_ = nullptr;
};

// Shows the preview; true when the user pressed its print button.
bool ExecutePrintPreview(QWidget* Parent, TMediaBody& Body, TMediaVersion& Version);
// The same with the version's project: its plan and its merge show.
bool ExecuteProjectPreview(QWidget* Parent, TMediaProject& Project, TMediaBody& Body, TMediaVersion& Version);
// The preview, then the print dialog for the same version when the user asked to print.
void PrintPreviewThenPrint(QWidget* Parent, TMediaBody& Body, TMediaVersion& Version);
