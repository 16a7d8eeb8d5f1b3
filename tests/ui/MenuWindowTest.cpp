/*
 * Drives the Menu window and the Menu Detail window it opens through their widgets, looked up by
 * object name, and compares what they show with the database rows and the body files on disk. The
 * base fixture opens the Menu window and remembers the key of the menu it starts on; a second
 * fixture adds the detail window on top. Reads go through a connection of the test's own, so they
 * see what was stored and not what a box holds. Answers to prompts, file choices and modal dialogs
 * are queued before the action that asks for them, because that action does not return until it
 * has its answer.
 */
#include "windows/menu/MenuWindow.h"
#include "framework/RichTextBox.h"
#include "notes/TipBook.h"
#include "records/BodyFile.h"
#include "shell/ProgramStart.h"
#include "store/Database.h"
#include "store/InsertRow.h"
#include "store/Statement.h"
#include "support/ModalHandler.h"
#include "support/TestProgramDir.h"
#include "support/TopLevelWindows.h"
#include "support/WindowActions.h"

#include <QAction>
#include <QComboBox>
#include <QCompleter>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace pantrio;

namespace {

class MenuWindowTest : public ::testing::Test {
protected:
    // The order counts: tips are hidden and the window kinds registered before the first window
    // opens. The key is dereferenced unchecked at the end, so the program directory must hold at
    // least one menu for the window to start on.
    void SetUp() override {
        TipBook(t.dir.kitchenPath()).setAllHidden(true);
        registerProgramWindows(t.context);
        db.emplace(Database::open(t.dir.kitchenPath()));
        window = static_cast<MenuWindow*>(t.windows.open(WindowKind::Menu));
        ASSERT_TRUE(window);
        menu = *window->currentKey();
    }
    // Runs before the members are destroyed, so the windows are gone while what they were opened
    // from still exists.
    void TearDown() override { deleteTopLevelWindows(); }

    // A missing child is reported by its name and null still goes back: ASSERT_TRUE returns
    // without a value and cannot be used in a function that has one.
    template <class T> T* find(const QString& name) {
        T* child = window->findChild<T*>(name);
        EXPECT_TRUE(child) << name.toStdString();
        return child;
    }
    RichTextBox* body() { return find<RichTextBox>("rtfMenu"); }
    // Reads the top-level rows from top to bottom as shown, so a comparison checks the order as
    // well as the content. Repeated rows stay in the list, which lets tests count them.
    QStringList column(const QString& list, int c = 0) {
        QStringList cells;
        auto* tree = find<QTreeWidget>(list);
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            cells << tree->topLevelItem(i)->text(c);
        return cells;
    }
    // The field name is joined into the SQL because a column name cannot be bound; the key is
    // bound. A row that does not exist gives an invalid QVariant, which is how the deletion test
    // recognises a deleted menu.
    QVariant stored(const QString& field, qint64 key) {
        Statement row = db->prepare("SELECT " + field + " FROM Menu WHERE ID_Menu = ?");
        row.bind(1, key);
        return row.step() ? row.value(0) : QVariant();
    }
    // Returns the integer in the first column of the first row, so it serves for looking up a key
    // or a portion as well as for count(*). A query without rows gives -1, which no key or count
    // equals.
    qint64 count(const QString& sql) {
        Statement rows = db->prepare(sql);
        return rows.step() ? rows.integer(0) : -1;
    }
    // The text must match exactly, ampersand included, and a disabled action counts as missing. It
    // returns after the first match, so one call runs one action.
    void trigger(const QString& text) {
        for (QAction* action : window->findChildren<QAction*>())
            if (action->text() == text && action->isEnabled()) {
                action->trigger();
                return;
            }
        ADD_FAILURE() << "no action " << text.toStdString();
    }
    // The handler is set up before the click, since the click opens the modal dialog and comes
    // back only once the handler has closed it. The name is entered as the text of the box and not
    // picked by index, so its spelling and case are what the dialog has to resolve.
    void pickRecipe(const QString& name) {
        onNextModal("frmAddRecipe", [name](QWidget* dialog) {
            auto* list = dialog->findChild<QComboBox*>("cboRecipe");
            list->setCurrentText(name);
            dialog->findChild<QPushButton*>("cmdAccept")->click();
        });
        find<QPushButton>("cmdRecipeAdd")->click();
    }
    // Works out the path from the key whether or not the file exists, so tests can also use it to
    // check that a body is absent.
    QString bodyFile(qint64 key) { return BodyFile(BodyKind::menu(), t.dir.dataPath()).filePath(key); }

    // Members are destroyed in reverse order, so this one outlives the connection below, which is
    // opened on a path inside its directory.
    TestContext t;
    std::optional<Database> db;
    // Turns null by itself when TearDown deletes the window, so it never dangles.
    QPointer<MenuWindow> window;
    // Key of the menu shown on opening. Tests move the window to other menus and use this to find
    // the way back or to prove that the first row is untouched.
    qint64 menu = 0;
};

TEST_F(MenuWindowTest, ShowsTheMenuWithItsBodyListsAndStatus) {
    EXPECT_EQ(window->windowTitle(), "Menu - Pantrio");
    auto* tabs = find<QTabWidget>("tbMenu");
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    // The order matters beyond this test: others switch tabs by index, where 1 is Menu, 2 Detail,
    // 3 Summary and 4 Sort/Filter.
    EXPECT_EQ(captions,
              QStringList({"Index", "Menu", "Detail", "Summary", "Sort/Filter", "Print", "Options"}));
    EXPECT_EQ(find<QLineEdit>("txtName")->text(), "Autumn Tasting Menu");
    EXPECT_TRUE(body()->plainText().startsWith("Autumn Tasting Menu\n")) << body()->plainText().toStdString();
    EXPECT_EQ(find<QLineEdit>("txtDate")->text(), "10/15/2026");
    EXPECT_EQ(find<QComboBox>("cboSection")->currentText(), "Dinner");
    EXPECT_EQ(find<QSlider>("Slider1")->value(), 8);
    // The same three dishes stand here by name and in the next list by sort number; Crème Brûlée
    // changes from second to last between them.
    EXPECT_EQ(column("lvRecipe"),
              QStringList({"Cream of Chicken Soup", "Crème Brûlée", "Roast Chicken Breast"}));
    EXPECT_EQ(column("lvRecList"),
              QStringList({"Cream of Chicken Soup", "Roast Chicken Breast", "Crème Brûlée"}))
        << "as served: by sort number";
    EXPECT_EQ(column("lvWinList"), QStringList({"Willamette Valley Pinot Noir"}));
    // The Menu Detail window is a child of the Menu window and has a label of the same name, so
    // the search starts at the tabs. The text joins the allergens of the dishes, each named once:
    // eggs are here although the soup, checked next, has none.
    EXPECT_EQ(window->findChild<QWidget*>("tbMenu")->findChild<QLabel*>("lblMenuAllergens")->text(),
              "Cereals containing gluten, Eggs, Milk, Celery")
        << "what its dishes contain";
    EXPECT_EQ(find<QTreeWidget>("lvRecList")->topLevelItem(0)->text(3),
              "Cereals containing gluten, Milk, Celery")
        << "and each dish beside its name";
    const QStringList items = column("lvInvList");
    // A set drops repeats, so equal sizes mean that no item used by several dishes is listed
    // twice.
    EXPECT_EQ(items.size(), QSet<QString>(items.begin(), items.end()).size()) << "each item once";
    EXPECT_EQ(find<QLabel>("sbStatusPanel1")->text(), "Autumn Tasting Menu : Dinner");

    // A header click sorts by that column; a second click reverses.
    auto* recipes = find<QTreeWidget>("lvRecList");
    // Calling the signal does what a click on the heading would, without working out a mouse
    // position.
    recipes->header()->sectionClicked(0);
    EXPECT_EQ(column("lvRecList").first(), "Cream of Chicken Soup");
    // The first row is Cream of Chicken Soup in serving order too; only the last row, until now
    // Crème Brûlée, shows that the list was really sorted by name.
    EXPECT_EQ(column("lvRecList").last(), "Roast Chicken Breast");
    recipes->header()->sectionClicked(0);
    EXPECT_EQ(column("lvRecList").first(), "Roast Chicken Breast");
}

TEST_F(MenuWindowTest, ANewMenuStartsWithTodayItsTitleAndKeepsItsRating) {
    // Read before the new record is begun, so that the rating set further down can be shown not to
    // have landed in this row.
    const QVariant shownRating = stored("Rating", menu);
    window->activateWindow();
    // Focus changes reach a box only in the active window. Without this wait, leaving the name box
    // might go unnoticed and the title would not be written into the body.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->newRecord();
    EXPECT_EQ(find<QLineEdit>("txtDate")->text(), QDate::currentDate().toString("M/d/yyyy"));
    auto* name = find<QLineEdit>("txtName");
    name->setFocus();
    QTest::keyClicks(name, "Harvest Brunch");
    body()->setFocus(); // leaving the name box
    // The name is followed by two line ends, which makes three blocks: 0 holds the title, 1 is
    // blank and 2 is the empty one where the cursor stands.
    EXPECT_EQ(body()->plainText(), "Harvest Brunch\n\n");
    EXPECT_EQ(body()->textCursor().blockNumber(), 2) << "the cursor waits below the title";
    // The new menu has no row yet, so the slider's value has to wait for the save; writing it at
    // once could only hit the menu shown before.
    find<QSlider>("Slider1")->setValue(4);
    EXPECT_EQ(stored("Rating", menu), shownRating) << "the rating of the menu shown before is untouched";

    auto* date = find<QLineEdit>("txtDate");
    // Two ways to fail: "Oct 5" is no date at all, while "10/05/2026" is one but has a leading
    // zero, and gets a message of its own. Both times save() returns false and the record stays
    // open for the next try.
    for (const auto& [typed, message] :
         {std::pair{"Oct 5", "The date must be a valid date, typed m/d/yyyy (as 11/30/2026)."},
          std::pair{"10/05/2026", "Date must be in m/d/yyyy format."}}) {
        date->setText(typed);
        EXPECT_FALSE(window->save()) << typed;
        EXPECT_EQ(t.prompter.texts().last(), message);
    }
    date->setText("10/5/2026");
    ASSERT_TRUE(window->save());
    // After the save the window stands on the new row, so its current key is the one just given
    // out.
    const qint64 added = *window->currentKey();
    EXPECT_EQ(stored("Date", added), "2026-10-05");
    EXPECT_NE(added, menu);
    EXPECT_EQ(stored("Rating", added), 4);
    // A menu's body is kept twice: as plain text in MenuText and as a formatted file, whose path
    // is in the field Menu.
    EXPECT_EQ(stored("MenuText", added), "Harvest Brunch\n\n");
    EXPECT_TRUE(QFile::exists(bodyFile(added)));
    EXPECT_EQ(stored("Menu", added), bodyFile(added));
}

TEST_F(MenuWindowTest, ALostBodyFileIsRebuiltOnlyWhenTheUserSaysSo) {
    // Kept for both halves of the test: first it must survive a save, then it must come back as
    // the body.
    const QVariant text = stored("MenuText", menu);
    ASSERT_TRUE(QFile::remove(bodyFile(menu)));

    // Declined: the body shows empty, and a save of the other fields leaves the stored text alone.
    t.prompter.answerNext(Prompter::Ok);
    t.prompter.answerNext(Prompter::No);
    // Going to the record already shown loads it again, which is when the missing file is noticed.
    window->findRecord(menu);
    EXPECT_TRUE(t.prompter.texts().contains("Cannot locate menu in the data directory"));
    EXPECT_EQ(body()->plainText(), "");
    auto* note = find<RichTextBox>("txtNote");
    note->setPlainText("Seats forty.");
    t.prompter.answerNext(Prompter::Ok); // shown again after the save, and declined again
    t.prompter.answerNext(Prompter::No);
    // The body box is empty only because nothing could be loaded. The save must store the note
    // without taking that emptiness for an edit, or the text in MenuText, now the last copy, would
    // be lost.
    ASSERT_TRUE(window->save());
    EXPECT_EQ(stored("MenuText", menu), text);
    EXPECT_EQ(stored("Note", menu), "Seats forty.");
    EXPECT_FALSE(QFile::exists(bodyFile(menu))) << "no empty body was written over the only copy";

    // Accepted: the stored text comes back, without formatting, and is saved as the file at once.
    t.prompter.clear();
    t.prompter.answerNext(Prompter::Ok);
    t.prompter.answerNext(Prompter::Yes);
    // Undo loads the record afresh and so asks the two questions again.
    window->undo();
    EXPECT_TRUE(
        t.prompter.texts().contains("Would you care to load the text of the menu from storage? This will "
                                    "result in the loss of formatting and graphics."));
    EXPECT_EQ(body()->plainText(), text.toString());
    EXPECT_TRUE(QFile::exists(bodyFile(menu)));
}

TEST_F(MenuWindowTest, ABodyFileThatCannotBeReadIsNotOverwritten) {
    const QVariant text = stored("MenuText", menu);
    ASSERT_TRUE(QFile::remove(bodyFile(menu)));
    // A directory under the file's name passes a test for existence but cannot be opened as a
    // file. This separates an unreadable body, which gives an error, from a missing one, which
    // gives the offer to rebuild it.
    ASSERT_TRUE(QDir().mkdir(bodyFile(menu))); // there, but no file to read
    window->findRecord(menu);
    window->undo();
    ASSERT_FALSE(t.prompter.texts().isEmpty());
    EXPECT_TRUE(t.prompter.texts().last().startsWith("RTF Error")) << t.prompter.texts().last().toStdString();
    find<RichTextBox>("txtNote")->setPlainText("Seats forty.");
    // The save succeeds for the note, while the stored text and whatever stands at the body's path
    // stay as they were.
    ASSERT_TRUE(window->save());
    EXPECT_EQ(stored("MenuText", menu), text);
    EXPECT_TRUE(QFileInfo(bodyFile(menu)).isDir());
}

TEST_F(MenuWindowTest, WritingRecipesAppendsTheirNamesAndKeepsTheFormatting) {
    // Sort numbers 2.5 (a variation), 0, 3 and none: only the variation is left out.
    const struct {
        const char* recipe;
        QVariant sort;
    } sorts[] = {{"Cream of Chicken Soup", 2.5}, {"Roast Chicken Breast", 0}, {"Crème Brûlée", 3}};
    for (const auto& s : sorts)
        db->prepare("UPDATE Recipe SET SortNumber = ? WHERE Name = ?").bindAll({s.sort, s.recipe}).execute();
    // The helper serves as a key lookup here; its -1 for a missing recipe is what the next line
    // catches.
    const qint64 stock = count("SELECT ID_Recipe FROM Recipe WHERE Name = 'Chicken Stock'");
    ASSERT_GT(stock, 0);
    db->prepare("UPDATE Recipe SET SortNumber = NULL WHERE ID_Recipe = ?").bindAll({stock}).execute();
    // The line goes straight into the table and the window is not told. It still turns up in the
    // text below, so writeRecipes() has to read the lines from the database and not from the lists
    // on screen.
    insertRow(*db, "MenuCompile", {{"Menu_ID", menu}, {"Recipe_ID", stock}});
    const QString before = body()->plainText();

    // Three answers for three questions, in the order writeRecipes() asks them.
    t.prompter.answerNext(Prompter::Yes); // exclude non-integer sort numbers
    t.prompter.answerNext(Prompter::No);  // do not overwrite
    t.prompter.answerNext(Prompter::Yes); // continue
    window->writeRecipes();
    // No sort number comes first, then 0, then 3; the soup with 2.5 is left out. The old text
    // stays in front, and two line ends follow it and each name.
    EXPECT_EQ(body()->plainText(), before + "\n\nChicken Stock\n\nRoast Chicken Breast\n\nCrème Brûlée\n\n");
    EXPECT_EQ(window->mode(), RecordWindow::Mode::Browse) << "saved";
    EXPECT_EQ(stored("MenuText", menu), body()->plainText());
    const QTextBlock title = body()->document()->begin();
    // The alignment is a set of flags that may hold more than the horizontal one, so it is masked
    // before the comparison.
    EXPECT_EQ(title.blockFormat().alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    EXPECT_GE(title.begin().fragment().charFormat().fontWeight(), QFont::Bold)
        << "the title keeps its formatting";

    // The second run takes the other branch of both choices: the soup's 2.5 now falls between 0
    // and 3, and the old text, names of the first run included, is replaced.
    t.prompter.answerNext(Prompter::No);  // include every sort number
    t.prompter.answerNext(Prompter::Yes); // overwrite
    t.prompter.answerNext(Prompter::Yes);
    window->writeRecipes();
    EXPECT_EQ(body()->plainText(),
              "\nChicken Stock\n\nRoast Chicken Breast\n\nCream of Chicken Soup\n\nCrème Brûlée\n\n");
}

TEST_F(MenuWindowTest, RecipeLinesAreAddedTwiceAndRemovedWithoutTheirPortions) {
    find<QTabWidget>("tbMenu")->setCurrentIndex(2);
    // This first dialog only tries the search and is closed without adding a line. The prefix
    // "brûl" starts the second word and is in lower case, so finding the recipe needs a match
    // inside the name that ignores case.
    onNextModal("frmAddRecipe", [](QWidget* dialog) {
        QCompleter* finder = dialog->findChild<QComboBox*>("cboRecipe")->completer();
        finder->setCompletionPrefix("brûl");
        EXPECT_EQ(finder->completionCount(), 1) << "any part of a name finds it";
        EXPECT_EQ(finder->currentCompletion(), "Crème Brûlée");
        dialog->close();
    });
    find<QPushButton>("cmdRecipeAdd")->click();
    pickRecipe("chicken stock"); // a typed name counts, whatever its case
    pickRecipe("Chicken Stock");
    // A recipe may stand on a menu more than once; the second pick adds a line and is not refused
    // as a duplicate.
    EXPECT_EQ(column("lvRecipe").count("Chicken Stock"), 2);
    // Counted after the two additions and before the deletion, so that only the deletion could
    // change it.
    const qint64 portions = count("SELECT count(*) FROM MenuDetail");

    auto* recipes = find<QTreeWidget>("lvRecipe");
    recipes->setCurrentItem(recipes->findItems("Cream of Chicken Soup", Qt::MatchExactly).first());
    t.prompter.answerNext(Prompter::Yes);
    QTest::keyClick(recipes, Qt::Key_Delete);
    EXPECT_EQ(t.prompter.texts().last(), "Delete 'Cream of Chicken Soup' from list?");
    EXPECT_FALSE(column("lvRecipe").contains("Cream of Chicken Soup"));
    EXPECT_FALSE(column("lvRecList").contains("Cream of Chicken Soup")) << "the summary follows";
    EXPECT_EQ(count("SELECT count(*) FROM MenuDetail"), portions) << "its portion row stays";

    // With no row selected the button gives a plain message and asks nothing, so no answer is
    // queued.
    recipes->setCurrentItem(nullptr);
    find<QPushButton>("cmdRecipeDelete")->click();
    EXPECT_EQ(t.prompter.texts().last(), "No recipe to delete");
}

TEST_F(MenuWindowTest, DeletingTakesTheRowFirstThenTheBodyAndLeavesTheLines) {
    // Saving as new leaves the window on the copy, which is why the test has to go back to the
    // first menu before deleting.
    window->saveAsNew();
    const qint64 copy = *window->currentKey();
    ASSERT_NE(copy, menu);
    EXPECT_TRUE(QFile::exists(bodyFile(copy))) << "the copy has a body of its own";
    EXPECT_EQ(count(QString("SELECT count(*) FROM MenuCompile WHERE Menu_ID = %1").arg(copy)), 0)
        << "lines are not copied";

    window->findRecord(menu);
    const qint64 lines = count(QString("SELECT count(*) FROM MenuCompile WHERE Menu_ID = %1").arg(menu));
    t.prompter.answerNext(Prompter::Yes);
    window->deleteCurrent();
    EXPECT_EQ(t.prompter.texts().last(), "Delete Autumn Tasting Menu?");
    // An invalid value here means that the row itself is gone.
    EXPECT_EQ(stored("ID_Menu", menu), QVariant());
    EXPECT_FALSE(QFile::exists(bodyFile(menu)));
    EXPECT_EQ(count(QString("SELECT count(*) FROM MenuCompile WHERE Menu_ID = %1").arg(menu)), lines);
    // The window does not stay on the deleted key but moves to a menu that remains, here the copy.
    EXPECT_EQ(window->currentKey(), copy);
}

TEST_F(MenuWindowTest, TheMenuTextFilterTakesAnApostropheAsACharacter) {
    // The doubled apostrophe is SQL for a single one, so the stored text is "Chef's tasting". The
    // window is not told, and the copy made next therefore takes its text from the body still on
    // screen.
    db->prepare("UPDATE Menu SET MenuText = 'Chef''s tasting' WHERE ID_Menu = ?").bindAll({menu}).execute();
    window->saveAsNew(); // a second menu, whose text has no apostrophe
    find<QTabWidget>("tbMenu")->setCurrentIndex(4);
    // The lower-case "chef's" has to find "Chef's". If the apostrophe ended the text in the query,
    // the filter would fail instead of finding one menu.
    find<QLineEdit>("txtFtMenuText")->setText("chef's");
    window->applyFilter();
    // The window stood on the copy, so ending on the first menu shows that the filter also moved
    // it to a match.
    EXPECT_EQ(window->recordCount(), 1);
    EXPECT_EQ(window->currentKey(), menu);
}

TEST_F(MenuWindowTest, RowsOpenTheRecipeAndTheRecipeWindowOpensTheMenu) {
    auto* recipes = find<QTreeWidget>("lvRecList");
    // The summary is in serving order, so row 1 is the Roast Chicken Breast.
    recipes->setCurrentItem(recipes->topLevelItem(1));
    QTest::keyClick(recipes, Qt::Key_Return);
    auto* recipe = qobject_cast<RecordWindow*>(t.windows.find(WindowKind::Recipe));
    ASSERT_TRUE(recipe);
    EXPECT_EQ(recipe->findChild<QLineEdit*>("txtName")->text(), "Roast Chicken Breast");

    // Back from the recipe's list of menus to this one, on another menu meanwhile.
    window->saveAsNew();
    ASSERT_NE(window->currentKey(), menu);
    // The copy has no recipe lines, because saving as new does not copy them. It is therefore not
    // in the recipe's list, and row 0 leads to the first menu.
    auto* menus = recipe->findChild<QTreeWidget*>("lvMenu");
    menus->setCurrentItem(menus->topLevelItem(0));
    QTest::keyClick(menus, Qt::Key_Return);
    EXPECT_EQ(window->currentKey(), menu);
}

TEST_F(MenuWindowTest, EachWindowShowsTheLinesTheOtherAdds) {
    auto* recipe = qobject_cast<RecordWindow*>(t.windows.open(WindowKind::Recipe));
    ASSERT_TRUE(recipe);
    recipe->findRecord(count("SELECT ID_Recipe FROM Recipe WHERE Name = 'Chicken Stock'"));
    // Reads the list anew on each call, so the same lambda shows the state before and after a line
    // is added.
    const auto menusOfRecipe = [&] {
        QStringList names;
        auto* list = recipe->findChild<QTreeWidget*>("lvMenu");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            names << list->topLevelItem(i)->text(0);
        return names;
    };
    EXPECT_FALSE(menusOfRecipe().contains("Autumn Tasting Menu"));
    pickRecipe("Chicken Stock");
    // Nothing reloads the Recipe window between the two checks: it must hear of the new line from
    // the Menu window.
    EXPECT_TRUE(menusOfRecipe().contains("Autumn Tasting Menu"));

    onNextModal("frmAddMenuRec", [](QWidget* dialog) {
        dialog->findChild<QComboBox*>("cboMenu")->setCurrentText("Autumn Tasting Menu");
        dialog->findChild<QPushButton*>("cmdAccept")->click();
    });
    recipe->findChild<QPushButton*>("cmdMenuAdd")->click();
    // One line came from each window, so two in this list show that the news travels the other way
    // as well.
    EXPECT_EQ(column("lvRecipe").count("Chicken Stock"), 2);
}

TEST_F(MenuWindowTest, AnImportedBodyIsStoredWithTheNextSaveAndExported) {
    const QString source = t.dir.path() + "winter.rtf";
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // In RTF \b switches to bold and \par ends the paragraph, so the plain text is "Winter Menu",
    // a line end and "Oysters".
    file.write("{\\rtf1 {\\b Winter Menu}\\par Oysters}");
    file.close();
    // Starts on another tab, so that the import's switch to the Menu tab can be seen.
    find<QTabWidget>("tbMenu")->setCurrentIndex(3);
    t.dialogs.answerOpen(source);
    trigger("&Import Menu...");
    EXPECT_EQ(find<QTabWidget>("tbMenu")->currentIndex(), 1);
    // The import only fills the box; the row keeps its old text until save() is called.
    EXPECT_EQ(window->mode(), RecordWindow::Mode::Changed);
    ASSERT_TRUE(window->save());
    EXPECT_EQ(stored("MenuText", menu), "Winter Menu\nOysters");

    const QString exported = t.dir.path() + "card";
    // The name is given without an ending, and the file is then looked for with ".rtf", which the
    // export has to add.
    t.dialogs.answerSave(exported);
    trigger("&Export Menu...");
    EXPECT_EQ(t.dialogs.requests().last().proposedName, "Autumn Tasting Menu.rtf");
    QFile written(exported + ".rtf");
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().contains("Oysters"));
}

// Adds the Menu Detail window to the base fixture. Every test here starts with both windows open
// on the same menu, so it can change one and look at the other.
class MenuDetailTest : public MenuWindowTest {
protected:
    void SetUp() override {
        MenuWindowTest::SetUp();
        trigger("&Menu Detail");
        detail = window->findChild<QWidget*>("frmMenuDetail");
        ASSERT_TRUE(detail);
    }
    // Searches below the detail window only, since some object names occur in the Menu window as
    // well.
    template <class T> T* part(const QString& name) {
        T* child = detail->findChild<T*>(name);
        EXPECT_TRUE(child) << name.toStdString();
        return child;
    }
    QString box(const QString& name) { return part<QLineEdit>(name)->text(); }
    // A row that does not exist gives an empty list, as the loop stops on a null item. Callers
    // take cells with value(), which returns an empty text when the list is too short.
    QStringList cells(const QString& list, int row) {
        QStringList texts;
        QTreeWidgetItem* item = part<QTreeWidget>(list)->topLevelItem(row);
        for (int c = 0; item && c < item->columnCount(); ++c)
            texts << item->text(c);
        return texts;
    }
    // Looks for the name in the first column. Without a match the current item becomes null, which
    // clears the selection.
    void select(const QString& list, const QString& recipe) {
        auto* tree = part<QTreeWidget>(list);
        tree->setCurrentItem(tree->findItems(recipe, Qt::MatchExactly).value(0));
    }
    QVariant recipeField(const QString& field, const QString& recipe) {
        Statement row = db->prepare("SELECT " + field + " FROM Recipe WHERE Name = ?");
        row.bind(1, recipe);
        return row.step() ? row.value(0) : QVariant();
    }
    QWidget* detail = nullptr;
};

TEST_F(MenuDetailTest, APricedMenuOpensOnTheBanquetAndFollowsTheMenuWindow) {
    auto* tabs = part<QTabWidget>("SSTab1");
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(detail->windowTitle(), "Menu Detail - Autumn Tasting Menu");
    EXPECT_EQ(box("txtPrice"), "$45.00");
    EXPECT_EQ(part<QLabel>("lblMenuAllergens")->text(), "Cereals containing gluten, Eggs, Milk, Celery");
    // Column 13 holds each line's share as text with a percent sign. The shares are rounded for
    // display, so their sum may miss 100 slightly.
    double shares = 0;
    for (int row = 0; row < part<QTreeWidget>("lvBanquet")->topLevelItemCount(); ++row)
        shares += cells("lvBanquet", row).value(13).remove('%').toDouble();
    EXPECT_NEAR(shares, 100, 0.02) << "the shares make up the whole";
    // Columns 4 and 11 are compared with themselves, so only the six cells between them are fixed
    // by this check.
    EXPECT_EQ(cells("lvBanquet", 0).mid(4, 8), QStringList({cells("lvBanquet", 0)[4], "per", "each", " ",
                                                            "0.75", "each", "@", cells("lvBanquet", 0)[11]}));

    // A menu without lines, reached by the Menu window, and back by this window's own buttons.
    window->saveAsNew();
    // An empty menu still has one row, which carries a message, and its totals are blank instead
    // of zero.
    EXPECT_EQ(cells("lvBanquet", 0).first(), "No Recipes for this menu");
    EXPECT_EQ(box("txtCost"), "");
    EXPECT_EQ(box("txtFoodCost"), "");
    tabs->setCurrentIndex(0);
    EXPECT_EQ(cells("lvCarte", 0).first(), "No Recipes for this menu");
    EXPECT_EQ(box("txtAverageFC"), "");
    // The message row can be selected like a line, so Return on it has to be answered with a
    // prompt and not with the portion dialog.
    select("lvCarte", "No Recipes for this menu");
    QTest::keyClick(part<QTreeWidget>("lvCarte"), Qt::Key_Return);
    EXPECT_EQ(t.prompter.texts().last(), "There are no recipes to detail.");
    for (QAction* action : detail->findChildren<QAction*>())
        if (action->toolTip() == "First")
            action->trigger();
    EXPECT_EQ(window->currentKey(), menu);
    EXPECT_EQ(detail->windowTitle(), "Menu Detail - Autumn Tasting Menu");
}

TEST_F(MenuDetailTest, TheMenusPriceIsWrittenOnEnterUnlessItIsTheSameSize) {
    auto* price = part<QLineEdit>("txtPrice");
    // Setting the text alone stores nothing; the Return key is what hands the price over.
    const auto enter = [&](const QString& text) {
        price->setText(text);
        QTest::keyClick(price, Qt::Key_Return);
    };
    enter("50");
    EXPECT_EQ(stored("SalesPrice", menu), 50.0);
    EXPECT_EQ(price->text(), "$50.00");
    EXPECT_EQ(box("txtFoodCost").isEmpty(), false);
    db->prepare("UPDATE Menu SET SalesPrice = 50.001 WHERE ID_Menu = ?").bindAll({menu}).execute();
    window->reshow(menu); // the detail follows the Menu window
    // Sizes are compared without the sign: -50.001 counts as the 50.001 already stored and is
    // passed over. A write would show up as a negative price.
    enter("-50.001");
    EXPECT_EQ(stored("SalesPrice", menu), 50.001) << "the same size is not written again";
    // This size differs from the stored one, so it gets as far as the check for negative prices
    // and is refused.
    enter("-3");
    EXPECT_EQ(t.prompter.texts().last(), "The price must not be negative");
    EXPECT_EQ(stored("SalesPrice", menu), 50.001);
    enter("");
    EXPECT_EQ(stored("SalesPrice", menu), 50.001) << "an empty box never clears the price";
}

TEST_F(MenuDetailTest, ThePortionDialogStoresTheLineAndTheRecipesPriceAndSort) {
    // Opened on the recipe about to be edited, so that the end of the test can see whether this
    // window follows a change made elsewhere.
    auto* recipe = qobject_cast<RecordWindow*>(t.windows.open(WindowKind::Recipe));
    ASSERT_TRUE(recipe);
    recipe->findRecord(recipeField("ID_Recipe", "Cream of Chicken Soup").toLongLong());
    part<QTabWidget>("SSTab1")->setCurrentIndex(0);
    detail->activateWindow();
    select("lvCarte", "Cream of Chicken Soup");
    // Column 2 carries the key of the menu line. It is noted because the row may move once the
    // sort number changes, while the key stays.
    const QString lineKey = cells("lvCarte", part<QTreeWidget>("lvCarte")->currentIndex().row()).value(2);

    onNextModal("frmAddMenuDetail", [this](QWidget* dialog) {
        EXPECT_EQ(dialog->findChild<QLineEdit*>("txtPortion")->text(), "1");
        EXPECT_EQ(dialog->findChild<QLineEdit*>("txtPrice")->text(), "$7.50");
        // A refused portion leaves the dialog open, so the valid values can be entered in the same
        // one.
        dialog->findChild<QLineEdit*>("txtPortion")->setText("-1");
        dialog->findChild<QPushButton*>("cmdAccept")->click();
        EXPECT_EQ(t.prompter.texts().last(), "The portion must not be negative");
        dialog->findChild<QLineEdit*>("txtPortion")->setText("2");
        dialog->findChild<QLineEdit*>("txtPrice")->setText("$16.00");
        dialog->findChild<QLineEdit*>("txtSortNumber")->setText("5");
        dialog->findChild<QPushButton*>("cmdAccept")->click();
    });
    QTest::keyClick(part<QTreeWidget>("lvCarte"), Qt::Key_Return);
    // The dialog takes the price of the whole portion: $16.00 for 2 units is stored with the
    // recipe as 8.00 for one.
    EXPECT_EQ(recipeField("SalesPrice", "Cream of Chicken Soup"), 8.0) << "the price of one yield unit";
    EXPECT_EQ(recipeField("SortNumber", "Cream of Chicken Soup"), 5.0);
    EXPECT_EQ(count("SELECT Carteportion FROM MenuDetail WHERE MenuCompile_ID = " + lineKey), 2);
    // The current row is looked up again, since the list may have been refilled and sorted
    // differently after the edit.
    const QStringList row = cells("lvCarte", part<QTreeWidget>("lvCarte")->currentIndex().row());
    EXPECT_EQ(row.value(2), lineKey) << "the edited line is selected again";
    EXPECT_EQ(row.mid(4, 2), QStringList({"2", "each"}));
    EXPECT_EQ(row.value(9), "$16.00");
    EXPECT_EQ(recipe->findChild<QLineEdit*>("txtSalesPrice")->text(), "$8.00")
        << "the Recipe window shows it";

    // A line taken off the menu meanwhile stores nothing and says so.
    onNextModal("frmAddMenuDetail", [&](QWidget* dialog) {
        // Deleted while the dialog is open, so the line existed when the dialog was filled and is
        // gone when it is accepted.
        db->prepare("DELETE FROM MenuCompile WHERE ID_MenuCompile = ?").bindAll({lineKey}).execute();
        dialog->findChild<QLineEdit*>("txtPortion")->setText("3");
        dialog->findChild<QPushButton*>("cmdAccept")->click();
    });
    QTest::keyClick(part<QTreeWidget>("lvCarte"), Qt::Key_Return);
    EXPECT_EQ(t.prompter.texts().last(), "This recipe is no longer on the menu; nothing was stored.");
    // The portion row outlives its line and still says 2, which proves that the 3 was not written.
    EXPECT_EQ(count("SELECT Carteportion FROM MenuDetail WHERE MenuCompile_ID = " + lineKey), 2);
}

TEST_F(MenuDetailTest, AltEnterGoesToTheRecipe) {
    select("lvBanquet", "Crème Brûlée");
    // On the other list Return alone opened the portion dialog; with Alt held it goes to the
    // recipe.
    QTest::keyClick(part<QTreeWidget>("lvBanquet"), Qt::Key_Return, Qt::AltModifier);
    auto* recipe = t.windows.find(WindowKind::Recipe);
    ASSERT_TRUE(recipe);
    EXPECT_EQ(recipe->findChild<QLineEdit*>("txtName")->text(), "Crème Brûlée");
}

} // namespace

namespace {

TEST_F(MenuWindowTest, TheMenusDishesAreEngineeredOverTheLastWeekOfSales) {
    onNextModal("frmMenuEngineering", [](QWidget* dialog) {
        EXPECT_EQ(dialog->findChild<QLineEdit*>("txtFromDate")->text(), "11/23/2026")
            << "the last week of sales";
        EXPECT_EQ(dialog->findChild<QLineEdit*>("txtToDate")->text(), "11/29/2026");
        // Three dishes have an even share of 33.33% each, and 70% of that is the 23.33% named
        // here. The Roast Chicken Breast, with 43.2% of 500 or 216 dishes, lies well above it.
        EXPECT_EQ(dialog->findChild<QLabel*>("lblEngineeringSummary")->text(),
                  "500 dishes sold; popular from a 23.33% share; average margin $10.73");
        auto* dishes = dialog->findChild<QTreeWidget*>("lvDishes");
        ASSERT_EQ(dishes->topLevelItemCount(), 3);
        EXPECT_EQ(dishes->topLevelItem(1)->text(0), "Roast Chicken Breast");
        EXPECT_EQ(dishes->topLevelItem(1)->text(6), "star");
        EXPECT_TRUE(dialog->findChild<QWidget*>("chtMenuEngineering")
                        ->accessibleDescription()
                        .contains("Roast Chicken Breast: star, 43.2% of sales"));
        auto* from = dialog->findChild<QLineEdit*>("txtFromDate");
        // One day after the last day, 11/29/2026, so the range is turned around. The message takes
        // the place of the summary and the dialog stays open.
        from->setText("11/30/2026");
        QTest::keyClick(from, Qt::Key_Return);
        EXPECT_EQ(dialog->findChild<QLabel*>("lblEngineeringSummary")->text(),
                  "The last day must not come before the first.");
        dialog->close();
    });
    triggerAction(window, "Menu &Engineering...");
}

} // namespace
