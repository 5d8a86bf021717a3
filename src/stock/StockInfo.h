// The label stock catalogue as text and JSON, and the `stock` commands of zarvello-batch.
#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <functional>

class TStockCatalogue;

// Everything about one product: brand, part, kind, shape, label size, count per sheet, paper;
// with its print origins (millimetres from the paper's top-left corner) when WithOrigins is set.
// Our own bodies are read for it; one that cannot be read has "Error" in place of the values.
QJsonObject StockProductJson(const TStockCatalogue& Catalogue, int Index, bool WithOrigins);
// "Avery 5160 — Address Labels: rectangle, 30 per sheet, 66.68 × 25.4 mm, US Letter (…)".
QString StockProductLine(const TStockCatalogue& Catalogue, int Index);

// `stock list [--search WORDS] [--json]`, `stock show "BRAND PART" [--json]` and
// `stock body "BRAND PART" -o FILE.zvt` (Args start after "stock"). OwnFolder holds our own body
// files. Returns the exit code of zarvello-batch: 0 done, 1 bad arguments or no such product, 2 a
// body file of ours that cannot be read, 3 the output cannot be written.
using TPrintText = std::function<void(const QString&)>;
int RunStockCommand(const QStringList& Args, const QString& OwnFolder, const TPrintText& Out,
                    const TPrintText& Err);

// The lines zarvello-batch --help shows for the stock commands.
extern const char* const kStockUsage;
