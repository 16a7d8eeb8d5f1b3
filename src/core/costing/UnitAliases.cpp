/*
 * Resolves the unit a person wrote in two steps: against the unit names themselves, then through
 * the name its alias stands for. Aliases come from the UnitAlias table, or from the schema's seed
 * rows where the database has no such table, and are looked up by their folded form. UnitNames
 * reads units and aliases when it is constructed, so one made before a save() goes on answering
 * from the old aliases.
 */
#include "costing/UnitAliases.h"

#include "store/Database.h"
#include "store/Schema.h"
#include "store/Statement.h"
#include "store/Transaction.h"

namespace pantrio::UnitAliases {

const QList<UnitAlias>& common() {
    static const QList<UnitAlias> aliases = [] {
        QList<UnitAlias> seeded;
        for (const QStringList& row : Schema::kitchenTable(QStringLiteral("UnitAlias")).seedRows)
            seeded.append({row[0], row[1]});
        return seeded;
    }();
    return aliases;
}

QString folded(const QString& written) {
    // Spaces go first so that a dot before them is at the end: " LB. " becomes "LB.", then "LB",
    // then "lb". Only one dot is dropped.
    QString text = written.simplified();
    if (text.endsWith(u'.'))
        text.chop(1);
    return text.toCaseFolded();
}

bool knows(Database& db, const QString& written) {
    if (byAlias(db).contains(folded(written)))
        return true;
    Statement unit = db.prepare("SELECT 1 FROM Conversion WHERE Unit = ? COLLATE FOLDED LIMIT 1");
    unit.bind(1, written.simplified());
    return unit.step();
}

QList<UnitAlias> list(Database& db) {
    // Only a missing table gives the common aliases; a table emptied by save() gives an empty
    // list.
    if (!db.hasTable(QStringLiteral("UnitAlias")))
        return common();
    QList<UnitAlias> aliases;
    Statement rows = db.prepare("SELECT Alias, Unit FROM UnitAlias ORDER BY ID_UnitAlias");
    while (rows.step())
        aliases.append({rows.text(0), rows.text(1)});
    return aliases;
}

QHash<QString, QString> byAlias(Database& db) {
    QHash<QString, QString> units;
    // Where two aliases fold to the same key, insert() replaces, so the later row wins.
    for (const UnitAlias& alias : list(db))
        units.insert(folded(alias.alias), alias.unit);
    return units;
}

std::optional<ConversionUnit> unitOf(Database& db, qint64 factorKey, const QString& written) {
    return UnitNames(db).unitOf(factorKey, written);
}

UnitNames::UnitNames(Database& db)
    : aliases_(byAlias(db)) {
    // named() takes the first match, so this order is what decides between units of one name.
    Statement units = db.prepare("SELECT ID_Conversion, ConversionItem_ID, Unit, Multiple FROM Conversion "
                                 "WHERE ConversionItem_ID IS NOT NULL ORDER BY Multiple, ID_Conversion");
    while (units.step())
        byFactor_[units.integer(1)].append(
            {units.integer(0), units.integer(1), units.text(2), units.optionalReal(3)});
}

std::optional<ConversionUnit> UnitNames::unitOf(qint64 factorKey, const QString& written) const {
    const QString name = written.simplified();
    if (std::optional<ConversionUnit> unit = named(factorKey, name))
        return unit;
    // An unknown alias yields an empty name, which named() answers with nothing. An alias is
    // followed once, never on to another alias.
    return named(factorKey, aliases_.value(folded(name)));
}

std::optional<ConversionUnit> UnitNames::named(qint64 factorKey, const QString& name) const {
    if (name.isEmpty())
        return std::nullopt;
    for (const ConversionUnit& unit : byFactor_.value(factorKey))
        if (unit.unit.compare(name, Qt::CaseInsensitive) == 0)
            return unit;
    return std::nullopt;
}

void save(Database& db, const QList<UnitAlias>& aliases) {
    // The delete and the inserts belong to one transaction, committed only after the last insert.
    Transaction change(db);
    // A kitchen made before aliases gets the table when it first changes them.
    Schema::addTableIfMissing(db, QStringLiteral("UnitAlias"));
    db.exec(QStringLiteral("DELETE FROM UnitAlias"));
    Statement insert = db.prepare("INSERT INTO UnitAlias (Alias, Unit) VALUES (?, ?)");
    for (const UnitAlias& alias : aliases) {
        insert.reset();
        insert.bindAll({alias.alias.simplified(), alias.unit.simplified()}).execute();
    }
    change.commit();
}

} // namespace pantrio::UnitAliases
