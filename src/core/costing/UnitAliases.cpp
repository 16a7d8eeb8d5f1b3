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
    QString text = written.simplified();
    if (text.endsWith(u'.'))
        text.chop(1);
    return text.toCaseFolded();
}

QList<UnitAlias> list(Database& db) {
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
    for (const UnitAlias& alias : list(db))
        units.insert(folded(alias.alias), alias.unit);
    return units;
}

std::optional<ConversionUnit> unitOf(Database& db, qint64 factorKey, const QString& written) {
    Statement named =
        db.prepare("SELECT ID_Conversion, Unit, Multiple FROM Conversion WHERE ConversionItem_ID = ? AND "
                   "Unit = ? COLLATE FOLDED ORDER BY Multiple, ID_Conversion LIMIT 1");
    const auto find = [&](const QString& name) -> std::optional<ConversionUnit> {
        if (name.isEmpty())
            return std::nullopt;
        named.reset();
        named.bindAll({factorKey, name});
        if (!named.step())
            return std::nullopt;
        return ConversionUnit{named.integer(0), factorKey, named.text(1), named.optionalReal(2)};
    };
    const QString name = written.simplified();
    if (std::optional<ConversionUnit> unit = find(name))
        return unit;
    return find(byAlias(db).value(folded(name)));
}

void save(Database& db, const QList<UnitAlias>& aliases) {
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
