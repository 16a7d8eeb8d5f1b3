/*
 * Feeds a table view from two parallel lists, the cell texts in rows_ and each row's record key in
 * keys_. showResult, showLine and sort replace both lists inside a model reset, so entry i of one
 * must belong to entry i of the other. keyAt turns a chosen row back into its record.
 */
#include "lists/SearchResultModel.h"

#include <algorithm>
#include <numeric>

namespace pantrio {

SearchResultModel::SearchResultModel(QList<ListColumn> columns, QObject* parent)
    : QAbstractTableModel(parent)
    , columns_(std::move(columns)) {}

void SearchResultModel::showResult(const SearchResult& result) {
    beginResetModel();
    rows_ = result.rows;
    keys_.clear();
    for (qint64 key : result.keys)
        keys_ << key;
    endResetModel();
}

void SearchResultModel::showLine(const QString& text) {
    beginResetModel();
    rows_ = {QStringList{text}};
    keys_ = {std::nullopt};
    endResetModel();
}

// A row out of range, such as the -1 of an invalid index, gives no key, just as a message line
// does.
std::optional<qint64> SearchResultModel::keyAt(int row) const {
    return row >= 0 && row < keys_.size() ? keys_[row] : std::nullopt;
}

int SearchResultModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int SearchResultModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant SearchResultModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    // value() gives an empty string past the row's end, which a message line needs: it fills the
    // first column only.
    return rows_[index.row()].value(index.column());
}

QVariant SearchResultModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section >= columns_.size())
        return {};
    return columns_[section].title;
}

void SearchResultModel::sort(int column, Qt::SortOrder order) {
    // Row numbers are sorted first and both lists rebuilt from them, so a key stays with its row.
    // Texts b, a, b give 1, 0, 2 ascending and 0, 2, 1 descending.
    QList<int> sorted(rows_.size());
    std::iota(sorted.begin(), sorted.end(), 0);
    std::stable_sort(sorted.begin(), sorted.end(), [&](int a, int b) {
        const int compared = QString::localeAwareCompare(rows_[a].value(column), rows_[b].value(column));
        return order == Qt::AscendingOrder ? compared < 0 : compared > 0;
    });
    beginResetModel();
    QList<QStringList> rows;
    QList<std::optional<qint64>> keys;
    for (int i : sorted) {
        rows << rows_[i];
        keys << keys_[i];
    }
    rows_ = rows;
    keys_ = keys;
    endResetModel();
}

} // namespace pantrio
