// The print preview: one version on the page at four sizes, leading to the print dialog. The page
// widgets here serve the print dialog as well.
#pragma once

#include <QDialog>
#include <QPointF>
#include <QScrollArea>
#include <QSize>

#include <vector>

class QStatusBar;
class QToolButton;
class TMediaBody;
class TMediaVersion;

// The white page `pb`: the paper at 15/8 px per mm times the view level, with labels at positions.
class TPrintPageBox : public QWidget {
    Q_OBJECT
  public:
    explicit TPrintPageBox(QWidget* Parent = nullptr);

    void SetPaper(QSize PaperMm);
    QSize Paper() const { return paper_; }
    void SetLevel(int Level);
    int Level() const { return level_; }
    void SetLabels(const TMediaBody* Body, const TMediaVersion* Version, std::vector<QPointF> Positions);
    QSize PageSize() const { return PagePixelSizeOf(); }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QSize PagePixelSizeOf() const;

    QSize paper_;
    int level_ = 1;
    const TMediaBody* body_ = nullptr;
    const TMediaVersion* version_ = nullptr;
    std::vector<QPointF> positions_;
};

// The scroll box `sb` around the page: its ranges are the page plus 50 pixels and the page sits in
// the middle of whatever is larger, the ranges or the visible area.
class TPrintPageView : public QScrollArea {
    Q_OBJECT
  public:
    explicit TPrintPageView(QWidget* Parent = nullptr);
    TPrintPageBox* Page() const { return pb_; }
    // Sizes the page for its paper and level and centres it.
    void Layout();

  protected:
    void resizeEvent(QResizeEvent* Event) override;

  private:
    QWidget* canvas_ = nullptr;
    TPrintPageBox* pb_ = nullptr;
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
