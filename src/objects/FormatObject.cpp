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
    PenStyle = Style;
    PenVisible = Style != PenStyleNone;
}

void TFormatObject::LoadFrontImage(const QString& FileName) {
    FrontImage = std::make_unique<QImage>(gp::LoadImageFile(FileName));
}

void TFormatObject::LoadShadowImage(const QString& FileName) {
    ShadowImage = std::make_unique<QImage>(gp::LoadImageFile(FileName));
}
