/*
 * Loads and saves the designer's options in an INI file through QSettings. X-macro lists name each
 * field once, and Load and Save expand them into Get and Put calls, so each field's name is also
 * its key. Numbers are stored as 32-bit integers and text is stored trimmed; a value that does not
 * read leaves the field as it was. Guidelines are kept per label size as text in guides_, read
 * whole by Load and written whole by Save. The destructor saves.
 */
#include "base/Config.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include <QStringList>

#include <cmath>
#include <limits>

namespace {

// Every stored value is a 32-bit integer. Anything else in the file (text, a number out of range,
// a list) leaves the field as it was.
bool ReadInt(QSettings& s, const char* name, std::int64_t& out) {
    const QVariant v = s.value(QLatin1String(name));
    if (!v.isValid())
        return false;
    bool ok = false;
    // Base 0 takes C prefixes, so "0x10" reads as 16 and "010" as 8.
    const qlonglong n = v.toString().trimmed().toLongLong(&ok, 0);
    // The range spans both signed and unsigned 32-bit values, because unsigned fields are written
    // as signed ones. For example, 0xFFFFFFFF is stored as -1.
    if (!ok || n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::uint32_t>::max())
        return false;
    out = n;
    return true;
}

void Get(QSettings& s, const char* name, std::int32_t& field) {
    std::int64_t n;
    if (ReadInt(s, name, n))
        field = static_cast<std::int32_t>(static_cast<std::uint32_t>(n));
}

void Get(QSettings& s, const char* name, bool& field) {
    std::int64_t n;
    if (ReadInt(s, name, n))
        field = n != 0;
}

void Get(QSettings& s, const char* name, std::uint32_t& field) {
    std::int64_t n;
    // The reverse of Put: a stored -1 reads back as 4294967295.
    if (ReadInt(s, name, n))
        field = static_cast<std::uint32_t>(n);
}

void Get(QSettings& s, const char* name, std::int8_t& field) {
    std::int64_t n;
    if (ReadInt(s, name, n))
        field = static_cast<std::int8_t>(static_cast<std::uint8_t>(n & 0xFF));
}

void Get(QSettings& s, const char* name, QString& field) {
    const QVariant v = s.value(QLatin1String(name));
    if (v.isValid())
        field = v.toString().trimmed();
}

void Put(QSettings& s, const char* name, const QString& v) {
    s.setValue(QLatin1String(name), v);
}

void Put(QSettings& s, const char* name, std::int32_t v) {
    s.setValue(QLatin1String(name), v);
}
void Put(QSettings& s, const char* name, bool v) {
    s.setValue(QLatin1String(name), v ? 1 : 0);
}
void Put(QSettings& s, const char* name, std::uint32_t v) {
    // The value is written as signed so that all fields are stored in one integer form, which Get
    // turns back.
    s.setValue(QLatin1String(name), static_cast<std::int32_t>(v));
}
void Put(QSettings& s, const char* name, std::int8_t v) {
    s.setValue(QLatin1String(name), static_cast<std::int32_t>(v)); // sign-extended
}

} // namespace

// clang-format off
#define ZV_OPTIONS(X)                                                                                \
    X(UnitType) X(NudgeStep) X(BackupAuto) X(BackupTime) X(BackupSave) X(StartWizard) X(ShowGrid)    \
    X(SnapGrid) X(WidthGrid) X(HeightGrid) X(ColorGrid) X(ShowGuidlines) X(SnapGuidlines)            \
    X(ColorGuidlines) X(Pricision) X(ShowRulers) X(ShowStatusBar) X(ShowWorkspace) X(ShowBackground)
// Settings of the designer that came after the options above, in a group of their own.
#define ZV_DESIGNER(X) X(UndoLevels) X(AlignToLabel) X(Language)
// clang-format on
#define ZV_TOOLBARS(X) X(Standard) X(ObjectTools) X(Format) X(Project) X(View)
// Each name in these lists is both a member of TConfig and its key in the file, so renaming a
// field loses the value saved under the old name.
#define ZV_PALLETS(X) X(ShowPalletFormat) X(ShowPalletLayers) X(ShowPalletProperties) X(ShowPalletText)

QString TConfig::DefaultFileName() {
    // An environment variable, when set, points to the settings file instead of the usual place.
    const QByteArray env = qgetenv("ZARVELLO_SETTINGS");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // If the platform gives no config folder, the file goes under the home folder.
    if (dir.isEmpty())
        dir = QDir::homePath() + QStringLiteral("/.config");
    return dir + QStringLiteral("/Korrimand/Zarvello.ini");
}

TConfig::TConfig() : TConfig(DefaultFileName()) {}

TConfig::TConfig(const QString& fileName) : fileName_(fileName) {
    Load();
}

TConfig::~TConfig() {
    Save();
}

void TConfig::Load() {
    // An empty file name means the settings are neither read nor written.
    if (fileName_.isEmpty())
        return;
    QSettings s(fileName_, QSettings::IniFormat);
    if (s.status() != QSettings::NoError)
        return;
#define ZV_GET(name) Get(s, #name, name);
    // A group that is not there reads as empty, which leaves the defaults.
    s.beginGroup(QLatin1String(KeyOptions));
    ZV_OPTIONS(ZV_GET)
    s.endGroup();
    s.beginGroup(QLatin1String(KeyToolbars));
    ZV_TOOLBARS(ZV_GET)
    s.endGroup();
    s.beginGroup(QLatin1String(KeyPallets));
    ZV_PALLETS(ZV_GET)
    s.endGroup();
    s.beginGroup(QLatin1String(KeyDesigner));
    ZV_DESIGNER(ZV_GET)
    s.endGroup();
#undef ZV_GET
    // An out-of-range undo depth, read or default, falls back to 200 steps.
    if (UndoLevels < 1 || UndoLevels > 100000)
        UndoLevels = 200;
    s.beginGroup(QLatin1String(KeyGuidelines));
    // Earlier guides are dropped, so the map holds only what the file has.
    guides_.clear();
    for (const QString& key : s.childKeys())
        guides_.insert(key, s.value(key).toString());
    s.endGroup();
}

namespace {
QString SizeKey(float W, float H) {
    // Sizes are rounded to one decimal, so a label of 100 by 49.5 uses the key "100.0x49.5", and
    // sizes that round alike share their guides.
    return QStringLiteral("%1x%2").arg(double(W), 0, 'f', 1).arg(double(H), 0, 'f', 1);
}

// "x1 x2;y1 y2": numbers that do not read are skipped, and a stored list is never longer than a
// user could have made.
std::vector<float> ReadList(const QString& Text) {
    std::vector<float> out;
    for (const QString& part : Text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool ok = false;
        const double v = part.toDouble(&ok);
        // Only finite values below 100000 in size are kept, and no more than 1000 of them.
        if (ok && std::isfinite(v) && std::abs(v) < 100000 && out.size() < 1000)
            out.push_back(float(v));
    }
    return out;
}

QString WriteList(const std::vector<float>& Values) {
    QStringList parts;
    // Seven significant digits is about what a float holds, so a value reads back close to what
    // was written.
    for (float v : Values)
        parts << QString::number(double(v), 'g', 7);
    return parts.join(QLatin1Char(' '));
}
} // namespace

TConfig::TGuides TConfig::Guides(float LabelWidth, float LabelHeight) const {
    const QString text = guides_.value(SizeKey(LabelWidth, LabelHeight));
    const int cut = text.indexOf(QLatin1Char(';'));
    // Text without the ';' between the x and y lists counts as no guides at all.
    if (cut < 0)
        return {};
    return {ReadList(text.left(cut)), ReadList(text.mid(cut + 1))};
}

void TConfig::SetGuides(float LabelWidth, float LabelHeight, const TGuides& Guides) {
    const QString key = SizeKey(LabelWidth, LabelHeight);
    // A size with no guides is removed from the map instead of being kept as an empty entry.
    if (Guides.Xs.empty() && Guides.Ys.empty())
        guides_.remove(key);
    else
        guides_.insert(key, WriteList(Guides.Xs) + QLatin1Char(';') + WriteList(Guides.Ys));
}

void TConfig::Save() {
    if (fileName_.isEmpty())
        return;
    QSettings s(fileName_, QSettings::IniFormat);
#define ZV_PUT(name) Put(s, #name, name);
    s.beginGroup(QLatin1String(KeyOptions));
    ZV_OPTIONS(ZV_PUT)
    s.endGroup();
    s.beginGroup(QLatin1String(KeyToolbars));
    ZV_TOOLBARS(ZV_PUT)
    s.endGroup();
    s.beginGroup(QLatin1String(KeyPallets));
    ZV_PALLETS(ZV_PUT)
    s.endGroup();
    s.beginGroup(QLatin1String(KeyDesigner));
    ZV_DESIGNER(ZV_PUT)
    s.endGroup();
#undef ZV_PUT
    // The whole group is cleared first, so sizes removed from guides_ also leave the file.
    s.remove(QLatin1String(KeyGuidelines));
    s.beginGroup(QLatin1String(KeyGuidelines));
    for (auto it = guides_.begin(); it != guides_.end(); ++it)
        s.setValue(it.key(), it.value());
    s.endGroup();
    // A store that cannot be written is skipped without a message.
    s.sync();
}
