// Writes the shipped templates into the folder named on the command line:
//   Labels/<stock>.zvt                    label body files
//   Projects/Types/..., Projects/Themes/  starter projects
#include "Designs.h"
#include "Labels.h"

#include "base/Exceptions.h"
#include "base/Graphics.h"
#include "document/ProjectFile.h"
#include "document/oMediaProject.h"
#include "objects/ShapeActions.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: zv_templategen OUTPUT_FOLDER\n");
        return 1;
    }
    gp::InstallDecodingLimit();
    RegisterBasicShapeKinds();

    const QDir out(QString::fromLocal8Bit(argv[1]));
    try {
        QDir().mkpath(out.filePath(QStringLiteral("Labels")));
        for (const QString& name : StockNames())
            SaveBody(*MakeStock(name), out.filePath(QStringLiteral("Labels/%1.zvt").arg(name)));
        for (const TDesign& d : Designs()) {
            auto project = d.Build();
            project->FileName = out.filePath(QStringLiteral("Projects/") + d.Path);
            QDir().mkpath(QFileInfo(project->FileName).absolutePath());
            SaveProject(*project);
        }
    } catch (const TException& e) {
        std::fprintf(stderr, "zv_templategen: %s\n", e.what());
        return 2;
    }
    return 0;
}
