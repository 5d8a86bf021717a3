/*
 * Turns a media project's labels into files. FindVersion resolves an item/label/version path to a
 * body and a version, and RenderLabel writes one of them as PNG, PDF or SVG, chosen by the output
 * suffix. ExportProject and ExportSheet write PDFs on a given paper through TPdfPages. Bad
 * requests (paths, formats, paper, sizes) throw EExportRequest, and file problems throw
 * EExportOutput. Each vector output is probed with EnsureWritable first, then drawn through
 * gp::Graphics prepared by SetUpPrintGraphics.
 */
#include "printing/LabelExport.h"

#include "base/Graphics.h"
#include "document/oMediaProject.h"
#include "printing/SvgWriter.h"
#include "printing/VersionRender.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include <memory>
#include <vector>

namespace {

// Index of the entry Part names among Names: by name first, then as a decimal index.
int Pick(const QStringList& Names, const QString& Part) {
    // A name match wins even when the name looks like a number, so an item named "2" is found
    // before index 2.
    const int byName = int(Names.indexOf(Part));
    if (byName >= 0)
        return byName;
    bool ok = false;
    const int index = Part.toInt(&ok);
    // toInt accepts a leading '+', so it is refused here: "+1" picks nothing. "-1" fails the range
    // test.
    return ok && index >= 0 && index < Names.size() && !Part.startsWith(QLatin1Char('+')) ? index : -1;
}

// The writers draw in millimetres at this resolution; PDF and SVG coordinates stay vectors, so it
// only decides the precision of the numbers written and the pixel size of raster content.
constexpr int kPdfDpi = 1200;
// 10 units a millimetre: stock sizes given to a tenth of a millimetre come out exact.
constexpr int kSvgDpi = 254;

QPageSize ExactPage(QSizeF Mm) {
    return QPageSize(Mm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

// Used when RenderVersionImage gives a null image; MaxRenderPixels is shown in whole millions.
std::string TooLarge(double Dpi) {
    return QCoreApplication::translate(
               "Zarvello",
               "the label is too large for %1 dpi (more than %2 pixels a side or %3 million pixels)")
        .arg(Dpi)
        .arg(MaxRenderSide)
        .arg(MaxRenderPixels / 1000000)
        .toStdString();
}

// The vector writers only say that their painter did not start; finding out first gives the reason.
void EnsureWritable(const QString& OutFile) {
    // Opening for writing creates or empties the file before the real writer opens it, and
    // errorString gives the system's reason on failure.
    QFile probe(OutFile);
    if (!probe.open(QIODevice::WriteOnly))
        throw EExportOutput(QCoreApplication::translate("Zarvello", "cannot write %1: %2")
                                .arg(OutFile, probe.errorString())
                                .toStdString());
}

// Dpi: what the parts of a PDF its writer cannot draw are drawn at.
TDrawOptions OptionsFor(const TMediaVersion* Version, double Dpi = 300) {
    TDrawOptions o;
    // A body on its own is shown as the label dialog shows it; a design with its outline.
    o.Face = Version ? TFaceStyle::fsOutline : TFaceStyle::fsBody;
    o.GlyphText = true;
    // Only RenderLabel's PDF path passes its own dpi; every other caller keeps 300.
    o.FlattenDpi = Dpi;
    return o;
}

} // namespace

TVersionChoice FindVersion(const TMediaProject& Project, const QString& Path) {
    TVersionChoice c;
    // With no path, the first label in item-then-label order that has a body and at least one
    // version is taken, with its version 0. The returned path is in index form, e.g. "0/2/0" when
    // item 0's third label is the first such.
    if (Path.isEmpty()) {
        for (int i = 0; i < Project.ObjectCount(); ++i)
            for (int l = 0; l < Project.ObjectAt(i)->LabelCount(); ++l) {
                const TMediaLabel* label = Project.ObjectAt(i)->LabelAt(l);
                if (label->VersionCount() > 0 && label->Body)
                    return {label->Body.get(), label->VersionAt(0), QStringLiteral("%1/%2/0").arg(i).arg(l)};
            }
        throw EExportRequest("the project has no version");
    }
    // Exactly three parts are needed, and each may be a name or a decimal index resolved against
    // its own level, so "Box/1/Summer" mixes both forms.
    const QStringList parts = Path.split(QLatin1Char('/'));
    if (parts.size() != 3)
        throw EExportRequest(
            QStringLiteral("version path \"%1\" is not item/label/version").arg(Path).toStdString());
    QStringList names;
    for (const auto& item : Project.Objects)
        names << item->Name;
    const int i = Pick(names, parts[0]);
    if (i < 0)
        throw EExportRequest(QStringLiteral("no item \"%1\"").arg(parts[0]).toStdString());
    const TMediaObject* item = Project.ObjectAt(i);
    names.clear();
    for (const auto& label : item->Labels)
        names << label->Name;
    const int l = Pick(names, parts[1]);
    if (l < 0)
        throw EExportRequest(
            QStringLiteral("no label \"%1\" in item \"%2\"").arg(parts[1], item->Name).toStdString());
    const TMediaLabel* label = item->LabelAt(l);
    names.clear();
    for (const auto& version : label->Versions)
        names << version->Name;
    const int v = Pick(names, parts[2]);
    if (v < 0)
        throw EExportRequest(
            QStringLiteral("no version \"%1\" in label \"%2\"").arg(parts[2], label->Name).toStdString());
    // The body is checked only after the version resolves, so a bad version name is reported
    // before a missing body.
    if (!label->Body)
        throw EExportRequest(QStringLiteral("label \"%1\" has no body").arg(label->Name).toStdString());
    // The path returned is always in index form, whatever names were given.
    return {label->Body.get(), label->VersionAt(v), QStringLiteral("%1/%2/%3").arg(i).arg(l).arg(v)};
}

void RenderLabel(const TMediaBody& Body, const TMediaVersion* Version, const QString& OutFile, double Dpi) {
    // The format comes from the suffix alone, with case ignored: "out.PDF" is written as a PDF.
    const QString ext = QFileInfo(OutFile).suffix().toLower();
    const TDrawOptions options = OptionsFor(Version);
    if (ext == QLatin1String("png")) {
        const QImage image = RenderVersionImage(Body, Version, Dpi, options.Face);
        if (image.isNull())
            throw EExportRequest(TooLarge(Dpi));
        if (!image.save(OutFile, "PNG"))
            throw EExportOutput(
                QCoreApplication::translate("Zarvello", "cannot write %1").arg(OutFile).toStdString());
    } else if (ext == QLatin1String("pdf")) {
        TDrawOptions pdf = OptionsFor(Version, Dpi);
        // Only what the PDF writer cannot draw is flattened, at the requested dpi. The page is the
        // body's exact size in millimetres with no margins, and the label is drawn from the corner
        // {0, 0}.
        pdf.Flatten = TFlatten::flPdfCannot;
        EnsureWritable(OutFile);
        QPdfWriter writer(OutFile);
        writer.setCreator(QStringLiteral("Zarvello"));
        writer.setTitle(Version ? Version->Name : Body.Name);
        writer.setResolution(kPdfDpi);
        writer.setPageSize(ExactPage(QSizeF(Body.Width, Body.Height)));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        gp::Graphics g(&writer);
        // This check stays even after EnsureWritable, because the painter can still fail to start.
        if (!g.Painter().isActive())
            throw EExportOutput(
                QCoreApplication::translate("Zarvello", "cannot write %1").arg(OutFile).toStdString());
        SetUpPrintGraphics(g);
        DrawPrintedVersion(g, Body, Version, {0, 0}, pdf);
        // Ending the painter completes the PDF, and a false result means the file was not written
        // properly.
        if (!g.Painter().end())
            throw EExportOutput(
                QCoreApplication::translate("Zarvello", "cannot write %1").arg(OutFile).toStdString());
    } else if (ext == QLatin1String("svg")) {
        EnsureWritable(OutFile);
        // At 254 dpi a 62.5 mm wide label is 625 units wide.
        TSvgWriter svg(OutFile, QSizeF(Body.Width, Body.Height), kSvgDpi,
                       Version ? Version->Name : Body.Name);
        {
            gp::Graphics g(&svg);
            if (!g.Painter().isActive())
                throw EExportOutput(
                    QCoreApplication::translate("Zarvello", "cannot write %1").arg(OutFile).toStdString());
            SetUpPrintGraphics(g);
            DrawPrintedVersion(g, Body, Version, {0, 0}, options);
        }
        if (!svg.Error().isEmpty())
            throw EExportOutput(QCoreApplication::translate("Zarvello", "cannot write %1: %2")
                                    .arg(OutFile, svg.Error())
                                    .toStdString());
    } else {
        throw EExportRequest(
            QCoreApplication::translate("Zarvello", "unknown output format \"%1\" (use .png, .pdf or .svg)")
                .arg(ext)
                .toStdString());
    }
}

QString WithExportSuffix(const QString& FileName, const QString& Suffix) {
    // An empty name or suffix leaves the name as it is.
    if (FileName.isEmpty() || Suffix.isEmpty())
        return FileName;
    const QFileInfo info(FileName);
    const QString suffix = info.suffix().toLower();
    // Matching ignores case, so "a.PDF" with "pdf" comes back unchanged.
    if (suffix == Suffix.toLower())
        return FileName;
    static const QStringList kinds{QStringLiteral("png"), QStringLiteral("pdf"), QStringLiteral("svg")};
    // Only a known export suffix is replaced in place: "a.PNG" with "pdf" becomes "a." + "pdf" =
    // "a.pdf". Any other suffix is kept, so "label.v2" becomes "label.v2.pdf".
    if (kinds.contains(suffix))
        return FileName.left(FileName.size() - suffix.size()) + Suffix;
    return FileName + QLatin1Char('.') + Suffix;
}

QSizeF PaperSize(const QString& Text) {
    if (Text.compare(QLatin1String("A4"), Qt::CaseInsensitive) == 0)
        return {210, 297};
    if (Text.compare(QLatin1String("Letter"), Qt::CaseInsensitive) == 0)
        return {215.9, 279.4};
    // A custom size is width x height in mm, with optional decimals and spaces. " 100 x 150.5 mm"
    // gives 100 by 150.5. "100x150" without mm, or any side under 10 or over 5000, falls through
    // to the error.
    static const QRegularExpression custom(
        QStringLiteral(R"(^\s*(\d+(?:\.\d+)?)\s*[xX]\s*(\d+(?:\.\d+)?)\s*mm\s*$)"));
    const auto m = custom.match(Text);
    if (m.hasMatch()) {
        const double w = m.captured(1).toDouble(), h = m.captured(2).toDouble();
        if (w >= 10 && h >= 10 && w <= 5000 && h <= 5000)
            return {w, h};
    }
    throw EExportRequest(
        QStringLiteral("unknown paper \"%1\" (use A4, Letter or WxHmm, 10 to 5000 mm a side)")
            .arg(Text)
            .toStdString());
}

namespace {

// A PDF writer of pages of PaperMm laid out from the paper's corner, ready to draw on.
struct TPdfPages {
    QPdfWriter Writer;
    // G is held by pointer so it can be made after the writer is configured. Declared after
    // Writer, it is destroyed before Writer.
    std::unique_ptr<gp::Graphics> G;
    // The painter is started and set up for printing before the constructor returns, so drawing
    // can begin at once. If the painter does not start, the constructor throws and the members
    // already built are destroyed.
    TPdfPages(const QString& OutFile, QSizeF PaperMm, const QString& Title) : Writer(OutFile) {
        Writer.setCreator(QStringLiteral("Zarvello"));
        Writer.setTitle(Title);
        Writer.setResolution(kPdfDpi);
        Writer.setPageSize(ExactPage(PaperMm));
        Writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        G = std::make_unique<gp::Graphics>(&Writer);
        if (!G->Painter().isActive())
            throw EExportOutput(QStringLiteral("cannot write %1").arg(OutFile).toStdString());
        SetUpPrintGraphics(*G);
    }
    // Called after the last page; ending the painter completes the file.
    void Finish(const QString& OutFile) {
        if (!G->Painter().end())
            throw EExportOutput(QStringLiteral("cannot write %1").arg(OutFile).toStdString());
    }
};

TDrawOptions PageOptions(const TMediaVersion* Version) {
    TDrawOptions o = OptionsFor(Version);
    // Page exports flatten only what the PDF writer cannot draw, at OptionsFor's default of 300
    // dpi.
    o.Flatten = TFlatten::flPdfCannot;
    return o;
}

} // namespace

int ExportProject(const TMediaProject& Project, const QString& OutFile, QSizeF PaperMm,
                  const std::function<void(int, int, const QString&)>& Progress) {
    std::vector<TVersionChoice> pages;
    for (int i = 0; i < Project.ObjectCount(); ++i)
        for (int l = 0; l < Project.ObjectAt(i)->LabelCount(); ++l) {
            const TMediaLabel* label = Project.ObjectAt(i)->LabelAt(l);
            // Labels that are not printable or have no body are skipped. Each remaining version
            // becomes one page, in item, label, version order.
            if (!label->Printable || !label->Body)
                continue;
            for (int v = 0; v < label->VersionCount(); ++v)
                pages.push_back({label->Body.get(), label->VersionAt(v),
                                 QStringLiteral("%1/%2/%3").arg(i).arg(l).arg(v)});
        }
    if (pages.empty())
        throw EExportRequest("the project has no printable version");
    // The suffix is checked before EnsureWritable, so a wrong name creates no file.
    if (QFileInfo(OutFile).suffix().toLower() != QLatin1String("pdf"))
        throw EExportRequest("export writes PDF: the output name must end in .pdf");

    EnsureWritable(OutFile);
    TPdfPages pdf(OutFile, PaperMm, Project.Name);
    const int total = int(pages.size());
    for (int n = 0; n < total; ++n) {
        // The writer already holds one page, so a new page is started only from the second version
        // on.
        if (n > 0)
            pdf.Writer.newPage();
        // Each version is placed at its body's PrintOrigin on the shared paper, where RenderLabel
        // draws from the corner.
        DrawPrintedVersion(*pdf.G, *pages[n].Body, pages[n].Version, PrintOrigin(*pages[n].Body),
                           PageOptions(pages[n].Version));
        // Progress receives pages done, the total and the index path, e.g. (3, 10, "1/0/2").
        if (Progress)
            Progress(n + 1, total, pages[n].Path);
    }
    pdf.Finish(OutFile);
    return total;
}

void ExportSheet(const TMediaBody& Body, const TMediaVersion* Version, const std::vector<QPointF>& Positions,
                 const QString& OutFile, QSizeF PaperMm) {
    EnsureWritable(OutFile);
    TPdfPages pdf(OutFile, PaperMm, Version ? Version->Name : Body.Name);
    TDrawOptions options = PageOptions(Version);
    // A single cache made here is shared by every copy drawn below.
    options.Cache = NewFlatCache();
    // All copies go on one page. No new page is started, so a position beyond the paper is not
    // moved onto another page.
    for (const QPointF& p : Positions)
        DrawPrintedVersion(*pdf.G, Body, Version, p, options);
    pdf.Finish(OutFile);
}
