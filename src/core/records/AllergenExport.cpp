/*
 * Lists the allergens of a menu's dishes, or of the recipes when no menu is given, as CSV or JSON.
 * The whole document is built in memory and handed to the device in one write, so an error thrown
 * while the dishes are read leaves the device untouched.
 */
#include "records/AllergenExport.h"

#include "format/DataCell.h"
#include "records/Allergens.h"

#include <QIODevice>

namespace pantrio::AllergenExport {

bool write(Database& db, QIODevice& out, CostExport::Format format, std::optional<qint64> menuKey) {
    // Decides both which dishes are read and whether the menu column appears; the heading and the
    // rows test the same flag, so their columns agree.
    const bool menu = menuKey.has_value();
    const QList<DishAllergens> dishes = menu ? Allergens::ofMenu(db, *menuKey) : Allergens::ofRecipes(db);
    QByteArray text;
    if (format == CostExport::Format::Csv) {
        QList<DataCell> heading{DataCell::text("recipe_key"), DataCell::text("recipe"),
                                DataCell::text("allergens")};
        if (menu)
            heading << DataCell::text("menu");
        appendCsvRow(text, heading);
        for (const DishAllergens& dish : dishes) {
            // The allergens share one cell, such as Milk;Eggs, and a semicolon alone does not
            // cause quoting.
            QList<DataCell> cells{DataCell::key(dish.recipeKey), DataCell::text(dish.recipe),
                                  DataCell::text(dish.allergens.join(u';'))};
            if (menu)
                cells << DataCell::text(dish.menu);
            appendCsvRow(text, cells);
        }
    } else {
        text += '[';
        for (qsizetype i = 0; i < dishes.size(); ++i) {
            const DishAllergens& dish = dishes[i];
            // The members are written by hand because the allergens are a nested list, for which
            // DataCell has no kind.
            text += i == 0 ? "\n{\"recipe_key\": " : ",\n{\"recipe_key\": ";
            text += QByteArray::number(dish.recipeKey);
            text += ", \"recipe\": ";
            appendJsonString(text, dish.recipe);
            text += ", \"allergens\": [";
            for (qsizetype a = 0; a < dish.allergens.size(); ++a) {
                if (a > 0)
                    text += ", ";
                appendJsonString(text, dish.allergens[a]);
            }
            text += ']';
            if (menu) {
                text += ", \"menu\": ";
                appendJsonString(text, dish.menu);
            }
            text += '}';
        }
        text += dishes.isEmpty() ? "]\n" : "\n]\n";
    }
    // A failed write returns -1 and a partial one a smaller count; both give false.
    return out.write(text) == text.size();
}

} // namespace pantrio::AllergenExport
