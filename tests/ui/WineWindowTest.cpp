/*
 * Runs the real wine window on a test kitchen and compares what it shows with what it stores. A
 * second database connection plants rows and reads results without going through the window. Rows
 * planted for its lists need the window closed, its pending deletion delivered and a new one
 * opened, because only then are the lists sure to be built afresh. The filter tests fill the boxes
 * as a user would, apply the filter and then walk the remaining records to collect their names.
 */
#include "windows/wine/WineWindow.h"
#include "notes/TipBook.h"
#include "shell/ProgramStart.h"
#include "store/Database.h"
#include "store/InsertRow.h"
#include "store/Statement.h"
#include "support/FocusedList.h"
#include "support/ModalHandler.h"
#include "support/TestProgramDir.h"
#include "support/TopLevelWindows.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace pantrio;

namespace {

class WineWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before any window opens, since a tip is modal and would hold up the test.
        TipBook(t.dir.kitchenPath()).setAllHidden(true);
        registerProgramWindows(t.context);
        db.emplace(Database::open(t.dir.kitchenPath()));
        open();
    }
    void TearDown() override { deleteTopLevelWindows(); }

    // Also called by tests after they close the window, to get a newly built one.
    void open() {
        window = static_cast<WineWindow*>(t.windows.open(WindowKind::Wine));
        ASSERT_TRUE(window);
    }
    // Reports a missing child by name but still returns null, since a fatal assertion cannot be
    // used in a function that returns a value.
    template <class T> T* find(const QString& name) {
        T* child = window->findChild<T*>(name);
        EXPECT_TRUE(child) << name.toStdString();
        return child;
    }
    // A missing row gives an empty QVariant, the same value the tests expect for a field stored as
    // none.
    QVariant stored(const QString& field, qint64 key) {
        Statement row = db->prepare("SELECT " + field + " FROM Wine WHERE ID_Wine = ?");
        row.bind(1, key);
        return row.step() ? row.value(0) : QVariant();
    }
    // The key column follows the table name, as ID_Wine does for Wine. Returns 0 when no row has
    // the name; where several share it, the first row found wins.
    qint64 keyOf(const QString& table, const QString& name) {
        Statement row = db->prepare("SELECT ID_" + table + " FROM " + table + " WHERE Name = ?");
        row.bind(1, name);
        return row.step() ? row.integer(0) : 0;
    }
    // Collects the entries below each top-level group; the captions of the groups themselves are
    // left out.
    QStringList treeTexts() {
        QStringList texts;
        const QAbstractItemModel* tree = find<QTreeView>("tvWine")->model();
        for (int g = 0; g < tree->rowCount(); ++g)
            for (int r = 0; r < tree->rowCount(tree->index(g, 0)); ++r)
                texts << tree->index(r, 0, tree->index(g, 0)).data().toString();
        return texts;
    }
    // Each pair names a box and its text. A line edit takes the text directly; a combo box takes
    // it as typed keys, or as a choice from its list when it starts with "picked:", so
    // "picked:Lunch" selects the entry Lunch.
    void filterBy(const QList<QPair<QString, QString>>& boxes, bool orMethod = false) {
        // Without this, boxes filled by an earlier call in the same test would still narrow the
        // result.
        window->clearFilter();
        find<QTabWidget>("tbWine")->setCurrentIndex(3);
        for (const auto& [box, text] : boxes) {
            if (auto* line = window->findChild<QLineEdit*>(box)) {
                line->setText(text);
            } else if (auto* list = focused(find<QComboBox>(box)); text.startsWith("picked:")) {
                // Index 0 is refused along with -1, so the text has to be found below the first
                // entry.
                ASSERT_GT(list->findText(text.mid(7)), 0) << text.toStdString();
                list->setCurrentIndex(list->findText(text.mid(7)));
                // Qt sends this signal only for a choice made by the user, not for
                // setCurrentIndex, so it is sent by hand.
                Q_EMIT list->activated(list->currentIndex());
            } else {
                list->clearEditText();
                QTest::keyClicks(list->lineEdit(), text); // typed, as a user types it
            }
        }
        for (QRadioButton* option : window->findChildren<QRadioButton*>())
            if (option->text() == (orMethod ? "Or" : "And"))
                option->setChecked(true);
        window->applyFilter();
    }
    QStringList filtered() {
        QStringList names;
        // Walks the filtered records: move(0) goes to the first, move(2) to the next.
        for (int i = 0; i < window->recordCount(); ++i) {
            window->move(i == 0 ? 0 : 2);
            names << find<QLineEdit>("txtName")->text();
        }
        return names;
    }

    TestContext t;
    std::optional<Database> db;
    QPointer<WineWindow> window;
};

TEST_F(WineWindowTest, ShowsAWineWithItsMoneyTreeAndMenus) {
    EXPECT_EQ(window->windowTitle(), "Wine - Pantrio");
    auto* tabs = find<QTabWidget>("tbWine");
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    EXPECT_EQ(captions, QStringList({"Index", "Wine", "Detail", "Sort/Filter", "Print", "Options"}));
    EXPECT_EQ(find<QLineEdit>("txtName")->text(), "Sancerre");
    EXPECT_TRUE(find<QLineEdit>("txtCost")->text().startsWith("$"));
    EXPECT_EQ(find<QComboBox>("cboPurveyor")->currentText(), "Cascade Wine Merchants");
    EXPECT_TRUE(treeTexts().contains("Sancerre : White")) << treeTexts().join(", ").toStdString();

    window->findRecord(keyOf("Wine", "Willamette Valley Pinot Noir"));
    auto* menus = find<QTreeWidget>("lvMenu");
    EXPECT_EQ(menus->topLevelItem(0)->text(0), "Autumn Tasting Menu");
    menus->setCurrentItem(menus->topLevelItem(0));
    // The answer has to be queued before the click, because the question is asked during it.
    t.prompter.answerNext(Prompter::Yes);
    find<QPushButton>("cmdMenuDelete")->click();
    EXPECT_EQ(t.prompter.texts().last(), "Delete Autumn Tasting Menu from list?");
    // An emptied list keeps one row that says so, which is why item 0 can still be read.
    EXPECT_EQ(menus->topLevelItem(0)->text(0), "No menus for this Wine");
}

TEST_F(WineWindowTest, ANewWineIsDatedTodayAndItsTypedCategoryIsOfferedNextTime) {
    window->newRecord();
    EXPECT_EQ(find<QLineEdit>("txtDate")->text(), QDate::currentDate().toString("M/d/yyyy"));
    EXPECT_EQ(find<QComboBox>("cboPurveyor")->currentText(), "");
    find<QLineEdit>("txtName")->setText("Vouvray");
    find<QComboBox>("cboCategory")->setCurrentText("Chenin Blanc");
    find<QLineEdit>("txtSellPrice")->setText("$42.50");
    window->findChild<QSlider*>("Slider1")->setValue(6);
    // A new record has no key yet for a menu to refer to, so the command is refused until it is
    // saved.
    find<QPushButton>("cmdMenuAdd")->click();
    EXPECT_EQ(t.prompter.texts().last(), "Please save the new record before adding a menu.");
    ASSERT_TRUE(window->save());
    const qint64 key = *window->currentKey();
    EXPECT_EQ(stored("SellPrice", key), 42.5);
    // No purveyor was picked, and that is stored as null, not as 0 or an empty text.
    EXPECT_EQ(stored("Purveyor", key), QVariant());
    EXPECT_EQ(stored("Rating", key), 6);

    window->close();
    // Delivers the pending deletion now, so that opening again builds a new window and reads its
    // lists from the store.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    open();
    EXPECT_GE(focused(find<QComboBox>("cboCategory"))->findText("Chenin Blanc"), 0);
    EXPECT_GE(focused(find<QComboBox>("cboFtCategory"))->findText("Chenin Blanc"), 0);
}

TEST_F(WineWindowTest, ThePurveyorStaysAsStoredUnlessAnotherIsPicked) {
    // Two purveyors of one name: the wine keeps the second.
    const qint64 twin = insertRow(*db, "Purveyor", {{"Name", "Cascade Wine Merchants"}});
    const qint64 wine = keyOf("Wine", "Sancerre");
    db->prepare("UPDATE Wine SET Purveyor = ? WHERE ID_Wine = ?").bindAll({twin, wine}).execute();
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    open();
    window->findRecord(wine);
    // Changes an unrelated field, so the save has something to write while the purveyor is left
    // alone.
    QTest::keyClicks(find<QLineEdit>("txtCode"), "1");
    ASSERT_TRUE(window->save());
    EXPECT_EQ(stored("Purveyor", wine), twin);
    window->saveAsNew();
    EXPECT_EQ(stored("Purveyor", *window->currentKey()), twin) << "the copy takes the purveyor shown";

    // A purveyor since deleted shows as none and is stored as none.
    db->prepare("DELETE FROM Purveyor WHERE ID_Purveyor = ?").bindAll({twin}).execute();
    // The copy is current after saving as new, so the original is loaded again. The first purveyor
    // of that name still exists, and a lookup by name would wrongly show it.
    window->findRecord(wine);
    EXPECT_EQ(find<QComboBox>("cboPurveyor")->currentText(), "");
    QTest::keyClicks(find<QLineEdit>("txtCode"), "2");
    ASSERT_TRUE(window->save());
    EXPECT_EQ(stored("Purveyor", wine), QVariant());
}

TEST_F(WineWindowTest, FiltersByAMenuByNameAndAnyOfSeveralFields) {
    // One name contains the other and Sancerre is on both menus, so the test can tell an exact
    // match from a partial one and would notice a wine listed twice.
    const qint64 lunch = insertRow(*db, "Menu", {{"Name", "Lunch"}});
    const qint64 specials = insertRow(*db, "Menu", {{"Name", "Lunch Specials"}});
    const qint64 sancerre = keyOf("Wine", "Sancerre");
    const qint64 pinot = keyOf("Wine", "Willamette Valley Pinot Noir");
    for (const auto& [menu, wine] :
         {std::pair{lunch, sancerre}, std::pair{specials, pinot}, std::pair{specials, sancerre}})
        insertRow(*db, "MenuCompile", {{"Menu_ID", menu}, {"Wine_ID", wine}});
    window->close(); // opened again, its menu box lists the new menus
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    open();

    filterBy({{"cboFtMenu", "picked:Lunch"}});
    EXPECT_EQ(filtered(), QStringList({"Sancerre"})) << "a menu picked from the list is that menu only";
    // "lunch sp" fits only Lunch Specials, in spite of its case, and that menu has both wines.
    // "Lunc" and "Lunch" fit both menus, which gives three links but still two wines.
    for (const char* typed : {"lunch sp", "Lunc", "Lunch"}) {
        filterBy({{"cboFtMenu", typed}});
        EXPECT_EQ(find<QComboBox>("cboFtMenu")->currentText(), typed) << "taken as typed, not completed";
        EXPECT_EQ(filtered(), QStringList({"Sancerre", "Willamette Valley Pinot Noir"}))
            << typed << ": a text typed takes every menu that contains it, each wine once";
    }
    // With Or, Sancerre matches by name and the Pinot Noir by type. With And below, no wine is
    // left, since Sancerre is a White.
    filterBy({{"txtFtName", "Sanc"}, {"txtFtType", "Red"}}, true);
    EXPECT_EQ(filtered(), QStringList({"Sancerre", "Willamette Valley Pinot Noir"}));
    t.prompter.clear();
    filterBy({{"txtFtName", "Sanc"}, {"txtFtType", "Red"}});
    EXPECT_EQ(t.prompter.texts().last(), "There are no matches to your search") << "And takes both";
}

// The wine window is already open from SetUp, and the check reads that same window, so the menu
// window has to move it to the chosen wine rather than open another.
TEST_F(WineWindowTest, TheMenuWindowOpensAWine) {
    auto* menus = qobject_cast<RecordWindow*>(t.windows.open(WindowKind::Menu));
    ASSERT_TRUE(menus);
    auto* wines = menus->findChild<QTreeWidget*>("lvWinList");
    wines->setCurrentItem(wines->topLevelItem(0));
    QTest::keyClick(wines, Qt::Key_Return);
    EXPECT_EQ(find<QLineEdit>("txtName")->text(), "Willamette Valley Pinot Noir");
}

} // namespace
