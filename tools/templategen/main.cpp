// Writes the shipped templates into the folder named on the command line:
//   Labels/<stock>.zvt                    label body files
//   Projects/Types/..., Projects/Themes/  starter projects
#include "Designs.h"
#include "Labels.h"
#include "barcode/oDrawBarcode.h"

#include "base/Exceptions.h"
#include "base/Graphics.h"
#include "document/ProjectFile.h"
#include "document/oMediaProject.h"
#include "objects/ShapeActions.h"
#include "printing/VersionRender.h"
#include "text/oDrawTextArt.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

// Runs in one of two modes chosen by the arguments. With a single folder, it writes each stock
// label body and then each starter project from Designs() under that folder. With --preview and a
// folder, it renders every version of every label of every design's project to PNG files instead.
// Kinds are registered before any design is built. It exits with 1 on bad usage, 2 when a
// TException escapes writing, and 0 otherwise.
int main(int argc, char* argv[]) {
    // Qt reads this when the application object is built, so it must be set first; no display is
    // then needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    // Preview needs exactly two arguments after the program name, the first being "--preview".
    const bool preview = args.size() == 3 && args[1] == QLatin1String("--preview");
    if (args.size() != 2 && !preview) {
        std::fprintf(stderr, "usage: zv_templategen OUTPUT_FOLDER\n"
                             "       zv_templategen --preview PICTURE_FOLDER   (every version of every "
                             "starter project as PNG)\n");
        return 1;
    }
    gp::InstallDecodingLimit();
    RegisterBasicShapeKinds();
    RegisterTextKinds();
    RegisterBarcodeKind();

    if (preview) {
        // Pictures of the designs, for working on them.
        const QDir dir(args[2]);
        QDir().mkpath(dir.path());
        for (const TDesign& d : Designs()) {
            auto project = d.Build();
            for (int i = 0; i < project->ObjectCount(); ++i)
                for (int l = 0; l < project->ObjectAt(i)->LabelCount(); ++l) {
                    const TMediaLabel* label = project->ObjectAt(i)->LabelAt(l);
                    // Names join the design path's base name with the object, label and version
                    // indexes, e.g. object 0, label 1, version 2 gives "<base> 0-1-2.png".
                    for (int v = 0; v < label->VersionCount(); ++v)
                        RenderVersionImage(*label->Body, label->VersionAt(v), 150)
                            .save(dir.filePath(QStringLiteral("%1 %2-%3-%4.png")
                                                   .arg(QFileInfo(d.Path).completeBaseName())
                                                   .arg(i)
                                                   .arg(l)
                                                   .arg(v)));
                }
        }
        return 0;
    }

    const QDir out(args[1]);
    try {
        QDir().mkpath(out.filePath(QStringLiteral("Labels")));
        for (const QString& name : StockNames())
            SaveBody(*MakeStock(name), out.filePath(QStringLiteral("Labels/%1.zvt").arg(name)));
        for (const TDesign& d : Designs()) {
            auto project = d.Build();
            // The design's Path may hold subfolders, so the folder is made from the full file name
            // before saving.
            project->FileName = out.filePath(QStringLiteral("Projects/") + d.Path);
            QDir().mkpath(QFileInfo(project->FileName).absolutePath());
            SaveProject(*project);
            // WriteBeside is optional and receives the folder the project was saved into.
            if (d.WriteBeside)
                d.WriteBeside(QFileInfo(project->FileName).absolutePath());
        }
    } catch (const TException& e) {
        std::fprintf(stderr, "zv_templategen: %s\n", e.what());
        return 2;
    }
    return 0;
}
