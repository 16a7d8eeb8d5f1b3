#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace pantrio {

class Database;

// A dish of a menu as menu engineering weighs it: how many sold, its share of the menu's sales, and
// what it earns above its portion's cost.
struct EngineeredDish {
    enum class Class { Star, Plowhorse, Puzzle, Dog };

    qint64 recipeKey = 0;
    QString recipe;
    double sold = 0;
    std::optional<double> mix;         // its share of the menu's dishes sold
    std::optional<double> price;       // à la carte
    std::optional<double> portionCost; // à la carte
    std::optional<double> margin;      // price - portion cost
    std::optional<Class> dishClass;    // none without a margin, or without sales on the menu

    static QString nameOf(Class dishClass); // "star", "plowhorse", "puzzle", "dog"
};

struct EngineeredMenu {
    QList<EngineeredDish> dishes; // in the menu's order
    double sold = 0;
    // The margin each dish's is held against: the dishes' margins weighted by what they sold.
    std::optional<double> averageMargin;
    // The share a popular dish reaches: 70 % of an even share.
    std::optional<double> popularMix;
};

// The established method: popularity against 70 % of an even share of the menu's sales, contribution
// margin against the menu's weighted average margin. A star sells and earns, a plowhorse sells but
// earns less, a puzzle earns but sells less, a dog does neither. Prices and portion costs are those
// of the menu's à la carte costing; sales from `from` to `to`, both days counted.
namespace MenuEngineering {

// Throws StoreError.
EngineeredMenu of(Database& db, qint64 menuKey, const QDate& from, const QDate& to);

} // namespace MenuEngineering
} // namespace pantrio
