/*
 * Reads and edits the ConversionItem and Conversion tables with prepared statements over one
 * shared database reference. Unit reads go through one column list and one row reader, so the
 * positions in both have to agree. The database may keep a row it was asked to delete and report
 * nothing, so both delete methods read the key again to learn what happened. deleteUnit alone
 * works in a transaction, because its answer depends on two checks made before the delete.
 */
#include "costing/ConversionCatalog.h"

#include "format/NumberText.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "store/Transaction.h"

#include <QStringList>

namespace pantrio {

namespace {

// Reads by position, in the order of unitColumns. A Null multiple stays an empty optional, which
// keeps "no multiple" apart from a multiple of 0.
ConversionUnit unitFrom(const Statement& row) {
    ConversionUnit unit;
    unit.key = row.integer(0);
    unit.factorKey = row.integer(1);
    unit.unit = row.text(2);
    if (!row.isNull(3))
        unit.multiple = row.real(3);
    return unit;
}

// Ends in a space so that a WHERE clause can be appended directly.
const QString unitColumns =
    QStringLiteral("SELECT ID_Conversion, ConversionItem_ID, Unit, Multiple FROM Conversion ");

} // namespace

QList<ConversionFactor> ConversionCatalog::factors() const {
    Statement rows = db_.prepare("SELECT ID_ConversionItem, Name FROM ConversionItem ORDER BY Name");
    QList<ConversionFactor> list;
    while (rows.step())
        list.append({rows.integer(0), rows.text(1)});
    return list;
}

// Empty when no row has the key; deleteFactor uses that to tell whether the factor went.
std::optional<ConversionFactor> ConversionCatalog::factor(qint64 key) const {
    Statement row =
        db_.prepare("SELECT ID_ConversionItem, Name FROM ConversionItem WHERE ID_ConversionItem = ?");
    row.bind(1, key);
    if (!row.step())
        return std::nullopt;
    return ConversionFactor{row.integer(0), row.text(1)};
}

// When several factors share the name, the lowest key answers: with keys 4 and 9 it is 4.
std::optional<ConversionFactor> ConversionCatalog::factorNamed(const QString& name) const {
    Statement row = db_.prepare(
        "SELECT ID_ConversionItem, Name FROM ConversionItem WHERE Name = ? ORDER BY ID_ConversionItem");
    row.bind(1, name);
    if (!row.step())
        return std::nullopt;
    return ConversionFactor{row.integer(0), row.text(1)};
}

// `sql` becomes part of the statement text, so it must be a fixed clause with one placeholder,
// which takes the factor's key. Values from a user belong in a binding, not here.
QList<ConversionUnit> ConversionCatalog::units(const QString& sql, qint64 factorKey) const {
    Statement rows = db_.prepare(unitColumns + sql);
    rows.bind(1, factorKey);
    QList<ConversionUnit> list;
    while (rows.step())
        list.append(unitFrom(rows));
    return list;
}

QList<QPair<QString, qint64>> ConversionCatalog::choices(const QList<ConversionFactor>& factors) {
    QList<QPair<QString, qint64>> names;
    for (const ConversionFactor& factor : factors)
        names.append({factor.name, factor.key});
    return names;
}

QList<QPair<QString, qint64>> ConversionCatalog::choices(const QList<ConversionUnit>& units) {
    QList<QPair<QString, qint64>> names;
    for (const ConversionUnit& unit : units)
        names.append({unit.unit, unit.key});
    return names;
}

// The key breaks ties, so units of equal multiple keep a steady order in the list.
QList<ConversionUnit> ConversionCatalog::unitsByMultiple(qint64 factorKey) const {
    return units("WHERE ConversionItem_ID = ? ORDER BY Multiple, ID_Conversion", factorKey);
}

// A Null name is left out too, since comparing Null with anything is not true in SQL.
QList<ConversionUnit> ConversionCatalog::namedUnits(qint64 factorKey) const {
    return units("WHERE ConversionItem_ID = ? AND Unit <> '' ORDER BY ID_Conversion", factorKey);
}

std::optional<ConversionUnit> ConversionCatalog::unit(qint64 key) const {
    Statement row = db_.prepare(unitColumns + "WHERE ID_Conversion = ?");
    row.bind(1, key);
    if (!row.step())
        return std::nullopt;
    return unitFrom(row);
}

// The new key must be read straight after the insert; another insert on the same database in
// between would change the answer.
qint64 ConversionCatalog::addFactor(const QString& name) {
    db_.prepare("INSERT INTO ConversionItem (Name) VALUES (?)").bindAll({name}).execute();
    return db_.lastInsertId();
}

void ConversionCatalog::renameFactor(qint64 key, const QString& name) {
    db_.prepare("UPDATE ConversionItem SET Name = ? WHERE ID_ConversionItem = ?")
        .bindAll({name, key})
        .execute();
}

bool ConversionCatalog::deleteFactor(qint64 key) {
    // The database keeps a factor that inventory uses and says nothing; only reading again tells.
    db_.prepare("DELETE FROM ConversionItem WHERE ID_ConversionItem = ?").bindAll({key}).execute();
    // Also true for a key that had no row to begin with.
    return !factor(key);
}

qint64 ConversionCatalog::addUnit(qint64 factorKey, double multiple, const QString& unit) {
    db_.prepare("INSERT INTO Conversion (ConversionItem_ID, Multiple, Unit) VALUES (?, ?, ?)")
        .bindAll({factorKey, multiple, unit})
        .execute();
    return db_.lastInsertId();
}

void ConversionCatalog::changeUnit(qint64 key, double multiple, const QString& unit) {
    db_.prepare("UPDATE Conversion SET Multiple = ?, Unit = ? WHERE ID_Conversion = ?")
        .bindAll({multiple, unit, key})
        .execute();
}

QString ConversionCatalog::deleteUnit(qint64 key) {
    const QString itemUses =
        QStringLiteral("A conversion unit cannot be deleted if an inventory item is connected to it.");
    // The checks and the delete belong to one change, so that a line cannot start using the unit
    // between them. The early returns come before anything is written.
    Transaction change(db_);
    Statement items = db_.prepare("SELECT 1 FROM Inventory WHERE Conversion_ID = ? LIMIT 1");
    items.bind(1, key);
    // Items are asked first, so a unit used by both items and recipe lines is refused with the
    // item text.
    if (items.step())
        return itemUses;
    Statement lines = db_.prepare("SELECT count(*) FROM FoodCost WHERE Conversion_ID = ?");
    lines.bind(1, key);
    const qint64 used = lines.step() ? lines.integer(0) : 0;
    if (used > 0) {
        // Lines are counted, but recipes are named once each. Seven lines in recipes A to E are
        // reported as 7 recipe lines, in A, B, C and 2 more recipes.
        Statement recipes =
            db_.prepare("SELECT DISTINCT Recipe.Name FROM FoodCost JOIN Recipe ON "
                        "Recipe.ID_Recipe = FoodCost.Recipe_ID WHERE FoodCost.Conversion_ID = ? "
                        "ORDER BY Recipe.Name");
        recipes.bind(1, key);
        QStringList names;
        // Counts the names past the third, which keeps the message short however many recipes use
        // the unit.
        qsizetype more = 0;
        while (recipes.step()) {
            if (names.size() < 3)
                names << recipes.text(0);
            else
                ++more;
        }
        if (more > 0)
            names << NumberText::counted(double(more), "more recipe", "more recipes");
        return QStringLiteral("The unit cannot be deleted: %1 use it, in %2.")
            .arg(NumberText::counted(double(used), "recipe line", "recipe lines"),
                 names.join(QStringLiteral(", ")));
    }
    db_.prepare("DELETE FROM Conversion WHERE ID_Conversion = ?").bindAll({key}).execute();
    change.commit();
    // If the unit is still there after the commit, the database kept it because of an item, hence
    // the item text.
    return unit(key) ? itemUses : QString();
}

} // namespace pantrio
