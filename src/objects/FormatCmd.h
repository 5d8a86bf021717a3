// The format commands: each sets one outline, face or shadow value of one object and is undone by
// the same command holding the value it replaced. The texture pictures have no command.
#pragma once

#include "objects/FormatObject.h"
#include "undo/UndoCmd.h"

#include <QCoreApplication>

#include <vector>

// The base of the format commands: the object whose format changes, never owned.
class TFormatCmd : public TUndoCmd {
  public:
    explicit TFormatCmd(TFormatObject* AObj) : TUndoCmd(ckFormat), Obj(AObj) {}

    TFormatObject* Obj;
};

// A command that assigns one field directly. Self is the concrete command, so that the inverse is
// of the same class.
template <class Self, class T, T TFormatObject::*Field> class TFormatFieldCmd : public TFormatCmd {
  public:
    using ValueType = T;
    TFormatFieldCmd(TFormatObject* AObj, T AValue) : TFormatCmd(AObj), Value(AValue) {}
    std::unique_ptr<TUndoCmd> Execute() override {
        auto inverse = std::make_unique<Self>(Obj, Obj->*Field);
        Obj->*Field = Value;
        return inverse;
    }
    // The older command of a burst already holds the value the burst began with.
    bool Absorb(const TUndoCmd& Newer) override {
        const auto* n = dynamic_cast<const Self*>(&Newer);
        return n && n->Obj == Obj;
    }

    T Value;
};

// Goes through SetPenStyle, so that the outline shows exactly when the style is not 5.
class TPenStyleCmd : public TFormatCmd {
  public:
    TPenStyleCmd(TFormatObject* AObj, std::int32_t AValue) : TFormatCmd(AObj), Value(AValue) {}
    std::unique_ptr<TUndoCmd> Execute() override;
    QString StepName() const override { return QCoreApplication::translate("Zarvello", "Outline Style"); }
    bool Absorb(const TUndoCmd& Newer) override {
        const auto* n = dynamic_cast<const TPenStyleCmd*>(&Newer);
        return n && n->Obj == Obj;
    }

    std::int32_t Value;
};

#define ZV_FORMAT_FIELD_CMD(Name, Type, Field, Caption)                                                      \
    class Name : public TFormatFieldCmd<Name, Type, &TFormatObject::Field> {                                 \
      public:                                                                                                \
        using TFormatFieldCmd::TFormatFieldCmd;                                                              \
        QString StepName() const override { return QCoreApplication::translate("Zarvello", Caption); }       \
    }

ZV_FORMAT_FIELD_CMD(TPenWidthCmd, std::int32_t, PenWidth, QT_TRANSLATE_NOOP("Zarvello", "Outline Width"));
ZV_FORMAT_FIELD_CMD(TPenColorCmd, TColor, PenColor, QT_TRANSLATE_NOOP("Zarvello", "Outline Colour"));
ZV_FORMAT_FIELD_CMD(TPenAlphaCmd, std::int32_t, PenAlpha, QT_TRANSLATE_NOOP("Zarvello", "Outline Opacity"));
ZV_FORMAT_FIELD_CMD(TFrontFillingCmd, TFilling, FrontFilling, QT_TRANSLATE_NOOP("Zarvello", "Filling"));
ZV_FORMAT_FIELD_CMD(TFrontColor1Cmd, TColor, FrontColor1, QT_TRANSLATE_NOOP("Zarvello", "Fill Colour"));
ZV_FORMAT_FIELD_CMD(TFrontColor2Cmd, TColor, FrontColor2,
                    QT_TRANSLATE_NOOP("Zarvello", "Second Fill Colour"));
ZV_FORMAT_FIELD_CMD(TFrontAlpha1Cmd, std::int32_t, FrontAlpha1,
                    QT_TRANSLATE_NOOP("Zarvello", "Fill Opacity"));
ZV_FORMAT_FIELD_CMD(TFrontAlpha2Cmd, std::int32_t, FrontAlpha2,
                    QT_TRANSLATE_NOOP("Zarvello", "Second Fill Opacity"));
ZV_FORMAT_FIELD_CMD(TFrontBlendCmd, TBlendMode, FrontBlend, QT_TRANSLATE_NOOP("Zarvello", "Blend"));
ZV_FORMAT_FIELD_CMD(TFrontBlendAngleCmd, float, FrontBlendAngle,
                    QT_TRANSLATE_NOOP("Zarvello", "Blend Angle"));
ZV_FORMAT_FIELD_CMD(TFrontHatchCmd, std::int32_t, FrontHatch, QT_TRANSLATE_NOOP("Zarvello", "Pattern"));
ZV_FORMAT_FIELD_CMD(TFrontTilingCmd, std::uint8_t, FrontTiling, QT_TRANSLATE_NOOP("Zarvello", "Tiling"));
ZV_FORMAT_FIELD_CMD(TShadowFillingCmd, TFilling, ShadowFilling, QT_TRANSLATE_NOOP("Zarvello", "Shadow"));
ZV_FORMAT_FIELD_CMD(TShadowColor1Cmd, TColor, ShadowColor1, QT_TRANSLATE_NOOP("Zarvello", "Shadow Colour"));
ZV_FORMAT_FIELD_CMD(TShadowColor2Cmd, TColor, ShadowColor2,
                    QT_TRANSLATE_NOOP("Zarvello", "Second Shadow Colour"));
ZV_FORMAT_FIELD_CMD(TShadowAlpha1Cmd, std::int32_t, ShadowAlpha1,
                    QT_TRANSLATE_NOOP("Zarvello", "Shadow Opacity"));
ZV_FORMAT_FIELD_CMD(TShadowAlpha2Cmd, std::int32_t, ShadowAlpha2,
                    QT_TRANSLATE_NOOP("Zarvello", "Second Shadow Opacity"));
ZV_FORMAT_FIELD_CMD(TShadowBlendCmd, TBlendMode, ShadowBlend, QT_TRANSLATE_NOOP("Zarvello", "Shadow Blend"));
ZV_FORMAT_FIELD_CMD(TShadowBlendAngleCmd, float, ShadowBlendAngle,
                    QT_TRANSLATE_NOOP("Zarvello", "Shadow Blend Angle"));
ZV_FORMAT_FIELD_CMD(TShadowHatchCmd, std::int32_t, ShadowHatch,
                    QT_TRANSLATE_NOOP("Zarvello", "Shadow Pattern"));
ZV_FORMAT_FIELD_CMD(TShadowTilingCmd, std::uint8_t, ShadowTiling,
                    QT_TRANSLATE_NOOP("Zarvello", "Shadow Tiling"));
ZV_FORMAT_FIELD_CMD(TShadowOfsetCmd, float, ShadowOfset, QT_TRANSLATE_NOOP("Zarvello", "Shadow Offset"));
ZV_FORMAT_FIELD_CMD(TShadowAngleCmd, float, ShadowAngle, QT_TRANSLATE_NOOP("Zarvello", "Shadow Angle"));

#undef ZV_FORMAT_FIELD_CMD

// The texture picture of the face or the shadow; none takes the texture away.
class TTextureCmd : public TFormatCmd {
  public:
    TTextureCmd(TFormatObject* AObj, TFillingSide ASide, std::optional<QImage> AImage)
        : TFormatCmd(AObj), Side(ASide), Image(std::move(AImage)) {}
    std::unique_ptr<TUndoCmd> Execute() override;
    QString StepName() const override { return QCoreApplication::translate("Zarvello", "Texture"); }
    std::size_t Bytes() const override { return 64 + (Image ? std::size_t(Image->sizeInBytes()) : 0); }

    TFillingSide Side;
    std::optional<QImage> Image;
};

// The command that sets one field of Obj's face or shadow filling to its value in F: the Front
// command for the face, the Shadow command for the shadow. None for the texture, which has no
// command.
std::unique_ptr<TFormatCmd> FillingCmd(TFormatObject* Obj, TFillingSide Side, TFillingField Field,
                                       const TFillingFormat& F);
// The commands that make Obj's filling on Side equal to F: one for each field that differs, in field
// order, the texture left out.
std::vector<std::unique_ptr<TFormatCmd>> FillingCmds(TFormatObject* Obj, TFillingSide Side,
                                                     const TFillingFormat& F);
// The same, for fields in which F differs from Now, the filling Obj will have when they run.
std::vector<std::unique_ptr<TFormatCmd>> FillingCmds(TFormatObject* Obj, TFillingSide Side,
                                                     const TFillingFormat& Now, const TFillingFormat& F);

// The same for the outline pen.
std::unique_ptr<TFormatCmd> OutlineCmd(TFormatObject* Obj, TOutlineField Field, const TOutlineFormat& F);
std::vector<std::unique_ptr<TFormatCmd>> OutlineCmds(TFormatObject* Obj, const TOutlineFormat& F);
std::vector<std::unique_ptr<TFormatCmd>> OutlineCmds(TFormatObject* Obj, const TOutlineFormat& Now,
                                                     const TOutlineFormat& F);
