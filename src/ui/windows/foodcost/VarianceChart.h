#pragma once

#include "costing/FoodCostVariance.h"

#include <QWidget>

namespace pantrio {

// The items whose variance is worth most, as bars from a middle line: more used than in theory to the
// right in the warning colour, less to the left. Its accessible description reads the bars.
class VarianceChart : public QWidget {
    Q_OBJECT
public:
    explicit VarianceChart(QWidget* parent = nullptr);

    // The largest `count` of the items that can be valued.
    void showItems(const QList<ItemVariance>& items, int count = 10);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Bar {
        QString item;
        double value;
    };
    QList<Bar> bars_;
};

} // namespace pantrio
