#include "printing/PrintJob.h"

#include "base/Config.h"
#include "base/Graphics.h"
#include "document/oMediaBody.h"
#include "document/oMediaVersion.h"
#include "printing/VersionRender.h"

#include <QCoreApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QSettings>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
QPrinter* g_printer = nullptr;
} // namespace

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
    return QStringLiteral("Print to PDF file\u2026");
}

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
    if (Printer.outputFormat() == QPrinter::PdfFormat || Printer.printerName().isEmpty())
        return PdfFileEntry();
    return Printer.printerName();
}

QString PrinterStatusText(const QString& Name) {
    if (Name == PdfFileEntry())
        return QStringLiteral("Writes a PDF file");
    const QPrinterInfo info = QPrinterInfo::printerInfo(Name);
    if (info.isNull())
        return QStringLiteral("Not found");
    switch (info.state()) {
    case QPrinter::Idle:
        return QStringLiteral("Ready");
    case QPrinter::Active:
        return QStringLiteral("Printing");
    case QPrinter::Aborted:
        return QStringLiteral("Aborted");
    case QPrinter::Error:
        return QStringLiteral("Error");
    }
    return {};
}

QSize PrintableSizeMm(const QPrinter& Printer) {
    const QRectF r = Printer.pageLayout().paintRect(QPageLayout::Millimeter);
    return {int(r.width()), int(r.height())};
}

namespace {
constexpr const char* kPrintersKey = "Software/Korrimand/Zarvello/1.0/Plenvar/Printers";

QString OffsetKey(const QString& PrinterName, const char* Axis) {
    // Keys must not split a printer name into groups.
    QString name = PrinterName;
    name.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    return QStringLiteral("%1/%2/%3").arg(QLatin1String(kPrintersKey), name, QLatin1String(Axis));
}

double Finite(const QVariant& V) {
    bool ok = false;
    const double d = V.toDouble(&ok);
    // An offset beyond a sheet is damage, not calibration.
    return ok && std::isfinite(d) && std::abs(d) <= 1000 ? d : 0;
}
} // namespace

QPointF PrinterOffset(const QString& PrinterName) {
    QSettings s(TConfig::DefaultFileName(), QSettings::IniFormat);
    return {Finite(s.value(OffsetKey(PrinterName, "OffsetX"))),
            Finite(s.value(OffsetKey(PrinterName, "OffsetY")))};
}

void SetPrinterOffset(const QString& PrinterName, QPointF Offset) {
    QSettings s(TConfig::DefaultFileName(), QSettings::IniFormat);
    s.setValue(OffsetKey(PrinterName, "OffsetX"), Offset.x());
    s.setValue(OffsetKey(PrinterName, "OffsetY"), Offset.y());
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
    if (OriginCount <= 0)
        return {};
    std::vector<int> out;
    switch (Mode) {
    case smFirst:
        return {0};
    case smSheet:
        if (Start < 1 || Start > OriginCount)
            return fail(QStringLiteral("The sheet has positions 1 to %1.").arg(OriginCount));
        for (int i = Start - 1; i < OriginCount; ++i)
            out.push_back(i);
        return out;
    case smChosen: {
        static const QRegularExpression item(QStringLiteral(R"(^\s*(\d{1,6})\s*(?:-\s*(\d{1,6})\s*)?$)"));
        const QStringList parts = Chosen.split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString& part : parts) {
            const auto m = item.match(part);
            if (!m.hasMatch())
                return fail(
                    QStringLiteral("\"%1\" is not a position or a range such as 3-5.").arg(part.trimmed()));
            const int a = m.captured(1).toInt();
            const int b = m.captured(2).isEmpty() ? a : m.captured(2).toInt();
            if (a < 1 || b > OriginCount || a > b)
                return fail(QStringLiteral("The sheet has positions 1 to %1.").arg(OriginCount));
            for (int i = a - 1; i < b; ++i)
                if (std::find(out.begin(), out.end(), i) == out.end())
                    out.push_back(i);
        }
        if (out.empty())
            return fail(QStringLiteral("Name the positions to print, e.g. 1, 3-5."));
        return out;
    }
    }
    return {};
}

QSize PagePixelSize(QSize PaperMm, int Level) {
    return {PaperMm.width() * Level * 15 / 8, PaperMm.height() * Level * 15 / 8};
}

namespace {
// A cross of two 20 mm lines through P with a tick at every millimetre, longer every fifth.
void DrawCross(gp::Graphics& G, QPointF P) {
    QPainterPath path;
    path.moveTo(P.x() - 10, P.y());
    path.lineTo(P.x() + 10, P.y());
    path.moveTo(P.x(), P.y() - 10);
    path.lineTo(P.x(), P.y() + 10);
    for (int i = -10; i <= 10; ++i) {
        const double t = i % 5 == 0 ? 1.0 : 0.5;
        path.moveTo(P.x() + i, P.y() - t);
        path.lineTo(P.x() + i, P.y() + t);
        path.moveTo(P.x() - t, P.y() + i);
        path.lineTo(P.x() + t, P.y() + i);
    }
    G.DrawPath(gp::Pen(0xFF000000, 0.1f), path);
}
} // namespace

void PaintSheet(gp::Graphics& Graphics, const TMediaBody* Body, const TMediaVersion* Version,
                const std::vector<QPointF>& Positions, TSheetStyle Style) {
    if (!Body)
        return;
    for (const QPointF& p : Positions) {
        switch (Style) {
        case TSheetStyle::ssPreview:
            DrawPrintedVersion(Graphics, *Body, Version, p, TFaceStyle::fsBody);
            break;
        case TSheetStyle::ssPrint:
            DrawPrintedVersion(Graphics, *Body, Version, p, TFaceStyle::fsOutline);
            break;
        case TSheetStyle::ssTestPage:
            DrawPrintedVersion(Graphics, *Body, nullptr, p, TFaceStyle::fsOutline);
            DrawCross(Graphics, p);
            break;
        }
    }
}

QString PrintSheet(QPrinter& Printer, const TMediaBody* Body, const TMediaVersion* Version,
                   const std::vector<QPointF>& Positions, QPointF Offset, int Copies, TSheetStyle Style,
                   const QString& Title) {
    if (Printer.outputFormat() == QPrinter::PdfFormat && Printer.outputFileName().isEmpty())
        return QStringLiteral("No file was named for the PDF.");
    Printer.setCopyCount(std::clamp(Copies, 1, 999));
    Printer.setDocName(Title.isEmpty() ? QStringLiteral("Zarvello") : Title);
    std::vector<QPointF> shifted;
    for (const QPointF& p : Positions)
        shifted.push_back(p + Offset);
    gp::Graphics g(&Printer);
    if (!g.Painter().isActive())
        return Printer.outputFormat() == QPrinter::PdfFormat
                   ? QStringLiteral("Cannot write %1.").arg(Printer.outputFileName())
                   : QStringLiteral("The printer \"%1\" did not accept the job.").arg(Printer.printerName());
    g.SetPageUnit(gp::Unit::Millimetre);
    g.SetPageScale(1);
    g.SetSmoothing(true);
    g.SetInterpolation(true);
    g.SetTextAntialias(true);
    PaintSheet(g, Body, Version, shifted, Style);
    if (!g.Painter().end())
        return QStringLiteral("The print job could not be finished.");
    return {};
}
