// The filter and sort mechanics of the record windows, on a small window over the recipes that
// declares only what the mechanics need.

#include "framework/RecordFields.h"
#include "framework/RecordWindow.h"
#include "framework/SortFilterTab.h"
#include "framework/TocTree.h"
#include "notes/TipBook.h"
#include "records/MenuConditions.h"
#include "store/Database.h"
#include "store/InsertRow.h"
#include "store/OptionsRecord.h"
#include "support/TestProgramDir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace pantrio;

namespace {

// The second string of a sortOptions pair repeats the name of a sortModes entry; that name turns
// up again in the sort status panel and in the saved sort order, so change both together.
RecordWindowTraits filterTraits() {
    RecordWindowTraits traits = RecordWindowTraits::named(RecordKind::Recipe, WindowKind::Recipe, "Recipe",
                                                          "Recipes - Pantrio", "Table of Contents - Recipes");
    traits.sortModes = {
        {"Name", TocMode::letters()},
        {"Chapter, Name", TocMode::byField("Chapter, Name", "Chapter", true).withNoneAlways()}};
    // The first string is the object name by which the tests look the box up. The menu box names
    // no column because being on a menu is stored as MenuCompile rows, not in Recipe;
    // traits.onMenus supplies its condition.
    traits.filterFields = {{"txtFtName", "Name", "Name", FilterField::Text, {}},
                           {"chkFtBookmark", "Bookmark", "Bookmark", FilterField::Check, {}},
                           {"cboFtChapter", "Chapter", "Chapter", FilterField::PickList, {}},
                           {"cboFtMenu", "Menu", {}, FilterField::Menu, {}}};
    traits.sortOptions = {{"   Recipe Name", "Name"}, {"   Chapter", "Chapter, Name"}};
    traits.onMenus = MenuConditions::recipes;
    return traits;
}

class FilterWindow : public RecordWindow {
public:
    // name_ and chapter_ have no initialisers, so both must be set before load(), which comes
    // last. Calling it here also lets virtual calls reach this class's overrides, which they could
    // not do from the base constructor.
    explicit FilterWindow(AppContext& context)
        : RecordWindow(context, filterTraits()) {
        auto* page = new QWidget;
        name_ = fields().makeNameBox(page);
        chapter_ = new QLineEdit(page);
        chapter_->setObjectName("txtChapter");
        fields().track(chapter_);
        addRecordTab(page, "Recipe", 0, name_);
        load();
    }

protected:
    void clearFields() override {
        name_->clear();
        chapter_->clear();
    }
    void showRow(const QVariantMap& row) override {
        name_->setText(row.value("Name").toString());
        chapter_->setText(row.value("Chapter").toString());
    }
    // An empty chapter box is passed on as a null QVariant, not as an empty string, while the name
    // is passed as typed even when empty.
    FieldValues fieldValues() const override {
        return {{"Name", name_->text()},
                {"Chapter", chapter_->text().isEmpty() ? QVariant() : chapter_->text()}};
    }

private:
    QLineEdit* name_;
    QLineEdit* chapter_;
};

class RecordFilterTest : public ::testing::Test {
protected:
    // The rows go in before the window is built, because its constructor loads them. Deleting the
    // existing recipes first makes the exact counts and name lists in the tests hold.
    void SetUp() override {
        TipBook(t.dir.kitchenPath()).setAllHidden(true);
        Database db = Database::open(t.dir.kitchenPath());
        db.exec("DELETE FROM Recipe");
        // The rows overlap on purpose-built lines: "ch" occurs in three names, "Soup" in two, and
        // the chapter Soups holds two. Changing a row shifts the expected lists of several tests.
        const struct {
            const char* name;
            const char* chapter;
            int bookmark;
        } recipes[] = {{"Chicken Stock", "Stocks", 0},
                       {"Cream of Chicken Soup", "Soups", 1},
                       {"Chef's Onion Soup", "Soups", 0},
                       {"Beet Salad", "Salads", 1},
                       {"Apple Tart", "Desserts", 0}};
        for (const auto& r : recipes)
            keys[r.name] =
                insertRow(db, "Recipe", {{"Name", r.name}, {"Chapter", r.chapter}, {"Bookmark", r.bookmark}});
        const qint64 menu = insertRow(db, "Menu", {{"Name", "Winter Dinner"}});
        // The two recipes on the menu are also the two bookmarked ones, so the menu and bookmark
        // conditions select the same pair.
        insertRow(db, "MenuCompile", {{"Menu_ID", menu}, {"Recipe_ID", keys["Cream of Chicken Soup"]}});
        insertRow(db, "MenuCompile", {{"Menu_ID", menu}, {"Recipe_ID", keys["Beet Salad"]}});
        window = new FilterWindow(t.context);
        window->show();
    }
    // The window goes while the context it was built with is still alive, since fixture members
    // are destroyed after TearDown. The QPointer turns null if the window has already been
    // deleted, and deleting null does nothing.
    void TearDown() override { delete window.data(); }

    // Both the type and the object name must match. EXPECT_TRUE does not stop the helper, so a
    // missing child is reported by name and then returned as null.
    template <class T> T* find(const QString& name) {
        T* child = window->findChild<T*>(name);
        EXPECT_TRUE(child) << name;
        return child;
    }
    // The names in order on the Sort/Filter tab, as its list shows them there.
    QStringList shown() {
        auto* tabs = find<QTabWidget>("tbRecipe");
        // The tab is found by its caption, not by a fixed index. The switch is a lasting side
        // effect: after shown() the Sort/Filter tab stays current.
        for (int tab = 0; tab < tabs->count(); ++tab)
            if (tabs->tabText(tab) == "Sort/Filter")
                tabs->setCurrentIndex(tab);
        QStringList names;
        QAbstractItemModel* list = find<QListView>("lstSortOrder")->model();
        for (int row = 0; row < list->rowCount(); ++row)
            names << list->index(row, 0).data().toString();
        return names;
    }
    QString panel(int i) { return find<QLabel>(QStringLiteral("sbStatusPanel%1").arg(i))->text(); }
    // The line edit is looked up with findChild directly, since find() would record a failure for
    // each box that turns out to be a combo box.
    void setText(const QString& box, const QString& text) {
        if (auto* line = window->findChild<QLineEdit*>(box))
            line->setText(text);
        else
            find<QComboBox>(box)->setCurrentText(text);
    }
    // The radio buttons share one object name, so the choice is picked by position: index 1 is the
    // second one found.
    void useOr() { window->findChildren<QRadioButton*>("Option1")[1]->setChecked(true); }

    TestContext t;
    QMap<QString, qint64> keys;
    QPointer<FilterWindow> window;
};

TEST_F(RecordFilterTest, BoxesCombineByTheChosenMethod) {
    EXPECT_EQ(shown().size(), 5);
    setText("txtFtName", "ch");
    setText("cboFtChapter", "Soups");
    window->applyFilter();
    // "ch" matches three names regardless of case and Soups holds two recipes; both conditions
    // together leave the two soups.
    EXPECT_EQ(shown(), QStringList({"Chef's Onion Soup", "Cream of Chicken Soup"}));
    EXPECT_EQ(panel(5), "Filter: ON");
    EXPECT_EQ(window->recordCount(), 2);
    EXPECT_EQ(OptionsRecord(t.dir.optionsPath()).filter(RecordKind::Recipe),
              t.dir.state.filterStatement[RecordKind::Recipe])
        << "the applied filter is remembered";

    // The boxes keep their contents and just the method changes, so the result grows to the union:
    // the two soups plus Chicken Stock, whose name alone matches.
    useOr();
    window->applyFilter();
    EXPECT_EQ(shown(), QStringList({"Chef's Onion Soup", "Chicken Stock", "Cream of Chicken Soup"}));
}

TEST_F(RecordFilterTest, AMenuAndANameKeepBothConditions) {
    // Part of the menu's name in lower case is enough to find "Winter Dinner".
    setText("cboFtMenu", "winter");
    window->applyFilter();
    EXPECT_EQ(shown(), QStringList({"Beet Salad", "Cream of Chicken Soup"}));
    setText("txtFtName", "Soup");
    window->applyFilter();
    EXPECT_EQ(shown(), QStringList{"Cream of Chicken Soup"});
    // With the name box emptied, the menu and the bookmark remain, and both hold for the same two
    // recipes.
    find<QCheckBox>("chkFtBookmark")->setChecked(true);
    setText("txtFtName", "");
    window->applyFilter();
    EXPECT_EQ(shown(), QStringList({"Beet Salad", "Cream of Chicken Soup"}));
}

TEST_F(RecordFilterTest, AnApostropheIsJustACharacter) {
    setText("txtFtName", "Chef's");
    window->applyFilter();
    EXPECT_EQ(shown(), QStringList{"Chef's Onion Soup"});
    EXPECT_TRUE(t.prompter.texts().isEmpty()) << t.prompter.texts().join("|");
    // Inside an SQL literal a quote is written twice; a single one would end the text after
    // "Chef". The percent signs let the text match anywhere in the name.
    EXPECT_TRUE(t.dir.state.filterStatement[RecordKind::Recipe].contains("'%Chef''s%'"));

    setText("txtFtName", "");
    setText("cboFtChapter", "");
    window->applyFilter();
    EXPECT_EQ(shown().size(), 5) << "every box empty: every record";
    EXPECT_EQ(panel(5), "Filter: ON") << "and still a filter applied";
}

// A search without matches drops the filter from the window and from the saved options, yet leaves
// the search boxes alone.
TEST_F(RecordFilterTest, NoMatchesReturnToEveryRecord) {
    setText("txtFtName", "Lobster");
    window->applyFilter();
    EXPECT_EQ(t.prompter.texts().last(), "There are no matches to your search");
    EXPECT_EQ(shown().size(), 5);
    EXPECT_EQ(panel(5), "Filter: OFF");
    EXPECT_EQ(find<QLineEdit>("txtFtName")->text(), "Lobster") << "the boxes keep what was typed";
    EXPECT_EQ(OptionsRecord(t.dir.optionsPath()).filter(RecordKind::Recipe), "");
}

TEST_F(RecordFilterTest, ClearingOnTheTabStaysThere) {
    setText("cboFtChapter", "Soups");
    window->applyFilter();
    auto* tabs = find<QTabWidget>("tbRecipe");
    tabs->setCurrentWidget(window->findChild<SortFilterTab*>());
    const int sortFilterTab = tabs->currentIndex();
    window->clearFilter();
    EXPECT_EQ(t.prompter.texts().last(), "The filter has been cleared");
    // This check has to come before shown(), which selects the Sort/Filter tab itself and would
    // hide a change of tab.
    EXPECT_EQ(tabs->currentIndex(), sortFilterTab);
    EXPECT_EQ(shown().size(), 5);
    EXPECT_EQ(find<QComboBox>("cboFtChapter")->currentText(), "");
    EXPECT_EQ(panel(5), "Filter: OFF");
}

TEST_F(RecordFilterTest, SortingKeepsTheFilterAndRegroupsTheTree) {
    setText("txtFtName", "Soup");
    window->applyFilter();
    // Index 1 is the second sort option, which stands for "Chapter, Name". Both filtered recipes
    // share a chapter, so the name decides their order.
    window->findChildren<QRadioButton*>("optSort1")[1]->click();
    window->applySort();
    EXPECT_EQ(shown(), QStringList({"Chef's Onion Soup", "Cream of Chicken Soup"}));
    EXPECT_EQ(panel(2), "Sort by Chapter, Name");
    EXPECT_EQ(OptionsRecord(t.dir.optionsPath()).sortOrder(RecordKind::Recipe), "Chapter, Name");
    auto* tree = find<TocTree>("tvRecipe");
    // Both recipes have a chapter, so the "(None)" entry comes from withNoneAlways() and pushes
    // Soups to the second place.
    EXPECT_EQ(tree->model()->index(0, 0).data(), "(None)");
    EXPECT_EQ(tree->model()->index(1, 0).data(), "Soups");
}

TEST_F(RecordFilterTest, ANewRecordOutsideTheFilterClearsIt) {
    setText("cboFtChapter", "Soups");
    window->applyFilter();
    window->newRecord();
    find<QLineEdit>("txtName")->setText("Zucchini Bread");
    find<QLineEdit>("txtChapter")->setText("Breads");
    // The chapter Breads fails the Soups filter. Once the filter is dropped the count is the five
    // original recipes plus this one, and the new record stays on show.
    ASSERT_TRUE(window->save());
    EXPECT_EQ(t.prompter.texts().last(),
              "The new record was not in the current filter, as such the filter has been cleared.");
    EXPECT_EQ(find<QLineEdit>("txtName")->text(), "Zucchini Bread");
    EXPECT_EQ(window->recordCount(), 6);
    EXPECT_EQ(panel(5), "Filter: OFF");
}

TEST_F(RecordFilterTest, TheSortOrderListGoesToARecord) {
    // Calling shown() first also brings the list's tab to the front, ready for the focus and the
    // key press below.
    ASSERT_TRUE(shown().contains("Beet Salad"));
    auto* list = find<QListView>("lstSortOrder");
    // match() by default stops at the first hit, so a size of one means the name was found, not
    // that it is unique.
    const QModelIndexList beet =
        list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, "Beet Salad");
    ASSERT_EQ(beet.size(), 1);
    list->setFocus();
    list->setCurrentIndex(beet.first());
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(find<QLineEdit>("txtName")->text(), "Beet Salad");
    EXPECT_EQ(find<QTabWidget>("tbRecipe")->currentIndex(), 1);
}

} // namespace

namespace {

TEST_F(RecordFilterTest, RowsGoneFromUnderTheFilterBringBackEveryRecord) {
    setText("txtFtName", "Soup");
    window->applyFilter();
    ASSERT_EQ(window->recordCount(), 2);
    // The rows are deleted through a separately opened database, not through the window, whose
    // filter still selects the two soups. Applying the sort then finds nothing, and the three
    // other recipes return with the first by name on show.
    Database::open(t.dir.kitchenPath()).exec("DELETE FROM Recipe WHERE Name LIKE '%Soup%'");
    window->findChildren<QRadioButton*>("optSort1")[0]->click();
    window->applySort();
    EXPECT_TRUE(t.prompter.texts().contains("There are no matches to your search!"));
    EXPECT_EQ(shown(), QStringList({"Apple Tart", "Beet Salad", "Chicken Stock"}));
    EXPECT_EQ(find<QLineEdit>("txtName")->text(), "Apple Tart");
    EXPECT_EQ(panel(5), "Filter: OFF");
}

// With the table emptied, the chapter sort has no rows to group, and the expand button answers
// with a message.
TEST_F(RecordFilterTest, AnEmptyChapterIndexHasNothingToExpand) {
    Database::open(t.dir.kitchenPath()).exec("DELETE FROM Recipe");
    window->findChildren<QRadioButton*>("optSort1")[1]->click();
    window->applySort();
    find<QPushButton>("cmdTreeExpand")->click();
    EXPECT_TRUE(t.prompter.texts().contains("There are no records to build Table of Contents"));
}

} // namespace
