/*
 * Prints a grid of dishes against allergens by way of the AllergenPrint table. The dishes and
 * their allergens are read first, then stored as one row per pair, and the report's query turns
 * those rows back into one line per dish with a column per allergen. The column names a0, a1 and
 * so on tie the query to the detail fields, so both are built in the same loop.
 */
#include "reports/AllergenReports.h"

#include "records/Allergens.h"
#include "store/Database.h"
#include "store/InsertRow.h"
#include "store/Statement.h"
#include "store/Transaction.h"

#include <QHash>

#include <algorithm>

namespace pantrio::AllergenReports {

namespace {

using namespace ReportItems;

constexpr int pageWidth = 14400; // landscape Letter inside its margins
constexpr int dishWidth = 3600;
const TextStyle captionStyle{6.5, true};

// An allergen's name over its narrow column, a word a line, as a printed grid heads its columns.
int stackCaption(Band& band, const QString& name, int left, int width, int top) {
    // The word count is returned so the caller can make the header deep enough for the tallest
    // caption.
    const QStringList words = name.split(u' ', Qt::SkipEmptyParts);
    int line = top;
    // A long word may reach a little over its neighbours' edges, centred over its own column.
    for (const QString& word : words) {
        // Moving left by 120 and widening by 240 keeps the centre where it was.
        band.items << label(word, left - 120, line, width + 240, captionStyle, Qt::AlignHCenter);
        line += 170;
    }
    return int(words.size());
}

} // namespace

PrintJob fillByDish(Database& db, std::optional<qint64> menu) {
    const QList<Allergen> allergens = Allergens::list(db);
    QString menuName;
    if (menu) {
        Statement name = db.prepare(QStringLiteral("SELECT Name FROM Menu WHERE ID_Menu = ?"));
        name.bind(1, *menu);
        if (name.step())
            menuName = name.text(0);
    }
    const QList<DishAllergens> dishes = menu ? Allergens::ofMenu(db, *menu) : Allergens::ofRecipes(db);
    QHash<QString, qint64> keyOf;
    for (const Allergen& allergen : allergens)
        keyOf.insert(allergen.name, allergen.key);

    // Clearing and refilling belong together: if an insert fails, the previous contents are not
    // lost.
    Transaction change(db);
    db.exec(QStringLiteral("DELETE FROM AllergenPrint"));
    Statement insert = db.prepare(
        QStringLiteral("INSERT INTO AllergenPrint (Line, Dish, Menu, Allergen_ID) VALUES (?, ?, ?, ?)"));
    qint64 line = 0;
    for (const DishAllergens& dish : dishes) {
        // The number keeps the dishes in order and apart, so two dishes of the same name still
        // print as two lines.
        ++line;
        QList<QVariant> contained;
        for (const QString& allergen : dish.allergens)
            contained << keyOf.value(allergen);
        // A dish without allergens gets one row with a Null allergen; with no row at all it would
        // be missing from the grid.
        if (contained.isEmpty())
            contained << QVariant();
        for (const QVariant& allergen : contained) {
            insert.reset();
            insert.bindAll({line, dish.recipe, dish.menu, allergen});
            insert.execute();
        }
    }
    change.commit();

    PrintJob job;
    ReportDefinition& report = job.report;
    report.caption = QStringLiteral("Allergens by Dish");
    report.page = QSize(15840, 12240);
    Band& header = report.pageHeader;
    header.items << label(QStringLiteral("Allergens by Dish"), 0, 0, pageWidth, {14, true});
    if (!menuName.isEmpty())
        header.items << label(menuName, 0, 330, pageWidth, {11, false, true});
    // The captions start lower when a menu name takes the line under the title.
    const int captionsTop = menuName.isEmpty() ? 420 : 650;
    // At least one column, so an empty allergen list does not divide by zero. With 9 allergens
    // each column is (14400 - 3600) / 9 = 1200 wide.
    const int columns = std::max<int>(1, int(allergens.size()));
    const int width = (pageWidth - dishWidth) / columns;
    int deepest = 1;
    header.items << label(QStringLiteral("Dish"), 0, captionsTop, dishWidth, {9, true});
    QStringList marks;
    for (int i = 0; i < allergens.size(); ++i) {
        deepest = std::max(
            deepest, stackCaption(header, allergens[i].name, dishWidth + i * width, width, captionsTop));
        // Within a dish's group, max picks the X if one row has this allergen's key, and otherwise
        // gives Null, which leaves the cell without a mark. The key selects the allergen, while
        // the alias counts by position.
        marks << QStringLiteral("max(CASE WHEN Allergen_ID = %1 THEN 'X' END) AS a%2")
                     .arg(allergens[i].key)
                     .arg(i);
        report.detail.items << field(QStringLiteral("a%1").arg(i), dishWidth + i * width, 30, width,
                                     ValueFormat::Plain, Qt::AlignHCenter);
    }
    // Under a menu name, with the longest caption two words deep, the rule falls at 650 + 2 * 170
    // + 60 = 1050.
    const int captionsBottom = captionsTop + deepest * 170 + 60;
    header.items << rule(0, captionsBottom, pageWidth);
    header.height = captionsBottom + 60;

    report.detail.items.prepend(field(QStringLiteral("Dish"), 0, 30, dishWidth - 120));
    report.detail.items << rule(0, 0, pageWidth);
    report.detail.height = 280;
    report.reportFooter.items << rule(0, 0, pageWidth)
                              << label(QStringLiteral("X: the dish contains it, through its items or the "
                                                      "recipes they are priced from, as its items declare."),
                                       0, 80, pageWidth, {8, false, true});
    report.reportFooter.height = 320;
    // The page numbers at the right of the wider landscape page.
    report.pageFooter = pageNumbers(QStringLiteral("Page"));
    // Moves the last footer item right by the 3600 that this page is wider than 10800; it relies
    // on that item being the one to move.
    report.pageFooter.items.last().at.translate(pageWidth - 10800, 0);
    // The rows of a line share one dish name, so min merely picks it. The comma is added only when
    // allergen columns follow, which keeps the query valid for an empty allergen list.
    job.source.rows =
        QStringLiteral("SELECT Line, min(Dish) AS Dish%1%2 FROM AllergenPrint GROUP BY Line ORDER BY Line")
            .arg(marks.isEmpty() ? QString() : QStringLiteral(", "), marks.join(QStringLiteral(", ")));
    return job;
}

} // namespace pantrio::AllergenReports
