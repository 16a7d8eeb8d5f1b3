// A purveyor's price list imported from the Inventory window, and the impact of a price tried there,
// printed and exported.

#include "app/WindowManager.h"
#include "format/DateText.h"
#include "framework/RecordWindow.h"
#include "notes/TipBook.h"
#include "shell/ProgramStart.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "support/ModalHandler.h"
#include "support/ScratchFiles.h"
#include "support/TestProgramDir.h"
#include "support/TopLevelWindows.h"
#include "windows/inventory/PriceHistoryChart.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace pantrio;

namespace {

// A list without dates is dated the day it is read.
QString today() {
    // Uses the program's own display format, so the expected cells match in any season and on any
    // day.
    return DateText::toDisplay(QDate::currentDate());
}

// Opens the Inventory window for each test and works from its menu actions. The dialogs run inside
// trigger(), which returns when the last of them is closed; stored prices are compared after that.
class PriceListDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        TipBook(t.dir.kitchenPath()).setAllHidden(true);
        registerProgramWindows(t.context);
        inventory = qobject_cast<RecordWindow*>(t.windows.open(WindowKind::Inventory));
        ASSERT_TRUE(inventory);
    }
    void TearDown() override { deleteTopLevelWindows(); }

    // Runs each action with exactly this text, ampersand included. Dialog handlers and file
    // answers have to be in place before the call.
    void trigger(const QString& text) {
        for (QAction* action : inventory->findChildren<QAction*>())
            if (action->text() == text)
                action->trigger();
    }
    // Opens a connection for each call, so it reads what the import stored and leaves nothing open
    // between calls. An unknown stock number gives an invalid value, which equals no price.
    QVariant price(const QString& stockNumber) {
        Database db = Database::open(t.dir.kitchenPath());
        Statement row = db.prepare("SELECT Price FROM Inventory WHERE StockNo = ?");
        row.bindAll({stockNumber});
        return row.step() ? row.value(0) : QVariant();
    }
    // Turns each row into one text with bars between the cells, so a whole row is compared at
    // once. An empty cell shows as two bars side by side, and the cell index can be used with
    // section().
    static QStringList rows(QWidget* window, const QString& list) {
        QStringList lines;
        auto* view = window->findChild<QTreeWidget*>(list);
        for (int i = 0; i < view->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < view->columnCount(); ++c)
                cells << view->topLevelItem(i)->text(c);
            lines << cells.join('|');
        }
        return lines;
    }

    TestContext t;
    RecordWindow* inventory = nullptr;
    // Holds price lists and exported files apart from the program's directory, and is deleted with
    // the fixture.
    QTemporaryDir outside;
};

TEST_F(PriceListDialogTest, AListIsPreviewedWeighedAndAppliedOnlyOnApply) {
    // An empty path is what a cancelled file dialog returns.
    t.dialogs.answerOpen("");
    trigger("Import Price &List...");
    EXPECT_TRUE(t.prompter.texts().isEmpty()) << "a cancelled file choice does nothing";

    // Semicolons separate the cells, so the comma is free to be the decimal sign: "0,50" has to be
    // read as 0.50. "Net" is the fourth column and entry 4 of the price box, so the columns start
    // at entry 1.
    const QString list =
        writeScratchFile(outside.filePath("harbor.csv"), "Code;Article;Pack;Net\n"
                                                         "S-101;Flour, all-purpose;pound;0,50\n"
                                                         "S-999;Truffles;ounce;12,50\n");

    // Goes through the whole dialog and ends with the named button, so cancelling and applying are
    // tried on exactly the same preview.
    const auto importing = [&](const QString& button) {
        t.dialogs.answerOpen(list);
        onNextModal("frmImportPrices", [&, button](QWidget* dialog) {
            auto* purveyor = dialog->findChild<QComboBox*>("cboPurveyor");
            purveyor->setCurrentIndex(purveyor->findText("Harbor Produce Co."));
            // The headings say nothing known of the price: the column is chosen.
            dialog->findChild<QComboBox*>("cboPrice")->setCurrentIndex(4); // "Net"
            EXPECT_EQ(
                rows(dialog, "lvPreview"),
                QStringList(
                    {"2|Flour, all-purpose|$0.37 pound||$0.50 pound|+35.1%|" + today() + "|",
                     "3|S-999||||||cannot be used: no item of the purveyor has the stock number \"S-999\""}));
            EXPECT_EQ(dialog->findChild<QLabel*>("lblSummary")->text(), "1 of 2 rows can be used.");
            // Set up inside the first handler, before the click that opens this second dialog on
            // top of the first.
            onNextModal("frmPriceImpact", [](QWidget* impact) {
                EXPECT_FALSE(rows(impact, "lvRecipes").isEmpty()) << "recipes with flour cost more";
                static_cast<QDialog*>(impact)->accept();
            });
            dialog->findChild<QPushButton*>("cmdImpact")->click();
            dialog->findChild<QPushButton*>(button)->click();
        });
        trigger("Import Price &List...");
    };
    // Cancelling comes first: once 0.50 was stored, the preview would no longer show the change
    // from $0.37.
    importing("cmdCancel");
    EXPECT_EQ(price("S-101"), 0.37) << "a cancelled import changes nothing";

    importing("cmdApply");
    EXPECT_EQ(price("S-101"), 0.5);
    // Only the flour is counted; the row that could not be matched does not stop the other from
    // being applied.
    EXPECT_EQ(t.prompter.texts().last(), "1 prices were applied from the price list.");
}

// Flour at ten times its price is more likely a case read as a pound: it waits for its tick.
TEST_F(PriceListDialogTest, ALargeChangeIsAppliedOnlyOnceTicked) {
    // These headings are recognised, so no column has to be chosen. 3.70 against the stored 0.37
    // is ten times as much, a change of +900.0%.
    const QString list = writeScratchFile(outside.filePath("harbor.csv"), "Item #,Description,UOM,Price\n"
                                                                          "S-101,Flour,LB,3.70\n");
    t.dialogs.answerOpen(list);
    onNextModal("frmImportPrices", [&](QWidget* dialog) {
        auto* purveyor = dialog->findChild<QComboBox*>("cboPurveyor");
        purveyor->setCurrentIndex(purveyor->findText("Harbor Produce Co."));
        auto* view = dialog->findChild<QTreeWidget*>("lvPreview");
        auto* apply = dialog->findChild<QPushButton*>("cmdApply");
        ASSERT_EQ(view->topLevelItemCount(), 1);
        EXPECT_TRUE(
            rows(dialog, "lvPreview")[0].endsWith("+900.0%: check the unit; tick the change to apply it"))
            << rows(dialog, "lvPreview")[0].toStdString();
        // With its only row held back the list has nothing to apply, so the button stays off until
        // the tick.
        EXPECT_FALSE(apply->isEnabled());
        EXPECT_EQ(dialog->findChild<QLabel*>("lblSummary")->text(), "0 of 1 row can be used.");
        // The tick box sits in column 5, the cell with the change in percent. Setting it has to
        // update both the button and the summary at once.
        view->topLevelItem(0)->setCheckState(5, Qt::Checked);
        EXPECT_TRUE(apply->isEnabled());
        EXPECT_EQ(dialog->findChild<QLabel*>("lblSummary")->text(), "1 of 1 row can be used.");
        apply->click();
    });
    trigger("Import Price &List...");
    EXPECT_EQ(price("S-101"), 3.7);
}

// "BX" is no unit of the kitchen: the column step offers to map it, and the list then prices by it.
TEST_F(PriceListDialogTest, AnUnknownUnitIsMappedInTheColumnStep) {
    // The pack "4/10 LB" means 4 times 10 pounds, so 15.60 for 40 pounds comes to 0.39 a pound.
    const QString list =
        writeScratchFile(outside.filePath("harbor.csv"), "Item #,Description,UOM,Pack,Price\n"
                                                         "S-101,Flour,BX,4/10 LB,15.60\n");
    t.dialogs.answerOpen(list);
    onNextModal("frmImportPrices", [&](QWidget* dialog) {
        auto* purveyor = dialog->findChild<QComboBox*>("cboPurveyor");
        purveyor->setCurrentIndex(purveyor->findText("Harbor Produce Co."));
        // Asks whether the group would show along with the dialog, which does not depend on the
        // dialog being on screen already.
        EXPECT_TRUE(dialog->findChild<QGroupBox*>("grpUnits")->isVisibleTo(dialog));
        auto* mapping = dialog->findChild<QComboBox*>("cboUnitMap");
        ASSERT_TRUE(mapping);
        EXPECT_EQ(dialog->findChild<QLabel*>("lblSummary")->text(), "0 of 1 row can be used.");
        mapping->setCurrentIndex(mapping->findText("Priced by its pack"));
        // Section 4, counted from 0, is the cell with the new price.
        EXPECT_EQ(rows(dialog, "lvPreview")[0].section('|', 4, 4), "$0.39 pound") << "$15.60 for 40 pounds";
        dialog->findChild<QPushButton*>("cmdApply")->click();
    });
    trigger("Import Price &List...");
    EXPECT_EQ(price("S-101"), 0.39);

    // The mapping is the purveyor's now: the same list needs no step again.
    t.dialogs.answerOpen(list);
    onNextModal("frmImportPrices", [&](QWidget* dialog) {
        auto* purveyor = dialog->findChild<QComboBox*>("cboPurveyor");
        purveyor->setCurrentIndex(purveyor->findText("Harbor Produce Co."));
        // Nothing is chosen in this box the second time: naming the purveyor is enough to bring
        // the mapping back. The price is already 0.39 from the first import, so the row has no
        // change left to apply.
        EXPECT_EQ(dialog->findChild<QComboBox*>("cboUnitMap")->currentText(), "Priced by its pack");
        EXPECT_TRUE(rows(dialog, "lvPreview")[0].endsWith("unchanged"));
        static_cast<QDialog*>(dialog)->reject();
    });
    trigger("Import Price &List...");
}

// A produce list imported while a meat item is shown: the purveyor is not taken from the item, and the
// flour, bought from the produce company, moves to the list's purveyor only when that is ticked.
TEST_F(PriceListDialogTest, ItemsOfOtherPurveyorsMoveOnlyWhenTicked) {
    Database db = Database::open(t.dir.kitchenPath());
    {
        // The block ends this statement before the imports write to the same tables. The item
        // shown must belong to another purveyor than the flour, or the check for an empty purveyor
        // box would prove less.
        Statement meat = db.prepare("SELECT ID_Inventory FROM Inventory JOIN Purveyor ON ID_Purveyor = "
                                    "Purveyor_ID WHERE Purveyor.Name = 'Northwest Meats'");
        ASSERT_TRUE(meat.step());
        ASSERT_TRUE(inventory->findRecord(meat.integer(0)));
    }
    // The name is quoted because it contains the separator. The list has no stock numbers, so the
    // item is found by its name.
    const QString list =
        writeScratchFile(outside.filePath("produce.csv"), "Name,Unit,Price\n"
                                                          "\"Flour, all-purpose\",pound,0.45\n");
    const auto importing = [&](bool takeOver) {
        t.dialogs.answerOpen(list);
        onNextModal("frmImportPrices", [&, takeOver](QWidget* dialog) {
            auto* purveyor = dialog->findChild<QComboBox*>("cboPurveyor");
            // Until a purveyor is chosen there is no preview, and the summary asks for one instead
            // of counting rows.
            EXPECT_EQ(purveyor->currentText(), "") << "named by the user, not by the item shown";
            EXPECT_TRUE(rows(dialog, "lvPreview").isEmpty());
            EXPECT_EQ(dialog->findChild<QLabel*>("lblSummary")->text(),
                      "Choose the purveyor the price list comes from.");
            EXPECT_FALSE(dialog->findChild<QPushButton*>("cmdApply")->isEnabled());
            purveyor->setCurrentIndex(purveyor->findText("Northwest Meats"));
            // The change from $0.37 to $0.45, +21.6%, is worked out and shown even though the row
            // is not used, so the user can judge it before ticking the box.
            EXPECT_EQ(rows(dialog, "lvPreview"),
                      QStringList({"2|Flour, all-purpose|$0.37 pound||$0.45 pound|+21.6%|" + today() +
                                   "|bought from Harbor "
                                   "Produce Co.: not used"}));
            EXPECT_EQ(dialog->findChild<QLabel*>("lblSummary")->text(), "0 of 1 row can be used.");
            auto* move = dialog->findChild<QCheckBox*>("chkTakeOver");
            // Set in both runs, so the first one states plainly that the box is off and does not
            // lean on its default.
            move->setChecked(takeOver);
            if (takeOver) {
                EXPECT_TRUE(
                    rows(dialog, "lvPreview").value(0).endsWith("moves here from Harbor Produce Co."));
            }
            auto* apply = dialog->findChild<QPushButton*>("cmdApply");
            EXPECT_EQ(apply->isEnabled(), takeOver);
            (takeOver ? apply : dialog->findChild<QPushButton*>("cmdCancel"))->click();
        });
        trigger("Import Price &List...");
    };
    // The run without the tick comes first and is cancelled, which leaves the flour with Harbor
    // Produce Co. for the second run to move.
    importing(false);
    importing(true);
    Statement flour = db.prepare("SELECT Purveyor.Name, Price FROM Inventory JOIN Purveyor ON ID_Purveyor = "
                                 "Purveyor_ID WHERE Inventory.Name = 'Flour, all-purpose'");
    ASSERT_TRUE(flour.step());
    // Taking over changes the purveyor and the price together.
    EXPECT_EQ(flour.text(0), "Northwest Meats");
    EXPECT_EQ(flour.value(1), 0.45);
}

TEST_F(PriceListDialogTest, APriceTriedForTheShownItemShowsWhatItWouldDo) {
    Database db = Database::open(t.dir.kitchenPath());
    Statement flour = db.prepare("SELECT ID_Inventory, Name FROM Inventory WHERE StockNo = 'S-101'");
    ASSERT_TRUE(flour.step());
    ASSERT_TRUE(inventory->findRecord(flour.integer(0)));
    // Filled by the handlers through references and compared after trigger() returns, when the
    // dialogs themselves are closed.
    QString summary, previewed;
    onNextModal("frmTryPrice", [&](QWidget* ask) {
        EXPECT_EQ(ask->findChild<QLineEdit*>("txtPrice")->text(), "$0.37")
            << "the item's price to start from";
        EXPECT_EQ(ask->findChild<QComboBox*>("cboUnit")->currentText(), "pound");
        ask->findChild<QLineEdit*>("txtPrice")->setText("1.00");
        // Accepting the first dialog opens the impact, so its handler is set before that accept()
        // at the end. The print preview is nested in the same way, one level further in.
        onNextModal("frmPriceImpact", [&](QWidget* impact) {
            summary = impact->findChild<QLabel*>("lblSummary")->text();
            onNextModal("dlgReportPreview", [&](QWidget* preview) {
                previewed = preview->windowTitle();
                static_cast<QDialog*>(preview)->reject();
            });
            impact->findChild<QPushButton*>("cmdPrint")->click();
            // The file name is queued before the export button asks for it.
            t.dialogs.answerSave(outside.filePath("impact.pdf"));
            impact->findChild<QPushButton*>("cmdExportPdf")->click();
            static_cast<QDialog*>(impact)->accept();
        });
        static_cast<QDialog*>(ask)->accept();
    });
    trigger("Price Change &Impact...");
    EXPECT_TRUE(summary.startsWith("A price of $1.00 pound for " + flour.text(1) + " changes the cost of "))
        << summary.toStdString();
    EXPECT_EQ(price("S-101"), 0.37) << "trying a price writes nothing";

    EXPECT_EQ(previewed, "Price Change Impact");
    // Needs the program pdftotext on the machine. The last argument, a dash, sends the text to
    // standard output, where it can be read without another file.
    QProcess text;
    text.start("pdftotext", {"-layout", outside.filePath("impact.pdf"), "-"});
    ASSERT_TRUE(text.waitForFinished(20000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    // Only the first 40 characters are looked for, as a long summary may be broken over several
    // lines on the page.
    EXPECT_TRUE(printed.contains(summary.left(40))) << printed.toStdString();
    EXPECT_TRUE(printed.contains("Recipes whose cost changes")) << printed.toStdString();
    // Neither the printing nor the export may have reported a problem.
    EXPECT_TRUE(t.prompter.texts().isEmpty()) << t.prompter.texts().join('\n').toStdString();
}

TEST_F(PriceListDialogTest, ThePriceHistoryChartsThePricesOfTheShownItem) {
    qint64 flour = 0;
    {
        Database db = Database::open(t.dir.kitchenPath());
        Statement item =
            db.prepare("SELECT ID_Inventory, Purveyor_ID FROM Inventory WHERE StockNo = 'S-101'");
        ASSERT_TRUE(item.step());
        flour = item.integer(0);
        // Added before the item is shown, because the chart takes its prices when the record is
        // loaded. The block closes the connection again first.
        db.prepare("INSERT INTO Price (Inventory_ID, Price, Unit, PDate, Purveyor_ID) VALUES (?, 8, 'case', "
                   "'2026-10-01', NULL)")
            .bindAll({flour})
            .execute();
    }
    ASSERT_TRUE(inventory->findRecord(flour));
    auto* chart = inventory->findChild<PriceHistoryChart*>("chtPriceHistory");
    ASSERT_TRUE(chart);
    // Asserted, since the descriptions below are asked for by index.
    ASSERT_EQ(chart->points().size(), 2) << "a case is no unit of flour's factor: that price is left out";
    EXPECT_EQ(chart->describe(0), "9/15/2026: $0.42 pound, Harbor Produce Co.");
    EXPECT_EQ(chart->describe(1), "11/2/2026: $0.37 pound, Harbor Produce Co. (primary price)");
    {
        Database db = Database::open(t.dir.kitchenPath());
        // Stored last but dated earliest, so it has to come out as point 0: the points are ordered
        // by date and not by when they were entered.
        db.prepare(
              "INSERT INTO Price (Inventory_ID, Price, Unit, PDate) VALUES (?, 0.30, 'pound', '2026-09-01')")
            .bindAll({flour})
            .execute();
    }
    // The chart does not watch the table; the record is shown again to make it read the new price.
    inventory->reshowCurrent();
    ASSERT_EQ(chart->points().size(), 3);
    EXPECT_EQ(chart->describe(0), "9/1/2026: $0.30 pound, no purveyor");
    EXPECT_LT(chart->position(0).x(), chart->position(1).x()) << "older prices to the left";
    // Widget coordinates grow downwards, so the lower price of $0.30 has the larger y than $0.42.
    EXPECT_GT(chart->position(0).y(), chart->position(1).y()) << "the lower price lower";
    EXPECT_TRUE(chart->accessibleDescription().contains("9/1/2026: $0.30 pound"));
    // Rendering into an image runs the painting code, which the checks on points and texts do not
    // reach.
    EXPECT_FALSE(chart->grab().isNull());
}

} // namespace
