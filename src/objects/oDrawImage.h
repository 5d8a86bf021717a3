// A raster picture on a label, stretched to the object's frame: it turns, skews and resizes with
// the frame like any shape but paints no fill, outline or shadow. A picture keeps its proportions
// while resized unless Shift is held at mouse down.
#pragma once

#include "objects/PictureFault.h"
#include "objects/oDrawObject.h"

#include <QImage>
#include <QSizeF>
#include <QString>
#include <memory>

// Reads a picture file to place on a label. A file the decoder refuses gives a null picture, and
// Reason says why in words a user can act on.
QImage ReadPictureFile(const QString& FileName, QString* Reason = nullptr);
// The size in millimetres at which a picture shows at its own resolution (96 dpi when it has none),
// shrunk to fit MaxWidth × MaxHeight when both are positive.
QSizeF NaturalPictureSize(const QImage& Image, float MaxWidth = 0, float MaxHeight = 0);

class TDrawImage : public TDrawObject {
  public:
    explicit TDrawImage(TDrawObjects* AOwner = nullptr) : TDrawObject(AOwner) {
        Kind = okPicture;
        CacheOutline = true; // the frame rectangle
    }

    // Replaces the picture by the file's. A file that cannot be decoded leaves an empty picture,
    // which draws nothing and has no aspect ratio; nothing is reported.
    void LoadFromFile(const QString& AFileName);
    // Width / height of the picture, 0 when it has no height.
    float AspectRatio() const;

    void Draw(gp::Graphics& Graphics) const override;
    void DrawCreating(gp::Graphics& Graphics) const override;
    // Inverted: Shift held means resize freely.
    void SetKeepAspect(bool Value) override { KeepAspect = !Value; }
    void AssignObject(const TDrawObject& Source) override;
    std::unique_ptr<TDrawObject> Clone() const override;
    bool IsInsideBand(const QPointF& A, const QPointF& B) const override;
    void DragPoint1(float, float) override {}
    void DragPoint2(float, float) override {}
    void DragPoint3(float, float) override {}

    // Stored with the object's record; nothing in the program sets it.
    QString FileName;
    // None only between creation and the first load or read.
    std::unique_ptr<QImage> Image;
    // The PNG bytes of Image as last read or written, valid while Image's cache key is ImagePngKey:
    // saving an unchanged picture copies them instead of encoding again. With the key
    // kUndecodedPictureKey they are the stored bytes of a picture that could not be decoded.
    mutable QByteArray ImagePng;
    mutable qint64 ImagePngKey = 0;
    TPictureFault ImageFault = pfNone;
};
