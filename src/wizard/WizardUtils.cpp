/*
 * Small helpers the wizard shares: a program folder that can be overridden through one
 * function-local static, trimming of file names, translation of the shipped starter names, and the
 * scale and offset that fit a body into a preview box.
 */
#include "wizard/WizardUtils.h"

#include <QCoreApplication>
#include <cmath>

namespace {
// An empty string means no override, so ProgramFolder falls back to the application's folder.
QString& ProgramFolderOverride() {
    static QString folder;
    return folder;
}
} // namespace

QString ProgramFolder() {
    const QString& folder = ProgramFolderOverride();
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}

void SetProgramFolder(const QString& Folder) {
    ProgramFolderOverride() = Folder;
}

QString NameWithoutExtension(const QString& FileName) {
    // Scans from the end, and the first "." found cuts the name there. If a separator or drive
    // colon comes first, the last part has no extension and the result is empty, as with
    // "dir.x/readme".
    for (qsizetype i = FileName.size() - 1; i >= 0; --i) {
        const QChar c = FileName[i];
        if (c == u'.')
            return FileName.left(i);
        if (c == u'/' || c == u'\\' || c == u':')
            break;
    }
    return {};
}

QString StarterCaption(const QString& Name) {
    // The folders and starters of Templates/Projects as the program ships them.
    static const char* const shipped[] = {
        QT_TRANSLATE_NOOP("Zarvello", "Discs"),          QT_TRANSLATE_NOOP("Zarvello", "Paper"),
        QT_TRANSLATE_NOOP("Zarvello", "Stickers"),       QT_TRANSLATE_NOOP("Zarvello", "CD label"),
        QT_TRANSLATE_NOOP("Zarvello", "DVD label"),      QT_TRANSLATE_NOOP("Zarvello", "Business card"),
        QT_TRANSLATE_NOOP("Zarvello", "Address label"),  QT_TRANSLATE_NOOP("Zarvello", "Address list"),
        QT_TRANSLATE_NOOP("Zarvello", "Shipping label"), QT_TRANSLATE_NOOP("Zarvello", "Team cards"),
        QT_TRANSLATE_NOOP("Zarvello", "Round sticker"),  QT_TRANSLATE_NOOP("Zarvello", "Product sticker"),
        QT_TRANSLATE_NOOP("Zarvello", "Ocean"),          QT_TRANSLATE_NOOP("Zarvello", "Sunset"),
        QT_TRANSLATE_NOOP("Zarvello", "Vinyl"),          QT_TRANSLATE_NOOP("Zarvello", "Meadow"),
        QT_TRANSLATE_NOOP("Zarvello", "Stripes")};
    // Only exact matches with the stored English names are translated; every other name comes back
    // unchanged.
    for (const char* s : shipped)
        if (Name == QLatin1String(s))
            return QCoreApplication::translate("Zarvello", s);
    return Name;
}

std::optional<TPreviewFit> PreviewFit(int BoxWidth, int BoxHeight, float Width, float Height) {
    const auto usable = [](float v) { return std::isfinite(v) && v > 0; };
    if (!usable(Width) || !usable(Height))
        return std::nullopt;
    const float w = float(BoxWidth), h = float(BoxHeight);
    TPreviewFit fit;
    // Take a 200 × 150 box and a 120 × 60 mm body: 145/60 > 195/120, so the width governs. Scale
    // is 720/1800 = 0.4, which is 1.5 pixels per mm, so the body is 180 pixels wide. Offset comes
    // out at (6.67, 20) mm, which is 10 and 30 pixels.
    if ((h - 5) / Height > (w - 5) / Width)
        fit.Scale = (w * 4 - 80) / (Width * 15);
    else
        fit.Scale = (h * 4 - 80) / (Height * 15);
    // A box too small for the margin has nothing to show.
    if (!usable(fit.Scale))
        return std::nullopt;
    fit.Offset = QPointF((w * 4 / (fit.Scale * 15) - Width) / 2, (h * 4 / (fit.Scale * 15) - Height) / 2);
    return fit;
}
