#pragma once

#include "costing/PriceListDates.h"
#include "costing/PriceListFile.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace pantrio {

class Database;

// Which column of a point-of-sale export holds each role: the day, the dish (a recipe's name or its
// PLU), the quantity sold and, when the export has it, the revenue. -1 for none.
struct SalesColumns {
    int date = -1;
    int dish = -1;
    int quantity = -1;
    int revenue = -1;
};

// One row of the export held against the kitchen: the recipe it names and what it says was sold, or
// why it cannot be used.
struct SaleRow {
    int line = 0;
    QString dish; // as written
    qint64 recipe = 0;
    QString recipeName;
    QDate date;
    double quantity = 0;
    std::optional<double> revenue;
    QString problem; // empty when the row can be used
};

namespace SalesImport {

// The columns whose headings are the roles' names (date, dish, quantity, revenue) in any case, or
// what points of sale head them with ("Business Date", "Menu Item", "Qty Sold", "Net Sales"...).
SalesColumns proposed(const QStringList& header);
// The columns chosen for the sales before (by their headings) where this header has them, the others
// as proposed; and remembering a choice for the next export. Throw StoreError.
SalesColumns chosen(Database& db, const QStringList& header);
void remember(Database& db, const QStringList& header, const SalesColumns& columns);
// The name of the recipe, other than `except`, that the point of sale knows by `plu` (a PLU names
// one dish); empty when none has it. Throws StoreError.
QString recipeWithPlu(Database& db, const QString& plu, std::optional<qint64> except);
// The role a row cannot do without that has no column: "date", "dish" or "quantity"; empty when
// each has one.
QString missingRole(const SalesColumns& columns);
// Each row as it would be written. Dates are ISO or as price lists write them, in `order` when given,
// else in the order the file's own dates decide, else month first. Throws StoreError when the date,
// the dish or the quantity has no column.
QList<SaleRow> read(Database& db, const PriceListTable& table, const SalesColumns& columns,
                    std::optional<DateOrder> order = std::nullopt);
// Writes the rows that can be used, all at once: what was stored for a dish on a day the rows name
// is replaced, so a day imported twice is counted once. Returns how many rows were written. Throws
// StoreError.
int apply(Database& db, const QList<SaleRow>& rows);

} // namespace SalesImport
} // namespace pantrio
