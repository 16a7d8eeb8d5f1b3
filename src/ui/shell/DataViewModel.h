#pragma once

#include "records/DataView.h"

#include <QAbstractTableModel>

namespace pantrio {

// The rows of one data view list, sortable by any column (dates by date). A table without rows shows
// one placeholder line, which has no key.
class DataViewModel : public QAbstractTableModel {
    Q_OBJECT
public:
    DataViewModel(const DataViewTable& table, QObject* parent = nullptr);

    void setRows(QList<DataViewRow> rows);
    // Nothing for the placeholder line.
    std::optional<qint64> keyAt(int row) const;
    // True while the table has no rows and the model shows the one line that says so.
    bool showsNone() const { return rows_.isEmpty(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

private:
    const DataViewTable& table_;
    QList<DataViewRow> rows_;
};

} // namespace pantrio
