#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace pantrio {

class Database;

struct ConversionFactor {
    qint64 key = 0;
    QString name;
};

struct ConversionUnit {
    qint64 key = 0;
    qint64 factorKey = 0;
    QString unit;
    std::optional<double> multiple;
};

// The conversion factors and their units in the kitchen database. Names go in as bound values, so
// an apostrophe or an accent is only a character. Throws StoreError.
class ConversionCatalog {
public:
    explicit ConversionCatalog(Database& db)
        : db_(db) {}

    QList<ConversionFactor> factors() const; // by name
    // Names with their keys, for pick lists.
    static QList<QPair<QString, qint64>> choices(const QList<ConversionFactor>& factors);
    static QList<QPair<QString, qint64>> choices(const QList<ConversionUnit>& units);
    std::optional<ConversionFactor> factor(qint64 key) const;
    std::optional<ConversionFactor> factorNamed(const QString& name) const;
    // The units of a factor by multiple, as the factor settings list them.
    QList<ConversionUnit> unitsByMultiple(qint64 factorKey) const;
    // The units of a factor in the order they were made, without nameless ones, as the food
    // conversion offers them.
    QList<ConversionUnit> namedUnits(qint64 factorKey) const;
    std::optional<ConversionUnit> unit(qint64 key) const;

    qint64 addFactor(const QString& name);
    void renameFactor(qint64 key, const QString& name);
    // False when the factor stays because an inventory item uses it. Its units are kept: recipe
    // lines may still cost with them.
    bool deleteFactor(qint64 key);

    qint64 addUnit(qint64 factorKey, double multiple, const QString& unit);
    void changeUnit(qint64 key, double multiple, const QString& unit);
    // Deletes a unit that no inventory item and no recipe line uses; else it stays and the answer says
    // why (empty when it went). The database keeps a unit an item uses by itself; one that only lines
    // use is refused here, since they would point at nothing and drop out of every cost.
    QString deleteUnit(qint64 key);

private:
    QList<ConversionUnit> units(const QString& sql, qint64 factorKey) const;

    Database& db_;
};

} // namespace pantrio
