#pragma once

#include "costing/RecipeNutrition.h"
#include "store/InsertRow.h"

#include <QGroupBox>
#include <QVariantMap>

#include <array>

class QLineEdit;

namespace pantrio {

class RecordFields;

// What 100 g of an item's usable product holds, the seven figures of a nutrition declaration, in a
// frame of their own on the Inventory window's Detail tab. The record's fields track and check them.
class NutritionBoxes : public QGroupBox {
    Q_OBJECT
public:
    NutritionBoxes(RecordFields& fields, QWidget* parent);

    void showRow(const QVariantMap& row);
    void clear();
    void appendTo(FieldValues& values) const;

private:
    std::array<QLineEdit*, nutrientCount> boxes_{};
};

} // namespace pantrio
