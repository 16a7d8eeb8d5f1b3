// Each printed report on a small kitchen whose figures are worked out by hand: what the work tables
// hold and what the pages show.

#include "app/DataPaths.h"
#include "app/ProgramDirectory.h"
#include "app/ProgramState.h"
#include "records/RecordTable.h"
#include "reports/InventoryReports.h"
#include "store/Database.h"
#include "store/InsertRow.h"
#include "store/Statement.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pantrio;

namespace {

class PrintReportsTest : public ::testing::Test {
protected:
    void SetUp() override {
        createProgramDirectory(dir.path());
        ProgramState state = ProgramState::forProgramDir(dir.path());
        DataPaths::locate(state);
        db.emplace(Database::open(state.kitchenPath));
        for (const char* table : {"FoodCost", "Inventory", "Purveyor", "Recipe", "Prep", "MenuCompile",
                                  "MenuDetail", "Menu", "Wine"})
            db->exec(QStringLiteral("DELETE FROM %1").arg(table));
        harbor = insertRow(*db, "Purveyor", {{"Name", "Harbor Produce"}});
        pound = unitKey("pound");
    }
    qint64 unitKey(const QString& unit) {
        Statement row = db->prepare("SELECT ID_Conversion FROM Conversion WHERE Unit = ?");
        row.bind(1, unit);
        EXPECT_TRUE(row.step()) << unit.toStdString();
        return row.integer(0);
    }
    qint64 item(const QString& name, const QVariant& count, const QVariant& price, const QVariant& purveyor,
                const QString& section = "Produce") {
        return insertRow(*db, "Inventory",
                         {{"Name", name},
                          {"Count", count},
                          {"Price", price},
                          {"Conversion_ID", price.isNull() ? QVariant() : QVariant(pound)},
                          {"Purveyor_ID", purveyor},
                          {"Section", section}});
    }
    QStringList pages(const PrintJob& job) {
        const std::optional<PageModel> model = job.layOut(*db);
        EXPECT_TRUE(model);
        QStringList lines;
        for (const ReportPage& page : model->pages)
            lines << page.lines() << "--";
        return lines;
    }
    QString inventoryFilter(const QString& condition = {}) {
        return RecordTable::of(RecordKind::Inventory).baseQuery() + condition;
    }

    QTemporaryDir dir;
    std::optional<Database> db;
    qint64 harbor = 0;
    qint64 pound = 0;
};

TEST_F(PrintReportsTest, TheInventoryListValuesEachItemAndSumsThoseWithAPrice) {
    item("Onions", 10, 0.55, harbor);
    item("Butter", 2.5, 3.2, 0, "Dairy");
    item("Saffron", 1, QVariant(), 999, "Spices");
    const QStringList printed = pages(InventoryReports::fill(
        *db, inventoryFilter(), InventoryReports::Kind::InventoryList, InventoryReports::Order::Name));
    // 10 x 0.55 = 5.50 and 2.5 x 3.20 = 8.00; the item without a price adds nothing.
    EXPECT_EQ(printed,
              QStringList({"Inventory List", "Count | Name | Price | Total | Section",
                           "2.5 | pound | Butter | @ | $3.20 | pound | $8.00 | Dairy",
                           "10 | pound | Onions | @ | $0.55 | pound | $5.50 | Produce",
                           "1 | Saffron | @ | Spices", "Inventory Sum Total: | $13.50", "1 | of | 1", "--"}));
}

TEST_F(PrintReportsTest, PurchaseListsFollowTheFilterAndTheOrderAndNameOnlyRealPurveyors) {
    const qint64 dairy = insertRow(*db, "Purveyor", {{"Name", "Valley Dairy"}});
    item("Onions", 10, 0.55, harbor);
    item("Cream", 1, 2.0, dairy, "Dairy");
    item("Butter", 2, 3.2, 0, "Dairy");
    item("Leeks", 3, 1.1, harbor);
    item("Saffron", 1, QVariant(), 999, "Spices");
    const QStringList byPurveyor = pages(InventoryReports::fill(
        *db, inventoryFilter(), InventoryReports::Kind::PurchaseList, InventoryReports::Order::Purveyor));
    EXPECT_EQ(byPurveyor.mid(2, 5),
              QStringList({"Butter | @ | $3.20 | pound | Dairy",
                           "Leeks | @ | $1.10 | pound | Produce | Harbor Produce",
                           "Onions | @ | $0.55 | pound | Produce | Harbor Produce",
                           "Cream | @ | $2.00 | pound | Dairy | Valley Dairy", "Saffron | @ | Spices"}))
        << "purveyor key 0 first, then by key, section and name; a lost purveyor prints none";

    const QStringList filtered =
        pages(InventoryReports::fill(*db, inventoryFilter(" AND Section LIKE 'Dairy'"),
                                     InventoryReports::Kind::PurchaseByDay, InventoryReports::Order::Name));
    EXPECT_EQ(filtered, QStringList({"Purchase List",
                                     "Name | Section | Purveyor | Sun | Mon | Tue | Wed | Thu | Fri | Sat",
                                     "Butter | Dairy", "Cream | Dairy | Valley Dairy", "1 | of | 1", "--"}))
        << "the work table holds only this print's rows";
    Statement boxes = db->prepare("SELECT count(*) FROM InventoryPrint");
    ASSERT_TRUE(boxes.step());
    EXPECT_EQ(boxes.integer(0), 2);
}

} // namespace
