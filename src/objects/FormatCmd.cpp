/*
 * Turns format changes into undo commands: one command per changed field of a filling or outline,
 * plus the pen style and texture commands. FillingCmds and OutlineCmds compare the current format,
 * read from the object or passed in as Now, with the wanted one. They call FillingCmd or
 * OutlineCmd for each field that differs, so an unchanged field makes no command.
 */
#include "objects/FormatCmd.h"

std::unique_ptr<TUndoCmd> TPenStyleCmd::Execute() {
    auto inverse = std::make_unique<TPenStyleCmd>(Obj, Obj->PenStyle);
    Obj->SetPenStyle(Value);
    return inverse;
}

namespace {

template <class Front, class Shadow, class T>
std::unique_ptr<TFormatCmd> SideCmd(TFormatObject* Obj, TFillingSide Side, T Value) {
    // Any side other than fsShadow gets the front command class.
    if (Side == fsShadow)
        return std::make_unique<Shadow>(Obj, Value);
    return std::make_unique<Front>(Obj, Value);
}

} // namespace

std::unique_ptr<TFormatCmd> FillingCmd(TFormatObject* Obj, TFillingSide Side, TFillingField Field,
                                       const TFillingFormat& F) {
    switch (Field) {
    case ffKind:
        return SideCmd<TFrontFillingCmd, TShadowFillingCmd>(Obj, Side, F.Kind);
    case ffColor1:
        return SideCmd<TFrontColor1Cmd, TShadowColor1Cmd>(Obj, Side, F.Color1);
    case ffColor2:
        return SideCmd<TFrontColor2Cmd, TShadowColor2Cmd>(Obj, Side, F.Color2);
    case ffAlpha1:
        return SideCmd<TFrontAlpha1Cmd, TShadowAlpha1Cmd>(Obj, Side, F.Alpha1);
    case ffAlpha2:
        return SideCmd<TFrontAlpha2Cmd, TShadowAlpha2Cmd>(Obj, Side, F.Alpha2);
    case ffBlend:
        return SideCmd<TFrontBlendCmd, TShadowBlendCmd>(Obj, Side, F.Blend);
    case ffBlendAngle:
        return SideCmd<TFrontBlendAngleCmd, TShadowBlendAngleCmd>(Obj, Side, F.BlendAngle);
    case ffHatch:
        return SideCmd<TFrontHatchCmd, TShadowHatchCmd>(Obj, Side, F.Hatch);
    case ffTiling:
        return SideCmd<TFrontTilingCmd, TShadowTilingCmd>(Obj, Side, F.Tiling);
    // ffImage, like any field value outside these cases, yields nullptr, and FillingCmds drops
    // such results.
    case ffImage:
        break;
    }
    return nullptr;
}

std::vector<std::unique_ptr<TFormatCmd>> FillingCmds(TFormatObject* Obj, TFillingSide Side,
                                                     const TFillingFormat& F) {
    return FillingCmds(Obj, Side, FillingOf(*Obj, Side), F);
}

std::vector<std::unique_ptr<TFormatCmd>> FillingCmds(TFormatObject* Obj, TFillingSide Side,
                                                     const TFillingFormat& Now, const TFillingFormat& F) {
    std::vector<std::unique_ptr<TFormatCmd>> r;
    const TFillingFields differ = FillingDifferences(Now, F);
    // Fields are visited in the order of their numbers 0 to FillingFieldCount - 1, so the commands
    // always come out in that order.
    for (int i = 0; i < FillingFieldCount; ++i)
        if (differ.Contains(TFillingField(i)))
            if (auto cmd = FillingCmd(Obj, Side, TFillingField(i), F))
                r.push_back(std::move(cmd));
    return r;
}

std::unique_ptr<TFormatCmd> OutlineCmd(TFormatObject* Obj, TOutlineField Field, const TOutlineFormat& F) {
    switch (Field) {
    case ofStyle:
        return std::make_unique<TPenStyleCmd>(Obj, F.Style);
    case ofWidth:
        return std::make_unique<TPenWidthCmd>(Obj, F.Width);
    case ofColor:
        return std::make_unique<TPenColorCmd>(Obj, F.Color);
    case ofAlpha:
        return std::make_unique<TPenAlphaCmd>(Obj, F.Alpha);
    }
    return nullptr;
}

std::vector<std::unique_ptr<TFormatCmd>> OutlineCmds(TFormatObject* Obj, const TOutlineFormat& F) {
    return OutlineCmds(Obj, OutlineOf(*Obj), F);
}

std::vector<std::unique_ptr<TFormatCmd>> OutlineCmds(TFormatObject* Obj, const TOutlineFormat& Now,
                                                     const TOutlineFormat& F) {
    std::vector<std::unique_ptr<TFormatCmd>> r;
    // Entry i is cast to TOutlineField(i), so the entries must follow the numbers of ofStyle,
    // ofWidth, ofColor and ofAlpha. If only the width changed, one TPenWidthCmd results.
    const bool differ[] = {Now.Style != F.Style, Now.Width != F.Width, Now.Color != F.Color,
                           Now.Alpha != F.Alpha};
    for (int i = 0; i < 4; ++i)
        if (differ[i])
            r.push_back(OutlineCmd(Obj, TOutlineField(i), F));
    return r;
}

std::unique_ptr<TUndoCmd> TTextureCmd::Execute() {
    // Side picks which image slot of the object is read and replaced.
    std::unique_ptr<QImage>& slot = Side == fsShadow ? Obj->ShadowImage : Obj->FrontImage;
    auto inverse =
        std::make_unique<TTextureCmd>(Obj, Side, slot ? std::optional<QImage>(*slot) : std::nullopt);
    // An empty Image clears the slot; otherwise the object gets its own copy.
    if (Image)
        slot = std::make_unique<QImage>(*Image);
    else
        slot.reset();
    return inverse;
}
