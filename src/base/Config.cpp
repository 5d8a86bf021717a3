#include "base/Config.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include <limits>

namespace {

// Every stored value is a 32-bit integer. Anything else in the file (text, a number out of range,
// a list) leaves the field as it was.
bool ReadInt(QSettings& s, const char* name, std::int64_t& out) {
    const QVariant v = s.value(QLatin1String(name));
    if (!v.isValid())
        return false;
    bool ok = false;
    const qlonglong n = v.toString().trimmed().toLongLong(&ok, 0);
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
    if (ReadInt(s, name, n))
        field = static_cast<std::uint32_t>(n);
}

void Get(QSettings& s, const char* name, std::int8_t& field) {
    std::int64_t n;
    if (ReadInt(s, name, n))
        field = static_cast<std::int8_t>(static_cast<std::uint8_t>(n & 0xFF));
}

void Put(QSettings& s, const char* name, std::int32_t v) {
    s.setValue(QLatin1String(name), v);
}
void Put(QSettings& s, const char* name, bool v) {
    s.setValue(QLatin1String(name), v ? 1 : 0);
}
void Put(QSettings& s, const char* name, std::uint32_t v) {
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
// clang-format on
#define ZV_TOOLBARS(X) X(Standard) X(ObjectTools) X(Format) X(Project) X(View)
#define ZV_PALLETS(X) X(ShowPalletFormat) X(ShowPalletLayers) X(ShowPalletProperties) X(ShowPalletText)

QString TConfig::DefaultFileName() {
    const QByteArray env = qgetenv("ZARVELLO_SETTINGS");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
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
#undef ZV_GET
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
#undef ZV_PUT
    // A store that cannot be written is skipped without a message.
    s.sync();
}
