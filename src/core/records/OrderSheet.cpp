/*
 * Fills and edits the order sheet, a copy of chosen inventory items in InventoryOrder. build()
 * replaces the copy, and rows(), pars(), setCovers() and note() then work on it until the next
 * build. Typed orders and counts go back through save(), which writes the items and the sheet
 * together and finds cells whose item was changed since they were shown; clearOrders() empties
 * orders in both tables too.
 */
#include "records/OrderSheet.h"

#include "format/NumberText.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "store/Statement.h"
#include "store/Transaction.h"

namespace pantrio::OrderSheet {

namespace {

// The sheet's columns as copied from the items: names for the purveyor and unit keys, the key itself
// where the row it names is gone. A file kitchen may hold an empty text in a key column; compared
// as text, that test means the same on the server, whose key columns hold numbers only.
QString copiedColumn(const QString& field) {
    // Null, 0 and an empty text all mean no purveyor and become an empty text, so such items sort
    // and group together. A key 7 without its row is copied as "7".
    if (field == QStringLiteral("Purveyor_ID"))
        return QStringLiteral(
            "CASE WHEN Purveyor_ID IS NULL OR Purveyor_ID = 0 OR CAST(Purveyor_ID AS TEXT) = '' THEN '' "
            "ELSE ifnull((SELECT Name FROM Purveyor WHERE ID_Purveyor = Purveyor_ID), "
            "CAST(Purveyor_ID AS TEXT)) END");
    if (field == QStringLiteral("Conversion_ID"))
        return QStringLiteral(
            "CASE WHEN Conversion_ID IS NULL OR CAST(Conversion_ID AS TEXT) = '' THEN CAST(Conversion_ID AS "
            "TEXT) "
            "ELSE ifnull((SELECT Unit FROM Conversion WHERE ID_Conversion = Conversion_ID), "
            "CAST(Conversion_ID AS TEXT)) END");
    return field;
}

int compareText(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive);
}

// Orders that are numbers come in their order of size, before any that are not.
int compareOrders(const QString& a, const QString& b) {
    const std::optional<double> x = NumberText::parse(a);
    const std::optional<double> y = NumberText::parse(b);
    if (x && y)
        return *x < *y ? -1 : (*x > *y ? 1 : 0);
    // Exactly one of the two is a number here. Blank goes before it and other text after, so the
    // full order is "", "2", "10", "1 case".
    if (x != y)
        return a.trimmed().isEmpty() ? -1 : (b.trimmed().isEmpty() ? 1 : (x ? -1 : 1));
    return compareText(a, b);
}

// Null and an empty or blank text are one order; a count is compared as the number it is.
bool sameValue(OrderField field, const QVariant& a, const QVariant& b) {
    if (field == OrderField::Order)
        return a.toString().trimmed() == b.toString().trimmed();
    // No count differs from a count of 0.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a.toDouble() == b.toDouble();
}

} // namespace

void build(Database& db, const QString& statement, const QString& sortOrder) {
    QStringList fields;
    QStringList copied;
    for (const Schema::Field& field : Schema::kitchenTable(QStringLiteral("Inventory")).fields) {
        fields << field.name;
        copied << copiedColumn(field.name);
    }
    // Emptying and refilling are one transaction, so a statement that fails does not cost the old
    // sheet.
    Transaction change(db);
    db.exec(QStringLiteral("DELETE FROM InventoryOrder"));
    // `statement` must give each Inventory field and Total. Rows go in by `sortOrder`, and rows()
    // gets that order back through rowid. All four texts are put in by one arg() call, so a "%1"
    // inside the statement stays as it is.
    db.exec(QStringLiteral("INSERT INTO InventoryOrder (%1, Total) SELECT %2, Total FROM (%3) ORDER BY %4")
                .arg(fields.join(", "), copied.join(", "), statement, sortOrder));
    change.commit();
}

QList<OrderRow> rows(Database& db, OrderSort sort) {
    // The columns stand in the order of OrderRow's fields, which are filled by position.
    Statement query =
        db.prepare("SELECT ID_Inventory, Name, Par, Conversion_ID, OrderAmount, Section, Purveyor_ID, "
                   "Price, Note, StockNo, Count FROM InventoryOrder ORDER BY rowid");
    QList<OrderRow> found;
    while (query.step())
        found.append({query.integer(0), query.text(1), query.optionalReal(2), query.text(3), query.text(4),
                      query.text(5), query.text(6), query.optionalReal(7), query.text(8), query.text(9),
                      query.optionalReal(10)});
    sortRows(found, sort);
    return found;
}

void sortRows(QList<OrderRow>& rows, OrderSort sort) {
    std::stable_sort(rows.begin(), rows.end(), [sort](const OrderRow& a, const OrderRow& b) {
        const QList<int> keys = [&]() -> QList<int> {
            switch (sort) {
            case OrderSort::Name:
                return {compareText(a.name, b.name)};
            case OrderSort::Order:
                return {compareOrders(a.order, b.order), compareText(a.section, b.section),
                        compareText(a.name, b.name)};
            case OrderSort::Section:
                return {compareText(a.section, b.section), compareText(a.name, b.name)};
            case OrderSort::Purveyor:
                break;
            }
            return {compareText(a.purveyor, b.purveyor), compareText(a.section, b.section),
                    compareText(a.name, b.name)};
        }();
        for (int key : keys)
            if (key != 0)
                return key < 0;
        // Equal in every key: the stable sort leaves such rows in the order they came.
        return false;
    });
}

void setCovers(Database& db, double covers) {
    // With 80 covers, ParInventory 6, ParProduct 2 and ParPercent 50 give 6 / 2 * 50 / 100 = 1.5
    // and a Par of 120. A Null or zero ParProduct rules that way out and ParMultiple is used
    // instead, 0.25 giving 20. Rows with neither keep their Par, as the WHERE clause passes them
    // over.
    db.prepare("UPDATE InventoryOrder SET Par = ? * CASE "
               "WHEN ParInventory IS NOT NULL AND ParPercent IS NOT NULL AND ifnull(ParProduct, 0) <> 0 "
               "THEN ParInventory / ParProduct * ParPercent / 100.0 "
               "ELSE CAST(ParMultiple AS REAL) END "
               "WHERE (ParMultiple IS NOT NULL AND ParMultiple <> '') OR "
               "(ParInventory IS NOT NULL AND ParPercent IS NOT NULL AND ifnull(ParProduct, 0) <> 0)")
        .bindAll({covers})
        .execute();
}

QHash<qint64, std::optional<double>> pars(Database& db) {
    Statement rows = db.prepare("SELECT ID_Inventory, Par FROM InventoryOrder");
    QHash<qint64, std::optional<double>> found;
    while (rows.step())
        found.insert(rows.integer(0), rows.optionalReal(1));
    return found;
}

QList<OrderCell> save(Database& db, const QList<OrderEdit>& edits, ChangedElsewhere changed) {
    // The typed cells go into a keyed scratch table first, so that the items are read and both tables
    // written in one pass each: row by row, the unkeyed sheet would be searched once per line.
    Transaction change(db);
    db.exec("CREATE TEMP TABLE IF NOT EXISTS OrderCell (ID INTEGER, Field INTEGER, OrderAmount TEXT, Count "
            "REAL, PRIMARY KEY (ID, Field))");
    // A temp table lasts as long as the connection, so it may be there from an earlier call.
    db.exec("DELETE FROM temp.OrderCell");
    // A cell typed twice in `edits` keeps its last value, and `shown` below likewise.
    Statement insert = db.prepare("INSERT INTO temp.OrderCell (ID, Field, OrderAmount, Count) VALUES (?, ?, "
                                  "?, ?) ON CONFLICT (ID, Field) "
                                  "DO UPDATE SET OrderAmount = excluded.OrderAmount, Count = excluded.Count");
    QHash<std::pair<qint64, int>, QVariant> shown;
    for (const OrderEdit& edit : edits) {
        const bool order = edit.typed.field == OrderField::Order;
        insert.reset();
        insert.bindAll({edit.typed.key, int(edit.typed.field), order ? edit.typed.value : QVariant(),
                        order ? QVariant() : edit.typed.value});
        insert.execute();
        shown.insert({edit.typed.key, int(edit.typed.field)}, edit.shown);
    }

    QList<OrderCell> elsewhere;
    // An edit for an item that no longer exists finds no row in this join, so it is not reported
    // as changed elsewhere.
    Statement stored =
        db.prepare("SELECT Edit.ID, Edit.Field, Inventory.OrderAmount, Inventory.Count FROM "
                   "temp.OrderCell AS Edit JOIN Inventory ON Inventory.ID_Inventory = Edit.ID");
    while (stored.step()) {
        const OrderField field = OrderField(stored.integer(1));
        const QVariant now = stored.value(field == OrderField::Order ? 2 : 3);
        // What counts is the value shown, not the one typed: shown 4, typed 6 and stored 5 is a
        // change made elsewhere, stored 4 is not.
        if (!sameValue(field, now, shown.value({stored.integer(0), int(field)})))
            elsewhere.append({stored.integer(0), field, now});
    }
    // Leaves before commit(), so nothing typed is written, and the caller gets the cells to decide
    // on.
    if (!elsewhere.isEmpty() && changed == ChangedElsewhere::Refuse)
        return elsewhere;
    // The stored values replace the typed ones in the scratch table, so the same UPDATEs bring the
    // sheet up to date with them. With any other choice that gets this far, the typed values win.
    if (changed == ChangedElsewhere::TakeStored) {
        Statement take = db.prepare("UPDATE temp.OrderCell SET OrderAmount = ?, Count = ? WHERE ID = ? AND "
                                    "Field = ?");
        for (const OrderCell& cell : elsewhere) {
            const bool order = cell.field == OrderField::Order;
            take.reset();
            take.bindAll({order ? cell.value : QVariant(), order ? QVariant() : cell.value, cell.key,
                          int(cell.field)});
            take.execute();
        }
    }
    // An order is kept as its text, an empty one as an empty text; a count as a number or Null.
    for (const QString& table : {QStringLiteral("Inventory"), QStringLiteral("InventoryOrder")})
        for (const auto& [field, column, value] :
             {std::tuple{OrderField::Order, "OrderAmount", "ifnull(OrderAmount, '')"},
              std::tuple{OrderField::Count, "Count", "Count"}})
            db.exec(QStringLiteral("UPDATE %1 SET %2 = (SELECT %3 FROM temp.OrderCell WHERE ID = "
                                   "%1.ID_Inventory AND Field = %4) WHERE ID_Inventory IN (SELECT ID FROM "
                                   "temp.OrderCell WHERE Field = %4)")
                        .arg(table, column, value)
                        .arg(int(field)));
    db.exec("DELETE FROM temp.OrderCell");
    change.commit();
    // This can hold cells after a write too, when stored values were taken or written over.
    return elsewhere;
}

void clearOrders(Database& db, const QList<qint64>& items) {
    QStringList keys;
    for (qint64 item : items)
        keys << QString::number(item);
    // IN (NULL) matches no row, so an empty list clears nothing. The keys are numbers, which is
    // why they can be joined into the SQL.
    const QString shown = keys.isEmpty() ? QStringLiteral("NULL") : keys.join(QLatin1Char(','));
    Transaction change(db);
    for (const QString& table : {QStringLiteral("Inventory"), QStringLiteral("InventoryOrder")})
        db.exec(
            QStringLiteral("UPDATE %1 SET OrderAmount = NULL WHERE ID_Inventory IN (%2)").arg(table, shown));
    change.commit();
}

QString note(Database& db) {
    // The unit is the item's own, not the sheet's copy, which holds a dangling key as its text.
    Statement rows = db.prepare("SELECT Purveyor_ID, OrderAmount, Name, (SELECT Unit FROM Inventory JOIN "
                                "Conversion ON ID_Conversion = Inventory.Conversion_ID WHERE "
                                "Inventory.ID_Inventory = InventoryOrder.ID_Inventory) FROM InventoryOrder "
                                "ORDER BY Purveyor_ID, Name");
    QString text;
    // Has no value until the first heading, so that items with an empty purveyor text get one as
    // well.
    std::optional<QString> purveyor;
    while (rows.step()) {
        const QString amount = rows.text(1).trimmed();
        const std::optional<double> number = NumberText::parse(amount);
        // Skipped before the heading is written, so a purveyor with nothing to order does not
        // appear.
        if (amount.isEmpty() || (number && *number == 0))
            continue;
        if (purveyor != rows.text(0)) {
            purveyor = rows.text(0);
            text += QStringLiteral("\n") + *purveyor + QStringLiteral("\n");
        }
        // "3" alone does not say 3 of what; an amount typed with its unit ("1 case") keeps it.
        const QString unit = number && !rows.text(3).isEmpty() ? ' ' + rows.text(3) : QString();
        // Order "3", unit "case" and item "Butter" give "     3 case     Butter".
        text += QStringLiteral("     ") + amount + unit + QStringLiteral("     ") + rows.text(2) +
                QStringLiteral("\n");
    }
    return text;
}

std::optional<int> find(const QList<OrderRow>& rows, const QString& text, int after) {
    // Starts below `after`, so -1 searches from the top, and does not go round to the beginning at
    // the end.
    for (int i = after + 1; i < rows.size(); ++i)
        if (rows[i].name.contains(text, Qt::CaseInsensitive))
            return i;
    return std::nullopt;
}

std::optional<QString> raised(const QString& order) {
    // Blank becomes "1" and "4" becomes "5"; an order with words, such as "1 case", has no next
    // value and is left to the caller.
    if (order.trimmed().isEmpty())
        return QStringLiteral("1");
    const std::optional<double> number = NumberText::parse(order);
    if (!number)
        return std::nullopt;
    return NumberText::plain(*number + 1);
}

} // namespace pantrio::OrderSheet
