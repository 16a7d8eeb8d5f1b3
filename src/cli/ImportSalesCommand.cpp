/*
 * Previews a point-of-sale export row by row and, when told to, stores the usable rows.
 * importSales first settles which column holds which role, has SalesImport turn the table into
 * SaleRow values, and prints one line for each. The preview is flushed before the database is
 * changed, so a failed print leaves the sales unwritten. A row with a problem does not stop the
 * run; it is counted and shows in the exit status.
 */
#include "ImportSalesCommand.h"

#include "CliOutput.h"
#include "KitchenOutput.h"
#include "costing/PriceListFile.h"
#include "costing/SalesImport.h"
#include "format/DateText.h"
#include "format/Money.h"
#include "format/NumberText.h"
#include "store/StoreError.h"
#include "store/Transaction.h"

namespace pantrio::cli {

namespace {

// Role names for the left side of a --map pair. A role added here also needs its own branch in
// columnsFor, where the last branch takes whatever is left as revenue.
const QStringList roles{"date", "dish", "quantity", "revenue"};

// Starts from the columns SalesImport picks for this header and overrides just the roles that
// --map names: with quantity=Qty alone, date, dish and revenue stay as picked.
SalesColumns columnsFor(Database& db, const PriceListTable& table, const Arguments& args) {
    SalesColumns columns = SalesImport::chosen(db, table.header);
    if (!args.has(QStringLiteral("map")))
        return columns;
    for (const auto& [role, heading] : roleMap(args.value(QStringLiteral("map")), roles)) {
        // indexOf gives the first match when a heading occurs twice, and -1 when there is none.
        const int column = int(table.header.indexOf(heading));
        if (column < 0)
            throw StoreError(QStringLiteral("the sales have no column headed \"%1\"").arg(heading));
        (role == QLatin1String("date")       ? columns.date
         : role == QLatin1String("dish")     ? columns.dish
         : role == QLatin1String("quantity") ? columns.quantity
                                             : columns.revenue) = column;
    }
    return columns;
}

QString lineOf(const SaleRow& row) {
    // The two texts go into one arg call, so a "%3" inside a dish name is not taken for a
    // placeholder.
    if (!row.problem.isEmpty())
        return QStringLiteral("line %1: %2: not used: %3").arg(row.line).arg(row.dish, row.problem);
    return QStringLiteral("line %1: %2 %3: %4 sold%5")
        .arg(row.line)
        .arg(DateText::toDisplay(row.date.toString(Qt::ISODate)), row.recipeName,
             NumberText::plain(row.quantity),
             row.revenue ? QStringLiteral(" for ") + Money::currency(*row.revenue) : QString());
}

int importSales(const Arguments& args) {
    Database db = kitchenOf(args.operands[0]);
    const PriceListTable table = PriceListFile::readFile(args.operands[1], PriceListFile::Sheet::Sales);
    // Left empty without --date-order, which leaves the order of day and month to
    // SalesImport::read.
    const std::optional<DateOrder> order =
        args.has(QStringLiteral("date-order"))
            ? PriceListDates::orderNamed(args.value(QStringLiteral("date-order")))
            : std::nullopt;
    const SalesColumns columns = columnsFor(db, table, args);
    // Checked after --map has been applied, so a mapping can supply a column the header alone did
    // not reveal.
    if (const QString missing = SalesImport::missingRole(columns); !missing.isEmpty())
        throw StoreError(
            QStringLiteral("no column of the sales holds the %1; name it with --map").arg(missing));
    const QList<SaleRow> rows = SalesImport::read(db, table, columns, order);
    LineWriter out;
    int unusable = 0;
    for (const SaleRow& row : rows) {
        unusable += row.problem.isEmpty() ? 0 : 1;
        out.line(lineOf(row));
    }
    // Has to stay ahead of the transaction: the message promises that nothing was written.
    if (!out.flush())
        throw StoreError(
            QStringLiteral("the preview could not be written to standard output; nothing was written"));
    const bool apply = args.has(QStringLiteral("apply"));
    int written = 0;
    if (apply) {
        // The columns are kept for the next export with the sales, or neither.
        Transaction both(db);
        // Receives the whole list, rows with a problem included.
        written = SalesImport::apply(db, rows);
        SalesImport::remember(db, table.header, columns);
        both.commit();
    }
    // With 10 rows of which 2 have a problem, usableRows is given 8 and 10.
    out.line(PriceListFile::usableRows(rows.size() - unusable, rows.size()) + QStringLiteral("; ") +
             (apply
                  ? QStringLiteral("%1 written, each day replacing what was kept of its dishes.").arg(written)
                  : QStringLiteral("nothing written (--apply writes them).")));
    // With --apply the commit is already done here, so the message must say the sales were
    // written.
    if (!out.flush())
        throw StoreError(apply ? QStringLiteral("the sales were written, but this could not be reported")
                               : QStringLiteral("the preview could not be written to standard output"));
    return unusable == 0 ? Done : ToReport;
}

} // namespace

Command importSalesCommand() {
    return {
        QStringLiteral("import-sales"),
        QStringLiteral(
            "Usage: pantrio-cli import-sales DIR FILE [--map ROLE=HEADING,...] [--date-order mdy|dmy|ymd]\n"
            "                                [--apply]\n"
            "  Holds the point-of-sale export FILE (CSV) against the recipes of the kitchen of the\n"
            "  program directory DIR and prints a line per row: the day, the recipe and what it sold,\n"
            "  or why the row cannot be used. Nothing changes without --apply, which writes every\n"
            "  usable row at once; what was kept for a dish on a day the file names is replaced, so a\n"
            "  day imported twice counts once. The columns headed date, dish (a recipe's name or its\n"
            "  PLU), quantity and revenue (optional) are taken as they are; --map names others: ROLE is\n"
            "  date, dish, quantity or revenue, HEADING a column's heading. Dates are ISO or as price\n"
            "  lists write them, in the order the file's dates decide or --date-order gives (month\n"
            "  first when neither does).\n"
            "Exit status: 0 every row could be used, 3 some could not (the others were written with\n"
            "--apply), 1 a failure that changed nothing, 2 arguments not understood.\n"),
        {QStringLiteral("DIR"), QStringLiteral("FILE")},
        2,
        {{QStringLiteral("map")},
         {QStringLiteral("date-order"), true, {"mdy", "dmy", "ymd"}},
         {QStringLiteral("apply"), false}},
        importSales};
}

} // namespace pantrio::cli
