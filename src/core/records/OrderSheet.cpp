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
    if (x != y)
        return a.trimmed().isEmpty() ? -1 : (b.trimmed().isEmpty() ? 1 : (x ? -1 : 1));
    return compareText(a, b);
}

} // namespace

void build(Database& db, const QString& statement, const QString& sortOrder) {
    QStringList fields;
    QStringList copied;
    for (const Schema::Field& field : Schema::kitchenTable(QStringLiteral("Inventory")).fields) {
        fields << field.name;
        copied << copiedColumn(field.name);
    }
    Transaction change(db);
    db.exec(QStringLiteral("DELETE FROM InventoryOrder"));
    db.exec(QStringLiteral("INSERT INTO InventoryOrder (%1, Total) SELECT %2, Total FROM (%3) ORDER BY %4")
                .arg(fields.join(", "), copied.join(", "), statement, sortOrder));
    change.commit();
}

QList<OrderRow> rows(Database& db, OrderSort sort) {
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
        return false;
    });
}

void setCovers(Database& db, double covers) {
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

void save(Database& db, const QList<OrderEdit>& edits) {
    // The edits go into a keyed scratch table first, so that both tables take them in one pass each:
    // row by row, the unkeyed sheet would be searched once per line.
    Transaction change(db);
    db.exec(
        "CREATE TEMP TABLE IF NOT EXISTS OrderEdit (ID INTEGER PRIMARY KEY, OrderAmount TEXT, Count REAL)");
    db.exec("DELETE FROM temp.OrderEdit");
    Statement insert =
        db.prepare("INSERT INTO temp.OrderEdit (ID, OrderAmount, Count) VALUES (?, ?, ?) ON CONFLICT (ID) DO "
                   "UPDATE SET OrderAmount = excluded.OrderAmount, Count = excluded.Count");
    for (const OrderEdit& edit : edits) {
        insert.reset();
        insert.bindAll({edit.key, edit.order, edit.count ? QVariant(*edit.count) : QVariant()});
        insert.execute();
    }
    for (const QString& table : {QStringLiteral("Inventory"), QStringLiteral("InventoryOrder")})
        db.exec(
            QStringLiteral("UPDATE %1 SET OrderAmount = (SELECT OrderAmount FROM temp.OrderEdit WHERE ID = "
                           "%1.ID_Inventory), Count = (SELECT Count FROM temp.OrderEdit WHERE ID = "
                           "%1.ID_Inventory) WHERE ID_Inventory IN (SELECT ID FROM temp.OrderEdit)")
                .arg(table));
    db.exec("DELETE FROM temp.OrderEdit");
    change.commit();
}

void clearOrders(Database& db) {
    Transaction change(db);
    db.exec("UPDATE Inventory SET OrderAmount = NULL WHERE ID_Inventory IN (SELECT ID_Inventory FROM "
            "InventoryOrder)");
    db.exec("UPDATE InventoryOrder SET OrderAmount = NULL");
    change.commit();
}

QString note(Database& db) {
    Statement rows = db.prepare("SELECT Purveyor_ID, OrderAmount, Name FROM InventoryOrder "
                                "ORDER BY Purveyor_ID, Name");
    QString text;
    std::optional<QString> purveyor;
    while (rows.step()) {
        const QString amount = rows.text(1).trimmed();
        const std::optional<double> number = NumberText::parse(amount);
        if (amount.isEmpty() || (number && *number == 0))
            continue;
        if (purveyor != rows.text(0)) {
            purveyor = rows.text(0);
            text += QStringLiteral("\n") + *purveyor + QStringLiteral("\n");
        }
        text +=
            QStringLiteral("     ") + amount + QStringLiteral("     ") + rows.text(2) + QStringLiteral("\n");
    }
    return text;
}

std::optional<int> find(const QList<OrderRow>& rows, const QString& text, int after) {
    for (int i = after + 1; i < rows.size(); ++i)
        if (rows[i].name.contains(text, Qt::CaseInsensitive))
            return i;
    return std::nullopt;
}

std::optional<QString> raised(const QString& order) {
    if (order.trimmed().isEmpty())
        return QStringLiteral("1");
    const std::optional<double> number = NumberText::parse(order);
    if (!number)
        return std::nullopt;
    return NumberText::plain(*number + 1);
}

} // namespace pantrio::OrderSheet
