#pragma once

#include "costing/FoodCostVariance.h"

#include <QDialog>

class QComboBox;
class QLabel;

namespace pantrio {

struct AppContext;
class Database;
class ReportList;
class VarianceChart;

// "Food Cost Variance": what the kitchen spent between two closed counts against what the dishes sold
// should have cost. The counts are chosen from those closed (the last two to start); the figures of
// the period head a list of the items bought, the largest variance first, and a chart of the largest.
// Prints, and writes PDF.
class FoodCostVarianceWindow : public QDialog {
    Q_OBJECT
public:
    FoodCostVarianceWindow(AppContext& context, Database& db, QWidget* parent);

private:
    void refresh();
    void printTo(const QString& pdfPath);

    AppContext& context_;
    Database& db_;
    QComboBox* from_ = nullptr;
    QComboBox* to_ = nullptr;
    QLabel* summary_ = nullptr;
    QLabel* gaps_ = nullptr;
    ReportList* items_ = nullptr;
    VarianceChart* chart_ = nullptr;
    std::optional<FoodCostPeriod> period_;
};

} // namespace pantrio
