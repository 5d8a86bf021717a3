/*
 * Builds a flat list model of stock products from a catalogue. Each rebuild runs the catalogue's
 * search with the filter words and puts the leading run of own-stock products under one heading.
 * The rest are grouped either by brand in search order or by kind in enum order, with heading rows
 * between groups. Heading rows carry product -1, are bold and shaded, and cannot be selected.
 * rowOf_ maps each catalogue index back to its row. A separate widget draws the body's labels at
 * their origins on a scaled sheet.
 */
#include "wizard/StockList.h"

#include "base/Graphics.h"
#include "document/oMediaBody.h"
#include "stock/StockCatalogue.h"
#include "wizard/WizardUtils.h"

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace {
const QString& OwnHeading() {
    // Static, so the heading is translated once, on first use, and every rebuild shares it.
    static const QString heading = QCoreApplication::translate("Zarvello", "Zarvello stock");
    return heading;
}
} // namespace

const TStockCatalogue& CurrentStockCatalogue() {
    return SharedStockCatalogue(
        TStockCatalogue::DefaultSources(ProgramFolder() + u'/' + QString::fromLatin1(LabelsFolder)));
}

TStockListModel::TStockListModel(QObject* parent) : QAbstractListModel(parent) {}

void TStockListModel::SetCatalogue(const TStockCatalogue* Catalogue) {
    catalogue_ = Catalogue;
    Rebuild();
}

void TStockListModel::SetFilter(const QString& Words) {
    // The same words again cause no model reset, which would otherwise clear the view's selection.
    if (Words == filter_)
        return;
    filter_ = Words;
    Rebuild();
}

void TStockListModel::SetGrouping(TGrouping Grouping) {
    if (Grouping == grouping_)
        return;
    grouping_ = Grouping;
    Rebuild();
}

int TStockListModel::ProductAt(int Row) const {
    // Heading rows and rows out of range both give -1, so callers can treat them alike as no
    // product.
    return Row >= 0 && Row < int(rows_.size()) ? rows_[std::size_t(Row)].Product : -1;
}

int TStockListModel::RowOf(int Product) const {
    // Products the current search did not find stay at -1, and so do indexes outside the
    // catalogue.
    return Product >= 0 && Product < int(rowOf_.size()) ? rowOf_[std::size_t(Product)] : -1;
}

void TStockListModel::Rebuild() {
    // All rows change inside one reset, so attached views re-read the row count and every item
    // once.
    beginResetModel();
    rows_.clear();
    products_ = 0;
    // Every catalogue index starts at -1; only products that the search returns get a row.
    rowOf_.assign(catalogue_ ? std::size_t(catalogue_->Count()) : 0, -1);
    if (catalogue_) {
        const std::vector<int> found = catalogue_->Search(filter_);
        products_ = int(found.size());
        // The extra 64 only leaves room for heading rows; rows_ still grows past it if needed.
        rows_.reserve(found.size() + 64);
        const auto add = [&](int Product) {
            // The index is taken before the push, so it is the new row's position.
            rowOf_[std::size_t(Product)] = int(rows_.size());
            rows_.push_back({Product, {}});
        };
        // Our own stock leads; the catalogue lists it first.
        std::size_t i = 0;
        // The heading is added only when the first found product is own stock, and the loop below
        // takes only the leading run of own products.
        if (i < found.size() && catalogue_->At(found[i]).Own)
            rows_.push_back({-1, OwnHeading()});
        for (; i < found.size() && catalogue_->At(found[i]).Own; ++i)
            add(found[i]);
        if (grouping_ == sgBrand) {
            QString brand;
            for (; i < found.size(); ++i) {
                const TStockProduct& p = catalogue_->At(found[i]);
                // A new heading starts whenever the brand differs from the previous one, ignoring
                // case, and keeps the spelling it first met. With brands A, a, B, A in search
                // order, the headings are A, B, A.
                if (p.Brand.compare(brand, Qt::CaseInsensitive) != 0) {
                    brand = p.Brand;
                    rows_.push_back({-1, brand});
                }
                add(found[i]);
            }
        } else {
            // There is one bucket for each kind value up to skOther, so groups come out in enum
            // order, empty kinds are skipped, and products keep their search order within a kind.
            std::vector<std::vector<int>> kinds(std::size_t(skOther) + 1);
            for (; i < found.size(); ++i)
                kinds[std::size_t(catalogue_->At(found[i]).Kind)].push_back(found[i]);
            for (std::size_t k = 0; k < kinds.size(); ++k) {
                if (kinds[k].empty())
                    continue;
                rows_.push_back({-1, KindName(TStockKind(k))});
                for (int product : kinds[k])
                    add(product);
            }
        }
    }
    endResetModel();
}

int TStockListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant TStockListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(rows_.size()) || !catalogue_)
        return {};
    const TRow& row = rows_[std::size_t(index.row())];
    // Headings use the bold application font on the alternate base brush, with the normal text
    // brush.
    if (row.Product < 0) {
        switch (role) {
        case Qt::DisplayRole:
            return row.Heading;
        case Qt::FontRole: {
            QFont bold = QGuiApplication::font();
            bold.setBold(true);
            return bold;
        }
        case Qt::BackgroundRole:
            return QGuiApplication::palette().brush(QPalette::AlternateBase);
        case Qt::ForegroundRole:
            return QGuiApplication::palette().brush(QPalette::Text);
        default:
            return {};
        }
    }
    const TStockProduct& p = catalogue_->At(row.Product);
    if (role == Qt::DisplayRole) {
        if (p.Own)
            return p.Part;
        // Under a brand heading the part alone is shown, and grouped by kind the full key; a
        // description follows after an em dash.
        const QString name = grouping_ == sgBrand ? p.Part : p.Key();
        return p.Description.isEmpty() ? name : name + QStringLiteral(" \u2014 ") + p.Description;
    }
    // Own products show their body file as the tooltip, others their name.
    if (role == Qt::ToolTipRole)
        return p.Own ? p.BodyFile : p.Name();
    return {};
}

Qt::ItemFlags TStockListModel::flags(const QModelIndex& index) const {
    // Headings get no flags, so they can be neither enabled nor selected.
    if (ProductAt(index.row()) < 0)
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

// ------------------------------------------------------------------------------------------------

TSheetPreview::TSheetPreview(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pwSheet"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(120, 120);
}

void TSheetPreview::Show(const TMediaBody* Body) {
    body_ = Body;
    update();
}

QSizeF TSheetPreview::SheetSize() const {
    if (!body_)
        return {};
    // A known paper size is used as it is.
    if (body_->PaperWidth > 0 && body_->PaperHeight > 0)
        return {body_->PaperWidth, body_->PaperHeight};
    // A roll, or paper not known: as far as the labels go, with the margin they start with.
    double right = body_->Width, bottom = body_->Height, left = 0, top = 0;
    // Right and bottom reach the far edge of each label, and left and top drop below zero only for
    // negative origins.
    for (const TOrigin& o : body_->Origins) {
        right = std::max(right, double(o.X) + body_->Width);
        bottom = std::max(bottom, double(o.Y) + body_->Height);
        left = std::min(left, double(o.X));
        top = std::min(top, double(o.Y));
    }
    // A known paper width still widens the sheet when only the height is missing.
    if (body_->PaperWidth > 0)
        right = std::max(right, double(body_->PaperWidth));
    // The first origin's offset is added again as the far margin. For a 50x30 body at one origin
    // (5, 5), right becomes 55 and then 60 wide, and bottom 35 and then 40 high.
    const double marginX = body_->OriginCount() ? std::max(0.0, double(body_->Origins.front().X)) : 0;
    const double marginY = body_->OriginCount() ? std::max(0.0, double(body_->Origins.front().Y)) : 0;
    return {right + marginX - left, bottom + marginY - top};
}

double TSheetPreview::Scale() const {
    const QSizeF sheet = SheetSize();
    // The negated test also rejects NaN, and the zero result tells paintEvent there is nothing to
    // draw.
    if (!(sheet.width() > 0 && sheet.height() > 0))
        return 0;
    // Six pixels stay free on each side, and the smaller ratio makes the whole sheet fit.
    return std::min((width() - 12) / sheet.width(), (height() - 12) / sheet.height());
}

QPointF TSheetPreview::PixelOf(QPointF Mm) const {
    const QSizeF sheet = SheetSize();
    const double k = Scale();
    // Centres the scaled sheet in the widget, and then scales the millimetres from that corner.
    const QPointF corner((width() - sheet.width() * k) / 2, (height() - sheet.height() * k) / 2);
    return corner + Mm * k;
}

void TSheetPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Mid));
    const double k = Scale();
    if (!body_ || !(k > 0))
        return;
    const QSizeF sheet = SheetSize();
    const QPointF corner = PixelOf({0, 0});
    const QRectF paper(corner, sheet * k);
    // A translucent black copy two pixels down and right acts as a shadow.
    painter.fillRect(paper.translated(2, 2), QColor(0, 0, 0, 60));
    painter.fillRect(paper, Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    // Labels that reach past the paper are cut off at its edge.
    painter.setClipRect(paper);
    QPainterPath outline = gp::NewPath();
    body_->AddClipperPath(outline);
    // Odd-even filling leaves inner contours, such as holes, unpainted.
    outline.setFillRule(Qt::OddEvenFill);
    const QColor face(0xE6, 0xEE, 0xF8);
    const QColor edge(0x50, 0x60, 0x78);
    QPen pen(edge, 0);
    // A cosmetic zero-width pen stays one pixel thin despite the scale applied below.
    pen.setCosmetic(true);
    for (const TOrigin& o : body_->Origins) {
        painter.save();
        // The one outline in millimetres is reused at each origin; only the painter is moved and
        // scaled by k.
        painter.translate(corner + QPointF(o.X, o.Y) * k);
        painter.scale(k, k);
        painter.fillPath(outline, face);
        painter.setPen(pen);
        painter.drawPath(outline);
        painter.restore();
    }
}
