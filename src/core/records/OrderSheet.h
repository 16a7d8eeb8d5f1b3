#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace pantrio {

class Database;

// One line of the order sheet, as the grid shows it: the purveyor and unit by name.
struct OrderRow {
    qint64 key = 0; // ID_Inventory
    QString name;
    std::optional<double> par;
    QString unit;
    QString order; // typed freely: "2", "1 case"
    QString section;
    QString purveyor;
    std::optional<double> price;
    QString note;
    QString stockNo;
    std::optional<double> count;
};

enum class OrderSort { Name, Order, Section, Purveyor };

// What was typed on a line of the sheet, to be written back to its item.
struct OrderEdit {
    qint64 key = 0;
    QString order;
    std::optional<double> count;
};

// The order sheet: the inventory items the Inventory window shows, copied into InventoryOrder to be
// counted and ordered, with pars for the covers expected. Throws StoreError.
namespace OrderSheet {

// Replaces the sheet with the items of the statement in that order, purveyor and unit by name, in
// one transaction.
void build(Database& db, const QString& statement, const QString& sortOrder);
QList<OrderRow> rows(Database& db, OrderSort sort);
// Orders the lines as a heading click does: orders that are numbers by their value.
void sortRows(QList<OrderRow>& rows, OrderSort sort);
// Par = covers × the item's par multiple, worked out from its three numbers where it has them and
// from its stored multiple where not. One statement for the whole sheet.
void setCovers(Database& db, double covers);
// Each line's par as the last covers made it, by item.
QHash<qint64, std::optional<double>> pars(Database& db);
// Writes the edited lines' order amounts and counts to their items and to the sheet, together.
void save(Database& db, const QList<OrderEdit>& edits);
// Clears the order amounts of the items on the sheet, and only those.
void clearOrders(Database& db);
// The order as a note: per purveyor (items without one first), a line of its name, then for each
// item ordered five spaces, the amount, five spaces and the name. Amounts of 0 are left out.
QString note(Database& db);

// The next line after `after` whose name contains `text` (case-insensitive, every character as it
// is), wrapping to none at the end.
std::optional<int> find(const QList<OrderRow>& rows, const QString& text, int after);
// A double-click on an order: one more; nothing when the order is not a number (empty counts as 0).
std::optional<QString> raised(const QString& order);

} // namespace OrderSheet
} // namespace pantrio
