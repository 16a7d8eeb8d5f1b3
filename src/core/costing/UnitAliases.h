#pragma once

#include "costing/ConversionCatalog.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace pantrio {

class Database;

// The names purveyors and cooks write for the kitchen's units: "LB", "lbs" or "#" for pound, "EA" or
// "CT" for each. An alias names a unit by its name; which unit it is depends on the factor of the item
// it is written for, so "LB" on an item counted by weight is that factor's pound.
struct UnitAlias {
    QString alias;
    QString unit;

    bool operator==(const UnitAlias&) const = default;
};

namespace UnitAliases {

// The common ones every kitchen has until it changes them.
const QList<UnitAlias>& common();

// A written unit as aliases compare: "LB.", " lb" and "Lb" are one.
QString folded(const QString& written);

// The kitchen's aliases, in the order they were written; the common ones when it never changed them.
// Throws StoreError.
QList<UnitAlias> list(Database& db);
// The unit name each alias stands for, by its folded form.
QHash<QString, QString> byAlias(Database& db);
// Whether the kitchen has a unit of that name in any factor, or an alias of that name. Throws
// StoreError.
bool knows(Database& db, const QString& written);
// The unit of a factor that a written unit names, by its own name in any case or by an alias of it:
// "LB" written for an item counted by weight is that factor's pound; of units of one name, the one of
// the smallest multiple. Throws StoreError.
std::optional<ConversionUnit> unitOf(Database& db, qint64 factorKey, const QString& written);

// The kitchen's units and aliases read once, for the same lookup done many times.
class UnitNames {
public:
    explicit UnitNames(Database& db);
    std::optional<ConversionUnit> unitOf(qint64 factorKey, const QString& written) const;

private:
    std::optional<ConversionUnit> named(qint64 factorKey, const QString& name) const;

    QHash<qint64, QList<ConversionUnit>> byFactor_; // by multiple, none first
    QHash<QString, QString> aliases_;
};
// Replaces the kitchen's aliases with these. Throws StoreError.
void save(Database& db, const QList<UnitAlias>& aliases);

} // namespace UnitAliases
} // namespace pantrio
