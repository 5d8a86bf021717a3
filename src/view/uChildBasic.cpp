/*
 * Holds the bottom layer of a label window: TPaintBox and TScrollBox pass their Qt events on to
 * handler functions that higher layers set, and TfmChildBasic builds the rulers, scroll box and
 * layout and converts between viewport pixels and label millimetres. The scale is made first
 * because the rulers, the box and the controller are built on a reference to it. TScrollBox keeps
 * its own ranges and sizes the bars from them, so a resize of the viewport reaches the scale
 * through OnResize and FormResize.
 */
#include "view/uChildBasic.h"

#include "view/ChildHost.h"
#include "view/DiagramDraw.h"
#include "view/oAxis.h"
#include "view/oScale.h"
#include "view/uChild.h"

#include <QContextMenuEvent>
#include <QGridLayout>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

// The painter is opened even with no handler, so an unhandled box paints nothing over its
// background.
void TPaintBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (OnPaint)
        OnPaint(p);
}
void TPaintBox::mousePressEvent(QMouseEvent* e) {
    if (OnMouse)
        OnMouse(e);
}
void TPaintBox::mouseMoveEvent(QMouseEvent* e) {
    if (OnMouse)
        OnMouse(e);
}
void TPaintBox::mouseReleaseEvent(QMouseEvent* e) {
    if (OnMouse)
        OnMouse(e);
}

// ---------------------------------------------------------------------------------------------

TScrollBox::TScrollBox(QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameShape(QFrame::StyledPanel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_NoSystemBackground);
    viewport()->setAcceptDrops(true);
    setAcceptDrops(true);
    // valueChanged also fires when UpdateBars shrinks a range and the bar clamps its value, not
    // only when the user scrolls.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (OnHorzScroll)
            OnHorzScroll();
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (OnVertScroll)
            OnVertScroll();
    });
    // Sets the bars once from the default ranges of 800 by 500 pixels.
    UpdateBars();
}

void TScrollBox::SetHorzRange(int range, int increment) {
    // A negative range counts as 0 and the step is at least 1, so the bar arithmetic below never
    // sees them.
    hRange_ = std::max(0, range);
    hIncrement_ = std::max(1, increment);
    UpdateBars();
}

void TScrollBox::SetVertRange(int range, int increment) {
    vRange_ = std::max(0, range);
    vIncrement_ = std::max(1, increment);
    UpdateBars();
}

int TScrollBox::HorzPosition() const {
    return horizontalScrollBar()->value();
}
int TScrollBox::VertPosition() const {
    return verticalScrollBar()->value();
}
int TScrollBox::ClientWidth() const {
    return viewport()->width();
}
int TScrollBox::ClientHeight() const {
    return viewport()->height();
}
int TScrollBox::AreaWidth() const {
    // The larger of range and viewport: a range of 800 in a viewport 1000 wide gives 1000.
    return std::max(hRange_, ClientWidth());
}
int TScrollBox::AreaHeight() const {
    return std::max(vRange_, ClientHeight());
}

void TScrollBox::UpdateBars() {
    QScrollBar* h = horizontalScrollBar();
    // The bar's maximum is what does not fit: range 800 in a 600 pixel viewport scrolls 0 to 200;
    // in a 900 pixel viewport the maximum is 0. One arrow step is at least 8 pixels.
    h->setRange(0, std::max(0, hRange_ - ClientWidth()));
    h->setPageStep(std::max(1, ClientWidth()));
    h->setSingleStep(std::max(hIncrement_, 8));
    QScrollBar* v = verticalScrollBar();
    v->setRange(0, std::max(0, vRange_ - ClientHeight()));
    v->setPageStep(std::max(1, ClientHeight()));
    v->setSingleStep(std::max(vIncrement_, 8));
}

// Enter and Leave are sent to the viewport, so they are caught here; the event still goes on to
// the base, which passes paint and pointer events to the handlers below.
bool TScrollBox::viewportEvent(QEvent* e) {
    switch (e->type()) {
    case QEvent::Enter:
        if (OnEnter)
            OnEnter();
        break;
    case QEvent::Leave:
        if (OnLeave)
            OnLeave();
        break;
    default:
        break;
    }
    return QAbstractScrollArea::viewportEvent(e);
}

void TScrollBox::paintEvent(QPaintEvent* e) {
    if (OnPaint)
        OnPaint(e);
}
void TScrollBox::mousePressEvent(QMouseEvent* e) {
    if (OnMouseDown)
        OnMouseDown(e);
}
void TScrollBox::mouseMoveEvent(QMouseEvent* e) {
    if (OnMouseMove)
        OnMouseMove(e);
}
void TScrollBox::mouseReleaseEvent(QMouseEvent* e) {
    if (OnMouseUp)
        OnMouseUp(e);
}
void TScrollBox::mouseDoubleClickEvent(QMouseEvent* e) {
    if (OnDoubleClick)
        OnDoubleClick(e);
}
void TScrollBox::contextMenuEvent(QContextMenuEvent* e) {
    if (OnContextMenu)
        OnContextMenu(e);
}
// The base first, so UpdateBars and OnResize see the new viewport size.
void TScrollBox::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    UpdateBars();
    if (OnResize)
        OnResize();
}
void TScrollBox::dragEnterEvent(QDragEnterEvent* e) {
    // A drag is accepted only with URLs and a drop handler; otherwise no drop event follows.
    if (e->mimeData()->hasUrls() && OnDrop)
        e->acceptProposedAction();
}
void TScrollBox::dragMoveEvent(QDragMoveEvent* e) {
    if (e->mimeData()->hasUrls() && OnDrop)
        e->acceptProposedAction();
}
void TScrollBox::dropEvent(QDropEvent* e) {
    if (OnDrop)
        OnDrop(e);
}
void TScrollBox::wheelEvent(QWheelEvent* e) {
    // A wheel the handler took is consumed; any other scrolls the view.
    if (OnWheel && OnWheel(e)) {
        e->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(e);
}

// ---------------------------------------------------------------------------------------------

TfmChildBasic::TfmChildBasic(IChildHost& AHost, QWidget* parent) : QWidget(parent), Host(AHost) {
    // The scale first: the rulers, the box and the controller all share it.
    Scale = std::make_unique<TScale>();
    setObjectName(QStringLiteral("fmChildBasic"));
    setWindowTitle(QStringLiteral("fmChildBasic"));
    // Closing the window deletes it.
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    px = new TPaintBox(this);
    px->setObjectName(QStringLiteral("px"));
    px->setFixedHeight(TAxis::RulerSize);
    py = new TPaintBox(this);
    py->setObjectName(QStringLiteral("py"));
    py->setFixedWidth(TAxis::RulerSize);
    sb = new TScrollBox(this);
    sb->setObjectName(QStringLiteral("sb"));
    pw = sb->viewport();
    pw->setObjectName(QStringLiteral("pw"));

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    // The top ruler spans both columns, over the left ruler's corner and the scroll box.
    grid->addWidget(px, 0, 0, 1, 2);
    grid->addWidget(py, 1, 0);
    grid->addWidget(sb, 1, 1);

    AxisX = std::make_unique<TAxisX>(*Scale);
    AxisY = std::make_unique<TAxisY>(*Scale);
    Box = std::make_unique<TBox>(*sb, *Scale);
    // The cast to the private base is allowed here inside the class.
    Control = std::make_unique<TDiagramDraw>(static_cast<IDrawingArea*>(this), *Scale);

    sb->OnResize = [this] { FormResize(); };
    resize(688, 446);
}

TfmChildBasic::~TfmChildBasic() = default;

// Valid only when this object is really a TfmChild.
TfmChild* TfmChildBasic::Self() {
    return static_cast<TfmChild*>(this);
}

void TfmChildBasic::SetClientSizeFromArea() {
    Scale->SetClientSize(sb->AreaWidth(), sb->AreaHeight());
}

QPointF TfmChildBasic::AreaPoint(const QPointF& p) const {
    return {p.x() - sb->AreaLeft(), p.y() - sb->AreaTop()};
}

QPointF TfmChildBasic::DesignPoint(const QPointF& p) const {
    const QPointF a = AreaPoint(p);
    // The pointer's own place, not a whole millimetre: a hundredth keeps the numbers short and is
    // finer than a device pixel at every zoom.
    const double ppu = Scale->PixelsPerUnit();
    // For example at 4 pixels per millimetre, 105.3 pixels past the margin gives 26.325, rounded
    // to 26.33 mm.
    auto mm = [ppu](double Pixels) { return std::round(Pixels / ppu * 100) / 100; };
    return {mm(a.x() - Scale->MarginX()), mm(a.y() - Scale->MarginY())};
}

QPoint TfmChildBasic::ViewportPoint(const QPointF& d) const {
    const double ppu = Scale->PixelsPerUnit();
    // The inverse of DesignPoint to the nearest pixel: 10 mm at 4 pixels per millimetre is 40
    // pixels plus the margin and the area's place.
    return {int(std::lround(d.x() * ppu)) + Scale->MarginX() + sb->AreaLeft(),
            int(std::lround(d.y() * ppu)) + Scale->MarginY() + sb->AreaTop()};
}

void TfmChildBasic::FormActivate() {
    Host.ChildActivated(Self());
}
void TfmChildBasic::FormDeactivate() {
    Host.ChildDeactivated(Self());
}

void TfmChildBasic::Invalidate() {
    pw->update();
}
// Paints at once, where Invalidate only asks for a later paint.
void TfmChildBasic::Repaint() {
    pw->repaint();
}

void TfmChildBasic::FormResize() {
    // The scale first, so the rulers and the area redraw with the new client size.
    SetClientSizeFromArea();
    px->update();
    py->update();
    pw->update();
}
