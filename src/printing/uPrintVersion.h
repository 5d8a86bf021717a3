// The print dialog ("Printing Version"): the printable versions of a project (or one given
// version), the printer with its calibration, the page position, whole sheets and the number of
// copies, with the page as it will print.
#pragma once

#include <QDialog>
#include <QPointF>
#include <QSize>

#include <vector>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QToolBox;
class QWidget;
class TMediaBody;
class TMediaProject;
class TMediaVersion;
class TPrintPageView;

class TfmPrintVersion : public QDialog {
    Q_OBJECT
  public:
    // Every version of the project's printable labels, the first chosen.
    explicit TfmPrintVersion(TMediaProject& Project, QWidget* Parent = nullptr);
    // One version, as the preview hands it on; the version list stays empty.
    TfmPrintVersion(TMediaBody& Body, TMediaVersion& Version, QWidget* Parent = nullptr);

    const std::vector<TMediaVersion*>& Versions() const { return versions_; }
    void ChooseVersion(int Index);
    TMediaVersion* Version() const { return version_; }
    TMediaBody* Body() const { return body_; }

    QPointF PrintOrigin() const { return origin_; }
    void SetPrintOrigin(QPointF P);
    QSize PaperSize() const;
    QString PrinterName() const;
    // Where the labels go (before calibration); empty with Error set when the sheet choice is bad.
    std::vector<QPointF> Positions(QString* Error = nullptr) const;

    // The file "Print to PDF file…" writes; when none is set the user is asked for one.
    void SetPdfFileName(const QString& FileName) { pdfFile_ = FileName; }
    // sbPrint and the test page: an empty string when the job went out (or the user cancelled
    // the file name), else what went wrong.
    QString Print();
    QString PrintTestPage();

    TPrintPageView* View() const { return sb_; }

  private:
    explicit TfmPrintVersion(QWidget* Parent);
    void Build();
    void FillPrinters();
    void PrinterChanged();
    void ReadPaper();
    void Refresh();
    QString Run(bool TestPage);

    std::vector<TMediaVersion*> versions_;
    std::vector<TMediaBody*> bodies_;
    TMediaVersion* version_ = nullptr;
    TMediaBody* body_ = nullptr;
    QPointF origin_;
    QString pdfFile_;

    QToolBox* ob_ = nullptr;
    QWidget* versionsPage_ = nullptr;
    QComboBox* cmbPrinters_ = nullptr;
    QLabel* lblStatus_ = nullptr;
    QLabel* lblPaperName_ = nullptr;
    QSpinBox* edtCopy_ = nullptr;
    QComboBox* cmbSheet_ = nullptr;
    QSpinBox* edtStart_ = nullptr;
    QLineEdit* edtPositions_ = nullptr;
    QDoubleSpinBox* edtOffsetX_ = nullptr;
    QDoubleSpinBox* edtOffsetY_ = nullptr;
    QLabel* lblSheetError_ = nullptr;
    TPrintPageView* sb_ = nullptr;
};

// acPrint: the print dialog for the whole project, modal.
void ExecutePrintVersion(QWidget* Parent, TMediaProject& Project);
// The print dialog for one version (after the preview, and the label window's PrintVersion).
void ExecutePrintVersion(QWidget* Parent, TMediaBody& Body, TMediaVersion& Version);
// acPrinterSetup: chooses the program's printer and its settings; true on OK.
bool ExecutePrinterSetup(QWidget* Parent);
