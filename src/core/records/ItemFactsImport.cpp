/*
 * Turns a sheet into rows matched to inventory items, then writes what differs from the stored
 * values. read() checks the cells and notes a row's first fault in `problem`; apply() skips rows
 * with a fault and compares the rest with the database as it is by then. An empty optional means
 * the sheet says nothing on that point, and both described() and apply() pass over it. Nutrients
 * share one index throughout: sheet column, row value and database field.
 */
#include "records/ItemFactsImport.h"

#include "costing/LineCost.h"
#include "costing/RecipePricedItems.h"
#include "costing/SheetItems.h"
#include "format/NumberText.h"
#include "records/Allergens.h"
#include "store/Database.h"
#include "store/InsertRow.h"
#include "store/Statement.h"
#include "store/StoreError.h"
#include "store/Transaction.h"

#include <algorithm>

namespace pantrio {

namespace {

// The figure of a cell; an error text when it holds one outside `least` to `most`.
std::optional<double> figure(const QString& cell, double least, double most, const QString& column,
                             QString& problem) {
    // Blank is no fault: it means no change, and leaves `problem` alone.
    if (cell.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<double> number = NumberText::parse(cell);
    if (!number || *number < least || *number > most) {
        // The first fault of a row stands, be it from the item lookup or an earlier column. The
        // bounds themselves are allowed: a yield of 100 passes, 101 does not.
        if (problem.isEmpty())
            problem = QStringLiteral("%1 \"%2\" is not a number from %3 to %4")
                          .arg(column, cell, NumberText::plain(least), NumberText::plain(most));
        return std::nullopt;
    }
    return number;
}

} // namespace

QList<ItemFactsRow> ItemFactsImport::read(Database& db, const PriceListTable& table) {
    const auto column = [&](const char* name) {
        return SheetItems::column(table.header, QLatin1String(name));
    };
    const int name = column("name"), stock = column("stock"), yield = column("yield_percent"),
              allergens = column("allergens");
    if (name < 0 && stock < 0)
        throw StoreError(
            QStringLiteral("the sheet has neither a name nor a stock column to find its items by"));
    std::array<int, nutrientCount> figures{};
    for (int i = 0; i < nutrientCount; ++i)
        figures[i] = column(nutrients()[i].key);
    const QList<Allergen> known = Allergens::list(db);

    QList<ItemFactsRow> rows;
    table.forEachRow([&](const QStringList& cells, int line) {
        ItemFactsRow row;
        row.line = line;
        const SheetItems::Found found = SheetItems::find(db, cells, name, stock);
        row.itemName = found.item ? found.item->name : found.written;
        row.item = found.item ? found.item->key : 0;
        row.problem = found.problem;
        if (yield >= 0)
            row.yieldPercent =
                figure(cells.value(yield), 1, 100, QStringLiteral("yield_percent"), row.problem);
        // A blank cell leaves the item's allergens as they are, while a cell holding just ";"
        // yields an empty list, which clears them.
        if (allergens >= 0 && !cells.value(allergens).trimmed().isEmpty()) {
            QList<qint64> keys;
            for (const QString& written : cells.value(allergens).split(u';', Qt::SkipEmptyParts)) {
                const auto found = std::find_if(known.begin(), known.end(), [&](const Allergen& a) {
                    return a.name.compare(written.trimmed(), Qt::CaseInsensitive) == 0;
                });
                if (found == known.end()) {
                    if (row.problem.isEmpty())
                        row.problem =
                            QStringLiteral("the kitchen lists no allergen \"%1\"").arg(written.trimmed());
                } else if (!keys.contains(found->key)) {
                    // "Milk; milk" gives one key.
                    keys << found->key;
                }
            }
            // Set even when a name was unknown; apply() passes the row over because of its
            // problem.
            row.allergens = keys;
        }
        // A nutrient whose column is missing stays empty, as if its cells were blank. The first
        // nutrient may reach 900, the others 100.
        for (int i = 0; i < nutrientCount; ++i)
            if (figures[i] >= 0)
                row.nutrients[i] = figure(cells.value(figures[i]), 0, i == 0 ? 900 : 100,
                                          QLatin1String(nutrients()[i].key), row.problem);
        rows.append(row);
    });
    return rows;
}

QString ItemFactsRow::described(const QList<QPair<qint64, QString>>& allergenNames) const {
    QStringList said;
    if (yieldPercent)
        said << QStringLiteral("yield %1%").arg(NumberText::plain(*yieldPercent));
    if (allergens) {
        // Names follow the order of `allergenNames`, not of the row's keys.
        QStringList names;
        for (const auto& [key, allergen] : allergenNames)
            if (allergens->contains(key))
                names << allergen;
        said << QStringLiteral("allergens ") + (names.isEmpty() ? QStringLiteral("none") : names.join(u';'));
    }
    if (std::any_of(nutrients.begin(), nutrients.end(), [](const auto& n) { return n.has_value(); }))
        said << QStringLiteral("nutrition");
    return said.isEmpty() ? QStringLiteral("nothing to change") : said.join(QStringLiteral(", "));
}

int ItemFactsImport::apply(Database& db, const QList<ItemFactsRow>& rows) {
    Transaction change(db);
    // Column 0 is the yield and column 1 + i is nutrient i, as the comparisons below read them.
    QString columns = QStringLiteral("YieldPercent");
    for (const Nutrient& n : nutrients())
        columns += QStringLiteral(", ") + QLatin1String(n.column);
    Statement current =
        db.prepare(QStringLiteral("SELECT %1 FROM Inventory WHERE ID_Inventory = ?").arg(columns));
    bool yields = false;
    QSet<qint64> changed;
    // Each row is compared after the ones before it are written, so where two rows give the same
    // figure of one item, the later wins.
    for (const ItemFactsRow& row : rows) {
        if (!row.problem.isEmpty())
            continue;
        current.reset();
        current.bind(1, row.item);
        if (!current.step())
            continue; // gone since the sheet was read
        FieldValues values;
        // A stored Null differs from any figure and is filled; 80 over a stored 80 adds nothing to
        // `values`.
        if (row.yieldPercent && current.optionalReal(0) != row.yieldPercent) {
            values.append({"YieldPercent", *row.yieldPercent});
            yields = true;
        }
        for (int i = 0; i < nutrientCount; ++i)
            if (row.nutrients[i] && current.optionalReal(1 + i) != row.nutrients[i])
                values.append({QLatin1String(nutrients()[i].column), *row.nutrients[i]});
        if (!values.isEmpty()) {
            updateRow(db, QStringLiteral("Inventory"), row.item, values);
            changed.insert(row.item);
        }
        if (row.allergens) {
            // Compared as sets: order and repeats do not count as a change, so {5, 2} over stored
            // {2, 5} writes nothing.
            QList<qint64> before = Allergens::ofItem(db, row.item), after = *row.allergens;
            std::sort(before.begin(), before.end());
            std::sort(after.begin(), after.end());
            after.erase(std::unique(after.begin(), after.end()), after.end());
            if (before != after) {
                Allergens::setForItem(db, row.item, *row.allergens);
                changed.insert(row.item);
            }
        }
    }
    // A yield changes what the lines of its item cost.
    if (yields)
        RecipePricedItems::markStale(db);
    change.commit();
    // A set, so an item with both a new yield and new allergens, or on two rows, counts once.
    return int(changed.size());
}

} // namespace pantrio
