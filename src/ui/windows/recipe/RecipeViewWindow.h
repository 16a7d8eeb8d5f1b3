#pragma once

#include <QDialog>

#include <optional>

class QLabel;

namespace pantrio {

// "RecipeDetails": the shown recipe's name, description, restaurant, source, chapter, savory or
// sweet, yield and date, read afresh from the table, for a glance while working elsewhere.
class RecipeViewWindow : public QDialog {
    Q_OBJECT
public:
    RecipeViewWindow(QString kitchenPath, QWidget* parent = nullptr);

    // No key: nothing is shown yet ("No Recipe" / "selected").
    void showRecipe(std::optional<qint64> key);

private:
    const QString kitchenPath_;
    QLabel* name_;
    QList<QPair<QString, QLabel*>> values_;
};

} // namespace pantrio
