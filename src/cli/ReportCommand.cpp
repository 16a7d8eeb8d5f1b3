/*
 * Turns the arguments of one command into a print job and writes it as a PDF. writeReport runs the
 * steps in order: checkReport holds the options against tables of what each report accepts and
 * needs, the kitchen is opened and its recipe-priced items are recalculated, fill builds the job,
 * and writePdf writes it. An unknown report or an option it does not take thus ends as a
 * UsageError before a kitchen is opened. The report names stand in the help text, in the option
 * table and in fill, which have to be kept in step.
 */
#include "ReportCommand.h"

#include "CliOutput.h"

#include "app/DataPaths.h"
#include "app/ProgramState.h"
#include "costing/RecipePricedItems.h"
#include "records/RecordNames.h"
#include "records/RecordTable.h"
#include "reports/AllergenReports.h"
#include "reports/InventoryReports.h"
#include "reports/MenuReports.h"
#include "reports/RecipeReports.h"
#include "store/Database.h"
#include "store/FilterStatement.h"
#include "store/Statement.h"
#include "store/StoreError.h"

#include <QHash>

#include <optional>

namespace pantrio::cli {

namespace {

const char* const usage =
    "Usage: pantrio-cli report DIR REPORT --pdf FILE [options]\n"
    "Writes a report of the kitchen of the program directory DIR to the PDF file FILE. The report\n"
    "covers every record of its kind; no window's filter applies.\n"
    "\n"
    "REPORT and its options:\n"
    "  recipe --name NAME [--food-cost CHOICE] [--nutrition]\n"
    "                                            one recipe\n"
    "  recipes [--food-cost CHOICE] [--nutrition] [--sort ORDER] [--chapter CHAPTER]\n"
    "                                            the recipes, one to a page\n"
    "  recipes-toc [--sort ORDER] [--chapter CHAPTER]\n"
    "                                            their table of contents\n"
    "  prep [--name NAME | --sort ORDER --chapter CHAPTER]\n"
    "                                            the prep lists of one recipe or of the recipes\n"
    "  inventory-list [--sort STOCK-ORDER]       the items with counts, values and their sum\n"
    "  purchase-list [--sort STOCK-ORDER]        the items with prices and purveyors\n"
    "  purchase-by-day [--sort STOCK-ORDER]      the items with a box per weekday\n"
    "  menu-carte --menu NAME                    the menu costed a la carte\n"
    "  menu-banquet --menu NAME                  the menu costed as a banquet\n"
    "  wine-list [--sort WINE-ORDER]             the wines\n"
    "  allergens-by-dish [--menu NAME]           the allergens every recipe, or every dish of the\n"
    "                                            menu, contains: a grid\n"
    "\n"
    "  CHOICE       none (the default), in-place (food cost in place of the ingredients),\n"
    "               with-ingredients\n"
    "  ORDER        name (the default), savory, chapter, sort-order\n"
    "  --nutrition  what a portion and 100 g of each recipe hold, from its lines\n"
    "  --chapter    only the recipes of that chapter\n"
    "  STOCK-ORDER  name (the default), section, purveyor, date\n"
    "  WINE-ORDER   name (the default), purveyor, category, plu\n"
    "Exit status: 0 done, 1 failed (nothing was written), 2 arguments not understood.\n";

// The options each report takes besides --pdf.
const QHash<QString, QStringList>& reportOptions() {
    // checkReport uses the keys as the list of known reports, so a new report needs an entry here
    // even if it takes no option but --pdf. An option named here must also be declared in
    // reportCommand.
    static const QHash<QString, QStringList> accepted{
        {"recipe", {"name", "food-cost", "nutrition"}},
        {"recipes", {"food-cost", "nutrition", "sort", "chapter"}},
        {"recipes-toc", {"sort", "chapter"}},
        {"prep", {"name", "sort", "chapter"}},
        {"inventory-list", {"sort"}},
        {"purchase-list", {"sort"}},
        {"purchase-by-day", {"sort"}},
        {"menu-carte", {"menu"}},
        {"menu-banquet", {"menu"}},
        {"wine-list", {"sort"}},
        {"allergens-by-dish", {"menu"}},
    };
    return accepted;
}

// The report asked for, with nothing it does not take and all it cannot do without. Throws
// UsageError.
void checkReport(const Arguments& args) {
    const QString report = args.operands[1];
    if (!reportOptions().contains(report))
        throw UsageError{QStringLiteral("unknown report %1").arg(report)};
    // --pdf is common to the reports and therefore left out of the table. For `wine-list --menu
    // Lunch` the table holds only `sort`, so `menu` is refused, with both the report and the
    // option named.
    for (const QString& option : args.options.keys())
        if (option != QLatin1String("pdf") && !reportOptions()[report].contains(option))
            throw UsageError{QStringLiteral("the report %1 takes no --%2").arg(report, option)};
    // The option a report cannot do without: which recipe, which menu; and where it goes.
    static const QHash<QString, QString> required{
        {"recipe", "name"}, {"menu-carte", "menu"}, {"menu-banquet", "menu"}};
    // A report with no entry in `required`, such as prep, gives an empty string, which the loop
    // skips, so only --pdf is demanded. `menu-carte --pdf a.pdf` passes the first round and fails
    // the second for want of --menu.
    for (const QString& needed : {QStringLiteral("pdf"), required.value(report)})
        if (!needed.isEmpty() && !args.has(needed))
            throw UsageError{QStringLiteral("the report %1 needs --%2").arg(report, needed)};
}

// The position of the option's value among `choices` (the first when it is not given).
int choice(const Arguments& args, const QString& name, const QStringList& choices) {
    // Callers cast the result to an enum, so the order of `choices` has to match the order of the
    // enumerators. With name, section, purveyor, date, the value `purveyor` gives 2 and a missing
    // option gives 0. Letter case counts: `Purveyor` is refused.
    const qsizetype index = choices.indexOf(args.value(name, choices.first()));
    if (index < 0)
        throw UsageError{QStringLiteral("--%1 takes %2, not \"%3\"")
                             .arg(name, choices.join(QStringLiteral(", ")), args.value(name))};
    return int(index);
}

// Picks the report by elimination: each branch returns, and what passes them all is a recipe
// report. This relies on checkReport having run, since an unknown name would otherwise fall
// through and print the recipes.
PrintJob fill(Database& db, const Arguments& args) {
    const QString& report = args.operands[1];
    // The prefix stands for purchase-list and purchase-by-day. Another report named
    // purchase-something would land here too and, without a case of its own below, be printed by
    // day.
    if (report == QLatin1String("inventory-list") || report.startsWith(QLatin1String("purchase-"))) {
        const int order = choice(args, "sort", {"name", "section", "purveyor", "date"});
        const auto kind = report == QLatin1String("inventory-list")  ? InventoryReports::Kind::InventoryList
                          : report == QLatin1String("purchase-list") ? InventoryReports::Kind::PurchaseList
                                                                     : InventoryReports::Kind::PurchaseByDay;
        return InventoryReports::fill(db, RecordTable::of(RecordKind::Inventory).baseQuery(), kind,
                                      InventoryReports::Order(order));
    }
    if (report == QLatin1String("wine-list")) {
        const int order = choice(args, "sort", {"name", "purveyor", "category", "plu"});
        return MenuReports::fillWines(db, RecordTable::of(RecordKind::Wine).baseQuery(),
                                      MenuReports::WineOrder(order));
    }
    if (report == QLatin1String("allergens-by-dish")) {
        // Stays empty without --menu, which asks for the grid of every recipe instead of one
        // menu's dishes.
        std::optional<qint64> menu;
        if (args.has("menu"))
            menu = RecordNames::find(db, RecordKind::Menu, args.value("menu")).key;
        return AllergenReports::fillByDish(db, menu);
    }
    if (report.startsWith(QLatin1String("menu-"))) {
        // The value is sure to be there, because checkReport demands --menu for both reports that
        // begin with menu-.
        const qint64 menu = RecordNames::find(db, RecordKind::Menu, args.value("menu")).key;
        return MenuReports::fillMenuDetail(db, menu, report == QLatin1String("menu-banquet"));
    }

    // The four reports left share one way of selecting: a single recipe by its key, or a statement
    // together with an order.
    RecipeReports::Selection selection;
    if (args.has("name")) {
        selection.recipe = RecordNames::find(db, RecordKind::Recipe, args.value("name")).key;
    } else {
        // Without --chapter the text remains the base query, which covers every recipe; with it,
        // one condition is added to that query.
        FilterStatement filter(RecordTable::of(RecordKind::Recipe).baseQuery());
        if (args.has("chapter"))
            filter.addSameText("Chapter", args.value("chapter"));
        selection.filterStatement = filter.text();
        selection.order =
            RecipeReports::Order(choice(args, "sort", {"name", "savory", "chapter", "sort-order"}));
    }
    if (report == QLatin1String("recipes-toc"))
        return RecipeReports::fillContents(db, selection);
    if (report == QLatin1String("prep"))
        return RecipeReports::fillPrep(db, selection);
    // recipe and recipes both end here. They differ only in the selection made above, one key or a
    // whole statement.
    const int foodCost = choice(args, "food-cost", {"none", "in-place", "with-ingredients"});
    return RecipeReports::fillRecipes(db, selection, RecipeReports::FoodCost(foodCost),
                                      args.has("nutrition") ? RecipeReports::Nutrition::Printed
                                                            : RecipeReports::Nutrition::Omitted);
}

int writeReport(const Arguments& args) {
    checkReport(args);
    ProgramState state = ProgramState::forProgramDir(args.operands[0]);
    DataPaths::find(state);
    Database db = DataPaths::openKitchen(state);
    // Printed costs come from current prices, as the windows print them.
    RecipePricedItems::recalculate(db);
    // fill reads the costs, so it has to follow the recalculation. writePdf takes the database as
    // well, so `db` must stay open until the file is written.
    fill(db, args).writePdf(db, args.value(QStringLiteral("pdf")));
    return Done;
}

} // namespace

Command reportCommand() {
    // An option given by name alone takes a value; the `false` after nutrition makes it a bare
    // switch. The list is the union of what the reports accept, plus pdf, since options are
    // declared for the whole command and checkReport narrows them to the report.
    QList<Option> options{{QStringLiteral("pdf")}};
    for (const char* option : {"name", "food-cost", "sort", "chapter", "menu"})
        options.append({QString::fromLatin1(option)});
    options.append({QStringLiteral("nutrition"), false});
    return {QStringLiteral("report"),
            QString::fromUtf8(usage),
            {QStringLiteral("DIR"), QStringLiteral("REPORT")},
            2,
            options,
            writeReport};
}

} // namespace pantrio::cli
