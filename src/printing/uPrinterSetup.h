// The printer settings dialog ("Printer Setup"): the printer the program prints on, its paper and
// the paper's orientation, with the area the printer can print on; OK keeps them, Cancel leaves
// the printer as it was.
#pragma once

#include <QDialog>
#include <QPageLayout>
#include <QPageSize>

class QComboBox;
class QLabel;
class QPrinter;

class TfmPrinterSetup : public QDialog {
    Q_OBJECT
  public:
    // Shows Printer's current choices.
    explicit TfmPrinterSetup(QPrinter& Printer, QWidget* Parent = nullptr);

    QString PrinterName() const;
    QPageSize PageSize() const;
    QPageLayout::Orientation Orientation() const;
    // Gives Printer the choices (what OK does).
    void Apply() const;

  private:
    void FillPapers();
    void ShowPrintable();

    QPrinter& printer_;
    QComboBox* cmbPrinter_ = nullptr;
    QComboBox* cmbPaper_ = nullptr;
    QComboBox* cmbOrientation_ = nullptr;
    QLabel* lblPrintable_ = nullptr;
};
