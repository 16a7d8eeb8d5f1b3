#pragma once

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace pantrio {

class Database;

// What the line reads and writes at the station (the kitchen tablets): recipes to cook from, the day's
// prep, menus and their allergens, and counts. None of it reads a price or a cost, whatever the login
// may see. Throws StoreError.
namespace StationLists {

struct RecipeEntry {
    qint64 key = 0;
    QString name;
    QString chapter;
};
// Recipes by name: those whose name holds `search` (any case), of `chapter` when one is given; at most
// `limit`, so that a large kitchen's list stays a page.
QList<RecipeEntry> recipes(Database& db, const QString& search, const QString& chapter, int limit = 200);
QStringList chapters(Database& db);

struct Ingredient {
    std::optional<double> quantity;
    QString unit;
    QString item;
    QString modifier;
};
struct StationRecipe {
    qint64 key = 0;
    QString name;
    QString chapter;
    QString ingredients; // as stored: RTF or plain text
    QString method;
    std::optional<double> yieldQuantity;
    QString yieldUnit;
    QList<Ingredient> lines;
    QStringList allergens;
    QString picture; // its file's name in the data directory, empty when it has none
};
std::optional<StationRecipe> recipe(Database& db, qint64 key);
// The factor that turns the recipe's yield into `yield`; none when the recipe states none.
std::optional<double> factorFor(const StationRecipe& recipe, double yield);

struct PrepTask {
    qint64 key = 0;
    QString text;
    int column = 1; // 1 same day, 2 the day before, 3 two days out
    QString category;
    bool done = false;
};
struct PrepRecipe {
    qint64 key = 0;
    QString name;
    QList<PrepTask> tasks;
};
struct MenuEntry {
    qint64 key = 0;
    QString name;
    QString date; // m/d/yyyy, empty when it has none
};
// Menus by date, the newest first, then by name.
QList<MenuEntry> menus(Database& db);
// The menus dated `day`: the day's prep comes from their recipes.
QList<qint64> menusOn(Database& db, const QDate& day);
// The prep of the recipes on `menuKeys`, by recipe as served, each task with whether it was ticked
// done on `day`. Recipes without prep are left out.
QList<PrepRecipe> prep(Database& db, const QList<qint64>& menuKeys, const QDate& day);
// Ticks a task done on `day`, or takes the tick back. False when the task is gone.
bool setDone(Database& db, qint64 task, const QDate& day, bool done);

struct Dish {
    qint64 key = 0;
    QString name;
    QStringList allergens;
};
struct StationMenu {
    qint64 key = 0;
    QString name;
    QList<Dish> dishes;
};
std::optional<StationMenu> menu(Database& db, qint64 key);

struct CountEntry {
    qint64 key = 0;
    QString name;
    std::optional<double> count;
    QString unit; // the item's price unit, in which it is counted
};
// The storage sections items are kept in, by name ("" for items in none).
QStringList sections(Database& db);
QList<CountEntry> countsIn(Database& db, const QString& section);
// Writes counts as the order sheet does, into the items' Count column, in one transaction; none
// empties a count. Returns how many items took theirs (a gone item takes none).
int setCounts(Database& db, const QList<QPair<qint64, std::optional<double>>>& counts);

} // namespace StationLists
} // namespace pantrio
