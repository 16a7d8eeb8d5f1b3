/*
 * Scales a recipe, or copies another recipe's texts, prep items and costed lines onto its end,
 * working in the tables with SQL. `multiply` and `append` each make their changes inside one
 * transaction and commit after the last write. Both pick costed lines through the `livingLines`
 * condition, which holds one placeholder for the recipe, so the order of the bound values must
 * follow where it stands in the statement.
 */
#include "costing/RecipeBulk.h"

#include "format/NumberText.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "store/Transaction.h"

#include <cmath>

namespace pantrio::RecipeBulk {

namespace {

// The lines that take part: those whose inventory item exists.
const QString livingLines = QStringLiteral(
    "FoodCost.Recipe_ID = ? AND FoodCost.Inventory_ID IN (SELECT ID_Inventory FROM Inventory)");

double lastSort(Database& db, const QString& table, qint64 recipe) {
    // The table name is put into the text because SQL cannot bind one. A recipe without rows gives
    // 0, so numbering starts at 1.
    Statement last =
        db.prepare(QStringLiteral("SELECT ifnull(max(Sort), 0) FROM %1 WHERE Recipe_ID = ?").arg(table));
    last.bind(1, recipe);
    return last.step() ? last.real(0) : 0;
}

// Appends the other recipe's text under its name: "…\n\nName:\nText".
bool appendText(Database& db, const QString& column, qint64 current, qint64 other) {
    // ?1 is the recipe written, ?2 the one read. "A" joined by "B" from a recipe named Soup
    // becomes "A", a blank line, "Soup:" and "B". The EXISTS test skips the update when the other
    // text is NULL or empty, so the change count tells whether text was added.
    db.prepare(QStringLiteral(
                   "UPDATE Recipe SET %1 = ifnull(%1, '') || char(10) || char(10) || "
                   "(SELECT ifnull(Name, '') || ':' || char(10) || %1 FROM Recipe WHERE ID_Recipe = ?2) "
                   "WHERE ID_Recipe = ?1 AND EXISTS (SELECT 1 FROM Recipe WHERE ID_Recipe = ?2 "
                   "AND %1 IS NOT NULL AND %1 <> '')")
                   .arg(column))
        .bindAll({current, other})
        .execute();
    return db.changes() > 0;
}

} // namespace

std::optional<double> factorFrom(const QString& text) {
    const std::optional<double> factor = NumberText::parse(text);
    if (!factor || !std::isfinite(*factor) || *factor <= 0)
        return std::nullopt;
    return factor;
}

bool multiply(Database& db, qint64 recipe, double factor) {
    Transaction change(db);
    db.prepare("UPDATE FoodCost SET Quantity = Quantity * ? WHERE Quantity IS NOT NULL AND " + livingLines)
        .bindAll({factor, recipe})
        .execute();
    // Counts lines, not updated rows: a recipe whose lines all lack a quantity still has its yield
    // scaled. With no line at all, the update above matched nothing either.
    Statement lines = db.prepare("SELECT count(*) FROM FoodCost WHERE " + livingLines);
    lines.bind(1, recipe);
    if (!lines.step() || lines.integer(0) == 0)
        return false;
    db.prepare("UPDATE Recipe SET YieldQuantity = YieldQuantity * ? WHERE ID_Recipe = ?")
        .bindAll({factor, recipe})
        .execute();
    change.commit();
    return true;
}

Appended append(Database& db, qint64 current, qint64 other, Copy copy) {
    Transaction change(db);
    Appended appended;
    // Each statement reads the other recipe's rows whole before it writes; the numbering follows the
    // current recipe's last row as it was before.
    if (copy == Copy::Combine) {
        appended.ingredients = appendText(db, "Ingredient", current, other);
        appended.instructions = appendText(db, "Instruction", current, other);
    }

    Statement prepCount = db.prepare("SELECT count(*) FROM Prep WHERE Recipe_ID = ?");
    prepCount.bind(1, other);
    appended.prep = prepCount.step() && prepCount.integer(0) > 0;
    if (appended.prep) {
        const double last = lastSort(db, "Prep", current);
        if (copy == Copy::Combine) {
            // With a last Sort of 3 the heading takes 4 and the items 5, 6 and on, ties broken by
            // ID_Prep. An item with column 0 or none gets none, 1 becomes 2, and 2 or more becomes
            // 3.
            db.prepare("INSERT INTO Prep (Prep, \"Column\", Sort, Category, Recipe_ID) "
                       "SELECT nullif(Prep, ''), CASE WHEN ifnull(\"Column\", 0) = 0 THEN NULL "
                       "WHEN \"Column\" >= 2 THEN 3 ELSE \"Column\" + 1 END, ? + row_number() OVER (ORDER BY "
                       "Sort, ID_Prep), "
                       "nullif(Category, ''), ? FROM Prep WHERE Recipe_ID = ? ORDER BY Sort, ID_Prep")
                .bindAll({last + 1, current, other})
                .execute();
            // The heading after the items are read, so that combining a recipe with itself does not
            // copy it too.
            db.prepare("INSERT INTO Prep (Prep, \"Column\", Sort, Recipe_ID) "
                       "SELECT Name, 1, ?, ? FROM Recipe WHERE ID_Recipe = ?")
                .bindAll({last + 1, current, other})
                .execute();
        } else {
            db.prepare("INSERT INTO Prep (Prep, \"Column\", Sort, Category, Recipe_ID) "
                       "SELECT Prep, \"Column\", Sort, Category, ? FROM Prep WHERE Recipe_ID = ? ORDER BY "
                       "Sort, ID_Prep")
                .bindAll({current, other})
                .execute();
        }
    }

    const double lastLine = lastSort(db, "FoodCost", current);
    // Numbers the copies afresh: after a last Sort of 5, source lines at 10 and 20 become 6 and 7.
    // A unit key of 0 and an empty modifier are stored as NULL.
    db.prepare("INSERT INTO FoodCost (Quantity, Conversion_ID, ItemModifier, Sort, Inventory_ID, Recipe_ID) "
               "SELECT Quantity, nullif(Conversion_ID, 0), nullif(ItemModifier, ''), "
               "? + row_number() OVER (ORDER BY Sort, ID_FoodCost), Inventory_ID, ? FROM FoodCost WHERE " +
               livingLines + " ORDER BY Sort, ID_FoodCost")
        .bindAll({lastLine, current, other})
        .execute();
    appended.lines = db.changes() > 0;
    change.commit();
    return appended;
}

} // namespace pantrio::RecipeBulk
