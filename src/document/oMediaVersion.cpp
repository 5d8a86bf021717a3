/*
 * Copies and paints a label version's background and drawing objects. AssignFrom copies the plain
 * fields, then the background, then rebuilds every drawing object by creating one of the same kind
 * and assigning it. DrawBackground paints either a solid colour with alpha or a picture. The
 * picture is placed by mode: centred at physical size, stretched, or tiled.
 */
#include "document/oMediaVersion.h"

#include "base/Graphics.h"
#include "objects/oDrawObject.h"

#include <cmath>

TMediaVersion::TMediaVersion() = default;
TMediaVersion::~TMediaVersion() = default;

QString BackgroundModeName(int Mode) {
    static const char* const names[] = {"Center",
                                        "Fit",
                                        "Fit Maximal",
                                        "Fit Minimal",
                                        "Tile",
                                        "Tile Flip Both",
                                        "Tile Flip Horizontal",
                                        "Tile Flip Vertical"};
    // Any mode outside 0 to 7 has an empty caption.
    return Mode >= 0 && Mode < 8 ? QString::fromLatin1(names[Mode]) : QString();
}

void TMediaVersion::AssignFrom(const TMediaVersion& Source) {
    if (&Source == this)
        return;
    Name = Source.Name;
    Description = Source.Description;
    Flag1 = Source.Flag1;
    Flag2 = Source.Flag2;
    AssignBackground(Source);
    // A source without a drawing list leaves this version's list as it is.
    if (!Source.DrawObjects)
        return;
    if (!DrawObjects)
        DrawObjects = std::make_unique<TDrawObjects>();
    for (const auto& src : Source.DrawObjects->Objects) {
        const int i = DrawObjects->CreateObject(src->Kind);
        // Items may return null for the new index; that object is then not assigned.
        if (TDrawObject* copy = DrawObjects->Items(i))
            copy->AssignObject(*src);
    }
}

void TMediaVersion::AssignBackground(const TMediaVersion& Source) {
    BackgroundKind = Source.BackgroundKind;
    BackgroundColor = Source.BackgroundColor;
    BackgroundAlpha = Source.BackgroundAlpha;
    BackgroundMode = Source.BackgroundMode;
    // The picture too: a copy with a picture background and no picture would show nothing.
    BackgroundImage = Source.BackgroundImage ? std::make_unique<QImage>(*Source.BackgroundImage) : nullptr;
    BackgroundPng = Source.BackgroundPng;
    BackgroundPngKey = Source.BackgroundPngKey;
    BackgroundFault = Source.BackgroundFault;
}

void TMediaVersion::SetBackgroundImage(const QString& FileName) {
    BackgroundImage = std::make_unique<QImage>(gp::LoadImageFile(FileName));
    // The cached PNG and its key belong to the previous picture, so they are dropped.
    BackgroundPng.clear();
    BackgroundPngKey = 0;
    BackgroundFault = pfNone;
}

void TMediaVersion::DrawBackground(gp::Graphics& Graphics, float Width, float Height) const {
    if (BackgroundKind == bkColor) {
        Graphics.FillRectangle(gp::Brush::Solid(ColorToArgb(BackgroundColor, std::uint8_t(BackgroundAlpha))),
                               QRectF(0, 0, Width, Height));
        return;
    }
    if (BackgroundKind != bkImage || !BackgroundImage || BackgroundImage->isNull())
        return;
    const QImage& img = *BackgroundImage;
    const double dpiX = Graphics.DpiX(), dpiY = Graphics.DpiY();
    switch (BackgroundMode) {
    case 0: {
        // At its physical size, centred.
        const double w = std::trunc(img.width() * 25.4 / dpiX), h = std::trunc(img.height() * 25.4 / dpiY);
        const QTransform saved = Graphics.WorldTransform();
        // The saved transform is restored after the draw, so later painting is not shifted.
        Graphics.TranslateWorldTransform((Width - w) / 2, (Height - h) / 2, gp::MatrixOrder::Prepend);
        Graphics.DrawImage(img, QRectF(0, 0, w, h));
        Graphics.SetWorldTransform(saved);
        break;
    }
    case 1:
    // Modes 1 to 3 all stretch the picture over the whole area.
    case 2:
    case 3:
        Graphics.DrawImage(img, QRectF(0, 0, Width, Height));
        break;
    case 4:
    case 5:
    case 6:
    case 7: {
        // The wrap modes follow the mode numbers, whatever the captions say: stored files rely on it.
        static const int wrap[] = {gp::WrapTile, gp::WrapTileFlipX, gp::WrapTileFlipY, gp::WrapTileFlipXY};
        gp::Brush brush = gp::Brush::Texture(img, wrap[BackgroundMode - 4]);
        // This scale sizes each texture pixel in millimetres, matching the centred mode's physical
        // size.
        brush.ScaleTransform(25.4 / dpiX, 25.4 / dpiY);
        Graphics.FillRectangle(brush, QRectF(0, 0, Width, Height));
        break;
    }
    default:
        break;
    }
}
