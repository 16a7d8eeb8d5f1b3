#pragma once

#include <QString>

#include <optional>

namespace pantrio {

class Database;

// What the portion dialog of the menu detail shows and stores for one menu line, on the à la carte
// or the banquet tab. The portion is in the recipe's yield units; the price is the dish's
// (MenuCosting::dishPrice of the recipe's selling price, which is that of one yield unit); the sort
// number belongs to the recipe and orders it on every menu.
struct MenuPortion {
    qint64 lineKey = 0;
    bool banquet = false;
    std::optional<double> portion;
    std::optional<double> price; // à la carte only
    std::optional<double> sortNumber;
};

// The line as the dialog opens on it; `hasPortionRow` tells a line never detailed (shown as "1")
// from one whose portion was emptied.
struct MenuPortionShown {
    MenuPortion values;
    bool hasPortionRow = false;
    QString recipe;
    QString yieldUnit; // empty: the dialog warns that the recipe needs a yield
};

namespace MenuPortions {

// Nothing when the line or its recipe is gone. Throws StoreError.
std::optional<MenuPortionShown> read(Database& db, qint64 lineKey, bool banquet);

// The message for a value the dialog must refuse, or an empty text.
QString problemWith(const MenuPortion& entry);

enum class Outcome { Stored, LineGone };
// Writes the portion (creating the line's portion row when it has none) and the recipe's sort
// number, in one transaction. À la carte, a price changed from the one `shown` (to the cent) becomes
// the recipe's selling price per yield unit in whole cents (Null for an emptied price); a price left
// as shown leaves the recipe's, whatever the portion, which belongs to this menu line only. A line
// removed meanwhile stores nothing. Throws StoreError.
Outcome store(Database& db, const MenuPortion& shown, const MenuPortion& entry);

} // namespace MenuPortions
} // namespace pantrio
