// What the print dialog and the preview share: the printer the program prints on, the printable
// size of its paper, the calibration offsets kept per printer, the positions of a sheet, and the
// painting of a sheet onto a page, a printer or a PDF file.
#pragma once

#include <QPointF>
#include <QSize>
#include <QString>
#include <QStringList>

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

// The entry the printer list offers when no printer is installed: printing then writes the PDF the
// printer would have received into a file the user names.
QString PdfFileEntry();
// Installed printers, the default first; PdfFileEntry() alone when there are none.
QStringList PrinterChoices();
// Points Printer at Name (a printer, or PdfFileEntry() with the file PdfFile).
void SelectPrinter(QPrinter& Printer, const QString& Name, const QString& PdfFile = {});
// The name shown for Printer's current destination (PdfFileEntry() when it writes PDF).
QString CurrentPrinterChoice(const QPrinter& Printer);
// A word on the printer's state for the dialog.
QString PrinterStatusText(const QString& Name);
// The printable area in whole millimetres (truncated); labels are placed from its top-left corner.
QSize PrintableSizeMm(const QPrinter& Printer);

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

// The page sized for a view level: each side is Millimetres x Level x 15 div 8 pixels.
QSize PagePixelSize(QSize PaperMm, int Level);

enum class TSheetStyle { ssPreview, ssPrint, ssTestPage };
// One label at each of Positions (millimetres from the printable area's corner), as the style says:
// the preview face, the printout, or the test page (the outlines and a millimetre cross at each
// position, no design). The surface's world units must be millimetres.
void PaintSheet(gp::Graphics& Graphics, const TMediaBody* Body, const TMediaVersion* Version,
                const std::vector<QPointF>& Positions, TSheetStyle Style);

// Prints one page (a job of Copies copies) with the labels at Positions shifted by Offset. An empty
// string on success, else what went wrong. Without a body the page is blank.
QString PrintSheet(QPrinter& Printer, const TMediaBody* Body, const TMediaVersion* Version,
                   const std::vector<QPointF>& Positions, QPointF Offset, int Copies,
                   TSheetStyle Style = TSheetStyle::ssPrint, const QString& Title = {});
