#pragma once

#include "costing/PriceChangeImpact.h"

#include <QDialog>

namespace pantrio {

// What a change of prices would do: the recipes whose cost moves, before and after, those now over
// their desired food cost first and marked, and the menus that hold them.
class PriceImpactWindow : public QDialog {
    Q_OBJECT
public:
    PriceImpactWindow(const QString& what, const PriceImpact& impact, QWidget* parent);
};

} // namespace pantrio
