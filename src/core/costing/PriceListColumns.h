#pragma once

#include "costing/PriceListDates.h"
#include "costing/PriceListFile.h"

#include <QMap>
#include <QStringList>

#include <optional>

namespace pantrio {

class Database;

// Which columns of a price list hold what: by position in its header, -1 for a column it lacks.
struct PriceListColumns {
    int stockNumber = -1;
    int name = -1;
    int price = -1;
    int unit = -1;
    int date = -1;
    int pack = -1;             // "6/#10 CAN": what a case price buys
    int size = -1;             // "1 GAL": each unit of a pack the list counts apart ("4")
    bool decimalComma = false; // "12,50" is twelve and a half
    DateOrder dateOrder = DateOrder::MonthDay;
    // The units the list writes that the kitchen does not know, each mapped once: by its folded form
    // (UnitAliases::folded), the name of a kitchen unit, or byPack for a price of the row's pack.
    QMap<QString, QString> units;
    static constexpr const char* byPack = "(pack)";

    // The roles a column plays, as the command line names them and the column step shows them.
    struct Role {
        const char* name; // "stock"
        int PriceListColumns::*column;
    };
    static const QList<Role>& roles();
    int& operator[](const Role& role) { return this->*role.column; }
    int operator[](const Role& role) const { return this->*role.column; }

    bool operator==(const PriceListColumns&) const = default;
};

// The columns proposed from header names as purveyors write them, and those chosen for a purveyor
// before, kept in the kitchen by header name so that a list with its columns in another order still
// finds them. Throw StoreError.
namespace PriceListColumnChoice {

// "Item No", "SKU" and the like for the stock number; "Description" or "Name" for the name; and so on.
// The decimal sign is the one the list's prices are written with ("8.50" or "8,50"); only where
// every price reads either way ("12", "1,250") is a decimal comma proposed for a list split by
// semicolons, as such lists are mostly written where the comma is the decimal sign. The date order is
// the one the dates decide, else day/month where the comma is the decimal sign, else month/day.
PriceListColumns proposed(const PriceListTable& table);
// What was remembered for the purveyor, placed in this header; nothing when nothing was, or when a
// remembered column is not in this header.
std::optional<PriceListColumns> remembered(Database& db, qint64 purveyorKey, const QStringList& header);
void remember(Database& db, qint64 purveyorKey, const QStringList& header, const PriceListColumns& columns);
// What a list from the purveyor is read by: the columns remembered for it, where this header has them,
// and for a role they left without a column, the one detected in this list when no other role has it
// (a remembered choice never throws away a column found); else the columns proposed.
PriceListColumns chosen(Database& db, qint64 purveyorKey, const PriceListTable& table);

} // namespace PriceListColumnChoice
} // namespace pantrio
