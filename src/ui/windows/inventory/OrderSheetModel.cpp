#include "windows/inventory/OrderSheetModel.h"

#include "format/Money.h"
#include "format/NumberText.h"
#include "framework/ControlValues.h"

namespace pantrio {

namespace {

const QStringList captions{"Name",  "Par",  "Unit", "Order",   "Section", "Purveyor",
                           "Price", "Unit", "Note", "StockNo", "Count",   "ID_Inventory"};

} // namespace

OrderSheetModel::OrderSheetModel(QObject* parent)
    : QAbstractTableModel(parent) {}

void OrderSheetModel::showRows(QList<OrderRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    edited_.clear();
    endResetModel();
}

void OrderSheetModel::showPars(const QHash<qint64, std::optional<double>>& pars) {
    for (OrderRow& row : rows_)
        if (pars.contains(row.key))
            row.par = pars.value(row.key);
    if (!rows_.isEmpty())
        Q_EMIT dataChanged(index(0, Par), index(int(rows_.size()) - 1, Par));
}

QList<OrderEdit> OrderSheetModel::edits() const {
    QList<OrderEdit> edits;
    for (const OrderRow& row : rows_)
        if (edited_.contains(row.key))
            edits.append({row.key, row.order, row.count});
    return edits;
}

void OrderSheetModel::setOrder(int row, const QString& order) {
    setData(index(row, Order), order, Qt::EditRole);
}

void OrderSheetModel::sortBy(OrderSort sort) {
    beginResetModel();
    OrderSheet::sortRows(rows_, sort);
    endResetModel();
}

int OrderSheetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int OrderSheetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Columns;
}

QVariant OrderSheetModel::data(const QModelIndex& index, int role) const {
    if (index.isValid() && role == Qt::TextAlignmentRole) {
        const bool figure = index.column() == Par || index.column() == Price || index.column() == Count ||
                            index.column() == Order;
        return QVariant::fromValue(Qt::AlignVCenter | (figure ? Qt::AlignRight : Qt::AlignLeft));
    }
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const OrderRow& row = rows_[index.row()];
    switch (index.column()) {
    case Name:
        return row.name;
    case Par:
        return numberText(row.par);
    case Unit:
    case PriceUnit:
        return row.unit;
    case Order:
        return row.order;
    case Section:
        return row.section;
    case Purveyor:
        return row.purveyor;
    case Price:
        return moneyText(row.price);
    case Note:
        return row.note;
    case StockNo:
        return row.stockNo;
    case Count:
        return numberText(row.count);
    default:
        return row.key;
    }
}

bool OrderSheetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    OrderRow& row = rows_[index.row()];
    const QString text = value.toString().trimmed();
    if (index.column() == Order) {
        row.order = text;
    } else if (index.column() == Count) {
        const std::optional<double> count = NumberText::parse(text);
        if (!text.isEmpty() && !count)
            return false; // a count is a number, or nothing
        row.count = count;
    } else {
        return false;
    }
    edited_.insert(row.key);
    Q_EMIT dataChanged(index, index);
    Q_EMIT edited();
    return true;
}

Qt::ItemFlags OrderSheetModel::flags(const QModelIndex& index) const {
    const Qt::ItemFlags shown = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return index.column() == Order || index.column() == Count ? shown | Qt::ItemIsEditable : shown;
}

QVariant OrderSheetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < captions.size())
        return captions[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace pantrio
