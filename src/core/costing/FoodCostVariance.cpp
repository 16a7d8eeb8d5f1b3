/*
 * Compares what was used between two closed stock counts with what the dishes sold should have
 * used. Theoretical usage comes from walking each sold recipe down to the items bought; actual
 * usage comes from the opening count, the deliveries and the closing count. Quantities are
 * converted to the item's present price unit before they are added together. What cannot be
 * converted is left out and tallied in the period, from which incompleteText makes its note.
 */
#include "costing/FoodCostVariance.h"

#include "costing/LineCost.h"
#include "costing/RecipeLines.h"
#include "costing/StockCounts.h"
#include "format/NumberText.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "store/StoreError.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace pantrio {

// Empty without a price, and also when the product overflows, so callers get either a finite
// number or none.
std::optional<double> ItemVariance::varianceValue() const {
    if (!price)
        return std::nullopt;
    const double value = variance() * *price;
    return std::isfinite(value) ? std::optional(value) : std::nullopt;
}

namespace {

// A part of 300 in a whole of 1000 gives 0.3. There is no share of 0, nor one when a tiny whole
// makes the division overflow.
std::optional<double> shareOf(double part, double whole) {
    if (whole == 0)
        return std::nullopt;
    const double share = part / whole;
    return std::isfinite(share) ? std::optional(share) : std::nullopt;
}

} // namespace

std::optional<double> FoodCostPeriod::theoreticalFoodCost() const {
    return shareOf(theoreticalCost, revenue);
}

std::optional<double> FoodCostPeriod::actualFoodCost() const {
    return shareOf(actualCost, revenue);
}

QString FoodCostPeriod::incompleteText() const {
    QStringList theory;
    if (dishesWithoutYield > 0)
        theory << NumberText::counted(dishesWithoutYield, "dish sold without a yield",
                                      "dishes sold without a yield");
    if (linesNotCounted > 0)
        theory << NumberText::counted(linesNotCounted, "recipe line without units that convert",
                                      "recipe lines without units that convert");
    QStringList parts;
    // The singular needs one kind of gap with a count of one. One dish alone "is not", but one
    // dish and one line together "are not", as are two dishes.
    if (!theory.isEmpty())
        parts << theory.join(QStringLiteral(" and ")) +
                     (theory.size() == 1 && (dishesWithoutYield + linesNotCounted) == 1
                          ? QStringLiteral(" is not in the theoretical usage")
                          : QStringLiteral(" are not in the theoretical usage"));
    if (quantitiesNotCounted > 0)
        parts << (quantitiesNotCounted == 1
                      ? QStringLiteral("1 count or delivery in a unit that no longer converts is not in the "
                                       "actual usage")
                      : QStringLiteral("%1 counts or deliveries in units that no longer convert are not in "
                                       "the actual usage")
                            .arg(quantitiesNotCounted));
    return parts.isEmpty() ? QString() : QStringLiteral("Incomplete: ") + parts.join(QStringLiteral("; "));
}

namespace FoodCostVariance {

namespace {

// One recipe line as the query gives it, an empty optional standing for Null. Without a quantity
// or either multiple the line cannot be counted; the yield percentage goes to usableShare as it
// is, empty or not.
struct UsageLine {
    qint64 item = 0;
    std::optional<double> quantity;
    std::optional<double> lineMultiple;
    std::optional<double> priceMultiple;
    std::optional<double> yieldPercent;
};

// Works out what dishes use, recipe by recipe, each recipe's lines read once.
class Usage {
public:
    // Keeps a reference to `pricedFrom`, which must outlive this object. Lines and yields are
    // remembered from their first reading, so later changes in the database are not seen.
    Usage(Database& db, const QHash<qint64, qint64>& pricedFrom)
        : db_(db)
        , pricedFrom_(pricedFrom) {}

    // `batches` of the recipe, its lines added to the items bought.
    void use(qint64 recipe, double batches, FoodCostPeriod& period) {
        if (working_.contains(recipe)) // recipes priced from each other: what is made of itself ends here
            return;
        working_.insert(recipe);
        for (const UsageLine& line : linesOf(recipe)) {
            const std::optional<double> inPriceUnits =
                line.quantity && line.lineMultiple && line.priceMultiple
                    ? convertQuantity(*line.quantity * batches, *line.lineMultiple, *line.priceMultiple)
                    : std::nullopt;
            // Tallied at each use: a line that does not convert, in a recipe reached from two
            // dishes, counts twice.
            if (!inPriceUnits) {
                ++period.linesNotCounted;
                continue;
            }
            // The recipe states what goes in after trimming; more has to be bought. With a usable
            // share of 0.8, a need of 8 means 10 as bought.
            const double asBought = *inPriceUnits / usableShare(line.yieldPercent);
            // An item made in the kitchen is not bought, so its need becomes batches of its own
            // recipe: 10 needed from a recipe that yields 4 is 2.5 batches. Without a yield to
            // divide by, the line is tallied as not counted.
            if (const auto made = pricedFrom_.constFind(line.item); made != pricedFrom_.cend()) {
                const RecipeYield yield = yieldOf(*made);
                if (yield.divides())
                    use(*made, asBought / *yield.quantity, period);
                else
                    ++period.linesNotCounted;
                continue;
            }
            theoretical[line.item] += asBought;
        }
        // Only recipes on the current path are barred. Taking this one off lets another dish, or
        // another line of the same dish, use it again.
        working_.remove(recipe);
    }

    // Also serves the sold dishes in `of`, so a recipe's yield is read once even if it is both
    // sold and used in others.
    RecipeYield yieldOf(qint64 recipe) {
        if (const auto found = yields_.constFind(recipe); found != yields_.cend())
            return *found;
        return *yields_.insert(recipe, RecipeLines::yieldOf(db_, recipe));
    }

    QHash<qint64, double> theoretical; // by item, in its price unit, as bought

private:
    // The query's columns follow the field order of UsageLine. A recipe without lines is
    // remembered as an empty list and not asked for again.
    const QList<UsageLine>& linesOf(qint64 recipe) {
        if (const auto found = lines_.constFind(recipe); found != lines_.cend())
            return *found;
        Statement rows =
            db_.prepare("SELECT FoodCost.Inventory_ID, FoodCost.Quantity, " + RecipeLines::lineMultiple +
                        ", PriceUnit.Multiple, Inventory.YieldPercent" + RecipeLines::costedLinesFrom +
                        "WHERE FoodCost.Recipe_ID = ? ORDER BY " + RecipeLines::costedLinesOrder);
        rows.bind(1, recipe);
        QList<UsageLine> lines;
        while (rows.step())
            lines.append({rows.integer(0), rows.optionalReal(1), rows.optionalReal(2), rows.optionalReal(3),
                          rows.optionalReal(4)});
        return *lines_.insert(recipe, lines);
    }

    Database& db_;
    const QHash<qint64, qint64>& pricedFrom_;
    QHash<qint64, QList<UsageLine>> lines_;
    QHash<qint64, RecipeYield> yields_;
    QSet<qint64> working_;
};

// A counted item after conversion: the quantity in the item's present price unit and the price of
// one such unit, empty when no line of the count had a price.
struct Counted {
    double quantity = 0;
    std::optional<double> price;
};

// How many of the item's price unit now one of the unit a quantity was taken in is, over the table
// `taken` (CountLine or Purchase) joined to its Inventory item: 1 where it was taken in that unit, or
// in none the kitchen still knows (then it can only have been taken in the item's unit); Null where
// the two no longer convert.
QString toPriceUnitSql(const QString& taken) {
    // Holds the end of a column list and the whole FROM part, so it must be the last column and be
    // followed by WHERE. Taken in a unit of multiple 1 and priced in one of multiple 16, each unit
    // taken is 16 price units. The same unit is recognised before the multiples are looked at, so
    // it gives 1 even when its multiple is 0 or Null.
    return QStringLiteral(
               "CASE WHEN TakenUnit.ID_Conversion IS NULL OR PriceUnit.ID_Conversion IS NULL "
               "OR TakenUnit.ID_Conversion = PriceUnit.ID_Conversion THEN 1.0 "
               "WHEN TakenUnit.ConversionItem_ID = PriceUnit.ConversionItem_ID AND TakenUnit.Multiple <> 0 "
               "AND PriceUnit.Multiple <> 0 THEN PriceUnit.Multiple / TakenUnit.Multiple END "
               "FROM %1 LEFT JOIN Inventory ON Inventory.ID_Inventory = %1.Inventory_ID "
               "LEFT JOIN Conversion AS TakenUnit ON TakenUnit.ID_Conversion = %1.Conversion_ID "
               "LEFT JOIN Conversion AS PriceUnit ON PriceUnit.ID_Conversion = Inventory.Conversion_ID ")
        .arg(taken);
}

// What a closed count held of each item in its price unit now, at the price of that unit, and the
// count's whole value as it was taken.
QHash<qint64, Counted> countOf(Database& db, const QDate& day, double& value, FoodCostPeriod& period) {
    QHash<qint64, Counted> counted;
    Statement rows =
        db.prepare("SELECT CountLine.Inventory_ID, CountLine.Quantity, CountLine.Price, " +
                   toPriceUnitSql(QStringLiteral("CountLine")) + "WHERE CountLine.CountDate = ?");
    rows.bind(1, day.toString(Qt::ISODate));
    while (rows.step()) {
        const std::optional<double> price = rows.optionalReal(2);
        // Added before the conversion is tried, so the money counted stays whole even when the
        // quantity cannot be used.
        if (price)
            value += rows.real(1) * *price;
        const std::optional<double> toPriceUnit = rows.optionalReal(3);
        if (!toPriceUnit) {
            ++period.quantitiesNotCounted;
            continue;
        }
        Counted& item = counted[rows.integer(0)];
        item.quantity += rows.real(1) * *toPriceUnit;
        // Divided where the quantity is multiplied, which keeps the value the same: 3 at 8.00 with
        // a factor of 16 becomes 48 at 0.50, still 24.00.
        if (price)
            item.price = *price / *toPriceUnit;
    }
    return counted;
}

} // namespace

FoodCostPeriod of(Database& db, const QDate& from, const QDate& to) {
    QSet<QDate> closedDays;
    for (const ClosedCount& count : StockCounts::closed(db))
        closedDays.insert(count.date);
    // The opening day is checked first, so it is the one named when neither day has a closed
    // count.
    for (const QDate& day : {from, to})
        if (!closedDays.contains(day))
            throw StoreError(
                QStringLiteral("no count was closed on %1").arg(day.toString(QStringLiteral("M/d/yyyy"))));
    // The same day twice is refused too, as no sale or delivery could fall between.
    if (to <= from)
        throw StoreError(QStringLiteral("the closing count must come after the opening one"));

    FoodCostPeriod period;
    period.from = from;
    period.to = to;
    // Sales and deliveries count after the opening day and up to and including the closing day, so
    // periods that follow one another share none. ISO dates sort as text in calendar order.
    const QString after = from.toString(Qt::ISODate), upTo = to.toString(Qt::ISODate);

    struct Item {
        QString name;
        QString unit;
        std::optional<double> price;
    };
    QHash<qint64, Item> items;
    QHash<qint64, qint64> pricedFrom;
    Statement inventory =
        db.prepare("SELECT Inventory.ID_Inventory, Inventory.Name, Conversion.Unit, Inventory.Price, "
                   "Inventory.recipecost FROM Inventory LEFT JOIN Conversion ON "
                   "Conversion.ID_Conversion = Inventory.Conversion_ID");
    while (inventory.step()) {
        items.insert(inventory.integer(0), {inventory.text(1), inventory.text(2), inventory.optionalReal(3)});
        // Null or 0 in recipecost means the item is bought and not made from a recipe.
        if (!inventory.isNull(4) && inventory.integer(4) != 0)
            pricedFrom.insert(inventory.integer(0), inventory.integer(4));
    }

    Usage usage(db, pricedFrom);
    // Without this table revenue stays 0, so both food cost shares are empty.
    if (db.hasTable("Sale")) {
        // Grouped, so a dish sold on many days is walked through its recipe once, with the total
        // quantity.
        Statement sold =
            db.prepare("SELECT Recipe_ID, sum(Quantity), sum(Revenue) FROM Sale WHERE SaleDate > ? "
                       "AND SaleDate <= ? GROUP BY Recipe_ID ORDER BY Recipe_ID");
        sold.bindAll({after, upTo});
        while (sold.step()) {
            // Comes before the yield test: the revenue of a dish that cannot be broken down still
            // belongs to the period, though its usage is missing from the theoretical side.
            period.revenue += sold.isNull(2) ? 0 : sold.real(2);
            const RecipeYield yield = usage.yieldOf(sold.integer(0));
            if (!yield.divides()) {
                ++period.dishesWithoutYield;
                continue;
            }
            // Sales are in yield units and recipes in batches: 30 portions sold of a recipe that
            // yields 12 are 2.5 batches.
            usage.use(sold.integer(0), sold.real(1) / *yield.quantity, period);
        }
    }

    double openingValue = 0, closingValue = 0, purchases = 0;
    const QHash<qint64, Counted> opening = countOf(db, from, openingValue, period);
    const QHash<qint64, Counted> closing = countOf(db, to, closingValue, period);
    QHash<qint64, double> received;
    if (db.hasTable("Purchase")) {
        Statement delivered = db.prepare("SELECT Purchase.Inventory_ID, Purchase.Quantity, Purchase.Value, " +
                                         toPriceUnitSql(QStringLiteral("Purchase")) +
                                         "WHERE Purchase.PurchaseDate > ? AND Purchase.PurchaseDate <= ?");
        delivered.bindAll({after, upTo});
        while (delivered.step()) {
            // As with the counts, the money is added whether or not the quantity converts.
            purchases += delivered.isNull(2) ? 0 : delivered.real(2);
            if (const std::optional<double> toPriceUnit = delivered.optionalReal(3))
                received[delivered.integer(0)] += delivered.real(1) * *toPriceUnit;
            else
                ++period.quantitiesNotCounted;
        }
    }
    // An opening value of 1000, purchases of 600 and a closing value of 400 give 1200. Counted
    // items made from recipes have their value in here, although the item list leaves them out.
    period.actualCost = openingValue + purchases - closingValue;

    // The items bought: those made from recipes are used through their recipes' lines.
    QSet<qint64> involved;
    // An item joins the list when any one source knows it, and the figures it lacks are then 0.
    // Something used in theory but not counted or delivered therefore still shows.
    for (const auto* figures : {&opening, &closing})
        for (auto i = figures->cbegin(); i != figures->cend(); ++i)
            involved.insert(i.key());
    for (auto i = received.cbegin(); i != received.cend(); ++i)
        involved.insert(i.key());
    for (auto i = usage.theoretical.cbegin(); i != usage.theoretical.cend(); ++i)
        involved.insert(i.key());
    for (const qint64 key : involved) {
        // An item that is no longer in the inventory has no name or unit to show and is passed
        // over as well.
        if (pricedFrom.contains(key) || !items.contains(key))
            continue;
        const Item& item = items[key];
        ItemVariance figures;
        figures.itemKey = key;
        figures.item = item.name;
        figures.unit = item.unit;
        figures.opening = opening.value(key).quantity;
        figures.received = received.value(key);
        figures.closing = closing.value(key).quantity;
        figures.theoretical = usage.theoretical.value(key);
        // The closing count's price comes first, then the opening count's, and the item's present
        // price serves only when neither count had one.
        figures.price = closing.value(key).price   ? closing.value(key).price
                        : opening.value(key).price ? opening.value(key).price
                                                   : item.price;
        // An item without a price stays in the list but adds nothing to the theoretical cost.
        if (figures.price)
            period.theoreticalCost += figures.theoretical * *figures.price;
        period.items.append(figures);
    }
    // Largest variance first, whichever its sign: -50 comes before 20. Equal sizes go by name
    // regardless of case.
    std::sort(period.items.begin(), period.items.end(), [](const ItemVariance& a, const ItemVariance& b) {
        // Those that cannot be valued last.
        const auto size = [](const ItemVariance& v) {
            const std::optional<double> value = v.varianceValue();
            // An absolute value is at least 0, so -1 places items without a value after all
            // others. varianceValue returns finite numbers only, which the comparison needs, since
            // a NaN would leave std::sort without a consistent order.
            return value ? std::abs(*value) : -1.0;
        };
        const double va = size(a), vb = size(b);
        if (va != vb)
            return va > vb;
        return a.item.compare(b.item, Qt::CaseInsensitive) < 0;
    });
    return period;
}

} // namespace FoodCostVariance
} // namespace pantrio
