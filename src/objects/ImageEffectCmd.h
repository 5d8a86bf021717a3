// The undo command of an image effect: the whole bitmap of a picture is replaced, so the command
// keeps the bitmap it puts back together with the PNG bytes that went with it. Undoing an effect
// therefore gives the picture its original pixels and lets a save write the original file bytes
// again instead of encoding them anew.
#pragma once

#include "objects/ImageCmd.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QImage>

class TImageEffectCmd : public TImageCmd {
  public:
    // A picture's new bitmap, with no PNG bytes known for it yet.
    TImageEffectCmd(TDrawImage* AObj, QImage AImage) : TImageCmd(AObj), Image(std::move(AImage)) {}
    TImageEffectCmd(TDrawImage* AObj, QImage AImage, QByteArray APng, qint64 APngKey)
        : TImageCmd(AObj), Image(std::move(AImage)), Png(std::move(APng)), PngKey(APngKey) {}

    // Puts Image (and its PNG bytes) into the picture; the inverse holds what was there.
    std::unique_ptr<TUndoCmd> Execute() override;
    QString StepName() const override { return QCoreApplication::translate("Zarvello", "Picture Effect"); }
    std::size_t Bytes() const override {
        return 64 + std::size_t(Image.sizeInBytes()) + std::size_t(Png.size());
    }

    QImage Image;
    QByteArray Png;
    qint64 PngKey = 0;
};

class TUndoMngr;
// Replaces the picture's bitmap by Result as one undoable step (kind ckImage). A null Result
// changes nothing and records nothing; the result is then false.
bool ApplyImageEffect(TDrawImage& Picture, QImage Result, TUndoMngr& Undo);
