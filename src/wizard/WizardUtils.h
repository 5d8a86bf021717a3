// What the wizard and the property dialogs share: where the template folders are, the display name
// of a template file, and the rule that fits a label body into a preview box.
#pragma once

#include <QPointF>
#include <QString>
#include <optional>

// Template folders, relative to the program folder.
inline constexpr char TypesFolder[] = "Templates/Projects/Types/";
inline constexpr char ThemesFolder[] = "Templates/Projects/Themes/";
inline constexpr char LabelsFolder[] = "Templates/Labels/";

// The folder the templates are found in: the program's own, unless SetProgramFolder named another
// (tests, and tools that run the dialogs from elsewhere). An empty Folder goes back to the program's.
QString ProgramFolder();
void SetProgramFolder(const QString& Folder);

// "a.b.zvp" shows as "a.b"; a name whose last ".", "/", "\" or ":" is not a "." has no display name.
QString NameWithoutExtension(const QString& FileName);

// The name the wizard shows for a template folder or a template's display name: the starters
// shipped with the program in the user's language (their files keep their English names); any
// other name as it is.
QString StarterCaption(const QString& Name);

// Screen pixels per millimetre at scale 1 in the previews.
inline constexpr float PreviewPixelsPerMm = 15.0f / 4.0f;

struct TPreviewFit {
    float Scale = 1;
    QPointF Offset; // millimetres
};

// Scales a Width × Height mm body so that its tighter side spans the box less 20 pixels, and centres
// it. A body without a positive, finite size (a damaged file) cannot be fitted.
std::optional<TPreviewFit> PreviewFit(int BoxWidth, int BoxHeight, float Width, float Height);
