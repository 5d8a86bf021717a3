// The start-up picture: a borderless window with one stretched picture, shown while the program
// gets ready.
#pragma once

#include <QWidget>

class QLabel;

class TfmLoad : public QWidget {
    Q_OBJECT
  public:
    explicit TfmLoad(QWidget* parent = nullptr);
    // Whether the picture beside the program could be read; the window stays blank otherwise.
    bool HasPicture() const { return hasPicture_; }

  private:
    QLabel* image_ = nullptr;
    bool hasPicture_ = false;
};
