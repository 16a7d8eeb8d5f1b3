/*
 * Checks that laying out a program directory gives a complete, consistently costed sample kitchen,
 * and that the help and the user's own directory are looked for in the right places. Each test
 * works in its own QTemporaryDir, deleted when the test ends, so the tests share only the process
 * environment, which one of them overrides and puts back. The kitchen tests open Data/Pantrio.mdb
 * and work out the expected costs in plain SQL, as a second opinion on the costing code. The
 * location tests change the folders step by step and compare the paths or messages returned.
 */
#include "app/ProgramDirectory.h"
#include "app/HelpfulTipTexts.h"
#include "app/ProgramLocation.h"
#include "costing/CostExport.h"
#include "costing/RecipePricedItems.h"
#include "rtf/RichText.h"
#include "store/Database.h"
#include "store/OptionsRecord.h"
#include "store/Schema.h"
#include "store/Statement.h"
#include "store/StoreError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace pantrio;

namespace {

// The callers all ask for a count(*), which gives one row even over an empty table, so the result
// of step() is not looked at.
qint64 scalar(Database& db, const QString& sql) {
    Statement s = db.prepare(sql);
    s.step();
    return s.integer(0);
}

} // namespace

TEST(ProgramDirectoryTest, LaysOutOptionsAndAKitchenWhereEveryRecordTableHasRows) {
    QTemporaryDir dir;
    createProgramDirectory(dir.path() + "/new");
    const QString root = dir.path() + "/new/";

    OptionsRecord options(root + "Options.mdb");
    EXPECT_TRUE(options.dataPath().isNull()) << "start-up chooses the data folder";

    Database kitchen = Database::open(root + "Data/Pantrio.mdb");
    // The loop follows the schema, so a record table added there needs sample rows or a place
    // among the exceptions below.
    for (const Schema::Table& table : Schema::kitchenTables()) {
        // The history starts empty, the sample's rows being nobody's change, and so do the station's
        // record of prep done and the columns chosen for sheets, which no sheet has been read by yet.
        if (!table.isWorkTable && table.name != "ChangeHistory" && table.name != "PrepDone" &&
            table.name != "SheetColumns") {
            EXPECT_GT(scalar(kitchen, "SELECT count(*) FROM \"" + table.name + "\""), 0)
                << table.name.toStdString();
        }
    }
    EXPECT_EQ(scalar(kitchen, "SELECT count(*) FROM Tip WHERE Show = 0 AND Item <> ''"),
              helpfulTipTexts().size());
    // The formatted bodies and their plain-text copies in the table tell the same text.
    for (const auto& [file, copy] :
         {std::pair{"men1.rtf", "SELECT MenuText FROM Menu WHERE ID_Menu = 1"},
          std::pair{"inf1.rtf", "SELECT InformationText FROM Information WHERE ID_Information = 1"}}) {
        QTextDocument body;
        RichText::loadFile(body, root + "Data/" + file);
        Statement text = kitchen.prepare(copy);
        ASSERT_TRUE(text.step()) << file;
        EXPECT_EQ(RichText::plainText(body), text.text(0)) << file;
    }
    // On Unix a name starting with a dot is hidden, so without QDir::Hidden the list would be
    // empty even with a working folder left behind.
    EXPECT_TRUE(
        QDir(root).entryList(QStringList{".pantrio-init-*"}, QDir::Hidden | QDir::AllEntries).isEmpty());
}

TEST(ProgramDirectoryTest, TheSampleKitchenIsCostedConsistently) {
    QTemporaryDir dir;
    createProgramDirectory(dir.path());
    Database kitchen = Database::open(dir.path() + "/Data/Pantrio.mdb");

    // Every costed line names an item and a unit of that item's factor.
    EXPECT_EQ(scalar(kitchen,
                     "SELECT count(*) FROM FoodCost f JOIN Inventory i ON i.ID_Inventory = f.Inventory_ID "
                     "JOIN Conversion c ON c.ID_Conversion = f.Conversion_ID "
                     "WHERE c.ConversionItem_ID <> i.ConversionItem_ID"),
              0);
    // The join above drops lines whose Conversion_ID is null, so they would pass it unnoticed and
    // are counted here.
    EXPECT_EQ(scalar(kitchen, "SELECT count(*) FROM FoodCost WHERE Conversion_ID IS NULL"), 0);

    // The stock item carries the cost of one yield unit of its recipe: 9.00375 for 4 quarts, the
    // carrots costed at their yield.
    Statement stock = kitchen.prepare(
        "SELECT sum(f.Quantity * (i.Price / (lu.Multiple / pu.Multiple)) / coalesce(i.YieldPercent / 100.0, "
        "1)) "
        "/ r.YieldQuantity, s.Price "
        "FROM Inventory s JOIN Recipe r ON r.ID_Recipe = s.recipecost "
        "JOIN FoodCost f ON f.Recipe_ID = r.ID_Recipe JOIN Inventory i ON i.ID_Inventory = f.Inventory_ID "
        "JOIN Conversion lu ON lu.ID_Conversion = f.Conversion_ID "
        "JOIN Conversion pu ON pu.ID_Conversion = i.Conversion_ID");
    // A sum without GROUP BY gives a row even when the joins match nothing, so the values below
    // are the real check. In the query, lu.Multiple / pu.Multiple is the number of line units in
    // one purchase unit, and dividing by the yield raises the cost: a yield of 50 percent doubles
    // it.
    ASSERT_TRUE(stock.step());
    EXPECT_NEAR(stock.real(0), 2.2509375, 1e-9);
    EXPECT_DOUBLE_EQ(stock.real(1), 2.2509375);

    // One liter is about 202.9 teaspoons in the standard volume factor.
    Statement volume = kitchen.prepare("SELECT t.Multiple / l.Multiple FROM Conversion t, Conversion l "
                                       "WHERE t.Unit = 'teaspoon' AND l.Unit = 'liter'");
    ASSERT_TRUE(volume.step());
    EXPECT_NEAR(volume.real(0), 202.884, 0.001);
}

// Without its yields the sample kitchen costs every recipe by the formula it had before items had
// any: what an existing kitchen sees until it enters one.
TEST(ProgramDirectoryTest, WithoutYieldsTheSampleKitchenCostsAsBefore) {
    QTemporaryDir dir;
    createProgramDirectory(dir.path());
    Database kitchen = Database::open(dir.path() + "/Data/Pantrio.mdb");
    kitchen.exec("UPDATE Inventory SET YieldPercent = NULL");
    // The stock item's stored price still contains the carrots' yield, so it has to be
    // recalculated before the query below reads Inventory prices.
    RecipePricedItems::markStale(kitchen);
    ASSERT_TRUE(RecipePricedItems::recalculate(kitchen));
    QHash<qint64, double> before;
    Statement asBefore = kitchen.prepare(
        "SELECT f.Recipe_ID, sum(f.Quantity * (i.Price / (lu.Multiple / pu.Multiple))) FROM FoodCost f "
        "JOIN Inventory i ON i.ID_Inventory = f.Inventory_ID JOIN Conversion lu ON lu.ID_Conversion = "
        "f.Conversion_ID JOIN Conversion pu ON pu.ID_Conversion = i.Conversion_ID GROUP BY f.Recipe_ID");
    while (asBefore.step())
        before.insert(asBefore.integer(0), asBefore.real(1));
    int costed = 0;
    CostExport::forEachRecipeCost(kitchen, [&](const CostExport::RecipeCostRow& row) {
        // The two fallbacks differ so that a recipe without a total on either side fails instead
        // of comparing equal.
        EXPECT_DOUBLE_EQ(row.summary.batchTotal.value_or(-1), before.value(row.key, -2))
            << row.name.toStdString();
        ++costed;
        return true;
    });
    // The comparisons run only inside the callback, so this catches recipes it was never called
    // for, as well as ones without any costed line.
    EXPECT_EQ(costed, before.size());
    // That is 8.905 for the batch against 9.00375 with yields, so the yield accounts for 0.09875.
    EXPECT_DOUBLE_EQ(before.value(1), 8.16 + 0.745) << "the stock as it was, with its celery";
}

TEST(ProgramDirectoryTest, RefusesToReplaceExistingFilesAndChangesNothing) {
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("Data");
    QFile kitchen(dir.path() + "/Data/Pantrio.mdb");
    ASSERT_TRUE(kitchen.open(QIODevice::WriteOnly));
    kitchen.write("mine");
    // Closing flushes the four bytes to disk before the call that must leave them alone.
    kitchen.close();

    EXPECT_THROW(createProgramDirectory(dir.path()), StoreError);
    // The refusal has to leave no half-made directory, so the options must be missing too although
    // only the kitchen was in the way.
    EXPECT_FALSE(QFile::exists(dir.path() + "/Options.mdb"));
    ASSERT_TRUE(kitchen.open(QIODevice::ReadOnly));
    EXPECT_EQ(kitchen.readAll(), "mine");
}

TEST(ProgramLocationTest, TheHelpIsBesideTheProgramOrInTheSharedFolderOfAnInstalledOne) {
    QTemporaryDir dir;
    const QString bin = dir.path() + "/usr/bin";
    ASSERT_TRUE(QDir().mkpath(bin));
    EXPECT_EQ(ProgramLocation::helpDir(bin), bin + "/help/") << "neither: the help is missed beside it";

    // The shared folder is found relative to the program's: from usr/bin to
    // usr/share/pantrio/help. It must be made before bin/help, which would otherwise hide it.
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/usr/share/pantrio/help"));
    EXPECT_EQ(ProgramLocation::helpDir(bin), dir.path() + "/usr/share/pantrio/help/");

    ASSERT_TRUE(QDir().mkpath(bin + "/help"));
    EXPECT_EQ(ProgramLocation::helpDir(bin), bin + "/help/") << "a program directory's own help wins";
}

TEST(ProgramLocationTest, TheUsersProgramDirectoryIsLaidOutOnceUnderTheDataFolder) {
    QTemporaryDir dir;
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    // The space in the folder name also checks that such a path reaches the tool in one piece.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path() + "/data home"));
    const QString user = ProgramLocation::userProgramDir();
    // Restored before any check, so later tests see the original environment. A null value means
    // the variable was not set, and it is removed again rather than left set but empty.
    saved.isNull() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", saved);
    EXPECT_EQ(user, dir.path() + "/data home/pantrio/");

    EXPECT_EQ(ProgramLocation::layOutUserProgramDir(PANTRIO_CLI, user), "");
    EXPECT_TRUE(QFile::exists(user + "Options.mdb"));
    EXPECT_TRUE(QFile::exists(user + "Data/Pantrio.mdb"));
    // The tool named here does not exist, so this call can succeed only by not starting it. The
    // next test shows the same missing tool failing where no directory exists yet.
    EXPECT_EQ(ProgramLocation::layOutUserProgramDir(dir.path() + "/no such tool", user), "")
        << "an existing program directory is used as it is";
}

TEST(ProgramLocationTest, AProgramDirectoryThatCannotBeLaidOutSaysWhy) {
    QTemporaryDir dir;
    QFile file(dir.path() + "/a file");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    const QString missingTool =
        ProgramLocation::layOutUserProgramDir(dir.path() + "/no such tool", dir.path() + "/pantrio");
    EXPECT_TRUE(missingTool.contains(dir.path() + "/no such tool cannot be started"))
        << missingTool.toStdString();

    // Here the tool is real and the target is the obstacle: nothing can be created beneath a
    // regular file, whatever the user's permissions. The message opens with a line naming the
    // directory, and the reason follows it.
    const QString underAFile =
        ProgramLocation::layOutUserProgramDir(PANTRIO_CLI, file.fileName() + "/pantrio");
    EXPECT_TRUE(
        underAFile.startsWith("Your program directory " + file.fileName() + "/pantrio cannot be laid out:\n"))
        << underAFile.toStdString();
    EXPECT_TRUE(underAFile.contains("cannot be created")) << underAFile.toStdString();
    EXPECT_FALSE(QFile::exists(file.fileName() + "/pantrio/Options.mdb"));
}
