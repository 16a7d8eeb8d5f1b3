#pragma once

#include "costing/PriceChangeImpact.h"

#include <QDialog>

namespace pantrio {

struct AppContext;

// What a change of prices would do: the recipes whose cost moves, before and after, those now over
// their desired food cost first and marked, and the menus that hold them.
class PriceImpactWindow : public QDialog {
    Q_OBJECT
public:
    // `what` names the change: "The price list", "A price of $2.00 pound for Flour".
    PriceImpactWindow(AppContext& context, const QString& what, const PriceImpact& impact, QWidget* parent);

private:
    // Shows the report in the preview, or writes it to `pdfPath` when one is given.
    void printTo(const QString& pdfPath);

    AppContext& context_;
    QString what_;
    PriceImpact impact_;
};

} // namespace pantrio
