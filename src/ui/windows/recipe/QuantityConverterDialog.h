#pragma once

#include "costing/LineConversion.h"

#include <QDialog>

class QLabel;

namespace pantrio {

struct AppContext;
class Database;
class ReportList;

// "Unit Conversion - Pantrio" (frmConvQuantity): the selected costed line's quantity in every unit of
// its item's factor; accepting rewrites the line in the chosen unit.
class QuantityConverterDialog : public QDialog {
    Q_OBJECT
public:
    QuantityConverterDialog(AppContext& context, Database& db, const CostedLine& line,
                            QWidget* parent = nullptr);

    // The unit the line was rewritten in, once accepted.
    std::optional<qint64> chosenUnit() const { return chosenUnit_; }

private:
    void fill();
    void openConversion();
    void accept() override;

    AppContext& context_;
    Database& db_;
    const CostedLine line_;
    QList<ConvertedQuantity> choices_;
    std::optional<qint64> factorKey_;
    std::optional<qint64> chosenUnit_;
    ReportList* current_ = nullptr;
    ReportList* alternatives_ = nullptr;
    QLabel* explanation_ = nullptr;
};

} // namespace pantrio
