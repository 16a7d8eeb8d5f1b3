/*
 * Holds the SQL and wording that set one kind of record apart from another, and two rules that
 * build on them: which names may be saved and which filter a window starts with. Callers get a
 * shared, constant entry through `of()`.
 */
#include "records/RecordTable.h"

namespace pantrio {

QString RecordTable::nameProblem(const QString& name) const {
    // Tested first because `front()` below needs at least one character.
    if (name.isEmpty())
        return QStringLiteral("Please enter the name of the ") + noun + u'.';
    // Only the first character counts, in either case: "apple" passes, while "7 Grain", "Éclair"
    // and a name with a leading space are refused.
    const QChar first = name.front().toUpper();
    if (first < u'A' || first > u'Z')
        return QStringLiteral("The first letter of ") + nameSubject +
               QStringLiteral(" must begin with the letters A through Z");
    return {};
}

// The comparison is exact, case and spacing included, so changing the wording of `baseQuery()`
// makes a window drop filters remembered earlier. An empty remembered text also falls back to
// every row.
QString RecordTable::startingFilter(bool remember, const QString& remembered) const {
    // Anything but a filter built on this table's base query is not one this program wrote.
    if (remember && remembered.startsWith(baseQuery()))
        return remembered;
    return baseQuery();
}

const RecordTable& RecordTable::of(RecordKind kind) {
    // Filled by position in the order of the struct's members. The count texts begin with a space
    // of their own.
    static const RecordTable tables[] = {
        {RecordKind::Recipe, "Recipe", "ID_Recipe", "SELECT * FROM Recipe", "recipe", "a recipe name",
         "recipe", " recipes in the database.", "recipe", "recipe"},
        {RecordKind::Inventory, "Inventory", "ID_Inventory",
         "SELECT *, ([Count]*[Price]) as Total FROM Inventory", "inventory item", "an inventory item name",
         "inventory item", " inventory items in the database.", "inventory", "Inventory"},
        {RecordKind::Menu, "Menu", "ID_Menu", "SELECT * FROM Menu", "menu", "a Menu name", "menu",
         " Menus in the database.", "menu", "Menu"},
        {RecordKind::Wine, "Wine", "ID_Wine", "SELECT * FROM Wine", "wine", "a wine name", "wine",
         " Wines in the database.", "wine", "Wine"},
        {RecordKind::Information, "Information", "ID_Information", "SELECT * FROM Information", "information",
         "a Information name", "Information", " Informations in the database.", "Information", "Information"},
        {RecordKind::Purveyor, "Purveyor", "ID_Purveyor", "SELECT * FROM Purveyor", "purveyor",
         "a Purveyor name", "Purveyor", " Purveyors in the database.", "Purveyor", "Purveyor"},
    };
    for (const RecordTable& table : tables)
        if (table.kind == kind)
            return table;
    // Each RecordKind must have an entry above; a missing one is undefined behaviour, not an
    // error.
    Q_UNREACHABLE();
}

} // namespace pantrio
