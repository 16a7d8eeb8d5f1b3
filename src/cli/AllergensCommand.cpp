/*
 * Builds the command that exports what the kitchen's recipes or a menu's dishes contain, and
 * recognises beforehand a command line that wants the PDF grid. The run checks its arguments,
 * opens the kitchen, resolves the menu and then takes one of two paths: CSV and JSON go through
 * AllergenExport into writeOut, a PDF goes to the writer the caller supplied. That writer may be
 * empty; a PDF request then ends in a StoreError while the other formats still work.
 */
#include "AllergensCommand.h"

#include "KitchenOutput.h"
#include "records/AllergenExport.h"
#include "records/RecordNames.h"
#include "store/StoreError.h"

namespace pantrio::cli {

bool asksForAllergenGrid(const QStringList& args) {
    if (args.value(0) != QLatin1String("allergens"))
        return false;
    // Index 0 is the verb, so the search starts at 1. Both spellings count, --format=pdf and
    // --format pdf; value(i + 1) gives an empty string past the end, so a trailing --format is no
    // match.
    for (qsizetype i = 1; i < args.size(); ++i)
        if (args[i] == QLatin1String("--format=pdf") ||
            (args[i] == QLatin1String("--format") && args.value(i + 1) == QLatin1String("pdf")))
            return true;
    return false;
}

Command allergensCommand(AllergenGridWriter writeGrid) {
    return {QStringLiteral("allergens"),
            QStringLiteral(
                "Usage: pantrio-cli allergens DIR [--menu NAME] [--format csv|json|pdf] [--output FILE]\n"
                "  Prints the allergens every recipe of the kitchen of the program directory DIR contains,\n"
                "  or every dish of the menus named NAME, or writes them to FILE, whole or not at all. A\n"
                "  recipe contains what its items contain and what the recipes its items are priced from\n"
                "  contain, at any depth; the allergens come in the kitchen list's order. pdf writes the\n"
                "  printed grid, Allergens by Dish, to FILE (of the first menu named NAME).\n") +
                statuses,
            {QStringLiteral("DIR")},
            1,
            {{QStringLiteral("menu")},
             {QStringLiteral("format"), true, {"csv", "json", "pdf"}},
             {QStringLiteral("output")}},
            [writeGrid](const Arguments& args) {
                const QString format = args.value(QStringLiteral("format"), QStringLiteral("csv"));
                const QString output = args.value(QStringLiteral("output"));
                // Refused before the kitchen is opened, and as a UsageError, so that run returns 2
                // and not 1.
                if (format == QLatin1String("pdf") && output.isEmpty())
                    throw UsageError{QStringLiteral("the grid as PDF needs --output FILE")};
                Database db = kitchenOf(args.operands[0]);
                std::optional<qint64> menu;
                // Without --menu the optional stays empty, which stands for every recipe. The
                // lookup is outside the try, so a StoreError from it keeps its own text without
                // the prefix added below.
                if (args.has(QStringLiteral("menu")))
                    menu = RecordNames::find(db, RecordKind::Menu, args.value(QStringLiteral("menu"))).key;
                try {
                    if (format == QLatin1String("pdf")) {
                        if (!writeGrid)
                            throw StoreError(QStringLiteral("this program does not lay out the grid"));
                        writeGrid(db, menu, output);
                    } else {
                        const CostExport::Format as = format == QLatin1String("json")
                                                          ? CostExport::Format::Json
                                                          : CostExport::Format::Csv;
                        writeOut(output,
                                 [&](QIODevice& out) { return AllergenExport::write(db, out, as, menu); });
                    }
                } catch (const StoreError& error) {
                    throw StoreError(QStringLiteral("the allergens could not be written: ") + error.text());
                }
                return int(Done);
            }};
}

} // namespace pantrio::cli
