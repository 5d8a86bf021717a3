/*
 * Copies format values between objects, keeps the pen's visibility tied to its style, loads
 * texture pictures, and turns an object's face or shadow filling and its outline into value
 * structs. FillingOf produces the structs that FillingDifferences compares field by field.
 * OutlineOf does the same for the pen, whose visibility follows from the style.
 */
#include "objects/FormatObject.h"

void TFormatObject::AssignFormat(const TFormatObject& Source) {
    AssignTransform(Source);
    PenVisible = Source.PenVisible;
    PenStyle = Source.PenStyle;
    PenWidth = Source.PenWidth;
    PenColor = Source.PenColor;
    PenAlpha = Source.PenAlpha;
    FrontFilling = Source.FrontFilling;
    FrontColor1 = Source.FrontColor1;
    FrontColor2 = Source.FrontColor2;
    FrontAlpha1 = Source.FrontAlpha1;
    FrontAlpha2 = Source.FrontAlpha2;
    FrontBlend = Source.FrontBlend;
    FrontBlendAngle = Source.FrontBlendAngle;
    FrontHatch = Source.FrontHatch;
    FrontTiling = Source.FrontTiling;
    // The texture is replaced only when Source has one, so an object without a texture leaves this
    // one's texture in place. Assigning an object to itself keeps its own image rather than
    // replacing it with a copy.
    if (Source.FrontImage && &Source != this)
        FrontImage = std::make_unique<QImage>(*Source.FrontImage);
    ShadowFilling = Source.ShadowFilling;
    ShadowOfset = Source.ShadowOfset;
    ShadowAngle = Source.ShadowAngle;
    ShadowColor1 = Source.ShadowColor1;
    ShadowColor2 = Source.ShadowColor2;
    ShadowAlpha1 = Source.ShadowAlpha1;
    ShadowAlpha2 = Source.ShadowAlpha2;
    ShadowBlend = Source.ShadowBlend;
    ShadowBlendAngle = Source.ShadowBlendAngle;
    ShadowHatch = Source.ShadowHatch;
    ShadowTiling = Source.ShadowTiling;
    if (Source.ShadowImage && &Source != this)
        ShadowImage = std::make_unique<QImage>(*Source.ShadowImage);
}

void TFormatObject::SetPenStyle(std::int32_t Style) {
    // Visibility always follows the style: SetPenStyle(2) shows the outline, and SetPenStyle(5)
    // hides it.
    PenStyle = Style;
    PenVisible = Style != PenStyleNone;
}

void TFormatObject::LoadFrontImage(const QString& FileName) {
    // The new image is owned by the object, and the previous texture is released.
    FrontImage = std::make_unique<QImage>(gp::LoadImageFile(FileName));
}

void TFormatObject::LoadShadowImage(const QString& FileName) {
    ShadowImage = std::make_unique<QImage>(gp::LoadImageFile(FileName));
}

TFillingFormat FillingOf(const TFormatObject& Obj, TFillingSide Side) {
    TFillingFormat f;
    // A missing texture becomes nullopt; a present one is copied into the optional.
    const auto image = [](const std::unique_ptr<QImage>& I) {
        return I ? std::optional<QImage>(*I) : std::nullopt;
    };
    // Any side other than fsShadow reads the face.
    if (Side == fsShadow) {
        f.Kind = Obj.ShadowFilling;
        f.Color1 = Obj.ShadowColor1;
        f.Color2 = Obj.ShadowColor2;
        f.Alpha1 = Obj.ShadowAlpha1;
        f.Alpha2 = Obj.ShadowAlpha2;
        f.Blend = Obj.ShadowBlend;
        f.BlendAngle = Obj.ShadowBlendAngle;
        f.Hatch = Obj.ShadowHatch;
        f.Tiling = Obj.ShadowTiling;
        f.Image = image(Obj.ShadowImage);
    } else {
        f.Kind = Obj.FrontFilling;
        f.Color1 = Obj.FrontColor1;
        f.Color2 = Obj.FrontColor2;
        f.Alpha1 = Obj.FrontAlpha1;
        f.Alpha2 = Obj.FrontAlpha2;
        f.Blend = Obj.FrontBlend;
        f.BlendAngle = Obj.FrontBlendAngle;
        f.Hatch = Obj.FrontHatch;
        f.Tiling = Obj.FrontTiling;
        f.Image = image(Obj.FrontImage);
    }
    return f;
}

TFillingFields FillingDifferences(const TFillingFormat& A, const TFillingFormat& B) {
    TFillingFields d;
    // Each field that differs sets its own bit. For example, if only Color1 and Hatch differ, Bits
    // is (1 << 1) | (1 << 7) = 130.
    const auto mark = [&d](bool Differs, TFillingField Field) {
        if (Differs)
            d.Include(Field);
    };
    mark(A.Kind != B.Kind, ffKind);
    mark(A.Color1 != B.Color1, ffColor1);
    mark(A.Color2 != B.Color2, ffColor2);
    mark(A.Alpha1 != B.Alpha1, ffAlpha1);
    mark(A.Alpha2 != B.Alpha2, ffAlpha2);
    mark(A.Blend != B.Blend, ffBlend);
    mark(A.BlendAngle != B.BlendAngle, ffBlendAngle);
    mark(A.Hatch != B.Hatch, ffHatch);
    mark(A.Tiling != B.Tiling, ffTiling);
    // Two absent textures compare equal and an absent one differs from a present one. Two present
    // ones are compared by QImage equality.
    mark(A.Image != B.Image, ffImage);
    return d;
}

TOutlineFormat OutlineOf(const TFormatObject& Obj) {
    // The fields follow TOutlineFormat's order: Style, Width, Color, Alpha. PenVisible is left out
    // because it follows from Style.
    return {Obj.PenStyle, Obj.PenWidth, Obj.PenColor, Obj.PenAlpha};
}
