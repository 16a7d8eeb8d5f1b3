#pragma once

#include "costing/PriceListColumns.h"
#include "costing/PriceListFile.h"

#include <QDate>
#include <QString>

#include <cmath>
#include <optional>

namespace pantrio {

class Database;
class OptionsRecord;

// One row of a price list held against the kitchen: the item it matched, its price before and after,
// or why it cannot be used.
struct PriceListRow {
    int line = 0; // in the file
    QString stockNumber;
    QString name;
    std::optional<qint64> itemKey;
    QString itemName;
    std::optional<double> oldPrice;
    QString oldUnit;
    std::optional<double> newPrice; // of one unit
    std::optional<qint64> newUnitKey;
    QString newUnit;
    // A case price and what it buys ("6/#10 CAN"), when the list prices the pack; newPrice is then
    // the price of one unit of it.
    std::optional<double> packPrice;
    QString pack;
    // A unit the list writes that is neither a unit nor an alias of the kitchen, as written: the
    // column step offers to map it once.
    QString unknownUnit;
    QDate date;
    std::optional<double> changePercent; // the new price in the old one's unit, against it
    QString problem;                     // why the row cannot be used; empty when it can
    // The purveyor the item is bought from now, when another than the list's: applying the row moves
    // the item to the list's purveyor, which only happens when the user says so.
    QString otherPurveyor;
    // The item's price already is this price in this unit of this date from this purveyor: applying
    // the row would change nothing, and adds nothing to the price history.
    bool unchanged = false;
    // Dated before the item's price: it goes into the item's alternate prices, as an older price,
    // and the primary price stays.
    bool older = false;
    // A change of more than half, up or down, is taken only when the user says so: it is more often
    // a case price read as a unit price than a real change.
    bool largeAccepted = false;
    // The count on hand where applying moves the item to another price unit: the count is kept in
    // the price unit, so it becomes countInNewUnit of the new one.
    std::optional<double> count;
    std::optional<double> countInNewUnit;

    bool largeChange() const { return changePercent && std::abs(*changePercent) > 50; }
    bool usable() const { return problem.isEmpty(); }
    // Usable, from the list's purveyor or moved to it, and no large change unless accepted.
    bool usable(bool takeOver) const {
        return usable() && (otherPurveyor.isEmpty() || takeOver) && (!largeChange() || largeAccepted);
    }
    // Whether applying writes the row: usable, and a change.
    bool applies(bool takeOver) const { return usable(takeOver) && !unchanged; }
    // "$0.42 pound"; empty without a price.
    static QString priceText(const std::optional<double>& price, const QString& unit);
    // "+13.5%"; empty without a change.
    QString changeText() const;
    // "the count of 4 ounce becomes 0.25 pound"; empty when the count stays as it is.
    QString countText() const;
};

// A purveyor's price list brought into the inventory. Nothing changes until apply. Throw StoreError.
namespace PriceListImport {

// Each row matched to an item: by stock number among the purveyor's items, then by name (in any
// case) among them, then by name among all items when only one has it. The price must be a number
// of 0 or more, written with the list's decimal sign (thousands grouped by threes may be marked).
// The unit is one of the item's factor, by its name or an alias of it ("LB"), and the item's own
// price unit when the list gives none; a case ("CS", no unit, or a pack written as the unit) is
// priced by its pack ("6/#10 CAN" at $41.70 is $6.95 a #10 can), whose unit must be the item's. The date
// the list's, read in its date order (PriceListDates), else `today`. An item priced from
// its recipe, and an item a row before already priced, are not taken.
QList<PriceListRow> preview(Database& db, qint64 purveyorKey, const PriceListTable& table,
                            const PriceListColumns& columns, const QDate& today = QDate::currentDate());

// The price of every row that applies becomes its item's primary price from the purveyor, the previous
// one kept as an alternate price (an older row's price becomes an alternate one itself); `takeOver`
// lets rows move items bought from other purveyors to this one. Then the items priced from recipes are
// recalculated; all in one transaction. Returns how many prices were written.
int apply(Database& db, OptionsRecord& options, qint64 purveyorKey, const QList<PriceListRow>& rows,
          bool takeOver);

// A price as the list writes it; nothing when it is not a number.
std::optional<double> number(const QString& text, bool decimalComma);

} // namespace PriceListImport
} // namespace pantrio
