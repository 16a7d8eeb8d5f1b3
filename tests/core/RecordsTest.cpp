/*
 * Follows a record through the classes that filter, walk, save, delete and show it, and checks
 * what each leaves in the database, the options or the files. FilterStatement builds the SQL that
 * a RecordSet opens and walks by key, and RecordBrowser joins such a filter to the options that
 * remember it. Saves go through postRecord, which compares the stored row with the values last
 * shown before it writes. Tests of sharing use two connections to one kitchen, so the order in
 * which each reads and writes decides the outcome. The browser and body file tests need a whole
 * program directory, created and located before anything is opened.
 */
#include "app/DataPaths.h"
#include "app/ProgramDirectory.h"
#include "core/ScratchKitchen.h"
#include "format/DateText.h"
#include "records/BodyFile.h"
#include "records/MenuConditions.h"
#include "records/Navigation.h"
#include "records/RecordBrowser.h"
#include "records/RecordChanges.h"
#include "records/RecordNames.h"
#include "records/RecordPost.h"
#include "records/RecordRows.h"
#include "records/RecordTable.h"
#include "store/Database.h"
#include "store/FilterStatement.h"
#include "store/InsertRow.h"
#include "store/OptionsRecord.h"
#include "store/RecordSet.h"
#include "store/Schema.h"
#include "store/SqlText.h"
#include "store/Statement.h"
#include "store/StoreError.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace pantrio {
namespace {

// The condition holds for every recipe, since each has a key. It is there so that further
// conditions can follow a WHERE that already exists.
const QString recipeBase = QStringLiteral("SELECT * FROM Recipe WHERE ID_Recipe is not null ");

// Every key of an open set, walked from its first row to its last.
QList<qint64> walkForward(RecordSet& set) {
    QList<qint64> keys;
    for (set.first(); set.currentKey(); set.next()) {
        keys << *set.currentKey();
        // next() stays on the last row and the current key stays set, so the loop's own condition
        // would never end the walk. An empty set has no current key and gives an empty list.
        if (!set.nextKey())
            break;
    }
    return keys;
}

// Six recipes in a kitchen file of their own, picked so that names share letters, chapters repeat,
// and some dates are missing. The counts and orders expected below depend on this exact list.
class FilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Schema::createKitchen(db);
        const struct {
            const char* name;
            const char* chapter;
            const char* date;
            int bookmark;
        } recipes[] = {
            {"Chicken Stock", "Stocks", "2004-01-05", 0}, {"Cream of Chicken Soup", "Soups", "2004-11-05", 1},
            {"Chef's Onion Soup", "Soups", nullptr, 0},   {"Crème Brûlée", "Desserts", "2005-01-15", 1},
            {"50% Rye Bread", "Breads", nullptr, 0},      {"Beet Salad", "Salads", nullptr, 0},
        };
        // The new key is kept under the recipe's name, which works because no two names are alike.
        // A missing date is a null pointer and must become an empty QVariant, so that the column
        // is stored as null.
        for (const auto& r : recipes)
            keys[r.name] = insertRow(db, "Recipe",
                                     {{"Name", r.name},
                                      {"Chapter", r.chapter},
                                      {"Date", r.date ? QVariant(r.date) : QVariant()},
                                      {"Bookmark", r.bookmark}});
    }

    // Turns the keys found back into names, in the sort order asked for. A recipe that a test
    // inserts without adding it to keys would show up here as an empty name.
    QStringList names(const FilterStatement& filter, const QString& sortOrder = "Name") {
        RecordSet set(db, "ID_Recipe");
        set.open(filter.text(), sortOrder);
        QStringList found;
        for (qint64 key : walkForward(set))
            found << keys.key(key);
        return found;
    }

    // The directory is declared before the database because the database's initializer asks it for
    // a path. Members are destroyed in reverse, so the database goes before its directory is
    // removed.
    QTemporaryDir dir;
    Database db = Database::create(dir.filePath("Pantrio.mdb"));
    QMap<QString, qint64> keys;
};

TEST_F(FilterTest, ConditionsJoinByTheChosenMethod) {
    FilterStatement both(recipeBase);
    both.addContaining("Name", "ch");
    // Three names contain "ch" in some case; the chapter then drops Chicken Stock.
    both.addContaining("Chapter", "Soups");
    EXPECT_EQ(names(both), QStringList({"Chef's Onion Soup", "Cream of Chicken Soup"}));

    // The Or may join the added conditions only with each other. Joined to the base query's "is
    // not null", which is true of every row, it would bring back all six recipes.
    FilterStatement either(recipeBase, FilterStatement::Method::Or);
    either.addContaining("Name", "ch");
    either.addContaining("Chapter", "Soups");
    EXPECT_EQ(names(either), QStringList({"Chef's Onion Soup", "Chicken Stock", "Cream of Chicken Soup"}));

    FilterStatement none(recipeBase);
    none.addContaining("Name", "");
    EXPECT_FALSE(none.hasConditions());
    EXPECT_EQ(none.text(), recipeBase) << "empty boxes leave the base query";
    EXPECT_EQ(names(none).size(), 6);
}

TEST_F(FilterTest, SearchTextIsMatchedLiterally) {
    // As LIKE wildcards, "%" and "_" would each match all six names. Taken literally, the first is
    // found in one name and the second in none. The text with the quote would change the condition
    // itself if its quote ended the literal.
    const struct {
        QString text;
        QStringList found;
    } cases[] = {
        {"Chef's", {"Chef's Onion Soup"}},
        {"50%", {"50% Rye Bread"}},
        {"%", {"50% Rye Bread"}},
        {"_", {}},
        {"' OR 1=1 --", {}},
        {"CHICKEN", {"Chicken Stock", "Cream of Chicken Soup"}},
        {u"Brûlée"_qs, {u"Crème Brûlée"_qs}},
        {u"BRÛLÉE"_qs, {u"Crème Brûlée"_qs}}, // every letter, not only A-Z, in any case
    };
    for (const auto& c : cases) {
        // A new filter for each case, since conditions add up within one statement.
        FilterStatement filter(recipeBase);
        filter.addContaining("Name", c.text);
        EXPECT_EQ(names(filter), c.found) << c.text;
    }
    EXPECT_EQ(SqlText::quoted("it's"), "'it''s'");
}

TEST_F(FilterTest, DatesMatchTheirShownTextAndFlagsTheirValue) {
    FilterStatement date(recipeBase);
    // What is searched may be an expression as well as a plain column. Here 2004-11-05 is shown as
    // 11/5/2004, which contains "11/5"; 1/5/2004 and 1/15/2005 do not, and recipes without a date
    // do not match.
    date.addContaining("mdy(Date)", "11/5");
    EXPECT_EQ(names(date), QStringList{"Cream of Chicken Soup"});
    FilterStatement within(recipeBase);
    within.addContaining("mdy(Date)", "1/5/2004");
    EXPECT_EQ(names(within), QStringList({"Chicken Stock", "Cream of Chicken Soup"}))
        << "found anywhere in 11/5/2004";

    FilterStatement year(recipeBase);
    year.addContaining("mdy(Date)", "/2004");
    EXPECT_EQ(names(year, "Date, Name"), QStringList({"Chicken Stock", "Cream of Chicken Soup"}));

    FilterStatement bookmarked(recipeBase);
    bookmarked.addEquals("Bookmark", 1);
    EXPECT_EQ(names(bookmarked), QStringList({"Cream of Chicken Soup", u"Crème Brûlée"_qs}));
}

TEST_F(FilterTest, RecordSetMovesWithinItsRows) {
    RecordSet set(db, "ID_Recipe");
    // By chapter the order runs Breads, Desserts, Salads, Soups, Stocks, so the rye bread comes
    // first and the chicken stock last.
    set.open(recipeBase, "Chapter, Name");
    EXPECT_EQ(set.count(), 6);
    EXPECT_EQ(set.currentKey(), keys["50% Rye Bread"]) << "opens on the first row";
    set.previous();
    EXPECT_EQ(set.currentKey(), keys["50% Rye Bread"]) << "moves stop at the ends";
    EXPECT_FALSE(set.previousKey());
    set.last();
    EXPECT_EQ(set.currentKey(), keys["Chicken Stock"]);
    set.next();
    EXPECT_EQ(set.currentKey(), keys["Chicken Stock"]);
    EXPECT_FALSE(set.nextKey());

    // Beet Salad is the third row now. The tart is filed under Desserts, ahead of Salads, and
    // makes it the fourth, so a requery that kept the position and not the key would land on Crème
    // Brûlée.
    EXPECT_TRUE(set.moveTo(keys["Beet Salad"]));
    insertRow(db, "Recipe", {{"Name", "Apple Tart"}, {"Chapter", "Desserts"}});
    set.requery();
    EXPECT_EQ(set.count(), 7);
    EXPECT_EQ(set.currentKey(), keys["Beet Salad"]) << "a requery stays on the row";
    // A key that is not in the set is reported by the result and leaves the current row alone.
    EXPECT_FALSE(set.moveTo(99999));
    EXPECT_EQ(set.currentKey(), keys["Beet Salad"]);

    FilterStatement nothing(recipeBase);
    nothing.addContaining("Name", "zzz");
    // Opening again replaces the rows of the same set. With none left there is no current key, and
    // moving must not produce one.
    set.open(nothing.text(), "Name");
    EXPECT_TRUE(set.isEmpty());
    EXPECT_FALSE(set.currentKey());
    set.next();
    set.last();
    EXPECT_FALSE(set.currentKey());
}

} // namespace
} // namespace pantrio

namespace pantrio {
namespace {

// Positions count from zero, so the last row of three is 2, and an empty set is given as -1 of 0.
// A single record offers no move at all.
TEST(Navigation, OffersTheMovesThatLeadSomewhere) {
    const struct {
        int position, count;
        bool first, previous, next, last;
    } cases[] = {
        {-1, 0, false, false, false, false}, {0, 1, false, false, false, false},
        {0, 3, false, false, true, true},    {1, 3, true, true, true, true},
        {2, 3, true, true, false, false},
    };
    for (const auto& c : cases) {
        const Navigation n = Navigation::at(c.position, c.count);
        // The extra parentheses keep the macro from splitting its arguments at the commas inside
        // the braces.
        EXPECT_EQ((std::tuple{n.first, n.previous, n.next, n.last}),
                  (std::tuple{c.first, c.previous, c.next, c.last}))
            << c.position << " of " << c.count;
    }
}

TEST(DateText, AcceptsOnlyDatesTypedAsTheyAreShown) {
    EXPECT_EQ(DateText::fromTyped("1/5/2004"), QDate(2004, 1, 5));
    EXPECT_EQ(DateText::fromTyped("12/31/2026"), QDate(2026, 12, 31));
    // The typed form has no leading zeros, a year of four digits and no space around it, and the
    // day must exist: 2/30/2004 has the right shape and is still refused.
    for (const char* text : {"01/05/2004", "5", "Jan", "", "2/30/2004", "13/1/2004", "1/5/04", " 1/5/2004"})
        EXPECT_FALSE(DateText::fromTyped(text)) << text;
    // The stored form does have its zeros, so that comparing dates as text also puts them in order
    // of time.
    EXPECT_EQ(DateText::toStored(QDate(2004, 1, 5)), "2004-01-05");
}

} // namespace
} // namespace pantrio

namespace pantrio {
namespace {

// One save at a time on a kitchen in a file or on a server; `otherTerminal` is a second program on
// the same kitchen.
class RecordPostTest : public ::testing::TestWithParam<Engine>, protected ScratchKitchen {
protected:
    RecordPostTest()
        : ScratchKitchen(GetParam()) {}

    // Reads one field straight from the table, past the code that saved it. The field goes into
    // the SQL as it is, because a column name cannot be bound; only the key is.
    QVariant stored(qint64 key, const QString& field) {
        Statement row = db.prepare("SELECT " + field + " FROM Recipe WHERE ID_Recipe = ?");
        row.bind(1, key);
        EXPECT_TRUE(row.step());
        return row.value(0);
    }

    // A request without a key adds a record, and the outcome carries the key it was given. The
    // date travels apart from the other fields, since it can be refused by itself.
    qint64 added(const FieldValues& fields, const QVariant& date = {}) {
        return postRecord(db, {.table = "Recipe", .fields = fields, .dateField = "Date", .date = date}).key;
    }

    // An edit of the row as the window shows it now.
    PostRequest edit(qint64 key, const FieldValues& fields) {
        // The row is read at the moment of this call, and that reading is what a save is later
        // compared with. To set up a conflict, a test has to make the edit first and the other
        // terminal's change after it.
        return {.table = "Recipe",
                .key = key,
                .fields = fields,
                .shown = RecordRows::read(db, RecordTable::of(RecordKind::Recipe), key)};
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, RecordPostTest, ::testing::Values(Engine::File, Engine::Server),
                         [](const auto& info) { return engineName(info.param); });

TEST_P(RecordPostTest, AddsThenEditsWithNullForEmptyControls) {
    const qint64 key = added({{"Name", "Onion Soup"}, {"Chapter", "Soups"}}, "2004-01-05");
    EXPECT_EQ(stored(key, "Date").toString(), "2004-01-05");

    PostRequest cleared = edit(key, {{"Name", "Onion Soup"}, {"Chapter", QVariant()}});
    // Naming the date field while giving no date is what empties the stored date.
    cleared.dateField = "Date";
    const PostOutcome edited = postRecord(db, cleared);
    EXPECT_EQ(edited.result, PostOutcome::Result::Saved);
    EXPECT_EQ(edited.key, key);
    EXPECT_FALSE(edited.dateRefused);
    EXPECT_TRUE(stored(key, "Chapter").isNull());
    EXPECT_TRUE(stored(key, "Date").isNull());
}

TEST_P(RecordPostTest, ARefusedDateKeepsTheOldOneAndTheRestIsSaved) {
    const qint64 key = added({{"Name", "Stock"}}, "2004-01-05");
    PostRequest request = edit(key, {{"Name", "Chicken Stock"}});
    request.dateField = "Date";
    // A refused date does not throw. The caller has to look at dateRefused, because the new name
    // is saved all the same and the old date stays.
    request.date = "Jan";
    EXPECT_TRUE(postRecord(db, request).dateRefused);
    EXPECT_EQ(stored(key, "Name").toString(), "Chicken Stock");
    EXPECT_EQ(stored(key, "Date").toString(), "2004-01-05");
}

TEST_P(RecordPostTest, AFieldTheTableRefusesSavesNothing) {
    const qint64 key = added({{"Name", "Stock"}, {"SortNumber", 2}});
    // The name by itself would be accepted. It must still read "Stock" afterwards, which shows
    // that the fields are written together or not at all.
    EXPECT_THROW(postRecord(db, edit(key, {{"Name", "Renamed"}, {"SortNumber", "two"}})), StoreError);
    EXPECT_EQ(stored(key, "Name").toString(), "Stock");
    EXPECT_THROW(postRecord(db, edit(key, {{"NoSuchField", 1}})), StoreError);
}

// Two terminals show the same recipe; the first saves. The second's save finds the row changed
// since it was shown and writes nothing, until it is told to overwrite.
TEST_P(RecordPostTest, ASaveOfARecordChangedAtAnotherTerminalWritesNothing) {
    const qint64 key =
        added({{"Name", "Stock"}, {"Chapter", "Stocks"}, {"YieldQuantity", 2.5}}, "2004-01-05");
    Database other = otherTerminal();
    // Made before the first terminal saves, so it still shows the chapter as "Stocks".
    const PostRequest second =
        edit(key, {{"Name", "Brown Stock"}, {"Chapter", "Stocks"}, {"YieldQuantity", 2.5}});

    // Written out in full because edit() reads through db, and this terminal has to read the row
    // over its own connection.
    PostRequest first{.table = "Recipe",
                      .key = key,
                      .fields = {{"Name", "Stock"}, {"Chapter", "Sauces"}},
                      .shown = RecordRows::read(other, RecordTable::of(RecordKind::Recipe), key)};
    EXPECT_EQ(postRecord(other, first).result, PostOutcome::Result::Saved);

    EXPECT_EQ(postRecord(db, second).result, PostOutcome::Result::Changed);
    EXPECT_EQ(stored(key, "Name").toString(), "Stock") << "nothing of the second save was written";
    EXPECT_EQ(stored(key, "Chapter").toString(), "Sauces");

    PostRequest overwrite = second;
    // With no shown values there is nothing to compare, and the save goes through. It writes all
    // of its fields, so the other terminal's "Sauces" is lost to "Stocks".
    overwrite.shown.clear();
    EXPECT_EQ(postRecord(db, overwrite).result, PostOutcome::Result::Saved);
    EXPECT_EQ(stored(key, "Name").toString(), "Brown Stock");
    EXPECT_EQ(stored(key, "Chapter").toString(), "Stocks");

    // A field the save does not write may change elsewhere: a rating or a cost is no conflict.
    const PostRequest third = edit(key, {{"Name", "Dark Stock"}});
    // The chapter differs from what the third edit was shown, but that edit writes only the name,
    // so the chapter is not compared.
    updateRow(other, "Recipe", key, {{"Rating", 4}, {"Chapter", "Bases"}});
    EXPECT_EQ(postRecord(db, third).result, PostOutcome::Result::Saved);
    EXPECT_EQ(stored(key, "Name").toString(), "Dark Stock");

    // A changed date counts as much as any other field the save writes.
    PostRequest dated = edit(key, {{"Name", "Dark Stock"}});
    dated.dateField = "Date";
    // This is the date the recipe was added with. Naming the date field is enough to have it
    // compared, even when the user typed nothing new.
    dated.date = "2004-01-05";
    updateRow(other, "Recipe", key, {{"Date", "2010-06-01"}});
    EXPECT_EQ(postRecord(db, dated).result, PostOutcome::Result::Changed);
}

TEST_P(RecordPostTest, ASaveOfARecordDeletedAtAnotherTerminalSaysItIsGone) {
    const qint64 key = added({{"Name", "Stock"}});
    const PostRequest request = edit(key, {{"Name", "Brown Stock"}});
    Database other = otherTerminal();
    RecordRows::remove(other, RecordTable::of(RecordKind::Recipe), key);
    EXPECT_EQ(postRecord(db, request).result, PostOutcome::Result::Gone);
    PostRequest unchecked = request;
    // Leaving out the comparison does not turn the save into an addition: the request still
    // carries a key, and no row has it any more.
    unchecked.shown.clear();
    EXPECT_EQ(postRecord(db, unchecked).result, PostOutcome::Result::Gone);
    Statement count = db.prepare("SELECT count(*) FROM Recipe");
    ASSERT_TRUE(count.step());
    EXPECT_EQ(count.integer(0), 0) << "nothing was added in its place";
}

} // namespace
} // namespace pantrio

namespace pantrio {
namespace {

TEST(RecordTable, NamesMustStartWithALetter) {
    const RecordTable& recipe = RecordTable::of(RecordKind::Recipe);
    const RecordTable& purveyor = RecordTable::of(RecordKind::Purveyor);
    EXPECT_EQ(recipe.nameProblem(""), "Please enter the name of the recipe.");
    EXPECT_EQ(purveyor.nameProblem(""), "Please enter the name of the purveyor.");
    // Only plain A to Z counts as a letter here, so a digit, a space, an accented capital and an
    // apostrophe are all refused.
    for (const QString& name : {QString("5 Spice"), QString(" Onion"), u"Éclair"_qs, QString("'Nduja")}) {
        EXPECT_EQ(recipe.nameProblem(name),
                  "The first letter of a recipe name must begin with the letters A through Z");
        // The wording differs between tables down to the capital in "Purveyor", and an empty
        // result means that the name is accepted.
        EXPECT_EQ(purveyor.nameProblem(name),
                  "The first letter of a Purveyor name must begin with the letters A through Z");
    }
    EXPECT_EQ(recipe.nameProblem("onion soup"), "") << "lower case is filed under its capital";
    EXPECT_EQ(RecordTable::of(RecordKind::Inventory).nameProblem(""),
              "Please enter the name of the inventory item.");
    EXPECT_EQ(RecordTable::of(RecordKind::Information).addingStatus(), "Adding Information....");
    EXPECT_EQ(recipe.deletingStatus(), "Deleting recipe....");
}

TEST(RecordTable, StartsFromARememberedFilterOnlyWhenItIsOneOfItsOwn) {
    const RecordTable& recipe = RecordTable::of(RecordKind::Recipe);
    EXPECT_EQ(recipe.baseQuery(), "SELECT * FROM Recipe WHERE ID_Recipe is not null ");
    EXPECT_EQ(RecordTable::of(RecordKind::Inventory).baseQuery(),
              "SELECT *, ([Count]*[Price]) as Total FROM Inventory WHERE ID_Inventory is not null ");
    FilterStatement soups(recipe.baseQuery());
    soups.addContaining("Chapter", "Soups");
    // The remembered text is taken when remembering is on and the statement is the table's own.
    // Remembering switched off, an empty text, or a query on another table each lead back to the
    // base query.
    EXPECT_EQ(recipe.startingFilter(true, soups.text()), soups.text());
    EXPECT_EQ(recipe.startingFilter(false, soups.text()), recipe.baseQuery());
    EXPECT_EQ(recipe.startingFilter(true, ""), recipe.baseQuery());
    EXPECT_EQ(recipe.startingFilter(true, "SELECT * FROM Wine WHERE ID_Wine is not null "),
              recipe.baseQuery());
}

class RecordChangesTest : public ::testing::TestWithParam<Engine>, protected ScratchKitchen {
protected:
    RecordChangesTest()
        : ScratchKitchen(GetParam()) {}

    // Runs a query with one placeholder, bound to the key, and gives its first column as a number.
    // A null comes back as -1, which the tests use to recognise a reference that has been cleared.
    qint64 scalar(const QString& sql, qint64 key) {
        Statement row = db.prepare(sql);
        row.bind(1, key);
        EXPECT_TRUE(row.step());
        return row.isNull(0) ? -1 : row.integer(0);
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, RecordChangesTest, ::testing::Values(Engine::File, Engine::Server),
                         [](const auto& info) { return engineName(info.param); });

TEST_P(RecordChangesTest, ARecordSetFindsEveryRowsNeighboursInTheSortOrder) {
    // Nulls, empty values, names alike in all but case and rows alike in every sort column.
    const struct {
        const char* name;
        QVariant chapter, sortNumber, date;
    } recipes[] = {
        {"Onion Soup", "Soups", 2, "2004-01-05"},
        {"bean soup", "soups", {}, {}},
        {"Bean Soup", {}, 1, "2004-01-05"},
        {"Bean Soup", {}, 1, "2004-01-05"},
        {"Apple Tart", "", {}, {}},
        {"Beet Salad", "Salads", 2, "2003-12-31"},
        {"Chili", {}, {}, "2004-01-05"},
        {"bean soup", "Soups", 2, {}},
    };
    // The two "Bean Soup" rows are equal in every column sorted by, so nothing but their keys can
    // set them apart. A search for neighbours that compared the sort columns alone would skip one
    // of them or stay on it.
    for (const auto& r : recipes)
        insertRow(db, "Recipe",
                  {{"Name", r.name}, {"Chapter", r.chapter}, {"SortNumber", r.sortNumber}, {"Date", r.date}});
    FilterStatement beans(recipeBase);
    beans.addContaining("Name", "bean");
    for (const QString& filter : {recipeBase, beans.text()}) {
        for (const char* order : {"Name", "Chapter, Name", "SortNumber, Name", "Date, Name"}) {
            QList<qint64> expected;
            // The engine itself gives the expected order, with the key as the last tie breaker.
            // Where nulls and capitals are placed may therefore differ between engines, as long as
            // the set agrees with the engine it runs on.
            for (Statement rows = db.prepare("SELECT ID_Recipe FROM (" + filter + ") ORDER BY " +
                                             QString(order) + ", ID_Recipe");
                 rows.step();)
                expected << rows.integer(0);
            RecordSet set(db, "ID_Recipe");
            set.open(filter, order);
            EXPECT_EQ(set.count(), expected.size()) << order;
            EXPECT_EQ(walkForward(set), expected) << order;
            QList<qint64> backward;
            for (set.last(); set.currentKey(); set.previous()) {
                backward.prepend(*set.currentKey());
                // previous() stays on the first row, so the walk back needs its own end, just as
                // walkForward does.
                if (!set.previousKey())
                    break;
            }
            EXPECT_EQ(backward, expected) << order << " walked back";
            // Going straight to each row checks that its neighbours do not depend on having walked
            // there. The first row has none before it and the last none after it.
            for (qsizetype i = 0; i < expected.size(); ++i) {
                ASSERT_TRUE(set.moveTo(expected[i]));
                EXPECT_EQ(set.previousKey(), i > 0 ? std::optional(expected[i - 1]) : std::nullopt)
                    << order << " before row " << i;
                EXPECT_EQ(set.nextKey(),
                          i + 1 < expected.size() ? std::optional(expected[i + 1]) : std::nullopt)
                    << order << " after row " << i;
            }
        }
    }
}

// A command names a record as a person types it: in any case, accents and all, and never one of
// two that share the name.
TEST_P(RecordChangesTest, ARecordIsFoundByItsNameInAnyCaseAndOnlyWhenItIsTheOne) {
    const qint64 custard = insertRow(db, "Menu", {{"Name", "Crème Brûlée Menu"}});
    const qint64 first = insertRow(db, "Menu", {{"Name", "Supper"}});
    const qint64 second = insertRow(db, "Menu", {{"Name", "SUPPER"}});
    const NamedRecord found = RecordNames::find(db, RecordKind::Menu, "CRÈME BRÛLÉE MENU");
    EXPECT_EQ(found.key, custard);
    // The name comes back as it is stored, not as it was typed.
    EXPECT_EQ(found.name, "Crème Brûlée Menu");
    // The second case asks for an existing menu as a recipe: the search stays within one kind. For
    // a shared name the error lists the keys, lower one first, so that the user can tell the
    // records apart.
    const struct {
        RecordKind kind;
        QString name;
        QString error;
    } refused[] = {
        {RecordKind::Menu, "Summer Grill", "there is no menu named \"Summer Grill\""},
        {RecordKind::Recipe, "Crème Brûlée Menu", "there is no recipe named \"Crème Brûlée Menu\""},
        {RecordKind::Menu, "supper",
         QString("2 menus are named \"supper\" (keys %1, %2): rename all but one to name it")
             .arg(first)
             .arg(second)},
    };
    for (const auto& r : refused) {
        try {
            RecordNames::find(db, r.kind, r.name);
            // Reached only when find() returned where it should have thrown.
            ADD_FAILURE() << r.name.toStdString();
        } catch (const StoreError& e) {
            EXPECT_EQ(e.text(), r.error);
        }
    }
}

TEST_P(RecordChangesTest, AMenuConditionKeepsTheOtherConditions) {
    const qint64 soup = insertRow(db, "Recipe", {{"Name", "Onion Soup"}});
    const qint64 salad = insertRow(db, "Recipe", {{"Name", "Beet Salad"}});
    const qint64 stock = insertRow(db, "Recipe", {{"Name", "Chicken Stock"}});
    const qint64 autumn = insertRow(db, "Menu", {{"Name", "Chef's Autumn Menu"}});
    const qint64 lunch = insertRow(db, "Menu", {{"Name", "Lunch"}});
    insertRow(db, "MenuCompile", {{"Menu_ID", autumn}, {"Recipe_ID", soup}});
    insertRow(db, "MenuCompile", {{"Menu_ID", autumn}, {"Recipe_ID", salad}});
    insertRow(db, "MenuCompile", {{"Menu_ID", lunch}, {"Recipe_ID", stock}});

    // Opens the recipes that meet both a name and a menu condition, sorted by name. With picked
    // left false the menu's text may be part of its name, as "Chef's autumn" is of "Chef's Autumn
    // Menu".
    const auto filtered = [&](const QString& menu, const QString& name, bool picked = false) {
        FilterStatement filter(RecordTable::of(RecordKind::Recipe).baseQuery());
        filter.addContaining("Name", name);
        filter.addCondition(MenuConditions::recipes(menu, picked));
        RecordSet set(db, "ID_Recipe");
        set.open(filter.text(), "Name");
        return walkForward(set);
    };
    // The salad is on this menu too, so it is the name condition that leaves it out; either
    // condition lost would show in these results.
    EXPECT_EQ(filtered("Chef's autumn", "Soup"), QList<qint64>{soup});
    EXPECT_EQ(filtered("Chef's autumn", ""), QList<qint64>({salad, soup}));
    EXPECT_EQ(filtered("Lunch", "", true), QList<qint64>{stock}) << "a menu picked is that menu";
    EXPECT_EQ(filtered("Dinner", ""), QList<qint64>{});

    // Another terminal's filter by another menu leaves this one's rows as they were.
    RecordSet mine(db, "ID_Recipe");
    FilterStatement autumnFilter(RecordTable::of(RecordKind::Recipe).baseQuery());
    autumnFilter.addCondition(MenuConditions::recipes("autumn", false));
    mine.open(autumnFilter.text(), "Name");
    Database other = otherTerminal();
    RecordSet theirs(other, "ID_Recipe");
    FilterStatement lunchFilter(RecordTable::of(RecordKind::Recipe).baseQuery());
    lunchFilter.addCondition(MenuConditions::recipes("Lunch", true));
    theirs.open(lunchFilter.text(), "Name");
    // The requery matters here: the rows are read again after the other filter was opened and must
    // still follow this set's own statement.
    mine.requery();
    EXPECT_EQ(walkForward(mine), QList<qint64>({salad, soup}));
}

TEST_P(RecordChangesTest, DeletingAPurveyorDetachesItsItemsAndKeepsPrices) {
    const qint64 harbor = insertRow(db, "Purveyor", {{"Name", "Harbor Produce"}});
    const qint64 valley = insertRow(db, "Purveyor", {{"Name", "Valley Dairy"}});
    const qint64 onions = insertRow(db, "Inventory", {{"Name", "Onions"}, {"Purveyor_ID", harbor}});
    const qint64 leeks = insertRow(db, "Inventory", {{"Name", "Leeks"}, {"Purveyor_ID", harbor}});
    const qint64 cream = insertRow(db, "Inventory", {{"Name", "Cream"}, {"Purveyor_ID", valley}});
    const qint64 price =
        insertRow(db, "Price", {{"Inventory_ID", onions}, {"Purveyor_ID", harbor}, {"Price", 1.5}});

    RecordChanges::deletePurveyor(db, harbor);
    EXPECT_EQ(scalar("SELECT count(*) FROM Purveyor WHERE ID_Purveyor = ?", harbor), 0);
    // The item loses its purveyor but remains, and -1 is how scalar() reports the null.
    EXPECT_EQ(scalar("SELECT Purveyor_ID FROM Inventory WHERE ID_Inventory = ?", onions), -1);
    EXPECT_EQ(scalar("SELECT Purveyor_ID FROM Inventory WHERE ID_Inventory = ?", leeks), -1);
    EXPECT_EQ(scalar("SELECT count(*) FROM Inventory WHERE ID_Inventory = ?", leeks), 1) << "items stay";
    EXPECT_EQ(scalar("SELECT Purveyor_ID FROM Inventory WHERE ID_Inventory = ?", cream), valley);
    // The price still holds the key of a purveyor that no longer exists, so code that reads prices
    // cannot count on finding the purveyor's row.
    EXPECT_EQ(scalar("SELECT Purveyor_ID FROM Price WHERE ID_Price = ?", price), harbor);
}

} // namespace
} // namespace pantrio

namespace pantrio {
namespace {

class RecordBrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The directory has to be on disk before a state is made for it and its data is located.
        createProgramDirectory(dir.path());
        state = ProgramState::forProgramDir(dir.path());
        DataPaths::locate(state);
    }
    // Each call makes a new browser over the same state, as if the window were opened again. It
    // needs openDatabase() and then openRecords() before it has records. Errors about the options
    // arrive through the callback and are collected for the tests.
    RecordBrowser browser() {
        return RecordBrowser(state, RecordTable::of(RecordKind::Recipe), {"Name", "Chapter, Name"}, true,
                             [this](const QString& error) { optionsErrors << error; });
    }

    QTemporaryDir dir;
    ProgramState state;
    QStringList optionsErrors;
};

TEST_F(RecordBrowserTest, FiltersAreRememberedOnlyWhenTheyMatch) {
    RecordBrowser recipes = browser();
    recipes.openDatabase();
    EXPECT_FALSE(recipes.openRecords(false));
    const int all = recipes.records().count();

    FilterStatement soups(RecordTable::of(RecordKind::Recipe).baseQuery());
    soups.addContaining("Name", "Soup");
    EXPECT_EQ(recipes.applyFilter(soups.text()), RecordBrowser::FilterOutcome::Applied);
    EXPECT_TRUE(recipes.isFiltered());
    // A new OptionsRecord is made for each check, so that what is read is what was stored and not
    // a value held by the browser.
    EXPECT_EQ(OptionsRecord(state.optionsPath).filter(RecordKind::Recipe), soups.text());

    FilterStatement none(RecordTable::of(RecordKind::Recipe).baseQuery());
    none.addContaining("Name", "Lobster");
    EXPECT_EQ(recipes.applyFilter(none.text()), RecordBrowser::FilterOutcome::NoMatches);
    // A filter that finds nothing is dropped, not kept as an empty list: all records return, and
    // the soup filter remembered before is cleared as well.
    EXPECT_FALSE(recipes.isFiltered());
    EXPECT_EQ(recipes.records().count(), all);
    EXPECT_EQ(OptionsRecord(state.optionsPath).filter(RecordKind::Recipe), "");

    // The statement names a column that does not exist. The failure is reported as an outcome, not
    // thrown, and the browser keeps its full set of records.
    EXPECT_EQ(recipes.applyFilter(RecordTable::of(RecordKind::Recipe).baseQuery() + " AND NoSuchColumn = 1"),
              RecordBrowser::FilterOutcome::Broken);
    EXPECT_EQ(recipes.records().count(), all);
    EXPECT_TRUE(optionsErrors.isEmpty());
}

TEST_F(RecordBrowserTest, AFilterNotToBeRememberedEndsWithItsWindow) {
    FilterStatement soups(RecordTable::of(RecordKind::Recipe).baseQuery());
    soups.addContaining("Name", "Soup");
    for (const bool remember : {false, true}) {
        OptionsRecord(state.optionsPath).setOn(KindSwitch::RememberFilter, RecordKind::Recipe, remember);
        {
            // The inner braces end this browser before the next one is made, so only the options
            // and the shared state can carry the filter over.
            RecordBrowser first = browser();
            first.openDatabase();
            first.openRecords(false);
            ASSERT_EQ(first.applyFilter(soups.text()), RecordBrowser::FilterOutcome::Applied);
        }
        RecordBrowser next = browser(); // the window opened again in the same run
        next.openDatabase();
        next.openRecords(false);
        EXPECT_EQ(next.isFiltered(), remember);
    }
}

TEST_F(RecordBrowserTest, AMissingKitchenNamesBothPlacesItWasSought) {
    QFile::remove(state.kitchenPath);
    // Located again because the state was filled in while the kitchen was still there.
    DataPaths::locate(state);
    try {
        browser().openDatabase();
        ADD_FAILURE() << "no kitchen to open";
    } catch (const StoreError& error) {
        // The data path already ends in its separator and the directory's path does not, hence the
        // slash in the second name only.
        EXPECT_EQ(error.text(), "The file " + state.dataPath +
                                    "Pantrio.mdb does not exist, and neither does " + dir.path() +
                                    "/Pantrio.mdb.");
    }
}

TEST_F(RecordBrowserTest, ABrokenRememberedFilterIsForgottenWhenAllowed) {
    OptionsRecord options(state.optionsPath);
    options.setOn(KindSwitch::RememberFilter, RecordKind::Recipe, true);
    options.setFilter(RecordKind::Recipe, RecordTable::of(RecordKind::Recipe).baseQuery() + " AND Nope = 1");
    options.setSortOrder(RecordKind::Recipe, "Name DESC; DELETE FROM Recipe");

    // The strict browser has to come first. Its refusal must leave the broken filter in the
    // options, or the lenient one would find nothing to forget.
    RecordBrowser strict = browser();
    strict.openDatabase();
    EXPECT_EQ(strict.sortOrder(), "Name") << "only the window's own sort orders are taken";
    EXPECT_THROW(strict.openRecords(false), StoreError);

    RecordBrowser lenient = browser();
    lenient.openDatabase();
    // True tells the caller that the remembered filter was dropped; an ordinary opening gives
    // false.
    EXPECT_TRUE(lenient.openRecords(true));
    EXPECT_FALSE(lenient.isFiltered());
    EXPECT_GT(lenient.records().count(), 0);
    EXPECT_EQ(OptionsRecord(state.optionsPath).filter(RecordKind::Recipe), "");
}

} // namespace
} // namespace pantrio

namespace pantrio {
namespace {

TEST(BodyFileTest, TheBodyFileAndItsPlainTextStayInStep) {
    QTemporaryDir dir;
    createProgramDirectory(dir.path());
    ProgramState state = ProgramState::forProgramDir(dir.path());
    DataPaths::locate(state);
    const BodyFile menus(BodyKind::menu(), state.dataPath);
    Database db = Database::open(state.kitchenPath);
    // Reads the menu's plain text from the table. A menu that is not there gives an empty
    // QVariant, the same as one without text.
    const auto menuText = [&](qint64 key) {
        Statement row = db.prepare("SELECT MenuText FROM Menu WHERE ID_Menu = ?");
        row.bind(1, key);
        return row.step() ? row.value(0) : QVariant();
    };

    QTextDocument body;
    ASSERT_EQ(menus.load(db, body, 1), BodyFile::Found::File);
    const QString card = body.toPlainText();
    EXPECT_FALSE(card.isEmpty());

    QFile::remove(menus.filePath(1));
    // The table still has this menu's text, so the absent file is reported as lost and the caller
    // can choose to rebuild it.
    EXPECT_EQ(menus.load(db, body, 1), BodyFile::Found::MissingExpected);
    EXPECT_TRUE(body.isEmpty()) << "nothing is shown until the user chooses";
    // Both sides are trimmed because the comparison is about the words, not about blank space at
    // the ends.
    EXPECT_EQ(menuText(1).toString().trimmed(), card.trimmed()) << "the copy in the table is untouched";
    menus.rebuildFromStorage(db, body, 1);
    EXPECT_EQ(body.toPlainText().trimmed(), card.trimmed());
    EXPECT_TRUE(QFile::exists(menus.filePath(1)));

    const qint64 fresh = insertRow(db, "Menu", {{"Name", "Spring"}});
    // A new menu has had neither text nor file, and that is not reported as a loss.
    EXPECT_EQ(menus.load(db, body, fresh), BodyFile::Found::NoFile);
    body.setPlainText(QString());
    ASSERT_TRUE(menus.save(db, body, fresh));
    // A menu missing from the table would give the same empty value; the successful save just
    // above is what shows that the row exists.
    EXPECT_EQ(menuText(fresh), QVariant()) << "an empty body is no text";

    db.prepare("DELETE FROM Menu WHERE ID_Menu = ?").bindAll({fresh}).execute();
    // Any file left by the earlier save is cleared first, so that one found after the refused save
    // could only have come from it.
    menus.removeFile(fresh);
    body.setPlainText("Ramps, morels");
    EXPECT_FALSE(menus.save(db, body, fresh));
    EXPECT_FALSE(QFile::exists(menus.filePath(fresh))) << "no body without its menu";

    // An article's file is set aside, replacing one set aside before.
    const BodyFile articles(BodyKind::information(), state.dataPath);
    ASSERT_EQ(articles.load(db, body, 1), BodyFile::Found::File);
    // The second round finds the file set aside in the first already in place. QFile::rename does
    // not overwrite, so the old one has to make way first. The save in each round writes the file
    // that is then set aside.
    for (int time = 0; time < 2; ++time) {
        ASSERT_TRUE(articles.save(db, body, 1));
        articles.setAside(1);
        EXPECT_FALSE(QFile::exists(articles.filePath(1)));
        EXPECT_TRUE(QFile::exists(state.dataPath + "inf1.deleted.rtf"));
    }
}

} // namespace
} // namespace pantrio
