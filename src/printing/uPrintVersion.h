// The print dialog ("Printing Version"): the printable versions of a project (or one given
// version), the printer with its calibration, the page position, whole sheets, outlines and crop
// marks and the number of copies, with the page as it will print.
#pragma once

#include "printing/PrintJob.h"

#include <QDialog>
#include <QPointF>
#include <QSize>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QTabWidget;
class TMediaLabel;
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

    // The sheet plan of the chosen version's label: whether the print follows it, the presets
    // (one click each), and a position given the version chosen in cmbPlanVersion, as a click on
    // the page does. Changes go to the label and mark the project changed.
    enum TPlanPreset { ppSame, ppInTurn, ppEachTimes, ppAfter };
    TMediaLabel* Label() const;
    bool UsesPlan() const;
    void ApplyPreset(TPlanPreset Preset);
    void PutVersion(int Position);
    // What the plan lost on this stock (positions, versions), as the dialog says it.
    QString PlanNote() const { return planNote_; }
    // Whether the print is a merge of the project's records.
    bool Merging() const;
    // Asked between the fronts and the backs when the stack is turned by hand: false stops.
    std::function<bool(const QString&)> AskTurnStack;

  private:
    explicit TfmPrintVersion(QWidget* Parent);
    void Build();
    void FillPrinters();
    void PrinterChanged();
    void ShowPaperMismatch();
    void ReadPaper();
    void Refresh();
    QString Run(bool TestPage);
    void BuildPlan(QTabWidget* Tabs);
    void BuildMerge(QTabWidget* Tabs);
    // The plan and merge controls for the chosen version's label and project.
    void FillPlan();
    void PlanChanged();
    // The run of the print as the controls set it; false (Error set) when it cannot be made.
    bool RunSetup(TSheetRunSetup& Setup, TSheetPlan& Plan, QString* Error) const;
    QString PrintRunJob(const QString& File);

    std::vector<TMediaVersion*> versions_;
    std::vector<TMediaBody*> bodies_;
    TMediaVersion* version_ = nullptr;
    TMediaBody* body_ = nullptr;
    TMediaProject* project_ = nullptr;
    QString planNote_;
    bool filling_ = false;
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

    QCheckBox* chkPlan_ = nullptr;
    QComboBox* cmbPlanVersion_ = nullptr;
    QSpinBox* edtPlanTimes_ = nullptr;
    QSpinBox* edtPlanAfter_ = nullptr;
    QLabel* lblPlanCounts_ = nullptr;
    QLabel* lblPlanNote_ = nullptr;
    QComboBox* cmbBack_ = nullptr;
    QCheckBox* chkBackForAll_ = nullptr;
    QComboBox* cmbDuplex_ = nullptr;
    QDoubleSpinBox* edtBackOffsetX_ = nullptr;
    QDoubleSpinBox* edtBackOffsetY_ = nullptr;
    QWidget* pgMerge_ = nullptr;
    QCheckBox* chkMerge_ = nullptr;
    QSpinBox* edtFirstRecord_ = nullptr;
    QSpinBox* edtLastRecord_ = nullptr;
    QSpinBox* edtRecordCopies_ = nullptr;
    QCheckBox* chkCollate_ = nullptr;
    QComboBox* cmbCopiesColumn_ = nullptr;
    QLabel* lblMerge_ = nullptr;
    QTabWidget* tabSheet_ = nullptr;
};

// acPrint: the print dialog for the whole project, modal, with Active (the active label window's
// version, or none) chosen.
void ExecutePrintVersion(QWidget* Parent, TMediaProject& Project, TMediaVersion* Active = nullptr);
// The print dialog for one version without its project.
void ExecutePrintVersion(QWidget* Parent, TMediaBody& Body, TMediaVersion& Version);
// acPrinterSetup: the printer, its paper and the paper's orientation for the program's printer;
// true on OK.
bool ExecutePrinterSetup(QWidget* Parent);
