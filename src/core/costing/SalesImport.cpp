/*
 * Turns a point-of-sale export into rows of the Sale table. The header gives each role a column,
 * guessed from usual headings and then overridden by those kept in SheetColumns; read matches rows
 * to recipes and checks their figures, and apply stores the rows without a problem. Only the list
 * of SaleRow joins the two: read writes nothing, and apply looks at nothing but the problem text,
 * so whatever must be refused has to be refused in read.
 */
#include "costing/SalesImport.h"

#include "format/NumberText.h"
#include "store/Database.h"
#include "store/InsertRow.h"
#include "store/Schema.h"
#include "store/Statement.h"
#include "store/StoreError.h"
#include "store/Transaction.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace pantrio::SalesImport {

SalesColumns proposed(const QStringList& header) {
    // Each role's headings as points of sale write them, the likeliest first: a net figure is what
    // the kitchen earned, before the gross one.
    const auto columnOf = [&](std::initializer_list<const char*> headings) {
        // Headings are the outer loop, so preference beats position: with "Gross Sales" in column
        // 2 and "Net Sales" in column 5, revenue is 5. Swapping the loops would give 2.
        for (const char* heading : headings)
            for (int i = 0; i < header.size(); ++i)
                if (header[i].simplified().compare(QLatin1String(heading), Qt::CaseInsensitive) == 0)
                    return i;
        return -1;
    };
    SalesColumns columns;
    columns.date = columnOf({"date", "business date"});
    columns.dish = columnOf({"dish", "menu item", "item name"});
    columns.quantity = columnOf({"quantity", "qty sold"});
    columns.revenue = columnOf({"revenue", "net sales", "gross sales", "amount"});
    return columns;
}

namespace {

const QString sheetKind = QStringLiteral("sales");

// Each role's column, by the name the command line gives it.
QList<QPair<QString, int SalesColumns::*>> roles() {
    return {{"date", &SalesColumns::date},
            {"dish", &SalesColumns::dish},
            {"quantity", &SalesColumns::quantity},
            {"revenue", &SalesColumns::revenue}};
}

} // namespace

SalesColumns chosen(Database& db, const QStringList& header) {
    SalesColumns columns = proposed(header);
    if (!db.hasTable(QStringLiteral("SheetColumns")))
        return columns;
    Statement kept = db.prepare(QStringLiteral("SELECT Headings FROM SheetColumns WHERE Kind = ?"));
    kept.bind(1, sheetKind);
    if (!kept.step())
        return columns;
    for (const QString& line : kept.text(0).split(u'\n', Qt::SkipEmptyParts)) {
        // The heading was stored simplified, so the header cell is simplified too before they are
        // compared.
        const QString role = line.section(u'\t', 0, 0), heading = line.section(u'\t', 1);
        const int column =
            int(std::find_if(header.begin(), header.end(),
                             [&](const QString& h) {
                                 return h.simplified().compare(heading, Qt::CaseInsensitive) == 0;
                             }) -
                header.begin());
        if (column == header.size())
            continue; // this export lacks it: as proposed
        for (const auto& [name, member] : roles()) {
            // Clearing comes before setting, so a role that already had this column gets it back.
            // If dish was proposed at 2 and a kept line gives 2 to quantity, dish drops to -1
            // unless its own kept line names another column.
            if (columns.*member == column)
                columns.*member = -1; // a column plays one role
            if (name == role)
                columns.*member = column;
        }
    }
    return columns;
}

// Keeps headings rather than positions, so a choice still holds when the columns of the next
// export have moved. A role without a column leaves no line, and chosen falls back to the proposal
// for it.
void remember(Database& db, const QStringList& header, const SalesColumns& columns) {
    Transaction change(db);
    Schema::addTableIfMissing(db, QStringLiteral("SheetColumns"));
    QStringList lines;
    // simplified turns tabs and line breaks inside a heading into spaces, which keeps them free to
    // separate role from heading and line from line.
    for (const auto& [name, member] : roles())
        if (columns.*member >= 0 && columns.*member < header.size())
            lines << name + u'\t' + header[columns.*member].simplified();
    db.prepare(QStringLiteral("DELETE FROM SheetColumns WHERE Kind = ?")).bindAll({sheetKind}).execute();
    insertRow(db, QStringLiteral("SheetColumns"), {{"Kind", sheetKind}, {"Headings", lines.join(u'\n')}});
    change.commit();
}

QString recipeWithPlu(Database& db, const QString& plu, std::optional<qint64> except) {
    Statement other = db.prepare(QStringLiteral(
        "SELECT Name FROM Recipe WHERE trim(PLU) = ? AND ID_Recipe <> ? ORDER BY ID_Recipe LIMIT 1"));
    // With nothing to except, -1 is bound and not NULL: a comparison with NULL is never true in
    // SQL and would hide every match.
    other.bindAll({plu.trimmed(), except.value_or(-1)});
    return other.step() ? other.text(0) : QString();
}

namespace {

// The kitchen's recipes by PLU and by name as the point of sale may write them; several of one name
// are no answer.
struct Dishes {
    explicit Dishes(Database& db) {
        Statement recipes =
            db.prepare(QStringLiteral("SELECT ID_Recipe, Name, PLU FROM Recipe ORDER BY ID_Recipe"));
        while (recipes.step()) {
            const QPair<qint64, QString> recipe{recipes.integer(0), recipes.text(1)};
            // Recipes with a blank PLU stay out, or they would pile up under one empty key.
            if (const QString plu = recipes.text(2).trimmed(); !plu.isEmpty())
                byPlu[plu].append(recipe);
            // Folded just as read folds the dish cell, so the two must change together. PLUs are
            // trimmed but keep their case.
            byName[recipe.second.trimmed().toCaseFolded()].append(recipe);
        }
    }
    QHash<QString, QList<QPair<qint64, QString>>> byPlu, byName;
};

} // namespace

// Revenue is not asked for, since a sale can be stored without one.
QString missingRole(const SalesColumns& columns) {
    return columns.date < 0       ? QStringLiteral("date")
           : columns.dish < 0     ? QStringLiteral("dish")
           : columns.quantity < 0 ? QStringLiteral("quantity")
                                  : QString();
}

namespace {

// What one row of a day's sales can hold: far beyond any kitchen's day, and within what every
// figure built on them can count.
constexpr double mostSold = 1e6;
constexpr double mostRevenue = 1e9;

} // namespace

QList<SaleRow> read(Database& db, const PriceListTable& table, const SalesColumns& columns,
                    std::optional<DateOrder> order) {
    if (const QString missing = missingRole(columns); !missing.isEmpty())
        throw StoreError(QStringLiteral("no column of the sales holds the %1").arg(missing));
    // One order is settled for the whole sheet, so 03/04/2024 cannot be March on one row and April
    // on another. Where the dates leave it open, MonthDay makes it 4 March.
    if (!order) {
        QStringList dates;
        table.forEachRow([&](const QStringList& cells, int) { dates << cells.value(columns.date); });
        order = PriceListDates::orderOf(dates).value_or(DateOrder::MonthDay);
    }
    const Dishes dishes(db);
    QList<SaleRow> rows;
    table.forEachRow([&](const QStringList& cells, int line) {
        SaleRow row;
        row.line = line;
        row.dish = cells.value(columns.dish).trimmed();
        const QString dateText = cells.value(columns.date).trimmed();
        row.date = PriceListDates::read(dateText, *order);
        const QString quantityText = cells.value(columns.quantity).trimmed();
        const std::optional<double> quantity = NumberText::parse(quantityText);
        const QString revenueText = columns.revenue < 0 ? QString() : cells.value(columns.revenue).trimmed();
        const std::optional<double> revenue = NumberText::parse(revenueText);
        // The name is tried only when no PLU fits: a cell "12" that is one recipe's PLU and
        // another's name goes to the first. Two recipes sharing the PLU are a problem even if the
        // name would fit just one.
        QList<QPair<qint64, QString>> found = dishes.byPlu.value(row.dish);
        if (found.isEmpty())
            found = dishes.byName.value(row.dish.toCaseFolded());
        if (found.size() == 1) {
            row.recipe = found.first().first;
            row.recipeName = found.first().second;
        }
        // The first failing check gives the problem, and the order matters: the refund checks
        // dereference quantity, relying on the earlier branch that catches a missing one. -2 sold
        // for -18 passes; -2 for 18 and 0 for -5 do not.
        if (row.dish.isEmpty())
            row.problem = QStringLiteral("no dish");
        else if (found.isEmpty())
            row.problem = QStringLiteral("no recipe is named or has the PLU \"%1\"").arg(row.dish);
        else if (found.size() > 1)
            row.problem = QStringLiteral("%1 recipes answer to \"%2\"").arg(found.size()).arg(row.dish);
        else if (!row.date.isValid())
            row.problem = QStringLiteral("\"%1\" is no date").arg(dateText);
        else if (!quantity || std::abs(*quantity) > mostSold)
            row.problem = QStringLiteral("the quantity \"%1\" is not a number from -%2 to %2")
                              .arg(quantityText, NumberText::plain(mostSold));
        else if (!revenueText.isEmpty() && (!revenue || std::abs(*revenue) > mostRevenue))
            row.problem = QStringLiteral("the revenue \"%1\" is not a number from -%2 to %2")
                              .arg(revenueText, NumberText::plain(mostRevenue));
        // A refund takes back what was sold, and what it brought in: a negative quantity goes with a
        // negative revenue (or none), and a negative revenue with a negative quantity.
        else if (*quantity < 0 && revenue && *revenue > 0)
            row.problem = QStringLiteral(
                "a refund (a negative quantity) takes back its revenue, which is then negative");
        else if (revenue && *revenue < 0 && *quantity >= 0)
            row.problem = QStringLiteral("a negative revenue is a refund's, whose quantity is negative too");
        // A refused row keeps quantity 0. An empty revenue cell leaves revenue unset, while a
        // written 0 stays a real 0.
        if (row.problem.isEmpty()) {
            row.quantity = *quantity;
            if (!revenueText.isEmpty())
                row.revenue = revenue;
        }
        rows.append(row);
    });
    return rows;
}

int apply(Database& db, const QList<SaleRow>& rows) {
    Transaction change(db);
    Schema::addTableIfMissing(db, QStringLiteral("Sale"));
    Statement clear = db.prepare(QStringLiteral("DELETE FROM Sale WHERE SaleDate = ? AND Recipe_ID = ?"));
    // Each day and recipe is cleared once, on its first row. When a dish comes twice on a day,
    // with 3 and 5 sold, the second row adds to the first and the day holds 8; clearing on each
    // row would leave 5.
    QSet<QPair<QString, qint64>> cleared;
    int written = 0;
    for (const SaleRow& row : rows) {
        if (!row.problem.isEmpty())
            continue;
        const QString day = row.date.toString(Qt::ISODate);
        if (!cleared.contains({day, row.recipe})) {
            cleared.insert({day, row.recipe});
            clear.reset();
            clear.bindAll({day, row.recipe});
            clear.execute();
        }
        // An unknown revenue goes in as NULL, which keeps it apart from a dish sold for 0.
        insertRow(db, QStringLiteral("Sale"),
                  {{"SaleDate", day},
                   {"Recipe_ID", row.recipe},
                   {"Quantity", row.quantity},
                   {"Revenue", row.revenue ? QVariant(*row.revenue) : QVariant()}});
        ++written;
    }
    change.commit();
    return written;
}

} // namespace pantrio::SalesImport
