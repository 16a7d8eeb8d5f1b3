/*
 * Handles the stock commands: two imports, of a count sheet and of an invoice list, and two
 * reports, the food cost variance and the menu engineering. The imports share one path: they hold
 * the file's rows against the kitchen, print a preview, and write only afterwards and only with
 * --apply. The reports read their period through requiredDay and open the kitchen with
 * costedKitchenOf, so the role check and any recalculation of recipe prices come before the first
 * figure. The functions at the end describe each command and tie it to its handler.
 */
#include "StockCommands.h"

#include "CliOutput.h"
#include "KitchenOutput.h"
#include "costing/FoodCostVariance.h"
#include "costing/MenuEngineering.h"
#include "costing/PriceListFile.h"
#include "costing/Purchases.h"
#include "costing/StockCounts.h"
#include "costing/VarianceExport.h"
#include "format/DataCell.h"
#include "format/DateText.h"
#include "format/Money.h"
#include "format/NumberText.h"
#include "records/RecordNames.h"
#include "store/Statement.h"
#include "store/StoreError.h"

#include <QIODevice>

namespace pantrio::cli {

namespace {

// Previews a count sheet and, with --apply, keeps it as the count of a single day. An empty
// `problem` is what marks a row as usable. The day is checked before the kitchen is opened.
int importCount(const Arguments& args) {
    const QDate date = PriceListDates::read(args.value(QStringLiteral("date")), DateOrder::MonthDay);
    if (!date.isValid())
        throw UsageError{QStringLiteral("--date takes a day, as 2026-12-07 or 12/7/2026, not \"%1\"")
                             .arg(args.value(QStringLiteral("date")))};
    Database db = kitchenOf(args.operands[0]);
    const QList<CountRow> rows =
        StockCounts::read(db, PriceListFile::readFile(args.operands[1], PriceListFile::Sheet::Count));
    // The lines are added without a test of each; whether they reached standard output is asked
    // once, at flush.
    LineWriter out;
    int unusable = 0;
    for (const CountRow& row : rows) {
        unusable += row.problem.isEmpty() ? 0 : 1;
        // The line number goes in first and the texts together in one arg call, so an item name
        // that happens to hold `%3` is not taken for a place to fill.
        out.line(
            row.problem.isEmpty()
                ? QStringLiteral("line %1: %2: %3 %4")
                      .arg(row.line)
                      .arg(row.itemName, NumberText::plain(row.count), row.unit)
                : QStringLiteral("line %1: %2: not used: %3").arg(row.line).arg(row.written, row.problem));
    }
    // This has to stay ahead of apply: the message promises that nothing was written, and a count
    // is not kept when its preview could not be shown.
    if (!out.flush())
        throw StoreError(
            QStringLiteral("the preview could not be written to standard output; nothing was written"));
    const bool apply = args.has(QStringLiteral("apply"));
    // All rows are handed over, those with a problem included, and apply returns how many it
    // wrote. Without --apply it is not called, and 0 merely fills the variable.
    const int written = apply ? StockCounts::apply(db, date, rows) : 0;
    const QString day = DateText::toDisplay(date.toString(Qt::ISODate));
    // The summary counts usable rows against all rows: 10 rows with 2 problems are passed as 8 and
    // 10.
    out.line(PriceListFile::usableRows(rows.size() - unusable, rows.size()) + QStringLiteral("; ") +
             (apply ? QStringLiteral("%1 written as the count of %2.").arg(written).arg(day)
                    : QStringLiteral("nothing written (--apply writes them as the count of %1).").arg(day)));
    // The same failure has two meanings here. After apply the count is already in the kitchen, and
    // the message must say so, lest the user take the import for undone.
    if (!out.flush())
        throw StoreError(apply ? QStringLiteral("the count was written, but this could not be reported")
                               : QStringLiteral("the preview could not be written to standard output"));
    // One unusable row is enough for ToReport, with or without --apply, so a script can learn from
    // the preview alone whether the sheet is complete.
    return unusable == 0 ? Done : ToReport;
}

// Follows the same steps as importCount: rows, preview, flush, then the optional write. The order
// matters for the same reason, since the first flush error says that nothing was written.
int importPurchases(const Arguments& args) {
    Database db = kitchenOf(args.operands[0]);
    const QList<PurchaseRow> rows =
        Purchases::read(db, PriceListFile::readFile(args.operands[1], PriceListFile::Sheet::Purchases));
    LineWriter out;
    int unusable = 0;
    for (const PurchaseRow& row : rows) {
        unusable += row.problem.isEmpty() ? 0 : 1;
        // A usable row is shown with what the kitchen made of it, an unusable one with `written`
        // and the reason it was turned down.
        out.line(
            row.problem.isEmpty()
                ? QStringLiteral("line %1: %2 %3: %4 %5 for %6")
                      .arg(row.line)
                      .arg(DateText::toDisplay(row.date.toString(Qt::ISODate)), row.itemName,
                           NumberText::plain(row.quantity), row.unit, Money::currency(row.value))
                : QStringLiteral("line %1: %2: not used: %3").arg(row.line).arg(row.written, row.problem));
    }
    if (!out.flush())
        throw StoreError(
            QStringLiteral("the preview could not be written to standard output; nothing was written"));
    const bool apply = args.has(QStringLiteral("apply"));
    // No day is passed, unlike for a count: each row carries its own date, so one list can cover
    // several days.
    const int written = apply ? Purchases::apply(db, rows) : 0;
    out.line(PriceListFile::usableRows(rows.size() - unusable, rows.size()) + QStringLiteral("; ") +
             (apply
                  ? QStringLiteral("%1 written, each day replacing what was kept of its items.").arg(written)
                  : QStringLiteral("nothing written (--apply writes them).")));
    // By now the purchases may be in the kitchen, so the wording again depends on `apply`.
    if (!out.flush())
        throw StoreError(apply ? QStringLiteral("the purchases were written, but this could not be reported")
                               : QStringLiteral("the preview could not be written to standard output"));
    // Rows that could be used have been written even when the result is ToReport; the status
    // speaks of the list, not of a failed import.
    return unusable == 0 ? Done : ToReport;
}

// Reads a day that a report cannot do without. A missing option and an unreadable one get
// different messages, so the presence is tested before the text is parsed. Slashed dates are read
// month first: 12/7/2026 is the seventh of December.
QDate requiredDay(const Arguments& args, const QString& option) {
    if (!args.has(option))
        throw UsageError{QStringLiteral("--%1 D is missing").arg(option)};
    const QDate day = PriceListDates::read(args.value(option), DateOrder::MonthDay);
    if (!day.isValid())
        throw UsageError{QStringLiteral("--%1 takes a day, as 2026-12-07 or 12/7/2026, not \"%2\"")
                             .arg(option, args.value(option))};
    return day;
}

// Computes the whole period first and then writes it in one of four formats. The arguments are
// settled before costedKitchenOf, which may recalculate and store prices, so a mistyped day
// changes nothing.
int variance(const Arguments& args) {
    const QDate from = requiredDay(args, QStringLiteral("from")),
                to = requiredDay(args, QStringLiteral("to"));
    const QString format = args.value(QStringLiteral("format"), QStringLiteral("text"));
    const QString output = args.value(QStringLiteral("output"));
    // The spreadsheet is written to a named file by VarianceExport itself and does not pass
    // through writeOut, so it has no way to standard output.
    if (format == QLatin1String("xlsx") && output.isEmpty())
        throw UsageError{QStringLiteral("a spreadsheet needs --output FILE")};
    Database db = costedKitchenOf(args.operands[0]);
    const FoodCostPeriod period = FoodCostVariance::of(db, from, to);
    // Only the writing is inside the try. An error from opening the kitchen or computing the
    // period keeps its own text, while one from here is told as a failure to write.
    try {
        if (format == QLatin1String("xlsx")) {
            VarianceExport::spreadsheet(period, output);
            return Done;
        }
        // Whatever is neither json nor csv becomes text. A format added to varianceCommand
        // therefore needs a case here, or it would come out as text without an error.
        const QByteArray bytes = format == QLatin1String("json")  ? VarianceExport::json(period)
                                 : format == QLatin1String("csv") ? VarianceExport::csv(period)
                                                                  : VarianceExport::text(period).toUtf8();
        // The bytes are complete before the output is opened, and a write that takes fewer than
        // all of them counts as failed.
        writeOut(output, [&bytes](QIODevice& out) { return out.write(bytes) == bytes.size(); });
    } catch (const StoreError& error) {
        throw StoreError(QStringLiteral("the variance could not be written: ") + error.text());
    }
    return Done;
}

// Builds a JSON list with one object per dish, in the order MenuEngineering gave them. Shares stay
// fractions here, where engineeringText shows percentages: a mix of 0.25 is passed on as 0.25.
QByteArray engineeringJson(const EngineeredMenu& menu) {
    // The names are matched to the cells by position, so this list and the one given to append
    // below must keep the same order and length.
    const JsonMembers members(
        {"recipe_key", "recipe", "sold", "mix", "price", "portion_cost", "margin", "class"});
    QByteArray out = "[";
    for (qsizetype i = 0; i < menu.dishes.size(); ++i) {
        const EngineeredDish& dish = menu.dishes[i];
        // The separator is written before each object and not after it, which leaves no comma
        // behind the last one.
        out += i == 0 ? "\n  {" : ",\n  {";
        members.append(
            out, {DataCell::key(dish.recipeKey), DataCell::text(dish.recipe), DataCell::number(dish.sold),
                  DataCell::number(dish.mix), DataCell::number(dish.price),
                  DataCell::number(dish.portionCost), DataCell::number(dish.margin),
                  DataCell::text(dish.dishClass ? EngineeredDish::nameOf(*dish.dishClass) : QString())});
        out += '}';
    }
    // An empty menu gives `[]` on one line. Otherwise the closing bracket gets a line of its own:
    // two dishes make `[`, two indented objects and `]`.
    out += menu.dishes.isEmpty() ? "]\n" : "\n]\n";
    return out;
}

// Writes a heading line for the menu and then one line per dish. Figures that may be missing are
// optional and are shown as `none`, so a dish without a price is not mistaken for one that costs
// nothing.
QString engineeringText(const QString& name, const EngineeredMenu& menu) {
    const auto money = [](const std::optional<double>& figure) {
        return figure ? Money::currency(*figure) : QStringLiteral("none");
    };
    // popularMix is a fraction, multiplied by 100 for display. By the rule in the command's help,
    // ten dishes have an even share of 10 %, and 70 % of that is 7 %, held as 0.07.
    QString out = QStringLiteral("%1: %2 sold; popular from a %3 share, the average margin %4\n")
                      .arg(name, NumberText::counted(menu.sold, "dish", "dishes"),
                           menu.popularMix ? NumberText::fixed(*menu.popularMix * 100, 2) + QLatin1Char('%')
                                           : QStringLiteral("none"),
                           money(menu.averageMargin));
    // All seven texts go into a single arg call. The shares carry a percent sign of their own, and
    // so may a dish's name, which separate calls could take for places to fill.
    for (const EngineeredDish& dish : menu.dishes)
        out += QStringLiteral("%1: %2 sold (%3), price %4, portion cost %5, margin %6: %7\n")
                   .arg(dish.recipe, NumberText::plain(dish.sold),
                        dish.mix ? NumberText::fixed(*dish.mix * 100, 2) + QLatin1Char('%')
                                 : QStringLiteral("none"),
                        money(dish.price), money(dish.portionCost), money(dish.margin),
                        dish.dishClass ? EngineeredDish::nameOf(*dish.dishClass)
                                       : QStringLiteral("not classed"));
    return out;
}

// Needs a menu and a period, and checks both before the kitchen is opened and costed. The menu is
// looked up by name in the opened kitchen, and its key is what the calculation uses.
int menuEngineering(const Arguments& args) {
    const QDate from = requiredDay(args, QStringLiteral("from")),
                to = requiredDay(args, QStringLiteral("to"));
    if (!args.has(QStringLiteral("menu")))
        throw UsageError{QStringLiteral("--menu NAME is missing")};
    // Equal days pass: both ends are counted, so `--from 2026-12-07 --to 2026-12-07` covers one
    // day.
    if (to < from)
        throw UsageError{QStringLiteral("--to must not come before --from")};
    Database db = costedKitchenOf(args.operands[0]);
    const NamedRecord named = RecordNames::find(db, RecordKind::Menu, args.value(QStringLiteral("menu")));
    const EngineeredMenu menu = MenuEngineering::of(db, named.key, from, to);
    // Without --format this is false and the text is printed. As in history, only the text goes
    // through terminalText, so the JSON reaches print as it was built.
    const bool json = args.value(QStringLiteral("format")) == QLatin1String("json");
    if (!print(json ? QString::fromUtf8(engineeringJson(menu))
                    : terminalText(engineeringText(named.name, menu))))
        throw StoreError(QStringLiteral("the menu engineering could not be written to standard output"));
    return Done;
}

} // namespace

// The handler tests only for json and treats any other format as text, so the values listed for
// --format have to agree with it.
Command menuEngineeringCommand() {
    return {
        QStringLiteral("menu-engineering"),
        QStringLiteral(
            "Usage: pantrio-cli menu-engineering DIR --menu NAME --from D --to D [--format text|json]\n"
            "  Prints each dish of the menu named NAME of the kitchen of the program directory DIR as\n"
            "  menu engineering weighs it over the days D to D, both counted: how many sold, its share of\n"
            "  the menu's dishes sold (mix), its price and portion cost as the menu is costed a la carte,\n"
            "  its margin, and its class: a star sells and earns, a plowhorse sells but earns less, a\n"
            "  puzzle earns but sells less, a dog does neither (popular from 70 % of an even share,\n"
            "  earning from the menu's margin weighted by what its dishes sold).\n") +
            statuses,
        {QStringLiteral("DIR")},
        1,
        {{QStringLiteral("menu")},
         {QStringLiteral("from")},
         {QStringLiteral("to")},
         {QStringLiteral("format"), true, {"text", "json"}}},
        menuEngineering};
}

// Listing xlsx among the formats does not make --output compulsory; that link between the two
// options is checked in the handler.
Command varianceCommand() {
    return {
        QStringLiteral("variance"),
        QStringLiteral(
            "Usage: pantrio-cli variance DIR --from D --to D [--format text|json|csv|xlsx] [--output FILE]\n"
            "  Prints what the kitchen of the program directory DIR spent between the counts closed on\n"
            "  the days D (2026-12-07 or 12/7/2026), against what the dishes sold in between should\n"
            "  have cost: for each item bought, its opening and closing counts, what was received, its\n"
            "  usage in fact and in theory (the dishes sold times their lines, through the items made\n"
            "  from recipes, at each item's yield), the variance and its value at the period's prices;\n"
            "  then the revenue and the theoretical and actual food cost (fractions in JSON). A dish\n"
            "  sold is one yield unit of its recipe. FILE takes it whole or not at all (a spreadsheet\n"
            "  needs one).\n") +
            statuses,
        {QStringLiteral("DIR")},
        1,
        {{QStringLiteral("from")},
         {QStringLiteral("to")},
         {QStringLiteral("format"), true, {"text", "json", "csv", "xlsx"}},
         {QStringLiteral("output")}},
        variance};
}

// The help spells out its exit statuses instead of adding the shared `statuses`, because an import
// can also end with 3 when some rows could not be used. The numbers must agree with what
// importPurchases returns.
Command importPurchasesCommand() {
    return {QStringLiteral("import-purchases"),
            QStringLiteral(
                "Usage: pantrio-cli import-purchases DIR FILE [--apply]\n"
                "  Holds the invoice list FILE (CSV) of what was received against the items of the kitchen\n"
                "  of the program directory DIR and prints a line per row: the day, the item, its quantity\n"
                "  in the unit it is priced in and what it cost, or why the row cannot be used. Nothing\n"
                "  changes without --apply, which writes every usable row at once; what was kept of an item\n"
                "  on a day the list names is replaced, so a list imported twice counts once (a day's\n"
                "  deliveries go in one list). The columns: date, name or stock (the stock number),\n"
                "  quantity, unit (optional: the unit the item is priced in when there is none) and price\n"
                "  (optional: of one of that unit; the item's own price when there is none). Dates are ISO\n"
                "  or as price lists write them.\n"
                "Exit status: 0 every row could be used, 3 some could not (the others were written with\n"
                "--apply), 1 a failure that changed nothing, 2 arguments not understood.\n"),
            {QStringLiteral("DIR"), QStringLiteral("FILE")},
            2,
            {{QStringLiteral("apply"), false}},
            importPurchases};
}

// Like the other import, it lists its own exit statuses because of the 3 for unusable rows. The
// day is an option here and not a column, since a sheet is one day's count.
Command importCountCommand() {
    return {QStringLiteral("import-count"),
            QStringLiteral(
                "Usage: pantrio-cli import-count DIR FILE --date D [--apply]\n"
                "  Holds the count sheet FILE (CSV) against the items of the kitchen of the program\n"
                "  directory DIR and prints a line per row: the item and its count in the unit it is\n"
                "  priced in, or why the row cannot be used. Nothing changes without --apply, which keeps\n"
                "  every usable row as the closed count of the day D (2026-12-07 or 12/7/2026), at each\n"
                "  item's price, replacing that day's count of the items it names; an item on two rows\n"
                "  (counted in two places) has both. The columns: name or stock (the stock number), count,\n"
                "  and unit (optional: a unit of the item's conversion factor, by name or alias; the unit\n"
                "  the item is priced in when there is none).\n"
                "Exit status: 0 every row could be used, 3 some could not (the others were written with\n"
                "--apply), 1 a failure that changed nothing, 2 arguments not understood.\n"),
            {QStringLiteral("DIR"), QStringLiteral("FILE")},
            2,
            {{QStringLiteral("date")}, {QStringLiteral("apply"), false}},
            [](const Arguments& args) {
                // importCount only finds out whether the day can be read. Testing for the option
                // first lets a forgotten --date be called missing, not badly written.
                if (!args.has(QStringLiteral("date")))
                    throw UsageError{QStringLiteral("--date D is missing")};
                return importCount(args);
            }};
}

} // namespace pantrio::cli
