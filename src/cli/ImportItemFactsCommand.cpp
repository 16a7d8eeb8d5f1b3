/*
 * Holds a product sheet against the kitchen's items, prints a line per row and, when asked, writes
 * the facts. The sheet is read once, and the same rows serve the preview and the apply. The
 * preview is flushed before the database is changed, so a report that cannot be delivered stops
 * the write. The exit status depends on the unusable rows alone, with or without --apply.
 */
#include "ImportItemFactsCommand.h"

#include "CliOutput.h"
#include "KitchenOutput.h"
#include "costing/PriceListFile.h"
#include "format/NumberText.h"
#include "records/Allergens.h"
#include "records/ItemFactsImport.h"
#include "store/StoreError.h"

namespace pantrio::cli {

Command importItemFactsCommand() {
    return {QStringLiteral("import-item-facts"),
            QStringLiteral(
                "Usage: pantrio-cli import-item-facts DIR FILE [--apply]\n"
                "  Holds the product sheet FILE (CSV) against the items of the kitchen of the\n"
                "  program directory DIR and prints a line per row: the item it found and what it would\n"
                "  change, or why the row cannot be used. Nothing changes without --apply, which writes\n"
                "  every usable row at once. The columns: name or stock (the stock number) to find the\n"
                "  item by, and any of yield_percent (1 to 100), allergens (the kitchen's names, separated\n"
                "  by \";\"), energy_kcal, fat_g, saturates_g, carbohydrate_g, sugars_g, protein_g and\n"
                "  salt_g (per 100 g of usable product). An empty cell leaves what the item has; a row\n"
                "  with an unknown item or allergen, or a figure out of range, is not used.\n"
                "Exit status: 0 every row could be used, 3 some could not (the others were written with\n"
                "--apply), 1 a failure that changed nothing, 2 arguments not understood.\n"),
            {QStringLiteral("DIR"), QStringLiteral("FILE")},
            2,
            {{QStringLiteral("apply"), false}},
            [](const Arguments& args) {
                Database db = kitchenOf(args.operands[0]);
                const QList<ItemFactsRow> rows = ItemFactsImport::read(
                    db, PriceListFile::readFile(args.operands[1], PriceListFile::Sheet::ItemFacts));
                // Gathered once ahead of the loop, since described is given the same key and name
                // pairs for every usable row.
                QList<QPair<qint64, QString>> allergenNames;
                for (const Allergen& a : Allergens::list(db))
                    allergenNames.append({a.key, a.name});
                LineWriter out;
                int unusable = 0;
                for (const ItemFactsRow& row : rows) {
                    // A problem text is what marks a row as unusable. Such a row is counted for
                    // the closing line and the status, but does not stop the others.
                    unusable += row.problem.isEmpty() ? 0 : 1;
                    out.line(QStringLiteral("line %1: %2: %3")
                                 .arg(row.line)
                                 .arg(row.itemName, row.problem.isEmpty()
                                                        ? row.described(allergenNames)
                                                        : QStringLiteral("not used: ") + row.problem));
                }
                // This has to stay ahead of apply: its message is true only while no row has gone
                // to the database. LineWriter remembers a failure, so one in an earlier piece of a
                // long preview shows up here as well.
                if (!out.flush())
                    throw StoreError(QStringLiteral(
                        "the preview could not be written to standard output; nothing was written"));
                const bool apply = args.has(QStringLiteral("apply"));
                // The whole list is handed over, rows with a problem included; nothing is filtered
                // out here.
                const int changed = apply ? ItemFactsImport::apply(db, rows) : 0;
                // Of 10 rows with 2 unusable, usableRows is given 8 and 10, and the status below
                // is 3.
                out.line(
                    PriceListFile::usableRows(rows.size() - unusable, rows.size()) +
                    QStringLiteral("; %1").arg(
                        apply
                            ? QStringLiteral("%1 changed.").arg(NumberText::counted(changed, "item", "items"))
                            : QStringLiteral("nothing written (--apply writes them).")));
                // With --apply the facts are in the database by now and a failed report does not
                // undo them, so the message has to say which of the two cases it is.
                if (!out.flush())
                    throw StoreError(
                        apply ? QStringLiteral("the facts were written, but this could not be reported")
                              : QStringLiteral("the preview could not be written to standard output"));
                return int(unusable == 0 ? Done : ToReport);
            }};
}

} // namespace pantrio::cli
