#include "printing/uPrintPreview.h"

#include "base/Graphics.h"
#include "document/oMediaBody.h"
#include "printing/PrintJob.h"
#include "printing/VersionRender.h"
#include "printing/uPoint.h"
#include "printing/uPrintVersion.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

// ---- The page ------------------------------------------------------------------------------------

TPrintPageBox::TPrintPageBox(QWidget* Parent) : QWidget(Parent) {
    setObjectName(QStringLiteral("pb"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPrintPageBox::SetPaper(const TPaper& Paper) {
    paper_ = Paper;
    update();
}

void TPrintPageBox::SetLevel(int Level) {
    level_ = Level;
    SetScale(Level * 15.0 / 8);
}

void TPrintPageBox::SetScale(double PixelsPerMm) {
    scale_ = PixelsPerMm > 0 ? PixelsPerMm : 15.0 / 8;
    update();
}

void TPrintPageBox::SetLabels(const TMediaBody* Body, const TMediaVersion* Version,
                              std::vector<QPointF> Positions) {
    body_ = Body;
    version_ = Version;
    positions_ = std::move(Positions);
    update();
}

QSize TPrintPageBox::PageSize() const {
    auto side = [this](double Mm) { return std::max(1, int(std::floor(Mm * scale_ + 1e-6))); };
    return {side(paper_.Size.width()), side(paper_.Size.height())};
}

void TPrintPageBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    gp::Graphics g(&painter);
    // 3.75 pixels a millimetre at page scale 1, as on the label window's screen at 100 %.
    g.SetDpi(95.25f, 95.25f);
    g.SetPageUnit(gp::Unit::Millimetre);
    g.SetPageScale(float(scale_ / 3.75));
    g.SetSmoothing(true);
    g.SetInterpolation(true);
    g.SetTextAntialias(true);
    const QRectF paper(QPointF(0, 0), paper_.Size);
    g.FillRectangle(gp::Brush::Solid(0xFFFFFFFF), paper);
    // The margins the printer cannot reach, shaded, with a dotted edge.
    QPainterPath margins;
    margins.addRect(paper);
    margins.addRect(paper_.Printable);
    g.FillPath(gp::Brush::Solid(0xFFE4E4E4), margins);
    if (paper_.Printable != paper)
        g.DrawRectangle(gp::Pen(0xFF9A9A9A, 0, gp::DashDot), paper_.Printable);
    std::vector<QPointF> at;
    for (const QPointF& p : positions_)
        at.push_back(p + paper_.Printable.topLeft());
    PaintSheet(g, body_, version_, at, TSheetStyle::ssPreview);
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

void TPrintPageView::SetFit(bool Fit) {
    fit_ = Fit;
    const Qt::ScrollBarPolicy policy = Fit ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    setHorizontalScrollBarPolicy(policy);
    setVerticalScrollBarPolicy(policy);
    Layout();
}

void TPrintPageView::Layout() {
    const QSize client = viewport()->size();
    const QSizeF paper = pb_->Paper().Size;
    if (fit_ && paper.width() > 0 && paper.height() > 0) {
        // The whole page with a little of the workspace round it.
        constexpr int kRim = 8;
        const double s = std::min((client.width() - 2 * kRim) / paper.width(),
                                  (client.height() - 2 * kRim) / paper.height());
        pb_->SetScale(std::max(s, 0.05));
    }
    const QSize page = pb_->PageSize();
    pb_->resize(page);
    const QSize range = fit_ ? page : page + QSize(50, 50);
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
    sb_->Page()->SetPaper(PrinterPaper(AppPrinter()));
    Refresh();
}

void TfmPrintPreview::Refresh() {
    sbViewUp_->setEnabled(Level() < 4);
    sbViewDown_->setEnabled(Level() > 1);
    sb_->Page()->SetLabels(&body_, &version_, {origin_});
    sb_->Layout();
    const TPaper& paper = sb_->Page()->Paper();
    status_->showMessage(
        QStringLiteral("Paper %1 x %2 mm, printable from %3, %4 mm    Label at %5, %6 mm    %7 %")
            .arg(paper.Size.width(), 0, 'f', 1)
            .arg(paper.Size.height(), 0, 'f', 1)
            .arg(paper.Printable.left(), 0, 'f', 1)
            .arg(paper.Printable.top(), 0, 'f', 1)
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
