// The label stock the program ships: one body per kind of label, with its outline, its guides and
// where it sits on its sheet.
#pragma once

#include <QStringList>
#include <memory>

class TMediaBody;

// The names of every stock body; each is also its file name without ".zvt".
QStringList StockNames();
// A new body of the stock Name (one of StockNames()).
std::unique_ptr<TMediaBody> MakeStock(const QString& Name);
