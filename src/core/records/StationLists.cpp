/*
 * Reads and writes the kitchen's recipes, prep, menus and counts as plain value structs, with each
 * function running its own SQL on the database it is handed and keeping no state between calls.
 * Lists give out keys that the detail functions take back, so a key may have gone stale by then
 * and answers with nullopt, false or a lower number rather than an error. A day's prep goes from
 * the menus of a date to their recipes, then to tasks matched against the ticks stored for that
 * date. The two writers each change rows inside one transaction.
 */
#include "records/StationLists.h"

#include "format/DateText.h"
#include "records/Allergens.h"
#include "records/MenuLinks.h"
#include "records/PrepList.h"
#include "records/RecordRows.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "store/SqlText.h"
#include "store/Statement.h"
#include "store/Transaction.h"

#include <cmath>

namespace pantrio::StationLists {

namespace {

// Keeps a NULL apart from a stored 0, so that a line without a quantity or an item not yet counted
// does not read as zero.
std::optional<double> optionalReal(const Statement& row, int column) {
    if (row.isNull(column))
        return std::nullopt;
    return row.real(column);
}

} // namespace

QList<RecipeEntry> recipes(Database& db, const QString& search, const QString& chapter, int limit) {
    // Conditions and values grow in step, because the placeholders are bound by position. With
    // both a search and a chapter the pattern is parameter 1 and the chapter 2; with a chapter
    // alone it is parameter 1.
    QStringList conditions;
    QVariantList values;
    if (!search.trimmed().isEmpty()) {
        conditions << QStringLiteral("Name LIKE ? ESCAPE '\\'");
        values << SqlText::containingPattern(search.trimmed());
    }
    if (!chapter.isEmpty()) {
        conditions << QStringLiteral("Chapter = ?");
        values << chapter;
    }
    // Only fixed condition text and the limit are put into the statement; what was typed is bound.
    // ID_Recipe settles the order of equal names, so the limit cuts at the same place each time.
    Statement rows = db.prepare(
        QStringLiteral("SELECT ID_Recipe, Name, Chapter FROM Recipe %1 ORDER BY Name, "
                       "ID_Recipe LIMIT %2")
            .arg(conditions.isEmpty() ? QString() : "WHERE " + conditions.join(QStringLiteral(" AND ")))
            .arg(limit));
    for (int i = 0; i < values.size(); ++i)
        rows.bind(i + 1, values[i]);
    QList<RecipeEntry> found;
    while (rows.step())
        found.append({rows.integer(0), rows.text(1), rows.text(2)});
    return found;
}

QStringList chapters(Database& db) {
    return RecordRows::distinctValues(db, QStringLiteral("Recipe"), QStringLiteral("Chapter"));
}

std::optional<StationRecipe> recipe(Database& db, qint64 key) {
    Statement row = db.prepare(QStringLiteral("SELECT Name, Chapter, Ingredient, Instruction, YieldQuantity, "
                                              "YieldUnit, Picture FROM Recipe WHERE ID_Recipe = ?"));
    row.bind(1, key);
    if (!row.step())
        return std::nullopt;
    // Filled by position, in the order the struct declares its fields. The two empty braces are
    // the lines and allergens, filled in below.
    StationRecipe recipe{key,         row.text(0),          row.text(1), row.text(2),
                         row.text(3), optionalReal(row, 4), row.text(5), {},
                         {},          row.text(6)};
    // The left joins keep a line that has no inventory item or no conversion. The conversion's
    // unit wins over the one stored on the line, which is used only when there is none.
    Statement lines = db.prepare(
        QStringLiteral("SELECT FoodCost.Quantity, coalesce(Conversion.Unit, FoodCost.Unit), Inventory.Name, "
                       "FoodCost.ItemModifier "
                       "FROM FoodCost LEFT JOIN Inventory ON Inventory.ID_Inventory = FoodCost.Inventory_ID "
                       "LEFT JOIN Conversion ON Conversion.ID_Conversion = FoodCost.Conversion_ID "
                       "WHERE FoodCost.Recipe_ID = ? ORDER BY FoodCost.Sort, FoodCost.ID_FoodCost"));
    lines.bind(1, key);
    while (lines.step())
        recipe.lines.append({optionalReal(lines, 0), lines.text(1), lines.text(2), lines.text(3)});
    recipe.allergens = Allergens::ofRecipe(db, key);
    return recipe;
}

// A recipe yielding 4 that should yield 10 gives 2.5. Missing, zero or negative yields give no
// factor, which also rules out a division by zero.
std::optional<double> factorFor(const StationRecipe& recipe, double yield) {
    if (!recipe.yieldQuantity || *recipe.yieldQuantity <= 0 || !std::isfinite(yield) || yield <= 0)
        return std::nullopt;
    const double factor = yield / *recipe.yieldQuantity;
    // Two finite yields can still overflow when divided, such as 1e300 by 1e-300.
    return std::isfinite(factor) ? std::optional(factor) : std::nullopt;
}

QList<MenuEntry> menus(Database& db) {
    Statement rows =
        db.prepare(QStringLiteral("SELECT ID_Menu, Name, Date FROM Menu ORDER BY Date DESC, Name, ID_Menu"));
    QList<MenuEntry> found;
    while (rows.step())
        found.append(
            {rows.integer(0), rows.text(1), DateText::toDisplay(DateText::fromStored(rows.text(2)))});
    return found;
}

QList<qint64> menusOn(Database& db, const QDate& day) {
    Statement rows =
        db.prepare(QStringLiteral("SELECT ID_Menu FROM Menu WHERE Date = ? ORDER BY Name, ID_Menu"));
    rows.bind(1, DateText::toStored(day));
    QList<qint64> keys;
    while (rows.step())
        keys << rows.integer(0);
    return keys;
}

namespace {

QSet<qint64> doneOn(Database& db, const QDate& day) {
    QSet<qint64> done;
    // The table is created by the first call to setDone, so until then nothing counts as done and
    // reading does not create it.
    if (!db.hasTable(QStringLiteral("PrepDone")))
        return done;
    Statement rows = db.prepare(QStringLiteral("SELECT Prep_ID FROM PrepDone WHERE DoneDate = ?"));
    rows.bind(1, DateText::toStored(day));
    while (rows.step())
        done.insert(rows.integer(0));
    return done;
}

} // namespace

QList<PrepRecipe> prep(Database& db, const QList<qint64>& menuKeys, const QDate& day) {
    const QSet<qint64> done = doneOn(db, day);
    QList<PrepRecipe> found;
    // A recipe on several of the menus is listed once, at its first place, so its tasks are not
    // shown twice.
    QSet<qint64> seen;
    for (qint64 menu : menuKeys)
        for (const MenuLinks::MenuContent& dish :
             MenuLinks::recipesOfMenu(db, menu, MenuLinks::RecipeOrder::AsServed)) {
            if (seen.contains(dish.key))
                continue;
            seen.insert(dish.key);
            PrepRecipe recipe{dish.key, dish.name, {}};
            // The column is held to 1 to 3: none or 0 becomes 1, and 7 becomes 3.
            for (const PrepItem& item : PrepList::of(db, dish.key))
                recipe.tasks.append({item.key, item.text, std::clamp(item.column.value_or(1), 1, 3),
                                     item.category, done.contains(item.key)});
            if (!recipe.tasks.isEmpty())
                found.append(recipe);
        }
    return found;
}

bool setDone(Database& db, qint64 task, const QDate& day, bool done) {
    // The table has to exist before the statements below are prepared, and it is added ahead of
    // the transaction.
    Schema::addTableIfMissing(db, QStringLiteral("PrepDone"));
    Transaction change(db);
    if (!PrepList::read(db, task))
        return false;
    // Deleting first serves both directions: it takes a tick back, and it keeps a repeated tick
    // from leaving two rows for the same task and day.
    db.prepare(QStringLiteral("DELETE FROM PrepDone WHERE Prep_ID = ? AND DoneDate = ?"))
        .bindAll({task, DateText::toStored(day)})
        .execute();
    if (done)
        db.prepare(QStringLiteral("INSERT INTO PrepDone (Prep_ID, DoneDate) VALUES (?, ?)"))
            .bindAll({task, DateText::toStored(day)})
            .execute();
    change.commit();
    return true;
}

std::optional<StationMenu> menu(Database& db, qint64 key) {
    Statement row = db.prepare(QStringLiteral("SELECT Name FROM Menu WHERE ID_Menu = ?"));
    row.bind(1, key);
    if (!row.step())
        return std::nullopt;
    StationMenu menu{key, row.text(0), {}};
    for (const MenuLinks::MenuContent& dish :
         MenuLinks::recipesOfMenu(db, key, MenuLinks::RecipeOrder::AsServed))
        menu.dishes.append({dish.key, dish.name, Allergens::ofRecipe(db, dish.key)});
    return menu;
}

QStringList sections(Database& db) {
    QStringList found =
        RecordRows::distinctValues(db, QStringLiteral("Inventory"), QStringLiteral("Section"));
    // NULL and empty sections both count as no section and share one entry, placed after the named
    // ones.
    Statement none =
        db.prepare(QStringLiteral("SELECT 1 FROM Inventory WHERE Section IS NULL OR Section = '' LIMIT 1"));
    if (none.step())
        found << QString();
    return found;
}

QList<CountEntry> countsIn(Database& db, const QString& section) {
    // An empty section name finds items whose Section is NULL as well as empty, matching the entry
    // that sections adds for them.
    Statement rows = db.prepare(QStringLiteral(
        "SELECT Inventory.ID_Inventory, Inventory.Name, Inventory.Count, Conversion.Unit FROM Inventory "
        "LEFT JOIN Conversion ON Conversion.ID_Conversion = Inventory.Conversion_ID "
        "WHERE coalesce(Inventory.Section, '') = ? ORDER BY Inventory.Name, Inventory.ID_Inventory"));
    rows.bind(1, section);
    QList<CountEntry> found;
    while (rows.step())
        found.append({rows.integer(0), rows.text(1), optionalReal(rows, 2), rows.text(3)});
    return found;
}

int setCounts(Database& db, const QList<QPair<qint64, std::optional<double>>>& counts) {
    Transaction change(db);
    Statement write = db.prepare(QStringLiteral("UPDATE Inventory SET Count = ? WHERE ID_Inventory = ?"));
    int written = 0;
    for (const auto& [item, count] : counts) {
        write.reset();
        // The test is whether a count is present, not its value: a count of 0 is written as 0, and
        // only a missing one writes NULL.
        write.bindAll({count ? QVariant(*count) : QVariant(), item}).execute();
        // Read after each update, since a key without a row changes nothing: three counts with one
        // item gone return 2. An item listed twice keeps the later count but adds to the total
        // twice.
        written += db.changes();
    }
    change.commit();
    return written;
}

} // namespace pantrio::StationLists
