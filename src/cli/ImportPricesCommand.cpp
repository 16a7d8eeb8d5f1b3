/*
 * Takes a purveyor's price list from file to kitchen: the columns are settled, each row is matched
 * and judged, and the result is previewed, weighed for its impact or applied. importPrices drives
 * it all; columnsFor combines the columns chosen for the purveyor with what the options say, and
 * PriceListImport::preview turns the table into rows. Those rows, with takeOver and largeAccepted,
 * decide the printed lines, the count of unusable rows and what is applied, so all of them must
 * see the same settings. The preview is flushed before anything is written, and prices and column
 * choice are committed together.
 */
#include "ImportPricesCommand.h"

#include "CliOutput.h"
#include "app/DataPaths.h"
#include "app/ProgramState.h"
#include "app/SafetyBackup.h"
#include "costing/PriceChangeImpact.h"
#include "costing/PriceListFile.h"
#include "costing/PriceListImport.h"
#include "costing/UnitAliases.h"
#include "format/DataCell.h"
#include "format/Money.h"
#include "format/NumberText.h"
#include "records/RecordNames.h"
#include "store/Database.h"
#include "store/OptionsRecord.h"
#include "store/Statement.h"
#include "store/StoreError.h"
#include "store/Transaction.h"

namespace pantrio::cli {

namespace {

const char* usage =
    "Usage: pantrio-cli import-prices DIR FILE --purveyor NAME [--map ROLE=HEADING,...]\n"
    "                                 [--decimal-comma | --decimal-point] [--date-order mdy|dmy|ymd]\n"
    "                                 [--unit CODE=UNIT,...] [--take-over] [--accept-large-changes]\n"
    "                                 [--apply | --impact [--format text|json]]\n"
    "  Holds the purveyor's price list FILE (CSV) against the kitchen of the program directory DIR and\n"
    "  prints a line per row: the item it matched, its price before and after and the change, or why\n"
    "  the row cannot be used. Nothing changes without --apply, which makes each usable row's price\n"
    "  the item's price from the purveyor (the previous one kept as an alternate price) and\n"
    "  recalculates the items priced from recipes, all at once. A row whose price, unit and date the\n"
    "  item has already changes nothing. An item bought from another purveyor is not used unless\n"
    "  --take-over moves it to this one. A price that moves by more than half is not used unless\n"
    "  --accept-large-changes says it is right. A row dated before the item's price becomes an\n"
    "  alternate price.\n"
    "  --impact prints instead what applying the list would change, without writing: each recipe\n"
    "  whose cost moves with its figures before and after (marked when it now exceeds its desired\n"
    "  food cost) and each menu holding one, as text or JSON.\n"
    "  The columns are those chosen for the purveyor before, or else proposed from the header;\n"
    "  --map names them: ROLE is stock, name, price, unit, pack, size or date, HEADING a column's\n"
    "  heading. Units are read by their names or the kitchen's aliases (LB, OZ, EA...); a case (unit\n"
    "  CS or none) is priced by its pack (\"6/#10 CAN\", \"25 LB\"), from the pack column or the unit;\n"
    "  a pack counted apart from the size of each (\"4\" and \"1 GAL\") is read as one (\"4/1 GAL\").\n"
    "  --unit CODE=UNIT,... reads a unit the kitchen does not know (\"BX\") as one of its units or\n"
    "  aliases, or as \"pack\": priced by the row's pack; it is remembered for the purveyor.\n"
    "  The decimal sign and the order of day and month are read from the list's own figures and\n"
    "  dates where they tell; the options say them where the list does not.\n"
    "Exit status: 0 every row could be used, 3 some could not (the others were applied with\n"
    "--apply), 1 a failure that changed nothing, 2 arguments not understood.\n";

// The names come from the same PriceListColumns::roles() that columnsFor walks, so a role that
// roleMap lets through is one that columnsFor can set.
QStringList roleNames() {
    QStringList names;
    for (const PriceListColumns::Role& role : PriceListColumns::roles())
        names << QLatin1String(role.name);
    return names;
}

// Starts from the choice kept or proposed for the purveyor and lets the options override it, so
// that what is not named on the command line stays as chosen. A role whose column is -1 has none.
// The result is also what importPrices remembers for the purveyor when it applies the list.
PriceListColumns columnsFor(Database& db, qint64 purveyor, const PriceListTable& table,
                            const QList<QPair<QString, QString>>& map, const Arguments& args) {
    PriceListColumns columns = PriceListColumnChoice::chosen(db, purveyor, table);
    for (const auto& [named, heading] : map) {
        // The heading must match exactly, case included; of two columns with the same heading the
        // first is taken.
        const int column = int(table.header.indexOf(heading));
        if (column < 0)
            throw StoreError(QStringLiteral("the price list has no column headed \"%1\"").arg(heading));
        // A column named for one role is no longer another's.
        for (const PriceListColumns::Role& role : PriceListColumns::roles()) {
            // The clearing comes before the setting, so that a role mapped to the column it
            // already had gets it back. If name held column 3 and the map says price is column 3,
            // name becomes -1 and price 3. Pairs work in the order given, so a later one can take
            // a column from an earlier one.
            if (columns[role] == column)
                columns[role] = -1;
            if (named == QLatin1String(role.name))
                columns[role] = column;
        }
    }
    if (args.has(QStringLiteral("unit")))
        for (const QString& pair : args.value(QStringLiteral("unit")).split(u',')) {
            const qsizetype equals = pair.indexOf(u'=');
            const QString code = pair.left(equals).trimmed(), unit = pair.mid(equals + 1).trimmed();
            // A sign at 0 means an empty code, as in "=LB", and -1 means no sign at all; both are
            // refused, as is an empty unit.
            if (equals <= 0 || unit.isEmpty())
                throw UsageError{QStringLiteral("--unit takes CODE=UNIT pairs, not \"%1\"").arg(pair)};
            // Tested before the kitchen's units, so "pack" in any case means the row's pack here.
            // Codes are stored in their folded form, the unit itself as it was typed.
            if (unit.compare(QLatin1String("pack"), Qt::CaseInsensitive) == 0)
                columns.units.insert(UnitAliases::folded(code), QLatin1String(PriceListColumns::byPack));
            else if (UnitAliases::knows(db, unit))
                columns.units.insert(UnitAliases::folded(code), unit);
            else
                throw UsageError{QStringLiteral("--unit %1=%2: \"%2\" is no unit or alias of the kitchen")
                                     .arg(code, unit)};
        }
    // importPrices has refused both options together, so one test tells which was given. With
    // neither, the value already in columns stays.
    if (args.has(QStringLiteral("decimal-comma")) || args.has(QStringLiteral("decimal-point")))
        columns.decimalComma = args.has(QStringLiteral("decimal-comma"));
    // The dereference relies on parse having let through only mdy, dmy or ymd, the choices listed
    // in importPricesCommand. A choice added there has to be known to orderNamed too.
    if (args.has(QStringLiteral("date-order")))
        columns.dateOrder = *PriceListDates::orderNamed(args.value(QStringLiteral("date-order")));
    // Checked last, because a map can also take a column away: one that gives the price column to
    // another role leaves price at -1 and ends here.
    if (columns.price < 0 || (columns.stockNumber < 0 && columns.name < 0))
        throw StoreError(
            QStringLiteral("no column of the price list holds the price, or none the stock number "
                           "or name; name them with --map"));
    return columns;
}

// An empty priceText is replaced, so that a line reads "no price -> ..." and not with a gap before
// the arrow.
QString priced(const std::optional<double>& price, const QString& unit) {
    const QString text = PriceListRow::priceText(price, unit);
    return text.isEmpty() ? QStringLiteral("no price") : text;
}

// One preview line for a row. The tests run from refusal to success and each returns, so their
// order decides which reason is shown: the row's own problem first, then the other purveyor, then
// the large change.
QString lineOf(const PriceListRow& row, bool takeOver) {
    // A matched row goes by the kitchen's name for the item; an unmatched one by the name in the
    // list, or by its stock number if it has no name.
    const QString named = row.itemKey ? row.itemName : !row.name.isEmpty() ? row.name : row.stockNumber;
    QString text = QStringLiteral("line %1: %2: ").arg(row.line).arg(named);
    if (!row.usable())
        return text + QStringLiteral("cannot be used: ") + row.problem +
               (row.unknownUnit.isEmpty()
                    ? QString()
                    : QStringLiteral(" (--unit \"%1=UNIT\" reads it as a unit of the kitchen's)")
                          .arg(row.unknownUnit));
    if (!row.otherPurveyor.isEmpty() && !takeOver)
        return text +
               QStringLiteral("cannot be used: bought from %1 (--take-over moves it)").arg(row.otherPurveyor);
    // Whatever still makes the row unusable at this point is reported as a change too large.
    // Another ground for refusal in usable would need a branch of its own above this one.
    if (!row.usable(takeOver))
        return text + QStringLiteral("cannot be used: a change of %1: check the unit (--accept-large-changes "
                                     "applies it)")
                          .arg(row.changeText());
    if (row.unchanged)
        return text + priced(row.newPrice, row.newUnit) + QStringLiteral(" unchanged");
    // From here the row will be used, and the notes are added one after another, so several can
    // stand in one line: the case price, the change, the move from another purveyor, the older
    // date and the count.
    text += priced(row.oldPrice, row.oldUnit) + QStringLiteral(" -> ") + priced(row.newPrice, row.newUnit);
    if (row.packPrice)
        text += QStringLiteral(" (%1 a case of %2)").arg(Money::currency(*row.packPrice), row.pack);
    if (row.changePercent)
        text += QStringLiteral(" (%1)").arg(row.changeText());
    if (!row.otherPurveyor.isEmpty())
        text += QStringLiteral(", moved from %1").arg(row.otherPurveyor);
    if (row.older)
        text += QStringLiteral(", older than the item's price: kept as an alternate price");
    if (const QString count = row.countText(); !count.isEmpty())
        text += QStringLiteral(", ") + count;
    return text;
}

// A figure that does not exist reads "none", which keeps it apart from a real 0.
QString percentOrNone(const std::optional<double>& fraction) {
    return fraction ? Money::percent(*fraction) : QStringLiteral("none");
}

QString moneyOrNone(const std::optional<double>& amount) {
    return amount ? Money::currency(*amount) : QStringLiteral("none");
}

QByteArray impactText(const PriceImpact& impact) {
    QString text;
    // print does not escape, so names that came from outside go through terminalText here, and the
    // line break is added after it. The many-argument arg fills all places in one pass, so a
    // recipe whose name contains "%2" is printed as it is.
    for (const RecipeImpact& recipe : impact.recipes)
        text +=
            terminalText(
                QStringLiteral("recipe %1: batch %2 -> %3, per yield unit %4 -> %5, food cost %6 -> %7%8")
                    .arg(recipe.name, moneyOrNone(recipe.before.batchTotal),
                         moneyOrNone(recipe.after.batchTotal), moneyOrNone(recipe.before.costPerYieldUnit),
                         moneyOrNone(recipe.after.costPerYieldUnit), percentOrNone(recipe.before.foodCost),
                         percentOrNone(recipe.after.foodCost),
                         recipe.nowExceedsDesired() ? QStringLiteral(", now over the desired %1")
                                                          .arg(percentOrNone(recipe.desiredShare()))
                                                    : QString())) +
            u'\n';
    for (const MenuImpact& menu : impact.menus)
        text +=
            terminalText(QStringLiteral("menu %1: a la carte %2 -> %3, banquet %4 -> %5")
                             .arg(menu.name, percentOrNone(menu.carteBefore), percentOrNone(menu.carteAfter),
                                  percentOrNone(menu.banquetBefore), percentOrNone(menu.banquetAfter))) +
            u'\n';
    return (text + impact.summary(QStringLiteral("The price list")) + u'\n').toUtf8();
}

// The JSON is put together by hand: JsonMembers writes the members of an object, while the braces,
// commas between objects and the two arrays are added here. An impact without recipes or menus
// still gives both arrays, empty.
QByteArray impactJson(const PriceImpact& impact) {
    // These names pair with the cells by position, 11 names for 11 cells, before and after
    // alternating. A member added or moved here must be added or moved in the append call too, or
    // figures end up under the wrong name.
    const JsonMembers recipeNames({"key", "name", "batch_total_before", "batch_total_after",
                                   "cost_per_yield_unit_before", "cost_per_yield_unit_after",
                                   "food_cost_before", "food_cost_after", "required_selling_price_before",
                                   "required_selling_price_after", "desired_food_cost"});
    const JsonMembers menuNames(
        {"key", "name", "carte_before", "carte_after", "banquet_before", "banquet_after"});
    QByteArray json("{\"recipes\": [");
    for (qsizetype i = 0; i < impact.recipes.size(); ++i) {
        const RecipeImpact& r = impact.recipes[i];
        // The comma goes in front of each object but the first, so none is left trailing after the
        // last.
        json += i ? ",\n  {" : "\n  {";
        recipeNames.append(
            json, {DataCell::key(r.key), DataCell::text(r.name), DataCell::number(r.before.batchTotal),
                   DataCell::number(r.after.batchTotal), DataCell::number(r.before.costPerYieldUnit),
                   DataCell::number(r.after.costPerYieldUnit), DataCell::number(r.before.foodCost),
                   DataCell::number(r.after.foodCost), DataCell::number(r.before.requiredSellingPrice),
                   DataCell::number(r.after.requiredSellingPrice), DataCell::number(r.desiredFoodCost)});
        // Added outside the list of cells as a bare true or false; the closing brace has to come
        // after it.
        json += QByteArray(", \"now_over_desired\": ") + (r.nowExceedsDesired() ? "true" : "false") + '}';
    }
    json += "],\n \"menus\": [";
    for (qsizetype i = 0; i < impact.menus.size(); ++i) {
        const MenuImpact& m = impact.menus[i];
        json += i ? ",\n  {" : "\n  {";
        menuNames.append(json, {DataCell::key(m.key), DataCell::text(m.name), DataCell::number(m.carteBefore),
                                DataCell::number(m.carteAfter), DataCell::number(m.banquetBefore),
                                DataCell::number(m.banquetAfter)});
        json += '}';
    }
    return json + "]}\n";
}

// Options that contradict each other are refused first, before the kitchen or the list is opened.
// Then come the columns, the preview and one of three ends: the impact, the preview alone, or the
// preview followed by the apply. The first two leave the prices as they were.
int importPrices(const Arguments& args) {
    // parse cannot demand an option, only operands, so the missing purveyor is caught here.
    if (!args.has(QStringLiteral("purveyor")))
        throw UsageError{QStringLiteral("--purveyor NAME is missing")};
    if (args.has(QStringLiteral("decimal-comma")) && args.has(QStringLiteral("decimal-point")))
        throw UsageError{QStringLiteral("--decimal-comma and --decimal-point exclude each other")};
    const bool impact = args.has(QStringLiteral("impact"));
    if (impact && args.has(QStringLiteral("apply")))
        throw UsageError{QStringLiteral("--impact and --apply exclude each other")};
    if (args.has(QStringLiteral("format")) && !impact)
        throw UsageError{QStringLiteral("--format is for --impact")};
    // A map it cannot read is refused before anything is read.
    const QList<QPair<QString, QString>> map = args.has(QStringLiteral("map"))
                                                   ? roleMap(args.value(QStringLiteral("map")), roleNames())
                                                   : QList<QPair<QString, QString>>();
    const bool takeOver = args.has(QStringLiteral("take-over"));
    ProgramState state = ProgramState::forProgramDir(args.operands[0]);
    DataPaths::find(state);
    Database db = DataPaths::openKitchen(state);
    const qint64 purveyor =
        RecordNames::find(db, RecordKind::Purveyor, args.value(QStringLiteral("purveyor"))).key;
    const PriceListTable table = PriceListFile::readFile(args.operands[1], PriceListFile::Sheet::PriceList);
    const PriceListColumns columns = columnsFor(db, purveyor, table, map, args);
    QList<PriceListRow> rows = PriceListImport::preview(db, purveyor, table, columns);
    // Set before the first call of usable, which the count, the printed lines and the apply depend
    // on. Set later, a large change would be counted as unusable although it had been accepted.
    for (PriceListRow& row : rows)
        row.largeAccepted = args.has(QStringLiteral("accept-large-changes"));
    int unusable = 0;
    // Counted with takeOver, as the lines are. Of 100 rows with 2 unreadable and 1 bought
    // elsewhere, 3 are unusable without --take-over and 2 with it.
    for (const PriceListRow& row : rows)
        unusable += row.usable(takeOver) ? 0 : 1;
    if (impact) {
        // changesOf is given the same takeOver, so the impact is that of the list as --apply would
        // be asked to write it. Without --format the value is empty and the text form is chosen.
        const PriceImpact found = PriceChangeImpact::of(db, PriceChangeImpact::changesOf(rows, takeOver));
        const QByteArray out = args.value(QStringLiteral("format")) == QLatin1String("json")
                                   ? impactJson(found)
                                   : impactText(found);
        if (!print(QString::fromUtf8(out)))
            throw StoreError(QStringLiteral("the impact could not be written to standard output"));
        // Rows that cannot be used lead to status 3 here too, although the impact prints no line
        // about them.
        return unusable == 0 ? Done : ToReport;
    }
    LineWriter out;
    for (const PriceListRow& row : rows)
        out.line(lineOf(row, takeOver));
    // Must stay ahead of the backup and the apply: once prices are written, "nothing was applied"
    // would be untrue.
    if (!out.flush())
        throw StoreError(
            QStringLiteral("the preview could not be written to standard output; nothing was applied"));
    // -1 means that no apply was asked for. 0 is a real result, an apply that changed no price,
    // and is reported as "0 prices applied".
    int applied = -1;
    if (args.has(QStringLiteral("apply"))) {
        // Made before the transaction begins, so it holds the kitchen as it was; if it throws, no
        // price has been touched.
        SafetyBackup::before(state, QStringLiteral("price-list"));
        OptionsRecord settings(state.optionsPath);
        // The columns are kept for the purveyor with the prices, or neither.
        Transaction both(db);
        // An exception from either call leaves the block before commit, and the transaction is
        // rolled back when it goes out of scope. Moving commit between the two calls would let
        // prices be kept without their columns.
        applied = PriceListImport::apply(db, settings, purveyor, rows, takeOver);
        PriceListColumnChoice::remember(db, purveyor, table.header, columns);
        both.commit();
    }
    out.line(PriceListFile::usableRows(rows.size() - unusable, rows.size()) +
             (applied >= 0
                  ? QStringLiteral("; %1 applied.").arg(NumberText::counted(applied, "price", "prices"))
                  : QStringLiteral("; nothing applied.")));
    // The commit stands whatever happens to the report, so this failure also returns status 1 but
    // says that the prices were applied.
    if (!out.flush())
        throw StoreError(applied >= 0
                             ? QStringLiteral("the prices were applied, but this could not be reported")
                             : QStringLiteral("the preview could not be written to standard output"));
    return unusable == 0 ? Done : ToReport;
}

} // namespace

// parse accepts just the options listed here, with false marking a flag and the lists naming the
// permitted values. An option that importPrices or columnsFor asks for but that is absent from
// this list could never be given.
Command importPricesCommand() {
    return {QStringLiteral("import-prices"),
            QString::fromUtf8(usage),
            {QStringLiteral("DIR"), QStringLiteral("FILE")},
            2,
            {{QStringLiteral("purveyor")},
             {QStringLiteral("map")},
             {QStringLiteral("unit")},
             {QStringLiteral("decimal-comma"), false},
             {QStringLiteral("decimal-point"), false},
             {QStringLiteral("date-order"), true, {"mdy", "dmy", "ymd"}},
             {QStringLiteral("take-over"), false},
             {QStringLiteral("accept-large-changes"), false},
             {QStringLiteral("impact"), false},
             {QStringLiteral("format"), true, {"text", "json"}},
             {QStringLiteral("apply"), false}},
            importPrices};
}

} // namespace pantrio::cli
