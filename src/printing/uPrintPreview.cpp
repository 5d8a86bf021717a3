#include "printing/uPrintPreview.h"

#include "base/Graphics.h"
#include "document/oMediaBody.h"
#include "printing/PrintJob.h"
#include "printing/VersionRender.h"
#include "printing/uPoint.h"
#include "printing/uPrintVersion.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

// ---- The page ------------------------------------------------------------------------------------

TPrintPageBox::TPrintPageBox(QWidget* Parent) : QWidget(Parent) {
    setObjectName(QStringLiteral("pb"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPrintPageBox::SetPaper(QSize PaperMm) {
    paper_ = PaperMm;
    update();
}

void TPrintPageBox::SetLevel(int Level) {
    level_ = Level;
    update();
}

void TPrintPageBox::SetLabels(const TMediaBody* Body, const TMediaVersion* Version,
                              std::vector<QPointF> Positions) {
    body_ = Body;
    version_ = Version;
    positions_ = std::move(Positions);
    update();
}

QSize TPrintPageBox::PagePixelSizeOf() const {
    return PagePixelSize(paper_, level_);
}

void TPrintPageBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    gp::Graphics g(&painter);
    // 3.75 pixels a millimetre at page scale 1, as on the label window's screen at 100 %.
    g.SetDpi(95.25f, 95.25f);
    g.SetPageUnit(gp::Unit::Millimetre);
    g.SetPageScale(float(level_) / 2.f);
    g.SetSmoothing(true);
    g.SetInterpolation(true);
    g.SetTextAntialias(true);
    g.FillRectangle(gp::Brush::Solid(0xFFFFFFFF), QRectF(0, 0, paper_.width(), paper_.height()));
    PaintSheet(g, body_, version_, positions_, TSheetStyle::ssPreview);
}

TPrintPageView::TPrintPageView(QWidget* Parent) : QScrollArea(Parent) {
    setObjectName(QStringLiteral("sb"));
    setBackgroundRole(QPalette::Dark); // the application workspace's colour
    setWidgetResizable(false);
    canvas_ = new QWidget;
    canvas_->setBackgroundRole(QPalette::Dark);
    pb_ = new TPrintPageBox(canvas_);
    setWidget(canvas_);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TPrintPageView::Layout() {
    const QSize page = pb_->PageSize();
    pb_->resize(page);
    const QSize range = page + QSize(50, 50);
    const QSize client = viewport()->size();
    canvas_->resize(std::max(range.width(), client.width()), std::max(range.height(), client.height()));
    pb_->move((canvas_->width() - page.width()) / 2, (canvas_->height() - page.height()) / 2);
}

void TPrintPageView::resizeEvent(QResizeEvent* Event) {
    QScrollArea::resizeEvent(Event);
    Layout();
}

// ---- The preview ---------------------------------------------------------------------------------

namespace {
QToolButton* ToolButton(QWidget* Parent, const char* Name, const QString& Text) {
    auto* b = new QToolButton(Parent);
    b->setObjectName(QString::fromLatin1(Name));
    b->setText(Text);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}
} // namespace

TfmPrintPreview::TfmPrintPreview(TMediaBody& Body, TMediaVersion& Version, QWidget* Parent)
    : QDialog(Parent), body_(Body), version_(Version), origin_(::PrintOrigin(Body)) {
    setObjectName(QStringLiteral("fmPrintPreview"));
    setWindowTitle(QStringLiteral("Print Preview"));
    auto* tools = new QWidget(this);
    auto* row = new QHBoxLayout(tools);
    row->setContentsMargins(4, 4, 4, 4);
    auto* sbPrint = ToolButton(tools, "sbPrint", QStringLiteral("Print..."));
    sbViewUp_ = ToolButton(tools, "sbViewUp", QStringLiteral("Zoom In"));
    sbViewDown_ = ToolButton(tools, "sbViewDown", QStringLiteral("Zoom Out"));
    auto* sbPrinter = ToolButton(tools, "sbPrinter", QStringLiteral("Printer Setup"));
    auto* sbPage = ToolButton(tools, "sbPage", QStringLiteral("Page Position"));
    auto* sbClose = ToolButton(tools, "sbClose", QStringLiteral("Close"));
    for (QToolButton* b : {sbPrint, sbViewUp_, sbViewDown_, sbPrinter, sbPage})
        row->addWidget(b);
    row->addStretch(1);
    row->addWidget(sbClose);
    sbViewDown_->setEnabled(false);

    sb_ = new TPrintPageView(this);
    status_ = new QStatusBar(this);
    status_->setSizeGripEnabled(false);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    top->addWidget(tools);
    top->addWidget(sb_, 1);
    top->addWidget(status_);
    resize(745, 455);

    connect(sbPrint, &QToolButton::clicked, this, &QDialog::accept);
    connect(sbClose, &QToolButton::clicked, this, &QDialog::reject);
    connect(sbViewUp_, &QToolButton::clicked, this, &TfmPrintPreview::ViewUp);
    connect(sbViewDown_, &QToolButton::clicked, this, &TfmPrintPreview::ViewDown);
    connect(sbPrinter, &QToolButton::clicked, this, [this] {
        if (ExecutePrinterSetup(this))
            ReadPaper();
    });
    connect(sbPage, &QToolButton::clicked, this, [this] {
        QPointF p = origin_;
        if (ExecutePoint(this, p))
            SetPrintOrigin(p);
    });
    ReadPaper();
}

int TfmPrintPreview::Level() const {
    return sb_->Page()->Level();
}

void TfmPrintPreview::ViewUp() {
    if (Level() >= 4)
        return;
    sb_->Page()->SetLevel(Level() + 1);
    Refresh();
}

void TfmPrintPreview::ViewDown() {
    if (Level() <= 1)
        return;
    sb_->Page()->SetLevel(Level() - 1);
    Refresh();
}

void TfmPrintPreview::SetPrintOrigin(QPointF P) {
    origin_ = P;
    Refresh();
}

void TfmPrintPreview::ReadPaper() {
    sb_->Page()->SetPaper(PrintableSizeMm(AppPrinter()));
    Refresh();
}

void TfmPrintPreview::Refresh() {
    sbViewUp_->setEnabled(Level() < 4);
    sbViewDown_->setEnabled(Level() > 1);
    sb_->Page()->SetLabels(&body_, &version_, {origin_});
    sb_->Layout();
    const QSize paper = sb_->Page()->Paper();
    status_->showMessage(QStringLiteral("Page %1 x %2 mm    Label at %3, %4 mm    %5 %")
                             .arg(paper.width())
                             .arg(paper.height())
                             .arg(origin_.x(), 0, 'f', 1)
                             .arg(origin_.y(), 0, 'f', 1)
                             .arg(Level() * 50));
}

bool ExecutePrintPreview(QWidget* Parent, TMediaBody& Body, TMediaVersion& Version) {
    TfmPrintPreview preview(Body, Version, Parent);
    return preview.exec() == QDialog::Accepted;
}

void PrintPreviewThenPrint(QWidget* Parent, TMediaBody& Body, TMediaVersion& Version) {
    if (ExecutePrintPreview(Parent, Body, Version))
        ExecutePrintVersion(Parent, Body, Version);
}
