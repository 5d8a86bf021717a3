// The bottom layer of a label window: the rulers px and py, the scroll box sb with its drawing
// area pw, and the scale, rulers, box and controller that work on them.
#pragma once

#include "view/DiagramBasic.h"
#include "view/oBox.h"

#include <QAbstractScrollArea>
#include <QPointF>
#include <QWidget>
#include <functional>
#include <memory>

class IChildHost;
class TAxisX;
class TAxisY;
class TDiagramDraw;
class TScale;
class TfmChild;

// A plain paint box: paints and takes the pointer through the form's handlers.
class TPaintBox : public QWidget {
    Q_OBJECT
  public:
    using QWidget::QWidget;
    std::function<void(QPainter&)> OnPaint;
    // Presses, moves and releases of the pointer (a ruler pulls guidelines out).
    std::function<void(QMouseEvent*)> OnMouse;

  protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// The scroll box: its viewport is the visible part of the drawing area pw, which is as large as the
// scroll ranges (or the view, when that is larger) and sits at minus the scroll positions.
class TScrollBox : public QAbstractScrollArea, public IScrollBox {
    Q_OBJECT
  public:
    explicit TScrollBox(QWidget* parent);

    void SetHorzRange(int range, int increment) override;
    void SetVertRange(int range, int increment) override;
    int HorzRange() const override { return hRange_; }
    int VertRange() const override { return vRange_; }
    int HorzPosition() const override;
    int VertPosition() const override;
    int ClientWidth() const override;
    int ClientHeight() const override;
    int Height() const override { return height(); }

    // The drawing area's size and place in viewport pixels.
    int AreaWidth() const;
    int AreaHeight() const;
    int AreaLeft() const { return -HorzPosition(); }
    int AreaTop() const { return -VertPosition(); }

    std::function<void(QPaintEvent*)> OnPaint;
    std::function<void(QMouseEvent*)> OnMouseDown, OnMouseMove, OnMouseUp, OnDoubleClick;
    std::function<void(QContextMenuEvent*)> OnContextMenu;
    std::function<void()> OnEnter, OnLeave, OnResize, OnHorzScroll, OnVertScroll;
    std::function<void(QDropEvent*)> OnDrop;
    // The wheel over the view: true when the handler took it (else it scrolls).
    std::function<bool(QWheelEvent*)> OnWheel;

  protected:
    bool viewportEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

  private:
    void UpdateBars();
    int hRange_ = 800;
    int vRange_ = 500;
    int hIncrement_ = 1;
    int vIncrement_ = 1;
};

class TfmChildBasic : public QWidget, private IDrawingArea {
    Q_OBJECT
  public:
    TfmChildBasic(IChildHost& Host, QWidget* parent = nullptr);
    ~TfmChildBasic() override;

    IChildHost& Host;
    TPaintBox* px = nullptr;
    TPaintBox* py = nullptr;
    TScrollBox* sb = nullptr;
    QWidget* pw = nullptr; // the viewport of sb

    std::unique_ptr<TScale> Scale;
    std::unique_ptr<TAxisX> AxisX;
    std::unique_ptr<TAxisY> AxisY;
    std::unique_ptr<TBox> Box;
    std::unique_ptr<TDiagramDraw> Control;

    bool RulersVisible = false;
    int PreviousZoom = 4;
    bool ZoomIn = true;      // direction of the zoom tools
    QString PictureFileName; // the file the picture tool places

    // The drawing area's size: the scroll ranges, or the view when it is larger.
    void SetClientSizeFromArea();
    // Design point (label millimetres, to 0.01 mm) of a point in the viewport, in view pixels with
    // their fractions (the pointer of a screen with a device pixel ratio of 1.5 lies between them).
    QPointF DesignPoint(const QPointF& ViewportPos) const;
    // The viewport point (to the nearest pixel) where a design point lies.
    QPoint ViewportPoint(const QPointF& Design) const;
    // The same point in pw's own pixels (before the centring margin is taken off).
    QPointF AreaPoint(const QPointF& ViewportPos) const;

    void FormActivate();
    void FormDeactivate();

  protected:
    // The controller's view of pw.
    void Invalidate() override;
    void Repaint() override;
    virtual void FormResize();
    TfmChild* Self();
};
