#pragma once

#include "records/RecordSearch.h"

#include <QAbstractTableModel>

#include <optional>

namespace pantrio {

// The rows of a record list: what a search found, or one line that says why there is nothing (no
// key). It holds only the shown cells, so a search over thousands of records lists at once.
class SearchResultModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SearchResultModel(QList<ListColumn> columns, QObject* parent = nullptr);

    void showResult(const SearchResult& result);
    // One line without a key: "Searching....", "No recipes found".
    void showLine(const QString& text);
    std::optional<qint64> keyAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // By the column's text; rows with equal text keep their order.
    void sort(int column, Qt::SortOrder order) override;

private:
    QList<ListColumn> columns_;
    QList<QStringList> rows_;
    QList<std::optional<qint64>> keys_;
};

} // namespace pantrio
