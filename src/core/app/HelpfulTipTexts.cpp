/*
 * Supplies the texts of the helpful tips as one fixed table of numbers and texts. The table is
 * built on the first call and handed out by constant reference, so callers share a single copy and
 * cannot alter it. The texts name tabs, keys and buttons of the windows, so a change to one of
 * those may need a change here as well.
 */
#include "app/HelpfulTipTexts.h"

namespace pantrio {

// The number is part of each entry and is not its position: the entry at index 0 has number 1, the
// one at index 1 has number 11, the next 13. A lookup by number therefore has to compare the first
// member of the pairs. The numbers rise through the list without repeats but with gaps, and a new
// tip should keep to that.
const QList<QPair<int, QString>>& helpfulTipTexts() {
    // Neighbouring string literals are joined with nothing between them, so a line that continues
    // on the next one ends in a space inside its quotes; without it two words would run together.
    // The texts become QString from UTF-8, which matters for the "à" in tips 39 and 48: the source
    // has to stay saved in that encoding.
    static const QList<QPair<int, QString>> tips{
        {1, "Expanding a branch of the tree shows the recipes filed under it. Press Enter or the Right arrow "
            "on a recipe to open it, or double-click it."},
        {11, "Every window can reach every other one through its View menu and tool bar, so you only need "
             "this switchboard once. Ctrl-click a window's Exit button to close all windows at once."},
        {13, "The Detail tab keeps the recipe's chapter, restaurant, source, yield and rating. The yield is "
             "what every per-portion cost is divided by, so keep it accurate."},
        {15, "Welcome to your recipes. The tree on the Index tab lists every recipe; the tabs along the top "
             "hold the recipe itself, its details, its costing, filters, printing and options."},
        {16, "Type the ingredients and the method just as you would on a recipe card. Costed lines are kept "
             "separately on the Costing tab."},
        {18, "The Costing tab prices every itemized ingredient from the inventory. Press Ctrl+A to add a "
             "line; the batch cost, cost per portion and food-cost percentage update as you go."},
        {20, "Filter the recipes by any combination of fields, and choose how the tree is sorted. Tick "
             "\"Remember Filter\" on the Options tab to keep the filter for the next start."},
        {22, "Print a single recipe, every recipe in the current filter, with or without food cost, or the "
             "table of contents and prep lists."},
        {28, "The prep list keeps the tasks for this recipe in three columns: the same day, the day before "
             "and two days out."},
        {29, "Welcome to the inventory. Each item carries its primary price, the unit that price is quoted "
             "in, and the conversion factor that lets recipes use it in other units."},
        {30, "The primary price is what recipes are costed with. Older quotes can be kept as alternate "
             "prices so you can compare purveyors."},
        {32, "The Detail tab shows the count, the stock number and the section where the item is kept."},
        {34, "Filter the inventory by section, restaurant, purveyor or even by menu to see only the items "
             "a menu uses."},
        {36, "Print inventory lists with or without prices, for counting or for ordering."},
        {39, "Welcome to the menus. A menu lists recipes and wines and can be costed per à la carte and "
             "per banquet portion."},
        {40, "The menu body is formatted text: use the format bar to set fonts, sizes and alignment."},
        {42, "The Detail tab keeps the menu's section, restaurant, date and rating."},
        {44, "The Summary tab lists the recipes and wines on the menu and the ingredients they use."},
        {46, "Filter menus by section, restaurant, date or rating."},
        {48, "Print the menu's detailed costing for à la carte and banquet service."},
        {51, "Information articles keep the kitchen's standards, techniques and notes in formatted text."},
        {52, "Write or import the article here; formatting and pictures are kept."},
        {54, "The Detail tab keeps the article's chapter, source, restaurant and date."},
        {56, "Filter the articles by chapter, source or any other field."},
        {58, "Print the current article or all articles in the filter."},
        {61, "Purveyors are the suppliers behind your inventory prices and wines."},
        {62, "Keep the purveyor's contact, address, telephone and fax here, with notes about deliveries."},
        {71, "Welcome to the wine list: keep each wine's type, grape, region, vintage, cost and price."},
        {72, "The Wine tab shows the essentials; a wine can be put on any menu."},
        {74, "The Detail tab holds the wine's code, PLU, unit and count."},
        {75, "Search the inventory by name, pick an item, then its quantity and unit. The unit list shows "
             "the units of the item's conversion factor, smallest first."},
        {76, "Filter the wines by type, category, region or purveyor."},
        {78, "Print the wine list, with or without costs."},
        {80, "The Options tab decides what a window does when you open another one, which filters are "
             "remembered, and where your data directory is."},
        {81, "Type part of a name to find a record quickly; double-click it to show it in its window."},
        {85, "Combine several recipes into one: their costed lines, ingredients and prep items are "
             "joined into the current recipe."},
    };
    // The table is static, so the reference stays valid after the call and callers need not copy
    // the list.
    return tips;
}

} // namespace pantrio
