#include "store/KitchenCopy.h"

#include "store/ChangeHistory.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "store/Statement.h"
#include "store/StoreError.h"
#include "store/Transaction.h"

#include <QStringList>

namespace pantrio::KitchenCopy {

namespace {

// Rows go over in statements of this many, so a large kitchen takes hundreds of round trips to a
// server, not hundreds of thousands; within both engines' limits on parameters.
constexpr int rowsPerInsert = 250;

qint64 rowCount(Database& db, const QString& table) {
    Statement count = db.prepare("SELECT count(*) FROM \"" + table + "\"");
    return count.step() ? count.integer(0) : 0;
}

// Work tables go in the order of their rowid and others by their key; a table without a key is
// sorted by its first column, which is what 1 means in ORDER BY.
QString orderOf(const Schema::Table& table) {
    if (table.isWorkTable)
        return QStringLiteral("rowid");
    for (const Schema::Field& f : table.fields)
        if (f.type == Schema::FieldType::Key)
            return '"' + f.name + '"';
    return QStringLiteral("1");
}

void copyRows(Database& from, Database& to, const Schema::Table& table) {
    QStringList columns;
    for (const Schema::Field& f : table.fields)
        columns << '"' + f.name + '"';
    const QString columnList = columns.join(QStringLiteral(", "));
    const QString oneRow =
        '(' + QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + ')';
    const auto insertOf = [&](int rows) {
        return to.prepare("INSERT INTO \"" + table.name + "\" (" + columnList + ") VALUES " +
                          QStringList(rows, oneRow).join(QStringLiteral(", ")));
    };

    // Columns are named from the schema on both sides, so their order in the source's own table
    // does not matter and each value meets its placeholder.
    Statement rows =
        from.prepare("SELECT " + columnList + " FROM \"" + table.name + "\" ORDER BY " + orderOf(table));
    Statement full = insertOf(rowsPerInsert);
    QList<QVariant> pending;
    // Values lie in `pending` row after row, and parameters count from 1. The reset readies the
    // statement for the next batch, and the cleared list starts it empty.
    const auto flush = [&](Statement& insert) {
        for (int i = 0; i < pending.size(); ++i)
            insert.bind(i + 1, pending[i]);
        insert.execute();
        insert.reset();
        pending.clear();
    };
    const int width = int(columns.size());
    while (rows.step()) {
        for (int c = 0; c < width; ++c)
            pending.append(rows.value(c));
        // `pending` grows by whole rows, so it meets this size exactly. With 4 columns a batch is
        // 1000 values: 600 rows make two full batches and leave 400 values.
        if (pending.size() == width * rowsPerInsert)
            flush(full);
    }
    if (!pending.isEmpty()) {
        // The remainder needs a statement of its own length, since the full one has placeholders
        // for 250 rows: 400 values at 4 columns make one of 100 rows.
        Statement rest = insertOf(int(pending.size()) / width);
        flush(rest);
    }
}

} // namespace

QList<TableRows> copy(Database& from, Database& to) {
    if (to.hasTable(QStringLiteral("Recipe")))
        throw StoreError(QStringLiteral("%1 already holds a kitchen: a kitchen is copied only into an empty "
                                        "database.")
                             .arg(to.path()));
    Transaction change(to);
    Schema::createKitchen(to);
    QList<TableRows> counts;
    for (const Schema::Table& table : Schema::kitchenTables()) {
        // Kitchens made before a table was added lack it, and have no rows of it.
        if (!from.hasTable(table.name))
            continue;
        // The kitchen's own rows, not the ones a new table starts with.
        if (!table.seedRows.isEmpty())
            to.exec(QStringLiteral("DELETE FROM \"%1\"").arg(table.name));
        copyRows(from, to, table);
        const qint64 there = rowCount(from, table.name);
        const qint64 here = rowCount(to, table.name);
        if (here != there)
            throw StoreError(
                QStringLiteral("The copy of %1 holds %2 rows where the kitchen holds %3; nothing was "
                               "copied.")
                    .arg(table.name)
                    .arg(here)
                    .arg(there));
        counts.append({table.name, here});
    }
    Schema::keysFollowRows(to);
    // The copied rows are the kitchen as it was, no change of anyone's: the server records what
    // follows them.
    if (to.isServer())
        ChangeHistory::keep(to);
    change.commit();
    return counts;
}

} // namespace pantrio::KitchenCopy
