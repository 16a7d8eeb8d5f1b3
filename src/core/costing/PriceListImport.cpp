#include "costing/PriceListImport.h"

#include "costing/PackSize.h"
#include "costing/RecipePricedItems.h"
#include "costing/StockCounts.h"
#include "costing/UnitAliases.h"
#include "format/DateText.h"
#include "format/Money.h"
#include "format/NumberText.h"
#include "store/Database.h"
#include "store/OptionsRecord.h"
#include "store/Statement.h"
#include "store/Transaction.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace pantrio {

QString PriceListRow::priceText(const std::optional<double>& price, const QString& unit) {
    return price ? Money::currency(*price) + (unit.isEmpty() ? QString() : u' ' + unit) : QString();
}

QString PriceListRow::changeText() const {
    if (!changePercent)
        return {};
    return QStringLiteral("%1%2%")
        .arg(*changePercent >= 0 ? QStringLiteral("+") : QString())
        .arg(*changePercent, 0, 'f', 1);
}

QString PriceListRow::countText() const {
    if (!count || !countInNewUnit)
        return {};
    return QStringLiteral("the count of %1 %2 becomes %3 %4")
        .arg(NumberText::plain(*count), oldUnit, NumberText::plain(*countInNewUnit), newUnit);
}

} // namespace pantrio

namespace pantrio::PriceListImport {

namespace {

struct Item {
    qint64 key = 0;
    QString name;
    std::optional<qint64> purveyorKey;
    QString purveyor; // its name, or its key where the purveyor is gone
    std::optional<double> price;
    QString priceDate; // as stored: only the matched items' dates are read
    std::optional<qint64> unitKey;
    std::optional<qint64> factorKey;
    QString factor;
    bool pricedFromRecipe = false;
    std::optional<double> count; // on hand, in the price unit
};

struct Unit {
    qint64 key = 0;
    QString name;
    std::optional<double> multiple;
};

// Names by key; a row without a name is left out, so that it is told by its key.
QHash<qint64, QString> namesOf(Database& db, const char* sql) {
    QHash<qint64, QString> names;
    Statement rows = db.prepare(QString::fromLatin1(sql));
    while (rows.step())
        if (!rows.isNull(1))
            names.insert(rows.integer(0), rows.text(1));
    return names;
}

// The kitchen's items and units, read once for the whole list.
class Kitchen {
public:
    Kitchen(Database& db, qint64 purveyorKey) {
        // Factors and purveyors are few: their names are read once and shared by the items.
        const QHash<qint64, QString> factors =
            namesOf(db, "SELECT ID_ConversionItem, Name FROM ConversionItem");
        const QHash<qint64, QString> purveyors = namesOf(db, "SELECT ID_Purveyor, Name FROM Purveyor");
        Statement items =
            db.prepare("SELECT ID_Inventory, Name, StockNo, Purveyor_ID, Price, Conversion_ID, "
                       "ConversionItem_ID, recipecost IS NOT NULL AND recipecost <> 0, PriceDate, Count "
                       "FROM Inventory");
        Statement counted = db.prepare("SELECT count(*) FROM Inventory");
        const qsizetype count = counted.step() ? counted.integer(0) : 0;
        items_.reserve(count);
        allNames_.reserve(count);
        while (items.step()) {
            const qsizetype at = items_.size();
            // A purveyor of 0 is none, as the windows take it.
            std::optional<qint64> purveyor = items.optionalInteger(3);
            if (purveyor == 0)
                purveyor.reset();
            const std::optional<qint64> factor = items.optionalInteger(6);
            const QString name = items.text(1);
            items_.append({items.integer(0), name, purveyor,
                           purveyor ? purveyors.value(*purveyor, QString::number(*purveyor)) : QString(),
                           items.optionalReal(4), items.text(8), items.optionalInteger(5), factor,
                           factor ? factors.value(*factor) : QString(), items.integer(7) != 0,
                           items.optionalReal(9)});
            const bool ours = purveyor == purveyorKey;
            if (ours)
                if (const QString stockNumber = items.text(2); !stockNumber.trimmed().isEmpty())
                    note(byStockNumber_, stockNumber, at);
            note(ours ? ourNames_ : allNames_, name, at);
        }
        Statement units =
            db.prepare("SELECT ID_Conversion, Unit, Multiple, ConversionItem_ID FROM Conversion");
        while (units.step()) {
            units_[units.integer(3)].append({units.integer(0), units.text(1), units.optionalReal(2)});
            known_.insert(UnitAliases::folded(units.text(1)));
        }
        aliases_ = UnitAliases::byAlias(db);
    }

    // Whether the kitchen has a unit of that name in any factor, or an alias of that name.
    bool knows(const QString& written) const {
        const QString folded = UnitAliases::folded(written);
        return known_.contains(folded) || aliases_.contains(folded);
    }

    // The item a row names, or why there is none.
    const Item* match(const QString& stockNumber, const QString& name, QString& problem) const {
        const qsizetype byNumber =
            stockNumber.isEmpty() ? none : byStockNumber_.value(stockNumber.toCaseFolded(), none);
        if (byNumber == several) {
            problem = QStringLiteral("several of the purveyor's items have the stock number \"%1\"")
                          .arg(stockNumber);
            return nullptr;
        }
        if (byNumber != none)
            return &items_[byNumber];
        // The purveyor's own items first, then the others.
        for (const QHash<QString, qsizetype>* names : {&ourNames_, &allNames_}) {
            const qsizetype named = name.isEmpty() ? none : names->value(name.toCaseFolded(), none);
            if (named == several) {
                problem = QStringLiteral("several items are named \"%1\"").arg(name);
                return nullptr;
            }
            if (named != none)
                return &items_[named];
        }
        problem = stockNumber.isEmpty() ? name.isEmpty() ? QStringLiteral("the row names no item")
                                                         : QStringLiteral("no item is named \"%1\"").arg(name)
                  : name.isEmpty()
                      ? QStringLiteral("no item of the purveyor has the stock number \"%1\"").arg(stockNumber)
                      : QStringLiteral("no item has the stock number \"%1\" or the name \"%2\"")
                            .arg(stockNumber, name);
        return nullptr;
    }

    // A unit of the item's factor by its name, or by an alias of its name.
    const Unit* unit(const Item& item, const QString& written) const {
        const QString name = written.simplified();
        if (const Unit* unit = named(item, name))
            return unit;
        const QString aliased = aliases_.value(UnitAliases::folded(name));
        return aliased.isEmpty() ? nullptr : named(item, aliased);
    }

    const Unit* unit(const Item& item, std::optional<qint64> key) const {
        for (const Unit& unit : unitsOf(item))
            if (key && unit.key == *key)
                return &unit;
        return nullptr;
    }

private:
    // Where an item is in the list, by a folded name or stock number; a name that several items share
    // is only ever told as such.
    static constexpr qsizetype none = -1;
    static constexpr qsizetype several = -2;
    static void note(QHash<QString, qsizetype>& index, const QString& text, qsizetype at) {
        const QString key = text.trimmed().toCaseFolded();
        if (const auto entry = index.find(key); entry != index.end())
            *entry = several;
        else
            index.insert(key, at);
    }

    const Unit* named(const Item& item, const QString& name) const {
        for (const Unit& unit : unitsOf(item))
            if (unit.name.compare(name, Qt::CaseInsensitive) == 0)
                return &unit;
        return nullptr;
    }

    // The kitchen's own list, not a copy: the units found are pointed at.
    const QList<Unit>& unitsOf(const Item& item) const {
        static const QList<Unit> none;
        const auto found = item.factorKey ? units_.constFind(*item.factorKey) : units_.cend();
        return found == units_.cend() ? none : *found;
    }

    QList<Item> items_;
    QHash<QString, qsizetype> byStockNumber_; // the purveyor's items
    QHash<QString, qsizetype> ourNames_;      // the purveyor's items
    QHash<QString, qsizetype> allNames_;      // the other items
    QHash<qint64, QList<Unit>> units_;        // by factor
    QHash<QString, QString> aliases_;         // unit names by folded alias
    QSet<QString> known_;                     // every unit name, folded
};

// What a row's price is of: a unit of the item, or a pack of units.
struct Priced {
    const Unit* unit = nullptr;
    std::optional<PackSize> pack;
    QString problem;
};

// The unit the list names, or its pack: a case ("CS") or a row without a unit is priced by the pack
// column, a unit that is no unit of the item may itself be a pack ("25 LB"), and a pack's unit must be
// the item's. Never a guess: what cannot be read is told.
Priced pricedBy(const Kitchen& kitchen, const Item& item, const QString& unitText, const QString& packText,
                const QMap<QString, QString>& mapped) {
    const auto byPack = [&](const QString& text) {
        Priced priced;
        priced.pack = PackSizes::parse(text);
        if (!priced.pack)
            priced.problem = QStringLiteral("the pack \"%1\" cannot be read").arg(text);
        else if (!(priced.unit = kitchen.unit(item, priced.pack->unit)))
            priced.problem = item.factorKey ? QStringLiteral("\"%1\" of the pack \"%2\" is not a unit of the "
                                                             "item's factor \"%3\"")
                                                  .arg(priced.pack->unit, text, item.factor)
                                            : QStringLiteral("the item has no conversion factor for the pack "
                                                             "\"%1\"")
                                                  .arg(text);
        return priced;
    };
    const bool packed = !packText.trimmed().isEmpty();
    if (unitText.trimmed().isEmpty()) {
        if (!packed)
            return {kitchen.unit(item, item.unitKey), {}, {}};
        // A list whose only unit column is headed "Pack" may hold plain units in it.
        if (const Unit* unit = PackSizes::parse(packText) ? nullptr : kitchen.unit(item, packText))
            return {unit, {}, {}};
        return byPack(packText);
    }
    if (PackSizes::isCase(unitText) && packed)
        return byPack(packText);
    if (const Unit* unit = kitchen.unit(item, unitText))
        return {unit, {}, {}};
    if (PackSizes::parse(unitText))
        return byPack(unitText);
    // A unit the kitchen does not know, as the column step mapped it.
    if (const auto mapping = mapped.constFind(UnitAliases::folded(unitText)); mapping != mapped.cend()) {
        if (*mapping == QLatin1String(PriceListColumns::byPack)) {
            if (packed)
                return byPack(packText);
            Priced none;
            none.problem =
                QStringLiteral("\"%1\" is priced by its pack, and the row gives none").arg(unitText);
            return none;
        }
        if (const Unit* unit = kitchen.unit(item, *mapping))
            return {unit, {}, {}};
    }
    Priced none;
    none.problem =
        !kitchen.knows(unitText)
            ? QStringLiteral("the unit \"%1\" is unknown to the kitchen").arg(unitText.simplified())
        : item.factorKey
            ? QStringLiteral("\"%1\" is not a unit of the item's factor \"%2\"").arg(unitText, item.factor)
            : QStringLiteral("the item has no conversion factor for \"%1\"").arg(unitText);
    return none;
}

QString field(const QStringList& row, int column) {
    return row.value(column);
}

// The pack a row writes: its pack column, with the size of each unit where the list counts them apart
// ("4" and "1 GAL" are "4/1 GAL").
QString packOf(const QStringList& row, const PriceListColumns& columns) {
    const QString pack = field(row, columns.pack).simplified();
    const QString size = field(row, columns.size).simplified();
    if (size.isEmpty())
        return pack;
    if (pack.isEmpty())
        return size;
    bool counted = false;
    pack.toDouble(&counted);
    return counted ? pack + u'/' + size : pack;
}

} // namespace

std::optional<double> number(const QString& text, bool decimalComma) {
    // Currency signs and spaces around the figure are no part of it; thousands are marked only in
    // whole groups of three, so "12,50" is no number where the point is the decimal sign. Read by hand
    // rather than by expression and locale: a list of thousands of prices reads every one.
    const char16_t decimal = decimalComma ? u',' : u'.';
    const char16_t thousands = decimalComma ? u'.' : u',';
    std::string figure;
    figure.reserve(size_t(text.size()));
    int integerDigits = 0; // since the start or the last thousands mark
    int groups = 0;        // thousands marks seen
    bool fraction = false; // past the decimal sign
    int fractionDigits = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (c.isSpace() || u == u'$' || u == u'€' || u == u'£' || u == u'¥')
            continue;
        if (u >= u'0' && u <= u'9') {
            if (groups > 0 && !fraction && integerDigits == 3)
                return std::nullopt;
            ++(fraction ? fractionDigits : integerDigits);
            figure.push_back(char(u));
        } else if (u == u'-' && figure.empty() && !fraction) {
            figure.push_back('-');
        } else if (u == thousands && !fraction && integerDigits > 0 &&
                   (groups == 0 ? integerDigits <= 3 : integerDigits == 3)) {
            ++groups;
            integerDigits = 0;
        } else if (u == decimal && !fraction && integerDigits > 0 && (groups == 0 || integerDigits == 3)) {
            fraction = true;
            figure.push_back('.');
        } else {
            return std::nullopt;
        }
    }
    if (fraction ? fractionDigits == 0 : integerDigits == 0 || (groups > 0 && integerDigits != 3))
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(figure.data(), figure.data() + figure.size(), value);
    return error == std::errc() && end == figure.data() + figure.size() && std::isfinite(value)
               ? std::optional(value)
               : std::nullopt;
}

QList<PriceListRow> preview(Database& db, qint64 purveyorKey, const PriceListTable& table,
                            const PriceListColumns& columns, const QDate& today) {
    const Kitchen kitchen(db, purveyorKey);
    Statement kept = db.prepare("SELECT 1 FROM Price WHERE Inventory_ID = ? AND Price = ? AND Unit = ? "
                                "AND Purveyor_ID = ? AND PDate = ?");
    QHash<qint64, int> pricedOnLine;
    QList<PriceListRow> rows;
    rows.reserve(table.rowCount());
    table.forEachRow([&](const QStringList& fields, int line) {
        PriceListRow row;
        row.line = line;
        row.stockNumber = field(fields, columns.stockNumber);
        row.name = field(fields, columns.name);
        const Item* item = kitchen.match(row.stockNumber, row.name, row.problem);
        const Unit* old = item ? kitchen.unit(*item, item->unitKey) : nullptr;
        if (item) {
            row.itemKey = item->key;
            row.itemName = item->name;
            row.oldPrice = item->price;
            row.oldUnit = old ? old->name : QString();
        }
        const QString priceText = field(fields, columns.price);
        row.newPrice = number(priceText, columns.decimalComma);
        const QString unitText = field(fields, columns.unit);
        const Priced priced =
            item ? pricedBy(kitchen, *item, unitText, packOf(fields, columns), columns.units) : Priced();
        const Unit* unit = priced.unit;
        if (unit) {
            row.newUnitKey = unit->key;
            row.newUnit = unit->name;
        }
        if (priced.pack && row.newPrice) {
            row.packPrice = row.newPrice;
            row.pack = field(fields, columns.unit).trimmed().isEmpty() || PackSizes::isCase(unitText)
                           ? packOf(fields, columns)
                           : unitText.simplified();
            row.newPrice = *row.packPrice / priced.pack->units();
        }
        const QString dateText = field(fields, columns.date);
        row.date = dateText.isEmpty() ? today : PriceListDates::read(dateText, columns.dateOrder);

        if (!row.problem.isEmpty()) {
        } else if (item->pricedFromRecipe) {
            row.problem = QStringLiteral("the item is priced from its recipe");
        } else if (pricedOnLine.contains(item->key)) {
            row.problem = QStringLiteral("the same item as line %1").arg(pricedOnLine.value(item->key));
        } else if (priceText.isEmpty()) {
            row.problem = QStringLiteral("no price");
        } else if (!row.newPrice) {
            row.problem = QStringLiteral("\"%1\" is not a number").arg(priceText);
        } else if (*row.newPrice < 0) {
            row.problem = QStringLiteral("a negative price");
        } else if (!unit) {
            row.problem =
                !priced.problem.isEmpty() ? priced.problem : QStringLiteral("no unit, and the item has none");
            if (!unitText.trimmed().isEmpty() && !kitchen.knows(unitText) && !PackSizes::parse(unitText))
                row.unknownUnit = unitText.simplified();
        } else if (!row.date.isValid()) {
            row.problem = QStringLiteral("\"%1\" is not a date").arg(dateText);
        }
        if (item && row.problem.isEmpty()) {
            pricedOnLine.insert(item->key, row.line);
            if (item->purveyorKey && *item->purveyorKey != purveyorKey)
                row.otherPurveyor = item->purveyor;
            const QDate priceDate = DateText::fromStored(item->priceDate);
            row.unchanged = item->purveyorKey == purveyorKey && item->price == row.newPrice &&
                            item->unitKey == row.newUnitKey && priceDate == row.date;
            row.older = item->price && priceDate.isValid() && row.date < priceDate;
            if (row.older) {
                // An older price the item keeps already as an alternate one is no change either.
                kept.reset();
                kept.bindAll(
                    {item->key, *row.newPrice, row.newUnit, purveyorKey, DateText::toStored(row.date)});
                row.unchanged = kept.step();
            }
            if (!row.older && old && item->count && item->unitKey != row.newUnitKey) {
                row.count = item->count;
                row.countInNewUnit = StockCounts::countInUnit(item->count, old->multiple, unit->multiple);
            }
            if (row.oldPrice && *row.oldPrice > 0 && old && old->multiple && *old->multiple != 0 &&
                unit->multiple) {
                const double inOldUnit = *row.newPrice * *unit->multiple / *old->multiple;
                const double change = (inOldUnit - *row.oldPrice) / *row.oldPrice * 100;
                if (std::isfinite(change))
                    row.changePercent = change;
            }
        }
        rows.append(std::move(row));
    });
    return rows;
}

int apply(Database& db, OptionsRecord& options, qint64 purveyorKey, const QList<PriceListRow>& rows,
          bool takeOver) {
    Transaction change(db);
    // The rows go into a work table of the connection's own, and every item takes its price in a few
    // statements, whatever the length of the list.
    db.exec(QStringLiteral("DELETE FROM PriceListApply"));
    Statement held = db.prepare(
        "INSERT INTO PriceListApply (Item, Price, Unit_ID, Unit, PDate, Older) VALUES (?, ?, ?, ?, ?, ?)");
    int written = 0;
    for (const PriceListRow& row : rows) {
        if (!row.applies(takeOver))
            continue;
        held.reset();
        held.bindAll({*row.itemKey, *row.newPrice, *row.newUnitKey, row.newUnit, DateText::toStored(row.date),
                      row.older ? 1 : 0})
            .execute();
        ++written;
    }
    if (written == 0)
        return 0; // a list applied again: no price, cost or history changes
    // The price each item had, kept as an alternate one where it had a price and a unit, with its
    // purveyor while that exists and its date.
    db.exec(QStringLiteral(
        "INSERT INTO Price (Inventory_ID, Price, Unit, Purveyor_ID, PDate) "
        "SELECT Inventory.ID_Inventory, Inventory.Price, Conversion.Unit, "
        "CASE WHEN Purveyor.Name <> '' THEN Purveyor.ID_Purveyor END, "
        "CASE WHEN Inventory.PriceDate <> '' THEN Inventory.PriceDate END "
        "FROM PriceListApply JOIN Inventory ON Inventory.ID_Inventory = PriceListApply.Item "
        "JOIN Conversion ON Conversion.ID_Conversion = Inventory.Conversion_ID "
        "LEFT JOIN Purveyor ON Purveyor.ID_Purveyor = Inventory.Purveyor_ID "
        "WHERE PriceListApply.Older = 0 AND Inventory.Price IS NOT NULL AND Conversion.Unit <> '' "
        "ORDER BY PriceListApply.rowid"));
    // An older price joins the alternates itself.
    db.prepare("INSERT INTO Price (Inventory_ID, Price, Unit, Purveyor_ID, PDate) "
               "SELECT Item, Price, Unit, ?, PDate FROM PriceListApply WHERE Older <> 0 ORDER BY rowid")
        .bindAll({purveyorKey})
        .execute();
    db.prepare("UPDATE Inventory SET Count = " + StockCounts::countInUnitSql("PriceListApply.Unit_ID") +
               ", Conversion_ID = PriceListApply.Unit_ID, Price = PriceListApply.Price, Purveyor_ID = ?, "
               "recipecost = NULL, PriceDate = PriceListApply.PDate FROM PriceListApply "
               "WHERE Inventory.ID_Inventory = PriceListApply.Item AND PriceListApply.Older = 0")
        .bindAll({purveyorKey})
        .execute();
    RecipePricedItems::recalculateAll(db);
    RecipePricedItems::markCurrent(db);
    // Marked before the commit: a stop in between leaves printed costs to be worked out again, never
    // old ones taken for current.
    options.setFoodCostsStale(true);
    change.commit();
    return written;
}

} // namespace pantrio::PriceListImport
