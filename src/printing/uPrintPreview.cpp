/*
 * Print preview dialog: a row of tool buttons, a scroll view holding the white page widget, and a
 * status bar. The page widget draws in one of two modes: one label at given positions measured
 * from the printable corner (SetLabels), or a page of a sheet run whose places already lie on the
 * paper (SetPage). TPrintPageView sizes that widget from the paper and the scale and centres it on
 * a larger canvas. Every change of zoom, origin, paper, plan or sheet ends in
 * TfmPrintPreview::Refresh, which picks the mode, replays the run up to the shown sheet, updates
 * the buttons and lays the page out again. A click on a print position edits the label's sheet
 * plan in place.
 */
#include "printing/uPrintPreview.h"

#include "base/Graphics.h"
#include "base/Services.h"
#include "document/oMediaBody.h"
#include "document/oMediaProject.h"
#include "printing/PrintJob.h"
#include "printing/VersionRender.h"
#include "printing/uPoint.h"
#include "printing/uPrintVersion.h"
#include "undo/UndoMngr.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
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
    // paintEvent covers the whole widget with the paper, so Qt need not erase the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPrintPageBox::SetPaper(const TPaper& Paper) {
    paper_ = Paper;
    update();
}

void TPrintPageBox::SetLevel(int Level) {
    level_ = Level;
    // Levels 1 to 4 give 1.875, 3.75, 5.625 and 7.5 pixels a millimetre; level 2 matches the label
    // window at 100 %.
    SetScale(Level * 15.0 / 8);
}

void TPrintPageBox::SetScale(double PixelsPerMm) {
    // A scale that is zero or negative falls back to the level-1 scale, so PageSize and PositionAt
    // never work with a zero scale.
    scale_ = PixelsPerMm > 0 ? PixelsPerMm : 15.0 / 8;
    update();
}

void TPrintPageBox::SetLabels(const TMediaBody* Body, const TMediaVersion* Version,
                              std::vector<QPointF> Positions) {
    // The pointers are only stored; the body and version must outlive any paint of this widget.
    body_ = Body;
    version_ = Version;
    positions_ = std::move(Positions);
    paged_ = false;
    update();
}

void TPrintPageBox::SetPage(const TMediaBody* Body, TSheetPage Page, bool Names) {
    body_ = Body;
    page_ = std::move(Page);
    // Page mode ignores version_ and positions_ left from SetLabels; SetLabels switches back.
    paged_ = true;
    names_ = Names;
    update();
}

int TPrintPageBox::PositionAt(QPointF Pixel) const {
    if (!body_ || scale_ <= 0)
        return -1;
    // Pixels become millimetres on the paper, then are shifted into the printable frame that the
    // body's origins use. Example: scale 3.75, pixel (75, 75), printable corner (5, 5) gives (15,
    // 15) mm.
    const QPointF mm = Pixel / scale_ - paper_.Printable.topLeft();
    // The first origin whose label rectangle holds the point wins when labels overlap.
    for (int i = 0; i < body_->OriginCount(); ++i)
        if (QRectF(QPointF(body_->OriginAt(i).X, body_->OriginAt(i).Y), QSizeF(body_->Width, body_->Height))
                .contains(mm))
            return i;
    return -1;
}

void TPrintPageBox::mousePressEvent(QMouseEvent* Event) {
    // Only a left click on a label is consumed; anything else goes on to QWidget.
    if (Event->button() == Qt::LeftButton) {
        const int position = PositionAt(Event->position());
        if (position >= 0) {
            emit PositionClicked(position);
            return;
        }
    }
    QWidget::mousePressEvent(Event);
}

QSize TPrintPageBox::PageSize() const {
    // The small epsilon keeps a product that floating point leaves just under a whole number from
    // losing a pixel; every side is at least 1 pixel.
    auto side = [this](double Mm) { return std::max(1, int(std::floor(Mm * scale_ + 1e-6))); };
    return {side(paper_.Size.width()), side(paper_.Size.height())};
}

void TPrintPageBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    gp::Graphics g(&painter);
    // 3.75 pixels a millimetre at page scale 1, as on the label window's screen at 100 %.
    g.SetDpi(95.25f, 95.25f);
    g.SetPageUnit(gp::Unit::Millimetre);
    // scale_ is divided by the 3.75 pixels a millimetre of the DPI above, so level 2 draws at page
    // scale 1 and level 1 at 0.5.
    g.SetPageScale(float(scale_ / 3.75));
    g.SetSmoothing(true);
    g.SetInterpolation(true);
    g.SetTextAntialias(true);
    const QRectF paper(QPointF(0, 0), paper_.Size);
    g.FillRectangle(gp::Brush::Solid(0xFFFFFFFF), paper);
    // The margins the printer cannot reach, shaded, with a dotted edge.
    QPainterPath margins;
    // With the path's default odd-even fill, the two rectangles leave only the ring between paper
    // edge and printable area filled.
    margins.addRect(paper);
    margins.addRect(paper_.Printable);
    g.FillPath(gp::Brush::Solid(0xFFE4E4E4), margins);
    // Paper printable to its edges gets no dotted border.
    if (paper_.Printable != paper)
        g.DrawRectangle(gp::Pen(0xFF9A9A9A, 0, gp::DashDot), paper_.Printable);
    // Single-label mode: positions are shifted by the printable corner onto the paper, and no
    // version tags are drawn.
    if (!paged_) {
        std::vector<QPointF> at;
        for (const QPointF& p : positions_)
            at.push_back(p + paper_.Printable.topLeft());
        PaintSheet(g, body_, version_, at, TSheetStyle::ssPreview);
        return;
    }
    if (!body_)
        return;
    TPagePainter pages;
    pages.Style = TSheetStyle::ssPreview;
    // The run's page already carries paper positions, so no further offset is given.
    pages.Paint(g, *body_, page_, {});
    if (!names_)
        return;
    // Each label says which version it is, in a tag at its top-left corner; empty positions say so.
    QPainter& p = g.Painter();
    // The tags are drawn in device pixels, so they keep the widget font's size at every zoom; tag
    // therefore turns millimetres into pixels itself.
    p.resetTransform();
    QFont font = this->font();
    p.setFont(font);
    const QFontMetrics fm(font);
    auto tag = [&](QPointF Mm, const QString& Text, bool Empty) {
        const QPointF at = Mm * scale_ + QPointF(3, 3);
        QRectF box(at, QSizeF(fm.horizontalAdvance(Text) + 8, fm.height() + 2));
        // A tag never grows wider than its label less 6 pixels, and its text is elided to fit: a
        // 50 mm label at scale 3.75 allows 181.5 pixels.
        box.setWidth(std::min(box.width(), body_->Width * scale_ - 6));
        p.fillRect(box, Empty ? QColor(255, 255, 255, 200) : QColor(255, 255, 224, 230));
        p.setPen(Empty ? QColor(128, 128, 128) : QColor(0, 0, 0));
        p.drawRect(box);
        p.drawText(box.adjusted(4, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   fm.elidedText(Text, Qt::ElideRight, int(box.width() - 6)));
    };
    // One flag per body origin, set for each position a label of this page fills; the max guards a
    // negative count.
    std::vector<bool> used(std::size_t(std::max(0, body_->OriginCount())), false);
    for (const TPageLabel& l : page_.Labels) {
        // A label whose position lies outside the body's origins is still tagged but marks
        // nothing.
        if (l.Position >= 0 && l.Position < int(used.size()))
            used[std::size_t(l.Position)] = true;
        QString text = l.Version ? l.Version->Name : QString();
        // A merged record number greater than zero is appended to the name, as in "Front #3".
        if (l.Record > 0)
            text = QStringLiteral("%1 #%2").arg(text).arg(l.Record);
        tag(l.Origin, text, false);
    }
    // Only pages that are not Back get "none" tags on their unfilled positions.
    if (!page_.Back)
        for (std::size_t i = 0; i < used.size(); ++i)
            if (!used[i])
                tag(paper_.Printable.topLeft() +
                        QPointF(body_->OriginAt(int(i)).X, body_->OriginAt(int(i)).Y),
                    QCoreApplication::translate("Zarvello", "none"), true);
}

TPrintPageView::TPrintPageView(QWidget* Parent) : QScrollArea(Parent) {
    setObjectName(QStringLiteral("sb"));
    setBackgroundRole(QPalette::Dark); // the application workspace's colour
    // The canvas keeps the size Layout gives it instead of following the viewport.
    setWidgetResizable(false);
    canvas_ = new QWidget;
    canvas_->setBackgroundRole(QPalette::Dark);
    // The page is a child of the canvas, so Layout can move it to the canvas's middle.
    pb_ = new TPrintPageBox(canvas_);
    setWidget(canvas_);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TPrintPageView::SetFit(bool Fit) {
    fit_ = Fit;
    // Fitted, the page is sized to the viewport, so scroll bars are never needed.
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
        // Example: a 600 × 400 viewport and 210 × 297 mm paper give min(584 / 210, 384 / 297),
        // about 1.29 pixels a millimetre, so the height decides; the floor of 0.05 keeps a tiny
        // viewport from a zero scale.
        const double s = std::min((client.width() - 2 * kRim) / paper.width(),
                                  (client.height() - 2 * kRim) / paper.height());
        pb_->SetScale(std::max(s, 0.05));
    }
    const QSize page = pb_->PageSize();
    pb_->resize(page);
    // Unfitted, the scroll range is the page plus 50 pixels; the canvas is at least the viewport
    // so a small page is centred in the visible area.
    const QSize range = fit_ ? page : page + QSize(50, 50);
    canvas_->resize(std::max(range.width(), client.width()), std::max(range.height(), client.height()));
    pb_->move((canvas_->width() - page.width()) / 2, (canvas_->height() - page.height()) / 2);
}

void TPrintPageView::resizeEvent(QResizeEvent* Event) {
    QScrollArea::resizeEvent(Event);
    // A new viewport size changes both the fitted scale and the centring.
    Layout();
}

// ---- The preview ---------------------------------------------------------------------------------

namespace {
QToolButton* ToolButton(QWidget* Parent, const char* Name, const QString& Text) {
    // Flat text-only buttons for the preview's tool row.
    auto* b = new QToolButton(Parent);
    b->setObjectName(QString::fromLatin1(Name));
    b->setText(Text);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}
} // namespace

TfmPrintPreview::TfmPrintPreview(TMediaBody& Body, TMediaVersion& Version, QWidget* Parent,
                                 TMediaProject* Project)
    : QDialog(Parent), body_(Body), version_(Version), project_(Project), origin_(::PrintOrigin(Body)) {
    setObjectName(QStringLiteral("fmPrintPreview"));
    setWindowTitle(QCoreApplication::translate("Zarvello", "Print Preview"));
    auto* tools = new QWidget(this);
    auto* row = new QHBoxLayout(tools);
    row->setContentsMargins(4, 4, 4, 4);
    auto* sbPrint = ToolButton(tools, "sbPrint", QCoreApplication::translate("Zarvello", "Print..."));
    sbViewUp_ = ToolButton(tools, "sbViewUp", QCoreApplication::translate("Zarvello", "Zoom In"));
    sbViewDown_ = ToolButton(tools, "sbViewDown", QCoreApplication::translate("Zarvello", "Zoom Out"));
    auto* sbPrinter =
        ToolButton(tools, "sbPrinter", QCoreApplication::translate("Zarvello", "Printer Setup"));
    auto* sbPage = ToolButton(tools, "sbPage", QCoreApplication::translate("Zarvello", "Page Position"));
    auto* sbClose = ToolButton(tools, "sbClose", QCoreApplication::translate("Zarvello", "Close"));
    for (QToolButton* b : {sbPrint, sbViewUp_, sbViewDown_, sbPrinter, sbPage})
        row->addWidget(b);
    // The label's sheet plan: shown on the sheet, a click on a position puts the chosen version there.
    chkPlan_ = new QCheckBox(QCoreApplication::translate("Zarvello", "Sheet plan"), tools);
    chkPlan_->setObjectName(QStringLiteral("chkPlan"));
    cmbPlanVersion_ = new QComboBox(tools);
    cmbPlanVersion_->setObjectName(QStringLiteral("cmbPlanVersion"));
    cmbPlanVersion_->setToolTip(
        QCoreApplication::translate("Zarvello", "The version a click on a position puts there"));
    // Each combo item holds the version's index as its data, and "(none)" holds -1; the current
    // version is preselected by name, falling back to the first item when no name matches.
    if (TMediaLabel* label = Version.Label) {
        for (int i = 0; i < label->VersionCount(); ++i)
            cmbPlanVersion_->addItem(label->VersionAt(i)->Name, i);
        cmbPlanVersion_->addItem(QCoreApplication::translate("Zarvello", "(none)"), -1);
        cmbPlanVersion_->setCurrentIndex(std::max(0, cmbPlanVersion_->findText(Version.Name)));
        chkPlan_->setChecked(!label->Plan.Empty());
    } else {
        // Without a label there is no plan, so its controls are hidden and Planned stays false.
        chkPlan_->setVisible(false);
        cmbPlanVersion_->setVisible(false);
    }
    row->addWidget(chkPlan_);
    row->addWidget(cmbPlanVersion_);
    // The sheets of a merge (or of a plan printed more than once), one at a time.
    sbPrevSheet_ = ToolButton(tools, "sbPrevSheet", QStringLiteral("\u25C0"));
    sbPrevSheet_->setToolTip(QCoreApplication::translate("Zarvello", "Previous sheet"));
    lblSheet_ = new QLabel(tools);
    lblSheet_->setObjectName(QStringLiteral("lblSheet"));
    sbNextSheet_ = ToolButton(tools, "sbNextSheet", QStringLiteral("\u25B6"));
    sbNextSheet_->setToolTip(QCoreApplication::translate("Zarvello", "Next sheet"));
    row->addWidget(sbPrevSheet_);
    row->addWidget(lblSheet_);
    row->addWidget(sbNextSheet_);
    row->addStretch(1);
    row->addWidget(sbClose);
    // The page starts at level 1, the smallest, so there is nothing to zoom out to.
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

    // Print only closes the dialog as accepted; ExecutePrintPreview reports that to its caller.
    connect(sbPrint, &QToolButton::clicked, this, &QDialog::accept);
    connect(sbClose, &QToolButton::clicked, this, &QDialog::reject);
    // Turning the plan on or off starts again from the first sheet.
    connect(chkPlan_, &QCheckBox::toggled, this, [this] { ShowSheet(0); });
    // ShowSheet refuses a sheet the run does not have, so these never leave its range.
    connect(sbPrevSheet_, &QToolButton::clicked, this, [this] { ShowSheet(sheet_ - 1); });
    connect(sbNextSheet_, &QToolButton::clicked, this, [this] { ShowSheet(sheet_ + 1); });
    connect(sb_->Page(), &TPrintPageBox::PositionClicked, this, &TfmPrintPreview::Clicked);
    connect(sbViewUp_, &QToolButton::clicked, this, &TfmPrintPreview::ViewUp);
    connect(sbViewDown_, &QToolButton::clicked, this, &TfmPrintPreview::ViewDown);
    connect(sbPrinter, &QToolButton::clicked, this, [this] {
        // The paper is re-read only when printer setup was accepted.
        if (ExecutePrinterSetup(this))
            ReadPaper();
    });
    connect(sbPage, &QToolButton::clicked, this, [this] {
        QPointF p = origin_;
        if (ExecutePoint(this, p))
            SetPrintOrigin(p);
    });
    // ReadPaper ends in Refresh, which gives the page its first content and layout.
    ReadPaper();
}

int TfmPrintPreview::Level() const {
    return sb_->Page()->Level();
}

void TfmPrintPreview::ViewUp() {
    // Levels run from 1 to 4; Refresh keeps the two zoom buttons matching these limits.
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

bool TfmPrintPreview::Planned() const {
    return version_.Label && chkPlan_->isChecked();
}

// Refresh clamps sheet_ to the last sheet the run makes; if the result differs from what was
// asked, the previous sheet is restored and shown again. Example: with three sheets, ShowSheet(5)
// clamps to 2, which is not 5, so the old sheet returns and the result is false; a negative
// request fails the same way.
bool TfmPrintPreview::ShowSheet(int Sheet) {
    const int was = sheet_;
    sheet_ = std::max(0, Sheet);
    Refresh();
    if (sheet_ != Sheet) {
        sheet_ = was;
        Refresh();
        return false;
    }
    return true;
}

// Changes the label's plan directly, without an undo step, so the change is saved with the project
// rather than undone.
void TfmPrintPreview::Clicked(int Position) {
    TMediaLabel* label = version_.Label;
    if (!Planned() || !label)
        return;
    const int index = cmbPlanVersion_->currentData().toInt();
    // Clicking an empty plan starts from the whole sheet of this version.
    if (label->Plan.Empty())
        label->Plan = TSheetPlan::Same(&version_, body_.OriginCount());
    label->Plan.Fit(body_.OriginCount());
    // Even after Fit, the position is checked against the fronts actually present.
    if (Position < 0 || Position >= int(label->Plan.Fronts.size()))
        return;
    label->Plan.Fronts[std::size_t(Position)] = label->VersionAt(index);
    // The project is marked changed only when an undo manager exists.
    if (Services().UndoMngr)
        Services().UndoMngr->ChangedWithoutUndo({ckProject});
    Refresh();
}

void TfmPrintPreview::Refresh() {
    sbViewUp_->setEnabled(Level() < 4);
    sbViewDown_->setEnabled(Level() > 1);
    // A merge shows only with a project, a non-empty merge and a version that has fields.
    const bool merging = project_ && !project_->Merge.Empty() && VersionHasFields(&version_);
    note_.clear();
    cmbPlanVersion_->setEnabled(Planned());
    // Neither plan nor merge: one label at the print origin, always on the first sheet.
    if (!Planned() && !merging) {
        sheet_ = 0;
        sb_->Page()->SetLabels(&body_, &version_, {origin_});
    } else {
        // The run as it prints, up to the sheet shown: a merge fills each sheet with its records.
        TSheetRunSetup setup;
        setup.Body = &body_;
        setup.Paper = sb_->Page()->Paper();
        setup.Version = &version_;
        // The run's places are the body's origins; a body without origins prints at the print
        // origin alone.
        for (int i = 0; i < body_.OriginCount(); ++i)
            setup.Places.emplace_back(body_.OriginAt(i).X, body_.OriginAt(i).Y);
        if (setup.Places.empty())
            setup.Places.push_back(origin_);
        TSheetPlan plan;
        if (Planned()) {
            // An empty plan is previewed as the whole sheet of this version without storing it;
            // otherwise the fitted plan may leave a note about dropped positions.
            plan = version_.Label->Plan.Empty() ? TSheetPlan::Same(&version_, body_.OriginCount())
                                                : FittedPlan(*version_.Label, &note_);
            setup.Plan = &plan;
        }
        if (merging)
            MergeSetup(*project_, version_, setup);
        TSheetRun run(setup);
        std::optional<TSheetPage> page;
        // The run is replayed from its start through sheet_; when it ends early, sheet_ falls back
        // to the last sheet made. Example: sheet_ 4 with two sheets stops at s = 2 and sets sheet_
        // to 1.
        if (run.Start())
            for (int s = 0; s <= sheet_; ++s) {
                std::optional<TSheetPage> next = run.Next();
                if (!next) {
                    sheet_ = std::max(0, s - 1);
                    break;
                }
                page = std::move(next);
            }
        // Whether one more sheet follows: the run knows only by making it.
        more_ = page && run.Next().has_value();
        // An error of the run replaces any plan note in the status bar.
        if (!run.Error().isEmpty())
            note_ = run.Error();
        // A run that made no page shows empty paper; version tags show only with a plan.
        sb_->Page()->SetPage(&body_, page ? *page : TSheetPage{}, Planned());
    }
    sbPrevSheet_->setEnabled(sheet_ > 0);
    // Next is offered only when the run has proved that another sheet exists.
    sbNextSheet_->setEnabled(more_ && (Planned() || merging));
    sbPrevSheet_->setVisible(merging);
    sbNextSheet_->setVisible(merging);
    lblSheet_->setVisible(merging);
    // Sheets count from 1 on screen and from 0 in sheet_.
    lblSheet_->setText(QCoreApplication::translate("Zarvello", "Sheet %1").arg(sheet_ + 1));
    // Layout runs last, after the page's scale and content are final.
    sb_->Layout();
    const TPaper& paper = sb_->Page()->Paper();
    status_->showMessage(
        QCoreApplication::translate(
            "Zarvello", "Paper %1 x %2 mm, printable from %3, %4 mm    Label at %5, %6 mm    %7 %")
            .arg(paper.Size.width(), 0, 'f', 1)
            .arg(paper.Size.height(), 0, 'f', 1)
            .arg(paper.Printable.left(), 0, 'f', 1)
            .arg(paper.Printable.top(), 0, 'f', 1)
            .arg(origin_.x(), 0, 'f', 1)
            .arg(origin_.y(), 0, 'f', 1)
            .arg(Level() * 50) +
        (note_.isEmpty() ? QString() : QStringLiteral("    ") + note_));
}

bool ExecutePrintPreview(QWidget* Parent, TMediaBody& Body, TMediaVersion& Version) {
    // Without a project there is never a merge, though a label's plan can still be shown.
    TfmPrintPreview preview(Body, Version, Parent);
    return preview.exec() == QDialog::Accepted;
}

bool ExecuteProjectPreview(QWidget* Parent, TMediaProject& Project, TMediaBody& Body,
                           TMediaVersion& Version) {
    TfmPrintPreview preview(Body, Version, Parent, &Project);
    return preview.exec() == QDialog::Accepted;
}

void PrintPreviewThenPrint(QWidget* Parent, TMediaBody& Body, TMediaVersion& Version) {
    // The print dialog opens only when the preview was closed through its print button.
    if (ExecutePrintPreview(Parent, Body, Version))
        ExecutePrintVersion(Parent, Body, Version);
}
