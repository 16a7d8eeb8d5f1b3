/*
 * Maps rows of the Prep table to PrepItem values and back. Both reading queries share one column
 * list and pass their rows to itemAt, while add and change turn an item into field values through
 * valuesOf. A new field therefore has to go into the column list and both helpers.
 */
#include "records/PrepList.h"

#include "store/Database.h"
#include "store/InsertRow.h"
#include "store/Statement.h"

namespace pantrio::PrepList {

namespace {

// itemAt reads these by position, so the order here and the indexes there change together. Column
// is an SQL keyword, hence the quotes.
const QString columns = QStringLiteral("ID_Prep, Prep, \"Column\", Sort, Category FROM Prep");

PrepItem itemAt(const Statement& row) {
    PrepItem item;
    item.key = row.integer(0);
    item.text = row.text(1);
    // A NULL leaves the optional empty, and valuesOf writes an empty optional back as NULL, so
    // reading and saving an item keeps it.
    if (const std::optional<qint64> column = row.optionalInteger(2))
        item.column = int(*column);
    item.sort = row.optionalReal(3);
    item.category = row.text(4);
    return item;
}

FieldValues valuesOf(const PrepItem& item) {
    return {{"Prep", item.text},
            {"Column", item.column ? QVariant(*item.column) : QVariant()},
            {"Sort", item.sort ? QVariant(*item.sort) : QVariant()},
            {"Category", item.category.isEmpty() ? QVariant() : QVariant(item.category)}};
}

} // namespace

QList<PrepItem> of(Database& db, qint64 recipe) {
    // The key settles ties: two items with sort 2 come in key order.
    Statement rows = db.prepare("SELECT " + columns + " WHERE Recipe_ID = ? ORDER BY Sort, ID_Prep");
    rows.bind(1, recipe);
    QList<PrepItem> items;
    while (rows.step())
        items << itemAt(rows);
    return items;
}

std::optional<PrepItem> read(Database& db, qint64 key) {
    Statement row = db.prepare("SELECT " + columns + " WHERE ID_Prep = ?");
    row.bind(1, key);
    return row.step() ? std::optional(itemAt(row)) : std::nullopt;
}

QStringList categories(Database& db) {
    Statement rows = db.prepare("SELECT Category FROM Prep WHERE Category IS NOT NULL AND Category <> '' "
                                "GROUP BY Category ORDER BY Category");
    QStringList found;
    while (rows.step())
        found << rows.text(0);
    return found;
}

qint64 add(Database& db, qint64 recipe, const PrepItem& item) {
    FieldValues values = valuesOf(item);
    // valuesOf leaves the recipe out, so change never touches it.
    values.append({"Recipe_ID", recipe});
    return insertRow(db, "Prep", values);
}

bool change(Database& db, const PrepItem& item) {
    return updateRow(db, "Prep", item.key, valuesOf(item));
}

void remove(Database& db, qint64 key) {
    db.prepare("DELETE FROM Prep WHERE ID_Prep = ?").bindAll({key}).execute();
}

} // namespace pantrio::PrepList
