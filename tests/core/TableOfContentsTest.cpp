/*
 * Checks how records are sorted into the folders of a table of contents: by letter, field value,
 * date, fixed list, reference to another table, or all in one. Each outline first reads the groups
 * for a filter and mode, then the records of each group, and finally asks for the group of each
 * record, so the three calls are tested against each other. The first fixture uses a file
 * database; the second repeats its tests on a file and on the server. Reading an outline can
 * change stored rows, so some checks on columns must come after it.
 */
#include "records/TableOfContents.h"
#include "store/Database.h"
#include "store/FilterStatement.h"
#include "store/InsertRow.h"
#include "store/Schema.h"
#include "store/Statement.h"
#include "store/StoreError.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/ScratchKitchen.h"

namespace pantrio {
namespace {

// The condition holds for every stored recipe; it gives the statement a WHERE clause that further
// conditions can be joined to.
const QString recipeBase = QStringLiteral("SELECT * FROM Recipe WHERE ID_Recipe is not null ");

// "Group: name, name" per group, each group read as the window reads it: its count is what it holds,
// and every record in it is found there.
QStringList outlineOf(Database& db, const TableOfContents& toc, const TocMode& mode, const QString& filter) {
    QStringList lines;
    const QList<TocGroup> groups = toc.groups(db, filter, mode);
    for (int g = 0; g < groups.size(); ++g) {
        const QList<TocRecord> records = toc.records(db, filter, mode, groups[g]);
        // EXPECT is needed here: ASSERT returns without a value and so does not compile in a
        // function that returns a list.
        EXPECT_EQ(groups[g].count, records.size()) << groups[g].text;
        QStringList names;
        for (const TocRecord& r : records) {
            names << r.name;
            // The way back, from a record's key to its folder, must give the index in the same
            // list of groups.
            EXPECT_EQ(toc.groupOf(db, filter, mode, groups, r.key), g) << r.name;
        }
        lines << groups[g].text + ": " + names.join(", ");
    }
    return lines;
}

class TableOfContentsTest : public ::testing::Test {
protected:
    void SetUp() override { Schema::createKitchen(db); }

    // Arguments left out are invalid variants, which stand for no value; an empty string is passed
    // on purpose where a test needs a blank instead.
    qint64 add(const QString& name, const QVariant& chapter = {}, const QVariant& savory = {},
               const QVariant& date = {}) {
        return insertRow(db, "Recipe",
                         {{"Name", name}, {"Chapter", chapter}, {"Savory", savory}, {"Date", date}});
    }

    QStringList outline(const TocMode& mode, const QString& filter = recipeBase) {
        return outlineOf(db, toc, mode, filter);
    }

    QTemporaryDir dir;
    Database db = Database::create(dir.filePath("Pantrio.mdb"));
    TableOfContents toc{"Recipe", "ID_Recipe"};
};

TEST_F(TableOfContentsTest, LettersShowAllTwentySixFoldersForAnyFilter) {
    for (const char* name : {"Apple Tart", "Beet Salad", "bean Soup", "Zucchini Bread", "Aioli"})
        add(name);
    FilterStatement three(recipeBase, FilterStatement::Method::Or);
    three.addContaining("Name", "Apple");
    three.addContaining("Name", "bean");
    three.addContaining("Name", "Zucchini");
    const QStringList lines = outline(TocMode::letters(), three.text());
    // All the folders are there although only A, B and Z hold anything. Aioli and Beet Salad
    // contain none of the three words and drop out.
    ASSERT_EQ(lines.size(), 26);
    EXPECT_EQ(lines[0], "A: Apple Tart");
    EXPECT_EQ(lines[1], "B: bean Soup");
    EXPECT_EQ(lines[2], "C: ");
    EXPECT_EQ(lines[25], "Z: Zucchini Bread");
    EXPECT_EQ(outline(TocMode::letters())[0], "A: Aioli, Apple Tart");
}

TEST_F(TableOfContentsTest, NamesOutsideTheAlphabetAreNotLost) {
    add("50% Rye Bread");
    add("Apple Tart");
    add(u"Éclair"_qs);
    const QStringList lines = outline(TocMode::letters());
    // The extra folder comes last and only when a name needs it, as the filter test gets 26. É
    // counts as outside the alphabet and is not filed under E.
    ASSERT_EQ(lines.size(), 27);
    EXPECT_EQ(lines[0], "A: Apple Tart");
    EXPECT_EQ(lines[26], u"#: 50% Rye Bread, Éclair"_qs);
}

TEST_F(TableOfContentsTest, ChaptersGroupIgnoringCaseWithNoneFirst) {
    add("Onion Soup", "Soups");
    add("Bean Soup", "soups");
    add("Beet Salad", "Salads");
    const TocMode chapter = TocMode::byField("Chapter, Name", "Chapter", true);
    // The sort is by chapter and then name, and both spellings count as equal, so Bean Soup is met
    // first and its "soups" names the folder.
    EXPECT_EQ(outline(chapter.withNoneAlways()),
              QStringList({"(None): ", "Salads: Beet Salad", "soups: Bean Soup, Onion Soup"}))
        << "one folder for Soups and soups, named after the first met; the recipes' (None) always";
    EXPECT_EQ(outline(chapter), QStringList({"Salads: Beet Salad", "soups: Bean Soup, Onion Soup"}))
        << "elsewhere (None) is there only with records in it";

    const qint64 blank = add("Apple Tart", "");
    add("Zucchini Bread");
    // Null sorts before an empty string in SQLite, so Zucchini Bread would come first if the blank
    // chapter were still stored as one. With both Null, the names decide.
    EXPECT_EQ(outline(chapter).first(), "(None): Apple Tart, Zucchini Bread");
    Statement stored = db.prepare("SELECT Chapter IS NULL FROM Recipe WHERE ID_Recipe = ?");
    stored.bind(1, blank);
    ASSERT_TRUE(stored.step());
    EXPECT_EQ(stored.integer(0), 1) << "an empty chapter is stored as Null from then on";
}

TEST_F(TableOfContentsTest, DatesFixedGroupsAndASingleGroup) {
    add("Apple Tart", {}, "Sweet", "2004-01-05");
    add("Onion Soup", {}, "savory", "2004-01-05");
    add("Beet Salad", {}, {}, "2005-11-20");
    add("Bean Soup", {}, "");

    const TocMode date = TocMode::byDate("Date, Name", "Date");
    // Dates stored as 2004-01-05 are shown as month/day/year without leading zeros, and recipes of
    // the same day share a folder.
    EXPECT_EQ(outline(date), QStringList({"(None): Bean Soup", "1/5/2004: Apple Tart, Onion Soup",
                                          "11/20/2005: Beet Salad"}));

    const TocMode savory = TocMode::fixedGroups("Savory, Name", "Savory", {"(None)", "Savory", "Sweet"});
    // Folders follow the given list and keep its spelling, so "savory" lands in Savory. Beet Salad
    // comes before Bean Soup in (None) because its value is Null and the other's is an empty
    // string, which sorts later.
    EXPECT_EQ(outline(savory),
              QStringList({"(None): Beet Salad, Bean Soup", "Savory: Onion Soup", "Sweet: Apple Tart"}));
    add("Chili", {}, "Spicy");
    // A value that fits none of the fixed groups is an error, so that the recipe does not silently
    // vanish from the outline.
    EXPECT_THROW(outline(savory), StoreError);

    const TocMode single = TocMode::single("SortNumber, Name", "Recipes by Sort Number");
    const QStringList lines = outline(single);
    ASSERT_EQ(lines.size(), 1);
    // Only the title is compared, as this test gives no recipe a sort number and is not about
    // their order.
    EXPECT_TRUE(lines[0].startsWith("Recipes by Sort Number: ")) << lines[0];
    EXPECT_EQ(toc.records(db, recipeBase, single, toc.groups(db, recipeBase, single)[0])[0].nodeKey().left(2), "ID");
}

} // namespace
} // namespace pantrio

namespace pantrio {
namespace {

// The kitchen is a base class built in the constructor, so its tables are ready without a SetUp
// and tests reach db directly. On the server engine that constructor throws when no test server is
// running, which fails the test instead of skipping it.
class TableOfContentsOnEngines : public ::testing::TestWithParam<Engine>, protected ScratchKitchen {
protected:
    TableOfContentsOnEngines()
        : ScratchKitchen(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(Engines, TableOfContentsOnEngines, ::testing::Values(Engine::File, Engine::Server),
                         [](const auto& info) { return engineName(info.param); });

TEST_P(TableOfContentsOnEngines, LettersHoldTheNamesThatStartWithThemWhateverTheCase) {
    // The underscore is a wildcard in LIKE and brackets have a meaning in some pattern languages;
    // both must count as plain first characters here, on either engine.
    for (const QString& name : {u"50% Rye Bread"_qs, u"apple"_qs, u"Apple Tart"_qs, u"Éclair"_qs, u"zucchini"_qs,
                                u"[Bracketed]"_qs, u"_Underlined"_qs, u"Zest"_qs})
        insertRow(db, "Recipe", {{"Name", name}});
    const QStringList lines = outlineOf(db, TableOfContents("Recipe", "ID_Recipe"), TocMode::letters(), recipeBase);
    ASSERT_EQ(lines.size(), 27);
    // Comparing by bytes would put the capital of Apple Tart first, so this order shows that
    // sorting ignores case too.
    EXPECT_EQ(lines[0], "A: apple, Apple Tart");
    EXPECT_EQ(lines[25], "Z: Zest, zucchini");
    // Three separators mean four names: the ones starting with 5, É, a bracket and an underscore.
    // Their order is left open.
    EXPECT_EQ(lines[26].count(", "), 3) << lines[26];
}

TEST_P(TableOfContentsOnEngines, GroupsItemsByPurveyorAndDropsDanglingReferences) {
    const qint64 farm = insertRow(db, "Purveyor", {{"Name", "Zephyr Farm"}});
    const qint64 dairy = insertRow(db, "Purveyor", {{"Name", "Alpine Dairy"}});
    const qint64 gone = insertRow(db, "Purveyor", {{"Name", "Closed Mill"}});
    // Adding and then deleting the purveyor gives a key that was once valid and now belongs to no
    // row.
    db.exec("DELETE FROM Purveyor WHERE ID_Purveyor = " + QString::number(gone));
    const struct {
        const char* name;
        QVariant purveyor;
    } items[] = {{"Butter", dairy}, {"Salt", QVariant()}, {"Kale", farm},
                 {"Flour", gone},   {"Yeast", 0},         {"Cream", dairy}};
    for (const auto& item : items)
        insertRow(db, "Inventory", {{"Name", item.name}, {"Purveyor_ID", item.purveyor}});

    const TableOfContents toc("Inventory", "ID_Inventory");
    const QStringList outline =
        outlineOf(db, toc, TocMode::byReference("Purveyor_ID, Name", "Purveyor_ID", "Purveyor", "ID_Purveyor"),
                  "SELECT *, ([Count]*[Price]) as Total FROM Inventory WHERE ID_Inventory is not null ");
    // Zephyr Farm was inserted first and has the lower key, so it precedes Alpine Dairy. The sort
    // starts with Purveyor_ID, yet (None) is in name order: left as Null, 0 and a dead key, those
    // values would have set the order instead.
    EXPECT_EQ(outline,
              QStringList({"(None): Flour, Salt, Yeast", "Zephyr Farm: Kale", "Alpine Dairy: Butter, Cream"}))
        << "in key order; no purveyor, 0 and a purveyor that is gone all count as none";
    // Must follow the outline, since it is reading the groups that clears the reference.
    Statement flour = db.prepare("SELECT Purveyor_ID FROM Inventory WHERE Name = 'Flour'");
    ASSERT_TRUE(flour.step());
    EXPECT_TRUE(flour.isNull(0)) << "the dangling reference is cleared";
}

} // namespace
} // namespace pantrio
