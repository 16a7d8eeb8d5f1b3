/*
 * Supplies the data view with its list layouts, reads a table's rows as display text, and deletes
 * chosen rows. The layouts name fields, while the key column and table name come from RecordTable
 * for the same kind, so the two must agree for the SELECT to run. Reading gives one key per row,
 * and those keys are what a later deletion takes. Deletion finishes its database work first and
 * touches body files after the commit.
 */
#include "records/DataView.h"

#include "format/DateText.h"
#include "format/FormattedText.h"
#include "records/BodyFile.h"
#include "records/RecordTable.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "store/Transaction.h"

namespace pantrio {

// Headings, columns and widths run in parallel, so a field added to one list needs its place in
// the others. Heading and field can differ: the recipe heading "Category" shows the field Chapter.
// The list is static, so returned references stay valid.
const QList<DataViewTable>& DataViewTable::all() {
    static const QList<DataViewTable> tables{
        {RecordKind::Recipe,
         "Recipe",
         {"Name", "Date", "Source", "Category", "Ingredients"},
         {"Name", "Date", "Source", "Chapter", "Ingredient"},
         {2550, 1100, 1000, 1500, 1750},
         "No recipe",
         "Opening recipe data, please wait..."},
        {RecordKind::Inventory,
         "Inventory",
         {"Name", "Date", "Section", "Restaurant", "Note"},
         {"Name", "Date", "Section", "Restaurant", "Note"},
         {2750, 1100, 1000, 1350, 1750},
         "No inventory",
         "Opening inventory data, please wait..."},
        {RecordKind::Menu,
         "Menu",
         {"Name", "Date", "Section", "Restaurant", "Note"},
         {"Name", "Date", "Section", "Restaurant", "Note"},
         {2500, 1100, 1050, 1500, 1750},
         "No menu",
         "Opening menu data, please wait..."},
        {RecordKind::Wine,
         "Wine",
         {"Name", "Date", "Type", "Category", "Note"},
         {"Name", "Date", "Type", "Category", "Note"},
         {2550, 1100, 1300, 1350, 1600},
         "No wine",
         "Opening wine data, please wait..."},
        {RecordKind::Information,
         "Information",
         {"Name", "Date", "InformationText", "Chapter", "Restaurant"},
         {"Name", "Date", "InformationText", "Chapter", "Restaurant"},
         {2550, 1100, 1400, 1300, 1550},
         "No information",
         "Opening information data, please wait..."},
        {RecordKind::Purveyor,
         "Purveyor",
         {"Name", "Contact", "PhoneNumber", "City", "State"},
         {"Name", "Contact", "PhoneNumber", "City", "State"},
         {2550, 1250, 1700, 1300, 1100},
         "No purveyor",
         "Opening purveyor data, please wait..."},
    };
    return tables;
}

namespace DataView {

QList<DataViewRow> rows(Database& db, const DataViewTable& table) {
    const RecordTable& records = RecordTable::of(table.kind);
    // The key is selected first, so the table's column c is result column c + 1 below.
    Statement query = db.prepare(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1")
                                     .arg(records.keyColumn, table.columns.join(", "), records.table));
    QList<DataViewRow> found;
    while (query.step()) {
        DataViewRow row{query.integer(0), {}, {}};
        for (int c = 0; c < table.columns.size(); ++c) {
            // One line of a long text is all a list cell shows, and of a formatted one its words.
            const QString text = FormattedText::words(query.text(c + 1)).section(u'\n', 0, 0).trimmed();
            // The date cell is recognised by its field name. 5 March 2024 shows as 24/03/05, but a
            // two-digit year would sort 1999 after 2024, so the stored text goes into the sort
            // list. A date that cannot be read shows an empty cell and still sorts by its text.
            if (table.columns[c] == QLatin1String("Date")) {
                const QDate date = DateText::fromStored(text);
                row.cells << (date.isValid() ? date.toString(QStringLiteral("yy/MM/dd")) : QString());
                row.order << text;
            } else {
                row.cells << text;
                row.order << text;
            }
        }
        found.append(std::move(row));
    }
    return found;
}

Deleted deleteRows(Database& db, RecordKind kind, const QList<qint64>& keys, const QString& dataPath) {
    const RecordTable& records = RecordTable::of(kind);
    Transaction change(db);
    // Stepped before the first DELETE, so the total is that of the untouched table.
    Statement count = db.prepare(QStringLiteral("SELECT count(*) FROM %1").arg(records.table));
    count.step();
    Statement remove =
        db.prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(records.table, records.keyColumn));
    Statement detach =
        db.prepare(QStringLiteral("UPDATE Inventory SET Purveyor_ID = NULL WHERE Purveyor_ID = ?"));
    int deleted = 0;
    for (qint64 key : keys) {
        // Items lose their link to the purveyor before its row goes, so none is left naming a
        // missing one.
        if (kind == RecordKind::Purveyor) {
            detach.reset();
            detach.bindAll({key}).execute();
        }
        remove.reset();
        remove.bindAll({key}).execute();
        // Counts rows really removed, not keys passed: a repeated key or one already gone adds 0.
        // It is read straight after the DELETE, since the detaching UPDATE changes rows too.
        deleted += db.changes();
    }
    // With 3 rows and keys 1, 2, 3 this is 3 >= 3, and leaving without commit drops the deletions;
    // keys 1 and 2 give 2 and go through. An empty table also ends here, as 0 >= 0.
    if (deleted >= count.integer(0))
        return Deleted::RefusedLastRecords;
    // A file cannot be brought back by a rollback, so the files wait until the commit has
    // succeeded.
    change.commit();
    // The rows are gone for good: their files may go now.
    for (qint64 key : keys) {
        if (kind == RecordKind::Menu)
            BodyFile(BodyKind::menu(), dataPath).removeFile(key);
        else if (kind == RecordKind::Information)
            BodyFile(BodyKind::information(), dataPath).setAside(key);
    }
    return Deleted::Rows;
}

} // namespace DataView
} // namespace pantrio
