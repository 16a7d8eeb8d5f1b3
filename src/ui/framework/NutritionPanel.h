#pragma once

#include <QGroupBox>

class QLabel;

namespace pantrio {

struct RecipeNutrition;

// What a portion and 100 g of a dish hold, as a nutrition declaration lays them out: the seven
// figures down, per yield unit and per 100 g across, and under them, in the warning colour, what
// keeps them from being whole. Read only.
class NutritionPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit NutritionPanel(QWidget* parent);

    void show(const RecipeNutrition& nutrition);
    void clear();

private:
    QLabel* figures_ = nullptr;
    QLabel* note_ = nullptr;
};

} // namespace pantrio
