/*
 * Reads picture files into 32-bit ARGB images, works out their size in millimetres from their
 * resolution, and implements the picture object: loading, drawing and deep copying.
 * ReadPictureFile and NaturalPictureSize are free functions that need no object. TDrawImage keeps
 * the decoded Image next to stored PNG bytes, their cache key and a fault state, and LoadFromFile
 * and AssignObject each set all four together. Drawing stretches the picture over the local frame
 * and restores the world transform it changed.
 */
#include "objects/oDrawImage.h"

#include "base/Graphics.h"
#include "objects/DrawObjectUtil.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>

// Every failure goes through fail, which returns a null image and writes Reason only when the
// caller passed one.
QImage ReadPictureFile(const QString& FileName, QString* Reason) {
    auto fail = [Reason](const QString& Why) {
        if (Reason)
            *Reason = Why;
        return QImage();
    };
    const QFileInfo info(FileName);
    if (!info.isFile())
        return fail(QCoreApplication::translate("Zarvello", "the file does not exist"));
    QImageReader reader(FileName);
    // Orientation metadata in the file is not applied, so the pixels come in their stored order.
    reader.setAutoTransform(false);
    if (!reader.canRead()) {
        // Not a picture at all, or one of a kind no decoder here knows.
        return fail(reader.error() == QImageReader::FileNotFoundError
                        ? QCoreApplication::translate("Zarvello", "the file cannot be opened")
                        : QCoreApplication::translate("Zarvello",
                                                      "it is not a picture in a format Zarvello reads (%1)")
                              .arg(reader.errorString()));
    }
    // Reading can still fail after canRead succeeded, for example on a truncated file, and the
    // reader's own message is added to the reason.
    const QImage image = reader.read();
    if (image.isNull())
        return fail(QCoreApplication::translate("Zarvello", "the picture is damaged or incomplete (%1)")
                        .arg(reader.errorString()));
    // A picture that was read is always handed back as ARGB32, so later pixel work deals with one
    // format.
    return image.convertToFormat(QImage::Format_ARGB32);
}

QSizeF NaturalPictureSize(const QImage& Image, float MaxWidth, float MaxHeight) {
    if (Image.isNull())
        return {};
    // 96 / 0.0254 is 96 dots per inch expressed as dots per metre. It is used when the file
    // records no resolution.
    const double dpmX = Image.dotsPerMeterX() > 0 ? Image.dotsPerMeterX() : 96 / 0.0254;
    const double dpmY = Image.dotsPerMeterY() > 0 ? Image.dotsPerMeterY() : 96 / 0.0254;
    // Pixels divided by dots per metre give metres, and times 1000 gives millimetres. Example: 960
    // pixels at 96 dpi (about 3779.5 dots/m) give 254 mm.
    double w = Image.width() * 1000.0 / dpmX, h = Image.height() * 1000.0 / dpmY;
    if (MaxWidth > 0 && MaxHeight > 0) {
        // The factor is capped at 1, so a picture only ever shrinks. Example: 254 × 127 mm into
        // 100 × 100 gives f = min(1, 0.394, 0.787) = 0.394, about 100 × 50 mm.
        const double f = std::min({1.0, MaxWidth / w, MaxHeight / h});
        w *= f;
        h *= f;
    }
    return {w, h};
}

void TDrawImage::LoadFromFile(const QString& AFileName) {
    // The old image is replaced as a whole by whatever gp::LoadImageFile returns for the file.
    Image = std::make_unique<QImage>(gp::LoadImageFile(AFileName));
    // A new picture: bytes kept from the project file no longer belong to it.
    ImagePng.clear();
    // Resetting the key and the fault keeps the cache and the fault state from describing the
    // previous picture.
    ImagePngKey = 0;
    ImageFault = pfNone;
}

float TDrawImage::AspectRatio() const {
    // A missing image or one of zero height gives 0 instead of dividing by zero.
    if (!Image || Image->height() == 0)
        return 0;
    return float(Image->width()) / float(Image->height());
}

void TDrawImage::Draw(gp::Graphics& Graphics) const {
    if (!Image || Image->isNull())
        return;
    // EnterLocalSpace changes the world transform; restoring the saved one keeps the next object
    // drawn in label coordinates.
    const QTransform saved = Graphics.WorldTransform();
    EnterLocalSpace(Graphics);
    // In local space the frame is the rectangle from (0, 0) to (Width, Height), so the stretched
    // picture follows the frame's rotation and skew.
    Graphics.DrawImage(*Image, QRectF(0, 0, Width, Height));
    Graphics.SetWorldTransform(saved);
}

void TDrawImage::DrawCreating(gp::Graphics& Graphics) const {
    if (State != osCreating)
        return;
    // While being drawn out, the picture itself shows, with the base class's creation outline on
    // top.
    Draw(Graphics);
    TDrawObject::DrawCreating(Graphics);
}

void TDrawImage::AssignObject(const TDrawObject& Source) {
    TDrawObject::AssignObject(Source);
    // Picture fields are copied only when Source is also a picture; any other source passes on
    // just the base class's format, layer, lock and group.
    if (auto* src = dynamic_cast<const TDrawImage*>(&Source)) {
        FileName = src->FileName;
        // A deep copy in 32-bit ARGB: the two pictures never share pixels.
        if (src->Image)
            Image = std::make_unique<QImage>(
                src->Image->isNull() ? QImage() : src->Image->convertToFormat(QImage::Format_ARGB32).copy());
        else
            Image.reset();
        // Undecoded bytes go with the copy; cached PNG bytes of a decoded picture only match the
        // source's pixels and are never used for the copy's.
        ImagePng = src->ImagePng;
        ImagePngKey = src->ImagePngKey;
        ImageFault = src->ImageFault;
    }
}

std::unique_ptr<TDrawObject> TDrawImage::Clone() const {
    auto i = std::make_unique<TDrawImage>();
    i->AssignObject(*this);
    return i;
}

bool TDrawImage::IsInsideBand(const QPointF& A, const QPointF& B) const {
    return FrameInsideBand(*this, A, B);
}
