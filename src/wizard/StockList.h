// What the label dialog and the stock editor show of the label stock catalogue: the list of
// products, filtered by words and grouped under headings, and the picture of a whole sheet.
#pragma once

#include <QAbstractListModel>
#include <QWidget>

#include <vector>

class TMediaBody;
class TStockCatalogue;

// The catalogue the dialogs show: the database, the user's folder and our own bodies beside the
// program (read again when their files changed).
const TStockCatalogue& CurrentStockCatalogue();

// One row per heading and per product. Headings (a brand, or a kind of stock) can be neither
// chosen nor selected; our own stock comes first under either grouping.
class TStockListModel : public QAbstractListModel {
    Q_OBJECT
  public:
    enum TGrouping { sgBrand = 0, sgKind = 1 };

    explicit TStockListModel(QObject* parent = nullptr);

    // Shows Catalogue (not owned), or nothing; the filter and the grouping stay.
    void SetCatalogue(const TStockCatalogue* Catalogue);
    // Keeps the products holding every word of Words (see TStockCatalogue::Search).
    void SetFilter(const QString& Words);
    void SetGrouping(TGrouping Grouping);
    TGrouping Grouping() const { return grouping_; }
    const QString& Filter() const { return filter_; }

    // The catalogue index of the product at Row, or -1 for a heading.
    int ProductAt(int Row) const;
    // The row of a catalogue product, or -1 while it is filtered out.
    int RowOf(int Product) const;
    // Products shown (headings not counted).
    int ProductCount() const { return products_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    struct TRow {
        int Product = -1; // -1: a heading
        QString Heading;
    };
    void Rebuild();

    const TStockCatalogue* catalogue_ = nullptr;
    QString filter_;
    TGrouping grouping_ = sgBrand;
    std::vector<TRow> rows_;
    std::vector<int> rowOf_; // by product
    int products_ = 0;
};

// The paper of a body's sheet with a label at each of its print origins, fitted into the widget.
// A body that does not know its paper shows the area its labels cover.
class TSheetPreview : public QWidget {
    Q_OBJECT
  public:
    explicit TSheetPreview(QWidget* parent = nullptr);
    // Body is not owned and must outlive the showing (Show(nullptr) before freeing it).
    void Show(const TMediaBody* Body);
    const TMediaBody* Body() const { return body_; }
    // Millimetres of the sheet shown: the paper, or the labels' extent.
    QSizeF SheetSize() const;
    // The widget's pixel of a point of the sheet (millimetres from its top-left corner).
    QPointF PixelOf(QPointF Mm) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    double Scale() const;
    const TMediaBody* body_ = nullptr;
};
