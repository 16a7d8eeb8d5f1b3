/*
 * Searches a kitchen already stocked with records, field by field, and compares the names that
 * come back with the ones expected, once for each engine. The fixture passes the engine on to
 * ReadyKitchen and the tests work on its db; names() runs one search and boils the rows down to a
 * list. Many expected names belong to records the kitchen is stocked with, so a change to that
 * stock changes the results here. Some tests first write rows of their own through db and then
 * search for them.
 */
#include "records/RecordSearch.h"
#include "app/DataPaths.h"
#include "app/ProgramDirectory.h"
#include "app/ProgramState.h"
#include "format/FormattedText.h"
#include "records/RecordTable.h"
#include "reports/RecipeReports.h"
#include "store/AtomicFile.h"
#include "store/Database.h"
#include "store/InsertRow.h"
#include "store/Statement.h"
#include "store/StoreError.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/ScratchKitchen.h"

using namespace pantrio;

namespace {

class RecordSearchTest : public ::testing::TestWithParam<Engine>, protected ReadyKitchen {
protected:
    RecordSearchTest()
        : ReadyKitchen(GetParam()) {}

    // An empty statement stands for the kind's base query. The rows keep the order of the search,
    // so expected lists are compared in order, and the first column has to be the record's name
    // for every kind used here.
    QStringList names(RecordKind kind, const QString& field, const QString& text, QString statement = {}) {
        if (statement.isEmpty())
            statement = RecordTable::of(kind).baseQuery();
        QStringList found;
        for (const QStringList& row :
             RecordSearch::search(db, RecordListKind::of(kind), statement, field, text).rows)
            found << row.first();
        return found;
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, RecordSearchTest, ::testing::Values(Engine::File, Engine::Server),
                         [](const auto& info) { return engineName(info.param); });

TEST_P(RecordSearchTest, EachMemberSearchesItsFieldsAndListsItsColumns) {
    const struct {
        RecordKind kind;
        const char* field;
        const char* text;
        QStringList found;
        int columns;
    } cases[] = {
        {RecordKind::Recipe, "Chapter", "soup", {"Cream of Chicken Soup"}, 6},
        {RecordKind::Recipe, "Date", "/20", {}, 6}, // filled in below: every dated recipe
        {RecordKind::Inventory, "Name", "butter", {"Butter, unsalted"}, 4},
        {RecordKind::Menu, "MenuText", "brûlée", {"Autumn Tasting Menu"}, 4},
        {RecordKind::Wine, "Type", "white", {"Sancerre"}, 5},
        {RecordKind::Information, "Name", "cooling", {"Cooling Stocks and Soups Safely"}, 5},
        {RecordKind::Purveyor, "City", "hillsboro", {"Valley Dairy"}, 5},
        {RecordKind::Purveyor,
         "Note",
         "tastings",
         {"Cascade Wine Merchants"},
         5}, // words of its RTF, any case
    };
    for (const auto& c : cases) {
        const RecordListKind& member = RecordListKind::of(c.kind);
        EXPECT_EQ(member.columns.size(), c.columns) << member.caption.toStdString();
        const QStringList found = names(c.kind, c.field, c.text);
        // The field is a const char*, so it is wrapped in a QString to compare its letters and not
        // its address. The date case checks for some result and leaves its empty list unused.
        if (QString(c.field) == "Date")
            EXPECT_FALSE(found.isEmpty()) << "dates are searched as they are typed, m/d/yyyy";
        else
            EXPECT_EQ(found, c.found) << member.caption.toStdString() << " " << c.field;
    }
    QStringList recipeFields;
    for (const SearchField& field : RecordListKind::of(RecordKind::Recipe).fields)
        recipeFields << field.name;
    EXPECT_EQ(recipeFields.count("Note"), 1) << "offered once";
    const SearchResult stock =
        RecordSearch::search(db, RecordListKind::of(RecordKind::Recipe),
                             RecordTable::of(RecordKind::Recipe).baseQuery(), "Name", "stock");
    ASSERT_EQ(stock.rows.size(), 1);
    // This checks the shape alone: 04/01/05 passes and 1/5/2004 does not.
    EXPECT_TRUE(QRegularExpression("^\\d\\d/\\d\\d/\\d\\d$").match(stock.rows[0][2]).hasMatch())
        << "yy/mm/dd";
    EXPECT_GT(stock.keys[0], 0);
}

// A text kept as RTF is read to its words by the program on either engine, the way the windows read
// it: searched by them, and printed as them.
TEST_P(RecordSearchTest, FormattedTextsAreReadOneWayOnEveryEngine) {
    const QString article =
        QString::fromUtf8(readWholeFile(PANTRIO_TEST_DATA "/rtf/libreoffice-article.rtf"));
    db.prepare("UPDATE Purveyor SET Note = ? WHERE Name = 'Harbor Produce Co.'").bindAll({article}).execute();
    db.prepare("UPDATE Recipe SET Ingredient = ? WHERE Name = 'Chicken Stock'").bindAll({article}).execute();
    const QString words = FormattedText::words(article);
    // Without this check an empty reading of the article would let the comparison of the printed
    // text pass with nothing in it.
    ASSERT_TRUE(words.contains(u"Борщ and 日本 noted."_qs)) << words.toStdString();

    EXPECT_EQ(names(RecordKind::Purveyor, "Note", u"борщ"_qs), QStringList({"Harbor Produce Co."}));
    EXPECT_EQ(names(RecordKind::Purveyor, "Note", "fonttbl"), QStringList()) << "markup is no word";

    RecipeReports::Selection stock;
    // Recipe 1 has to be Chicken Stock, the row whose Ingredient was replaced above, or the
    // printed text would be compared with another recipe's.
    stock.recipe = 1;
    const PrintJob job = RecipeReports::fillRecipes(db, stock, RecipeReports::FoodCost::None);
    Statement printed = db.prepare(job.source.rows);
    ASSERT_TRUE(printed.step());
    EXPECT_EQ(printed.value("Ingredient").toString(), words);
}

TEST_P(RecordSearchTest, TheSearchNarrowsAWholeOrFilterAndTakesTextAsText) {
    // Soups or desserts: a search for Brûlée must not bring the soup back through the first "or".
    const QString soupsOrDesserts = RecordTable::of(RecordKind::Recipe).baseQuery() +
                                    " AND Chapter LIKE '%Soups%' OR Chapter LIKE '%Desserts%'";
    // AND binds tighter than OR. A name condition added without brackets would read as "soups, or
    // desserts named brûlée", and the soup would pass on its chapter alone.
    EXPECT_EQ(names(RecordKind::Recipe, "Name", "brûlée", soupsOrDesserts), QStringList({"Crème Brûlée"}));
    // An empty text narrows nothing, which also shows that the soup was there to be brought back.
    EXPECT_EQ(names(RecordKind::Recipe, "Name", "", soupsOrDesserts),
              QStringList({"Cream of Chicken Soup", "Crème Brûlée"}));

    insertRow(db, "Recipe", {{"Name", "Chef's 100% Salad"}});
    EXPECT_EQ(names(RecordKind::Recipe, "Name", "chef's"), QStringList({"Chef's 100% Salad"}));
    EXPECT_EQ(names(RecordKind::Recipe, "Name", "0%"), QStringList({"Chef's 100% Salad"}));
    EXPECT_EQ(names(RecordKind::Recipe, "Name", "50%"), QStringList());
    // A field is a name in the SQL and cannot be quoted as a text is, so one that carries more SQL
    // has to end in an error.
    EXPECT_THROW(names(RecordKind::Recipe, "Name; DROP TABLE Recipe", "x"), StoreError);

    // A formatted note is searched by its words, not its markup.
    db.prepare("UPDATE Purveyor SET Note = ? WHERE Name = 'Valley Dairy'")
        .bindAll({"{\\rtf1\\ansi {\\b Standing} order\\par Mondays}"})
        .execute();
    EXPECT_EQ(names(RecordKind::Purveyor, "Note", "par"), QStringList());
    // In the markup a closing brace stands between the two words, so the phrase can be found only
    // in the text read from it.
    EXPECT_EQ(names(RecordKind::Purveyor, "Note", "standing order"), QStringList({"Valley Dairy"}));
}

} // namespace
