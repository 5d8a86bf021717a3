// TFormatObject: the outline pen, the face filling and the shadow of a drawing object. The values
// are turned into pens and brushes when the object paints itself (TDrawObject::PaintFace and
// PaintShadow); the two texture images belong to the object.
#pragma once

#include "objects/DrawUtils.h"
#include "objects/TransformObject.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>

enum TFilling : std::uint8_t { fkNone = 0, fkSolid = 1, fkBlend = 2, fkPattern = 3, fkImage = 4 };

enum TBlendMode : std::uint8_t {
    bmLinear = 0,      // linear gradient turned by the blend angle
    bmRectangular = 1, // centre to edges of the frame rectangle
    bmElliptic = 2     // centre to an ellipse twice the frame's size
};

// The pen style that draws no outline.
inline constexpr std::int32_t PenStyleNone = 5;
// Light grey (red, green and blue 224): the face and shadow colour of a new object.
inline constexpr TColor DefaultFillColor = 14737632;

class TFormatObject : public TTransformObject {
  public:
    // AssignTransform, then every format value. An image is cloned only when Source has one, so
    // assigning from an object without a texture keeps this object's texture.
    virtual void AssignFormat(const TFormatObject& Source);

    void SetPenStyle(std::int32_t Style);
    // Replace the texture with a picture file. A file that cannot be read leaves an empty image,
    // which paints nothing.
    void LoadFrontImage(const QString& FileName);
    void LoadShadowImage(const QString& FileName);

    bool PenVisible = false;              // always PenStyle != 5
    std::int32_t PenStyle = PenStyleNone; // dash style 0–4, 5 = no outline
    std::int32_t PenWidth = 0;            // millimetres; 0 = one device pixel
    TColor PenColor = 0;
    std::int32_t PenAlpha = 255;
    TFilling FrontFilling = fkSolid;
    TColor FrontColor1 = DefaultFillColor;
    TColor FrontColor2 = 0;
    std::int32_t FrontAlpha1 = 255;
    std::int32_t FrontAlpha2 = 255;
    TBlendMode FrontBlend = bmLinear;
    float FrontBlendAngle = 0;
    std::int32_t FrontHatch = 0;
    std::uint8_t FrontTiling = 0;
    std::unique_ptr<QImage> FrontImage;
    TFilling ShadowFilling = fkNone;
    float ShadowOfset = 0;
    float ShadowAngle = 0; // degrees, 0 = to the right, 90 = downwards
    TColor ShadowColor1 = DefaultFillColor;
    TColor ShadowColor2 = 0;
    std::int32_t ShadowAlpha1 = 255;
    std::int32_t ShadowAlpha2 = 255;
    TBlendMode ShadowBlend = bmLinear;
    float ShadowBlendAngle = 0;
    std::int32_t ShadowHatch = 0;
    std::uint8_t ShadowTiling = 0;
    std::unique_ptr<QImage> ShadowImage;
};

// The two fillings of an object: its face and its shadow. They have the same fields; the shadow's
// offset and angle lie beside its filling.
enum TFillingSide : std::uint8_t { fsFront = 0, fsShadow = 1 };

// One filling as a value, with the fields of either side in the object's order.
struct TFillingFormat {
    TFilling Kind = fkSolid;
    TColor Color1 = DefaultFillColor;
    TColor Color2 = 0;
    std::int32_t Alpha1 = 255;
    std::int32_t Alpha2 = 255;
    TBlendMode Blend = bmLinear;
    float BlendAngle = 0;
    std::int32_t Hatch = 0;
    std::uint8_t Tiling = 0;
    // The texture as the object holds it: none, or a picture (empty when its file could not be
    // read). QImage shares its pixels, so copies are cheap.
    std::optional<QImage> Image;

    bool operator==(const TFillingFormat&) const = default;
};

enum TFillingField : std::uint8_t {
    ffKind = 0,
    ffColor1 = 1,
    ffColor2 = 2,
    ffAlpha1 = 3,
    ffAlpha2 = 4,
    ffBlend = 5,
    ffBlendAngle = 6,
    ffHatch = 7,
    ffTiling = 8,
    ffImage = 9
};
inline constexpr int FillingFieldCount = 10;

// A set of filling fields: bit n stands for field n.
struct TFillingFields {
    std::uint16_t Bits = 0;

    TFillingFields() = default;
    TFillingFields(std::initializer_list<TFillingField> Fields) {
        for (TFillingField f : Fields)
            Include(f);
    }
    void Include(TFillingField Field) { Bits = std::uint16_t(Bits | (1u << Field)); }
    bool Contains(TFillingField Field) const { return (Bits >> Field) & 1u; }
    bool Empty() const { return Bits == 0; }
    bool operator==(const TFillingFields&) const = default;
};

// The face or the shadow filling of Obj; the texture is copied (sharing its pixels).
TFillingFormat FillingOf(const TFormatObject& Obj, TFillingSide Side);
// The fields in which A and B differ. Two textures are equal when both are absent or both hold the
// same pixels.
TFillingFields FillingDifferences(const TFillingFormat& A, const TFillingFormat& B);

// The outline pen as a value.
struct TOutlineFormat {
    std::int32_t Style = PenStyleNone;
    std::int32_t Width = 0;
    TColor Color = 0;
    std::int32_t Alpha = 255;

    bool operator==(const TOutlineFormat&) const = default;
};

enum TOutlineField : std::uint8_t { ofStyle = 0, ofWidth = 1, ofColor = 2, ofAlpha = 3 };

TOutlineFormat OutlineOf(const TFormatObject& Obj);
