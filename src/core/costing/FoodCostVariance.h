#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace pantrio {

class Database;

// One item's figures over a period between two closed counts, in the unit it is priced in now: each
// count and delivery is converted from the unit it was taken in.
struct ItemVariance {
    qint64 itemKey = 0;
    QString item;
    QString unit;
    double opening = 0;          // counted at the start
    double received = 0;         // delivered during the period
    double closing = 0;          // counted at the end
    double theoretical = 0;      // what the dishes sold should have used, as bought
    std::optional<double> price; // of the period: the closing count's, else the opening's, else today's
    double actualUsage() const { return opening + received - closing; }
    double variance() const { return actualUsage() - theoretical; }
    std::optional<double> varianceValue() const;
};

// What the kitchen really spent over a period against what its dishes should have cost.
struct FoodCostPeriod {
    QDate from;                 // the opening count
    QDate to;                   // the closing count
    double revenue = 0;         // of the dishes sold after the opening count up to the closing one
    double theoreticalCost = 0; // the theoretical usage at the period's prices
    double actualCost = 0;      // opening value + purchases - closing value
    QList<ItemVariance> items;  // largest variance value first
    // What the theoretical usage could not count, and so leaves out: dishes sold whose recipe has no
    // yield to say what one portion is, and lines without a quantity or units that convert.
    int dishesWithoutYield = 0;
    int linesNotCounted = 0;
    // Counts and deliveries taken in a unit that no longer converts to the item's price unit (its
    // factor changed since): left out of the actual usage.
    int quantitiesNotCounted = 0;

    bool incomplete() const {
        return dishesWithoutYield > 0 || linesNotCounted > 0 || quantitiesNotCounted > 0;
    }
    // "Incomplete: 1 dish sold without a yield and 2 recipe lines without units that convert are not in
    // the theoretical usage"; empty when complete.
    QString incompleteText() const;

    // Fractions of the revenue; nothing without revenue.
    std::optional<double> theoreticalFoodCost() const;
    std::optional<double> actualFoodCost() const;
};

namespace FoodCostVariance {

// The period between two closed counts. A dish sold is one yield unit of its recipe; its lines are
// used through the items priced from recipes at any depth, down to the items bought, each divided
// by its usable yield. Throws StoreError when either day has no closed count or `to` is not after
// `from`.
FoodCostPeriod of(Database& db, const QDate& from, const QDate& to);

} // namespace FoodCostVariance
} // namespace pantrio
