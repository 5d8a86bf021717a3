// zarvello-batch: reads, renders and exports projects and label body files without a display.
#include "document/FileKind.h"
#include "document/ProjectInfo.h"
#include "printing/LabelExport.h"
#include "stock/StockInfo.h"

#include "base/Exceptions.h"
#include "base/Graphics.h"
#include "document/ProjectFile.h"
#include "document/oMediaProject.h"
#include "objects/ShapeActions.h"
#include "text/oDrawTextArt.h"

#include <QGuiApplication>
#include <QJsonDocument>

#include <cstdio>
#include <memory>

namespace {

enum TExitCode { ecOk = 0, ecArguments = 1, ecBadFile = 2, ecOutput = 3 };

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
    "%STOCK%"
    "\n"
    "Options:\n"
    "  --help                        this text\n"
    "  --version                     the program's version\n"
    "\n"
    "Exit codes: 0 done, 1 bad arguments, 2 the file cannot be read, 3 the output cannot be written.\n";

struct TArguments {
    QString Command, File, Out, VersionPath, Paper = QStringLiteral("A4");
    double Dpi = 300;
    bool Json = false;
    bool HasVersion = false, HasDpi = false, HasPaper = false;
};

class EArguments : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

void Print(FILE* To, const QString& Text) {
    const QByteArray bytes = Text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), To);
    std::fflush(To);
}

TArguments Parse(const QStringList& Args) {
    TArguments a;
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
            if (!ok || !(a.Dpi >= 1 && a.Dpi <= 4800))
                throw EArguments("--dpi takes a number from 1 to 4800");
            a.HasDpi = true;
        } else if (s == QLatin1String("--paper")) {
            a.Paper = value(i);
            a.HasPaper = true;
        } else if (s.startsWith(QLatin1Char('-')) && s.size() > 1)
            throw EArguments(QStringLiteral("unknown option %1").arg(s).toStdString());
        else
            positional << s;
    }
    if (positional.size() != 2)
        throw EArguments(positional.isEmpty() ? "no command given" : "give one command and one file");
    a.Command = positional[0];
    a.File = positional[1];
    const bool needsOut = a.Command != QLatin1String("info");
    if (a.Command != QLatin1String("info") && a.Command != QLatin1String("resave") &&
        a.Command != QLatin1String("render") && a.Command != QLatin1String("export"))
        throw EArguments(QStringLiteral("unknown command \"%1\"").arg(a.Command).toStdString());
    if (needsOut && a.Out.isEmpty())
        throw EArguments(QStringLiteral("%1 needs -o OUT").arg(a.Command).toStdString());
    if (!needsOut && !a.Out.isEmpty())
        throw EArguments("info writes to standard output and takes no -o");
    if (a.Json && a.Command != QLatin1String("info"))
        throw EArguments("--json belongs to info");
    if ((a.HasVersion || a.HasDpi) && a.Command != QLatin1String("render"))
        throw EArguments("--version PATH and --dpi belong to render");
    if (a.HasPaper && a.Command != QLatin1String("export"))
        throw EArguments("--paper belongs to export");
    return a;
}

struct TLoaded {
    std::unique_ptr<TMediaProject> Project;
    std::unique_ptr<TMediaBody> Body;
};

TLoaded Load(const QString& FileName) {
    TLoaded l;
    if (ProbeFileKind(FileName) == TFileKind::fkBody)
        l.Body = LoadBody(FileName);
    else
        l.Project = LoadProject(FileName);
    return l;
}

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
        if (file.Project) {
            file.Project->FileName = A.Out;
            SaveProject(*file.Project);
        } else {
            SaveBody(*file.Body, A.Out);
        }
        return ecOk;
    }

    // Drawing reads what loading only stored (the texts are laid out now): an error raised while
    // drawing is the file's, as much as one raised while loading.
    try {
        if (A.Command == QLatin1String("render")) {
            if (file.Body) {
                if (A.HasVersion)
                    throw EArguments("a label body file has no versions");
                RenderLabel(*file.Body, nullptr, A.Out, A.Dpi);
            } else {
                const TVersionChoice c = FindVersion(*file.Project, A.VersionPath);
                RenderLabel(*c.Body, c.Version, A.Out, A.Dpi);
            }
            return ecOk;
        }

        // export
        if (!file.Project)
            throw EArguments("export needs a project; a label body file has no versions");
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
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        Print(stdout,
              QString::fromLatin1(kUsage).replace(QStringLiteral("%STOCK%"), QString::fromUtf8(kStockUsage)));
        return ecOk;
    }
    if (args.size() == 2 && args[1] == QLatin1String("--version")) {
        Print(stdout, QStringLiteral("zarvello-batch %1\n").arg(QStringLiteral(ZV_VERSION)));
        return ecOk;
    }

    gp::InstallDecodingLimit();
    RegisterBasicShapeKinds();
    RegisterTextKinds();

    // The label stock catalogue has commands of its own; our own bodies live beside the program.
    if (args.size() > 1 && args[1] == QLatin1String("stock"))
        return RunStockCommand(
            args.mid(2), QGuiApplication::applicationDirPath() + QStringLiteral("/Templates/Labels/"),
            [](const QString& Text) { Print(stdout, Text); },
            [](const QString& Text) { Print(stderr, Text); });

    TArguments a;
    try {
        a = Parse(args);
        return Run(a);
    } catch (const EArguments& e) {
        Print(stderr, QStringLiteral("zarvello-batch: %1\nTry zarvello-batch --help.\n")
                          .arg(QString::fromUtf8(e.what())));
        return ecArguments;
    } catch (const EExportRequest& e) {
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
