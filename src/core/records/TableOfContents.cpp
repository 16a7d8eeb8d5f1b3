#include "records/TableOfContents.h"

#include "format/DateText.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "store/StoreError.h"

namespace pantrio {

namespace {

// A record's letter group: its shown text's first letter, or "#" for a text that does not start with
// one of A to Z.
QString letterOf(const TocMode& mode) {
    QStringList letters;
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        letters << QStringLiteral("'%1'").arg(QChar(letter));
    const QString first = QStringLiteral("upper(substr(%1, 1, 1))").arg(mode.nodeText);
    return QStringLiteral("CASE WHEN %1 IN (%2) THEN %1 ELSE '%3' END")
        .arg(first, letters.join(", "), TableOfContents::otherNames);
}

bool sameText(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
    return a == b;
}

// The condition that a record is in a letter group, with its parameters. The file engine orders
// names ignoring the case of A to Z only, so the names from a letter up to the next are exactly those
// that start with it, which the sort index finds; the server orders by its own locale, so there the
// letter is taken from each name.
QString inLetter(const Database& db, const TocMode& mode, const QString& letter, QVariantList& bound) {
    if (db.isServer() || letter == TableOfContents::otherNames) {
        bound << letter;
        return letterOf(mode) + " = ?";
    }
    const QChar after = letter == u"Z" ? QChar(u'{') : QChar(letter[0].unicode() + 1);
    bound << letter << QString(after);
    return mode.groupColumn() + " >= ? AND " + mode.groupColumn() + " < ?";
}

int countOf(Statement& count, const QVariantList& bound) {
    count.reset();
    for (int i = 0; i < bound.size(); ++i)
        count.bind(i + 1, bound[i]);
    return count.step() ? int(count.integer(0)) : 0;
}

QList<TocGroup> byLetter(Database& db, const QString& filterStatement, const TocMode& mode) {
    QList<TocGroup> groups;
    QVariantList bound;
    const QString condition = inLetter(db, mode, QStringLiteral("A"), bound);
    Statement count = db.prepare(QStringLiteral("SELECT COUNT(*) FROM (%1) WHERE %2").arg(filterStatement, condition));
    int lettered = 0;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        bound.clear();
        inLetter(db, mode, QString(QChar(letter)), bound);
        groups.append({QString(QChar(letter)), countOf(count, bound), {QString(QChar(letter))}});
        lettered += groups.last().count;
    }
    // The other names are the rest.
    Statement all = db.prepare(QStringLiteral("SELECT COUNT(*) FROM (%1)").arg(filterStatement));
    const int others = countOf(all, {}) - lettered;
    if (others > 0)
        groups.append({TableOfContents::otherNames, others, {TableOfContents::otherNames}});
    return groups;
}

struct ValueCount {
    QVariant value; // of the group column
    QString text;   // as the group shows it, none for Null or empty
    int count = 0;
};

// The values of the group column in the order of the mode, each with its rows.
QList<ValueCount> valueCounts(Database& db, const QString& filterStatement, const TocMode& mode) {
    Statement counts = db.prepare(
        QStringLiteral("SELECT TocKey, min(TocGroup), COUNT(*) FROM (SELECT %1 AS TocKey, %2 AS TocGroup FROM "
                       "(%3)) GROUP BY TocKey ORDER BY TocKey")
            .arg(mode.groupColumn(), mode.field, filterStatement));
    QList<ValueCount> values;
    while (counts.step()) {
        ValueCount value{counts.value(0), counts.isNull(1) ? QString() : counts.text(1), int(counts.integer(2))};
        if (value.text.isEmpty())
            value.text = TableOfContents::none;
        else if (mode.kind == TocMode::ByDate)
            value.text = DateText::toDisplay(value.text);
        values.append(value);
    }
    if (mode.kind != TocMode::ByField)
        return values;
    // Values alike but for case gather in one group named as its first record has it.
    Statement first = db.prepare(QStringLiteral("SELECT %1 FROM (%2) WHERE %3 = ? ORDER BY %4 LIMIT 1")
                                     .arg(mode.field, filterStatement, mode.groupColumn(), mode.orderBy));
    for (ValueCount& value : values) {
        if (value.value.typeId() != QMetaType::QString || value.text == TableOfContents::none)
            continue;
        first.reset();
        first.bind(1, value.value);
        if (first.step() && !first.isNull(0))
            value.text = first.text(0);
    }
    return values;
}

// Runs of values that show alike (ignoring case) are one group, "(None)" first.
QList<TocGroup> byValue(const QList<ValueCount>& values, bool noneAlways) {
    QList<TocGroup> groups{{TableOfContents::none, 0, {}}};
    for (const ValueCount& value : values) {
        if (value.text.compare(groups.last().text, Qt::CaseInsensitive) != 0)
            groups.append({value.text, 0, {}});
        groups.last().count += value.count;
        groups.last().values << value.value;
    }
    if (!noneAlways && groups.first().count == 0)
        groups.removeFirst();
    return groups;
}

QList<TocGroup> byFixedGroups(const QList<ValueCount>& values, const TocMode& mode) {
    QList<TocGroup> groups;
    for (const QString& text : mode.groups)
        groups.append({text, 0, {}});
    for (const ValueCount& value : values) {
        auto group = std::find_if(groups.begin(), groups.end(), [&](const TocGroup& g) {
            return g.text.compare(value.text, Qt::CaseInsensitive) == 0;
        });
        if (group == groups.end())
            throw StoreError(QStringLiteral("%1 is not one of %2.").arg(value.text, mode.groups.join(", ")));
        group->count += value.count;
        group->values << value.value;
    }
    return groups;
}

// The condition that a row is in the group, with its parameters.
QString membership(const Database& db, const TocMode& mode, const TocGroup& group, QVariantList& bound) {
    if (mode.kind == TocMode::Single)
        return {};
    if (mode.kind == TocMode::Letters)
        return inLetter(db, mode, group.text, bound);
    QStringList either;
    for (const QVariant& value : group.values) {
        if (value.isNull()) {
            either << mode.groupColumn() + " IS NULL";
        } else {
            either << mode.groupColumn() + " = ?";
            bound << value;
        }
    }
    return either.isEmpty() ? QStringLiteral("0 = 1") : "(" + either.join(" OR ") + ")";
}

} // namespace

bool TocGroup::holds(const QVariant& value) const {
    return std::any_of(values.begin(), values.end(), [&](const QVariant& v) { return sameText(v, value); });
}

QList<TocGroup> TableOfContents::groups(Database& db, const QString& filterStatement, const TocMode& mode) const {
    // The rewrites keep the stored rows tidy; a kitchen that may not be written is read as it is (an
    // empty value groups as none either way).
    const bool tidies = !db.isReadOnly();
    if (mode.emptyBecomesNull && tidies) {
        db.exec(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %2 = '' AND %3 IN (SELECT %3 FROM (%4))")
                    .arg(table_, mode.field, keyColumn_, filterStatement));
    }
    if (!mode.danglingCleanup.isEmpty() && tidies) {
        db.exec(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %3 AND %4 IN (SELECT %4 FROM (%5))")
                    .arg(table_, mode.referenceColumn, mode.danglingCleanup, keyColumn_, filterStatement));
    }
    switch (mode.kind) {
    case TocMode::Letters:
        return byLetter(db, filterStatement, mode);
    case TocMode::ByField:
    case TocMode::ByDate:
        return byValue(valueCounts(db, filterStatement, mode), mode.noneAlways);
    case TocMode::FixedGroups:
        return byFixedGroups(valueCounts(db, filterStatement, mode), mode);
    case TocMode::Single: {
        Statement count = db.prepare(QStringLiteral("SELECT COUNT(*) FROM (%1)").arg(filterStatement));
        return {{mode.caption, count.step() ? int(count.integer(0)) : 0, {}}};
    }
    }
    return {};
}

QList<TocRecord> TableOfContents::records(Database& db, const QString& filterStatement, const TocMode& mode,
                                          const TocGroup& group) const {
    QVariantList bound;
    const QString condition = membership(db, mode, group, bound);
    // Named apart, so that the order's column names mean the rows' columns: on the server a group
    // looked up by name would otherwise be a second "Name".
    Statement rows = db.prepare(QStringLiteral("SELECT %1, %2 AS TocText FROM (%3)%4 ORDER BY %5, %1")
                                    .arg(keyColumn_, mode.nodeText, filterStatement,
                                         condition.isEmpty() ? QString() : " WHERE " + condition, mode.orderBy));
    for (int i = 0; i < bound.size(); ++i)
        rows.bind(i + 1, bound[i]);
    QList<TocRecord> records;
    records.reserve(group.count);
    while (rows.step())
        records.append({rows.integer(0), rows.text(1)});
    return records;
}

int TableOfContents::groupOf(Database& db, const QString& filterStatement, const TocMode& mode,
                             const QList<TocGroup>& groups, qint64 key) const {
    const QString value = mode.kind == TocMode::Letters ? letterOf(mode)
                          : mode.kind == TocMode::Single ? QStringLiteral("NULL")
                                                         : mode.groupColumn();
    Statement row = db.prepare(
        QStringLiteral("SELECT %1 FROM (%2) WHERE %3 = ?").arg(value, filterStatement, keyColumn_));
    row.bind(1, key);
    if (!row.step())
        return -1;
    if (mode.kind == TocMode::Single)
        return groups.isEmpty() ? -1 : 0;
    const QVariant found = row.value(0);
    for (int i = 0; i < groups.size(); ++i)
        if (groups[i].holds(found))
            return i;
    return -1;
}

} // namespace pantrio
