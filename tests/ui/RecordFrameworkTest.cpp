/*
 * Drives the shared parts of the record windows directly, with no full window around them: the
 * contents tree, pick lists, navigation buttons, the options tab and the report list. The tree and
 * pick list tests hand the code callbacks that log or count their calls, so they check when data
 * is fetched as well as what is shown. Signal spies stand where a window would listen for
 * requests. The options test clicks real buttons and then reads the stored values back through
 * newly built objects, which shows that a click reached the files.
 */
#include "framework/NavigationButtons.h"
#include "framework/PickLists.h"
#include "framework/RecordOptionsTab.h"
#include "framework/ReportList.h"
#include "framework/TocTree.h"
#include "notes/TipBook.h"
#include "store/OptionsRecord.h"
#include "support/FocusedList.h"
#include "support/TestProgramDir.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace pantrio;

namespace {

// Three groups as counted, their records as read, and which groups were read.
struct SampleContents {
    // The middle number is the count shown before a group is read. It starts equal to the number
    // of records below, and the 0 for "A" is what makes the tree report no children there.
    QList<TocGroup> groups{{"(None)", 1, {}}, {"A", 0, {}}, {"Soups", 2, {}}};
    QMap<QString, QList<TocRecord>> records{{"(None)", {{5, "Bean Soup"}}},
                                            {"Soups", {{7, "Onion Soup"}, {9, "Leek Soup"}}}};
    QStringList read;

    // The tree keeps these callbacks and calls them after this returns, and they capture `this`,
    // so the contents must outlive any use of the tree that may read a group.
    void showIn(TocTree& tree) {
        tree.showContents(
            groups,
            [this](const TocGroup& group) {
                read << group.text;
                return records.value(group.text);
            },
            [this](qint64 key) {
                // Finds the index of the group that holds a key without logging a read, so `read`
                // lists just the groups the tree itself asked for. Key 9 gives 2, the index of
                // "Soups"; an unknown key gives -1.
                for (int g = 0; g < groups.size(); ++g)
                    for (const TocRecord& r : records.value(groups[g].text))
                        if (r.key == key)
                            return g;
                return -1;
            });
    }
};

// Selecting the key is a side effect the callers rely on: the rectangle is that of the current
// index, in viewport coordinates, ready for a simulated mouse click.
QRect rectOf(TocTree& tree, const QString& key) {
    EXPECT_TRUE(tree.selectKey(key)) << key;
    return tree.visualRect(tree.currentIndex());
}

TEST(TocTree, ShowsGroupsWithTheirRecordsUnderKeysReadingAGroupOnlyWhenNeeded) {
    TocTree tree{QIcon()};
    SampleContents contents;
    contents.showIn(tree);
    const QAbstractItemModel& model = *tree.model();
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.index(2, 0).data(), "Soups");
    EXPECT_EQ(model.rowCount(model.index(2, 0)), 2);
    EXPECT_FALSE(model.hasChildren(model.index(1, 0)));
    EXPECT_TRUE(contents.read.isEmpty()) << "counted groups are not read";
    // "ID9" leads through the lookup to group 2, so "Soups" is read and "(None)" is left alone.
    // The record is the second one there, "Leek Soup".
    EXPECT_TRUE(tree.selectKey("ID9"));
    EXPECT_EQ(tree.currentIndex().data(), "Leek Soup");
    EXPECT_EQ(tree.currentKey(), "ID9");
    EXPECT_EQ(contents.read, QStringList{"Soups"});
    EXPECT_TRUE(tree.selectKey("(None)"));
    EXPECT_FALSE(tree.selectKey("ID99"));

    // A group read with more records than it was counted with (one added meanwhile) shows them all.
    contents.records["(None)"].append({11, "Corn Soup"});
    // The group was counted as 1 but now holds 2 records. Asking for its first child comes first,
    // and pending events are run before the second row is expected.
    EXPECT_EQ(model.index(0, 0, model.index(0, 0)).data(), "Bean Soup");
    QCoreApplication::processEvents();
    EXPECT_EQ(model.rowCount(model.index(0, 0)), 2);

    // `model` was bound before this rebuild, so the check below also needs the tree to keep the
    // same model object and replace just its contents.
    SampleContents other;
    other.groups = {{"B", 0, {}}};
    other.showIn(tree);
    EXPECT_EQ(model.rowCount(), 1) << "a rebuild replaces the nodes";
}

TEST(TocTree, OpensRecordsButNotLetterFolders) {
    TocTree tree{QIcon()};
    tree.resize(300, 400);
    tree.show();
    // The clicks below aim at positions taken from the laid-out view, so the window has to be on
    // screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    SampleContents contents;
    contents.showIn(tree);
    tree.expandEverything();
    QSignalSpy requests(&tree, &TocTree::recordRequested);

    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, rectOf(tree, "A").center());
    EXPECT_EQ(requests.count(), 0) << "a letter folder opens nothing";

    // The count of one below covers the click and the double click together: selecting a record
    // with a click must not request it a second time.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, rectOf(tree, "ID7").center());
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, rectOf(tree, "ID7").center());
    ASSERT_EQ(requests.count(), 1);
    EXPECT_EQ(requests.last(), QVariantList({qint64(7), false}));

    tree.selectKey("ID9");
    QTest::keyClick(&tree, Qt::Key_Return);
    EXPECT_EQ(requests.last(), QVariantList({qint64(9), false}));
    // The second signal argument separates the two ways to open: false for Return or a double
    // click, true for the Right key.
    QTest::keyClick(&tree, Qt::Key_Right);
    EXPECT_EQ(requests.last(), QVariantList({qint64(9), true})) << "Right shows it and stays on the index";

    const qsizetype before = requests.count();
    const QRect none = rectOf(tree, "(None)");
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, none.center());
    // The length is that of the clicked node's key: "(None)" has 6 characters.
    EXPECT_EQ(tree.lastClickedKeyLength(), 6);
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, none.center());
    // Unlike the letter folder "A", "(None)" does send a request when double-clicked, with key 0
    // in place of a record's key.
    EXPECT_EQ(requests.count(), before + 1);
    EXPECT_EQ(requests.last(), QVariantList({qint64(0), false})) << "a group finds no record";
}

TEST(PickLists, FillWhenFirstFocusedOrClickedAndKeepWhatTheyShow) {
    // Both triggers must give the same result, so the whole test runs once with focus and once
    // with a mouse press, each time on a new list.
    for (const bool byClick : {false, true}) {
        QComboBox list;
        showListValue(&list, "Soups");
        int fills = 0;
        fillWhenNeeded(&list, [&] {
            ++fills;
            refillChoices(&list, {"Salads", "Soups", "Stocks"});
        });
        EXPECT_EQ(list.count(), 1) << "only what it shows till it is needed";
        // The spy is attached after the first value is set, so it counts just the changes caused
        // by filling.
        QSignalSpy changes(&list, &QComboBox::currentTextChanged);
        if (byClick) {
            // The press is sent straight to the list, which is never shown here. A press opens a
            // combo box's popup, so it is closed again before the checks.
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                              Qt::LeftButton, {});
            QCoreApplication::sendEvent(&list, &press);
            list.hidePopup();
        } else {
            focused(&list);
        }
        EXPECT_EQ(list.count(), 4) << "an empty entry and the three";
        EXPECT_EQ(list.currentText(), "Soups");
        EXPECT_EQ(changes.count(), 0) << "filling is no edit";
        focused(&list);
        EXPECT_EQ(fills, 1) << "filled once";
        // The list has already been filled, so the new callback runs without waiting for focus.
        // The 3 entries are the empty one, "Breads" and "Soups", which is kept although the new
        // choices lack it.
        fillWhenNeeded(&list, [&] { refillChoices(&list, {"Breads"}); });
        EXPECT_EQ(list.count(), 3) << "a list filled before is filled again at once, keeping its value";
        EXPECT_EQ(list.currentText(), "Soups");
    }
}

TEST(NavigationButtons, OfferTheMovesThatLeadSomewhere) {
    // The argument is the index of the first button, so the four buttons carry 4 to 7 and a second
    // set can follow one numbered from 0.
    NavigationButtons second(4);
    const QList<QPushButton*> buttons = second.findChildren<QPushButton*>("cmdButton1");
    ASSERT_EQ(buttons.size(), 4);
    EXPECT_EQ(buttons[0]->property("index").toInt(), 4);
    EXPECT_EQ(buttons[3]->property("index").toInt(), 7);

    // Position 0 of 3 is the first record: the two backward moves lead nowhere and are disabled,
    // the two forward moves stay enabled.
    second.show(Navigation::at(0, 3));
    EXPECT_EQ((QList<bool>{buttons[0]->isEnabled(), buttons[1]->isEnabled(), buttons[2]->isEnabled(),
                           buttons[3]->isEnabled()}),
              (QList<bool>{false, false, true, true}));
    QSignalSpy moves(&second, &NavigationButtons::moveRequested);
    buttons[2]->click();
    ASSERT_EQ(moves.count(), 1);
    EXPECT_EQ(moves.last().first().value<NavigationButtons::Move>(), NavigationButtons::Next);

    second.disableAll();
    for (QPushButton* b : buttons)
        EXPECT_FALSE(b->isEnabled());
}

TEST(RecordOptionsTab, WritesEachChoiceAtOnce) {
    TestContext t;
    // Set before `load()`, which takes the checked button from this state; `Minimise` is the
    // second of the three.
    t.dir.state.windowOption = WindowOption::Minimise;
    RecordOptionsTab tab(t.context, true);
    tab.load();
    const QList<QRadioButton*> windowOptions = tab.findChildren<QRadioButton*>("optWindow");
    ASSERT_EQ(windowOptions.size(), 3);
    EXPECT_TRUE(windowOptions[1]->isChecked());
    EXPECT_EQ(tab.findChild<QLineEdit*>("txtDataPath")->text(), t.dir.dataPath());

    windowOptions[0]->click();
    EXPECT_EQ(t.dir.state.windowOption, WindowOption::Close);
    // A click must change both the running state and the options file, so the file is read again
    // through a new `OptionsRecord`.
    EXPECT_EQ(OptionsRecord(t.dir.optionsPath()).windowOption(), WindowOption::Close);

    const QList<QCheckBox*> filters = tab.findChildren<QCheckBox*>("chkRememberFilter");
    ASSERT_EQ(filters.size(), 5);
    EXPECT_EQ(filters[0]->text(), "  Recipe Filter");
    // The fourth box belongs to `Wine`. The stored switch is compared with the box as it stands
    // after the click, so the test does not depend on how it started.
    filters[3]->click();
    EXPECT_EQ(OptionsRecord(t.dir.optionsPath()).isOn(KindSwitch::RememberFilter, RecordKind::Wine),
              filters[3]->isChecked());

    const QList<QRadioButton*> tips = tab.findChildren<QRadioButton*>("optTip");
    ASSERT_EQ(tips.size(), 2);
    tips[1]->click();
    EXPECT_FALSE(TipBook(t.dir.kitchenPath()).tipToShow(62)) << "Off hides every tip";
    tips[0]->click();
    EXPECT_TRUE(TipBook(t.dir.kitchenPath()).tipToShow(62)) << "On shows them again";

    // The second constructor argument decides whether the filter boxes exist at all; with false
    // none are created.
    RecordOptionsTab purveyor(t.context, false);
    EXPECT_TRUE(purveyor.findChildren<QCheckBox*>("chkRememberFilter").isEmpty());
}

} // namespace

namespace pantrio {
namespace {

// A column is never narrower than its caption, nor, once fitted, than what it shows.
TEST(ReportListTest, ColumnsShowTheirCaptionsAndCellsInFull) {
    ReportList list({{"Quantity", 100, false, Qt::AlignRight}, {"Unit", 1000}});
    // The caption is measured in the header's font and the cell in the list's own font, as the two
    // can differ.
    const QFontMetrics metrics = list.header()->fontMetrics();
    EXPECT_GE(list.columnWidth(0), metrics.horizontalAdvance("Quantity"));
    list.addRow({"1234567.125", "teaspoon"});
    // Fitting comes after the row is added because it measures the cells present at that moment.
    list.fitColumnsToCells();
    EXPECT_GE(list.columnWidth(0), list.fontMetrics().horizontalAdvance("1234567.125"));
}

} // namespace
} // namespace pantrio
