// Per-user settings. One instance for the whole process; constructing it loads the stored values,
// destroying it stores them. Stored as an INI file (QSettings) under the user's config folder with
// the key paths as groups; ZARVELLO_SETTINGS names another file.
#pragma once

#include <QString>
#include <cstdint>

using TColor = std::uint32_t; // 0x00BBGGRR

class TConfig {
  public:
    // Loads from the default store (or ZARVELLO_SETTINGS).
    TConfig();
    // Loads from and saves to the given INI file.
    explicit TConfig(const QString& fileName);
    ~TConfig();
    TConfig(const TConfig&) = delete;
    TConfig& operator=(const TConfig&) = delete;

    void Load();
    void Save();
    const QString& FileName() const { return fileName_; }
    // The default store: $ZARVELLO_SETTINGS, or Zarvello.ini in the user's config folder.
    static QString DefaultFileName();

    // Options
    std::int8_t UnitType = 6;
    std::int32_t NudgeStep = 3;
    bool BackupAuto = false;
    std::int32_t BackupTime = 0;
    bool BackupSave = false;
    bool StartWizard = true;
    bool ShowGrid = false;
    bool SnapGrid = false;
    std::int32_t WidthGrid = 10;
    std::int32_t HeightGrid = 10;
    TColor ColorGrid = 0xC0C0C0;
    bool ShowGuidlines = false;
    bool SnapGuidlines = false;
    TColor ColorGuidlines = 0;
    std::int32_t Pricision = 2;
    bool ShowRulers = false;
    bool ShowStatusBar = true;
    bool ShowWorkspace = true;
    bool ShowBackground = false;
    // Toolbars
    bool Standard = true;
    bool ObjectTools = true;
    bool Format = false;
    bool Project = false;
    bool View = false;
    // Pallets
    std::int32_t ShowPalletFormat = -1;
    std::int32_t ShowPalletLayers = -1;
    std::int32_t ShowPalletProperties = -1;
    std::int32_t ShowPalletText = -1;

    static constexpr const char* KeyOptions = "Software/Korrimand/Zarvello/1.0/Plenvar/Options";
    static constexpr const char* KeyToolbars = "Software/Korrimand/Zarvello/1.0/Plenvar/Toolbars";
    static constexpr const char* KeyPallets = "Software/Korrimand/Zarvello/1.0/Plenvar/Pallets";
    static constexpr const char* KeyForms = "Software/Korrimand/Zarvello/1.0/Plenvar/Forms";

  private:
    QString fileName_;
};
