/*
 * Carries out printing for the dialogs: the single QPrinter and its list of destinations, the
 * paper and printable rectangle a printer reports, calibration offsets per printer in the settings
 * file, the choice of sheet positions, and the jobs themselves. Every job is first written as a
 * PDF by a Write function (WriteSheetPdf, or WriteRunPdf for runs). Submit either leaves that PDF
 * at the file the printer is aimed at, flattening only what the PDF writer cannot draw at 300 dpi,
 * or writes it to a temporary file, flattening everything transparent at the printer's resolution,
 * and hands it to the spooler. Jobs that succeed are announced to the listener set with
 * SetJobListener.
 */
#include "printing/PrintJob.h"

#include "base/Config.h"
#include "base/Graphics.h"
#include "document/oMediaBody.h"
#include "document/oMediaVersion.h"
#include "printing/CupsJob.h"
#include "printing/VersionRender.h"
#include "stock/StockTemplate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryFile>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
QPrinter* g_printer = nullptr;
} // namespace

// Created on the first call. With no installed printer it starts aimed at PDF output, so a print
// always has a destination. Every later call returns the same object until the application's post
// routines run.
QPrinter& AppPrinter() {
    if (!g_printer) {
        g_printer = new QPrinter(QPrinter::HighResolution);
        if (QPrinterInfo::availablePrinterNames().isEmpty())
            g_printer->setOutputFormat(QPrinter::PdfFormat);
        // The print system's connections belong to the application: the printer goes with it.
        qAddPostRoutine([] {
            delete g_printer;
            g_printer = nullptr;
        });
    }
    return *g_printer;
}

QString PdfFileEntry() {
    return QCoreApplication::translate("Zarvello", "Print to PDF file\u2026");
}

// removeOne fails when the default name is empty or not among the installed ones; the list then
// keeps the order the print system gave.
QStringList PrinterChoices() {
    QStringList names = QPrinterInfo::availablePrinterNames();
    if (names.isEmpty())
        return {PdfFileEntry()};
    const QString def = QPrinterInfo::defaultPrinterName();
    if (names.removeOne(def))
        names.prepend(def);
    return names;
}

void SelectPrinter(QPrinter& Printer, const QString& Name, const QString& PdfFile) {
    // The comparison is with the translated entry, so Name must be the text PdfFileEntry()
    // returned in this session. Switching to a printer clears the file name, so the printer does
    // not keep writing to the old file.
    if (Name == PdfFileEntry()) {
        Printer.setOutputFormat(QPrinter::PdfFormat);
        Printer.setOutputFileName(PdfFile);
    } else {
        Printer.setOutputFormat(QPrinter::NativeFormat);
        Printer.setOutputFileName(QString());
        Printer.setPrinterName(Name);
    }
}

QString CurrentPrinterChoice(const QPrinter& Printer) {
    // An empty printer name counts as the PDF entry, the same test Submit uses to choose between a
    // file and the spooler.
    if (Printer.outputFormat() == QPrinter::PdfFormat || Printer.printerName().isEmpty())
        return PdfFileEntry();
    return Printer.printerName();
}

QString PrinterStatusText(const QString& Name) {
    if (Name == PdfFileEntry())
        return QCoreApplication::translate("Zarvello", "Writes a PDF file");
    const QPrinterInfo info = QPrinterInfo::printerInfo(Name);
    if (info.isNull())
        return QCoreApplication::translate("Zarvello", "Not found");
    switch (info.state()) {
    case QPrinter::Idle:
        return QCoreApplication::translate("Zarvello", "Ready");
    case QPrinter::Active:
        return QCoreApplication::translate("Zarvello", "Printing");
    case QPrinter::Aborted:
        return QCoreApplication::translate("Zarvello", "Aborted");
    case QPrinter::Error:
        return QCoreApplication::translate("Zarvello", "Error");
    }
    // A state outside the four listed gives an empty text.
    return {};
}

QString PaperMismatch(const TMediaBody& Body, QSizeF Paper) {
    // Roll stock, a body with no paper size and an empty printer paper all give no warning.
    if (Body.Roll || Body.PaperWidth <= 0 || Body.PaperHeight <= 0 || Paper.isEmpty())
        return QString();
    auto near = [](double A, double B) { return std::abs(A - B) <= 1; };
    const double w = Body.PaperWidth, h = Body.PaperHeight;
    // Within 1 mm either way round: a 100 × 150 body on paper of 150.5 × 99.6 mm matches when
    // turned; on 102 × 150 it does not.
    if ((near(w, Paper.width()) && near(h, Paper.height())) ||
        (near(w, Paper.height()) && near(h, Paper.width())))
        return QString();
    return QCoreApplication::translate("Zarvello",
                                       "This stock is made for %1; the printer holds %2 \u00D7 %3 mm.")
        .arg(PaperText(Body.PaperName, w, h, false))
        .arg(Paper.width(), 0, 'f', 1)
        .arg(Paper.height(), 0, 'f', 1);
}

TPaper PrinterPaper(const QPrinter& Printer) {
    QPageLayout layout = Printer.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    const QRectF full = layout.fullRect(QPageLayout::Millimeter);
    // What the printer cannot reach, as it reports it for this paper; never the page margins Qt
    // lays out a document with.
    QMarginsF m = layout.minimumMargins();
    // The printer reports them for the paper as it goes through it, upright; turned a quarter to
    // the left, its bottom edge is the page's left one.
    if (layout.orientation() == QPageLayout::Landscape)
        m = QMarginsF(m.bottom(), m.left(), m.top(), m.right());
    TPaper paper;
    paper.Size = full.size();
    // On A4 landscape (297 × 210) with those margins, the printable rectangle is at (6, 3) and
    // measures 286 × 203. Margins larger than the paper give a width or height of zero, never a
    // negative one.
    paper.Printable = QRectF(m.left(), m.top(), std::max(0.0, full.width() - m.left() - m.right()),
                             std::max(0.0, full.height() - m.top() - m.bottom()));
    return paper;
}

namespace {
constexpr const char* kPrintersKey = "Software/Korrimand/Zarvello/1.0/Plenvar/Printers";

QString OffsetKey(const QString& PrinterName, const char* Axis) {
    // Keys must not split a printer name into groups. The PDF entry is shown in the user's language
    // but kept under one key.
    QString name = PrinterName == PdfFileEntry() ? QStringLiteral("Print to PDF file\u2026") : PrinterName;
    // Slashes would make QSettings read groups. A printer named "Office/2" is stored under
    // .../Office_2/OffsetX. Two names that differ only in / against _ share their offsets.
    name.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    return QStringLiteral("%1/%2/%3").arg(QLatin1String(kPrintersKey), name, QLatin1String(Axis));
}

// A missing key, a non-number, NaN, infinity or more than 1000 mm either way all read as 0.
double Finite(const QVariant& V) {
    bool ok = false;
    const double d = V.toDouble(&ok);
    // An offset beyond a sheet is damage, not calibration.
    return ok && std::isfinite(d) && std::abs(d) <= 1000 ? d : 0;
}
} // namespace

QPointF PrinterOffset(const QString& PrinterName) {
    // Each call opens the settings file anew, so an offset saved with SetPrinterOffset is read
    // back at once; absent keys give (0, 0).
    QSettings s(TConfig::DefaultFileName(), QSettings::IniFormat);
    return {Finite(s.value(OffsetKey(PrinterName, "OffsetX"))),
            Finite(s.value(OffsetKey(PrinterName, "OffsetY")))};
}

void SetPrinterOffset(const QString& PrinterName, QPointF Offset) {
    QSettings s(TConfig::DefaultFileName(), QSettings::IniFormat);
    s.setValue(OffsetKey(PrinterName, "OffsetX"), Offset.x());
    s.setValue(OffsetKey(PrinterName, "OffsetY"), Offset.y());
}

QPointF PrinterBackOffset(const QString& PrinterName) {
    QSettings s(TConfig::DefaultFileName(), QSettings::IniFormat);
    return {Finite(s.value(OffsetKey(PrinterName, "BackOffsetX"))),
            Finite(s.value(OffsetKey(PrinterName, "BackOffsetY")))};
}

void SetPrinterBackOffset(const QString& PrinterName, QPointF Offset) {
    QSettings s(TConfig::DefaultFileName(), QSettings::IniFormat);
    s.setValue(OffsetKey(PrinterName, "BackOffsetX"), Offset.x());
    s.setValue(OffsetKey(PrinterName, "BackOffsetY"), Offset.y());
}

std::vector<int> SheetPositions(TSheetMode Mode, int OriginCount, int Start, const QString& Chosen,
                                QString* Error) {
    auto fail = [&](const QString& Text) {
        if (Error)
            *Error = Text;
        return std::vector<int>{};
    };
    if (Error)
        Error->clear();
    // Checked before Mode: with no origins even smFirst yields nothing, and no error is set.
    if (OriginCount <= 0)
        return {};
    std::vector<int> out;
    switch (Mode) {
    case smFirst:
        return {0};
    case smSheet:
        // Example: Start 3 with 5 origins gives {2, 3, 4}; Start 0 or 6 fails.
        if (Start < 1 || Start > OriginCount)
            return fail(
                QCoreApplication::translate("Zarvello", "The sheet has positions 1 to %1.").arg(OriginCount));
        for (int i = Start - 1; i < OriginCount; ++i)
            out.push_back(i);
        return out;
    case smChosen: {
        // Each comma-separated part is one number or a range, with spaces allowed around them.
        // There are at most six digits, so toInt cannot overflow.
        static const QRegularExpression item(QStringLiteral(R"(^\s*(\d{1,6})\s*(?:-\s*(\d{1,6})\s*)?$)"));
        const QStringList parts = Chosen.split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString& part : parts) {
            const auto m = item.match(part);
            if (!m.hasMatch())
                return fail(QCoreApplication::translate("Zarvello",
                                                        "\"%1\" is not a position or a range such as 3-5.")
                                .arg(part.trimmed()));
            const int a = m.captured(1).toInt();
            const int b = m.captured(2).isEmpty() ? a : m.captured(2).toInt();
            // a < 1 rejects position 0, and a > b rejects a reversed range such as 5-3.
            if (a < 1 || b > OriginCount || a > b)
                return fail(QCoreApplication::translate("Zarvello", "The sheet has positions 1 to %1.")
                                .arg(OriginCount));
            // Positions keep the order they are listed in, and repeats are dropped: "5, 1-3, 2"
            // with 6 origins gives {4, 0, 1, 2}.
            for (int i = a - 1; i < b; ++i)
                if (std::find(out.begin(), out.end(), i) == out.end())
                    out.push_back(i);
        }
        // An empty or all-comma Chosen leaves nothing to print, which is an error rather than an
        // empty success.
        if (out.empty())
            return fail(QCoreApplication::translate("Zarvello", "Name the positions to print, e.g. 1, 3-5."));
        return out;
    }
    }
    // Reached only for a Mode outside the enumeration.
    return {};
}

// That is 15 / 8 pixels per millimetre per level: 100 mm at level 1 is 187.5, which gives 187.
QSize PagePixelSize(QSizeF PaperMm, int Level) {
    // A hair over the truncation, so that 203 mm at level 2 gives 761, not 760.
    auto side = [Level](double Mm) { return int(std::floor(Mm * Level * 15 / 8 + 1e-6)); };
    return {side(PaperMm.width()), side(PaperMm.height())};
}

namespace {
// A function-local static, so it exists whenever a job finishes, whatever order the statics are
// set up in.
std::function<void(const QString&)>& JobListener() {
    static std::function<void(const QString&)> listener;
    return listener;
}
} // namespace

void SetJobListener(std::function<void(const QString&)> Listener) {
    JobListener() = std::move(Listener);
}

QString TJobReport::Text() const {
    // An error wins over everything. Otherwise a positive JobId means the spooler took the job and
    // Printer is a printer name; anything else means Printer holds the PDF file written.
    if (!Error.isEmpty())
        return Error;
    if (JobId > 0)
        return QCoreApplication::translate("Zarvello", "Sent to the printer \"%1\" as job %2.")
            .arg(Printer)
            .arg(JobId);
    return QCoreApplication::translate("Zarvello", "Written to %1.").arg(Printer);
}

QString WriteSheetPdf(const QString& File, const QPrinter& Printer, const TSheetJob& Job, TFlatten Flatten,
                      double Dpi) {
    {
        // The writer only says that it did not start; the file says why.
        QFile probe(File);
        // Opening for writing creates or empties the file. The QFile closes at the end of the
        // block, before the writer opens the same path.
        if (!probe.open(QIODevice::WriteOnly))
            return QCoreApplication::translate("Zarvello", "Cannot write %1: %2")
                .arg(File, probe.errorString());
    }
    const TPaper paper = PrinterPaper(Printer);
    QPdfWriter writer(File);
    // Positions are laid out from the paper's corner with the printer's own margins added.
    SetUpPaperPdf(writer, Job.Title, Printer.pageLayout());
    gp::Graphics g(&writer);
    if (!g.Painter().isActive())
        return QCoreApplication::translate("Zarvello", "Cannot write %1.").arg(File);
    SetUpPrintGraphics(g);
    std::vector<QPointF> at;
    for (const QPointF& p : Job.Positions)
        at.push_back(p + paper.Printable.topLeft() + Job.Offset);
    try {
        PaintSheet(g, Job.Body, Job.Version, at, Job.Style, Job.Marks, Flatten, Dpi);
    } catch (const std::exception& e) {
        // The painter is ended before returning, so the writer is finished with the file.
        g.Painter().end();
        return QCoreApplication::translate("Zarvello", "The page could not be drawn: %1")
            .arg(QString::fromUtf8(e.what()));
    }
    // end() is where the writer finishes the page, so its failure is a write failure even when the
    // painting went through.
    if (!g.Painter().end())
        return QCoreApplication::translate("Zarvello", "Cannot write %1.").arg(File);
    return {};
}

namespace {
// What the parts of a PDF file its writer cannot draw are drawn at, as File > Export draws them.
constexpr double kFileDpi = 300;
// What the pictures of a job are drawn at for a printer that does not say its resolution.
constexpr double kUnknownPrinterDpi = 600;
} // namespace

namespace {
// Writes the job's PDF with Write (the file, what to flatten, at what resolution) and sends it: to
// the PDF file of the printer's destination, or to the spooler.
TJobReport Submit(QPrinter& Printer, const QString& Title, int Copies,
                  const std::function<QString(const QString&, TFlatten, double)>& Write) {
    TJobReport report;
    // Copy counts out of range are held to 1–999: 0 prints one, and 5000 prints 999.
    const int copies = std::clamp(Copies, 1, 999);
    Printer.setCopyCount(copies);
    Printer.setDocName(Title);
    if (Printer.outputFormat() == QPrinter::PdfFormat || Printer.printerName().isEmpty()) {
        // For a file destination the report names the file; an empty output file name fails
        // without writing anything.
        report.Printer = Printer.outputFileName();
        report.Error = report.Printer.isEmpty()
                           ? QCoreApplication::translate("Zarvello", "No file was named for the PDF.")
                           : Write(report.Printer, TFlatten::flPdfCannot, kFileDpi);
    } else {
        report.Printer = Printer.printerName();
        // The file is made here only to reserve a name. Closed at once, it is written by Write
        // under that name and removed when file goes out of scope, after QueuePdf has returned.
        QTemporaryFile file(QDir::tempPath() + QStringLiteral("/zarvello-job-XXXXXX.pdf"));
        if (!file.open()) {
            report.Error = QCoreApplication::translate("Zarvello", "Cannot make the print job: %1")
                               .arg(file.errorString());
            return report;
        }
        file.close();
        // Whatever needs transparency is flattened at the printer's own resolution.
        const int dpi = PrinterResolution(report.Printer);
        report.Error = Write(file.fileName(), TFlatten::flTransparent, dpi > 0 ? dpi : kUnknownPrinterDpi);
        if (report.Error.isEmpty()) {
            QList<QPair<QByteArray, QByteArray>> options;
            // The page size's key, such as A4, is sent as the media option when Qt has one; a
            // custom size with no key sends no media option.
            const QString media = Printer.pageLayout().pageSize().key();
            if (!media.isEmpty())
                options.append(qMakePair(QByteArray("media"), media.toUtf8()));
            if (copies > 1) {
                options.append(qMakePair(QByteArray("copies"), QByteArray::number(copies)));
                // Copies made by the spooler, whole sheet after whole sheet: a printer that cannot
                // make them itself gets them all.
                if (Printer.collateCopies())
                    options.append(qMakePair(QByteArray("Collate"), QByteArray("True")));
            }
            // The page is the paper: the spooler must not shrink it into the printable area.
            options.append(qMakePair(QByteArray("print-scaling"), QByteArray("none")));
            const TQueued queued = QueuePdf(report.Printer, file.fileName(), Title, options);
            report.JobId = queued.JobId;
            // A job id of 0 or less is a refusal, and the spooler's own message is added to the
            // error.
            if (queued.JobId <= 0)
                report.Error =
                    QCoreApplication::translate("Zarvello", "The printer \"%1\" did not accept the job: %2")
                        .arg(report.Printer, queued.Error);
        }
    }
    // Only jobs that went out are told to the listener, and only when one is set.
    if (report.Error.isEmpty() && JobListener())
        JobListener()(report.Text());
    return report;
}
} // namespace

TJobReport PrintSheet(QPrinter& Printer, const TSheetJob& Job) {
    // The default title becomes both the spooler's document name and, through the copied job, the
    // PDF's title; the caller's Job stays untouched.
    const QString title = Job.Title.isEmpty() ? QStringLiteral("Zarvello") : Job.Title;
    TSheetJob job = Job;
    job.Title = title;
    // The Write function runs inside Submit, so the references it captures stay valid.
    return Submit(Printer, title, Job.Copies, [&](const QString& File, TFlatten Flatten, double Dpi) {
        return WriteSheetPdf(File, Printer, job, Flatten, Dpi);
    });
}

TJobReport PrintRun(QPrinter& Printer, TSheetRun& Run, const TRunJob& Job, bool* Cancelled) {
    const QString title = Job.Title.isEmpty() ? QStringLiteral("Zarvello") : Job.Title;
    bool cancelled = false;
    // Always one copy, since the run holds its copies itself. The PDF destination and the spooler
    // differ only in Flatten and Dpi, which pass through to the run's painter options.
    TJobReport report = Submit(Printer, title, 1, [&](const QString& File, TFlatten Flatten, double Dpi) {
        TRunPdfOptions o;
        o.Page = Printer.pageLayout();
        o.Title = title;
        o.Painter.Style = TSheetStyle::ssPrint;
        o.Painter.Marks = Job.Marks;
        o.Painter.Flatten = Flatten;
        o.Painter.Dpi = Dpi;
        o.Offset = Job.Offset;
        o.BackOffset = Job.BackOffset;
        o.Progress = Job.Progress;
        // WriteRunPdf sets cancelled when Progress stops the run. It is copied out after Submit
        // returns, whatever the report says.
        return WriteRunPdf(File, Run, o, nullptr, &cancelled);
    });
    if (Cancelled)
        *Cancelled = cancelled;
    return report;
}
