#include "records/TableOfContents.h"

#include "format/DateText.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "store/StoreError.h"

namespace pantrio {

namespace {

struct Row {
    TocRecord record;
    QString value; // the grouping value, none for Null or empty
};

QString groupValue(const Statement& rows, const TocMode& mode) {
    if (mode.kind == TocMode::Letters || mode.kind == TocMode::Single || rows.isNull(2))
        return TableOfContents::none;
    const QString text = rows.text(2);
    if (text.isEmpty())
        return TableOfContents::none;
    return mode.kind == TocMode::ByDate ? DateText::toDisplay(text) : text;
}

QList<TocGroup> byLetter(const QList<Row>& rows) {
    QList<TocGroup> groups;
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        groups.append({QString(QChar(letter)), {}});
    TocGroup others{TableOfContents::otherNames, {}};
    for (const Row& row : rows) {
        const QChar first = row.record.name.isEmpty() ? QChar() : row.record.name.front().toUpper();
        if (first >= u'A' && first <= u'Z')
            groups[first.unicode() - 'A'].records.append(row.record);
        else
            others.records.append(row.record);
    }
    if (!others.records.isEmpty())
        groups.append(others);
    return groups;
}

// Rows arrive ordered by the value, Nulls first; a run of equal values (ignoring case) is a group
// named after its first value.
QList<TocGroup> byValue(const QList<Row>& rows, bool noneAlways) {
    QList<TocGroup> groups{{TableOfContents::none, {}}};
    for (const Row& row : rows) {
        if (row.value.compare(groups.last().text, Qt::CaseInsensitive) != 0)
            groups.append({row.value, {}});
        groups.last().records.append(row.record);
    }
    if (!noneAlways && groups.first().records.isEmpty())
        groups.removeFirst();
    return groups;
}

QList<TocGroup> byFixedGroups(const QList<Row>& rows, const TocMode& mode) {
    QList<TocGroup> groups;
    for (const QString& text : mode.groups)
        groups.append({text, {}});
    for (const Row& row : rows) {
        auto group = std::find_if(groups.begin(), groups.end(), [&](const TocGroup& g) {
            return g.text.compare(row.value, Qt::CaseInsensitive) == 0;
        });
        if (group == groups.end())
            throw StoreError(QStringLiteral("%1 is not one of %2.").arg(row.value, mode.groups.join(", ")));
        group->records.append(row.record);
    }
    return groups;
}

} // namespace

QList<TocGroup> TableOfContents::build(Database& db, const QString& filterStatement,
                                       const TocMode& mode) const {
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
    const QString field = mode.field.isEmpty() ? QStringLiteral("NULL") : mode.field;
    // Named apart, so that the order's column names mean the rows' columns: on the server a group
    // looked up by name would otherwise be a second "Name".
    Statement rows =
        db.prepare(QStringLiteral("SELECT %1, %2 AS TocText, %3 AS TocGroup FROM (%4) ORDER BY %5")
                       .arg(keyColumn_, mode.nodeText, field, filterStatement, mode.orderBy));
    QList<Row> all;
    while (rows.step())
        all.append({{rows.integer(0), rows.text(1)}, groupValue(rows, mode)});

    switch (mode.kind) {
    case TocMode::Letters:
        return byLetter(all);
    case TocMode::ByField:
    case TocMode::ByDate:
        return byValue(all, mode.noneAlways);
    case TocMode::FixedGroups:
        return byFixedGroups(all, mode);
    case TocMode::Single: {
        TocGroup only{mode.caption, {}};
        for (const Row& row : all)
            only.records.append(row.record);
        return {only};
    }
    }
    return {};
}

} // namespace pantrio
