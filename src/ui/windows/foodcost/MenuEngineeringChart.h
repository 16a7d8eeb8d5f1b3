#pragma once

#include "costing/MenuEngineering.h"

#include <QWidget>

namespace pantrio {

// The four quadrants of menu engineering: popularity across (the menu mix, split at the popular
// share), margin up (split at the average margin), each dish a labelled point. Stars top right,
// plowhorses bottom right, puzzles top left, dogs bottom left. Its accessible description reads each
// dish's place.
class MenuEngineeringChart : public QWidget {
    Q_OBJECT
public:
    explicit MenuEngineeringChart(QWidget* parent = nullptr);

    void showMenu(const EngineeredMenu& menu);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    EngineeredMenu menu_;
};

} // namespace pantrio
