#include "ReportCommand.h"

#include "CliOutput.h"

#include "app/DataPaths.h"
#include "app/ProgramState.h"
#include "records/RecordTable.h"
#include "reports/InventoryReports.h"
#include "reports/MenuReports.h"
#include "reports/RecipeReports.h"
#include "reports/ReportPainter.h"
#include "store/Database.h"
#include "store/FilterStatement.h"
#include "store/Statement.h"
#include "store/StoreError.h"

#include <QHash>
#include <QTextStream>

#include <cstdio>
#include <optional>

namespace ReportCommand {

namespace {

using namespace pantrio;

const char* const usage =
    "Usage: pantrio-cli report DIR REPORT --pdf FILE [options]\n"
    "Writes a report of the kitchen of the program directory DIR to the PDF file FILE. The report\n"
    "covers every record of its kind; no window's filter applies.\n"
    "\n"
    "REPORT and its options:\n"
    "  recipe --name NAME [--food-cost CHOICE]   one recipe\n"
    "  recipes [--food-cost CHOICE] [--sort ORDER] [--chapter CHAPTER]\n"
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
    "\n"
    "  CHOICE       none (the default), in-place (food cost in place of the ingredients),\n"
    "               with-ingredients\n"
    "  ORDER        name (the default), savory, chapter, sort-order\n"
    "  --chapter    only the recipes of that chapter\n"
    "  STOCK-ORDER  name (the default), section, purveyor, date\n"
    "  WINE-ORDER   name (the default), purveyor, category, plu\n";

struct Options {
    QString report;
    QString pdf;
    QHash<QString, QString> values; // by option name without the dashes
};

// The report's name, then --option VALUE pairs among those it takes.
std::optional<Options> parse(const QStringList& args) {
    static const QHash<QString, QStringList> accepted{
        {"recipe", {"name", "food-cost"}},    {"recipes", {"food-cost", "sort", "chapter"}},
        {"recipes-toc", {"sort", "chapter"}}, {"prep", {"name", "sort", "chapter"}},
        {"inventory-list", {"sort"}},         {"purchase-list", {"sort"}},
        {"purchase-by-day", {"sort"}},        {"menu-carte", {"menu"}},
        {"menu-banquet", {"menu"}},           {"wine-list", {"sort"}},
    };
    Options options;
    options.report = args.value(0);
    if (!accepted.contains(options.report))
        return std::nullopt;
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        const QString name = args[i].mid(2);
        if (!args[i].startsWith(QLatin1String("--")) || options.values.contains(name) ||
            (name != QLatin1String("pdf") && !accepted[options.report].contains(name)))
            return std::nullopt;
        options.values.insert(name, args[i + 1]);
    }
    options.pdf = options.values.take("pdf");
    // The option a report cannot do without: which recipe, which menu.
    static const QHash<QString, QString> required{
        {"recipe", "name"}, {"menu-carte", "menu"}, {"menu-banquet", "menu"}};
    const QString needed = required.value(options.report);
    if (args.size() % 2 == 0 || options.pdf.isEmpty() ||
        (!needed.isEmpty() && !options.values.contains(needed)))
        return std::nullopt;
    return options;
}

// The position of `value` among `choices`; nothing for a value not among them.
std::optional<int> choice(const Options& options, const QString& name, const QStringList& choices) {
    const qsizetype index = choices.indexOf(options.values.value(name, choices.first()));
    return index < 0 ? std::nullopt : std::optional<int>(int(index));
}

std::optional<qint64> keyNamed(Database& db, const QString& table, const QString& name) {
    Statement row = db.prepare(
        QStringLiteral("SELECT ID_%1 FROM %1 WHERE Name = ? COLLATE NOCASE ORDER BY ID_%1").arg(table));
    row.bind(1, name);
    return row.step() ? std::optional(row.integer(0)) : std::nullopt;
}

class UnknownValue {
public:
    QString text;
};

int checked(const std::optional<int>& value, const QString& option) {
    if (!value)
        throw UnknownValue{"--" + option};
    return *value;
}

PrintJob fill(Database& db, const Options& options) {
    const QString& report = options.report;
    if (report == QLatin1String("inventory-list") || report.startsWith(QLatin1String("purchase-"))) {
        const int order = checked(choice(options, "sort", {"name", "section", "purveyor", "date"}), "sort");
        const auto kind = report == QLatin1String("inventory-list")  ? InventoryReports::Kind::InventoryList
                          : report == QLatin1String("purchase-list") ? InventoryReports::Kind::PurchaseList
                                                                     : InventoryReports::Kind::PurchaseByDay;
        return InventoryReports::fill(db, RecordTable::of(RecordKind::Inventory).baseQuery(), kind,
                                      InventoryReports::Order(order));
    }
    if (report == QLatin1String("wine-list")) {
        const int order = checked(choice(options, "sort", {"name", "purveyor", "category", "plu"}), "sort");
        return MenuReports::fillWines(db, RecordTable::of(RecordKind::Wine).baseQuery(),
                                      MenuReports::WineOrder(order));
    }
    if (report.startsWith(QLatin1String("menu-"))) {
        const std::optional<qint64> menu = keyNamed(db, "Menu", options.values.value("menu"));
        if (!menu)
            throw StoreError("there is no menu named \"" + options.values.value("menu") + "\"");
        return MenuReports::fillMenuDetail(db, *menu, report == QLatin1String("menu-banquet"));
    }

    RecipeReports::Selection selection;
    if (options.values.contains("name")) {
        selection.recipe = keyNamed(db, "Recipe", options.values.value("name"));
        if (!selection.recipe)
            throw StoreError("there is no recipe named \"" + options.values.value("name") + "\"");
    } else {
        FilterStatement filter(RecordTable::of(RecordKind::Recipe).baseQuery());
        if (options.values.contains("chapter"))
            filter.addSameText("Chapter", options.values.value("chapter"));
        selection.filterStatement = filter.text();
        selection.order = RecipeReports::Order(
            checked(choice(options, "sort", {"name", "savory", "chapter", "sort-order"}), "sort"));
    }
    if (report == QLatin1String("recipes-toc"))
        return RecipeReports::fillContents(db, selection);
    if (report == QLatin1String("prep"))
        return RecipeReports::fillPrep(db, selection);
    const int foodCost =
        checked(choice(options, "food-cost", {"none", "in-place", "with-ingredients"}), "food-cost");
    return RecipeReports::fillRecipes(db, selection, RecipeReports::FoodCost(foodCost));
}

} // namespace

int run(const QStringList& args) {
    if (args == QStringList{"--help"})
        return printUsage(usage);
    const std::optional<Options> options = parse(args.mid(1));
    if (args.size() < 2 || !options) {
        QTextStream(stderr) << usage;
        return 2;
    }
    try {
        ProgramState state = ProgramState::forProgramDir(args[0]);
        DataPaths::find(state);
        Database db = DataPaths::openKitchen(state);
        const PrintJob job = fill(db, *options);
        const std::optional<PageModel> model = job.layOut(db);
        ReportPainter::writePdf(*model, options->pdf);
    } catch (const StoreError& error) {
        fail(error.text());
        return 1;
    } catch (const UnknownValue& value) {
        fail("the value of " + value.text + " is not one of those it takes (see pantrio-cli report --help)");
        return 2;
    }
    return 0;
}

} // namespace ReportCommand
