#pragma once

#include "costing/CostGaps.h"
#include "costing/RecipeLines.h"
#include "store/Statement.h"

#include <QStringList>

namespace pantrio {

class Database;

// A recipe line of a menu with all its costing needs: the portions it is served at and its recipe's
// batch, yield and selling price.
struct MenuLine {
    qint64 lineKey = 0;
    qint64 recipeKey = 0;
    QString recipe;
    std::optional<double> cartePortion;   // in yield units; none is costed as 1
    std::optional<double> banquetPortion; // the same for the banquet
    std::optional<double> yieldQuantity;
    QString yieldUnit;
    std::optional<double> sellingPrice; // of one yield unit, as the Recipe window keeps it
    RecipeBatch batch;
    CostGapCount gaps; // the recipe's lines without a true cost

    // The cost of one yield unit; nothing unless the batch has a cost other than 0 and the yield
    // divides (the line is "costable").
    std::optional<double> unitCost() const;
};

// The recipe lines of a menu, by the recipe's sort number (none first) and then name, each recipe
// costed from its own lines in the same query. Wine lines and lines whose recipe is gone are not
// listed. Throws StoreError.
QList<MenuLine> menuLinesOf(Database& db, qint64 menuKey);

// The lines of every menu (or of one menu) in one query, menu by menu in the order of
// their names (as a `SELECT ... FROM Menu ORDER BY Name, ID_Menu` walks them): each menu's are taken
// in turn, and a menu without lines has none. The items priced from incomplete recipes are worked out
// once for all (CostGaps::incompleteItems). Throws StoreError.
class MenuLineStream {
public:
    MenuLineStream(Database& db, std::optional<qint64> menuKey, const QList<qint64>& incompleteItems);
    QList<MenuLine> linesOf(qint64 menuKey);

private:
    Statement rows_;
    bool more_ = false;
};

// A line as one tab costs it; each figure is missing where the tab shows none.
struct MenuLineCost {
    const MenuLine* line = nullptr;
    std::optional<double> portion;     // as costed: the stored one, or 1 where none is stored
    std::optional<double> portionCost; // portion × unit cost
    std::optional<double> price;       // à la carte: the dish's price (dishPrice)
    std::optional<double> share;       // à la carte: food cost; banquet: share of the total
};

// À la carte: each dish against its own price.
struct CarteCosting {
    QList<MenuLineCost> lines;
    std::optional<double> averageFoodCost;  // the plain average of the lines' food costs
    std::optional<double> weightedFoodCost; // their portion costs over their prices
};

// Banquet / prix fixe: the menu's production cost against one price per guest.
struct BanquetCosting {
    QList<MenuLineCost> lines;
    std::optional<double> total;
    std::optional<double> foodCost; // total ÷ the menu's selling price
};

namespace MenuCosting {

// The price of a dish served at `portion` yield units: the portion's worth of the recipe's price per
// yield unit. A portion of 0 prices nothing, so the dish shows the recipe's own price.
std::optional<double> dishPrice(double portion, const std::optional<double>& recipePrice);

CarteCosting carte(const QList<MenuLine>& lines);
BanquetCosting banquet(const QList<MenuLine>& lines, std::optional<double> menuPrice);

// A line as each tab's list shows it: fifteen columns, the last "incomplete" when a line of the
// dish's recipe has no true cost (CostGaps).
QStringList carteCells(const MenuLineCost& cost);
QStringList banquetCells(const MenuLineCost& cost);

} // namespace MenuCosting
} // namespace pantrio
