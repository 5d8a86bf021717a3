// The catalogue of label stock: the products of the template database installed with the system,
// the user's own templates in the same format, and our own label body files.
//
// A product that cannot be used (a bad length, an unknown unit or paper, a layout without
// positions or with too many, an equivalent that names nothing or goes in a circle, no label) is
// left out, and so is a whole file that is not well-formed XML; each leaves one warning naming the
// file, the line and the reason, and every other product still loads.
#pragma once

#include "stock/StockTemplate.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TStockCatalogue {
  public:
    // Where products come from. Folders of the database are read in order; the user's folder is
    // read before them, so that a product of the user's own replaces the database's one of the same
    // brand and part.
    struct TSources {
        QStringList DatabaseFolders;
        QString UserFolder;
        QString OwnFolder; // our own label body files (*.zvt)
        bool operator==(const TSources&) const = default;
    };

    // The database's folder: where the system package installs it, unless SetDatabaseFolder named
    // another (tests; an empty Folder goes back to the system's).
    static QString DatabaseFolder();
    static void SetDatabaseFolder(const QString& Folder);
    // $XDG_DATA_HOME/zarvello/templates (~/.local/share/zarvello/templates by default).
    static QString UserFolder();
    // The database, the user's folder and OwnFolder.
    static TSources DefaultSources(const QString& OwnFolder);

    // Reads everything anew. Warnings go to the exception log as well, while it is installed.
    void Load(const TSources& Sources);

    // Our own bodies first (by file name), then the others by brand and part.
    const std::vector<TStockProduct>& Products() const { return products_; }
    const TStockProduct& At(int Index) const { return products_.at(std::size_t(Index)); }
    int Count() const { return int(products_.size()); }
    // One line for every product or file left out: "FILE:LINE: Brand Part: REASON".
    const QStringList& Warnings() const { return warnings_; }
    // Products read from the database's folders (not the user's, not our own).
    int DatabaseCount() const { return databaseCount_; }
    const TSources& Sources() const { return sources_; }

    // The product "Brand Part" (letter case ignored); -1 when there is none.
    int Find(const QString& Key) const;
    // The products whose brand, part, description, categories, kind or paper hold every word of
    // Words (letter case ignored), in catalogue order; every product for no words.
    std::vector<int> Search(QStringView Words) const;
    // The label body of a product. Our own bodies are read from their files here, so this raises
    // the reader's errors for a damaged one.
    std::unique_ptr<TMediaBody> Body(int Index) const;

  private:
    TSources sources_;
    std::vector<TStockProduct> products_;
    void MakeHaystacks() const;

    // Made when first needed (the catalogue lives on the GUI thread).
    mutable QHash<QString, int> byKey_; // lower-case key
    mutable std::vector<QString> haystacks_;
    QStringList warnings_;
    int databaseCount_ = 0;
};

// The paper sizes known without the database, the most common first: A4, US Letter, A5, A6, A3,
// US Legal, US Executive.
std::vector<TStockPaper> CommonStockPapers();

// The catalogue of Sources, read once and kept: it is read again only when a file in one of the
// folders was added, removed or changed since.
const TStockCatalogue& SharedStockCatalogue(const TStockCatalogue::TSources& Sources);
