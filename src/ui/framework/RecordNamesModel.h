#pragma once

#include <QAbstractListModel>

namespace pantrio {

// Record names in a given order, each carrying its key (Qt::UserRole). Taking a whole list at once
// keeps a view of 20,000 names as quick to fill as the list is to read.
class RecordNamesModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void setRecords(QList<QPair<QString, qint64>> namesAndKeys) {
        beginResetModel();
        records_ = std::move(namesAndKeys);
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(records_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= records_.size())
            return {};
        if (role == Qt::DisplayRole)
            return records_[index.row()].first;
        if (role == Qt::UserRole)
            return records_[index.row()].second;
        return {};
    }

private:
    QList<QPair<QString, qint64>> records_;
};

} // namespace pantrio
