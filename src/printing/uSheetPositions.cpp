/*
 * Places each position of a label body on the printer's paper, by dragging the label in a picture
 * or typing millimetres in a table. TSheetPicture keeps a working copy of the positions, measured
 * from the corner of the printable area, and draws the paper with its unprintable margin shaded,
 * each label with its number and the current one outlined. A press on a label selects it and emits
 * CurrentChanged; dragging it emits PositionMoved. TfmSheetPositions keeps the table and the
 * picture in step: table edits replace the picture's positions, and drags rewrite their table row
 * with the table's signals blocked, so neither side echoes the other. The body's origins change
 * only through Apply, which ExecuteSheetPositions calls only after OK.
 */
#include "printing/uSheetPositions.h"

#include "base/Graphics.h"
#include "document/oMediaBody.h"
#include "printing/VersionRender.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Positions are stored as singles; a tenth of a millimetre is what a hand places on a sheet.
QPointF Tenths(QPointF P) {
    // Rounds each coordinate to a tenth: 12.34 gives round(123.4) = 123, so 12.3; -0.06 gives
    // round(-0.6) = -1, so -0.1. Drags under a tenth thus leave the position as it was and emit
    // nothing.
    return {std::round(P.x() * 10) / 10, std::round(P.y() * 10) / 10};
}

// Millimetres in the table, within reach of any sheet.
class TMillimetreDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Typed values keep two decimals and step by half a millimetre, so unlike drags they are not
    // rounded to tenths.
    QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* e = new QDoubleSpinBox(Parent);
        e->setRange(-10000, 10000);
        e->setDecimals(2);
        e->setSingleStep(0.5);
        e->setFrame(false);
        return e;
    }
};

} // namespace

// ---- The picture ---------------------------------------------------------------------------------

TSheetPicture::TSheetPicture(const TMediaBody& Body, const TPaper& Paper, QWidget* Parent)
    : QWidget(Parent), body_(Body), paper_(Paper) {
    setObjectName(QStringLiteral("pbSheet"));
    setMinimumSize(200, 240);
    // Without tracking, move events come only while a button is held, that is, during a drag.
    setMouseTracking(false);
    setCursor(Qt::OpenHandCursor);
}

// A current index past the new end is cleared, so paintEvent never reads outside positions_.
void TSheetPicture::SetPositions(std::vector<QPointF> Positions) {
    positions_ = std::move(Positions);
    if (current_ >= int(positions_.size()))
        current_ = -1;
    update();
}

// Emits nothing and returns early when the index is unchanged, which stops the table and the
// picture selecting each other in a loop.
void TSheetPicture::SetCurrent(int Index) {
    if (Index == current_)
        return;
    current_ = Index;
    update();
}

// Pixels per millimetre: the smaller of the two fits leaves an 8-pixel rim and keeps the paper's
// shape. A 400 x 500 widget and 210 x 297 mm paper give min(384/210, 484/297) = 1.63; 0.05 is the
// least, and 1 stands in for paper of no size.
double TSheetPicture::Scale() const {
    constexpr int kRim = 8;
    if (!(paper_.Size.width() > 0) || !(paper_.Size.height() > 0))
        return 1;
    return std::max(0.05, std::min((width() - 2.0 * kRim) / paper_.Size.width(),
                                   (height() - 2.0 * kRim) / paper_.Size.height()));
}

// Centres the scaled paper in the widget.
QPointF TSheetPicture::PageCorner() const {
    const double s = Scale();
    return {(width() - paper_.Size.width() * s) / 2, (height() - paper_.Size.height() * s) / 2};
}

// Inverse of ToWidget. With scale 2, corner (20, 10) and printable corner (5, 5), widget point
// (40, 30) becomes (20, 20)/2 - (5, 5) = (5, 5).
QPointF TSheetPicture::ToSheet(QPointF WidgetPoint) const {
    return (WidgetPoint - PageCorner()) / Scale() - paper_.Printable.topLeft();
}

QPointF TSheetPicture::ToWidget(QPointF SheetPoint) const {
    return PageCorner() + (SheetPoint + paper_.Printable.topLeft()) * Scale();
}

// Hits use the body's bounding rectangle, not its outline, so a corner of a round label still
// counts.
int TSheetPicture::LabelAt(QPointF SheetPoint) const {
    // The one drawn last is on top.
    for (int i = int(positions_.size()) - 1; i >= 0; --i)
        if (QRectF(positions_[std::size_t(i)], QSizeF(body_.Width, body_.Height)).contains(SheetPoint))
            return i;
    return -1;
}

void TSheetPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    const double s = Scale();
    const QPointF corner = PageCorner();
    painter.save();
    painter.translate(corner);
    {
        gp::Graphics g(&painter);
        // At 25.4·s dots per inch, one millimetre of page unit is s pixels.
        g.SetDpi(float(25.4 * s), float(25.4 * s));
        g.SetPageUnit(gp::Unit::Millimetre);
        g.SetSmoothing(true);
        const QRectF paper(QPointF(0, 0), paper_.Size);
        g.FillRectangle(gp::Brush::Solid(0xFFFFFFFF), paper);
        // Both rectangles in one path: under QPainterPath's default odd-even fill the printable
        // area is a hole and only the margin is shaded.
        QPainterPath margins;
        margins.addRect(paper);
        margins.addRect(paper_.Printable);
        g.FillPath(gp::Brush::Solid(0xFFE4E4E4), margins);
        for (const QPointF& p : positions_)
            DrawPrintedVersion(g, body_, nullptr, p + paper_.Printable.topLeft(), TFaceStyle::fsBody);
        if (current_ >= 0) {
            QPainterPath outline;
            // The current label is outlined by its clipper shape, or by its bounding rectangle
            // when that shape is empty.
            body_.AddClipperPath(outline);
            if (outline.isEmpty())
                outline.addRect(QRectF(0, 0, body_.Width, body_.Height));
            const QPointF at = positions_[std::size_t(current_)] + paper_.Printable.topLeft();
            // 2.5/s millimetres come out as 2.5 pixels at any scale.
            g.DrawPath(gp::Pen(0xFF2A6FD6, float(2.5 / s)), outline.translated(at));
        }
    }
    // Restored first, so the numbers are drawn in widget pixels through ToWidget.
    painter.restore();
    painter.setPen(palette().color(QPalette::WindowText));
    for (std::size_t i = 0; i < positions_.size(); ++i) {
        // The numbers count from 1, like the table's row headers, each centred in a 40 x 20 pixel
        // box over its label.
        const QPointF centre = ToWidget(positions_[i] + QPointF(body_.Width / 2, body_.Height / 2));
        painter.drawText(QRectF(centre - QPointF(20, 10), QSizeF(40, 20)), Qt::AlignCenter,
                         QString::number(i + 1));
    }
}

// Only a left press on a label starts a drag; grab_ keeps where in the label it was held, so the
// label does not jump to the pointer.
void TSheetPicture::mousePressEvent(QMouseEvent* Event) {
    if (Event->button() != Qt::LeftButton)
        return;
    const QPointF at = ToSheet(Event->position());
    const int i = LabelAt(at);
    if (i < 0)
        return;
    dragging_ = i;
    grab_ = at - positions_[std::size_t(i)];
    setCursor(Qt::ClosedHandCursor);
    if (i != current_) {
        SetCurrent(i);
        emit CurrentChanged(i);
    }
}

void TSheetPicture::mouseMoveEvent(QMouseEvent* Event) {
    if (dragging_ < 0)
        return;
    // New top-left corner is the pointer less the grab offset, rounded to tenths; an unchanged
    // result neither repaints nor emits.
    const QPointF p = Tenths(ToSheet(Event->position()) - grab_);
    if (p == positions_[std::size_t(dragging_)])
        return;
    positions_[std::size_t(dragging_)] = p;
    update();
    emit PositionMoved(dragging_, p);
}

void TSheetPicture::mouseReleaseEvent(QMouseEvent* Event) {
    if (Event->button() == Qt::LeftButton && dragging_ >= 0) {
        // The release point is applied as a last move before the drag ends.
        mouseMoveEvent(Event);
        dragging_ = -1;
        setCursor(Qt::OpenHandCursor);
    }
}

// ---- The dialog ----------------------------------------------------------------------------------

TfmSheetPositions::TfmSheetPositions(const TMediaBody& Body, const TPaper& Paper, QWidget* Parent)
    : QDialog(Parent) {
    setObjectName(QStringLiteral("fmSheetPositions"));
    setWindowTitle(QCoreApplication::translate("Zarvello", "Paper"));
    picture_ = new TSheetPicture(Body, Paper, this);
    // The body's float origins are copied in; Body itself is left alone until Apply.
    std::vector<QPointF> positions;
    for (const TOrigin& o : Body.Origins)
        positions.emplace_back(o.X, o.Y);
    picture_->SetPositions(positions);

    tblPositions_ = new QTableWidget(int(positions.size()), 2, this);
    tblPositions_->setObjectName(QStringLiteral("tblPositions"));
    tblPositions_->setHorizontalHeaderLabels({QCoreApplication::translate("Zarvello", "X (mm)"),
                                              QCoreApplication::translate("Zarvello", "Y (mm)")});
    tblPositions_->setItemDelegate(new TMillimetreDelegate(tblPositions_));
    tblPositions_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblPositions_->setSelectionMode(QAbstractItemView::SingleSelection);
    tblPositions_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Items are made before ShowInTable, which only writes into existing items.
    for (int i = 0; i < int(positions.size()); ++i) {
        tblPositions_->setVerticalHeaderItem(i, new QTableWidgetItem(QString::number(i + 1)));
        for (int c = 0; c < 2; ++c)
            tblPositions_->setItem(i, c, new QTableWidgetItem);
        ShowInTable(i);
    }
    tblPositions_->setMinimumWidth(200);

    auto* info = new QLabel(QCoreApplication::translate(
                                "Zarvello", "%1 positions on %2 x %3 mm paper, measured from the corner of "
                                            "the part the printer prints on. Drag a label or type its "
                                            "place.")
                                .arg(positions.size())
                                .arg(Paper.Size.width(), 0, 'g', 4)
                                .arg(Paper.Size.height(), 0, 'g', 4),
                            this);
    info->setObjectName(QStringLiteral("lblSheet"));
    info->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOk"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* side = new QVBoxLayout;
    side->addWidget(tblPositions_, 1);
    side->addWidget(info);
    auto* row = new QHBoxLayout;
    row->addWidget(picture_, 3);
    row->addLayout(side, 2);
    auto* top = new QVBoxLayout(this);
    top->addLayout(row, 1);
    top->addWidget(buttons);
    resize(640, 520);

    // Builds the row's point from both columns and replaces it in a copy of the picture's
    // positions only when it differs.
    connect(tblPositions_, &QTableWidget::cellChanged, this, [this](int Row, int) {
        const QPointF p(tblPositions_->item(Row, 0)->data(Qt::EditRole).toDouble(),
                        tblPositions_->item(Row, 1)->data(Qt::EditRole).toDouble());
        std::vector<QPointF> all = picture_->Positions();
        if (Row >= 0 && Row < int(all.size()) && all[std::size_t(Row)] != p) {
            all[std::size_t(Row)] = p;
            picture_->SetPositions(all);
        }
    });
    // The new current row, or -1 when there is none, sets or clears the picture's outline.
    connect(tblPositions_, &QTableWidget::currentCellChanged, this,
            [this](int Row) { picture_->SetCurrent(Row); });
    connect(picture_, &TSheetPicture::CurrentChanged, this,
            [this](int Index) { tblPositions_->selectRow(Index); });
    connect(picture_, &TSheetPicture::PositionMoved, this,
            [this](int Index, QPointF) { ShowInTable(Index); });
    // The first position is the one at hand, in the table and on the picture alike.
    if (!positions.empty())
        tblPositions_->setCurrentCell(0, 0);
}

// The blocker keeps cellChanged from running the table handler, which would otherwise write the
// same value back to the picture.
void TfmSheetPositions::ShowInTable(int Index) {
    const std::vector<QPointF>& all = picture_->Positions();
    if (Index < 0 || Index >= int(all.size()))
        return;
    const QSignalBlocker quiet(tblPositions_);
    tblPositions_->item(Index, 0)->setData(Qt::EditRole, all[std::size_t(Index)].x());
    tblPositions_->item(Index, 1)->setData(Qt::EditRole, all[std::size_t(Index)].y());
    tblPositions_->viewport()->update();
}

// Sets one position from outside and shows it in its row; an index out of range does nothing.
void TfmSheetPositions::SetPosition(int Index, QPointF Position) {
    std::vector<QPointF> all = picture_->Positions();
    if (Index < 0 || Index >= int(all.size()))
        return;
    all[std::size_t(Index)] = Position;
    picture_->SetPositions(all);
    ShowInTable(Index);
}

// Copies positions as floats only as far as both lists reach, and reports true only when some
// origin differs after that conversion.
bool TfmSheetPositions::Apply(TMediaBody& Body) const {
    const std::vector<QPointF>& all = picture_->Positions();
    bool changed = false;
    for (std::size_t i = 0; i < all.size() && i < Body.Origins.size(); ++i) {
        const TOrigin o{float(all[i].x()), float(all[i].y())};
        if (o.X != Body.Origins[i].X || o.Y != Body.Origins[i].Y) {
            Body.Origins[i] = o;
            changed = true;
        }
    }
    return changed;
}

bool ExecuteSheetPositions(QWidget* Parent, TMediaBody& Body) {
    // The picture uses the paper of the program's printer; the body changes only when OK is
    // pressed, and the result is true only if some origin changed.
    TfmSheetPositions dialog(Body, PrinterPaper(AppPrinter()), Parent);
    return dialog.exec() == QDialog::Accepted && dialog.Apply(Body);
}
