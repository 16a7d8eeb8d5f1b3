/*
 * Describes, for each of six record kinds, the fields that can be searched and the columns a list
 * shows, and runs a search from that description. The search looks up the wanted field in the
 * kind's entry, wraps the caller's statement as a subquery and returns the keys of the matching
 * rows with their cells. The database matches ordinary fields itself with LIKE, while a formatted
 * field is fetched with its rows and matched here.
 */
#include "records/RecordSearch.h"

#include "format/FormattedText.h"
#include "records/RecordTable.h"
#include "store/Database.h"
#include "store/SqlText.h"
#include "store/Statement.h"
#include "store/StoreError.h"

namespace pantrio {

namespace {

// Dates list as yy/mm/dd, so that sorting the column as text sorts by date within a century.
// (Dates are stored yyyy-mm-dd; the engine's strftime has no two-digit year.)
const QString shortDate =
    QStringLiteral("substr(Date, 3, 2) || '/' || substr(Date, 6, 2) || '/' || substr(Date, 9, 2)");

// The name serves both as what search() is asked for and as the SQL expression it compares, so it
// must be a column that the kind's statement yields.
SearchField plain(const QString& name) {
    return {name, name};
}

// Asked for as "Date" but compared through mdy(Date), so a search matches neither the stored text
// nor the listed one: 2024-03-07 is stored that way and listed as 24/03/07.
const SearchField dateField{QStringLiteral("Date"), QStringLiteral("mdy(Date)")};

// The values fill RecordListKind by position, so they must keep the order in which its members are
// declared. A column's third value is an SQL expression that goes into the SELECT as it stands,
// which is how the Date columns can show shortDate in place of the stored date.
QList<RecordListKind> members() {
    return {
        {RecordKind::Recipe,
         "frmListRecipe",
         "Recipe List",
         "lvRecipe",
         {plain("Name"), plain("Ingredient"), plain("Chapter"), plain("Restaurant"), plain("Instruction"),
          plain("Description"), plain("Rating"), plain("Savory"), plain("Note"), dateField, plain("Index1"),
          plain("Index2")},
         {{"Recipe Name", 3000, "Name"},
          {"Chapter", 2000, "Chapter"},
          {"Date", 1500, shortDate},
          {"Restaurant", 1500, "Restaurant"},
          {"Source", 1500, "Source"},
          {"Rating", 1500, "Rating"}},
         true,
         "No recipes found",
         "No recipes found"},
        {RecordKind::Inventory,
         "frmListInventory",
         "Inventory List",
         "lvInventory",
         {plain("Name"), plain("Section"), plain("Restaurant"), plain("StockNo"), plain("Note"), dateField},
         {{"Name", 3000, "Name"},
          {"Section", 2000, "Section"},
          {"Date", 1500, shortDate},
          {"Restaurant", 2500, "Restaurant"}},
         true,
         "No inventory items found",
         "No inventory items found"},
        {RecordKind::Menu,
         "frmListMenu",
         "Menu List",
         "lvMenu",
         {plain("Name"), plain("MenuText"), plain("Section"), plain("Restaurant"), plain("Rating"), dateField,
          plain("Index1"), plain("Index2"), plain("Note")},
         {{"Name", 3000, "Name"},
          {"Section", 2000, "Section"},
          {"Date", 1500, shortDate},
          {"Restaurant", 2500, "Restaurant"}},
         true,
         "No menus found",
         "No Menus found"},
        {RecordKind::Wine,
         "frmListWine",
         "Wine List",
         "lvWine",
         {plain("Name"), plain("Type"), plain("Category"), plain("Grape"), plain("PLU"), plain("Vintage"),
          plain("Description"), dateField, plain("Inventory"), plain("Code"), plain("Note"), plain("Cost"),
          plain("Rating")},
         {{"Name", 3000, "Name"},
          {"Type", 2000, "Type"},
          {"Category", 1500, "Category"},
          {"Date", 1500, shortDate},
          {"PLU", 1500, "PLU"}},
         true,
         "No wines found",
         "No Wines found"},
        {RecordKind::Information,
         "frmListInformation",
         "Information List",
         "lvInformation",
         {plain("Name"), plain("Item"), plain("Chapter"), plain("Restaurant"), plain("Description"),
          plain("Source"), dateField, plain("Index1"), plain("Index2"), plain("Note")},
         {{"Information Name", 3000, "Name"},
          {"Chapter", 2000, "Chapter"},
          {"Date", 1500, shortDate},
          {"Source", 1500, "Source"},
          {"Description", 1500, "Description"}},
         true,
         "No items found",
         "No information items found"},
        {RecordKind::Purveyor,
         "frmListPurveyor",
         "Purveyor List",
         "lvPurveyor",
         // The note is kept formatted: its words are searched, not its markup.
         {plain("Name"),
          plain("Contact"),
          plain("Address"),
          plain("PhoneNumber"),
          plain("City"),
          plain("State"),
          {"Note", "Note", true}},
         {{"Purveyor Name", 3000, "Name"},
          {"Contact", 2000, "Contact"},
          {"PhoneNumber", 1500, "PhoneNumber"},
          {"City", 1500, "City"},
          {"State", 1500, "State"}},
         false,
         "No Purveyors found",
         "No purveyors found"},
    };
}

} // namespace

// The list is built at the first call and never altered afterwards, so the returned reference
// stays good for the rest of the run and callers may keep it.
const RecordListKind& RecordListKind::of(RecordKind kind) {
    static const QList<RecordListKind> all = members();
    for (const RecordListKind& member : all)
        if (member.kind == kind)
            return member;
    // Every RecordKind needs an entry in members(): reaching this point is undefined behaviour,
    // not an error that a caller could catch. Add the entry together with a new kind.
    Q_UNREACHABLE();
}

namespace RecordSearch {

// The statement is placed in parentheses after FROM, so it must be one complete query without a
// closing semicolon. It has to yield the key column, Name for the sorting, and whatever columns
// the list's expressions and the searched field use. Its own sort order doesn't decide the
// result's, which is by Name.
SearchResult search(Database& db, const RecordListKind& kind, const QString& statement, const QString& field,
                    const QString& text) {
    // The field is matched by its exact name, case included. Only the expression from the kind's
    // own entry reaches the SQL, never the caller's string.
    const auto searched = std::find_if(kind.fields.begin(), kind.fields.end(),
                                       [&](const SearchField& f) { return f.name == field; });
    if (searched == kind.fields.end())
        throw StoreError(QStringLiteral("%1 is not a field the list searches.").arg(field));
    const RecordTable& table = RecordTable::of(kind.kind);
    // The key comes first, so the listed columns start at position 1. The reading loop below
    // counts on this order.
    QStringList shown{table.keyColumn};
    for (const ListColumn& column : kind.columns)
        shown << column.expression;
    // The statement is a query of its own: the search narrows all of it. A formatted text's words are
    // read by the program, as every engine must read them alike: its rows come with their text.
    Statement rows =
        searched->formatted
            ? db.prepare(QStringLiteral("SELECT %1, %3 FROM (%2) WHERE %3 IS NOT NULL ORDER BY Name")
                             .arg(shown.join(QStringLiteral(", ")), statement, searched->expression))
            : db.prepare(QStringLiteral("SELECT %1 FROM (%2) WHERE %3 LIKE ? ESCAPE '\\' ORDER BY Name")
                             .arg(shown.join(QStringLiteral(", ")), statement, searched->expression));
    // Only the LIKE query has a parameter to bind; the formatted one takes the text in the loop
    // instead. Rows with Null in the field drop out either way, since Null LIKE anything isn't
    // true.
    if (!searched->formatted)
        rows.bind(1, SqlText::containingPattern(text));
    SearchResult result;
    while (rows.step()) {
        // The formatted text was selected after the key and the listed columns. A purveyor has
        // five of those, at 1 to 5, so its note is at 6. It is read only for matching and isn't
        // among the cells.
        if (searched->formatted &&
            !FormattedText::words(rows.text(kind.columns.size() + 1)).contains(text, Qt::CaseInsensitive))
            continue;
        // The key and the cells are added together, and only for a row that matched, so keys[i]
        // always belongs to rows[i].
        result.keys << rows.integer(0);
        QStringList cells;
        for (int c = 1; c <= kind.columns.size(); ++c)
            cells << rows.text(c);
        result.rows << cells;
    }
    return result;
}

} // namespace RecordSearch
} // namespace pantrio
