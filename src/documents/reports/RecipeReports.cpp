#include "reports/RecipeReports.h"

#include "format/FormattedText.h"
#include "records/Allergens.h"

#include "costing/PrintCosts.h"
#include "costing/RecipeNutrition.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "store/Statement.h"
#include "store/Transaction.h"

namespace pantrio::RecipeReports {

namespace {

using namespace ReportItems;

// In the order of the tab's choices.
QString orderBy(Order order) {
    // The enum's value is the index, so the entries must follow Order's sequence: Order::Chapter
    // is 2 and gives "Chapter, Name".
    static const char* const orders[] = {"Name", "Savory, Name", "Chapter, Name", "SortNumber, Name"};
    return QLatin1String(orders[int(order)]);
}

// The selected recipes as a query of Recipe's columns, in print order.
QString selected(const Selection& selection) {
    // A single recipe takes precedence: the filter statement and the order are then ignored.
    if (selection.recipe)
        return QStringLiteral("SELECT * FROM Recipe WHERE ID_Recipe = %1").arg(*selection.recipe);
    // Both arguments go in with one arg() call, which substitutes in a single pass, so a "%2"
    // inside the filter statement's own text (a LIKE pattern, say) is left alone. The statement
    // must yield the columns that the order names.
    return QStringLiteral("SELECT * FROM (%1) ORDER BY %2")
        .arg(selection.filterStatement, orderBy(selection.order));
}

void fillRecipePrint(Database& db, const Selection& selection) {
    // One list names the columns on both sides of the copy, so values are matched by name and not
    // by position in the table.
    const QString columns = Schema::kitchenTable(QStringLiteral("Recipe")).columnList();
    // Callers open the transaction, so that emptying and refilling are committed together.
    db.exec(QStringLiteral("DELETE FROM RecipePrint"));
    db.exec(
        QStringLiteral("INSERT INTO RecipePrint (%1) SELECT %1 FROM (%2)").arg(columns, selected(selection)));
}

// The texts the Recipe window keeps formatted print as their words, read by the program as the
// windows read them, whatever the kitchen's engine: only the printed recipes' texts that are RTF.
void fillWords(Database& db) {
    const QStringList formatted{"Description", "Ingredient", "Instruction", "Note"};
    QStringList anyRtf, set;
    for (const QString& column : formatted) {
        anyRtf << QStringLiteral("substr(%1, 1, 5) = ?").arg(column);
        set << column + QStringLiteral(" = ?");
    }
    Statement rows =
        db.prepare(QStringLiteral("SELECT rowid, %1 FROM RecipePrint WHERE %2")
                       .arg(formatted.join(QStringLiteral(", ")), anyRtf.join(QStringLiteral(" OR "))));
    for (int c = 1; c <= formatted.size(); ++c)
        rows.bind(c, QStringLiteral("{\\rtf"));
    // Read whole before any is written: the rows read are the rows changed.
    QList<QList<QVariant>> read;
    while (rows.step()) {
        QList<QVariant> values;
        for (int c = 1; c <= formatted.size(); ++c)
            values << (rows.isNull(c) ? QVariant() : QVariant(FormattedText::words(rows.text(c))));
        values << rows.integer(0);
        read << values;
    }
    Statement write = db.prepare(
        QStringLiteral("UPDATE RecipePrint SET %1 WHERE rowid = ?").arg(set.join(QStringLiteral(", "))));
    for (const QList<QVariant>& values : read) {
        write.reset();
        for (int v = 0; v < values.size(); ++v)
            write.bind(v + 1, values[v]);
        write.execute();
    }
}

// What each printed recipe contains; one recipe is read alone, several from the whole kitchen's.
void fillAllergens(Database& db, const Selection& selection) {
    Statement write = db.prepare(QStringLiteral("UPDATE RecipePrint SET Allergens = ? WHERE ID_Recipe = ?"));
    const auto put = [&write](qint64 recipe, const QStringList& allergens) {
        if (allergens.isEmpty())
            return;
        write.reset();
        write.bindAll({allergens.join(QStringLiteral(", ")), recipe});
        write.execute();
    };
    if (selection.recipe) {
        put(*selection.recipe, Allergens::ofRecipe(db, *selection.recipe));
        return;
    }
    for (const DishAllergens& recipe : Allergens::ofRecipes(db))
        put(recipe.recipeKey, recipe.allergens);
}

// What a portion and 100 g of each printed recipe hold, worked out once for the recipes they share.
void fillNutrition(Database& db) {
    QList<qint64> printed;
    Statement recipes = db.prepare(QStringLiteral("SELECT ID_Recipe FROM RecipePrint ORDER BY rowid"));
    while (recipes.step())
        printed << recipes.integer(0);
    NutritionBook book(db);
    Statement write = db.prepare(QStringLiteral("UPDATE RecipePrint SET Nutrition = ? WHERE ID_Recipe = ?"));
    for (qint64 recipe : printed) {
        write.reset();
        write.bindAll({nutritionLines(book.of(recipe)).join(u'\n'), recipe});
        write.execute();
    }
}

const TextStyle heading{10, true};
const TextStyle gapStyle{9, true, true};

// A caption and its text on one line; the text may run over as many lines as it needs.
void addMemo(Band& band, int& top, const QString& caption, const QString& column) {
    // Sharing a top makes the two one row for the layout, which moves everything below by the
    // memo's growth. So `top` counts just one line here: 240 twips of text and 80 of space, kept
    // even when the column is empty.
    band.items << label(caption, 0, top, 1700, heading) << memo(column, 1800, top, 9000);
    top += 320;
}

ReportDefinition recipeReport(bool several, FoodCost foodCost, Nutrition nutrition) {
    ReportDefinition report;
    report.caption = several ? QStringLiteral("Recipe Report") : QStringLiteral("Single Recipe Report");
    report.pagePerRow = several;
    // Each recipe is a group of its own, so that its chapter and name head every page it runs on.
    report.groupField = QStringLiteral("ID_Recipe");
    Band& title = report.groupHeader;
    title.items << field("Chapter", 0, 0, 10800);
    title.items.last().style = {10, false, true};
    // The title wraps rather than being cut.
    title.items << memo("Name", 0, 260, 10800);
    title.items.last().style = {16, true};
    title.items.last().marksContinued = true;
    title.items << rule(0, 700, 10800);
    title.height = 780;
    title.repeats = true;
    Band& detail = report.detail;
    int top = 20;
    addMemo(detail, top, "Description:", "Description");
    if (foodCost != FoodCost::InPlaceOfIngredients)
        addMemo(detail, top, several ? "Ingredients:" : "Ingredient:", "Ingredient");
    addMemo(detail, top, "Instruction:", "Instruction");
    detail.items << label("Savory:", 0, top, 1700, heading) << field("Savory", 1800, top, 3300)
                 << label("Source:", 5400, top, 1500, heading) << field("Source", 7000, top, 3800);
    top += 280;
    detail.items << label("Yield:", 0, top, 1700, heading) << field("YieldQuantity", 1800, top, 500)
                 << field("YieldUnit", 2350, top, 2900) << label("Restaurant:", 5400, top, 1500, heading)
                 << field("Restaurant", 7000, top, 3800);
    top += 280;
    detail.items << label("Rating:", 0, top, 1700, heading) << field("Rating", 1800, top, 800)
                 << label("Sales Price:", 5400, top, 1500, heading)
                 << field("SalesPrice", 7000, top, 1500, ValueFormat::Money);
    top += 280;
    addMemo(detail, top, "Note:", "Note");
    addMemo(detail, top, "Allergens:", "Allergens");
    if (nutrition == Nutrition::Printed)
        addMemo(detail, top, "Nutrition:", "Nutrition");
    detail.height = top + 80;

    if (foodCost != FoodCost::None) {
        report.childHeader.items << label("Itemized Ingredients:", 0, 80, 4000, heading);
        report.childHeader.height = 360;
        report.childHeader.keepsWithNext = true;
        // The yield of a line whose item has one, which its cost is divided by.
        ReportItem yield = field("YieldPercent", 5950, 0, 900);
        yield.suffix = QStringLiteral("% yield");
        report.childDetail.items << field("Quantity", 0, 0, 800, ValueFormat::Plain, Qt::AlignRight)
                                 << field("Unit", 900, 0, 1200) << field("Item", 2200, 0, 2300)
                                 << field("ItemModifier", 4600, 0, 1300) << yield
                                 << field("FCPrice", 6900, 0, 1000, ValueFormat::Money, Qt::AlignRight)
                                 << field("PriceUnit", 8000, 0, 1000)
                                 << field("PriceTotal", 9400, 0, 1400, ValueFormat::Money, Qt::AlignRight)
                                 << field("CostGap", 9000, 0, 1800, ValueFormat::Plain, Qt::AlignRight);
        // A line without a true cost says why where its cost would be, whole: the longest mark
        // ("incomplete recipe") takes some of the price unit's room, which a line without a cost
        // leaves mostly empty.
        report.childDetail.items.last().style = gapStyle;
        report.childDetail.items.last().at.translate(0, 15);
        report.childDetail.height = 260;
        // The recipe's figures line up under the lines' costs.
        report.childFooter.items << rule(9400, 60, 1400);
        int figureTop = 120;
        for (const auto& [caption, column, format] :
             {std::tuple{"TotalCost:", "TotalCost", ValueFormat::Money},
              std::tuple{"ServingCost:", "ServingCost", ValueFormat::Money},
              std::tuple{"FoodCost:", "FoodCost", ValueFormat::Percent}}) {
            report.childFooter.items << label(caption, 7600, figureTop, 1700, heading)
                                     << field(column, 9400, figureTop, 1400, format, Qt::AlignRight);
            figureTop += 260;
        }
        // Under the figures, what they lack: a low food cost from an unpriced truffle is no real one.
        report.childFooter.items << memo("CostNote", 0, figureTop, 10800);
        report.childFooter.items.last().style = gapStyle;
        report.childFooter.items.last().at.setHeight(0);
        report.childFooter.height = 960;
    }
    // One recipe numbers its pages only when it runs over several.
    report.pageFooter = pageNumbers(QStringLiteral("Page"), !several);
    return report;
}

} // namespace

PrintJob fillRecipes(Database& db, const Selection& selection, FoodCost foodCost, Nutrition nutrition) {
    Transaction change(db);
    fillRecipePrint(db, selection);
    fillWords(db);
    fillAllergens(db, selection);
    if (nutrition == Nutrition::Printed)
        fillNutrition(db);
    QList<qint64> incomplete; // items priced from incomplete recipes
    if (foodCost != FoodCost::None)
        incomplete = PrintCosts::post(db);
    change.commit();

    PrintJob job;
    job.report = recipeReport(!selection.recipe, foodCost, nutrition);
    job.source.rows = QStringLiteral(
        "SELECT ID_Recipe, Name, Chapter, Description, Ingredient, Instruction, Savory, Source, "
        "YieldQuantity, YieldUnit, Restaurant, Rating, Note, SalesPrice, TotalCost, "
        "ServingCost, FoodCost, CostNote, coalesce(Allergens, 'None declared by its items') AS Allergens, "
        "Nutrition "
        "FROM RecipePrint ORDER BY rowid");
    if (foodCost != FoodCost::None) {
        job.source.children = PrintCosts::linesQuery(incomplete);
        job.source.key = QStringLiteral("ID_Recipe");
        job.source.childReference = QStringLiteral("Recipe_ID");
    }
    return job;
}

PrintJob fillContents(Database& db, const Selection& selection) {
    Transaction change(db);
    fillRecipePrint(db, selection);
    change.commit();

    PrintJob job;
    job.report.caption = QStringLiteral("Recipe Table of Contents");
    job.report.pageHeader =
        titledColumns(QStringLiteral("Table of Contents"), {{"Recipe Name", 0}, {"Chapter", 6000}});
    // Name stops at 5800 to keep 200 twips clear before the Chapter column at 6000.
    job.report.detail.items << field("Name", 0, 0, 5800) << field("Chapter", 6000, 0, 4800);
    job.report.detail.height = 260;
    job.report.pageFooter = pageNumbers(QStringLiteral("Page"));
    job.source.rows = QStringLiteral("SELECT Name, Chapter FROM RecipePrint ORDER BY rowid");
    return job;
}

PrintJob fillPrep(Database& db, const Selection& selection) {
    // Each task's text moves to the column of its day: Same Day in Prep, Day Before in PrepII, Two
    // Days Out in PrepIII.
    Transaction change(db);
    db.exec(QStringLiteral("DELETE FROM PrepPrint"));
    // A task with [Column] 2 gets '' in Prep and its text in PrepII; any value but 2 or 3, Null
    // included, leaves the text in Prep. The inner join drops recipes without tasks. For
    // Order::Chapter the sort becomes "Printed.Chapter, Printed.Name, Printed.ID_Recipe,
    // Prep.Sort, Prep.ID_Prep". ID_Recipe keeps recipes of equal name apart; mixed rows would
    // start a new group at each change of Recipe_ID.
    db.exec(
        QStringLiteral("INSERT INTO PrepPrint (ID_Prep, Recipe_ID, Prep, [Column], Sort, Category, PrepII, "
                       "PrepIII) "
                       "SELECT Prep.ID_Prep, Prep.Recipe_ID, "
                       "CASE WHEN Prep.[Column] IN (2, 3) THEN '' ELSE Prep.Prep END, Prep.[Column], "
                       "Prep.Sort, Prep.Category, "
                       "CASE WHEN Prep.[Column] = 2 THEN Prep.Prep END, "
                       "CASE WHEN Prep.[Column] = 3 THEN Prep.Prep END "
                       "FROM (%1) AS Printed JOIN Prep ON Prep.Recipe_ID = Printed.ID_Recipe "
                       "ORDER BY %2Prep.Sort, Prep.ID_Prep")
            .arg(selection.recipe ? QStringLiteral("SELECT ID_Recipe FROM Recipe WHERE ID_Recipe = %1")
                                        .arg(*selection.recipe)
                                  : selection.filterStatement,
                 selection.recipe
                     ? QString()
                     : QStringLiteral("Printed.") + orderBy(selection.order).replace(", ", ", Printed.") +
                           QStringLiteral(", Printed.ID_Recipe, ")));
    change.commit();

    PrintJob job;
    ReportDefinition& report = job.report;
    report.caption = QStringLiteral("Prep Report");
    report.pageHeader.items << label(QStringLiteral("Prep List by Recipe"), 0, 0, 10800, {14, true})
                            << rule(0, 420, 10800);
    report.pageHeader.height = 500;
    report.groupField = QStringLiteral("Recipe_ID");
    // The recipe's name wraps rather than being cut, "(continued)" and all.
    report.groupHeader.items << memo("RecipeName", 0, 120, 10800) << label("Category", 0, 440, 1700, heading)
                             << label("Same Day", 1800, 440, 2900, heading)
                             << label("Day Before", 4800, 440, 2900, heading)
                             << label("Two Days Out", 7800, 440, 3000, heading) << rule(0, 720, 10800);
    // first() is the RecipeName memo, so it must remain the first item added. When it wraps, the
    // captions at 440 move down together.
    report.groupHeader.items.first().style = {12, true};
    report.groupHeader.items.first().marksContinued = true;
    report.groupHeader.height = 780;
    report.groupHeader.repeats = true;
    report.detail.items << field("Category", 0, 0, 1700) << memo("Prep", 1800, 0, 2900)
                        << memo("PrepII", 4800, 0, 2900) << memo("PrepIII", 7800, 0, 3000);
    report.detail.height = 280;
    // A height without items still takes up space, which sets the recipes apart.
    report.groupFooter.height = 240;
    report.pageFooter = pageNumbers();
    // The name comes from Recipe when the query runs; the left join keeps a task's row even if its
    // recipe is gone.
    job.source.rows = QStringLiteral("SELECT PrepPrint.*, Recipe.Name AS RecipeName FROM PrepPrint "
                                     "LEFT JOIN Recipe ON Recipe.ID_Recipe = PrepPrint.Recipe_ID "
                                     "ORDER BY PrepPrint.rowid");
    return job;
}

} // namespace pantrio::RecipeReports
