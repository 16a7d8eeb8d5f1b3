// The windows on a kitchen that lives on a server: each opens and shows every tab without a failure.
// The windows' own behaviour is tested on the file; here only what the server could break.

#include "app/WindowManager.h"
#include "core/ServerDatabase.h"
#include "framework/RecordWindow.h"
#include "notes/TipBook.h"
#include "shell/ProgramStart.h"
#include "store/KitchenCopy.h"
#include "store/OptionsRecord.h"
#include "store/ServerRoles.h"
#include "store/Statement.h"
#include "support/TestProgramDir.h"
#include "support/TopLevelWindows.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace pantrio;

namespace {

// Selects each tab of each tab strip of the window in turn, running `shown` with the strip and the tab.
void visitEveryTab(QWidget* window, const std::function<void(QTabWidget*, int)>& shown = {}) {
    // QPointer turns null when its widget is deleted, so a strip that goes away while a tab is
    // being shown ends its own loop instead of leaving a dangling pointer. findChildren() is
    // recursive, so strips nested inside a tab page are in the list too; strips created after this
    // point are not.
    QList<QPointer<QTabWidget>> strips;
    for (QTabWidget* strip : window->findChildren<QTabWidget*>())
        strips << strip;
    for (const QPointer<QTabWidget>& strip : strips)
        for (int i = 0; strip && i < strip->count(); ++i) {
            // Selecting the tab that is already current changes nothing in Qt, but `shown` still
            // runs for it, so the first tab is examined like the others.
            strip->setCurrentIndex(i);
            if (shown)
                shown(strip, i);
        }
}

// The test's sample kitchen copied onto the server, and the windows opened on it: as its owner, or as
// a login of `role` once the roles are set up.
void useTheServer(TestContext& t, const ServerDatabase& server, std::optional<KitchenRole> role = {}) {
    // Comes before the copy, so the setting is already in the file when KitchenCopy reads it.
    TipBook(t.dir.kitchenPath()).setAllHidden(true);
    QString login = server.connection();
    {
        // The inner block ends both connections' scope before the windows are registered.
        Database from = Database::open(t.dir.kitchenPath());
        Database to = Database::connect(server.connection());
        KitchenCopy::copy(from, to);
        // Without a role the login stays the owner's connection and no roles are set up. With one,
        // the roles are set up by the owner before the grant, and the login is named after the
        // role; the chef's test below finds the same login again as "chef".
        if (role) {
            ServerRoles::setUp(to);
            ServerRoles::grant(to, server.loginNamed(KitchenRoles::name(*role)), *role);
            login = server.connectionAs(server.loginNamed(KitchenRoles::name(*role)));
        }
    }
    // The options record and the running state are given the same login, and the windows are
    // registered only after both are set.
    OptionsRecord(t.dir.optionsPath()).setKitchenServer(login);
    t.dir.state.kitchenPath = login;
    registerProgramWindows(t.context);
}

} // namespace

TEST(ServerKitchenTest, EveryWindowOpensAndShowsItsTabsOnAServerKitchen) {
    // Declared before the context, so it is destroyed after it: the server outlives the context
    // that uses it.
    const ServerDatabase server;
    TestContext t;
    useTheServer(t, server);
    for (WindowKind kind : {WindowKind::Recipe, WindowKind::Inventory, WindowKind::Menu, WindowKind::Wine,
                            WindowKind::Information, WindowKind::Purveyor, WindowKind::Conversion,
                            WindowKind::Notes, WindowKind::DataUtilities}) {
        QPointer<QWidget> window = t.windows.open(kind);
        ASSERT_TRUE(window) << int(kind);
        visitEveryTab(window);
        // Comparing with an empty list makes a failure print the messages themselves. The prompter
        // is then cleared, so one window's message is not counted against the next kind.
        EXPECT_EQ(t.prompter.texts(), QStringList()) << "window " << int(kind);
        t.prompter.clear();
    }
    deleteTopLevelWindows();
}

namespace {

// isVisible() is false for a widget on a tab page that is not selected, so the result depends on
// the current tab. A caller that wants the whole window has to select each tab and ask again, as
// visitEveryTab does.
template <typename W> QList<W*> shown(QWidget* window) {
    QList<W*> widgets = window->findChildren<W*>();
    widgets.removeIf([](W* w) { return !w->isVisible(); });
    return widgets;
}

// Every text a window shows a person: its labels and boxes, the cells of its lists and tables and its
// tab captions.
QStringList shownTexts(QWidget* window) {
    QStringList texts{window->windowTitle()};
    for (QLabel* label : shown<QLabel>(window))
        texts << label->text();
    for (QLineEdit* box : shown<QLineEdit>(window))
        texts << box->text();
    for (QTextEdit* box : shown<QTextEdit>(window))
        texts << box->toPlainText();
    // QPlainTextEdit does not derive from QTextEdit, so the loop above does not find these boxes.
    for (QPlainTextEdit* box : shown<QPlainTextEdit>(window))
        texts << box->toPlainText();
    // Captions are taken from all tabs of a visible strip, not just the selected one.
    for (QTabWidget* tabs : shown<QTabWidget>(window))
        for (int i = 0; i < tabs->count(); ++i)
            texts << tabs->tabText(i);
    for (QAbstractItemView* view : shown<QAbstractItemView>(window)) {
        // A QHeaderView is itself an item view on the same model as its table or tree. Walking it
        // would read the cells a second time, and `hidden` would answer false for it, so the
        // contents of hidden columns would be reported as shown.
        QAbstractItemModel* model = view->model();
        // A header's captions are its view's, read with them.
        if (!model || qobject_cast<QHeaderView*>(view))
            continue;
        // The common base class has no isColumnHidden(), so tables and trees are asked separately.
        // In other views, such as a list, no column counts as hidden.
        const auto hidden = [view](int column) {
            if (auto* table = qobject_cast<QTableView*>(view))
                return table->isColumnHidden(column);
            if (auto* tree = qobject_cast<QTreeView*>(view))
                return tree->isColumnHidden(column);
            return false;
        };
        // A std::function because the lambda calls itself. Only column 0 is descended into, as Qt
        // models by convention hang child rows there; this happens even when column 0 is hidden,
        // since its children may have visible columns. Rows under a collapsed tree node are read
        // as well.
        std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
            for (int r = 0; r < model->rowCount(parent); ++r)
                for (int c = 0; c < model->columnCount(parent); ++c) {
                    const QModelIndex cell = model->index(r, c, parent);
                    if (!hidden(c))
                        texts << cell.data().toString();
                    if (c == 0)
                        walk(cell);
                }
        };
        walk({});
        // Only horizontal captions are read, and a hidden column's caption is left out like its
        // cells.
        for (int c = 0; c < model->columnCount(); ++c)
            if (!hidden(c))
                texts << model->headerData(c, Qt::Horizontal).toString();
    }
    return texts;
}

} // namespace

TEST(ServerKitchenTest, ACooksWindowsShowNoPriceOrCostAndOfferNoChangeOfARecipe) {
    const ServerDatabase server;
    TestContext t;
    useTheServer(t, server, KitchenRole::Cook);
    // Matches "$4", "$ 4", "Food Cost", "Costing" and "prices", as the words need a boundary only
    // at their start. "Price Unit" is let through by the lookahead, and "Pricing" does not match
    // because it lacks the "e".
    const QRegularExpression money(R"(\$\s?\d|\b[Cc]ost|\b[Pp]rice(?! Unit))");
    for (WindowKind kind : {WindowKind::Recipe, WindowKind::Inventory, WindowKind::Menu, WindowKind::Wine,
                            WindowKind::Information, WindowKind::Purveyor, WindowKind::Notes}) {
        QPointer<QWidget> window = t.windows.open(kind);
        ASSERT_TRUE(window) << int(kind);
        // The check runs once per tab, since shownTexts sees just the selected page. Pending
        // events are processed first, so that work queued by the tab change is done before the
        // texts are read. A text that occurs in many cells is listed once.
        visitEveryTab(window, [&](QTabWidget* strip, int i) {
            QApplication::processEvents();
            QStringList seen;
            for (const QString& text : shownTexts(window))
                if (money.match(text).hasMatch() && !seen.contains(text))
                    seen << text;
            EXPECT_EQ(seen, QStringList())
                << window->objectName().toStdString() << ", tab " << strip->tabText(i).toStdString();
        });
        EXPECT_EQ(t.prompter.texts(), QStringList()) << "window " << int(kind);
        t.prompter.clear();
    }
    // The history holds prices too.
    for (QAction* action : t.windows.find(WindowKind::Recipe)->findChildren<QAction*>())
        if (action->text() == "&History...") {
            // The command stays in the window but disabled, and its tool tip tells the cook which
            // roles may use it.
            EXPECT_FALSE(action->isEnabled());
            EXPECT_EQ(action->toolTip(), "A chef or a manager may see the history of changes.");
        }
    // The order sheet, where a cook counts.
    QWidget* items = t.windows.find(WindowKind::Inventory);
    // The sheet is looked up below as a child of the inventory window by its object name, so the
    // command has to be triggered first. The window itself is still open from the loop above.
    for (QAction* action : items->findChildren<QAction*>())
        if (action->text() == "&Inventory Ordering")
            action->trigger();
    QWidget* sheet = items->findChild<QWidget*>("frmInvOrder");
    ASSERT_TRUE(sheet);
    QApplication::processEvents();
    QStringList seen;
    for (const QString& text : shownTexts(sheet))
        if (money.match(text).hasMatch())
            seen << text;
    EXPECT_EQ(seen, QStringList());
    EXPECT_EQ(t.prompter.texts(), QStringList());
    deleteTopLevelWindows();
}

TEST(ServerKitchenTest, AChefIsOfferedOnlyWhatItMayDoAndARoleChangedMeanwhileIsRefusedByName) {
    const ServerDatabase server;
    TestContext t;
    useTheServer(t, server, KitchenRole::Chef);
    // A second connection, as the owner. It changes the chef's role and reads the stored recipe
    // without going through the login under test.
    Database kitchen = Database::connect(server.connection());

    QPointer<QWidget> purveyors = t.windows.open(WindowKind::Purveyor);
    ASSERT_TRUE(purveyors);
    // Gives null when no action has that exact text, ampersand included. The assertion on "&New"
    // below guards the lines that dereference it.
    const auto command = [](QWidget* window, const QString& text) -> QAction* {
        for (QAction* action : window->findChildren<QAction*>())
            if (action->text() == text)
                return action;
        return nullptr;
    };
    ASSERT_TRUE(command(purveyors, "&New"));
    EXPECT_FALSE(command(purveyors, "&New")->isEnabled());
    EXPECT_EQ(command(purveyors, "&New")->toolTip(), "A manager may change purveyors.");
    EXPECT_TRUE(purveyors->findChild<QLineEdit*>("txtName")->isReadOnly());

    QPointer<QWidget> items = t.windows.open(WindowKind::Inventory);
    ASSERT_TRUE(items);
    // One window mixes both cases: prices are closed to a chef, while adding items is open.
    EXPECT_FALSE(command(items, "&Pricing")->isEnabled());
    EXPECT_EQ(command(items, "Import Price &List...")->toolTip(), "A manager may change prices.");
    EXPECT_TRUE(command(items, "&New")->isEnabled()) << "a chef adds items";

    QPointer<QWidget> utilities = t.windows.open(WindowKind::DataUtilities);
    ASSERT_TRUE(utilities);
    auto* grid = utilities->findChild<QToolButton*>("cmdDataGrid");
    ASSERT_TRUE(grid);
    EXPECT_FALSE(grid->isEnabled());
    EXPECT_EQ(grid->toolTip(), "A manager may use the data utilities.");
    EXPECT_TRUE(utilities->findChild<QToolButton*>("cmdDirectory")->isEnabled())
        << "the terminal's own setting";
    utilities->close();

    QPointer<QWidget> conversions = t.windows.open(WindowKind::Conversion);
    ASSERT_TRUE(conversions);
    auto* addFactor = conversions->findChild<QPushButton*>("cmdConvItemAdd");
    ASSERT_TRUE(addFactor);
    EXPECT_FALSE(addFactor->isEnabled());
    EXPECT_EQ(addFactor->toolTip(), "A manager may change conversion factors and unit aliases.");
    // The counterpart of the cook's test, where the history is disabled.
    EXPECT_TRUE(command(items, "&History...")->isEnabled());

    // open() is used here as giving a plain widget; the cast is unchecked and relies on the recipe
    // window being a RecordWindow, which currentKey(), save() and undo() need.
    auto* recipes = static_cast<RecordWindow*>(t.windows.open(WindowKind::Recipe));
    ASSERT_TRUE(recipes);
    QStringList tabs;
    for (QTabWidget* strip : recipes->findChildren<QTabWidget*>("tbRecipe"))
        for (int i = 0; i < strip->count(); ++i)
            tabs << strip->tabText(i);
    EXPECT_TRUE(tabs.contains("Costing")) << "a chef sees costs";

    // The owner makes the chef a cook while the window is open: the server refuses the save, and
    // says so by the role the login has now.
    const qint64 key = *recipes->currentKey();
    // The window was opened while the login was still a chef, so its name box accepts typing and
    // the refusal comes at save().
    ServerRoles::grant(kitchen, server.loginNamed("chef"), KitchenRole::Cook);
    QLineEdit* name = recipes->findChild<QLineEdit*>("txtName");
    name->selectAll();
    // Typing replaces the selected name and, unlike setText(), emits textEdited as a user's change
    // does.
    QTest::keyClicks(name, "Brown Chicken Stock");
    EXPECT_FALSE(recipes->save());
    EXPECT_TRUE(t.prompter.texts().join('\n').contains("Your role (cook) may not change recipes"))
        << t.prompter.texts().join('\n').toStdString();
    // A false result from save() alone does not show what was stored, so the row is read back over
    // the owner's connection.
    Statement stored = kitchen.prepare("SELECT Name FROM Recipe WHERE ID_Recipe = ?");
    stored.bind(1, key);
    ASSERT_TRUE(stored.step());
    EXPECT_NE(stored.text(0), "Brown Chicken Stock");
    // Drops the refused edit, so the window has no unsaved change when it is deleted.
    recipes->undo();
    deleteTopLevelWindows();
}
