#include "ImportPricesCommand.h"

#include "CliOutput.h"
#include "app/DataPaths.h"
#include "app/ProgramState.h"
#include "costing/PriceListImport.h"
#include "format/Money.h"
#include "store/AtomicFile.h"
#include "store/Database.h"
#include "store/OptionsRecord.h"
#include "store/Statement.h"
#include "store/StoreError.h"

#include <QTextStream>

#include <cstdio>
#include <optional>

using namespace pantrio;

namespace ImportPricesCommand {

namespace {

const char* usage =
    "Usage: pantrio-cli import-prices DIR FILE --purveyor NAME [--map ROLE=HEADING,...]\n"
    "                                 [--decimal-comma | --decimal-point] [--take-over] [--apply]\n"
    "  Holds the purveyor's price list FILE (CSV) against the kitchen of the program directory DIR and\n"
    "  prints a line per row: the item it matched, its price before and after and the change, or why\n"
    "  the row cannot be used. Nothing changes without --apply, which makes each usable row's price\n"
    "  the item's price from the purveyor (the previous one kept as an alternate price) and\n"
    "  recalculates the items priced from recipes, all at once. A row whose price, unit and date the\n"
    "  item has already changes nothing. An item bought from another purveyor is not used unless\n"
    "  --take-over moves it to this one.\n"
    "  The columns are those chosen for the purveyor before, or else proposed from the header;\n"
    "  --map names them: ROLE is stock, name, price, unit or date, HEADING a column's heading.\n"
    "  Exit status: 0 every row could be used, 3 some could not (the others were applied with\n"
    "  --apply), 1 a failure that changed nothing, 2 arguments it does not understand.\n";

struct Options {
    QString programDir;
    QString file;
    QString purveyor;
    QList<QPair<QString, QString>> map; // role, heading
    std::optional<bool> decimalComma;
    bool takeOver = false;
    bool apply = false;
};

std::optional<Options> parse(const QStringList& args) {
    if (args.size() < 2)
        return std::nullopt;
    Options options{args[0], args[1], {}, {}, {}, false, false};
    for (qsizetype i = 2; i < args.size(); ++i) {
        const QString& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == QLatin1String("--purveyor") && hasValue) {
            options.purveyor = args[++i];
        } else if (arg == QLatin1String("--map") && hasValue) {
            for (const QString& pair : args[++i].split(u',')) {
                const qsizetype equals = pair.indexOf(u'=');
                const QString role = pair.left(equals).trimmed();
                if (equals < 0 || !QStringList{"stock", "name", "price", "unit", "date"}.contains(role))
                    return std::nullopt;
                options.map.append({role, pair.mid(equals + 1).trimmed()});
            }
        } else if (arg == QLatin1String("--decimal-comma") || arg == QLatin1String("--decimal-point")) {
            options.decimalComma = arg == QLatin1String("--decimal-comma");
        } else if (arg == QLatin1String("--apply")) {
            options.apply = true;
        } else if (arg == QLatin1String("--take-over")) {
            options.takeOver = true;
        } else {
            return std::nullopt;
        }
    }
    if (options.purveyor.isEmpty())
        return std::nullopt;
    return options;
}

qint64 purveyorNamed(Database& db, const QString& name) {
    Statement purveyors = db.prepare("SELECT ID_Purveyor FROM Purveyor WHERE Name = ?");
    purveyors.bindAll({name});
    QList<qint64> keys;
    while (purveyors.step())
        keys.append(purveyors.integer(0));
    if (keys.size() != 1)
        throw StoreError(keys.isEmpty() ? QStringLiteral("there is no purveyor named \"%1\"").arg(name)
                                        : QStringLiteral("several purveyors are named \"%1\"").arg(name));
    return keys.first();
}

PriceListColumns columnsFor(Database& db, qint64 purveyor, const PriceListTable& table,
                            const Options& options) {
    PriceListColumns columns = PriceListColumnChoice::remembered(db, purveyor, table.header)
                                   .value_or(PriceListColumnChoice::proposed(table.header, table.delimiter));
    for (const auto& [role, heading] : options.map) {
        const int column = int(table.header.indexOf(heading));
        if (column < 0)
            throw StoreError(QStringLiteral("the price list has no column headed \"%1\"").arg(heading));
        (role == QLatin1String("stock")   ? columns.stockNumber
         : role == QLatin1String("name")  ? columns.name
         : role == QLatin1String("price") ? columns.price
         : role == QLatin1String("unit")  ? columns.unit
                                          : columns.date) = column;
    }
    if (options.decimalComma)
        columns.decimalComma = *options.decimalComma;
    if (columns.price < 0 || (columns.stockNumber < 0 && columns.name < 0))
        throw StoreError(
            QStringLiteral("no column of the price list holds the price, or none the stock number "
                           "or name; name them with --map"));
    return columns;
}

QString priced(const std::optional<double>& price, const QString& unit) {
    const QString text = PriceListRow::priceText(price, unit);
    return text.isEmpty() ? QStringLiteral("no price") : text;
}

QString lineOf(const PriceListRow& row, bool takeOver) {
    const QString named = row.itemKey ? row.itemName : !row.name.isEmpty() ? row.name : row.stockNumber;
    QString text = QStringLiteral("line %1: %2: ").arg(row.line).arg(named);
    if (!row.usable())
        return text + QStringLiteral("cannot be used: ") + row.problem;
    if (!row.otherPurveyor.isEmpty() && !takeOver)
        return text +
               QStringLiteral("cannot be used: bought from %1 (--take-over moves it)").arg(row.otherPurveyor);
    if (row.unchanged)
        return text + priced(row.newPrice, row.newUnit) + QStringLiteral(" unchanged");
    text += priced(row.oldPrice, row.oldUnit) + QStringLiteral(" -> ") + priced(row.newPrice, row.newUnit);
    if (row.changePercent)
        text += QStringLiteral(" (%1)").arg(row.changeText());
    if (!row.otherPurveyor.isEmpty())
        text += QStringLiteral(", moved from %1").arg(row.otherPurveyor);
    return text;
}

} // namespace

int run(const QStringList& args) {
    if (args == QStringList{"--help"})
        return printUsage(usage);
    const std::optional<Options> options = parse(args);
    if (!options) {
        QTextStream(stderr) << usage;
        return 2;
    }
    int unusable = 0;
    int applied = -1;
    QStringList lines;
    try {
        ProgramState state = ProgramState::forProgramDir(options->programDir);
        DataPaths::find(state);
        Database db = DataPaths::openKitchen(state);
        const qint64 purveyor = purveyorNamed(db, options->purveyor);
        const PriceListTable table = PriceListFile::read(readWholeFile(options->file));
        const PriceListColumns columns = columnsFor(db, purveyor, table, *options);
        const QList<PriceListRow> rows = PriceListImport::preview(db, purveyor, table, columns);
        for (const PriceListRow& row : rows) {
            lines << lineOf(row, options->takeOver);
            unusable += row.usable() && (row.otherPurveyor.isEmpty() || options->takeOver) ? 0 : 1;
        }
        if (options->apply) {
            OptionsRecord settings(state.optionsPath);
            applied = PriceListImport::apply(db, settings, purveyor, rows, options->takeOver);
            PriceListColumnChoice::remember(db, purveyor, table.header, columns);
        }
    } catch (const StoreError& error) {
        fail(error.text());
        return 1;
    }
    QTextStream out(stdout);
    for (const QString& line : lines)
        out << line << "\n";
    out << QStringLiteral("%1 of %2 rows can be used").arg(lines.size() - unusable).arg(lines.size());
    out << (applied >= 0 ? QStringLiteral("; %1 prices applied.\n").arg(applied)
                         : QStringLiteral("; nothing applied.\n"));
    out.flush();
    if (out.status() != QTextStream::Ok || std::fflush(stdout) != 0) {
        fail(applied >= 0 ? QStringLiteral("the prices were applied, but this could not be reported")
                          : QStringLiteral("the preview could not be written to standard output"));
        return 1;
    }
    return unusable == 0 ? 0 : 3;
}

} // namespace ImportPricesCommand
