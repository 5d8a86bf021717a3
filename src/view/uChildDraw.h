// The fourth layer of a label window: painting the rulers and the drawing area.
#pragma once

#include "view/uChildControl.h"

#include <QImage>

class QPaintEvent;

class TfmChildDraw : public TfmChildControl {
    Q_OBJECT
public:
    TfmChildDraw(IChildHost& Host, QWidget* parent = nullptr);

    void pxPaint(QPainter& Painter);
    void pyPaint(QPainter& Painter);
    void pwPaint();
    // The visible part of the drawing area as pwPaint draws it, for tests and the benchmarks.
    QImage RenderVisible();

    // Pixels per millimetre of the drawing surface at 100 %: the same 15/4 the pointer arithmetic
    // uses, so what is drawn sits exactly under the pointer that drew it.
    static constexpr float SurfaceDpi = 25.4f * 15.0f / 4.0f;

protected:
    void RepaintDrawing() override { pw->update(); }
    void RepaintRulers() override {
        px->update();
        py->update();
    }

private:
    QImage buffer_;
};
