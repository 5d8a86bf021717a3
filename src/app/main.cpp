#include "app/InstanceChannel.h"
#include "app/Translations.h"
#include "app/uLoad.h"
#include "app/uMain.h"

#include "barcode/Barcode.h"
#include "barcode/oDrawBarcode.h"
#include "base/Config.h"
#include "base/Exceptions.h"
#include "base/Graphics.h"
#include "base/Log.h"
#include "objects/ShapeActions.h"
#include "text/oDrawTextArt.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

namespace {

// An error that reaches the event loop is logged and shown; the program goes on, so that the user
// can still save what they did.
class TApplication : public QApplication {
  public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const TException& e) {
            TfmMain::ReportUnhandled(e.ClassName(), e.Message());
        } catch (const std::exception& e) {
            TfmMain::ReportUnhandled(typeid(e).name(), QString::fromUtf8(e.what()));
        }
        return false;
    }
};

// The program's options. Qt's own (-platform, -style …) are taken by the application first.
struct TCommandLine {
    QCommandLineParser Parser;
    QCommandLineOption Help{{QStringLiteral("h"), QStringLiteral("help")},
                            QCoreApplication::translate("Zarvello", "Show this help and exit.")};
    QCommandLineOption Version{
        {QStringLiteral("v"), QStringLiteral("version")},
        QCoreApplication::translate("Zarvello", "Show the program's version and exit.")};
    TCommandLine() {
        Parser.setApplicationDescription(QCoreApplication::translate(
            "Zarvello",
            "Zarvello, a label designer: lays out labels on the real outline of the label stock and "
            "prints them."));
        Parser.addOption(Help);
        Parser.addOption(Version);
        Parser.addPositionalArgument(
            QStringLiteral("files"),
            QCoreApplication::translate("Zarvello", "Projects (.zvp) or templates (.zvt) to open."),
            QStringLiteral("[FILE...]"));
    }
};

void Print(std::FILE* To, const QString& Text) {
    std::fputs(Text.toLocal8Bit().constData(), To);
}

// --help and --version need no display: they are answered before the application starts.
int AnswerWithoutDisplay(int argc, char** argv) {
    QStringList raw;
    for (int i = 0; i < argc; ++i)
        raw << QString::fromLocal8Bit(argv[i]);
    if (!raw.contains(QStringLiteral("--help")) && !raw.contains(QStringLiteral("-h")) &&
        !raw.contains(QStringLiteral("--version")) && !raw.contains(QStringLiteral("-v")))
        return -1;
    // Enough of an application for the translations; no display is needed for it.
    QCoreApplication core(argc, argv);
    InstallTranslations(core, TConfig(TConfig::DefaultFileName()).Language);
    TCommandLine line;
    line.Parser.parse(raw); // options of Qt's are not known here; only these two matter
    if (line.Parser.isSet(line.Help)) {
        // The program by its name, not by the path it was started with.
        Print(stdout, line.Parser.helpText().replace(QCoreApplication::arguments().constFirst(),
                                                     QStringLiteral("zarvello")));
        return 0;
    }
    if (line.Parser.isSet(line.Version)) {
        Print(stdout, QStringLiteral("zarvello %1\n").arg(QStringLiteral(ZV_VERSION)));
        return 0;
    }
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication::setApplicationName(QStringLiteral("zarvello"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZV_VERSION));
    if (const int answered = AnswerWithoutDisplay(argc, argv); answered >= 0)
        return answered;
    TApplication app(argc, argv);
    InstallTranslations(app, TConfig(TConfig::DefaultFileName()).Language);
    QApplication::setApplicationName(QStringLiteral("Zarvello"));
    QApplication::setApplicationDisplayName(QStringLiteral("Zarvello"));
    QApplication::setOrganizationName(QStringLiteral("Korrimand"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/zarvello.svg")));
    TCommandLine line;
    if (!line.Parser.parse(app.arguments())) {
        Print(stderr, QCoreApplication::translate("Zarvello",
                                                  "zarvello: %1\nTry 'zarvello --help' for the options.\n")
                          .arg(line.Parser.errorText()));
        return 2;
    }
    const QStringList args = line.Parser.positionalArguments();
    if (TInstanceChannel::HandOverToRunningInstance(args))
        return 0;
    gp::InstallDecodingLimit();
    RegisterBasicShapeKinds();
    RegisterTextKinds();
    RegisterBarcodeKind();
    // Barcodes need the encoding library the program was built for; an older one is refused here
    // rather than drawing wrong symbols later.
    if (QString why; !BarcodeLibraryUsable(&why)) {
        QMessageBox::critical(nullptr, QStringLiteral("Zarvello"), why);
        return 1;
    }

    auto* splash = new TfmLoad;
    splash->show();
    app.processEvents();

    TfmMain fmMain(args);
    fmMain.showMaximized();
    QTimer::singleShot(800, splash, [splash] { splash->deleteLater(); });
    return app.exec();
}
