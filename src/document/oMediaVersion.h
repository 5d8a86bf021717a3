// One design of a label: its drawing objects on a background (none, a solid colour or a picture
// placed by one of eight modes).
#pragma once

#include "base/UnreadBytes.h"
#include "objects/DrawUtils.h"
#include "objects/PictureFault.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>

class TDrawObjects;
class TMediaLabel;

namespace gp {
class Graphics;
}

enum TBackgroundKind : std::int32_t { bkNone = 0, bkColor = 1, bkImage = 2 };

class TMediaVersion {
  public:
    TMediaVersion();
    ~TMediaVersion();
    TMediaVersion(const TMediaVersion&) = delete;
    TMediaVersion& operator=(const TMediaVersion&) = delete;

    // Copies names, flags and the background with its picture, then a copy of every drawing object,
    // created by kind and assigned from the source's.
    void AssignFrom(const TMediaVersion& Source);
    // The background alone: kind, colour, mode and picture.
    void AssignBackground(const TMediaVersion& Source);
    // Replaces the picture by the file's; a file that cannot be decoded leaves an empty picture.
    void SetBackgroundImage(const QString& FileName);
    // Paints the background into (0, 0, Width, Height).
    void DrawBackground(gp::Graphics& Graphics, float Width, float Height) const;

    // Empty until a project is read or a command gives the version a new list.
    std::unique_ptr<TDrawObjects> DrawObjects;
    TMediaLabel* Label = nullptr;
    QString Name;
    QString Description;
    bool Flag1 = false;
    bool Flag2 = false;
    std::int32_t BackgroundKind = bkNone;
    std::unique_ptr<QImage> BackgroundImage;
    // PNG bytes of BackgroundImage while its cache key is BackgroundPngKey (see TDrawImage::ImagePng).
    mutable QByteArray BackgroundPng;
    mutable qint64 BackgroundPngKey = 0;
    TPictureFault BackgroundFault = pfNone;
    TColor BackgroundColor = 0xE0E0E0;
    std::int32_t BackgroundAlpha = 255;
    std::int32_t BackgroundMode = 0;
    TUnreadBytes Unread;
};

// The captions of the eight background modes, as the version dialog lists them.
QString BackgroundModeName(int Mode);
