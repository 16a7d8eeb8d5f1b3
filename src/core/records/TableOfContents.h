#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace pantrio {

class Database;

// How a window's index groups its records for one sort order.
struct TocMode {
    enum Kind {
        Letters,     // the 26 letters, each with the names that start with it
        ByField,     // one group per distinct value of `field` (case-insensitive), "(None)" first
        ByDate,      // one group per date of `field`, shown m/d/yyyy, "(None)" first
        FixedGroups, // the groups of `groups` in that order, by the value of `field`
        Single,      // one group, `caption`, holding every record
    };
    Kind kind = Letters;
    QString orderBy = QStringLiteral("Name");
    QString field;
    QStringList groups;
    QString caption;
    // What a record's node shows: an expression over the row, by default its name.
    QString nodeText = QStringLiteral("Name");
    // Empty values of `field` are stored as Null before grouping, so they sort and group with them.
    bool emptyBecomesNull = false;
    // The "(None)" group comes first even when no record lacks a value; otherwise it is there only
    // with records in it.
    bool noneAlways = false;
    // A reference column whose rows matching `danglingCleanup` are set to Null before grouping.
    QString referenceColumn;
    QString danglingCleanup;

    // Whether the groups exist only through the rows in them (there are none without rows).
    bool groupsComeFromRows() const { return kind == ByField || kind == ByDate || kind == Single; }
    // The column whose values say a record's group: the first of the order, of which `field` is the
    // value or the shown form.
    QString groupColumn() const { return orderBy.section(',', 0, 0).trimmed(); }

    static TocMode letters() { return {}; }
    static TocMode byField(QString orderBy, QString field, bool emptyBecomesNull = false) {
        TocMode mode;
        mode.kind = ByField;
        mode.orderBy = std::move(orderBy);
        mode.field = std::move(field);
        mode.emptyBecomesNull = emptyBecomesNull;
        return mode;
    }
    static TocMode byDate(QString orderBy, QString field) {
        TocMode mode = byField(std::move(orderBy), std::move(field));
        mode.kind = ByDate;
        return mode;
    }
    static TocMode fixedGroups(QString orderBy, QString field, QStringList groups) {
        TocMode mode = byField(std::move(orderBy), std::move(field));
        mode.kind = FixedGroups;
        mode.groups = std::move(groups);
        return mode;
    }
    // One group per key of `column` in key order, named after the referenced row ("(None)" for no
    // key); references to rows that no longer exist are cleared first.
    static TocMode byReference(QString orderBy, QString column, const QString& table,
                               const QString& keyColumn) {
        TocMode mode =
            byField(std::move(orderBy),
                    QStringLiteral("(SELECT Name FROM %1 WHERE %2 = %3)").arg(table, keyColumn, column));
        mode.danglingCleanup = QStringLiteral("%1 IS NOT NULL AND %1 <> 0 AND %1 NOT IN (SELECT %2 FROM %3)")
                                   .arg(column, keyColumn, table);
        mode.referenceColumn = std::move(column);
        return mode;
    }
    TocMode withNoneAlways() const {
        TocMode mode = *this;
        mode.noneAlways = true;
        return mode;
    }
    TocMode showing(QString expression) const {
        TocMode mode = *this;
        mode.nodeText = std::move(expression);
        return mode;
    }
    static TocMode single(QString orderBy, QString caption) {
        TocMode mode;
        mode.kind = Single;
        mode.orderBy = std::move(orderBy);
        mode.caption = std::move(caption);
        return mode;
    }
};

struct TocRecord {
    qint64 key = 0;
    QString name;
    QString nodeKey() const { return QStringLiteral("ID") + QString::number(key); }
};

struct TocGroup {
    QString text; // also the node's key
    int count = 0;
    // Which rows it holds: a letter group its letter, a group by value the values of the group column
    // it gathers (a null one for Null); a single group every row.
    QVariantList values;

    // Whether a record whose group column (or letter) holds `value` is in this group.
    bool holds(const QVariant& value) const;
};

// A window's table of contents, read as it is shown: the groups with how many records each holds
// (one aggregate pass), then a group's records when it is opened. Throws StoreError.
class TableOfContents {
public:
    static inline const QString none = QStringLiteral("(None)");
    // Names that do not start with A to Z gather here, after "Z".
    static inline const QString otherNames = QStringLiteral("#");

    TableOfContents(QString table, QString keyColumn)
        : table_(std::move(table))
        , keyColumn_(std::move(keyColumn)) {}

    // The groups of the filtered rows in the order they are shown, after tidying empty values and
    // dangling references where the kitchen may be written.
    QList<TocGroup> groups(Database& db, const QString& filterStatement, const TocMode& mode) const;
    // The records of one of them, in the order of the mode.
    QList<TocRecord> records(Database& db, const QString& filterStatement, const TocMode& mode,
                             const TocGroup& group) const;
    // Where the record with that key is among `groups`; -1 when the filter does not hold it.
    int groupOf(Database& db, const QString& filterStatement, const TocMode& mode,
                const QList<TocGroup>& groups, qint64 key) const;

private:
    QString table_;
    QString keyColumn_;
};

} // namespace pantrio
