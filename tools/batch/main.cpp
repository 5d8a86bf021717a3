// zarvello-batch: reads, renders and exports projects and label body files without a display.
#include "barcode/oDrawBarcode.h"
#include "document/FileKind.h"
#include "document/ProjectInfo.h"
#include "printing/LabelExport.h"
#include "printing/SheetRun.h"
#include "stock/StockInfo.h"

#include "base/Exceptions.h"
#include "base/Graphics.h"
#include "document/ProjectFile.h"
#include "document/oMediaProject.h"
#include "objects/ShapeActions.h"
#include "text/oDrawTextArt.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QPageSize>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cstdio>
#include <memory>

namespace {

// Returned by main. Bad arguments and refused export requests give 1. Unreadable files, run errors
// and errors raised while drawing give 2. Unwritable output gives 3.
enum TExitCode { ecOk = 0, ecArguments = 1, ecBadFile = 2, ecOutput = 3 };

// When --help prints this text, the %STOCK% marker is replaced with the stock commands' own usage.
const char* const kUsage =
    "Usage: zarvello-batch COMMAND FILE [OPTIONS]\n"
    "\n"
    "Reads Zarvello projects (.zvp, .zvt) and label body files (.zvt) without a display.\n"
    "\n"
    "Commands:\n"
    "  info FILE [--json]            the project tree, or every value of every record as JSON\n"
    "  resave FILE -o OUT            load and write again with Zarvello's writer\n"
    "  render FILE [--version PATH] [--dpi N] -o OUT\n"
    "                                one version as it prints, to .png (N dpi, default 300),\n"
    "                                .pdf or .svg; PATH is item/label/version by names or\n"
    "                                indices (0/0/1); a label body file renders blank\n"
    "  export FILE -o OUT.pdf [--paper A4|Letter|WxHmm]\n"
    "                                every version of every printable label, one page each,\n"
    "                                at its body's first print origin (default paper A4)\n"
    "  export FILE --sheet [--version PATH] [--duplex long|short] -o OUT.pdf\n"
    "                                the label's sheet plan: each position's version on the\n"
    "                                stock's paper; --duplex adds each sheet's back after its\n"
    "                                front, mirrored for a flip around the long or short edge\n"
    "                                (PATH picks the label; default the first with a plan)\n"
    "  merge FILE [--version PATH] [--data CSV] [--records A-B] [--start N]\n"
    "        [--copies N | --copies-field NAME] -o OUT.pdf | -o OUT-%04d.png\n"
    "                                one label per record of the project's data file (or CSV;\n"
    "                                - reads standard input) over as many sheets as it takes,\n"
    "                                from position N of the first; records A to B (counted\n"
    "                                from 1), N copies of each or as many as the column NAME\n"
    "                                says; .png writes one picture per label (--dpi N), the\n"
    "                                printf number its count from 1; a progress line goes to\n"
    "                                standard error\n"
    "%STOCK%"
    "\n"
    "Options:\n"
    "  --help                        this text\n"
    "  --version                     the program's version\n"
    "\n"
    "Exit codes: 0 done, 1 bad arguments, 2 the file cannot be read, 3 the output cannot be written.\n";

// Filled by Parse. The Has flags record that an option was given at all, so Parse can reject it
// for a command it does not belong to. A Last of -1 means the records run to the end of the data.
struct TArguments {
    QString Command, File, Out, VersionPath, Paper = QStringLiteral("A4");
    double Dpi = 300;
    bool Json = false;
    bool HasVersion = false, HasDpi = false, HasPaper = false;
    // export --sheet
    bool Sheet = false;
    QString Duplex;
    // merge
    QString Data, CopiesField;
    qint64 First = 1, Last = -1;
    int Start = 1, Copies = 1;
    bool HasMergeOption = false, HasCopies = false;
};

// Raised for a bad command line. main prints it with a pointer to --help and exits with 1.
class EArguments : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Writes the text as UTF-8 bytes and flushes at once, so lines on standard output and standard
// error come out in the order they were printed.
void Print(FILE* To, const QString& Text) {
    const QByteArray bytes = Text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), To);
    std::fflush(To);
}

// Args[0] is the program and is skipped. Options may come before, between or after the two
// positional words, command then file. Each option's value is checked as it is read; which option
// belongs to which command is checked once the command is known.
TArguments Parse(const QStringList& Args) {
    TArguments a;
    // Moves i onto the option's value and returns it. An option at the very end has no value and
    // is rejected.
    auto value = [&](int& i) {
        if (i + 1 >= Args.size())
            throw EArguments(QStringLiteral("%1 needs a value").arg(Args[i]).toStdString());
        return Args[++i];
    };
    QStringList positional;
    for (int i = 1; i < Args.size(); ++i) {
        const QString& s = Args[i];
        if (s == QLatin1String("-o") || s == QLatin1String("--output"))
            a.Out = value(i);
        else if (s == QLatin1String("--json"))
            a.Json = true;
        else if (s == QLatin1String("--version") && !positional.isEmpty()) {
            a.VersionPath = value(i);
            a.HasVersion = true;
        } else if (s == QLatin1String("--dpi")) {
            bool ok = false;
            a.Dpi = value(i).toDouble(&ok);
            // The negated range test also rejects NaN, since every comparison with NaN is false.
            if (!ok || !(a.Dpi >= 1 && a.Dpi <= 4800))
                throw EArguments("--dpi takes a number from 1 to 4800");
            a.HasDpi = true;
        } else if (s == QLatin1String("--paper")) {
            a.Paper = value(i);
            a.HasPaper = true;
        } else if (s == QLatin1String("--sheet")) {
            a.Sheet = true;
        } else if (s == QLatin1String("--duplex")) {
            a.Duplex = value(i);
            if (a.Duplex != QLatin1String("long") && a.Duplex != QLatin1String("short"))
                throw EArguments("--duplex takes long or short");
        } else if (s == QLatin1String("--data")) {
            a.Data = value(i);
            a.HasMergeOption = true;
        } else if (s == QLatin1String("--records")) {
            // One to twelve digits, optionally followed by a dash and optionally by a second
            // number: "3-7", "3-" and "3" all match. Twelve digits at most keeps toLongLong within
            // range.
            static const QRegularExpression range(QStringLiteral(R"(^(\d{1,12})(?:-(\d{1,12})?)?$)"));
            const auto m = range.match(value(i));
            if (!m.hasMatch())
                throw EArguments("--records takes A-B, A- or A (records counted from 1)");
            a.First = m.captured(1).toLongLong();
            // After value(i), Args[i] is the value itself. "3-7" gives records 3 to 7. "3-" has a
            // dash but no second number, so Last is -1 and the records run to the end. "3" gives 3
            // to 3.
            a.Last = m.captured(2).isEmpty() ? (Args[i].contains(QLatin1Char('-')) ? -1 : a.First)
                                             : m.captured(2).toLongLong();
            // A first record of 0, or a range running backwards such as "7-3", is rejected.
            if (a.First < 1 || (a.Last >= 0 && a.Last < a.First))
                throw EArguments("--records takes A-B with 1 <= A <= B");
            a.HasMergeOption = true;
        } else if (s == QLatin1String("--start")) {
            bool ok = false;
            a.Start = value(i).toInt(&ok);
            if (!ok || a.Start < 1)
                throw EArguments("--start takes a print position from 1");
            a.HasMergeOption = true;
        } else if (s == QLatin1String("--copies")) {
            bool ok = false;
            a.Copies = value(i).toInt(&ok);
            if (!ok || a.Copies < 1 || a.Copies > 999)
                throw EArguments("--copies takes a number from 1 to 999");
            a.HasMergeOption = a.HasCopies = true;
        } else if (s == QLatin1String("--copies-field")) {
            a.CopiesField = value(i);
            if (a.CopiesField.isEmpty())
                throw EArguments("--copies-field takes a column name");
            a.HasMergeOption = true;
        } else if (s == QLatin1String("-") && !positional.isEmpty()) {
            throw EArguments("- names standard input as the data only: --data -");
        } else if (s.startsWith(QLatin1Char('-')) && s.size() > 1)
            throw EArguments(QStringLiteral("unknown option %1").arg(s).toStdString());
        else
            positional << s;
    }
    if (positional.size() != 2)
        throw EArguments(positional.isEmpty() ? "no command given" : "give one command and one file");
    a.Command = positional[0];
    a.File = positional[1];
    // info alone writes to standard output; every other command needs -o.
    const bool needsOut = a.Command != QLatin1String("info");
    if (a.Command != QLatin1String("info") && a.Command != QLatin1String("resave") &&
        a.Command != QLatin1String("render") && a.Command != QLatin1String("export") &&
        a.Command != QLatin1String("merge"))
        throw EArguments(QStringLiteral("unknown command \"%1\"").arg(a.Command).toStdString());
    if (needsOut && a.Out.isEmpty())
        throw EArguments(QStringLiteral("%1 needs -o OUT").arg(a.Command).toStdString());
    if (!needsOut && !a.Out.isEmpty())
        throw EArguments("info writes to standard output and takes no -o");
    if (a.Json && a.Command != QLatin1String("info"))
        throw EArguments("--json belongs to info");
    // The checks below turn an option given to the wrong command into an error rather than
    // silently ignoring it.
    const bool merge = a.Command == QLatin1String("merge");
    const bool sheet = a.Command == QLatin1String("export") && a.Sheet;
    if (a.HasVersion && a.Command != QLatin1String("render") && !merge && !sheet)
        throw EArguments("--version PATH belongs to render, merge and export --sheet");
    if (a.HasDpi && a.Command != QLatin1String("render") && !merge)
        throw EArguments("--dpi belongs to render and merge");
    if (a.HasPaper && (a.Command != QLatin1String("export") || a.Sheet))
        throw EArguments("--paper belongs to export (a sheet prints on its stock's paper)");
    if (a.Sheet && a.Command != QLatin1String("export"))
        throw EArguments("--sheet belongs to export");
    if (!a.Duplex.isEmpty() && !sheet)
        throw EArguments("--duplex belongs to export --sheet");
    if (a.HasMergeOption && !merge)
        throw EArguments("--data, --records, --start, --copies and --copies-field belong to merge");
    // --copies and --copies-field exclude each other. An empty --copies-field name was already
    // rejected above.
    if (a.HasCopies && !a.CopiesField.isEmpty())
        throw EArguments("give --copies N or --copies-field NAME, not both");
    return a;
}

struct TLoaded {
    std::unique_ptr<TMediaProject> Project;
    std::unique_ptr<TMediaBody> Body;
};

// ProbeFileKind picks the loader: a body file goes to LoadBody and anything else to LoadProject,
// whose errors then describe the file. Exactly one of the two pointers is set.
TLoaded Load(const QString& FileName) {
    TLoaded l;
    if (ProbeFileKind(FileName) == TFileKind::fkBody)
        l.Body = LoadBody(FileName);
    else
        l.Project = LoadProject(FileName);
    return l;
}

// The stock's paper, as the sheet was made for (A4 when the body does not say), laid out from its
// corner: a file has no printer margins.
TPaper SheetPaper(const TMediaBody& Body) {
    // A roll, or a body whose paper size is not positive on both sides, falls back to A4, 210 x
    // 297 mm.
    const QSizeF size = Body.PaperWidth > 0 && Body.PaperHeight > 0 && !Body.Roll
                            ? QSizeF(Body.PaperWidth, Body.PaperHeight)
                            : QSizeF(210, 297);
    return {size, QRectF(QPointF(0, 0), size)};
}

// The page is exactly the paper, portrait and without margins. ExactMatch keeps the size even when
// it is not a standard one.
QPageLayout PageFor(const TPaper& Paper) {
    return QPageLayout(QPageSize(Paper.Size, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

// The body's print origins, in order. A body with none still gets one place, its print origin, so
// a run always has somewhere to put a label.
std::vector<QPointF> SheetPlaces(const TMediaBody& Body) {
    std::vector<QPointF> out;
    for (int i = 0; i < Body.OriginCount(); ++i)
        out.emplace_back(Body.OriginAt(i).X, Body.OriginAt(i).Y);
    if (out.empty())
        out.push_back(PrintOrigin(Body));
    return out;
}

// The plan of Label fitted to its body; what was dropped is said on standard error.
TSheetPlan FittedPlan(const TArguments& A, const TMediaLabel& Label) {
    // The label's plan is copied, so fitting never changes the project. Fit returns the number of
    // positions it had to leave out for this stock.
    TSheetPlan plan = Label.Plan;
    const int dropped = plan.Fit(Label.Body->OriginCount());
    if (dropped > 0)
        Print(stderr, QStringLiteral("zarvello-batch: %1: warning: the sheet plan names %2 positions the "
                                     "stock does not have; they are left out\n")
                          .arg(A.File)
                          .arg(dropped));
    return plan;
}

// Shared by export --sheet and by merge to PDF, so both draw their sheets the same way.
TRunPdfOptions PdfOptions(const TPaper& Paper, const QString& Title) {
    TRunPdfOptions o;
    o.Page = PageFor(Paper);
    o.Title = Title;
    o.Painter.Style = TSheetStyle::ssPrint;
    // As export draws its pages: each label with its outline, what PDF cannot hold as pictures.
    o.Painter.Marks.Outlines = true;
    o.Painter.Flatten = TFlatten::flPdfCannot;
    return o;
}

// An error string from a writer becomes an output error. So does a writer that reported no error
// yet left no file at Out.
void Finish(const QString& Error, const QString& Out) {
    if (!Error.isEmpty())
        throw EExportOutput(Error.toStdString());
    if (!QFileInfo::exists(Out))
        throw EExportOutput(QStringLiteral("cannot write %1").arg(Out).toStdString());
}

int ExportPlan(const TArguments& A, const TMediaProject& Project) {
    if (QFileInfo(A.Out).suffix().toLower() != QLatin1String("pdf"))
        throw EExportRequest("export --sheet writes PDF: the output name must end in .pdf");
    const TMediaLabel* label = nullptr;
    // With --version, the version on the path decides the label. Otherwise the first printable
    // label, in item then label order, that has a body and a non-empty plan is used.
    if (A.HasVersion) {
        const TVersionChoice c = FindVersion(Project, A.VersionPath);
        label = c.Version->Label;
    } else {
        for (const auto& item : Project.Objects)
            for (const auto& l : item->Labels)
                if (!label && l->Printable && l->Body && !l->Plan.Empty())
                    label = l.get();
    }
    // Checked again because a label reached through --version may have no body or no plan.
    if (!label || !label->Body || label->Plan.Empty())
        throw EExportRequest("no label of the project has a sheet plan");
    const TSheetPlan plan = FittedPlan(A, *label);
    // Fitting can drop every position when the plan was made for a larger stock.
    if (plan.Empty())
        throw EExportRequest("the sheet plan prints nothing on this stock");
    TSheetRunSetup setup;
    setup.Body = label->Body.get();
    setup.Paper = SheetPaper(*label->Body);
    setup.Plan = &plan;
    // Backs print only on request: "short" flips around the short edge, and "long" around the long
    // one. Without --duplex, a plan with backs prints only its fronts, and a note says so.
    if (!A.Duplex.isEmpty()) {
        setup.Backs = TBackSides::bsDuplex;
        setup.Flip = A.Duplex == QLatin1String("short") ? TDuplexFlip::dfShortEdge : TDuplexFlip::dfLongEdge;
    } else if (plan.HasBacks()) {
        Print(stderr, QStringLiteral("zarvello-batch: %1: note: the plan has backs; --duplex long|short "
                                     "prints them\n")
                          .arg(A.File));
    }
    TSheetRun run(setup);
    TRunPdfOptions o = PdfOptions(setup.Paper, label->Name);
    Finish(WriteRunPdf(A.Out, run, o), A.Out);
    return ecOk;
}

// The file name of label Count for a pattern with one printf number (%d, %4d, %04d).
QString Numbered(const QString& Pattern, qint64 Count) {
    static const QRegularExpression number(QStringLiteral(R"(%(0?)(\d*)d)"));
    const auto m = number.match(Pattern);
    if (!m.hasMatch())
        return Pattern;
    const int width = m.captured(2).toInt();
    const QString n =
        QStringLiteral("%1").arg(Count, width, 10, QLatin1Char(m.captured(1).isEmpty() ? ' ' : '0'));
    return QString(Pattern).replace(m.capturedStart(), m.capturedLength(), n);
}

// Merges the records of a data file into one version. The project's saved merge settings fill in
// the setup first, and the command-line choices written after them take their place.
int Merge(const TArguments& A, const TMediaProject& Project) {
    const QString suffix = QFileInfo(A.Out).suffix().toLower();
    const bool png = suffix == QLatin1String("png");
    if (!png && suffix != QLatin1String("pdf"))
        throw EExportRequest("merge writes .pdf, or .png with a number in the name (OUT-%04d.png)");
    static const QRegularExpression number(QStringLiteral(R"(%0?\d*d)"));
    // The name must hold exactly one number, so that Numbered can give each label a file of its
    // own.
    if (png && A.Out.count(number) != 1)
        throw EExportRequest("merge to .png needs one number in the name, as OUT-%04d.png");
    const TVersionChoice c = FindVersion(Project, A.VersionPath);
    const TMediaLabel* label = c.Version->Label;

    TSheetRunSetup setup;
    setup.Body = c.Body;
    setup.Paper = SheetPaper(*c.Body);
    setup.Version = c.Version;
    setup.Places = SheetPlaces(*c.Body);
    if (!Project.Merge.Empty())
        MergeSetup(Project, *c.Version, setup);
    setup.Merge = true;
    setup.MergeVersion = c.Version;
    // When the saved settings name no base folder, the folder of the project file is used.
    if (setup.BaseFolder.isEmpty())
        setup.BaseFolder = QFileInfo(A.File).absolutePath();
    // Skipped records are cleared after MergeSetup, so ticks saved with the project never leave
    // records out here.
    setup.Choice.Skipped.clear(); // the merge dialog's ticks belong to a session, not to the file
    // Standard input is read as often as a collated run needs it: it is kept in a file first.
    QTemporaryFile input;
    if (A.Data == QLatin1String("-")) {
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly) || !input.open())
            throw EExportOutput("cannot keep standard input in a temporary file");
        // Copied in chunks of 1 << 20 bytes, 1 MiB, until the input ends. An empty read or a short
        // write ends the copy early.
        while (!in.atEnd()) {
            const QByteArray chunk = in.read(1 << 20);
            if (chunk.isEmpty() || input.write(chunk) != chunk.size())
                break;
        }
        input.close();
        setup.DataFile = input.fileName();
    } else if (!A.Data.isEmpty()) {
        setup.DataFile = A.Data;
    }
    // Neither the project's settings nor --data named a data file.
    if (setup.DataFile.isEmpty())
        throw EArguments("the project names no data file: give --data CSV");
    if (!VersionHasFields(c.Version))
        Print(stderr, QStringLiteral("zarvello-batch: %1: warning: version %2 has no fields; every label "
                                     "is the same\n")
                          .arg(A.File, c.Path));
    setup.Choice.First = A.First;
    setup.Choice.Last = A.Last;
    setup.Choice.StartPosition = A.Start;
    setup.Choice.Copies = A.Copies;
    setup.Choice.CopiesColumn = A.CopiesField;
    TSheetPlan plan;
    // A plan that gives the version positions: those take the records, the others stay as planned.
    if (label && label->Plan.Counts().count(c.Version)) {
        plan = FittedPlan(A, *label);
        setup.Plan = &plan;
    }
    // SheetPlaces always gives at least one place, so a body without origins still takes --start
    // 1. A stock with 12 origins takes 1 to 12.
    if (A.Start > std::max(1, c.Body->OriginCount()))
        throw EArguments(QStringLiteral("--start: the sheet has positions 1 to %1")
                             .arg(std::max(1, c.Body->OriginCount()))
                             .toStdString());

    TSheetRun run(setup);
    // Reports on every tenth sheet only; the final totals are printed once, after the run.
    auto progress = [](int Pages, qint64 Labels) {
        if (Pages % 10 == 0)
            Print(stderr, QStringLiteral("Merged %1 labels on %2 sheets\n").arg(Labels).arg(Pages));
        return true;
    };
    int pages = 0;
    qint64 labels = 0;
    if (!png) {
        {
            // Opening the output before the run makes an unwritable path fail as an output error
            // before any work is done. Opening it for writing also creates or empties the file.
            QFile probe(A.Out);
            if (!probe.open(QIODevice::WriteOnly))
                throw EExportOutput(
                    QStringLiteral("cannot write %1: %2").arg(A.Out, probe.errorString()).toStdString());
        }
        TRunPdfOptions o = PdfOptions(setup.Paper, Project.Name);
        o.Progress = progress;
        const QString error = WriteRunPdf(A.Out, run, o, &pages);
        // A run error counts as a problem with the file, so it returns 2 here instead of being
        // treated as an output error.
        if (!run.Error().isEmpty()) {
            Print(stderr, QStringLiteral("zarvello-batch: %1\n").arg(run.Error()));
            return ecBadFile;
        }
        // When no sheet was written, the empty output is removed and the request is refused.
        if (pages == 0) {
            QFile::remove(A.Out);
            throw EExportRequest("the choice holds no record to merge");
        }
        Finish(error, A.Out);
        labels = run.LabelsDone();
    } else {
        if (!run.Start()) {
            Print(stderr, QStringLiteral("zarvello-batch: %1\n").arg(run.Error()));
            return ecBadFile;
        }
        // Next yields sheets until the run ends. Each record's label becomes one picture, numbered
        // by the running count of labels from 1.
        while (std::optional<TSheetPage> page = run.Next()) {
            ++pages;
            for (const TPageLabel& l : page->Labels) {
                if (l.Record == 0)
                    continue; // the fixed labels of a plan are no records
                const QString out = Numbered(A.Out, ++labels);
                // Drawn at --dpi, 300 unless given. A null image means the label is too large for
                // that resolution.
                const QImage image = RenderVersionImage(*c.Body, l.Version, A.Dpi);
                if (image.isNull())
                    throw EExportRequest(
                        QStringLiteral("the label is too large for %1 dpi").arg(A.Dpi).toStdString());
                if (!image.save(out, "PNG"))
                    throw EExportOutput(QStringLiteral("cannot write %1").arg(out).toStdString());
            }
            // The same report the PDF writer gets, called once per sheet here.
            progress(pages, labels);
        }
        if (!run.Error().isEmpty()) {
            Print(stderr, QStringLiteral("zarvello-batch: %1\n").arg(run.Error()));
            return ecBadFile;
        }
    }
    // The run's warnings are printed after the output is complete.
    for (const QString& w : run.Warnings())
        Print(stderr, QStringLiteral("zarvello-batch: warning: %1\n").arg(w));
    Print(stderr, QStringLiteral("Merged %1 labels on %2 sheets\n").arg(labels).arg(pages));
    return ecOk;
}

// Loads the file, then dispatches on the command. A load error returns 2. info and resave run
// outside the later try, so a writer error in resave reaches main's last handler and gives 3.
int Run(const TArguments& A) {
    TLoaded file;
    try {
        file = Load(A.File);
    } catch (const TException& e) {
        Print(stderr, QStringLiteral("zarvello-batch: %1: %2\n").arg(A.File, e.Message()));
        return ecBadFile;
    }
    // Pictures that cannot be decoded do not stop the work; they are kept as they are, and said so.
    if (file.Project)
        for (const QString& line : LoadWarnings(*file.Project))
            Print(stderr, QStringLiteral("zarvello-batch: %1: warning: %2\n").arg(A.File, line));

    if (A.Command == QLatin1String("info")) {
        if (A.Json) {
            // The JSON names which kind of record it holds under Format, with the record itself
            // under Project or Body.
            const QJsonObject root =
                file.Project ? QJsonObject{{"Format", "project"}, {"Project", ProjectJson(*file.Project)}}
                             : QJsonObject{{"Format", "body"}, {"Body", BodyJson(*file.Body)}};
            Print(stdout, QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented)));
        } else {
            Print(stdout, file.Project ? ProjectSummary(*file.Project) : BodySummary(*file.Body));
        }
        return ecOk;
    }

    if (A.Command == QLatin1String("resave")) {
        QStringList notes;
        if (file.Project) {
            // The project is saved under the output name by setting its FileName first.
            file.Project->FileName = A.Out;
            notes = SaveProject(*file.Project);
        } else {
            notes = SaveBody(*file.Body, A.Out);
        }
        // Writer notes are only warnings: the file is still written and the exit code stays 0.
        for (const QString& line : notes)
            Print(stderr, QStringLiteral("zarvello-batch: %1: warning: %2\n").arg(A.Out, line));
        return ecOk;
    }

    // Drawing reads what loading only stored (the texts are laid out now): an error raised while
    // drawing is the file's, as much as one raised while loading.
    try {
        if (A.Command == QLatin1String("render")) {
            if (file.Body) {
                // A body file has no versions, so it renders blank, and a --version path for it is
                // refused.
                if (A.HasVersion)
                    throw EArguments("a label body file has no versions");
                RenderLabel(*file.Body, nullptr, A.Out, A.Dpi);
            } else {
                const TVersionChoice c = FindVersion(*file.Project, A.VersionPath);
                RenderLabel(*c.Body, c.Version, A.Out, A.Dpi);
            }
            return ecOk;
        }

        // A.Sheet can only be set together with export, because Parse refuses --sheet anywhere
        // else.
        if (A.Command == QLatin1String("merge") || A.Sheet) {
            if (!file.Project)
                throw EArguments(QStringLiteral("%1 needs a project; a label body file has no versions")
                                     .arg(A.Command)
                                     .toStdString());
            return A.Sheet ? ExportPlan(A, *file.Project) : Merge(A, *file.Project);
        }

        // export
        if (!file.Project)
            throw EArguments("export needs a project; a label body file has no versions");
        // The --paper value, A4 unless given.
        const QSizeF paper = PaperSize(A.Paper);
        ExportProject(*file.Project, A.Out, paper, [](int Done, int Total, const QString& Path) {
            // Only longer runs are worth reporting.
            if (Total > 5)
                Print(stderr, QStringLiteral("Exported %1 of %2 (%3)\n").arg(Done).arg(Total).arg(Path));
        });
        return ecOk;
    } catch (const TException& e) {
        Print(stderr, QStringLiteral("zarvello-batch: %1: %2\n").arg(A.File, e.Message()));
        return ecBadFile;
    }
}

} // namespace

int main(int argc, char* argv[]) {
    // No display is needed or wanted, whatever the environment says.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Scripts read standard error for our messages; the platform's notes about the session it
    // runs in are no concern of theirs.
    qInstallMessageHandler([](QtMsgType Type, const QMessageLogContext&, const QString& Text) {
        if (Type != QtDebugMsg && Type != QtInfoMsg && !Text.startsWith(QLatin1String("QStandardPaths:")))
            Print(stderr, Text + QLatin1Char('\n'));
    });
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("zarvello-batch"));
    QGuiApplication::setApplicationVersion(QStringLiteral(ZV_VERSION));

    const QStringList args = QGuiApplication::arguments();
    // --help or -h anywhere on the line wins over everything else, even over a command line that
    // is otherwise invalid.
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        Print(stdout,
              QString::fromLatin1(kUsage).replace(QStringLiteral("%STOCK%"), QString::fromUtf8(kStockUsage)));
        return ecOk;
    }
    // --version on its own prints the program's version. With other words around it, Parse treats
    // it as the version path.
    if (args.size() == 2 && args[1] == QLatin1String("--version")) {
        Print(stdout, QStringLiteral("zarvello-batch %1\n").arg(QStringLiteral(ZV_VERSION)));
        return ecOk;
    }

    // The decoding limit and the shape, text and barcode kinds are set up before any file is read,
    // the stock command included.
    gp::InstallDecodingLimit();
    RegisterBasicShapeKinds();
    RegisterTextKinds();
    RegisterBarcodeKind();

    // The label stock catalogue has commands of its own; our own bodies live beside the program.
    if (args.size() > 1 && args[1] == QLatin1String("stock"))
        return RunStockCommand(
            args.mid(2), QGuiApplication::applicationDirPath() + QStringLiteral("/Templates/Labels/"),
            [](const QString& Text) { Print(stdout, Text); },
            [](const QString& Text) { Print(stderr, Text); });

    // Declared outside the try so that the last handler can name the output file.
    TArguments a;
    try {
        a = Parse(args);
        return Run(a);
    } catch (const EArguments& e) {
        Print(stderr, QStringLiteral("zarvello-batch: %1\nTry zarvello-batch --help.\n")
                          .arg(QString::fromUtf8(e.what())));
        return ecArguments;
    } catch (const EExportRequest& e) {
        // A refused export request exits with 1, like bad arguments, but without the pointer to
        // --help.
        Print(stderr, QStringLiteral("zarvello-batch: %1\n").arg(QString::fromUtf8(e.what())));
        return ecArguments;
    } catch (const EExportOutput& e) {
        Print(stderr, QStringLiteral("zarvello-batch: %1\n").arg(QString::fromUtf8(e.what())));
        return ecOutput;
    } catch (const TException& e) {
        // Only the writers of resave are left to raise.
        Print(stderr, QStringLiteral("zarvello-batch: %1: %2\n").arg(a.Out, e.Message()));
        return ecOutput;
    }
}
