/*
 * Builds the start-up window: a fixed 500 by 375 borderless splash whose only child, a label,
 * stretches its pixmap to fill it, read from Zarvello.jpg beside the executable. hasPicture_ turns
 * true only when that read yields an image.
 */
#include "app/uLoad.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

TfmLoad::TfmLoad(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("fmLoad"));
    setWindowTitle(QCoreApplication::translate("Zarvello", "Please wait, still loading ..."));
    setFixedSize(500, 375);
    image_ = new QLabel(this);
    image_->setObjectName(QStringLiteral("Image1"));
    image_->setScaledContents(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(image_);
    QImageReader reader(QCoreApplication::applicationDirPath() + QStringLiteral("/Zarvello.jpg"));
    const QImage picture = reader.read();
    if (!picture.isNull()) {
        image_->setPixmap(QPixmap::fromImage(picture));
        hasPicture_ = true;
    }
    // Centres the window on the primary screen; with no screen it stays where the window system
    // puts it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}
