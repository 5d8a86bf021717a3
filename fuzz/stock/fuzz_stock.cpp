// Feeds arbitrary bytes to the stock catalogue as a template file of the database's format, beside
// the database's own paper sizes, and turns every product it accepts into a label body: nothing may
// crash, hang, leak or grow without bound.
#include "document/oMediaBody.h"
#include "stock/StockCatalogue.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {
QTemporaryDir* Folder = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    static QTemporaryDir folder;
    Folder = &folder;
    // The paper sizes the products name, as the system package has them.
    QFile::copy(QDir(TStockCatalogue::DatabaseFolder()).filePath(QStringLiteral("paper-sizes.xml")),
                folder.filePath(QStringLiteral("paper-sizes.xml")));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QFile file(Folder->filePath(QStringLiteral("fuzz-templates.xml")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();
    TStockCatalogue catalogue;
    catalogue.Load({{Folder->path()}, QString(), QString()});
    for (int i = 0; i < catalogue.Count(); ++i) {
        std::unique_ptr<TMediaBody> body = catalogue.Body(i);
        if (body && body->OriginCount() > 10'000)
            std::abort();
    }
    return 0;
}
