/*
 * Reads and writes the portion, dish price and sort number of one menu line, for the à la carte or
 * the banquet tab. read() shapes the stored rows into the figures shown, and store() needs those
 * same figures back to tell whether the price was changed. The portion lands in MenuDetail, while
 * price and sort number land in the Recipe row and so reach beyond this menu. store() does not
 * call problemWith(), so an entry must be checked before it gets there.
 */
#include "costing/MenuPortions.h"

#include "costing/MenuCosting.h"
#include "format/Money.h"
#include "store/Database.h"
#include "store/InsertRow.h"
#include "store/Statement.h"
#include "store/Transaction.h"

namespace pantrio::MenuPortions {

namespace {

QVariant orNull(const std::optional<double>& value) {
    return value ? QVariant(*value) : QVariant();
}

// The price box shows whole cents, so a price read back from it equals the one shown to the cent.
bool sameCents(const std::optional<double>& a, const std::optional<double>& b) {
    // Two empty prices are equal, while an empty one differs from any number, 0 included, so
    // clearing the price counts as a change.
    if (!a || !b)
        return a.has_value() == b.has_value();
    return Money::cents(*a) == Money::cents(*b);
}

// A column name cannot be bound as a parameter, so this text is spliced into the SQL; it is one of
// two fixed names.
QString portionColumn(bool banquet) {
    return banquet ? QStringLiteral("Banquetportion") : QStringLiteral("Carteportion");
}

} // namespace

std::optional<MenuPortionShown> read(Database& db, qint64 lineKey, bool banquet) {
    Statement row = db.prepare(
        QStringLiteral("SELECT MenuDetail.ID_MenuDetail, MenuDetail.%1, Recipe.Name, Recipe.YieldUnit, "
                       "Recipe.SalesPrice, Recipe.SortNumber "
                       "FROM MenuCompile INNER JOIN Recipe ON Recipe.ID_Recipe = MenuCompile.Recipe_ID "
                       "LEFT JOIN MenuDetail ON MenuDetail.ID_MenuDetail = (SELECT min(ID_MenuDetail) FROM "
                       "MenuDetail WHERE MenuDetail.MenuCompile_ID = MenuCompile.ID_MenuCompile) "
                       "WHERE MenuCompile.ID_MenuCompile = ?")
            .arg(portionColumn(banquet)));
    row.bind(1, lineKey);
    if (!row.step())
        return std::nullopt;
    MenuPortionShown shown;
    shown.values.lineKey = lineKey;
    shown.values.banquet = banquet;
    // The key is null when the LEFT JOIN found no MenuDetail row, which a null portion alone could
    // not tell from an emptied one.
    shown.hasPortionRow = !row.isNull(0);
    shown.values.portion = shown.hasPortionRow ? row.optionalReal(1) : std::optional<double>(1);
    shown.recipe = row.text(2);
    shown.yieldUnit = row.text(3).trimmed();
    if (!banquet)
        shown.values.price = MenuCosting::dishPrice(shown.values.portion.value_or(1), row.optionalReal(4));
    shown.values.sortNumber = row.optionalReal(5);
    return shown;
}

QString problemWith(const MenuPortion& entry) {
    if (entry.portion && *entry.portion < 0)
        return QStringLiteral("The portion must not be negative");
    if (entry.price && *entry.price < 0)
        return QStringLiteral("The price must not be negative");
    return {};
}

Outcome store(Database& db, const MenuPortion& shown, const MenuPortion& entry) {
    Transaction change(db);
    Statement line =
        db.prepare("SELECT MenuCompile.Recipe_ID, (SELECT min(ID_MenuDetail) FROM MenuDetail "
                   "WHERE MenuDetail.MenuCompile_ID = MenuCompile.ID_MenuCompile) "
                   "FROM MenuCompile INNER JOIN Recipe ON Recipe.ID_Recipe = MenuCompile.Recipe_ID "
                   "WHERE MenuCompile.ID_MenuCompile = ?");
    line.bind(1, entry.lineKey);
    if (!line.step())
        return Outcome::LineGone;
    const qint64 recipe = line.integer(0);
    // min() picks the same row as in read() when a line has several, so the edit lands on the
    // portion that was shown.
    const std::optional<qint64> portionRow = line.optionalInteger(1);
    const QString column = portionColumn(entry.banquet);
    if (portionRow)
        updateRow(db, "MenuDetail", *portionRow, {{column, orNull(entry.portion)}});
    else
        insertRow(db, "MenuDetail", {{"MenuCompile_ID", entry.lineKey}, {column, orNull(entry.portion)}});
    FieldValues recipeValues{{"SortNumber", orNull(entry.sortNumber)}};
    // With 12.00 shown at portion 2, typing only a portion of 3 skips this and keeps the recipe's
    // 6.00. Typing 15.00 as well stores 15.00 / 3 = 5.00.
    if (!entry.banquet && !sameCents(shown.price, entry.price)) {
        // The typed price is the dish's at the portion typed; at a portion of 0 it is the recipe's own.
        const double portion = entry.portion.value_or(1);
        const std::optional<double> perUnit =
            entry.price ? std::optional(Money::cents(portion == 0 ? *entry.price : *entry.price / portion))
                        : std::nullopt;
        recipeValues.append({"SalesPrice", orNull(perUnit)});
    }
    updateRow(db, "Recipe", recipe, recipeValues);
    change.commit();
    return Outcome::Stored;
}

} // namespace pantrio::MenuPortions
