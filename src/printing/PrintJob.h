// What the print dialog and the preview share: the printer the program prints on, its paper and
// the part of it the printer can print on, the calibration offsets kept per printer, the positions
// of a sheet, and the painting of a sheet onto a page, a print job or a PDF file.
//
// Placement: a label's print origin is measured from the corner of the area the printer can print
// on, as the printer reports it; on a printer that prints to the paper's edge that is the paper's
// corner. Pages are always laid out on the whole paper (never inside page margins of our own).
#pragma once

#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include "printing/SheetRun.h"
#include "printing/VersionRender.h"

#include <functional>
#include <vector>

class QPrinter;
class TMediaBody;
class TMediaVersion;

namespace gp {
class Graphics;
}

// The one printer object of the program: the printer setup dialog changes it and every print goes
// through it. Made on first use (a GUI application must exist).
QPrinter& AppPrinter();

// The entry the printer list offers when no printer is installed: printing then writes the page as
// a PDF file the user names.
QString PdfFileEntry();
// Installed printers, the default first; PdfFileEntry() alone when there are none.
QStringList PrinterChoices();
// Points Printer at Name (a printer, or PdfFileEntry() with the file PdfFile).
void SelectPrinter(QPrinter& Printer, const QString& Name, const QString& PdfFile = {});
// The name shown for Printer's current destination (PdfFileEntry() when it writes PDF).
QString CurrentPrinterChoice(const QPrinter& Printer);
// A word on the printer's state for the dialog.
QString PrinterStatusText(const QString& Name);

TPaper PrinterPaper(const QPrinter& Printer);
// What to tell the user when the body's stock is made for paper other than Paper (in either
// orientation, within a millimetre); empty when it is not, or when the body names no paper.
QString PaperMismatch(const TMediaBody& Body, QSizeF Paper);

// Calibration: where a printer really puts (0, 0), in millimetres, added to every print on it.
// Kept in the settings file under the printer's name.
QPointF PrinterOffset(const QString& PrinterName);
void SetPrinterOffset(const QString& PrinterName, QPointF Offset);

// Which of a body's print origins a print uses.
enum TSheetMode { smFirst = 0, smSheet = 1, smChosen = 2 };
// Origin indices (0-based) for Mode: smFirst the first; smSheet every origin from Start (1-based)
// on; smChosen the ones Chosen lists ("1, 3-5", 1-based). An empty result with Error set when the
// choice makes no sense; an empty result without an error for a body with no origins.
std::vector<int> SheetPositions(TSheetMode Mode, int OriginCount, int Start, const QString& Chosen,
                                QString* Error = nullptr);

// The page sized for a view level: each side is Millimetres x Level x 15 / 8 pixels, truncated.
QSize PagePixelSize(QSizeF PaperMm, int Level);

// One print: the labels at Positions (from the printable corner) shifted by Offset.
struct TSheetJob {
    const TMediaBody* Body = nullptr;
    const TMediaVersion* Version = nullptr;
    std::vector<QPointF> Positions;
    QPointF Offset;
    int Copies = 1;
    TSheetStyle Style = TSheetStyle::ssPrint;
    TSheetMarks Marks;
    QString Title;
};

// How a print went.
struct TJobReport {
    QString Error;   // empty when the job went out
    QString Printer; // the printer, or the PDF file written
    int JobId = 0;   // the spooler's number for the job (0 for a file)
    // The sentence for the status bar: which printer got which job, or which file was written.
    QString Text() const;
};

// The page of Job as a PDF of Printer's paper (its size and orientation), the positions laid out
// from the paper's corner plus the printer's margins; vectors, with Flatten and Dpi as for
// TDrawOptions. An empty string, or why it failed.
QString WriteSheetPdf(const QString& File, const QPrinter& Printer, const TSheetJob& Job, TFlatten Flatten,
                      double Dpi);

// Prints Job on Printer's destination: to its PDF file, or as a job for its printer (one page,
// Copies copies) in which everything that needs transparency is a picture at the printer's
// resolution. Without a body the page is blank. Every job that went out is told to the job
// listener.
TJobReport PrintSheet(QPrinter& Printer, const TSheetJob& Job);

// A run of pages (a sheet plan, backs, a merge) on Printer's destination, as PrintSheet prints a
// sheet: the pages go out as one job of one copy (the run holds its copies itself). Offset moves the
// fronts, BackOffset the backs; Progress may stop the run (the job is then not sent).
struct TRunJob {
    QPointF Offset, BackOffset;
    TSheetMarks Marks;
    QString Title;
    std::function<bool(int Pages, qint64 Labels)> Progress;
};
TJobReport PrintRun(QPrinter& Printer, TSheetRun& Run, const TRunJob& Job, bool* Cancelled = nullptr);

// The second side's calibration of a printer, kept beside its first.
QPointF PrinterBackOffset(const QString& PrinterName);
void SetPrinterBackOffset(const QString& PrinterName, QPointF Offset);

// Hears of every job that went out, with TJobReport::Text (the main window shows it on its status
// bar). An empty function stops it.
void SetJobListener(std::function<void(const QString&)> Listener);
