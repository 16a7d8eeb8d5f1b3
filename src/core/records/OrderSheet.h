#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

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

enum class OrderField { Order, Count };

// One cell of the sheet: an item's order amount (a text) or its count (a number, or null).
struct OrderCell {
    qint64 key = 0; // ID_Inventory
    OrderField field = OrderField::Order;
    QVariant value;
};

// A cell typed over, with what the sheet showed in it before: the item must still hold that for the
// typing to be written.
struct OrderEdit {
    OrderCell typed;
    QVariant shown;
};

// What a save does with a typed cell whose item was changed elsewhere since the sheet showed it.
enum class ChangedElsewhere {
    Refuse,     // nothing at all is written
    Overwrite,  // the typing is written over it
    TakeStored, // the typing of that cell is dropped and the sheet takes the stored value; the rest is
                // written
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
// Writes the typed cells to their items and to the sheet, in one transaction. Returns the cells whose
// item no longer holds what the sheet showed, with what it holds now; `changed` says what became of them.
QList<OrderCell> save(Database& db, const QList<OrderEdit>& edits, ChangedElsewhere changed);
// Clears the order amounts of the items shown on the sheet, on the items and on the sheet.
void clearOrders(Database& db, const QList<qint64>& items);
// The order as a note: per purveyor (items without one first), a line of its name, then for each
// item ordered five spaces, the amount (with the item's unit when it is a plain number), five spaces
// and the name. Amounts of 0 are left out.
QString note(Database& db);

// The next line after `after` whose name contains `text` (case-insensitive, every character as it
// is), wrapping to none at the end.
std::optional<int> find(const QList<OrderRow>& rows, const QString& text, int after);
// A double-click on an order: one more; nothing when the order is not a number (empty counts as 0).
std::optional<QString> raised(const QString& order);

} // namespace OrderSheet
} // namespace pantrio
