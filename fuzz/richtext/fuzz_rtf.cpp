// Feeds arbitrary bytes to the RTF reader, then writes what it read and reads that back: neither
// may crash, hang, leak or grow without bound, and the second reading must succeed.
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QTextDocument doc;
    doc.setUndoRedoEnabled(false);
    if (!ReadRtf(std::string_view(reinterpret_cast<const char*>(data), size), doc))
        return 0;
    const std::string written = WriteRtf(doc);
    QTextDocument again;
    again.setUndoRedoEnabled(false);
    if (!ReadRtf(written, again) || again.characterCount() != doc.characterCount())
        std::abort();
    return 0;
}
