#include "objects/oDrawImage.h"

#include "base/Graphics.h"
#include "objects/DrawObjectUtil.h"

void TDrawImage::LoadFromFile(const QString& AFileName) {
    Image = std::make_unique<QImage>(gp::LoadImageFile(AFileName));
    // A new picture: bytes kept from the project file no longer belong to it.
    ImagePng.clear();
    ImagePngKey = 0;
    ImageFault = pfNone;
}

float TDrawImage::AspectRatio() const {
    if (!Image || Image->height() == 0)
        return 0;
    return float(Image->width()) / float(Image->height());
}

void TDrawImage::Draw(gp::Graphics& Graphics) const {
    if (!Image || Image->isNull())
        return;
    const QTransform saved = Graphics.WorldTransform();
    EnterLocalSpace(Graphics);
    Graphics.DrawImage(*Image, QRectF(0, 0, Width, Height));
    Graphics.SetWorldTransform(saved);
}

void TDrawImage::DrawCreating(gp::Graphics& Graphics) const {
    if (State != osCreating)
        return;
    Draw(Graphics);
    TDrawObject::DrawCreating(Graphics);
}

void TDrawImage::AssignObject(const TDrawObject& Source) {
    TDrawObject::AssignObject(Source);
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

bool TDrawImage::IsInsideBand(const QPoint& A, const QPoint& B) const {
    return FrameInsideBand(*this, A, B);
}
