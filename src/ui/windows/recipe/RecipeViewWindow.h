#pragma once

#include "framework/RecordViewWindow.h"

#include <optional>

namespace pantrio {

// "RecipeDetails": the shown recipe's name, description, restaurant, source, chapter, savory or
// sweet, yield and date, read afresh from the table.
class RecipeViewWindow : public RecordViewWindow {
    Q_OBJECT
public:
    RecipeViewWindow(QString kitchenPath, QWidget* parent = nullptr);

    // No key: nothing is shown yet ("No Recipe" / "selected").
    void showRecipe(std::optional<qint64> key);

private:
    const QString kitchenPath_;
};

} // namespace pantrio
