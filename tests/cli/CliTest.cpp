// pantrio-cli run as a script would run it: its exit status, standard output and standard error.

#include "core/ServerDatabase.h"
#include "costing/RecipePricedItems.h"
#include "store/Database.h"
#include "store/InsertRow.h"
#include "store/OptionsRecord.h"
#include "store/Schema.h"
#include "store/Statement.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What one run of the command left behind. The tests tell its exit statuses apart: 0 for done, 1
// for a failure, 2 for arguments that are not understood, 3 for done with something to report,
// such as rows of a list that could not be used.
struct CliRun {
    // No process can return -1, so a run that crashed, hung or never started cannot be taken for
    // one of the expected statuses.
    int status = -1;
    QString out;
    QString err;
};

// Runs the command without a runtime folder in the environment, as under cron or in a container.
CliRun cli(const QStringList& args, const QString& outputFile = {}, const QString& program = PANTRIO_CLI) {
    QProcess process;
    // The environment is read anew at each run, so a variable a test sets with qputenv(), as one
    // does with LC_NUMERIC, reaches the command.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("XDG_RUNTIME_DIR");
    process.setProcessEnvironment(env);
    // With standard output sent to a file, out stays empty, and only status and err tell how the
    // run went.
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    process.start(program, args);
    // A program that cannot be started, one still running after 60 seconds and one ended by a
    // signal all give the default result, without their output. QProcess kills a child that is
    // still running when it is destroyed, so a hung command does not outlive this function.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Gives each test a kitchen of its own. GoogleTest makes a new fixture object per test, so dir is
// a new temporary folder, and SetUp() lays out the sample kitchen in it with init. A test may
// change prices, names and files freely; the folder goes when the fixture does.
class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT in SetUp() keeps the test's body from running, so no test goes on
        // against a kitchen that was not laid out.
        const CliRun init = cli({"init", root()});
        ASSERT_EQ(init.status, 0) << init.err.toStdString();
        ASSERT_EQ(init.err, "") << "a command that succeeds is silent on standard error";
    }
    QString root() const { return dir.filePath("kitchen"); }
    // A sheet or list the test hands a command, in its folder.
    QString written(const QString& name, const QByteArray& text) const {
        // The file is closed when the function returns, which puts the text on disk before a
        // command reads it. EXPECT is used because GoogleTest allows ASSERT only in functions that
        // return void.
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return file.fileName();
    }
    // The kitchen as the commands leave it.
    pantrio::Database kitchen() const { return pantrio::Database::open(root() + "/Data/Pantrio.mdb"); }

    QTemporaryDir dir;
};

TEST_F(CliTest, PrintsCostsAndKeepsStandardErrorForFailures) {
    for (const QStringList& args :
         {QStringList{"costs", root()}, QStringList{"costs", root(), "--format", "json"},
          QStringList{"costs", root(), "--recalc"}}) {
        const CliRun run = cli(args);
        EXPECT_EQ(run.status, 0) << args.join(' ').toStdString();
        EXPECT_EQ(run.err, "") << args.join(' ').toStdString();
        EXPECT_GT(run.out.count('\n'), 2) << args.join(' ').toStdString();
    }
    const CliRun menus = cli({"menu-cost", root(), "--format", "json"});
    EXPECT_EQ(menus.status, 0);
    EXPECT_EQ(menus.err, "");
    EXPECT_TRUE(menus.out.contains("\"banquet_share\"")) << menus.out.toStdString();
    // A menu that does not exist is a failure, 1, while an option the command does not have is a
    // mistake in the arguments, 2. Other tests also count on the sample kitchen having no menu
    // named Summer Grill.
    const CliRun noMenu = cli({"menu-cost", root(), "--menu", "Summer Grill"});
    EXPECT_EQ(noMenu.status, 1);
    EXPECT_EQ(noMenu.err, "pantrio-cli: there is no menu named \"Summer Grill\"\n");
    EXPECT_EQ(cli({"costs", root(), "--menu", "Autumn"}).status, 2) << "costs takes no menu";

    const CliRun missing = cli({"costs", dir.filePath("nowhere")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.startsWith("pantrio-cli: ")) << missing.err.toStdString();
}

// Exports the costs under a German locale, reads the workbook back with Python's openpyxl and
// compares one row with the CSV of the same kitchen. A decimal comma that slipped into the
// workbook would show in a cell's value or type.
TEST_F(CliTest, CostsAsASpreadsheetHoldNumbersInTheirFormats) {
    // Written where the decimal mark is a comma: the file's numbers are the file format's all the same.
    const locale_t german = newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", locale_t(nullptr));
    // Without the locale installed the command could not switch to a decimal comma, and the test
    // would pass without proving anything. So a missing locale fails it here.
    ASSERT_TRUE(german) << "the locale de_DE.UTF-8, which scripts/setup.sh makes, is missing";
    freelocale(german);
    // qgetenv() gives a null array for a variable that is unset and an empty one for a variable
    // set to nothing, so the line that restores it can bring back either state. That line comes
    // before the ASSERT on the result, because a failed ASSERT returns at once and would leave the
    // German setting to later tests.
    const QByteArray locale = qgetenv("LC_NUMERIC");
    qputenv("LC_NUMERIC", "de_DE.UTF-8");
    const QString book = dir.filePath("costs.xlsx");
    const CliRun written = cli({"costs", root(), "--format", "xlsx", "--output", book});
    locale.isNull() ? qunsetenv("LC_NUMERIC") : qputenv("LC_NUMERIC", locale);
    ASSERT_EQ(written.status, 0) << written.err.toStdString();
    EXPECT_EQ(written.out + written.err, "");

    // Read back by a spreadsheet library: each cell's value, its type and its number format.
    QProcess read;
    read.start("/usr/bin/python3",
               {"-c",
                "import json, sys, openpyxl\n"
                "sheet = openpyxl.load_workbook(sys.argv[1]).active\n"
                "print(json.dumps([[[c.value, type(c.value).__name__, c.number_format] for c in row]"
                " for row in sheet.iter_rows()]))",
                book});
    ASSERT_TRUE(read.waitForFinished(60000));
    ASSERT_EQ(read.exitCode(), 0) << read.readAllStandardError().toStdString();
    const QJsonArray rows = QJsonDocument::fromJson(read.readAllStandardOutput()).array();
    // trimmed() takes off the last line end, which split() would otherwise turn into an extra
    // empty row. By now LC_NUMERIC has been put back, so this run has the usual setting.
    const QStringList csv = cli({"costs", root()}).out.trimmed().split('\n');
    // This is an ASSERT because the loop below uses one index for both rows and csv.
    ASSERT_EQ(rows.size(), csv.size()) << "a heading and a row per recipe";
    EXPECT_EQ(rows[0].toArray()[1].toArray()[0].toString(), "Recipe");
    // The first recipe that has every figure: its cells as the CSV gives them.
    bool compared = false;
    for (qsizetype r = 1; r < rows.size() && !compared; ++r) {
        // The split knows no quoting: a recipe name holding a comma gives more than 12 pieces, and
        // that row is passed over, as is one with an empty figure. One complete row is enough, and
        // compared makes sure there was one.
        const QStringList plain = csv[r].split(',');
        if (plain.size() != 12 || plain.contains(""))
            continue;
        const QJsonArray cells = rows[r].toArray();
        EXPECT_EQ(cells[0].toArray()[0].toDouble(), plain[0].toDouble()) << "the key";
        EXPECT_EQ(cells[1].toArray()[0].toString(), plain[1]);
        // The second entry of a cell is Python's name for its type, so an amount stored as text
        // would show as str and fail even if it looked right.
        for (int c : {5, 6, 8, 10}) {
            EXPECT_EQ(cells[c].toArray()[1].toString(), "float") << c;
            EXPECT_NEAR(cells[c].toArray()[0].toDouble(), plain[c].toDouble(), 1e-9) << c;
            EXPECT_EQ(cells[c].toArray()[2].toString(), "\"$\"#,##0.00") << c;
        }
        EXPECT_NEAR(cells[7].toArray()[0].toDouble(), plain[7].toDouble(), 1e-9)
            << "a food cost is a fraction";
        // The CSV gives this column in percent and the workbook holds a fraction: 30 in the CSV is
        // 0.3 in the cell, which the format 0.00% shows as 30.00%. Column 7 is a fraction in both.
        EXPECT_NEAR(cells[9].toArray()[0].toDouble(), plain[9].toDouble() / 100, 1e-9)
            << "the desired food cost too, shown as a percentage";
        for (int c : {7, 9})
            EXPECT_EQ(cells[c].toArray()[2].toString(), "0.00%") << c;
        // A yield of 4 shows as 4, not "4."; the incomplete lines are counted beside the figures.
        EXPECT_EQ(cells[3].toArray()[2].toString(), "General");
        EXPECT_EQ(cells[11].toArray()[0].toDouble(), plain[11].toDouble());
        compared = true;
    }
    EXPECT_TRUE(compared) << "the sample kitchen has a fully costed recipe";

    // Leaving out the file for a workbook is wrong usage, 2, and so is asking menu-cost for one. A
    // folder that does not exist comes to light only on writing and is a failure, 1.
    EXPECT_EQ(cli({"costs", root(), "--format", "xlsx"}).status, 2) << "a spreadsheet needs a file";
    EXPECT_EQ(cli({"menu-cost", root(), "--format", "xlsx", "--output", book}).status, 2);
    const CliRun nowhere =
        cli({"costs", root(), "--format", "xlsx", "--output", dir.filePath("no/costs.xlsx")});
    EXPECT_EQ(nowhere.status, 1);
    EXPECT_TRUE(nowhere.err.startsWith("pantrio-cli: the costs could not be written: Cannot write " +
                                       dir.filePath("no/costs.xlsx")))
        << nowhere.err.toStdString();

    const CliRun asFile = cli({"costs", root(), "--output", dir.filePath("costs.csv")});
    EXPECT_EQ(asFile.status, 0);
    QFile file(dir.filePath("costs.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()).trimmed(), csv.join('\n'));
}

// Runs the check on one kitchen before and after a price is taken away. Findings go to standard
// output with status 3 and standard error stays empty, so a script can tell them from a failure.
TEST_F(CliTest, TheKitchenCheckIsSilentOnACleanKitchenAndExitsThreeOnFindings) {
    const CliRun clean = cli({"check", root(), "--older-than", "36500"});
    EXPECT_EQ(clean.status, 0) << clean.out.toStdString();
    EXPECT_EQ(clean.out + clean.err, "") << "the sample kitchen is clean";

    {
        // The braces close this connection before the next command opens the file. The update
        // takes the price from the item on the first ingredient line of the kitchen, the chicken
        // bones.
        pantrio::Database db = pantrio::Database::open(root() + "/Data/Pantrio.mdb");
        db.exec("UPDATE Inventory SET Price = NULL WHERE ID_Inventory = (SELECT Inventory_ID FROM FoodCost "
                "ORDER BY ID_FoodCost LIMIT 1)");
    }
    const CliRun found = cli({"check", root()});
    EXPECT_EQ(found.status, 3) << "something to report, told apart from arguments not understood";
    // The bones of the stock lose their price: the stock's cost is incomplete, and so is the soup's,
    // made with the stock priced from that recipe.
    EXPECT_EQ(
        found.out.split('\n', Qt::SkipEmptyParts),
        QStringList({"Recipe \"Chicken Stock\", line \"Chicken bones\": the item has no price",
                     "Recipe \"Chicken Stock\" has an incomplete cost: 1 line has no price",
                     "Recipe \"Cream of Chicken Soup\" has an incomplete cost: 1 line is priced from an "
                     "incomplete recipe"}));
    EXPECT_EQ(found.err, "");

    // A value that is no number is a usage error, and so is a value left out; a kitchen that is
    // not there is a failure.
    EXPECT_EQ(cli({"check", root(), "--older-than", "soon"}).status, 2);
    EXPECT_EQ(cli({"check", root(), "--older-than"}).err,
              "pantrio-cli: --older-than needs a value; see pantrio-cli check --help\n");
    EXPECT_EQ(cli({"check", dir.filePath("nowhere")}).status, 1);
}

// Takes one list through preview, apply, repeat and a second purveyor. The order matters, as each
// step expects the price and the purveyor that the step before left behind. The list is separated
// by semicolons and writes decimal commas, so 0,42 has to be read as 0.42.
TEST_F(CliTest, APriceListIsPreviewedAndAppliedOnlyWhenAsked) {
    const QString list = dir.filePath("harbor list.csv");
    QFile file(list);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "Code;Article;Pack;Net\nS-101;Flour, all-purpose;pound;0,42\nS-999;Truffles\x1b[31m;ounce;12,50\n");
    file.close();
    // The purveyor is written in small letters here and has to be found all the same. In --map the
    // role stands on the left and the heading of the list on the right.
    const QStringList preview{"import-prices",
                              root(),
                              list,
                              "--purveyor",
                              "harbor produce co.",
                              "--map",
                              "stock=Code,price=Net,unit=Pack"};
    const CliRun looked = cli(preview);
    EXPECT_EQ(looked.status, 3) << looked.err.toStdString();
    EXPECT_EQ(looked.out,
              "line 2: Flour, all-purpose: $0.37 pound -> $0.42 pound (+13.5%)\n"
              "line 3: S-999: cannot be used: no item of the purveyor has the stock number \"S-999\"\n"
              "1 of 2 rows can be used; nothing applied.\n");
    // Mapped by name and not by stock number, the refused row is reported by its article, which
    // carries the control character into the message. There it has to appear spelled out, never as
    // the raw byte.
    const CliRun named = cli(QStringList{"import-prices", root(), list, "--purveyor", "Harbor Produce Co.",
                                         "--map", "name=Article,price=Net,unit=Pack"});
    EXPECT_TRUE(named.out.contains("line 3: Truffles\\x1b[31m: cannot be used"))
        << "a list's control characters reach the terminal escaped: " << named.out.toStdString();
    EXPECT_FALSE(named.out.contains(QChar(0x1b)));
    const QString before = cli({"costs", root()}).out;

    // A refused row does not hold back the others: the flour's price is written, and the status is
    // still 3 because of the truffles.
    const CliRun applied = cli(preview + QStringList{"--apply"});
    EXPECT_EQ(applied.status, 3);
    EXPECT_TRUE(applied.out.endsWith("1 of 2 rows can be used; 1 price applied.\n"))
        << applied.out.toStdString();
    EXPECT_NE(cli({"costs", root()}).out, before) << "the recipes with flour cost more";
    const CliRun again = cli({"import-prices", root(), list, "--purveyor", "Harbor Produce Co."});
    EXPECT_TRUE(again.out.startsWith("line 2: Flour, all-purpose: $0.42 pound unchanged\n"))
        << "the columns chosen are remembered for the purveyor: " << again.out.toStdString();

    // The flour is the produce company's: the dairy's list moves it only when told.
    const QStringList dairy{"import-prices",
                            root(),
                            list,
                            "--purveyor",
                            "Valley Dairy",
                            "--map",
                            "name=Article,price=Net,unit=Pack"};
    // Even with --apply nothing is written here: the flour belongs to the other purveyor and the
    // truffles match no item, hence 0 of 2.
    const CliRun refused = cli(dairy + QStringList{"--apply"});
    EXPECT_EQ(refused.status, 3);
    EXPECT_TRUE(refused.out.startsWith("line 2: Flour, all-purpose: cannot be used: bought from Harbor "
                                       "Produce Co. (--take-over moves it)\n"))
        << refused.out.toStdString();
    EXPECT_TRUE(refused.out.endsWith("0 of 2 rows can be used; 0 prices applied.\n"))
        << refused.out.toStdString();
    // The price is already $0.42 from the earlier apply, which gives +0.0%. The row still does
    // something, since the item goes over to the other purveyor.
    const CliRun moved = cli(dairy + QStringList{"--take-over", "--apply"});
    EXPECT_TRUE(
        moved.out.startsWith("line 2: Flour, all-purpose: $0.42 pound -> $0.42 pound (+0.0%), moved from "
                             "Harbor Produce Co.\n"))
        << moved.out.toStdString();

    EXPECT_EQ(cli({"import-prices", root(), list, "--purveyor", "Nobody"}).err,
              "pantrio-cli: there is no purveyor named \"Nobody\"\n");
    const CliRun missing =
        cli({"import-prices", root(), dir.filePath("none.csv"), "--purveyor", "Valley Dairy"});
    // A list that cannot be read is a failure, 1. Leaving out the purveyor is wrong usage, 2, and
    // so is mapping cost, a role the command does not know.
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.contains(dir.filePath("none.csv"))) << missing.err.toStdString();
    EXPECT_EQ(cli({"import-prices", root(), list}).status, 2) << "a purveyor is needed";
    EXPECT_EQ(cli({"import-prices", root(), list, "--purveyor", "Valley Dairy", "--map", "cost=Net"}).status,
              2);
}

// A distributor's list as their web shop exports it: units in capitals, case prices and their packs.
TEST_F(CliTest, ADistributorsListPricesEachUnitFromItsCase) {
    // Each row states its pack in another way: 25 LB, none at all, 50# with the unit column empty,
    // 2/5 KG for two packs of 5 kg, and 12/1 BUNCH, which gives no weight.
    const QString list = dir.filePath("distributor.csv");
    QFile file(list);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Item #,Description,Pack Size,UOM,Price\n"
               "S-101,FLOUR AP,25 LB,CS,$21.00\n"
               "S-102,SUGAR GRAN,,LB,$0.70\n"
               "S-104,ONION YELLOW,50#,,$40.00\n"
               "S-105,CARROT,CS 2/5 KG,CS,$12.00\n"
               "S-106,THYME,12/1 BUNCH,CS,$18.00\n");
    file.close();
    const QStringList import{"import-prices", root(), list, "--purveyor", "Harbor Produce Co."};
    // Flour at more than twice its price is more likely a misread unit than a real change.
    const CliRun looked = cli(import);
    EXPECT_TRUE(
        looked.out.startsWith("line 2: Flour, all-purpose: cannot be used: a change of +127.0%: check "
                              "the unit (--accept-large-changes applies it)\n"))
        << looked.out.toStdString();
    // Sugar, onions and carrots pass. Flour is held back by the size of its change and thyme by
    // its unit; the carrots' fall of 31.1% is still within the limit.
    EXPECT_TRUE(looked.out.endsWith("3 of 5 rows can be used; nothing applied.\n"))
        << looked.out.toStdString();

    // What it would do, looked at before it is done.
    const QString before = cli({"costs", root()}).out;
    // --impact works out what the new prices would do to recipes and menus without writing them,
    // which the comparison with before confirms further down. The status is 3 because the thyme
    // stays unusable even when large changes are accepted.
    const CliRun weighed =
        cli(import + QStringList{"--accept-large-changes", "--impact", "--format", "json"});
    EXPECT_EQ(weighed.status, 3) << weighed.err.toStdString();
    const QJsonObject impact = QJsonDocument::fromJson(weighed.out.toUtf8()).object();
    const QJsonArray recipes = impact.value("recipes").toArray();
    ASSERT_FALSE(recipes.isEmpty()) << weighed.out.toStdString();
    EXPECT_NE(recipes[0].toObject().value("batch_total_before").toDouble(),
              recipes[0].toObject().value("batch_total_after").toDouble())
        << "a recipe listed is one whose cost moves";
    EXPECT_TRUE(impact.value("menus").isArray());
    const CliRun told = cli(import + QStringList{"--accept-large-changes", "--impact"});
    EXPECT_TRUE(told.out.startsWith("recipe ")) << told.out.toStdString();
    EXPECT_TRUE(told.out.contains("The price list changes the cost of")) << told.out.toStdString();
    EXPECT_EQ(cli({"costs", root()}).out, before) << "nothing was written";
    // --impact only looks and --apply writes, so the two together are refused. --format json is
    // refused as well when --impact is not there.
    EXPECT_EQ(cli(import + QStringList{"--impact", "--apply"}).status, 2);
    EXPECT_EQ(cli(import + QStringList{"--format", "json"}).status, 2);

    // A case price is divided by its pack: $21.00 / 25 is $0.84 a pound, and $40.00 / 50 is $0.80.
    // The carrots come as 2 x 5 kg, so $12.00 / 10 is $1.20 a kilogram. That is about $0.544 a
    // pound, 31.1% below $0.79, and the 10 pounds on hand become 4.535924 kilograms.
    const CliRun applied = cli(import + QStringList{"--accept-large-changes", "--apply"});
    EXPECT_EQ(applied.status, 3) << applied.err.toStdString();
    EXPECT_EQ(
        applied.out,
        "line 2: Flour, all-purpose: $0.37 pound -> $0.84 pound ($21.00 a case of 25 LB) (+127.0%)\n"
        "line 3: Sugar, granulated: $0.65 pound -> $0.70 pound (+7.7%)\n"
        "line 4: Yellow onions: $0.89 pound -> $0.80 pound ($40.00 a case of 50#) (-10.1%)\n"
        "line 5: Carrots: $0.79 pound -> $1.20 kilogram ($12.00 a case of CS 2/5 KG) (-31.1%), the count "
        "of 10 pound becomes 4.535924 kilogram\n"
        "line 6: Thyme, fresh: cannot be used: \"BUNCH\" of the pack \"12/1 BUNCH\" is not a unit of "
        "the item's factor \"Weight\"\n"
        "4 of 5 rows can be used; 4 prices applied.\n");
    EXPECT_EQ(
        cli({"import-prices", root(), list, "--purveyor", "Harbor Produce Co.", "--map", "cost=Pack Size"})
            .status,
        2);
}

// A broadline distributor's order guide counts a case's pack apart from the size of each and dates
// by the last invoice; a meat list prices "per" a unit, and a unit of its own is read as the command
// line maps it.
TEST_F(CliTest, AnOrderGuideAndAMeatListAreReadAsTheyCome) {
    const QString guide =
        written("guide.csv", "Item Description,Pack,Size,Unit,Case Price,Last Invoice Date\n"
                             "HEAVY CREAM,4,1 GAL,CS,$38.00,12/28/2026\n");
    // Four packs of one gallon make 4 gallons, so $38.00 / 4 is $9.50 a gallon. The change is
    // worked out in the old unit: $9.50 / 4 is $2.375 a quart, 42.1% below $4.10. The 6 quarts on
    // hand become 1.5 gallons.
    const CliRun cream = cli(
        {"import-prices", root(), guide, "--purveyor", "Valley Dairy", "--accept-large-changes", "--apply"});
    EXPECT_EQ(cream.out,
              "line 2: Heavy cream: $4.10 quart -> $9.50 gallon ($38.00 a case of 4/1 GAL) (-42.1%), the "
              "count of 6 quart becomes 1.5 gallon\n"
              "1 of 1 row can be used; 1 price applied.\n")
        << cream.err.toStdString();
    pantrio::Database db = kitchen();
    // Reads the stored column itself, to see that the invoice date of the list was kept and that
    // 12/28/2026 was turned into ISO form.
    pantrio::Statement dated = db.prepare("SELECT PriceDate FROM Inventory WHERE Name = 'Heavy cream'");
    ASSERT_TRUE(dated.step());
    EXPECT_EQ(dated.text(0), "2026-12-28");

    const QString meat =
        written("meat.csv", "Product,Price,Per\nChicken breast,4.25,LB\nChicken bones,1.30,BX\n");
    // The list is read three times and never applied, so each reading starts from the same prices.
    const QStringList import{"import-prices", root(), meat, "--purveyor", "Northwest Meats"};
    EXPECT_EQ(cli(import).out,
              "line 2: Chicken breast: $3.99 pound -> $4.25 pound (+6.5%)\n"
              "line 3: Chicken bones: cannot be used: the unit \"BX\" is unknown to the kitchen "
              "(--unit \"BX=UNIT\" reads it as a unit of the kitchen's)\n"
              "1 of 2 rows can be used; nothing applied.\n");
    EXPECT_TRUE(cli(import + QStringList{"--unit", "BX=LB"})
                    .out.startsWith("line 2: Chicken breast: $3.99 pound -> $4.25 pound (+6.5%)\n"
                                    "line 3: Chicken bones: $1.25 pound -> $1.30 pound (+4.0%)\n"));
    // The right side of --unit has to be a unit or an alias the kitchen knows. LB is one and crate
    // is not; that is a mistake in the arguments, 2, and not a refused row, which would give 3.
    const CliRun unknown = cli(import + QStringList{"--unit", "BX=crate"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.err, "pantrio-cli: --unit BX=crate: \"crate\" is no unit or alias of the kitchen; see "
                           "pantrio-cli import-prices --help\n");
}

// The sample's own purveyor remembers every column of its weekly list: a case is priced by its pack
// and a row dated by its date, not today.
TEST_F(CliTest, TheSamplePurveyorsOwnListIsReadWithEveryColumn) {
    const QString list = written("harbor.csv", "Item #,Description,Pack Size,UOM,Unit Price,Price Date\n"
                                               "S-102,SUGAR GRAN,50 LB,CS,$34.00,01/04/2027\n");
    // The list's one row can be used, so the status is 0. $34.00 / 50 is $0.68 a pound, and 0.03 /
    // 0.65 is 4.6%.
    const CliRun read = cli({"import-prices", root(), list, "--purveyor", "Harbor Produce Co.", "--apply"});
    EXPECT_EQ(read.status, 0) << read.out.toStdString() << read.err.toStdString();
    EXPECT_EQ(read.out,
              "line 2: Sugar, granulated: $0.65 pound -> $0.68 pound ($34.00 a case of 50 LB) (+4.6%)\n"
              "1 of 1 row can be used; 1 price applied.\n");
    pantrio::Database db = kitchen();
    pantrio::Statement dated = db.prepare("SELECT PriceDate FROM Inventory WHERE Name = 'Sugar, granulated'");
    ASSERT_TRUE(dated.step());
    // The list's 01/04/2027 is read month first: January 4, not April 1.
    EXPECT_EQ(dated.text(0), "2027-01-04");
}

// The count on hand is kept in the price unit: a list that prices thyme by the pound, where it was
// priced by the ounce, says so and converts the count with the unit.
TEST_F(CliTest, APriceListThatChangesTheUnitConvertsTheCountOnHand) {
    const QString list =
        written("thyme.csv",
                "Item #,Description,UOM,Unit Price,Price Date\nS-106,\"THYME, FRESH\",LB,18.00,01/04/2027\n");
    const QStringList import{"import-prices",         root(), list, "--purveyor", "Harbor Produce Co.",
                             "--accept-large-changes"};
    // $18.00 / 16 is $1.125 an ounce, 55% below $2.50, and 4 ounces are 4 / 16 = 0.25 pound. The
    // preview and the apply must both print this line, so what is promised is what is done.
    const QString told = "line 2: Thyme, fresh: $2.50 ounce -> $18.00 pound (-55.0%), the count of 4 ounce "
                         "becomes 0.25 pound\n";
    EXPECT_EQ(cli(import).out, told + "1 of 1 row can be used; nothing applied.\n");
    const CliRun applied = cli(import + QStringList{"--apply"});
    EXPECT_EQ(applied.status, 0) << applied.err.toStdString();
    EXPECT_EQ(applied.out, told + "1 of 1 row can be used; 1 price applied.\n");

    pantrio::Database db = kitchen();
    // The item holds its unit as a key into Conversion, so the count and its unit are read
    // together. If the unit changed without the count, 4 ounces would have become 4 pounds.
    pantrio::Statement thyme = db.prepare("SELECT Count, Conversion.Unit FROM Inventory JOIN Conversion ON "
                                          "ID_Conversion = Conversion_ID WHERE Name = 'Thyme, fresh'");
    ASSERT_TRUE(thyme.step());
    EXPECT_DOUBLE_EQ(thyme.real(0), 0.25);
    EXPECT_EQ(thyme.text(1), "pound");
}

// A device or a huge file is no sheet: refused once it passes the bound, never read until memory
// runs out.
TEST_F(CliTest, ASheetLargerThanAnyKitchensIsRefusedUnread) {
    if (!QFile::exists("/dev/zero"))
        GTEST_SKIP() << "no /dev/zero here";
    // /dev/zero never ends, so a reader without a bound would not finish by itself, and cli()
    // would give up after 60 seconds with -1. import-count gets its --date because without one it
    // would stop at its arguments with 2 and never open the file.
    for (const char* verb : {"import-sales", "import-count", "import-purchases", "import-item-facts"}) {
        QStringList args{verb, root(), "/dev/zero"};
        if (QByteArray(verb) == "import-count")
            args << "--date"
                 << "2026-12-07";
        const CliRun run = cli(args);
        EXPECT_EQ(run.status, 1) << verb;
        EXPECT_EQ(run.err,
                  "pantrio-cli: The file /dev/zero is larger than 64 MB, more than any sheet a kitchen "
                  "reads.\n")
            << verb;
    }
    EXPECT_EQ(cli({"import-prices", root(), "/dev/zero", "--purveyor", "Valley Dairy"}).status, 1);
}

// On Linux every write to /dev/full fails for lack of space. Sending standard output there shows
// whether a command notices that its result was lost.
TEST_F(CliTest, AnOutputThatCannotBeWrittenIsAFailure) {
    if (!QFile::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    // Gets any waiting recalculation out of the way. Otherwise the next run might do it, and its
    // message could then be the longer one expected further down.
    ASSERT_EQ(cli({"costs", root()}).status, 0) << "recalculated once, as the kitchen asks when new";
    const CliRun plain = cli({"costs", root()}, "/dev/full");
    EXPECT_EQ(plain.status, 1);
    EXPECT_EQ(plain.err, "pantrio-cli: the costs could not be written: No space left on device\n");

    // Here the kitchen has changed although the figures were lost, and the message has to tell
    // both.
    const CliRun recalculated = cli({"costs", root(), "--format", "json", "--recalc"}, "/dev/full");
    EXPECT_EQ(recalculated.status, 1);
    EXPECT_EQ(recalculated.err, "pantrio-cli: the kitchen was recalculated, but the costs could not be "
                                "written: No space left on device\n");

    // Only the report of init is lost. The kitchen it laid out stays, which is why the status is a
    // failure and the database is there all the same.
    QTemporaryDir other;
    const CliRun init = cli({"init", other.filePath("k")}, "/dev/full");
    EXPECT_EQ(init.status, 1) << "the report of success did not reach anyone";
    EXPECT_TRUE(QFile::exists(other.filePath("k/Data/Pantrio.mdb")));
}

// An output named that is no regular file is written where it is: a FIFO stays a FIFO and its reader
// gets the export.
TEST_F(CliTest, AnOutputThatIsNoRegularFileIsWrittenInPlace) {
    const QString expected = cli({"costs", root()}).out;
    const QByteArray fifo = QFile::encodeName(dir.filePath("costs.fifo"));
    ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
    // Opened before the command starts and without blocking. A plain open of a FIFO waits for the
    // other side, so the test would hang here, and without a reader the command would hang on its
    // own open for writing.
    const int reader = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    QProcess process;
    process.start(PANTRIO_CLI, {"costs", root(), "--output", QString::fromUtf8(fifo)});
    QByteArray received;
    char piece[4096];
    // Until the command is done and the pipe drained; before it opens the pipe there is nothing to read.
    for (bool done = false; !done;) {
        // done is settled before the pipe is read, so one more read follows the command's end and
        // its last bytes are not missed. The state is asked first because waitForFinished()
        // returns false for a process that is no longer running, which alone would loop forever.
        // Reading between the waits also keeps the command from blocking on a full pipe.
        done = process.state() == QProcess::NotRunning || process.waitForFinished(20);
        // read() gives 0 when no writer has the pipe open and -1 when one has but nothing is
        // waiting; either ends this inner loop.
        for (ssize_t got; (got = ::read(reader, piece, sizeof piece)) > 0;)
            received.append(piece, got);
    }
    ::close(reader);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(received), expected);
    // The path is looked at once more after the run: a command that wrote a new file and renamed
    // it over the path would have left a regular file here.
    struct stat info {};
    ASSERT_EQ(::stat(fifo.constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "not replaced by a regular file";
}

// A change waiting for a recalculation is exported as the Costing tab would show it, recalculated.
TEST_F(CliTest, CostsAreThoseTheWindowsShow) {
    const QString before = cli({"costs", root()}).out;
    {
        // Triples the price of each ingredient of the stock directly in the database, then marks
        // the kitchen as needing a recalculation, which the SQL alone is not relied on to do. The
        // block closes the file before costs runs.
        pantrio::Database db = kitchen();
        db.exec("UPDATE Inventory SET Price = Price * 3 WHERE ID_Inventory IN (SELECT Inventory_ID FROM "
                "FoodCost WHERE Recipe_ID = (SELECT ID_Recipe FROM Recipe WHERE Name = 'Chicken Stock'))");
        pantrio::RecipePricedItems::markStale(db);
    }
    const QString after = cli({"costs", root()}).out;
    EXPECT_NE(after, before);
    // The run before has already recalculated on finding the mark, so asking for it outright
    // changes nothing more.
    EXPECT_EQ(cli({"costs", root(), "--recalc"}).out, after) << "already recalculated";
}

TEST_F(CliTest, EveryCommandFollowsTheConventionsOfItsPlatform) {
    // Both spellings of help have to work with no other argument given. The text goes to standard
    // output with status 0, because help that was asked for is not an error.
    for (const char* verb : {"init", "costs", "menu-cost", "allergens", "check", "import-prices", "report",
                             "compact", "migrate"})
        for (const char* help : {"--help", "-h"}) {
            const CliRun run = cli({verb, help});
            EXPECT_EQ(run.status, 0) << verb << help;
            EXPECT_TRUE(run.out.startsWith(QString("Usage: pantrio-cli ") + verb)) << run.out.toStdString();
            EXPECT_TRUE(run.out.contains("Exit status: 0 ")) << verb;
            EXPECT_EQ(run.err, "") << verb;
        }
    // init takes a folder as its argument. Had it read --help as one, that folder would now stand
    // in the current directory, which the command inherits from the test.
    EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath("--help"))) << "init --help lays out nothing";
    const CliRun help = cli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.contains("3 done with something to report")) << help.out.toStdString();
    const CliRun version = cli({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(QRegularExpression("^pantrio-cli \\d+\\.\\d+\\.\\d+\n$").match(version.out).hasMatch())
        << version.out.toStdString();

    // Each entry is a command line with one mistake and the message it should bring. The loop puts
    // the program's name in front and a line end behind, and expects status 2 with nothing on
    // standard output.
    const struct {
        QStringList args;
        QString err;
    } refused[] = {
        {{"costs", root(), "--formt", "json"}, "unknown option --formt; see pantrio-cli costs --help"},
        {{"costs", root(), "--format=pdf"},
         "--format takes csv, json or xlsx, not \"pdf\"; see pantrio-cli costs --help"},
        {{"costs"}, "DIR is missing; see pantrio-cli costs --help"},
        {{"costs", root(), "extra"}, "unexpected argument extra; see pantrio-cli costs --help"},
        {{"compact", root(), "--recalc=yes"}, "unknown option --recalc; see pantrio-cli compact --help"},
        {{"bake", root()}, "unknown command bake; see pantrio-cli --help"},
        {{"report", root(), "wine-list", "--pdf", "x.pdf", "--menu", "Lunch"},
         "the report wine-list takes no --menu; see pantrio-cli report --help"},
        {{"migrate", root(), "--to", "host=office dbname=kitchen password=secret"},
         "The connection holds a password, which is not kept in the settings: put it in the password file "
         "(~/.pgpass) or a service file instead; see pantrio-cli migrate --help"},
    };
    for (const auto& r : refused) {
        const CliRun run = cli(r.args);
        EXPECT_EQ(run.status, 2) << r.args.join(' ').toStdString();
        EXPECT_EQ(run.err, "pantrio-cli: " + r.err + "\n");
        EXPECT_EQ(run.out, "");
    }
    const CliRun json = cli({"costs", root(), "--format=json"});
    EXPECT_EQ(json.status, 0);
    EXPECT_TRUE(QJsonDocument::fromJson(json.out.toUtf8()).isArray()) << "--option=value as --option value";
}

// The number in a scratch folder's name is that of the process that made it, and it decides
// whether init may remove the folder. Two are planted: one with a number no process has, and one
// with the number of this test, which is certainly running.
TEST_F(CliTest, InitRemovesTheScratchOfARunThatWasKilled) {
    QTemporaryDir other;
    const QString target = other.filePath("k");
    // Left by a run whose process is gone (no process has so large a number), and by one at work.
    const QString abandoned = target + "/.pantrio-init-999999999-a1b2c3";
    const QString busy =
        target + "/.pantrio-init-" + QString::number(QCoreApplication::applicationPid()) + "-d4e5f6";
    for (const QString& scratch : {abandoned, busy}) {
        // Each folder gets an empty database file, as an interrupted run might leave it. This also
        // means that the target folder exists already, which init has to accept.
        ASSERT_TRUE(QDir().mkpath(scratch + "/Data"));
        QFile half(scratch + "/Data/Pantrio.mdb");
        ASSERT_TRUE(half.open(QIODevice::WriteOnly));
    }
    const CliRun init = cli({"init", target});
    ASSERT_EQ(init.status, 0) << init.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(abandoned));
    EXPECT_TRUE(QFileInfo::exists(busy)) << "a run still at work keeps its scratch";
    // The scratch name begins with a dot, so it is listed only because of QDir::Hidden. The
    // complete listing is compared, which also shows that init left no scratch of its own.
    EXPECT_EQ(QDir(target).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({QFileInfo(busy).fileName(), "Data", "Options.mdb"}));
}

// The text of a PDF as a reader's copy-and-paste sees it, line by line with the spaces squeezed.
QStringList pdfLines(const QString& path) {
    // With -layout, pdftotext keeps together what stands on one line of the page, and the dash
    // sends the text to standard output. simplified() then makes each gap between columns a single
    // space, so the expected lines need not know the column widths.
    QProcess text;
    text.start("pdftotext", {"-layout", path, "-"});
    // Gives back a line that says what went wrong and not an empty list, so the comparison that
    // fails shows the cause. The wait also fails at once when pdftotext is not installed.
    if (!text.waitForFinished(20000))
        return {"pdftotext did not finish"};
    QStringList lines;
    for (const QString& line : QString::fromUtf8(text.readAllStandardOutput()).split('\n'))
        if (!line.trimmed().isEmpty())
            lines << line.simplified();
    return lines;
}

TEST_F(CliTest, ReportsArePdfFilesWhoseTextHoldsTheirLines) {
    // Each entry holds a report's arguments and some of the lines it must print. The figures hang
    // together: 0.75 of a soup at $0.96 is $0.72, 8 pounds of butter at $3.20 are $25.60, and a
    // cost of $3.62 on a $45.00 menu is 8.04%.
    const struct {
        QStringList args;
        QStringList expected; // lines the text must hold, in this order
    } reports[] = {
        {{"recipe", "--name", "crème brûlée", "--food-cost", "in-place"},
         {"Crème Brûlée", "Itemized Ingredients:", "1 quart Heavy cream $4.10 quart $4.10",
          "TotalCost: $6.33", "ServingCost: $0.79", "FoodCost: 9.88%"}},
        {{"recipe", "--name", "Roast Chicken Breast", "--nutrition"},
         {"Allergens: Milk",
          "Nutrition: Per each: 442 kcal, fat 26.9 g (saturates 9.8 g), carbohydrate 0.18 g (sugars 0.02 g), "
          "protein 47.5 g,",
          "salt 2.1 g"}},
        {{"recipes-toc", "--sort", "chapter"},
         {"Table of Contents", "Crème Brûlée Desserts", "Roast Chicken Breast Entrees",
          "Cream of Chicken Soup Soups", "Chicken Stock Stocks and Sauces", "Page 1 of 1"}},
        {{"recipes", "--chapter", "SOUPS"}, {"Cream of Chicken Soup", "Page 1 of 1"}},
        {{"inventory-list"}, {"Inventory List", "8 pound Butter, unsalted @ $3.20 pound $25.60 Walk-in"}},
        {{"menu-banquet", "--menu", "Autumn Tasting Menu"},
         {"Menu Detail - Banquet / Prix Fixe Autumn Tasting Menu",
          "Cream of Chicken Soup 0.75 each $0.96 per each $0.72 19.81%",
          "Selling price: $45.00 Total Production cost: $3.62 Food cost: 8.04%", "1 of 1"}},
        {{"allergens-by-dish", "--menu", "Autumn Tasting Menu"},
         {"Allergens by Dish", "Autumn Tasting Menu", "Cream of Chicken Soup X X X", "Crème Brûlée X X"}},
    };
    const QString pdf = dir.filePath("report.pdf");
    for (const auto& report : reports) {
        const CliRun run = cli(QStringList{"report", root()} + report.args + QStringList{"--pdf", pdf});
        ASSERT_EQ(run.status, 0) << report.args.join(' ').toStdString() << run.err.toStdString();
        EXPECT_EQ(run.err, "");
        const QStringList lines = pdfLines(pdf);
        // The search for each line starts where the last one was found, which is what checks the
        // order; other lines may stand between. A missing line gives -1, which is set back to 0 so
        // that the rest are still looked for and reported on their own.
        qsizetype at = 0;
        for (const QString& expected : report.expected) {
            // The page footer begins with the moment of printing.
            at = lines.indexOf(QRegularExpression("^(Printed \\S+ \\S+ [AP]M )?" +
                                                  QRegularExpression::escape(expected) + "$"),
                               at);
            EXPECT_GE(at, 0) << expected.toStdString() << " in\n" << lines.join('\n').toStdString();
            at = std::max<qsizetype>(at, 0);
        }
    }
    const QStringList chapter = pdfLines(pdf);
    EXPECT_FALSE(chapter.contains("Chicken Stock")) << "only the chapter asked for";
}

TEST_F(CliTest, AllergensOfEveryRecipeOrEveryDishOfAMenu) {
    // The recipes come in the order of their names and not of their keys, so 4 stands before 3.
    // Several allergens share one column, separated by semicolons, which leaves the comma to
    // separate columns.
    const CliRun csv = cli({"allergens", root()});
    EXPECT_EQ(csv.status, 0) << csv.err.toStdString();
    EXPECT_EQ(csv.out, "recipe_key,recipe,allergens\n"
                       "1,Chicken Stock,Celery\n"
                       "2,Cream of Chicken Soup,Cereals containing gluten;Milk;Celery\n"
                       "4,Crème Brûlée,Eggs;Milk\n"
                       "3,Roast Chicken Breast,Milk\n");

    const CliRun json = cli({"allergens", root(), "--menu", "Autumn Tasting Menu", "--format", "json"});
    EXPECT_EQ(json.status, 0) << json.err.toStdString();
    const QJsonArray dishes = QJsonDocument::fromJson(json.out.toUtf8()).array();
    ASSERT_EQ(dishes.size(), 3) << json.out.toStdString();
    const QJsonObject soup = dishes[0].toObject();
    // QJsonObject::keys() returns the names sorted. So this check tells that no key is missing or
    // extra, but not how they were written; that is checked on the raw text further down.
    EXPECT_EQ(soup.keys(), QStringList({"allergens", "menu", "recipe", "recipe_key"}));
    EXPECT_EQ(soup["recipe"].toString(), "Cream of Chicken Soup");
    EXPECT_EQ(soup["recipe_key"].toInt(), 2);
    EXPECT_EQ(soup["menu"].toString(), "Autumn Tasting Menu");
    EXPECT_EQ(soup["allergens"].toArray(), QJsonArray({"Cereals containing gluten", "Milk", "Celery"}));
    EXPECT_TRUE(json.out.startsWith("[\n{\"recipe_key\": 2, \"recipe\": ")) << "keys in their order";

    const CliRun noMenu = cli({"allergens", root(), "--menu", "Summer Grill"});
    EXPECT_EQ(noMenu.status, 1);
    EXPECT_EQ(noMenu.err, "pantrio-cli: there is no menu named \"Summer Grill\"\n");

    // The printed grid, laid out by the program beside this one.
    const QString pdf = dir.filePath("grid.pdf");
    const CliRun grid = cli({"allergens", root(), "--format=pdf", "--output", pdf});
    EXPECT_EQ(grid.status, 0) << grid.err.toStdString();
    // value(0) gives an empty string when the list is empty, so a PDF without text fails the
    // comparison and does not stop the test program.
    EXPECT_EQ(pdfLines(pdf).value(0), "Allergens by Dish");
    EXPECT_EQ(cli({"allergens", root(), "--format", "pdf"}).status, 2) << "a PDF needs a file";
}

// Every command finds a record named on its line the one way: in any case, accents and all, and
// never one of two of the same name.
TEST_F(CliTest, ARecordNamedInAnotherCaseIsFoundByEveryCommand) {
    // The connection is a temporary that closes at the end of this statement, before a command
    // opens the file. The new name has accented letters, so a comparison that folds only the case
    // of ASCII letters would not find it.
    kitchen().exec("UPDATE Menu SET Name = 'Crème Brûlée Menu' WHERE Name = 'Autumn Tasting Menu'");
    const QString pdf = dir.filePath("grid.pdf");
    const CliRun grid =
        cli({"allergens", root(), "--menu", "CRÈME BRÛLÉE MENU", "--format", "pdf", "--output", pdf});
    EXPECT_EQ(grid.status, 0) << grid.err.toStdString();
    EXPECT_EQ(pdfLines(pdf).mid(0, 2), QStringList({"Allergens by Dish", "Crème Brûlée Menu"}));
    EXPECT_EQ(cli({"allergens", root(), "--menu", "CRÈME BRÛLÉE MENU"}).out.count('\n'), 4)
        << "the heading and the menu's three dishes";
    EXPECT_EQ(
        cli({"report", root(), "allergens-by-dish", "--menu", "crème brûlée menu", "--pdf", pdf}).status, 0);
    EXPECT_EQ(cli({"menu-cost", root(), "--menu", "CRÈME BRÛLÉE MENU"}).status, 0);

    {
        pantrio::Database db = kitchen();
        // The second menu differs from the first only in case, so no spelling can choose between
        // them. The command has to refuse and give both keys, not take whichever comes first.
        pantrio::insertRow(db, "Menu", {{"ID_Menu", 40}, {"Name", "crème brûlée menu"}});
    }
    const CliRun twice = cli({"allergens", root(), "--menu", "Crème Brûlée Menu"});
    EXPECT_EQ(twice.status, 1);
    EXPECT_EQ(twice.err, "pantrio-cli: 2 menus are named \"Crème Brûlée Menu\" (keys 1, 40): rename all but "
                         "one to name it\n");
}

TEST_F(CliTest, ItemFactsAreHeldAgainstTheKitchenAndWrittenOnlyWhenAsked) {
    const QString sheet = dir.filePath("facts.csv");
    QFile file(sheet);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // There is one row for each outcome: facts that can be used, an item the kitchen does not
    // hold, an allergen it does not list, and a yield outside 1 to 100. The celery row has a
    // usable yield of 70 and is still refused as a whole because of its allergen.
    file.write("name,yield_percent,allergens,energy_kcal,salt_g\n"
               "Yellow onions,90,,40,0.01\n"
               "Parsley,,,36,0.1\n"
               "Celery,70,Celery;Sulfites,,\n"
               "Carrots,0,,,\n");
    file.close();
    const CliRun preview = cli({"import-item-facts", root(), sheet});
    EXPECT_EQ(preview.status, 3);
    EXPECT_EQ(preview.out, "line 2: Yellow onions: yield 90%, nutrition\n"
                           "line 3: Parsley: not used: no one item has the name \"Parsley\"\n"
                           "line 4: Celery: not used: the kitchen lists no allergen \"Sulfites\"\n"
                           "line 5: Carrots: not used: yield_percent \"0\" is not a number from 1 to 100\n"
                           "1 of 4 rows can be used; nothing written (--apply writes them).\n");
    const QString before = cli({"costs", root()}).out;
    // The four rows take up the first four lines of output, so value(4) is the summary.
    EXPECT_EQ(cli({"import-item-facts", root(), sheet, "--apply"}).out.split('\n').value(4),
              "1 of 4 rows can be used; 1 item changed.");
    const QString after = cli({"costs", root()}).out;
    EXPECT_NE(after, before) << "the onions' yield moves the costs of the dishes made with them";
    // The same sheet again changes nothing, and writes nothing: no history, no stale costs.
    const auto historyRows = [&] {
        // Each call opens its own connection and closes it on return, so the count is current and
        // nothing stays open while a command runs. A count cannot be negative, so -1 marks a query
        // that gave no row.
        pantrio::Database db = kitchen();
        pantrio::Statement rows = db.prepare("SELECT count(*) FROM ChangeHistory");
        return rows.step() ? rows.integer(0) : -1;
    };
    const qint64 history = historyRows();
    // The row still counts as usable, but its facts are the ones already stored. So the summary
    // says 0 items, and the history must keep its length.
    EXPECT_EQ(cli({"import-item-facts", root(), sheet, "--apply"}).out.split('\n').value(4),
              "1 of 4 rows can be used; 0 items changed.");
    EXPECT_EQ(historyRows(), history);

    // The nutrition of a dish whose every line can be counted.
    const CliRun nutrition = cli({"nutrition", root(), "--name", "roast chicken breast", "--format", "json"});
    EXPECT_EQ(nutrition.status, 0) << nutrition.err.toStdString();
    const QJsonObject roast = QJsonDocument::fromJson(nutrition.out.toUtf8()).array().at(0).toObject();
    EXPECT_EQ(roast["recipe"].toString(), "Roast Chicken Breast");
    EXPECT_EQ(roast["yield_unit"].toString(), "each");
    EXPECT_EQ(roast["incomplete_lines"].toInt(), 0);
    // 2 lb of chicken at 172 kcal per 100 g, 2 tbsp of butter at 717, 0.1 oz of thyme at 101 and
    // salt, for 4 portions; the kitchen's pound of chicken is 1/2.2046226218 of its kilogram.
    const double expected =
        (2 * 453.59237 * 1.72 + 2.0 / 32 * 453.59237 * 7.17 + 0.1 / 16 * 453.59237 * 1.01) / 4;
    // The chicken gives about 1,560.4 kcal, the butter 203.3 and the thyme 2.9; divided by 4 that
    // is 441.6, which the printed recipe rounds to 442. Two tablespoons of butter are 2/32 of a
    // pound, and salt adds no energy.
    EXPECT_NEAR(roast["energy_kcal"].toDouble(), expected, 1e-6);
    EXPECT_TRUE(nutrition.out.startsWith("[\n  {\"recipe_key\": 3, \"recipe\": ")) << "keys in their order";
    EXPECT_EQ(cli({"nutrition", root(), "--name", "Toast"}).err,
              "pantrio-cli: there is no recipe named \"Toast\"\n");
}

TEST_F(CliTest, SalesAreHeldAgainstTheRecipesAndWrittenOnlyWhenAsked) {
    const QString export_ = dir.filePath("pos.csv");
    QFile file(export_);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The dish is given in three ways: 101 is the PLU of the soup, the second row has a recipe's
    // name, and 999 is neither.
    file.write("Business Date,Item,Sold,Net\n"
               "2026-12-07,101,20,150.00\n"
               "2026-12-07,Roast Chicken Breast,31,558\n"
               "2026-12-07,999,3,\n");
    file.close();
    const CliRun unmapped = cli({"import-sales", root(), export_});
    // The status is 1 and not 2 because the command line itself is in order; it is the file that
    // has no column the command recognises as the dish.
    EXPECT_EQ(unmapped.status, 1) << "no column is headed by the dish's role";
    EXPECT_EQ(unmapped.err, "pantrio-cli: no column of the sales holds the dish; name it with --map\n");
    const QStringList map{"--map", "date=Business Date,dish=Item,quantity=Sold,revenue=Net"};
    const CliRun preview = cli(QStringList{"import-sales", root(), export_} + map);
    EXPECT_EQ(preview.status, 3);
    EXPECT_EQ(preview.out, "line 2: 12/7/2026 Cream of Chicken Soup: 20 sold for $150.00\n"
                           "line 3: 12/7/2026 Roast Chicken Breast: 31 sold for $558.00\n"
                           "line 4: 999: not used: no recipe is named or has the PLU \"999\"\n"
                           "2 of 3 rows can be used; nothing written (--apply writes them).\n");
    // The row for 999 does not keep the other two from being written, and it is also why the
    // status stays 3 after a successful apply.
    const CliRun applied = cli(QStringList{"import-sales", root(), export_, "--apply"} + map);
    EXPECT_EQ(applied.status, 3);
    EXPECT_TRUE(
        applied.out.endsWith("2 of 3 rows can be used; 2 written, each day replacing what was kept of "
                             "its dishes.\n"))
        << applied.out.toStdString();
    // Comparing with the whole output of the first preview shows two things: the columns are found
    // without --map, and the rows read the same once they have been written.
    EXPECT_EQ(cli({"import-sales", root(), export_}).out, preview.out)
        << "the columns chosen are remembered for the next export";
    EXPECT_EQ(cli(QStringList{"import-sales", root(), export_, "--map", "plate=Item"}).status, 2);
}

TEST_F(CliTest, ACountSheetIsKeptAsTheCountOfItsDayOnlyWhenAsked) {
    const QString sheet = dir.filePath("count.csv");
    QFile file(sheet);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("name,count,unit\n\"Butter, unsalted\",16,tablespoon\nParsley,3,\n");
    file.close();
    // Leaving out the day is a usage error, and so is a word that is no date.
    EXPECT_EQ(cli({"import-count", root(), sheet}).status, 2) << "--date is needed";
    EXPECT_EQ(cli({"import-count", root(), sheet, "--date", "Monday"}).status, 2);
    // The day is accepted as 12/6/2026 here and as 2026-12-06 in the apply below, and both runs
    // report it in the first form.
    const CliRun preview = cli({"import-count", root(), sheet, "--date", "12/6/2026"});
    EXPECT_EQ(preview.status, 3);
    // The butter is counted in tablespoons and kept by the pound: at 32 tablespoons to the pound,
    // 16 are 0.5 pound.
    EXPECT_EQ(preview.out, "line 2: Butter, unsalted: 0.5 pound\n"
                           "line 3: Parsley: not used: no one item has the name \"Parsley\"\n"
                           "1 of 2 rows can be used; nothing written (--apply writes them as the count of "
                           "12/6/2026).\n");
    EXPECT_TRUE(cli({"import-count", root(), sheet, "--date", "2026-12-06", "--apply"})
                    .out.endsWith("1 of 2 rows can be used; 1 written as the count of 12/6/2026.\n"));

    const QString invoice = dir.filePath("invoice.csv");
    QFile delivery(invoice);
    ASSERT_TRUE(delivery.open(QIODevice::WriteOnly));
    // The name is quoted because it holds a comma. 36 pounds at $3.10 each make the $111.60
    // expected below.
    delivery.write("date,name,quantity,unit,price\n2026-12-07,\"Butter, unsalted\",36,pound,3.10\n");
    delivery.close();
    const CliRun received = cli({"import-purchases", root(), invoice, "--apply"});
    EXPECT_EQ(received.status, 0) << received.err.toStdString();
    EXPECT_EQ(received.out,
              "line 2: 12/7/2026 Butter, unsalted: 36 pound for $111.60\n"
              "1 of 1 row can be used; 1 written, each day replacing what was kept of its items.\n");
}

TEST_F(CliTest, TheVarianceOfTheSampleWeekIsWrittenWithItsKeys) {
    const CliRun json =
        cli({"variance", root(), "--from", "2026-11-22", "--to", "11/29/2026", "--format", "json"});
    ASSERT_EQ(json.status, 0) << json.err.toStdString();
    const QJsonObject week = QJsonDocument::fromJson(json.out.toUtf8()).object();
    EXPECT_EQ(week.keys(), QStringList({"actual_cost", "actual_food_cost", "dishes_without_yield", "from",
                                        "incomplete_lines", "items", "quantities_not_counted", "revenue",
                                        "theoretical_cost", "theoretical_food_cost", "to"}));
    EXPECT_TRUE(json.out.startsWith("{\"from\": \"2026-11-22\", \"to\": \"2026-11-29\", \"revenue\": "))
        << "in order";
    // 169 soups at $7.50, 216 roasts at $18.00 and 115 custards at $8.00.
    EXPECT_DOUBLE_EQ(week["revenue"].toDouble(), 6075.5);
    // The food cost is cost over revenue, as a fraction. The same division is done here again on
    // the numbers as printed, so the JSON has to carry enough digits for the two results to agree.
    EXPECT_DOUBLE_EQ(week["theoretical_food_cost"].toDouble(), week["theoretical_cost"].toDouble() / 6075.5);
    const QJsonObject first = week["items"].toArray().at(0).toObject();
    EXPECT_EQ(first.keys(), QStringList({"actual_usage", "closing", "item", "item_key", "opening", "received",
                                         "theoretical_usage", "unit", "variance", "variance_value"}));
    EXPECT_EQ(first["item"].toString(), "Chicken breast") << "the largest variance first";
    EXPECT_DOUBLE_EQ(first["received"].toDouble(), 100);
    // What was used is what the first count found, plus what came in, less what the last count
    // found. The check uses the figures of the output itself, so it holds whatever the sample's
    // counts are.
    EXPECT_DOUBLE_EQ(first["actual_usage"].toDouble(), first["opening"].toDouble() +
                                                           first["received"].toDouble() -
                                                           first["closing"].toDouble());
    EXPECT_TRUE(
        cli({"variance", root(), "--from", "2026-11-22", "--to", "2026-11-29", "--format", "csv"})
            .out.startsWith("item_key,item,unit,opening,received,closing,actual_usage,theoretical_usage,"
                            "variance,variance_value\n"));
    const CliRun noCount = cli({"variance", root(), "--from", "2026-11-23", "--to", "2026-11-29"});
    // A variance needs a closed count on its first day. The sample has one for November 22 but
    // none for the 23rd, so this is a failure, 1, while leaving out --from is a usage error, 2.
    EXPECT_EQ(noCount.status, 1);
    EXPECT_EQ(noCount.err, "pantrio-cli: no count was closed on 11/23/2026\n");
    EXPECT_EQ(cli({"variance", root(), "--to", "2026-11-29"}).status, 2);
    // As with costs, a workbook has to go to a file; the same line with --output added succeeds
    // below.
    EXPECT_EQ(
        cli({"variance", root(), "--from", "2026-11-22", "--to", "2026-11-29", "--format", "xlsx"}).status,
        2);
    const QString sheet = dir.filePath("week.xlsx");
    EXPECT_EQ(cli({"variance", root(), "--from", "2026-11-22", "--to", "2026-11-29", "--format", "xlsx",
                   "--output", sheet})
                  .status,
              0);
    // The size only tells that a workbook of some substance was written; its cells are not read
    // back here.
    EXPECT_GT(QFileInfo(sheet).size(), 1000);
}

TEST_F(CliTest, TheSampleMenusDishesAreEngineered) {
    const CliRun json = cli({"menu-engineering", root(), "--menu", "Autumn Tasting Menu", "--from",
                             "2026-11-23", "--to", "2026-11-29", "--format", "json"});
    ASSERT_EQ(json.status, 0) << json.err.toStdString();
    const QJsonArray dishes = QJsonDocument::fromJson(json.out.toUtf8()).array();
    ASSERT_EQ(dishes.size(), 3);
    EXPECT_TRUE(
        json.out.startsWith("[\n  {\"recipe_key\": 2, \"recipe\": \"Cream of Chicken Soup\", \"sold\": "))
        << "keys in their order";
    QStringList classes;
    // Joins the name and class of each dish so that one comparison covers the menu. Popular means
    // at least 70% of an even share, and a third of that is 23.33%. The soup has 169 of 500,
    // 33.8%, and is popular with a low margin; the roast has 43.2% and a high one; the custard has
    // 23.0%, just short, and a low margin.
    for (const QJsonValue& dish : dishes)
        classes << dish.toObject()["recipe"].toString() + " " + dish.toObject()["class"].toString();
    // 169, 216 and 115 sold of 500: popular from 23.33 %; margins against $10.73.
    EXPECT_EQ(classes, QStringList({"Cream of Chicken Soup plowhorse", "Roast Chicken Breast star",
                                    "Crème Brûlée dog"}));
    EXPECT_DOUBLE_EQ(dishes[1].toObject()["mix"].toDouble(), 0.432);
    // A period that ends before it begins is a usage error, though each date is valid by itself.
    EXPECT_EQ(cli({"menu-engineering", root(), "--menu", "Autumn Tasting Menu", "--from", "2026-11-29",
                   "--to", "2026-11-23"})
                  .status,
              2);
    EXPECT_EQ(cli({"menu-engineering", root(), "--menu", "Summer Grill", "--from", "2026-11-23", "--to",
                   "2026-11-29"})
                  .err,
              "pantrio-cli: there is no menu named \"Summer Grill\"\n");
}

// A price changed at a window marks the kitchen: a command that reports a cost recalculates first,
// so that the soup made with the stock costs the same whichever command runs first.
TEST_F(CliTest, EveryCostIsReportedFromCurrentPrices) {
    {
        // Triples the price of each ingredient of the recipe that the stock item is priced from,
        // then marks the kitchen. No other command runs before menu-engineering, so that one has
        // to do the recalculation itself.
        pantrio::Database db = pantrio::Database::open(root() + "/Data/Pantrio.mdb");
        db.exec(
            "UPDATE Inventory SET Price = Price * 3 WHERE ID_Inventory IN (SELECT Inventory_ID FROM "
            "FoodCost WHERE Recipe_ID = (SELECT recipecost FROM Inventory WHERE Name = 'Chicken stock'))");
        pantrio::RecipePricedItems::markStale(db);
    }
    const CliRun engineered = cli({"menu-engineering", root(), "--menu", "Autumn Tasting Menu", "--from",
                                   "2026-11-23", "--to", "2026-11-29", "--format", "json"});
    ASSERT_EQ(engineered.status, 0) << engineered.err.toStdString();
    // Both outputs are read at index 0. The ASSERTs on the name make sure that the same dish is
    // compared, even if the order of the dishes should change.
    const QJsonObject soup = QJsonDocument::fromJson(engineered.out.toUtf8()).array()[0].toObject();
    ASSERT_EQ(soup["recipe"].toString(), "Cream of Chicken Soup");
    const CliRun costed = cli({"menu-cost", root(), "--menu", "Autumn Tasting Menu", "--format", "json"});
    const QJsonObject line =
        QJsonDocument::fromJson(costed.out.toUtf8()).array()[0].toObject()["lines"].toArray()[0].toObject();
    ASSERT_EQ(line["recipe"].toString(), "Cream of Chicken Soup");
    // If only menu-cost had recalculated, the two figures would differ. If neither had, both would
    // still be the sample's $0.96, which the next check rules out.
    EXPECT_DOUBLE_EQ(soup["portion_cost"].toDouble(), line["carte_portion_cost"].toDouble());
    EXPECT_GT(soup["portion_cost"].toDouble(), 0.96) << "the stock costs three times as much";
}

TEST_F(CliTest, AReportThatCannotBeMadeSaysWhyAndWritesNothing) {
    const QString pdf = dir.filePath("report.pdf");
    const CliRun noMenu = cli({"report", root(), "menu-carte", "--menu", "Summer Grill", "--pdf", pdf});
    EXPECT_EQ(noMenu.status, 1);
    EXPECT_EQ(noMenu.err, "pantrio-cli: there is no menu named \"Summer Grill\"\n");
    const QString nowhere = dir.filePath("missing/report.pdf");
    const CliRun unwritable = cli({"report", root(), "wine-list", "--pdf", nowhere});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_EQ(unwritable.err, "pantrio-cli: Cannot write " + nowhere + ": No such file or directory\n");
    // An unknown sort, a menu report without a menu and a report without a file are wrong usage,
    // 2. None of the refused runs may leave anything at the path, which is checked once after all
    // of them.
    EXPECT_EQ(cli({"report", root(), "wine-list", "--sort", "vintage", "--pdf", pdf}).status, 2);
    EXPECT_EQ(cli({"report", root(), "menu-carte", "--pdf", pdf}).status, 2) << "which menu?";
    EXPECT_EQ(cli({"report", root(), "recipes"}).status, 2) << "no file named";
    EXPECT_FALSE(QFile::exists(pdf));
    const CliRun help = cli({"report", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.contains("menu-banquet --menu NAME")) << help.out.toStdString();

    // The verbs that lay out text are done by a program found beside pantrio-cli.
    const QString alone = dir.filePath("alone/pantrio-cli");
    // QFile::copy() keeps the permissions, so the copy can be run. It stands alone in its folder,
    // without pantrio-cli-documents, the program that lays out the reports.
    ASSERT_TRUE(QDir().mkpath(dir.filePath("alone")) && QFile::copy(PANTRIO_CLI, alone));
    const CliRun withoutIt = cli({"report", root(), "wine-list", "--pdf", pdf}, {}, alone);
    EXPECT_EQ(withoutIt.status, 1);
    EXPECT_EQ(withoutIt.err,
              "pantrio-cli: " + dir.filePath("alone/pantrio-cli-documents") +
                  " cannot be run, which the command report needs: No such file or directory\n");
    EXPECT_FALSE(QFile::exists(pdf));
}

// What the kitchen holds, row by row, as a checksum the same whatever the file's layout.
QString kitchenContents(const QString& path) {
    QProcess sqlite;
    // SQLite answers the integrity check with ok when it finds nothing wrong, and that comes first
    // in the text. The count, the total length and the sum of keys stand in for the notes
    // themselves: a note lost, cut short or given another key changes one of them. Error output is
    // added so that a database that cannot be read shows in the comparison.
    sqlite.start("sqlite3", {path, "PRAGMA integrity_check; SELECT count(*), sum(length(Note)), "
                                   "sum(ID_Note) FROM Notes; SELECT count(*) FROM Recipe;"});
    if (!sqlite.waitForFinished(30000))
        return "sqlite3 did not finish";
    return QString::fromUtf8(sqlite.readAllStandardOutput()) +
           QString::fromUtf8(sqlite.readAllStandardError());
}

// Compacts a bloated kitchen once to learn how long that takes, then kills further compactions
// after growing delays and compares the contents each time.
TEST_F(CliTest, CompactingKilledAtAnyPointLosesNothing) {
    if (QStandardPaths::findExecutable("sqlite3").isEmpty())
        GTEST_SKIP() << "no sqlite3 shell here";
    const QString kitchen = root() + "/Data/Pantrio.mdb";
    // 30,000 notes of which the ones `deleted` names go again, leaving free space behind.
    const auto addNotes = [&kitchen](const QString& deleted) {
        QProcess fill;
        fill.start("sqlite3",
                   {kitchen, "BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                             "WHERE i < 30000) INSERT INTO Notes (Note) SELECT printf('%0500d', i) "
                             "FROM n; DELETE FROM Notes WHERE " +
                                 deleted + "; COMMIT;"});
        return fill.waitForFinished(60000) && fill.exitCode() == 0;
    };
    // Two out of three notes are deleted again, so the file holds plenty of free space and
    // compacting it has to make it smaller.
    ASSERT_TRUE(addNotes("ID_Note % 3 <> 0"));
    const QString before = kitchenContents(kitchen);
    ASSERT_TRUE(before.startsWith("ok\n")) << before.toStdString();
    const qint64 size = QFileInfo(kitchen).size();

    QElapsedTimer whole;
    whole.start();
    QProcess probe;
    probe.start(PANTRIO_CLI, {"compact", root()});
    ASSERT_TRUE(probe.waitForFinished(60000));
    ASSERT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    // The floor of 20 ms keeps the delays below apart from each other when a compaction is very
    // quick: they then grow in steps of 2 ms and are not all 0.
    const qint64 took = std::max<qint64>(whole.elapsed(), 20);
    EXPECT_LT(QFileInfo(kitchen).size(), size);
    EXPECT_EQ(kitchenContents(kitchen), before);

    // Grow it again, then kill compactions at points spread over the time one takes.
    ASSERT_TRUE(addNotes("ID_Note > 30000 AND ID_Note % 3 <> 0"));
    const QString grown = kitchenContents(kitchen);
    // The delays run from nothing to a tenth over the measured time: for 200 ms they are 0, 20, 40
    // and so on up to 220 ms. The last ones may find the compaction finished, and the contents
    // have to be the same then too.
    for (int run = 0; run < 12; ++run) {
        QProcess compaction;
        compaction.start(PANTRIO_CLI, {"compact", root()});
        ASSERT_TRUE(compaction.waitForStarted());
        QThread::msleep(unsigned(took * run / 10));
        ::kill(pid_t(compaction.processId()), SIGKILL);
        // Waits for the killed process to be gone, so that it holds no lock on the file when the
        // contents are read.
        compaction.waitForFinished(10000);
        EXPECT_EQ(kitchenContents(kitchen), grown) << "killed after " << took * run / 10 << " ms";
    }
}

} // namespace

namespace {

// Every row of every table of a kitchen, in key order, as text.
QStringList everyRow(const QString& location) {
    pantrio::Database db = pantrio::Database::open(location);
    QStringList rows;
    // The tables come from the program's own schema, so one added there is compared without a
    // change here. Sorting by the first column makes the lists of two kitchens comparable row by
    // row, wherever the rows lie in their files.
    for (const pantrio::Schema::Table& table : pantrio::Schema::kitchenTables()) {
        if (table.isWorkTable)
            continue;
        pantrio::Statement all =
            db.prepare("SELECT " + table.columnList() + " FROM " + table.name + " ORDER BY 1");
        while (all.step()) {
            QStringList values{table.name};
            // A null gets a mark of its own. toString() would turn it into the same empty text as
            // an empty string, and a move that mixed up the two would go unnoticed.
            for (int c = 0; c < all.columnCount(); ++c)
                values << (all.isNull(c) ? "<null>" : all.value(c).toString());
            rows << values.join('|');
        }
    }
    return rows;
}

} // namespace

TEST_F(CliTest, AKitchenMovesToAServerAndBackWithEveryRowAndTheSameCosts) {
    const pantrio::ServerDatabase server;
    const QString chef = server.ownedByAKitchenRole();
    const QString options = root() + "/Options.mdb";
    // These commands run on the file first. Their output is kept and compared with what the same
    // commands print once the kitchen is on the server.
    const QStringList verbs[] = {{"costs"}, {"costs", "--format", "json"}, {"menu-cost"}, {"check"}};
    QStringList onFile;
    for (const QStringList& verb : verbs)
        onFile << cli(QStringList{verb[0], root()} + verb.mid(1)).out;

    const CliRun to = cli({"migrate", root(), "--to", chef});
    ASSERT_EQ(to.status, 0) << to.err.toStdString();
    EXPECT_TRUE(to.out.contains("\nFoodCost: 19 rows\n")) << to.out.toStdString();
    EXPECT_EQ(to.err, "");
    // A second move to the same server must not overwrite the kitchen that is there, even from the
    // folder it came from.
    const CliRun again = cli({"migrate", root(), "--to", server.connection()});
    EXPECT_EQ(again.status, 1);
    EXPECT_TRUE(again.err.contains("already holds a kitchen")) << again.err.toStdString();

    // From here on root() still names the same folder, but its options send the commands to the
    // server. The file under Data stays as it was and is what the returned kitchen is compared
    // with at the end.
    pantrio::OptionsRecord(options).setKitchenServer(chef);
    for (std::size_t v = 0; v < std::size(verbs); ++v)
        EXPECT_EQ(cli(QStringList{verbs[v][0], root()} + verbs[v].mid(1)).out, onFile[qsizetype(v)])
            << verbs[v].join(' ').toStdString() << " on the server";
    const CliRun vacuum = cli({"compact", root()});
    EXPECT_EQ(vacuum.status, 0) << vacuum.err.toStdString();
    EXPECT_EQ(vacuum.err, "") << "the kitchen's owner vacuums its tables without a word";
    EXPECT_TRUE(vacuum.out.startsWith("Vacuumed the kitchen on ")) << vacuum.out.toStdString();
    // New keys follow the copied ones.
    pantrio::Database onServer = pantrio::Database::open(server.connection());
    // The copied notes have keys up to 3. If the server's numbering started from its own
    // beginning, it would hand out a key that is already taken.
    EXPECT_GT(pantrio::insertRow(onServer, "Notes", {{"Note", "Order more shallots"}}), 3);

    const QString back = dir.filePath("back.mdb");
    const CliRun from = cli({"migrate", root(), "--from", server.connection(), "--output", back});
    ASSERT_EQ(from.status, 0) << from.err.toStdString();
    QStringList original = everyRow(dir.filePath("kitchen/Data/Pantrio.mdb"));
    // The note added on the server is the one difference expected. With key 4 it sorts behind the
    // last row of Notes, and the index found plus 1 is that place.
    original.insert(original.lastIndexOf(QRegularExpression("^Notes\\|.*")) + 1,
                    "Notes|4|<null>|Order more shallots|<null>");
    EXPECT_EQ(everyRow(back), original) << "file to server to file keeps every row with its key";
    EXPECT_EQ(cli({"migrate", root(), "--from", server.connection(), "--output", back}).status, 1)
        << "an existing file is never overwritten";
    // Neither the finished export nor the refused one may leave a partial file beside the target.
    EXPECT_FALSE(QFile::exists(back + ".part"));
    EXPECT_EQ(cli({"migrate", root(), "--to", dir.filePath("not-a-server")}).status, 2);
}

TEST_F(CliTest, TheHistoryOfAFileKitchenAndItsOptionsAndAFileWithoutRoles) {
    {
        // The changes are made by SQL on the database and not by a command, and the history has to
        // hold them all the same. The block closes the file before history reads it.
        pantrio::Database kitchen = pantrio::Database::open(dir.filePath("kitchen/Data/Pantrio.mdb"));
        kitchen.exec("UPDATE Inventory SET Price = 0.41 WHERE ID_Inventory = 1");
        kitchen.exec("UPDATE Recipe SET Name = 'Brown Stock' WHERE ID_Recipe = 1");
    }
    const CliRun json = cli({"history", root(), "--table", "inventory", "--key", "1", "--format", "json"});
    ASSERT_EQ(json.status, 0) << json.err.toStdString();
    const QJsonArray changes = QJsonDocument::fromJson(json.out.toUtf8()).array();
    // There is one entry although a second change was made: the recipe's new name is kept out by
    // --table. Inside the item's row only the field that changed is listed.
    ASSERT_EQ(changes.size(), 1) << json.out.toStdString();
    const QJsonObject change = changes[0].toObject();
    EXPECT_EQ(change["table"].toString(), "Inventory");
    EXPECT_EQ(change["key"].toInteger(), 1);
    EXPECT_EQ(change["field"].toString(), "Price");
    EXPECT_EQ(change["after"].toString(), "0.41");
    EXPECT_FALSE(change["who"].toString().isEmpty());

    const CliRun text = cli({"history", root(), "--since", "2026-01-01"});
    EXPECT_EQ(text.status, 0);
    // Without --table both changes are listed, one line each.
    EXPECT_EQ(text.out.count('\n'), 2) << text.out.toStdString();
    EXPECT_TRUE(text.out.startsWith(QDateTime::currentDateTimeUtc().date().toString(Qt::ISODate)))
        << "newest first, with its time in UTC: " << text.out.toStdString();
    EXPECT_TRUE(text.out.contains("Recipe 1  Name: \"Chicken Stock\" -> \"Brown Stock\""))
        << text.out.toStdString();

    // Each line is wrong in its own way: a table that history does not offer, a key without a
    // table, a key that is no number, a date that is none, then roles with no action, a grant
    // without a role, and two actions at once.
    for (const QStringList& wrong :
         {QStringList{"history", root(), "--table", "Notes"}, QStringList{"history", root(), "--key", "1"},
          QStringList{"history", root(), "--table", "Recipe", "--key", "one"},
          QStringList{"history", root(), "--since", "yesterday"}, QStringList{"roles", root()},
          QStringList{"roles", root(), "--grant", "anna"}, QStringList{"roles", root(), "--list", "--setup"}})
        EXPECT_EQ(cli(wrong).status, 2) << wrong.join(' ').toStdString();
    // The line itself is correct, so a kitchen in a file is a failure, 1, and not wrong usage.
    const CliRun roles = cli({"roles", root(), "--list"});
    EXPECT_EQ(roles.status, 1);
    EXPECT_TRUE(roles.err.contains("is a file, which has no roles")) << roles.err.toStdString();
}

TEST_F(CliTest, RolesAreSetUpGrantedAndListedOnAServerAndACookIsRefusedTheHistoryAndCosts) {
    const pantrio::ServerDatabase server;
    ASSERT_EQ(cli({"migrate", root(), "--to", server.connection()}).status, 0);
    const QString options = root() + "/Options.mdb";
    // The options decide which kitchen the commands open and under which login. They are set again
    // to the cook's connection near the end, and that alone is what gets the same commands
    // refused.
    pantrio::OptionsRecord(options).setKitchenServer(server.connection());
    const CliRun setup = cli({"roles", root(), "--setup"});
    ASSERT_EQ(setup.status, 0) << setup.err.toStdString();
    EXPECT_EQ(setup.err, "");
    const QString cook = server.loginNamed("cook"), chef = server.loginNamed("chef");
    const CliRun grant = cli({"roles", root(), "--grant", cook, "--role", "cook"});
    ASSERT_EQ(grant.status, 0) << grant.err.toStdString();
    EXPECT_TRUE(grant.out.contains(cook + " is a cook of the kitchen")) << grant.out.toStdString();
    ASSERT_EQ(cli({"roles", root(), "--grant", chef, "--role", "chef"}).status, 0);
    const CliRun list = cli({"roles", root(), "--list"});
    EXPECT_TRUE(list.out.contains(cook + "  cook\n")) << list.out.toStdString();
    EXPECT_TRUE(list.out.contains(chef + "  chef\n")) << list.out.toStdString();

    {
        // The change is made on the chef's own connection, so that the history has to name a login
        // other than the one that runs the commands.
        pantrio::Database asChef = pantrio::Database::connect(server.connectionAs(chef));
        asChef.exec("UPDATE Recipe SET Name = 'Brown Stock' WHERE ID_Recipe = 1");
    }
    const CliRun history = cli({"history", root(), "--table", "Recipe", "--key", "1", "--format", "json"});
    ASSERT_EQ(history.status, 0) << history.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(history.out.toUtf8()).array().first().toObject()["who"].toString(),
              chef);

    pantrio::OptionsRecord(options).setKitchenServer(server.connectionAs(cook));
    // Prices, costs and the history that could reveal them are refused to the cook with status 1.
    // The allergens, asked for last under the same login, are not.
    for (const QStringList& refused :
         {QStringList{"history", root()}, QStringList{"costs", root()}, QStringList{"menu-cost", root()}}) {
        const CliRun run = cli(refused);
        EXPECT_EQ(run.status, 1) << refused.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains("Your role (cook) may not see")) << run.err.toStdString();
    }
    const CliRun allergens = cli({"allergens", root()});
    EXPECT_EQ(allergens.status, 0) << "a cook reads what a dish contains: " << allergens.err.toStdString();
}

TEST_F(CliTest, ABackupIsMadeWhileTheKitchenIsOpenAndARestoreKeepsTheKitchenAsItWas) {
    const QString kitchen = dir.filePath("kitchen/Data/Pantrio.mdb");
    // Kept open on purpose while the backup and the first restore run: a backup has to work beside
    // an open connection, and a restore has to refuse.
    pantrio::Database open = pantrio::Database::open(kitchen);
    const CliRun made = cli({"backup", root()});
    ASSERT_EQ(made.status, 0) << made.err.toStdString();
    // Picks the path and the size out of the message, so that both can be held against the file
    // itself. \S+ stops at the first blank, so the pattern fits only a path without one.
    static const QRegularExpression said(
        "^Backed up the kitchen to (\\S+) \\((\\d+) bytes\\)\nand its \\d+ files to ");
    const QRegularExpressionMatch match = said.match(made.out);
    ASSERT_TRUE(match.hasMatch()) << made.out.toStdString();
    const QString copy = match.captured(1);
    EXPECT_EQ(QFileInfo(copy).size(), match.captured(2).toLongLong());
    EXPECT_TRUE(QFileInfo(copy).fileName().startsWith("Pantrio-"));

    const CliRun busy = cli({"restore", root(), "--from", copy});
    EXPECT_EQ(busy.status, 1);
    EXPECT_TRUE(busy.err.contains("has the kitchen")) << busy.err.toStdString();
    open.exec("UPDATE Recipe SET Name = 'Brown Stock' WHERE ID_Recipe = 1");
    // Assigning another database lets go of the kitchen, which clears the way for the restore. The
    // rename just before came after the backup, so the recipe's name tells the two states apart.
    open = pantrio::Database::create(dir.filePath("other.mdb"));

    EXPECT_EQ(cli({"restore", root()}).status, 2) << "--from is needed";
    EXPECT_EQ(cli({"restore", root(), "--from", dir.filePath("nothing.mdb")}).status, 1);
    const CliRun restored = cli({"restore", root(), "--from", copy});
    ASSERT_EQ(restored.status, 0) << restored.err.toStdString();
    static const QRegularExpression kept("The kitchen as it was is kept as (\\S+)\n");
    // If the message does not match, the captured path is empty, and the ASSERT on the file fails
    // with the message shown.
    const QString before = kept.match(restored.out).captured(1);
    ASSERT_TRUE(QFileInfo::exists(before)) << restored.out.toStdString();
    pantrio::Database back = pantrio::Database::open(kitchen);
    pantrio::Statement name = back.prepare("SELECT Name FROM Recipe WHERE ID_Recipe = 1");
    ASSERT_TRUE(name.step());
    EXPECT_EQ(name.text(0), "Chicken Stock");
    // The rename lives on in the file that was set aside, so what was done after the backup is not
    // lost by restoring it.
    pantrio::Database was = pantrio::Database::open(before);
    pantrio::Statement old = was.prepare("SELECT Name FROM Recipe WHERE ID_Recipe = 1");
    ASSERT_TRUE(old.step());
    EXPECT_EQ(old.text(0), "Brown Stock");
}
