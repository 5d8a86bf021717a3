// The print dialog ("Printing Version"): the printable versions of a project (or one given
// version), the printer with its calibration, the page position, whole sheets, outlines and crop
// marks and the number of copies, with the page as it will print.
#pragma once

#include "printing/PrintJob.h"

#include <QDialog>
#include <QPointF>
#include <QSize>

#include <vector>

class QCheckBox;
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
    // Every version of the project's printable labels; Active is chosen when it is one of them
    // (the version of the active label window), else the first.
    explicit TfmPrintVersion(TMediaProject& Project, TMediaVersion* Active = nullptr,
                             QWidget* Parent = nullptr);
    // One version without its project; the version list stays empty.
    TfmPrintVersion(TMediaBody& Body, TMediaVersion& Version, QWidget* Parent = nullptr);

    const std::vector<TMediaVersion*>& Versions() const { return versions_; }
    void ChooseVersion(int Index);
    TMediaVersion* Version() const { return version_; }
    TMediaBody* Body() const { return body_; }

    QPointF PrintOrigin() const { return origin_; }
    void SetPrintOrigin(QPointF P);
    // The chosen printer's paper and the part of it the printer can print on.
    TPaper Paper() const;
    QString PrinterName() const;
    // Where the labels go, from the printable corner (before calibration); empty with Error set
    // when the sheet choice is bad.
    std::vector<QPointF> Positions(QString* Error = nullptr) const;

    // The file "Print to PDF file…" writes; when none is set the user is asked for one.
    void SetPdfFileName(const QString& FileName) { pdfFile_ = FileName; }
    // sbPrint and the test page: an empty string when the job went out (or the user cancelled
    // the file name), else what went wrong.
    QString Print();
    QString PrintTestPage();
    // How the last print went (the printer and its job number, or the file written).
    const TJobReport& LastJob() const { return lastJob_; }

    TPrintPageView* View() const { return sb_; }

  private:
    explicit TfmPrintVersion(QWidget* Parent);
    void Build();
    void FillPrinters();
    void PrinterChanged();
    void ShowPaperMismatch();
    void ReadPaper();
    void Refresh();
    QString Run(bool TestPage);

    std::vector<TMediaVersion*> versions_;
    std::vector<TMediaBody*> bodies_;
    TMediaVersion* version_ = nullptr;
    TMediaBody* body_ = nullptr;
    QPointF origin_;
    QString pdfFile_;
    TJobReport lastJob_;

    QToolBox* ob_ = nullptr;
    QWidget* versionsPage_ = nullptr;
    QComboBox* cmbPrinters_ = nullptr;
    QLabel* lblStatus_ = nullptr;
    QLabel* lblPaperName_ = nullptr;
    QSpinBox* edtCopy_ = nullptr;
    QComboBox* cmbSheet_ = nullptr;
    QSpinBox* edtStart_ = nullptr;
    QLineEdit* edtPositions_ = nullptr;
    QCheckBox* chkOutlines_ = nullptr;
    QCheckBox* chkCropMarks_ = nullptr;
    QDoubleSpinBox* edtOffsetX_ = nullptr;
    QDoubleSpinBox* edtOffsetY_ = nullptr;
    QLabel* lblSheetError_ = nullptr;
    // Says when the stock is made for other paper than the printer holds.
    QLabel* lblPaperMismatch_ = nullptr;
    QLabel* lblJob_ = nullptr;
    TPrintPageView* sb_ = nullptr;
};

// acPrint: the print dialog for the whole project, modal, with Active (the active label window's
// version, or none) chosen.
void ExecutePrintVersion(QWidget* Parent, TMediaProject& Project, TMediaVersion* Active = nullptr);
// The print dialog for one version without its project.
void ExecutePrintVersion(QWidget* Parent, TMediaBody& Body, TMediaVersion& Version);
// acPrinterSetup: the printer, its paper and the paper's orientation for the program's printer;
// true on OK.
bool ExecutePrinterSetup(QWidget* Parent);
