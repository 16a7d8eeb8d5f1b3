#pragma once

#include "costing/UnitAliases.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace pantrio {

class Database;

// An inventory item as a sheet from outside names it (a product sheet, a count, an invoice),
// with what its figures are kept in.
struct SheetItem {
    qint64 key = 0;
    QString name;
    std::optional<qint64> factor;
    QString priceUnit;
    std::optional<double> priceMultiple;
    std::optional<double> price;
};

namespace SheetItems {

// The column headed `heading`, in any case and with blanks around it; -1 when there is none.
int column(const QStringList& header, const QString& heading);

// The item a row names: by its stock number when the stock column holds one, else by its name.
struct Found {
    QString written; // as the row names it
    std::optional<SheetItem> item;
    QString problem; // when no one item answers
};
// Throws StoreError.
Found find(Database& db, const QStringList& cells, int nameColumn, int stockColumn);

// A quantity the sheet writes in `unit` (a unit of the item's factor by name or alias; empty: the
// item's price unit) in the unit the item is priced in, which its quantities are kept in; or why it
// cannot be: the item has no price unit, the unit is none of its factor's, or it does not convert.
struct InPriceUnits {
    std::optional<double> quantity;
    QString problem;
};
InPriceUnits inPriceUnits(const UnitAliases::UnitNames& units, const SheetItem& item, double quantity,
                          const QString& unit);

} // namespace SheetItems
} // namespace pantrio
