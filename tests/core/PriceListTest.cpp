// Purveyors' price lists: reading the CSV as they send it, choosing its columns, holding it against
// the kitchen and applying it.

#include "costing/InventoryPricing.h"
#include "costing/PackSize.h"
#include "costing/PriceListImport.h"
#include "costing/RecipePricedItems.h"
#include "costing/UnitAliases.h"
#include "store/Database.h"
#include "store/InsertRow.h"
#include "store/OptionsRecord.h"
#include "store/Schema.h"
#include "store/Statement.h"
#include "store/StoreError.h"

#include "core/ScratchKitchen.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pantrio;

namespace {

// The bytes go in with no delimiter named, so read() has to work out both the text encoding and
// the delimiter before it can split a row. The header is kept apart from the rows, which is why
// the expected rows start with B-1.
TEST(PriceListFileTest, ReadsTheDialectsPurveyorsWrite) {
    const struct {
        const char* what;
        // The UTF-16 case needs an explicit length because half of its bytes are zero and a plain
        // C string would end at the first one. Its two lines are 16 and 13 code units, line ends
        // included: 29 units of two bytes make 58.
        QByteArray bytes;
        char delimiter;
        QList<QStringList> rows;
        QList<int> lines;
    } cases[] = {
        {"commas, quotes, a doubled quote and a line break inside a field, CR LF",
         "Item #,Description,Price\r\nB-1,\"Butter, \"\"unsalted\"\"\",4.00\r\nC-2,\"Cream\r\n36%\",2.5\r\n",
         ',',
         {{"B-1", "Butter, \"unsalted\"", "4.00"}, {"C-2", "Cream\r\n36%", "2.5"}},
         {2, 3}},
        {"semicolons, a byte-order mark and a blank line",
         "\xEF\xBB\xBFSKU;Name;Price\n\nB-1;Butter;4,00\n",
         ';',
         {{"B-1", "Butter", "4,00"}},
         {3}},
        {"tabs, Latin-1 text and no line break at the end",
         "SKU\tName\tPrice\nB-1\tCr\xE8me\t2",
         '\t',
         {{"B-1", u"Crème"_qs, "2"}},
         {2}},
        // What a spreadsheet saves as "Unicode text": UTF-16 split by tabs, in either byte order.
        {"UTF-16, little-endian",
         QByteArray("\xFF\xFE") +
             QByteArray::fromRawData(reinterpret_cast<const char*>(u"SKU\tName\tPrice\r\nB-1\tCrème\t2\r\n"),
                                     58),
         '\t',
         {{"B-1", u"Crème"_qs, "2"}},
         {2}},
        {"a row with too few fields is kept as it is",
         "SKU,Name,Price\nB-1,Butter\n",
         ',',
         {{"B-1", "Butter"}},
         {2}},
    };
    for (const auto& c : cases) {
        const PriceListTable table = PriceListFile::read(c.bytes);
        EXPECT_EQ(table.delimiter, c.delimiter) << c.what;
        // Three holds for all the cases, the one with a short row included: a row of two fields
        // does not change the width of the header.
        EXPECT_EQ(table.header.size(), 3) << c.what;
        QList<QStringList> fields;
        QList<int> lines;
        // Row and line number arrive together in one call. They are collected in two parallel
        // lists so that each can be compared with its own expectation.
        table.forEachRow([&](const QStringList& row, int line) {
            fields << row;
            lines << line;
        });
        EXPECT_EQ(fields, c.rows) << c.what;
        EXPECT_EQ(lines, c.lines) << c.what;
        // The count leaves out the header and blank lines, so it must agree with what forEachRow
        // handed out.
        EXPECT_EQ(table.rowCount(), c.rows.size()) << c.what;
    }
}

TEST(PriceListFileTest, ABrokenFileSaysWhereAndAnEmptyOneThatItNeedsAHeader) {
    try {
        PriceListFile::read("SKU,Name,Price\nB-1,Butter,4\nC-2,\"Cream,2.5\nD-3,Eggs,3\n");
        // Reached only if read() returns normally. Without it, a broken list that is accepted
        // would pass the test unnoticed, since the checks in the catch block would simply not run.
        ADD_FAILURE() << "an unclosed quote is no price list";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.text(),
                  "The price list cannot be read: line 3: a quoted field is not closed, or a quote "
                  "stands inside a field");
    }
    // Two line breaks give two blank lines, and blank lines do not count as a header, so this text
    // is as empty as one of no bytes.
    EXPECT_THROW(PriceListFile::read("\n\n"), StoreError);
    try {
        // The sheet kind changes the name used in the message: the call above, which names no
        // kind, speaks of a price list, this one of a count sheet.
        PriceListFile::read("\n\n", PriceListFile::Sheet::Count);
        ADD_FAILURE() << "a blank sheet has no header";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.text(), "The count sheet is empty: it needs a header row naming its columns")
            << "a sheet names itself";
    }
    // Big-endian UTF-16 reads the same.
    QByteArray big("\xFE\xFF");
    // Looping over a string literal also visits its closing zero, which the test on c drops.
    // Otherwise a zero character would follow the last line. The high byte is appended first, so
    // 'N' (0x004E) becomes 00 4E.
    for (const char16_t c : u"Name,Price\nButter,4\n")
        if (c)
            big.append(char(c >> 8)).append(char(c & 0xff));
    QList<QStringList> read;
    PriceListFile::read(big).forEachRow([&](const QStringList& row, int) { read << row; });
    EXPECT_EQ(read, QList<QStringList>({{"Butter", "4"}}));
}

// The same text can be a price under one sign and nonsense under the other: "12,50" is 12.5 with a
// decimal comma, but with a decimal point its comma would have to split thousands, and two figures
// are no group of three.
TEST(PriceListFileTest, PricesAreReadWithTheListsDecimalSign) {
    const struct {
        const char* text;
        // True makes the comma the decimal sign and the point the thousands separator; false is
        // the reverse.
        bool decimalComma;
        // Empty means the text is no number at all. A negative figure is still a number here: "-1"
        // gives -1.0, and it is the preview that turns it away as a price.
        std::optional<double> value;
    } cases[] = {
        {"12.50", false, 12.5},
        {"12,50", false, std::nullopt},
        {"12,50", true, 12.5},
        {"1,234.50", false, 1234.5},
        {"1.234,50", true, 1234.5},
        {"$ 4.00", false, 4.0},
        {"4,00 €", true, 4.0},
        {"abc", false, std::nullopt},
        {"-1", false, -1.0},
        {"", false, std::nullopt},
        {"1e400", false, std::nullopt},
        // Thousands only in whole groups of three, a decimal sign only once and with figures after it.
        {"1,234", false, 1234.0},
        {"12,345,678.9", false, 12345678.9},
        {"1,23,456", false, std::nullopt},
        {"1234,567", false, std::nullopt},
        {"1,234,56", false, std::nullopt},
        {"1.", false, std::nullopt},
        {".5", false, std::nullopt},
        {"1.2.3", false, std::nullopt},
        {"4.00-", false, std::nullopt},
        {"-", false, std::nullopt},
        {"1,234.5,6", false, std::nullopt},
        {"$-4.00", false, -4.0},
    };
    // Comparing the optionals covers both outcomes at once: two empty ones are equal, while an
    // empty one never equals a value, not even zero.
    for (const auto& c : cases)
        EXPECT_EQ(PriceListImport::number(c.text, c.decimalComma), c.value) << c.text;
    // Four hundred nines are well formed but lie beyond the largest double, about 1.8e308. The
    // conversion has to report no number rather than infinity, which would pass as an enormous
    // price.
    EXPECT_EQ(PriceListImport::number(QString(400, u'9'), false), std::nullopt) << "no figure is infinite";
}

// A pack is a count of inner packs, the size of each and the unit of that size: "12/32 OZ" is 12
// of 32 OZ. Without a slash or an x the count is 1, as in "25 LB". Words for a case at either end
// are dropped, but other stray words or figures make the whole text unreadable.
TEST(PackSizeTest, PacksAreReadAsPurveyorsWriteThemAndNeverGuessed) {
    const struct {
        const char* text;
        // Neither may be zero in a pack that is read, because a case price is divided by count
        // times size. In "6/#10 CAN" the 10 belongs to the name of the unit, so the size is 1 and
        // not 10.
        double count, size;
        const char* unit; // null: no pack
    } cases[] = {
        {"6/#10 CAN", 6, 1, "#10 CAN"}, {"CS 6/#10", 6, 1, "#10"},     {"4/1 GAL", 4, 1, "GAL"},
        {"12/32 OZ", 12, 32, "OZ"},     {"25 LB", 1, 25, "LB"},        {"60 CT", 1, 60, "CT"},
        {"25LB", 1, 25, "LB"},          {"6 x 1 L", 6, 1, "L"},        {"50#", 1, 50, "#"},
        {"2.5 kg case", 1, 2.5, "kg"},  {"Case 4/5 LB.", 4, 5, "LB."}, {"12 / 16 fl oz", 12, 16, "fl oz"},
        {"LB", 0, 0, nullptr},          {"CS", 0, 0, nullptr},         {"0/5 LB", 0, 0, nullptr},
        {"6/0 OZ", 0, 0, nullptr},      {"", 0, 0, nullptr},           {"6/#", 0, 0, nullptr},
        {"about 5 LB", 0, 0, nullptr},  {"5 LB 3", 0, 0, nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<PackSize> pack = PackSizes::parse(c.text);
        // The zeros given for count and size in these cases are only fillers and are not compared;
        // the missing unit alone marks a text that must be refused.
        if (!c.unit) {
            EXPECT_FALSE(pack) << c.text;
            continue;
        }
        // The assertion ends the test here if nothing was read, since the next lines look inside
        // the optional.
        ASSERT_TRUE(pack) << c.text;
        EXPECT_EQ(pack->count, c.count) << c.text;
        EXPECT_EQ(pack->size, c.size) << c.text;
        EXPECT_EQ(pack->unit, c.unit) << c.text;
    }
    // Case words are recognized in either letter case, with a closing dot and with blanks around
    // them. CT is not one of them: it is a unit that can be counted, as in "60 CT" above.
    EXPECT_TRUE(PackSizes::isCase("cs."));
    EXPECT_TRUE(PackSizes::isCase(" CASE "));
    EXPECT_FALSE(PackSizes::isCase("CT"));
}

// An impossible date is refused rather than repaired: "13/1/2026" read month first has no
// thirteenth month, and it is not quietly turned into 13 January.
TEST(PriceListDatesTest, DatesAreReadInTheirListsOrderWhichTheDatesThemselvesDecide) {
    const struct {
        const char* text;
        // The order settles only dates written in figures that leave it open. "2026-12-01" and
        // "1-Dec-2026" say themselves which part is which, and read as 1 December whatever order
        // is passed.
        DateOrder order;
        QDate date; // invalid: no date
    } dates[] = {
        {"12/1/2026", DateOrder::MonthDay, {2026, 12, 1}},
        {"12/1/2026", DateOrder::DayMonth, {2026, 1, 12}},
        {"1.12.26", DateOrder::DayMonth, {2026, 12, 1}},
        {"2026-12-01", DateOrder::DayMonth, {2026, 12, 1}},
        {"26/12/01", DateOrder::YearFirst, {2026, 12, 1}},
        {"1-Dec-2026", DateOrder::MonthDay, {2026, 12, 1}},
        {"1 December 26", DateOrder::MonthDay, {2026, 12, 1}},
        {"Dec 1, 2026", DateOrder::DayMonth, {2026, 12, 1}},
        {"13/1/2026", DateOrder::MonthDay, {}},
        {"2/30/2026", DateOrder::MonthDay, {}},
        {"1-Foo-2026", DateOrder::MonthDay, {}},
        {"12/1/202", DateOrder::MonthDay, {}},
        {"soon", DateOrder::MonthDay, {}},
    };
    // An invalid date equals another invalid date, so the cases with an empty date check that
    // nothing was read.
    for (const auto& d : dates)
        EXPECT_EQ(PriceListDates::read(d.text, d.order), d.date) << d.text;

    using Texts = QStringList;
    // The 13 cannot be a month, so the first figure must be the day. That one date decides for the
    // whole list, including 1/2/2026, which fits both orders.
    EXPECT_EQ(PriceListDates::orderOf(Texts{"1/2/2026", "13/2/2026"}), DateOrder::DayMonth);
    // Here the 13 stands second, so the month comes first. The blank text has no say.
    EXPECT_EQ(PriceListDates::orderOf(Texts{"1/2/26", "2/13/26", ""}), DateOrder::MonthDay);
    // In 1/2/2026 both figures could be a month, and the other two are written so that they tell
    // nothing about the order of the first.
    EXPECT_EQ(PriceListDates::orderOf(Texts{"1/2/2026", "2026-12-01", "1-Dec-2026"}), std::nullopt)
        << "every date reads either way";
    // Each date alone would decide, but for opposite orders. No answer is given rather than that
    // of the first or the last.
    EXPECT_EQ(PriceListDates::orderOf(Texts{"13/2/2026", "2/13/2026"}), std::nullopt) << "they disagree";
    EXPECT_EQ(PriceListDates::orderNamed("dmy"), DateOrder::DayMonth);
    EXPECT_EQ(PriceListDates::orderNamed("dym"), std::nullopt);
}

// The columns proposed for a list of this header and these rows, split by `delimiter`.
PriceListColumns proposedFor(const QStringList& header, char delimiter, const QList<QStringList>& rows = {}) {
    // Each field is quoted and its own quotes are doubled, so a price such as 12,50 stays one
    // field in a list split by commas.
    const auto line = [delimiter](const QStringList& fields) {
        QStringList quoted;
        // The field is taken by value because replace() changes the string it is called on.
        for (QString field : fields)
            quoted << u'"' + field.replace(u'"', QStringLiteral("\"\"")) + u'"';
        return (quoted.join(QChar::fromLatin1(delimiter)) + u'\n').toUtf8();
    };
    QByteArray csv = line(header);
    for (const QStringList& row : rows)
        csv += line(row);
    // The delimiter is passed on rather than detected, so a test of the choice of columns does not
    // depend on how well a header of two fields can be guessed at.
    return PriceListColumnChoice::proposed(
        PriceListFile::read(csv, PriceListFile::Sheet::PriceList, delimiter));
}

// The columns are compared as a whole, so a role that should have found no heading is checked as
// well as those that did. Assigning {} between the cases clears the roles left over from the case
// before.
TEST(PriceListColumnsTest, ColumnsAreProposedFromTheirHeadings) {
    PriceListColumns expected;
    expected.stockNumber = 0;
    expected.name = 1;
    expected.unit = 2;
    expected.price = 3;
    EXPECT_EQ(proposedFor({"Item #", "Description", "UOM", "Unit Price"}, ','), expected);
    expected = {};
    expected.name = 0;
    expected.price = 2;
    expected.date = 1;
    // The list has no rows here, so there are no prices to judge by and the semicolon between the
    // fields decides for the decimal comma.
    expected.decimalComma = true;
    expected.dateOrder = DateOrder::DayMonth; // where the comma is the decimal sign
    // With no better heading, "Item" is taken for the name, while "Item #" above was the stock
    // number. "Remarks" fits no role and is left alone.
    EXPECT_EQ(proposedFor({"Item", "DATE", "Cost", "Remarks"}, ';'), expected);
    EXPECT_EQ(proposedFor({"SKU", "Stock No"}, ',').stockNumber, 0) << "the first that fits";
    expected = {};
    expected.stockNumber = 0;
    expected.name = 1;
    expected.pack = 2;
    expected.unit = 3;
    expected.price = 4;
    expected.date = 5;
    EXPECT_EQ(
        proposedFor(
            {"Product Number", "Product Description", "Pack/Size", "U/M", "Case Price", "Invoice Date"}, ','),
        expected)
        << "a distributor's export";

    EXPECT_EQ(proposedFor({"Name", "Price", "Date"}, ',', {{"Butter", "4", "13/1/2026"}}).dateOrder,
              DateOrder::DayMonth)
        << "the dates decide their order";

    // The decimal sign the prices themselves are written with, whatever splits the fields.
    const struct {
        // The delimiter matters only when the prices leave the question open. "1,250" can be 1250
        // or 1.25, so the same two prices give a decimal comma after a semicolon and a decimal
        // point after a comma. "1.32" settles it against the semicolon.
        char delimiter;
        QStringList prices;
        bool decimalComma;
    } signs[] = {
        {';', {"1.32", "8.50", "12"}, false},  {';', {"1,32", "8,50"}, true}, {',', {"12,50", "3"}, true},
        {',', {"$1,249.00", "4"}, false},      {';', {"12", "1,250"}, true},  {',', {"12", "1,250"}, false},
        {';', {"1.250,00", "1,249.00"}, true}, {'\t', {"€ 8,50"}, true},
    };
    for (const auto& sign : signs) {
        QList<QStringList> rows;
        for (const QString& price : sign.prices)
            rows.append({"Butter", price});
        EXPECT_EQ(proposedFor({"Name", "Price"}, sign.delimiter, rows).decimalComma, sign.decimalComma)
            << sign.prices.join(' ').toStdString();
    }
}

// A kitchen of a few items: butter and cream from the dairy, onions from the grocer, a sauce priced
// from its recipe of butter.
class PriceListTest : public ::testing::TestWithParam<Engine>, protected ScratchKitchen {
protected:
    // The engine comes from the test parameter, so the same kitchen is built in a file or on a
    // server.
    PriceListTest()
        : ScratchKitchen(GetParam()) {}

    // Keys are used as soon as they are made: the purveyors and units must be in place before
    // item() refers to them, and butter before the recipe that contains it.
    void SetUp() override {
        dairy = insertRow(db, "Purveyor", {{"Name", "Valley Dairy"}});
        grocer = insertRow(db, "Purveyor", {{"Name", "Harbor Produce"}});
        weight = insertRow(db, "ConversionItem", {{"Name", "Weight"}});
        pound =
            insertRow(db, "Conversion", {{"ConversionItem_ID", weight}, {"Unit", "pound"}, {"Multiple", 1}});
        // Sixteen ounces make one pound, whose multiple is 1. A price per ounce is therefore
        // multiplied by 16 to compare it with one per pound.
        ounce =
            insertRow(db, "Conversion", {{"ConversionItem_ID", weight}, {"Unit", "ounce"}, {"Multiple", 16}});
        butter = item("Butter", "B-1", dairy, 4.0);
        cream = item("Cream", "C-2", dairy, 3.0);
        // Without a stock number the onions can be found only by name, and they belong to the
        // grocer, while the previews are made for the dairy.
        onions = item("Onions", "", grocer, 1.0);
        sauceRecipe = insertRow(db, "Recipe", {{"Name", "Beurre blanc"}, {"YieldQuantity", 1}});
        insertRow(db, "FoodCost",
                  {{"Recipe_ID", sauceRecipe},
                   {"Inventory_ID", butter},
                   {"Quantity", 8},
                   {"Conversion_ID", ounce}});
        // The link to the recipe makes this an item whose price follows from its ingredients: 8 of
        // 16 ounces of butter at 4.00 make the 2.00 stored here, so the kitchen starts out
        // consistent.
        sauce = insertRow(db, "Inventory",
                          {{"Name", "Sauce"},
                           {"Price", 2.0},
                           {"ConversionItem_ID", weight},
                           {"Conversion_ID", pound},
                           {"recipecost", sauceRecipe},
                           {"Purveyor_ID", dairy},
                           {"StockNo", "S-9"}});
    }
    // Each item is priced per pound and dated 5 January 2026. List prices dated before that day
    // count as older than the item's own.
    qint64 item(const QString& name, const QString& stock, qint64 purveyor, double price) {
        return insertRow(db, "Inventory",
                         {{"Name", name},
                          {"StockNo", stock},
                          {"Purveyor_ID", purveyor},
                          {"Price", price},
                          {"ConversionItem_ID", weight},
                          {"Conversion_ID", pound},
                          {"PriceDate", "2026-01-05"}});
    }
    // The columns are proposed afresh from the list, so remembered choices play no part. The last
    // argument dates the rows that bring no date of their own.
    QList<PriceListRow> preview(const QByteArray& csv) {
        const PriceListTable table = PriceListFile::read(csv);
        return PriceListImport::preview(db, dairy, table, PriceListColumnChoice::proposed(table),
                                        QDate(2026, 12, 14));
    }
    // The field name becomes part of the SQL text and has to be a column name; only the key is
    // bound. A missing item gives a null value, the same as an empty field would.
    QVariant stored(const QString& field, qint64 key) {
        Statement row = db.prepare("SELECT " + field + " FROM Inventory WHERE ID_Inventory = ?");
        row.bindAll({key});
        return row.step() ? row.value(0) : QVariant();
    }

    qint64 dairy = 0, grocer = 0, weight = 0, pound = 0, ounce = 0;
    qint64 butter = 0, cream = 0, onions = 0, sauceRecipe = 0, sauce = 0;
};

// Runs each TEST_P below once per engine, with the name of the engine in the name of the test.
INSTANTIATE_TEST_SUITE_P(Engines, PriceListTest, ::testing::Values(Engine::File, Engine::Server),
                         [](const auto& info) { return engineName(info.param); });

TEST_P(PriceListTest, EachRowIsMatchedPricedOrToldWhyNot) {
    // A stock number wins over the name, so "b-1,Anything" finds Butter. One that is unknown, such
    // as X-1, falls back to the name.
    const QList<PriceListRow> rows = preview("SKU,Description,Unit,Price\n"
                                             ",Cream,case,3\n"           // not a unit of its factor
                                             ",Onions,pound,\"1,10\"\n"  // a decimal comma in a point list
                                             ",Onions,pound,-1\n"        // negative
                                             ",Onions\n"                 // too few fields
                                             "b-1,Anything,ounce,0.30\n" // by stock number, any case
                                             ",cream,,3.30\n"            // by name, the item's own unit
                                             "X-1,Onions,pound,1.10\n"   // another purveyor's, by name
                                             ",Butter,pound,4.10\n"      // priced on line 6 already
                                             ",Truffle,ounce,40\n"       // no such item
                                             "S-9,Sauce,pound,2\n");     // priced from its recipe
    QStringList seen;
    // The three texts go in with a single call to arg(), which fills them in one pass. A percent
    // sign within a name or a problem is therefore not taken for a placeholder.
    for (const PriceListRow& row : rows)
        seen << QStringLiteral("%1 %2 %3%4")
                    .arg(row.line)
                    .arg(row.itemName, row.problem,
                         row.changePercent ? QString::number(*row.changePercent, 'f', 1) : QString());
    EXPECT_EQ(seen, QStringList({"2 Cream the unit \"case\" is unknown to the kitchen",
                                 "3 Onions \"1,10\" is not a number", "4 Onions a negative price",
                                 "5 Onions no price", "6 Butter 20.0", "7 Cream 10.0", "8 Onions 10.0",
                                 "9 Butter the same item as line 6", "10  no item is named \"Truffle\"",
                                 "11 Sauce the item is priced from its recipe"}));
    // The new price keeps the unit of the list; it is not rewritten into the pound the item had
    // before.
    EXPECT_EQ(rows[4].newUnit, "ounce");
    EXPECT_EQ(rows[4].oldUnit, "pound");
    EXPECT_EQ(rows[5].newUnit, "pound") << "the list gives no unit: the item's own";
    EXPECT_EQ(rows[4].date, QDate(2026, 12, 14)) << "a list without dates is dated the day it is read";
    EXPECT_EQ(stored("Price", butter), 4.0) << "a preview changes nothing";
}

// Units as distributors write them, and case prices turned into the price of one unit.
TEST_P(PriceListTest, UnitsAreReadByTheirAliasesAndCasesByTheirPacks) {
    const qint64 volume = insertRow(db, "ConversionItem", {{"Name", "Volume"}});
    const qint64 gallon =
        insertRow(db, "Conversion", {{"ConversionItem_ID", volume}, {"Unit", "gallon"}, {"Multiple", 1}});
    const qint64 cans = insertRow(db, "ConversionItem", {{"Name", "Cans"}});
    const qint64 can =
        insertRow(db, "Conversion", {{"ConversionItem_ID", cans}, {"Unit", "#10 can"}, {"Multiple", 1}});
    // Oil and Tomatoes have no price yet, so their rows must be usable without an old price to
    // compare with.
    insertRow(db, "Inventory",
              {{"Name", "Oil"},
               {"StockNo", "O-1"},
               {"Purveyor_ID", dairy},
               {"ConversionItem_ID", volume},
               {"Conversion_ID", gallon}});
    insertRow(db, "Inventory",
              {{"Name", "Tomatoes"},
               {"StockNo", "T-1"},
               {"Purveyor_ID", dairy},
               {"ConversionItem_ID", cans},
               {"Conversion_ID", can}});
    // The stock number is the first letter of the name with "-1", which gives the F-1, S-1 and R-1
    // used in the list below.
    for (const char* name : {"Flour", "Sugar", "Rice"})
        item(name, QString(name).left(1) + "-1", dairy, 1.0);
    // A case price is divided by count times size: 38.40 / (12 x 32) = 0.10 an ounce, 38.00 / 4 =
    // 9.50 a gallon, 41.70 / 6 = 6.95 a can. The onions show that a pack counts even when the unit
    // column is blank: 21.00 / 25 = 0.84 a pound.
    const QList<PriceListRow> rows = preview("SKU,Name,Unit,Pack Size,Price\n"
                                             "B-1,Butter,LB,,4.20\n"
                                             "C-2,Cream,CS,12/32 OZ,38.40\n"
                                             "O-1,Oil,cs.,4/1 GAL,38.00\n"
                                             "T-1,Tomatoes,CASE,6/#10 CAN,41.70\n"
                                             ",Onions,,25 LB,21.00\n"
                                             "F-1,Flour,CS,,12.00\n"
                                             "S-1,Sugar,CS,about a case,10\n"
                                             "R-1,Rice,CS,6/5 KG,30\n");
    QStringList seen;
    // Only a usable row is sure to have a new price, so that is asked before the optional is
    // opened. The "-" stands for a row whose price was not worked out from a pack.
    for (const PriceListRow& row : rows)
        seen << (row.usable() ? QStringLiteral("%1: %2 %3 from %4 %5")
                                    .arg(row.itemName, QString::number(*row.newPrice), row.newUnit,
                                         row.packPrice ? QString::number(*row.packPrice) : "-", row.pack)
                              : row.itemName + ": " + row.problem);
    EXPECT_EQ(
        seen,
        QStringList({"Butter: 4.2 pound from - ", "Cream: 0.1 ounce from 38.4 12/32 OZ",
                     "Oil: 9.5 gallon from 38 4/1 GAL", "Tomatoes: 6.95 #10 can from 41.7 6/#10 CAN",
                     "Onions: 0.84 pound from 21 25 LB",
                     "Flour: \"CS\" is not a unit of the item's factor \"Weight\"",
                     "Sugar: the pack \"about a case\" cannot be read",
                     "Rice: \"KG\" of the pack \"6/5 KG\" is not a unit of the item's factor \"Weight\""}));

    // The kitchen's own aliases, once changed, are the ones read.
    UnitAliases::save(db, {{"PFD", "pound"}});
    // Saving replaces the whole set rather than adding to it: of the aliases read before, LB among
    // them, nothing is left.
    EXPECT_EQ(UnitAliases::list(db), (QList<UnitAlias>{{"PFD", "pound"}}));
    // "pfd." finds the alias PFD in spite of its small letters and its dot. LB, which gave pounds
    // in the first list, is now unknown and leaves Cream without a usable price.
    const QList<PriceListRow> renamed =
        preview("SKU,Name,Unit,Price\nB-1,Butter,pfd.,4.20\nC-2,Cream,LB,3\n");
    EXPECT_EQ(renamed[0].newUnit, "pound");
    EXPECT_FALSE(renamed[1].usable());
}

// A unit the kitchen does not know is told as such, and once mapped (to a unit, or to the row's pack)
// it prices as mapped, and the mapping is kept with the purveyor's columns.
TEST_P(PriceListTest, AUnitTheKitchenDoesNotKnowIsMappedOnce) {
    const PriceListTable table = PriceListFile::read("SKU,Name,Unit,Pack,Price\nB-1,Butter,BX,4/1 LB,16.80\n"
                                                     "C-2,Cream,Tub,,3.10\n");
    PriceListColumns columns = PriceListColumnChoice::proposed(table);
    // Holds the columns by reference, so each call sees the mappings added since the last one. Its
    // name hides the fixture's preview(), which would propose new columns and lose them.
    const auto preview = [&] {
        return PriceListImport::preview(db, dairy, table, columns, QDate(2026, 12, 14));
    };
    QList<PriceListRow> rows = preview();
    // The unit is handed back as the list wrote it, so that it can be shown and asked about.
    EXPECT_EQ(rows[0].unknownUnit, "BX");
    EXPECT_EQ(rows[1].unknownUnit, "Tub");
    EXPECT_FALSE(rows[0].usable());

    // The keys are in small letters although the list says BX and Tub. byPack stands in for a unit
    // and means that the price is for the pack of the row: 16.80 / 4 = 4.20 a pound.
    columns.units.insert("bx", PriceListColumns::byPack);
    columns.units.insert("tub", "pound");
    rows = preview();
    EXPECT_EQ(rows[0].newPrice, 4.2) << "a box of 4/1 LB at $16.80";
    EXPECT_EQ(rows[0].newUnit, "pound");
    EXPECT_EQ(rows[1].newPrice, 3.1);
    EXPECT_EQ(rows[1].newUnit, "pound");

    // The mappings travel with the columns, so what is read back for the same header must hold
    // both of them.
    PriceListColumnChoice::remember(db, dairy, table.header, columns);
    EXPECT_EQ(PriceListColumnChoice::remembered(db, dairy, table.header)->units, columns.units);
}

TEST_P(PriceListTest, AnOlderPriceBecomesAnAlternateAndALargeChangeWaitsForConsent) {
    OptionsRecord options(optionsPath());
    // Butter is priced $4.00 since 1/5/2026; cream at ten times its price is likely a case price.
    const QByteArray list = "SKU,Name,Unit,Price,Date\nB-1,Butter,pound,3.90,12/1/2025\n"
                            "C-2,Cream,pound,30,12/1/2026\n";
    // Butter's 12/1/2025 lies before the item's own date of 5 January 2026 and makes the row
    // older. Cream goes from 3.00 to 30, a rise of 900 percent.
    QList<PriceListRow> rows = preview(list);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0].older);
    EXPECT_TRUE(rows[1].largeChange());
    EXPECT_FALSE(rows[1].usable(false)) << "not without consent";
    // The result counts the rows that were carried out. Butter counts although its price only
    // became an alternate; cream was held back and does not.
    EXPECT_EQ(PriceListImport::apply(db, options, dairy, rows, false), 1);
    EXPECT_EQ(stored("Price", butter), 4.0) << "an older price never replaces the item's";
    EXPECT_EQ(stored("Price", cream), 3.0);
    Statement alternate = db.prepare("SELECT Price, PDate FROM Price WHERE Inventory_ID = ?");
    alternate.bindAll({butter});
    ASSERT_TRUE(alternate.step());
    EXPECT_EQ(alternate.value(0).toDouble(), 3.9);
    // The stored date also shows that 12/1/2025 was read month first, as nothing in the list
    // speaks for the other order.
    EXPECT_EQ(alternate.text(1), "2025-12-01");

    // The rows have to be previewed again, since the earlier ones describe the kitchen as it was
    // before the alternate was written.
    rows = preview(list);
    EXPECT_TRUE(rows[0].unchanged) << "the older price is kept already";
    // Consent is given on the single row and not for the whole list. Butter is unchanged by now,
    // so the 1 returned below is the cream.
    rows[1].largeAccepted = true;
    EXPECT_EQ(PriceListImport::apply(db, options, dairy, rows, false), 1);
    EXPECT_EQ(stored("Price", cream), 30.0);
}

TEST_P(PriceListTest, ApplyingKeepsThePreviousPricesAsAlternatesAndRepricesTheRecipes) {
    OptionsRecord options(optionsPath());
    const QByteArray list = "SKU,Name,Unit,Price,Date\nB-1,Butter,pound,5.00,12/1/2026\n"
                            ",Onions,pound,1.10,2026-12-02\n,Truffle,ounce,40,\n";
    // Truffle matches no item. Its row stays in the preview with its problem and is passed over
    // when the list is applied.
    QList<PriceListRow> rows = preview(list);
    EXPECT_EQ(rows[1].otherPurveyor, "Harbor Produce");
    // False leaves items of other purveyors alone, so butter is the only row carried out of the
    // three.
    EXPECT_EQ(PriceListImport::apply(db, options, dairy, rows, false), 1);
    EXPECT_EQ(stored("Price", butter), 5.0);
    EXPECT_EQ(stored("PriceDate", butter), "2026-12-01");
    EXPECT_EQ(stored("Price", onions), 1.0) << "the grocer's onions are not the dairy's to price";
    // The sauce is not in the list. Its price moves because apply() reprices from the recipes:
    // 8/16 x 5.00 = 2.50.
    EXPECT_EQ(stored("Price", sauce), 2.5) << "8 ounces of butter at $5.00 a pound";
    EXPECT_TRUE(options.foodCostsStale());
    EXPECT_FALSE(RecipePricedItems::isStale(db)) << "the recipes were repriced with the list";

    // Applied again, with the onions taken over: the butter's price is the list's already.
    rows = preview(list);
    EXPECT_TRUE(rows[0].unchanged);
    // True takes over the items of other purveyors. The 1 is for the onions alone, since butter
    // has nothing left to change.
    EXPECT_EQ(PriceListImport::apply(db, options, dairy, rows, true), 1);
    EXPECT_EQ(stored("Purveyor_ID", onions), dairy) << "moved to the list's purveyor when told";
    // The grocer's old price is not lost in the move: it is kept with its own purveyor and its own
    // date, not with those of the list.
    const QList<AlternatePrice> kept = InventoryPricing::alternatePrices(db, onions);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0].price, 1.0);
    EXPECT_EQ(kept[0].purveyorKey, grocer);
    EXPECT_EQ(kept[0].date, QDate(2026, 1, 5));
    // A third round with a fresh preview finds nothing to do. The counts below prove that it wrote
    // nothing either: one alternate each, the price that was replaced.
    EXPECT_EQ(PriceListImport::apply(db, options, dairy, preview(list), true), 0);
    EXPECT_EQ(InventoryPricing::alternatePrices(db, butter).size(), 1) << "no history written twice";
    EXPECT_EQ(InventoryPricing::alternatePrices(db, onions).size(), 1);
}

TEST_P(PriceListTest, ThePriceHistoryIsInTheUnitOfThePrimaryPriceOldestFirst) {
    // Writes straight to the table of alternates, so that rows can be made that applying a list
    // would not produce. The values are variants to allow a missing price or date.
    const auto alternate = [&](const QVariant& price, const QString& unit, const QVariant& date) {
        insertRow(db, "Price",
                  {{"Inventory_ID", butter},
                   {"Price", price},
                   {"Unit", unit},
                   {"PDate", date},
                   {"Purveyor_ID", grocer}});
    };
    // Given first though it is the later of the two that remain, so the history has to sort them.
    // 0.30 an ounce becomes 0.30 x 16 = 4.80 a pound, the unit of butter's primary price.
    alternate(0.30, "ounce", "2025-12-01");
    alternate(3.5, "Pound", "2025-06-01");
    alternate(3.0, "pound", QVariant());          // no date
    alternate(40.0, "case", "2025-07-01");        // not a unit of the factor
    alternate(QVariant(), "pound", "2025-08-01"); // no price
    QStringList seen;
    for (const PricePoint& p : InventoryPricing::priceHistory(db, InventoryPricing::primaryPrice(db, butter),
                                                              InventoryPricing::alternatePrices(db, butter)))
        seen << QStringLiteral("%1 %2 %3%4")
                    .arg(p.date.toString(Qt::ISODate))
                    .arg(p.price)
                    .arg(p.purveyor, p.primary ? " primary" : "");
    // Three of the six prices are left. One without a date has no place in time, one without a
    // price has nothing to show, and a case cannot be turned into pounds.
    EXPECT_EQ(seen, QStringList({"2025-06-01 3.5 Harbor Produce", "2025-12-01 4.8 Harbor Produce",
                                 "2026-01-05 4 Valley Dairy primary"}));
}

TEST_P(PriceListTest, TheColumnsChosenForAPurveyorAreFoundAgainByTheirHeadings) {
    EXPECT_FALSE(PriceListColumnChoice::remembered(db, dairy, {"SKU", "Price"}))
        << "none yet, not even a table";
    PriceListColumns chosen;
    chosen.stockNumber = 0;
    chosen.price = 2;
    chosen.decimalComma = true;
    // The name was left without a column on purpose. The headings, not just the positions, must be
    // stored for the next check to succeed.
    PriceListColumnChoice::remember(db, dairy, {"Art. Nr", "Bezeichnung", "Preis"}, chosen);
    PriceListColumns moved;
    moved.stockNumber = 2;
    moved.price = 0;
    moved.decimalComma = true;
    // The same headings in another order and other letter case give the same roles at their new
    // positions: the stock number moves from 0 to 2 and the price from 2 to 0.
    EXPECT_EQ(PriceListColumnChoice::remembered(db, dairy, {"preis", "Bezeichnung", "ART. NR"}), moved);
    // One missing heading voids the whole choice. The price column alone, which is still there, is
    // not returned as half an answer.
    EXPECT_FALSE(PriceListColumnChoice::remembered(db, dairy, {"Preis", "Name"}))
        << "a chosen column is missing";
    EXPECT_FALSE(PriceListColumnChoice::remembered(db, grocer, {"Art. Nr", "Preis"}));

    // A list that has more than the remembered choice named keeps what it brings: the pack and the
    // date found in it, where the choice left them without a column, and nothing a chosen role holds.
    const QStringList header{"Art. Nr", "Bezeichnung", "Preis", "Pack Size", "Price Date"};
    const PriceListTable list = PriceListFile::read(header.join(u';').toUtf8() + '\n');
    const PriceListColumns taken = PriceListColumnChoice::chosen(db, dairy, list);
    // Stock number and price come from the remembered choice, pack and date from the new headings.
    // The name stays at -1, the value for no column, because "Bezeichnung" was there when the
    // choice was made and was not taken.
    EXPECT_EQ(std::tuple(taken.stockNumber, taken.name, taken.price, taken.pack, taken.date),
              std::tuple(0, -1, 2, 3, 4));
    EXPECT_TRUE(taken.decimalComma) << "the choice's own";
    EXPECT_EQ(PriceListColumnChoice::chosen(db, grocer, list), PriceListColumnChoice::proposed(list))
        << "nothing remembered: what the list proposes";
}

} // namespace
