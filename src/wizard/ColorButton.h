// A button that shows a colour and lets the user pick another with the colour dialog.
#pragma once

#include "objects/DrawUtils.h"

#include <QPushButton>

class TSwatchButton : public QPushButton {
    Q_OBJECT
  public:
    explicit TSwatchButton(QWidget* parent = nullptr);

    TColor Color() const { return color_; }
    // Shows the colour and emits ColorChanged when it differs.
    void SetColor(TColor Color);

  signals:
    void ColorChanged(TColor Color);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void Choose();

    TColor color_ = 0;
};

QColor ToQColor(TColor Color);
TColor FromQColor(const QColor& Color);
