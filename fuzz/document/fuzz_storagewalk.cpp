// Loads arbitrary bytes through the storage walk with a small tree of its own: every damaged file
// must end in an error, with whatever was built freed (the leak checker watches).
#include "ToyTree.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        TStorageController c;
        c.OpenDocumentBytes(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
        c.LoadRootAs<TToyNode>(QStringLiteral("Root"), FactoryClassOf<TToyBoxFactory>());
    } catch (const TException&) {
    }
    return 0;
}
