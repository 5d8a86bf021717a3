// The editors of an object's format that the format palette and the object properties dialog share:
// one for a filling (the face and the shadow use the same one), one for the shadow (its offset and
// angle above a filling editor) and one for the outline. An editor shows a value, keeps in it what
// the user changes, and reports each change by field; the window decides what a change does (the
// palette applies it at once, the dialog when it is confirmed).
#pragma once

#include "objects/FormatObject.h"

#include <QCoreApplication>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>

class QComboBox;
class QDial;
class QDoubleSpinBox;
class QRadioButton;
class QSpinBox;
class QToolButton;
class TColorButton;
class TSwatch;

// What the three editors have in common: the guard a window puts on changes, and the quiet time
// while a value is being shown.
class TFormatEditor : public QWidget {
    Q_OBJECT
  public:
    using QWidget::QWidget;

    // Asked before a change is taken, and again after a modal dialog the change opened; a change it
    // refuses is dropped. Unset, every change is taken.
    std::function<bool()> CanEdit;

  protected:
    // A change of a control is the user's: the editor is not showing a value, and CanEdit agrees.
    bool Takes() const { return !showing_ && (!CanEdit || CanEdit()); }

    // Set while Show or Clear put values into the controls, so that their change signals are not
    // taken for the user's.
    bool showing_ = false;
};

// What choosing a filling kind does to the editor's other controls.
enum TKindEffect : std::uint8_t {
    // The kind's own controls show the filling's values and are enabled, every other control is
    // cleared and disabled; the two colours (with their alphas) serve Solid, Blend and Patterns.
    keShowOwn,
    // Only the kind's own controls are enabled, the colours for Solid alone; every control keeps
    // its value.
    keEnableOwn,
    // The controls stay as they are.
    keNothing
};

// How a filling editor is laid out, named and made to react; each window gives its own.
struct TFillingEditorOptions {
    // Object names join the control's prefix, Infix, its stem, Suffix and its number:
    // "rb" + Infix + "None" + Suffix, "sh" + Infix + "Color" + Suffix + "1",
    // "sb" + Infix + "Image" + Suffix + "1".
    QString Infix;
    QString Suffix;
    QString PatternCaption = QCoreApplication::translate("Zarvello", "Pattern");
    QString BrowseCaption = QCoreApplication::translate("Zarvello", "Browse");
    // For a narrow window: number edits without arrows, the tiling as small pictures on a row of
    // their own below "Browse".
    bool Narrow = false;
    // An alpha edit beside each colour.
    bool Alphas = false;
    // A dial and an up-down that set the blend angle (named "rcBlend" and "udBlend" + Suffix).
    bool BlendDial = false;
    bool BlendUpDown = false;
    // The hatch styles offered are 0 to Hatches - 1; a leading empty item stands for none of them.
    int Hatches = 6;
    bool HatchLeadingEmpty = false;
    TKindEffect KindEffect = keShowOwn;
    // A colour can be picked only while "Solid" is chosen.
    bool ColoursNeedSolid = false;
    // The second colour also opens the colour dialog on a right click.
    bool SecondColourOnRightClick = false;
};

class TFillingEditor : public TFormatEditor {
    Q_OBJECT
  public:
    TFillingEditor(const TFillingEditorOptions& Options, QWidget* Parent);

    // Shows F: checks its kind ("None" for a value out of range), puts its values into the controls
    // and enables them as the kind effect says.
    void Show(const TFillingFormat& F);
    // Nothing to edit: no kind checked, every control cleared and disabled.
    void Clear();
    // The filling shown, with the user's changes since.
    const TFillingFormat& Filling() const { return value_; }

    // Value mappings between list items and filling values.
    static int BlendFromItem(int Item) { return Item == 0 ? 0 : Item == 1 ? 1 : 2; }
    static int ItemFromBlend(int Blend) { return Blend >= 0 && Blend <= 2 ? Blend : -1; }
    // The hatch style of a pattern item, or -1 for an item that stands for none.
    int HatchFromItem(int Item) const;
    int ItemFromHatch(int Hatch) const;

    std::array<QRadioButton*, 5> rb{};
    TSwatch* shColor1 = nullptr;
    TSwatch* shColor2 = nullptr;
    QSpinBox* edtAlpha1 = nullptr;
    QSpinBox* edtAlpha2 = nullptr;
    QComboBox* cmbBlend = nullptr;
    QDoubleSpinBox* edtBlend = nullptr;
    QSpinBox* udBlend = nullptr;
    QDial* rcBlend = nullptr;
    QComboBox* cmbPattern = nullptr;
    QToolButton* btnImage = nullptr;
    std::array<QToolButton*, 5> sbImage{};

  signals:
    // The user changed Field; Filling() holds the new value.
    void Edited(TFillingField Field);
    // The user chose a texture file with "Browse".
    void ImageChosen(const QString& FileName);

  private:
    void Build();
    void Connect();
    // Makes the controls follow the kind in value_ as the kind effect says.
    void ApplyKind();
    // Puts the values of the named groups of controls from value_ into them.
    void ShowValues(bool Colours, bool Blend, bool Pattern, bool Image);
    void ClearValues();
    void EnableGroups(bool Colours, bool Blend, bool Pattern, bool Image);
    void ColourPressed(int Which);

    TFillingEditorOptions options_;
    TFillingFormat value_;
};

struct TShadowEditorOptions {
    TFillingEditorOptions Filling;
    QString OfsetName;
    QString AngleName;
    // A dial that sets the angle; none when empty.
    QString AngleDialName;
    // Offset and angle act only while the shadow has a kind, and show 0 while it has none.
    bool PlacementFollowsKind = false;
};

class TShadowEditor : public TFormatEditor {
    Q_OBJECT
  public:
    TShadowEditor(const TShadowEditorOptions& Options, QWidget* Parent);

    void Show(const TFillingFormat& F, float Ofset, float Angle);
    void Clear();
    float Ofset() const { return ofset_; }
    float Angle() const { return angle_; }

    // The shadow's filling; its CanEdit follows this editor's.
    TFillingEditor* Filling = nullptr;
    QDoubleSpinBox* edtOfset = nullptr;
    QDoubleSpinBox* edtAngle = nullptr;
    QDial* rcAngle = nullptr;

  signals:
    void OfsetEdited();
    void AngleEdited();

  private:
    void ShowPlacement();

    TShadowEditorOptions options_;
    float ofset_ = 0;
    float angle_ = 0;
};

struct TOutlineEditorOptions {
    QString StyleName;
    QString WidthName;
    QString ColorName;
    // The alpha edit; none when empty.
    QString AlphaName;
    QString ThicknessCaption = QCoreApplication::translate("Zarvello", "Thickness:");
};

class TOutlineEditor : public TFormatEditor {
    Q_OBJECT
  public:
    TOutlineEditor(const TOutlineEditorOptions& Options, QWidget* Parent);

    void Show(const TOutlineFormat& O);
    void Clear();
    const TOutlineFormat& Outline() const { return value_; }

    // Item 0 is "Not Line" (style 5), items 1 to 5 the dash styles 0 to 4.
    static int PenStyleFromItem(int Item) { return Item >= 1 && Item <= 5 ? Item - 1 : PenStyleNone; }
    static int ItemFromPenStyle(int Style) { return Style >= 0 && Style <= 4 ? Style + 1 : 0; }

    QComboBox* cmbStyle = nullptr;
    QSpinBox* edtWidth = nullptr;
    TColorButton* cmbColor = nullptr;
    QSpinBox* edtAlpha = nullptr;

  signals:
    void Edited(TOutlineField Field);

  private:
    TOutlineFormat value_;
};
