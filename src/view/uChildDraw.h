// The fourth layer of a label window: painting the rulers and the drawing area.
#pragma once

#include "view/uChildControl.h"

#include <QImage>

namespace gp {
class Graphics;
}

class QPaintEvent;

class TfmChildDraw : public TfmChildControl {
    Q_OBJECT
  public:
    TfmChildDraw(IChildHost& Host, QWidget* parent = nullptr);

    void pxPaint(QPainter& Painter);
    void pyPaint(QPainter& Painter);
    void pwPaint();
    // What a ruler shows: the visible stretch of the label, with unit 0 over the label's edge.
    TVisibleWindow RulerWindow(bool Horizontal);
    // The visible part of the drawing area as pwPaint draws it, in the screen's pixels: its size is
    // the view's times the window's device pixel ratio, and it carries that ratio. While the
    // selection is dragged, what lies below and above it is drawn once and kept (UseCache false
    // draws everything).
    const QImage& RenderVisible(bool UseCache = true);

    // Pixels per millimetre of the drawing surface at 100 %: the same 15/4 the pointer arithmetic
    // uses, so what is drawn sits exactly under the pointer that drew it.
    static constexpr float SurfaceDpi = 25.4f * 15.0f / 4.0f;

  protected:
    // What the label shows of the version instead of its own objects (a record's merged copy), or
    // none for the objects themselves.
    virtual const TDrawObjects* ShownObjects() const { return nullptr; }
    void RepaintDrawing() override { pw->update(); }
    void RepaintRulers() override {
        px->update();
        py->update();
    }

  private:
    // Page unit, scale and the world translation that puts the label under the pointer.
    void Prepare(gp::Graphics& G) const;
    void PaintRange(gp::Graphics& G, int From, int To) const;
    void PaintMarks(gp::Graphics& G) const;
    bool CacheValid(const QSize& Size) const;
    void BuildCache(const QSize& Size, int First, int Last);

    QImage buffer_;
    // The drag cache: everything below the moving objects, and everything above them.
    QImage below_, above_;
    struct TCacheKey {
        int Zoom = 0, Left = 0, Top = 0, First = -1, Last = -1;
        QSize Size;
        qreal Ratio = 1;
        bool Background = false;
        const TMediaVersion* Version = nullptr;
        friend bool operator==(const TCacheKey&, const TCacheKey&) = default;
    } cacheKey_;
    bool cacheBuilt_ = false;
    TCacheKey CurrentKey(const QSize& Size, int First, int Last) const;
};
