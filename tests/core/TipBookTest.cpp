/*
 * Fills a kitchen file with five tips, some without text and one hidden, and checks which of them
 * the tip book shows, which it steps to next and how hiding changes that. Each test opens its own
 * book on the path, so the book sees only what the set-up stored in the file.
 */
#include "notes/TipBook.h"
#include "store/Database.h"
#include "store/InsertRow.h"
#include "store/Schema.h"
#include "store/Statement.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pantrio;

namespace {

class TipBookTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Local on purpose: the connection is closed at the end of the set-up, before a test opens
        // the same file.
        Database db = Database::create(path());
        Schema::createKitchen(db);
        const struct {
            int number;
            QVariant text;
            // Despite the name, 1 marks a hidden tip, as tip 7 shows.
            int show;
        } tips[] = {{3, "three", 0}, {5, QVariant(), 0}, {7, "seven", 1}, {9, "", 0}, {11, "eleven", 0}};
        for (const auto& t : tips)
            insertRow(db, "Tip", {{"ID_Tip", t.number}, {"Item", t.text}, {"Show", t.show}});
    }
    QString path() const { return dir.filePath("Pantrio.mdb"); }

    QTemporaryDir dir;
};

} // namespace

TEST_F(TipBookTest, OnlyExistingTipsNotHiddenAreShown) {
    TipBook book(path());
    EXPECT_EQ(book.tipToShow(3)->text, "three");
    EXPECT_FALSE(book.tipToShow(7)) << "hidden";
    EXPECT_FALSE(book.tipToShow(4)) << "no such row";
    book.setHidden(3, true);
    EXPECT_FALSE(book.tipToShow(3));
    book.setHidden(7, false);
    EXPECT_EQ(book.tipToShow(7)->text, "seven");
}

TEST_F(TipBookTest, NextTipSkipsEmptyTextsAndWrapsRound) {
    TipBook book(path());
    QList<qint64> order;
    qint64 at = 3;
    for (int i = 0; i < 4; ++i) {
        const auto tip = book.nextTip(at);
        ASSERT_TRUE(tip);
        order << tip->number;
        at = tip->number;
    }
    // From 3 the search passes 5 (Null) and stops at 7, passes 9 (empty) and stops at 11, then
    // starts over at 3 and reaches 7 again.
    EXPECT_EQ(order, QList<qint64>({7, 11, 3, 7}));
    EXPECT_TRUE(book.nextTip(3)->hidden) << "tip 7 is shown by Next even though it is hidden";
}

TEST_F(TipBookTest, AllTipsAreHiddenOrShownAtOnce) {
    TipBook book(path());
    book.setAllHidden(true);
    // Tip 7 is left out because it was hidden from the start and would prove nothing; showing all
    // must bring it back too.
    for (int n : {3, 11})
        EXPECT_FALSE(book.tipToShow(n));
    book.setAllHidden(false);
    for (int n : {3, 7, 11})
        EXPECT_TRUE(book.tipToShow(n));
}
