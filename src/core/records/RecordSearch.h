#pragma once

#include "store/RecordKind.h"

#include <QList>
#include <QStringList>

namespace pantrio {

class Database;

// A column of a record list: its title, width and what it shows of the row.
struct ListColumn {
    QString title;
    int widthTwips = 0;
    QString expression; // over the record's row: "Name", a date as yy/mm/dd
};

// A field the list searches: as offered, and what it searches.
struct SearchField {
    QString name;           // "Date"
    QString expression;     // the date as typed: mdy(Date)
    bool formatted = false; // kept formatted (RTF): its words are searched, not its markup
};

// One member of the family of record list windows: what it searches and lists.
struct RecordListKind {
    RecordKind kind;
    QString objectName; // "frmListRecipe"
    QString caption;    // "Recipe List"
    QString listName;   // "lvRecipe"
    QList<SearchField> fields;
    QList<ListColumn> columns;
    bool withinFilterChoice = true; // the purveyors are always searched whole
    QString emptyOnOpen;            // "No recipes found"
    QString emptyAfterSearch;

    static const RecordListKind& of(RecordKind kind);
};

// The rows a search found, in name order: the cells of the shown columns and each row's key.
struct SearchResult {
    QList<QStringList> rows;
    QList<qint64> keys;
};

namespace RecordSearch {

// The records of `statement` (the record window's filter, or its table's base query) whose field
// contains `text`; an empty text takes every record that has a value there. The text is a value,
// not SQL: an apostrophe or a % is a character like any other. The search narrows the whole
// statement, whatever its And and Or. Throws StoreError, also for a field the kind does not offer.
SearchResult search(Database& db, const RecordListKind& kind, const QString& statement, const QString& field,
                    const QString& text);

} // namespace RecordSearch
} // namespace pantrio
