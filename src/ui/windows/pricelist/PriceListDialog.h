#pragma once

#include "costing/PriceListImport.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace pantrio {

struct AppContext;
class Database;
class ReportList;

// "Import Price List": a purveyor's CSV held against the inventory. The columns are chosen (those
// chosen for the purveyor before, or proposed from the headings), every row shows the item it matched
// and its price before and after, or why it cannot be used; Impact shows what the list would do to
// recipes and menus. Nothing changes until Apply.
class PriceListDialog : public QDialog {
    Q_OBJECT
public:
    PriceListDialog(AppContext& context, Database& db, const QString& path, PriceListTable table,
                    std::optional<qint64> purveyor, QWidget* parent);

    // How many prices Apply wrote; nothing before it.
    std::optional<int> applied() const { return applied_; }

    void apply();
    void showImpact();

private:
    void purveyorChosen();
    void showColumns(const PriceListColumns& columns);
    PriceListColumns chosenColumns() const;
    void refresh();
    std::optional<qint64> purveyor() const;

    AppContext& context_;
    Database& db_;
    PriceListTable table_;
    QString fileName_;
    QComboBox* purveyor_;
    QList<QComboBox*> columns_; // stock number, name, price, unit, date
    QCheckBox* decimalComma_;
    ReportList* preview_;
    QLabel* summary_;
    QPushButton* impact_;
    QPushButton* apply_;
    QList<PriceListRow> rows_;
    std::optional<int> applied_;
};

} // namespace pantrio
