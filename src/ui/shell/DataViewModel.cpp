/*
 * Feeds one list of records to a view, and stands in a single line of text when there are none.
 * Loading and sorting both rewrite the stored rows inside a model reset, so a view loses its
 * selection and must ask for its indexes again.
 */
#include "shell/DataViewModel.h"

#include <algorithm>

namespace pantrio {

// The table is held by reference and must outlive the model.
DataViewModel::DataViewModel(const DataViewTable& table, QObject* parent)
    : QAbstractTableModel(parent)
    , table_(table) {}

void DataViewModel::setRows(QList<DataViewRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

std::optional<qint64> DataViewModel::keyAt(int row) const {
    if (row < 0 || row >= rows_.size())
        return std::nullopt;
    return rows_[row].key;
}

int DataViewModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : std::max<int>(int(rows_.size()), 1);
}

int DataViewModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(table_.headings.size());
}

QVariant DataViewModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    // The empty table's line reads as one text, across the row (the view spans it).
    if (rows_.isEmpty())
        return index.column() == 0 ? QVariant(table_.emptyText + QStringLiteral(" items")) : QVariant();
    return rows_[index.row()].cells.value(index.column());
}

QVariant DataViewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return table_.headings.value(section);
}

void DataViewModel::sort(int column, Qt::SortOrder order) {
    beginResetModel();
    // Compares the rows' order texts, not the displayed cells. Column -1, a cleared sort
    // indicator, yields empty texts that compare equal, so the stable sort leaves the order alone.
    std::stable_sort(rows_.begin(), rows_.end(), [column, order](const DataViewRow& a, const DataViewRow& b) {
        const int compared = QString::localeAwareCompare(a.order.value(column), b.order.value(column));
        return order == Qt::AscendingOrder ? compared < 0 : compared > 0;
    });
    endResetModel();
}

} // namespace pantrio
