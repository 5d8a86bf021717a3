// Per-user settings. One instance for the whole process; constructing it loads the stored values,
// destroying it stores them. Stored as an INI file (QSettings) under the user's config folder with
// the key paths as groups; ZARVELLO_SETTINGS names another file.
#pragma once

#include <QMap>
#include <QString>
#include <cstdint>
#include <vector>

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
    // On for a new user: guidelines are pulled out of the rulers.
    bool ShowRulers = true;
    bool ShowStatusBar = true;
    bool ShowWorkspace = true;
    bool ShowBackground = false;
    // How many steps the undo history keeps.
    std::int32_t UndoLevels = 200;
    // Align commands line the selection up with the label rather than with itself.
    bool AlignToLabel = false;
    // The language of the program's texts ("ru", "en"); empty follows the system's.
    QString Language;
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
    static constexpr const char* KeyGuidelines = "Software/Korrimand/Zarvello/1.0/Plenvar/Guidelines";
    static constexpr const char* KeyDesigner = "Software/Korrimand/Zarvello/1.0/Plenvar/Designer";

    // The guidelines of labels of one size (the same stock shares them): vertical ones at x in Xs,
    // horizontal ones at y in Ys, in millimetres.
    struct TGuides {
        std::vector<float> Xs, Ys;
    };
    TGuides Guides(float LabelWidth, float LabelHeight) const;
    void SetGuides(float LabelWidth, float LabelHeight, const TGuides& Guides);

  private:
    QString fileName_;
    // Stored text of the guidelines by label size ("120x120" -> "60;60,30").
    QMap<QString, QString> guides_;
};
