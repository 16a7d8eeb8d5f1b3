#pragma once

#include "costing/SalesImport.h"

#include <QDialog>

#include <optional>

class QLabel;
class QPushButton;

namespace pantrio {

class ColumnChoice;
class Database;
class Prompter;
class ReportList;

// "Import Sales": what the point of sale sold of each dish a day, held against the recipes. The
// columns are proposed from the headings and may be chosen; every row shows the day, the recipe and
// what it sold, or why it cannot be used. Nothing changes until Apply, which replaces what was kept
// of the dishes on the days the file names.
class SalesImportDialog : public QDialog {
    Q_OBJECT
public:
    SalesImportDialog(Database& db, Prompter& prompter, const QString& path, PriceListTable table,
                      QWidget* parent);

    // How many rows Apply wrote; nothing before it.
    std::optional<int> written() const { return written_; }

    void apply();

private:
    void refresh();

    Database& db_;
    Prompter& prompter_;
    PriceListTable table_;
    ColumnChoice* columns_ = nullptr;
    ReportList* preview_ = nullptr;
    QLabel* summary_ = nullptr;
    QPushButton* apply_ = nullptr;
    QList<SaleRow> rows_;
    std::optional<int> written_;
};

} // namespace pantrio
