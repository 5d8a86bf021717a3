// Loads arbitrary bytes as a project. Any input must end in a loaded project or a clear error: no
// crash, no hang, no leak, no unbounded allocation.
#include "barcode/oDrawBarcode.h"
#include "base/Exceptions.h"
#include "base/Graphics.h"
#include "document/ProjectFile.h"
#include "document/oMediaProject.h"
#include "objects/ShapeActions.h"
#include "text/oDrawTextArt.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);
    gp::InstallDecodingLimit(64);
    RegisterBasicShapeKinds();
    RegisterTextKinds();
    RegisterBarcodeKind();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        auto project = LoadProjectBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
        (void)project->ObjectCount();
    } catch (const TException&) {
    }
    return 0;
}
