/*
 * Puts a recipe's main details into a read-and-show window. showRecipe() reads the row from the
 * database on each call and passes the values on in the order of the captions given to the
 * constructor.
 */
#include "windows/recipe/RecipeViewWindow.h"

#include "format/DateText.h"
#include "records/RecordRows.h"
#include "records/RecordTable.h"
#include "store/Database.h"
#include "store/StoreError.h"

namespace pantrio {

RecipeViewWindow::RecipeViewWindow(QString kitchenPath, QWidget* parent)
    : RecordViewWindow("frmViewRec", "RecipeDetails",
                       {"Description:", "Restaurant:", "Source:", "Chapter:", "Savory:", "Yield", "Date"},
                       parent)
    , kitchenPath_(std::move(kitchenPath)) {}

void RecipeViewWindow::showRecipe(std::optional<qint64> key) {
    if (!key) {
        showValues("No Recipe", {"selected"});
        return;
    }
    QVariantMap row;
    try {
        Database db = Database::open(kitchenPath_);
        row = RecordRows::read(db, RecordTable::of(RecordKind::Recipe), *key);
    } catch (const StoreError&) {
        // A failed read leaves the values shown before in place.
        return;
    }
    const auto text = [&](const char* field) { return row.value(field).toString(); };
    // A missing yield quantity blanks the unit as well. A quantity of 4 with the unit "cups" reads
    // "4 cups", without trailing zeros.
    const QString yield =
        row.value("YieldQuantity").isNull()
            ? QString()
            : QString::number(row.value("YieldQuantity").toDouble(), 'g', 15) + ' ' + text("YieldUnit");
    // These seven values must stay in the order of the seven captions above.
    showValues(text("Name"), {text("Description"), text("Restaurant"), text("Source"), text("Chapter"),
                              text("Savory"), yield, DateText::toDisplay(text("Date"))});
}

} // namespace pantrio
