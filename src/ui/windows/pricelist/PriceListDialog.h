#pragma once

#include "costing/PriceListImport.h"

#include <QDialog>
#include <QMap>
#include <QSet>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QTreeWidgetItem;
class QLabel;
class QPushButton;

namespace pantrio {

struct AppContext;
class ColumnChoice;
class Database;
class ReportList;

// "Import Price List": a purveyor's CSV held against the inventory. The purveyor is chosen first
// (a list from one purveyor must never be taken for another's), then the columns (those chosen for
// the purveyor before, or proposed from the headings); every row shows the item it matched and its
// price before and after, or why it cannot be used. Items bought from other purveyors are listed and
// move to this one only when that is ticked. Impact shows what the list would do to recipes and
// menus. Nothing changes until Apply.
class PriceListDialog : public QDialog {
    Q_OBJECT
public:
    PriceListDialog(AppContext& context, Database& db, const QString& path, PriceListTable table,
                    QWidget* parent);

    // How many prices Apply wrote; nothing before it.
    std::optional<int> applied() const { return applied_; }

    void apply();
    void showImpact();

private:
    void purveyorChosen();
    void showColumns(const PriceListColumns& columns);
    PriceListColumns chosenColumns() const;
    void refresh();
    void showRows();
    void showSummary();
    // The units of the rows the kitchen does not know, each with a box to map it.
    void offerUnitMapping();
    void largeChangeTicked(QTreeWidgetItem* item, int column);
    std::optional<qint64> purveyor() const;

    AppContext& context_;
    Database& db_;
    PriceListTable table_;
    QString fileName_;
    QComboBox* purveyor_ = nullptr;
    ColumnChoice* columns_; // stock number, name, price, unit, pack, date
    QCheckBox* decimalComma_ = nullptr;
    QCheckBox* takeOver_ = nullptr;
    ReportList* preview_ = nullptr;
    QLabel* summary_ = nullptr;
    QPushButton* impact_ = nullptr;
    QPushButton* apply_ = nullptr;
    QList<PriceListRow> rows_;
    QSet<int> acceptedLines_; // of the large changes the user ticked
    QGroupBox* unitBox_ = nullptr;
    QMap<QString, QString> unitMap_;      // folded unit -> a kitchen unit, or byPack
    QMap<QString, QString> unitsOffered_; // folded unit -> as the list writes it
    std::optional<int> applied_;
};

} // namespace pantrio
