/*
 * Ties a row of an outside sheet to one inventory item and brings its quantity into the unit that
 * item is priced in. find supplies the item with its factor and price unit, which inPriceUnits
 * then converts by. Both report a row they cannot use as a problem text beside an empty optional.
 */
#include "costing/SheetItems.h"

#include "costing/LineCost.h"
#include "store/Database.h"
#include "store/Statement.h"

namespace pantrio::SheetItems {

int column(const QStringList& header, const QString& heading) {
    for (qsizetype i = 0; i < header.size(); ++i)
        if (header[i].trimmed().compare(heading, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

Found find(Database& db, const QStringList& cells, int nameColumn, int stockColumn) {
    // Chosen row by row: a blank stock cell falls back to the name even when the sheet has a stock
    // column.
    const bool byStock = stockColumn >= 0 && !cells.value(stockColumn).trimmed().isEmpty();
    Found found;
    found.written = (byStock ? cells.value(stockColumn) : cells.value(nameColumn)).trimmed();
    // Two rows are enough to tell a unique match from an ambiguous one. The left join keeps items
    // without a price unit, which inPriceUnits refuses later.
    Statement items = db.prepare(
        QStringLiteral(
            "SELECT Inventory.ID_Inventory, Inventory.Name, Inventory.ConversionItem_ID, Conversion.Unit, "
            "Conversion.Multiple, Inventory.Price FROM Inventory LEFT JOIN Conversion ON "
            "Conversion.ID_Conversion = Inventory.Conversion_ID WHERE Inventory.%1 = ? "
            "ORDER BY Inventory.ID_Inventory LIMIT 2")
            .arg(byStock ? QStringLiteral("StockNo") : QStringLiteral("Name")));
    items.bind(1, found.written);
    int answers = 0;
    while (items.step()) {
        ++answers;
        found.item = SheetItem{items.integer(0), items.text(1),         items.optionalInteger(2),
                               items.text(3),    items.optionalReal(4), items.optionalReal(5)};
    }
    // With two matches the loop has left the second in found.item, so it must be emptied here.
    if (answers != 1) {
        found.item.reset();
        found.problem =
            QStringLiteral("no one item has the %1 \"%2\"")
                .arg(byStock ? QStringLiteral("stock number") : QStringLiteral("name"), found.written);
    }
    return found;
}

InPriceUnits inPriceUnits(const UnitAliases::UnitNames& units, const SheetItem& item, double quantity,
                          const QString& unit) {
    // Tested before the empty unit, because even a bare quantity means nothing without a price
    // unit.
    if (!item.priceMultiple || item.priceUnit.isEmpty())
        return {std::nullopt,
                QStringLiteral("the item has no unit it is priced in, which its quantities are kept in")};
    if (unit.isEmpty())
        return {quantity, {}};
    const std::optional<ConversionUnit> written =
        item.factor ? units.unitOf(*item.factor, unit) : std::nullopt;
    if (!written || !written->multiple)
        return {std::nullopt, QStringLiteral("\"%1\" is not a unit of the item's factor").arg(unit)};
    if (const std::optional<double> converted =
            convertQuantity(quantity, *written->multiple, *item.priceMultiple))
        return {converted, {}};
    return {std::nullopt, QStringLiteral("\"%1\" cannot be converted to %2").arg(unit, item.priceUnit)};
}

} // namespace pantrio::SheetItems
