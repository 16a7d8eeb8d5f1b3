/*
 * Runs text searches over a filled kitchen, once on each store engine, and checks which records
 * come back and how they are laid out. The names helper passes a record kind, a field and the
 * typed text to RecordSearch::search and keeps only the first column of the rows found, so most
 * checks compare plain lists of names. Rows come back in a fixed order, so the lists compare
 * position by position. The second test adds and changes rows of its own before searching again.
 */
#include "records/RecordSearch.h"
#include "app/DataPaths.h"
#include "app/ProgramDirectory.h"
#include "app/ProgramState.h"
#include "records/RecordTable.h"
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

    // Leaving out the statement searches the kind's whole table through its base query; a caller
    // passes one to search inside a filter already in force.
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
        // The date case has no list of its own in the table above, so it only asks that "/20"
        // finds something, which it does in any shown date of the years 2000 to 2099.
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
    // Stops here on a wrong count, because the checks below index row 0 and key 0.
    ASSERT_EQ(stock.rows.size(), 1);
    EXPECT_TRUE(QRegularExpression("^\\d\\d/\\d\\d/\\d\\d$").match(stock.rows[0][2]).hasMatch())
        << "yy/mm/dd";
    EXPECT_GT(stock.keys[0], 0);
}

TEST_P(RecordSearchTest, TheSearchNarrowsAWholeOrFilterAndTakesTextAsText) {
    // Soups or desserts: a search for Brûlée must not bring the soup back through the first "or".
    const QString soupsOrDesserts = RecordTable::of(RecordKind::Recipe).baseQuery() +
                                    " AND Chapter LIKE '%Soups%' OR Chapter LIKE '%Desserts%'";
    // AND binds tighter than OR, so a condition simply added at the end would join only the
    // Desserts half and let every soup through. The filter has to be narrowed as a whole.
    EXPECT_EQ(names(RecordKind::Recipe, "Name", "brûlée", soupsOrDesserts), QStringList({"Crème Brûlée"}));
    // Empty text narrows nothing, so both halves of the filter come back.
    EXPECT_EQ(names(RecordKind::Recipe, "Name", "", soupsOrDesserts),
              QStringList({"Cream of Chicken Soup", "Crème Brûlée"}));

    insertRow(db, "Recipe", {{"Name", "Chef's 100% Salad"}});
    EXPECT_EQ(names(RecordKind::Recipe, "Name", "chef's"), QStringList({"Chef's 100% Salad"}));
    // "0%" is found inside "100%", while "50%" below finds nothing: the percent sign stands for
    // itself and is no wildcard.
    EXPECT_EQ(names(RecordKind::Recipe, "Name", "0%"), QStringList({"Chef's 100% Salad"}));
    EXPECT_EQ(names(RecordKind::Recipe, "Name", "50%"), QStringList());
    // The field name cannot be bound as a value the way the text can, so a name that is not a
    // field ends in StoreError.
    EXPECT_THROW(names(RecordKind::Recipe, "Name; DROP TABLE Recipe", "x"), StoreError);

    // A formatted note is searched by its words, not its markup.
    db.prepare("UPDATE Purveyor SET Note = ? WHERE Name = 'Valley Dairy'")
        .bindAll({"{\\rtf1\\ansi {\\b Standing} order\\par Mondays}"})
        .execute();
    EXPECT_EQ(names(RecordKind::Purveyor, "Note", "par"), QStringList());
    // In the stored RTF a closing brace stands between these two words, so the phrase matches only
    // once the markup is gone.
    EXPECT_EQ(names(RecordKind::Purveyor, "Note", "standing order"), QStringList({"Valley Dairy"}));
}

} // namespace
