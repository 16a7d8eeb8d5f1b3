/*
 * Decides which column of a purveyor's price list holds which field, and how its figures and dates
 * are written. A proposal comes from the headings, and the cells below them settle the decimal
 * sign and the date order. A choice is stored per purveyor by heading, not by position, and is
 * read back only if the headings it names are all still there. chosen() joins the two: the stored
 * choice leads and the proposal fills its gaps. A negative index means that a role has no column.
 */
#include "costing/PriceListColumns.h"

#include "costing/PriceListImport.h"

#include "store/Database.h"
#include "store/Schema.h"
#include "store/Statement.h"

#include <algorithm>

namespace pantrio {

// Pairs each role's name with a pointer to its member, so that code can walk the columns in a
// loop, as chosen() does.
const QList<PriceListColumns::Role>& PriceListColumns::roles() {
    static const QList<Role> all{{"stock", &PriceListColumns::stockNumber}, {"name", &PriceListColumns::name},
                                 {"price", &PriceListColumns::price},       {"unit", &PriceListColumns::unit},
                                 {"pack", &PriceListColumns::pack},         {"size", &PriceListColumns::size},
                                 {"date", &PriceListColumns::date}};
    return all;
}

} // namespace pantrio

namespace pantrio::PriceListColumnChoice {

namespace {

// A header name reduced to its letters and digits in lower case, a "#" read as "no": "Item #",
// "ITEM-NO." and "Item No" all compare as "itemno".
QString plain(const QString& name) {
    QString letters;
    for (QChar c : name) {
        if (c.isLetterOrNumber())
            letters += c.toLower();
        else if (c == u'#')
            letters += QLatin1String("no");
    }
    return letters;
}

// The outer loop runs over the names, so their order outranks that of the columns: with "Price"
// before "Unit Price" and "unitprice" listed first, the second column is taken. Of two equal
// headings the leftmost wins; -1 when none matches.
int columnNamed(const QStringList& header, std::initializer_list<const char*> names,
                const QList<int>& taken) {
    for (const char* name : names)
        for (int c = 0; c < header.size(); ++c)
            if (!taken.contains(c) && plain(header[c]) == QLatin1String(name))
                return c;
    return -1;
}

// The sign the figures themselves decide: a comma when some read only with it and none only with
// the point, and the other way round; nothing when they all read either way, or disagree.
std::optional<bool> decimalCommaOf(const QStringList& figures) {
    bool onlyComma = false, onlyPoint = false;
    for (const QString& figure : figures) {
        // A figure that reads both ways, or neither way, votes for none.
        const bool point = PriceListImport::number(figure, false).has_value();
        const bool comma = PriceListImport::number(figure, true).has_value();
        onlyPoint = onlyPoint || (point && !comma);
        onlyComma = onlyComma || (comma && !point);
    }
    if (onlyComma == onlyPoint)
        return std::nullopt;
    // The two differ here, so a false onlyComma means the point.
    return onlyComma;
}

// The columns the headings propose, before the figures under them say how they are written.
PriceListColumns byHeadings(const QStringList& header) {
    PriceListColumns columns;
    QList<int> taken;
    // Marks a found column as used, so a later role cannot claim it, and passes -1 on unmarked.
    const auto take = [&](int column) {
        if (column >= 0)
            taken.append(column);
        return column;
    };
    // The headings distributors' shops and spreadsheets export, the likeliest first.
    columns.stockNumber =
        take(columnNamed(header,
                         {"itemno", "itemnumber", "sku", "stockno", "stocknumber", "productcode", "productno",
                          "productnumber", "itemcode", "code", "articleno", "partno", "supc"},
                         taken));
    columns.price = take(columnNamed(header,
                                     {"unitprice", "price", "cost", "unitcost", "netprice", "caseprice",
                                      "casecost", "yourprice", "listprice", "invoiceprice", "lastprice"},
                                     taken));
    // A meat list prices "per" a unit.
    columns.unit = take(columnNamed(
        header, {"unit", "uom", "um", "unitofmeasure", "units", "priceunit", "pricinguom", "per"}, taken));
    columns.pack = take(columnNamed(header, {"packsize", "pack", "pksize", "packaging"}, taken));
    // A broadline order guide counts the pack ("4") apart from the size of each ("1 GAL"); a size
    // column alone is the whole pack.
    columns.size = take(columnNamed(header, {"size", "unitsize", "itemsize"}, taken));
    // A lone "Size" heading in column 3 gives pack 3 and size -1.
    if (columns.pack < 0)
        std::swap(columns.pack, columns.size);
    columns.date = take(columnNamed(
        header,
        {"date", "pricedate", "effectivedate", "validfrom", "invoicedate", "lastinvoicedate", "orderdate"},
        taken));
    columns.name = take(columnNamed(header,
                                    {"description", "name", "item", "product", "itemdescription",
                                     "productdescription", "productname", "itemname", "desc"},
                                    taken));
    return columns;
}

} // namespace

PriceListColumns proposed(const PriceListTable& table) {
    PriceListColumns columns = byHeadings(table.header);
    QStringList prices, dates;
    // value() gives an empty text for an index outside the row, which covers both a role without a
    // column and a short row.
    table.forEachRow([&](const QStringList& row, int) {
        prices << row.value(columns.price);
        dates << row.value(columns.date);
    });
    // When the prices do not decide, a semicolon as delimiter speaks for the decimal comma, as it
    // leaves the comma free for figures. The date order falls back on the sign in turn: day first
    // with a comma, month first with a point.
    columns.decimalComma = decimalCommaOf(prices).value_or(table.delimiter == ';');
    columns.dateOrder = PriceListDates::orderOf(dates).value_or(columns.decimalComma ? DateOrder::DayMonth
                                                                                     : DateOrder::MonthDay);
    return columns;
}

std::optional<PriceListColumns> remembered(Database& db, qint64 purveyorKey, const QStringList& header) {
    if (!db.hasTable(QStringLiteral("PriceListColumns")))
        return std::nullopt;
    // Kitchens that remembered columns before packs and date orders were read lack their columns.
    const auto ifKept = [&db](const char* column) {
        // NULL stands in for a missing column, so the result keeps its ten fields and the field
        // numbers used below stay right.
        return db.hasColumn(QStringLiteral("PriceListColumns"), QLatin1String(column))
                   ? QLatin1String(column)
                   : QLatin1String("NULL");
    };
    Statement row =
        db.prepare(QStringLiteral("SELECT StockNumber, Name, Price, Unit, Date, %1, %2, DecimalComma, %3, %4 "
                                  "FROM PriceListColumns WHERE Purveyor_ID = ?")
                       .arg(ifKept("Pack"), ifKept("Size"), ifKept("DateOrder"), ifKept("UnitMap")));
    row.bindAll({purveyorKey});
    if (!row.step())
        return std::nullopt;
    PriceListColumns columns;
    // In the order of the SELECT's first seven fields; changing one means changing the other.
    int* const places[] = {&columns.stockNumber, &columns.name, &columns.price, &columns.unit,
                           &columns.date,        &columns.pack, &columns.size};
    for (int field = 0; field < 7; ++field) {
        // Null means the role had no column when the choice was kept.
        if (row.value(field).isNull())
            continue;
        // Both sides are compared reduced, so "Item #" is found again as "ITEM NO".
        const QString name = plain(row.text(field));
        *places[field] =
            int(std::find_if(header.begin(), header.end(),
                             [&name](const QString& heading) { return plain(heading) == name; }) -
                header.begin());
        // The search came to the end: one lost heading discards the whole choice, rather than
        // reading the list with part of it.
        if (*places[field] == header.size())
            return std::nullopt;
    }
    columns.decimalComma = row.integer(7) != 0;
    columns.dateOrder = PriceListDates::orderNamed(row.text(8))
                            .value_or(columns.decimalComma ? DateOrder::DayMonth : DateOrder::MonthDay);
    // A mapping a line: the unit as written, a tab, what it stands for.
    for (const QString& line : row.text(9).split(u'\n', Qt::SkipEmptyParts))
        if (const qsizetype tab = line.indexOf(u'\t'); tab > 0)
            columns.units.insert(line.left(tab), line.mid(tab + 1));
    return columns;
}

// `columns` must index into this same `header`, as the headings to store are looked up by
// position.
void remember(Database& db, qint64 purveyorKey, const QStringList& header, const PriceListColumns& columns) {
    // A kitchen made before lists were imported gets the table when the first choice is remembered.
    Schema::addTableIfMissing(db, QStringLiteral("PriceListColumns"));
    Schema::addColumnsIfMissing(db, QStringLiteral("PriceListColumns"));
    const auto name = [&header](int column) { return column >= 0 ? QVariant(header[column]) : QVariant(); };
    // The units are flattened into one text, which remembered() splits again at line ends and at
    // each line's first tab.
    QStringList units;
    for (auto mapped = columns.units.cbegin(); mapped != columns.units.cend(); ++mapped)
        units << mapped.key() + u'\t' + mapped.value();
    // One row per purveyor: a second choice overwrites the first in every field, so a role cleared
    // since then is stored as Null.
    db.prepare(
          "INSERT INTO PriceListColumns (Purveyor_ID, StockNumber, Name, Price, Unit, Date, Pack, "
          "DecimalComma, DateOrder, UnitMap, Size) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
          "ON CONFLICT (Purveyor_ID) "
          "DO UPDATE SET StockNumber = excluded.StockNumber, Name = excluded.Name, Price = excluded.Price, "
          "Unit = excluded.Unit, Date = excluded.Date, Pack = excluded.Pack, "
          "DecimalComma = excluded.DecimalComma, DateOrder = excluded.DateOrder, UnitMap = excluded.UnitMap, "
          "Size = excluded.Size")
        .bindAll({purveyorKey, name(columns.stockNumber), name(columns.name), name(columns.price),
                  name(columns.unit), name(columns.date), name(columns.pack), columns.decimalComma ? 1 : 0,
                  PriceListDates::nameOf(columns.dateOrder),
                  units.isEmpty() ? QVariant() : QVariant(units.join(u'\n')), name(columns.size)})
        .execute();
}

PriceListColumns chosen(Database& db, qint64 purveyorKey, const PriceListTable& table) {
    const PriceListColumns detected = proposed(table);
    std::optional<PriceListColumns> kept = remembered(db, purveyorKey, table.header);
    if (!kept)
        return detected;
    const QList<PriceListColumns::Role>& roles = PriceListColumns::roles();
    // Looks at the kept choice as it stands, with gaps already filled, so a proposal cannot double
    // a column: a price kept in column 2 stops column 2 from becoming the unit.
    const auto taken = [&](int column) {
        return std::any_of(roles.begin(), roles.end(),
                           [&](const auto& role) { return (*kept)[role] == column; });
    };
    for (const PriceListColumns::Role& role : roles)
        if ((*kept)[role] < 0 && detected[role] >= 0 && !taken(detected[role])) {
            (*kept)[role] = detected[role];
            // The kept order had no date column behind it, so the one worked out for this list
            // replaces it. The decimal sign and the units stay as kept.
            if (role.column == &PriceListColumns::date)
                kept->dateOrder = detected.dateOrder;
        }
    return *kept;
}

} // namespace pantrio::PriceListColumnChoice
