/*
 * Holds the order sheet's lines for the grid and keeps track of what was typed on them. Typing
 * comes in through setData, which puts the cell's earlier value in shown_ and then writes the new
 * one through setValue. edits() pairs the two for saving, after which markSaved or takeStored
 * drops the marks. The marks go by item key and field rather than by row, so sorting the lines
 * leaves them valid, while loading lines with showRows discards them.
 */
#include "windows/inventory/OrderSheetModel.h"

#include "format/Money.h"
#include "format/NumberText.h"
#include "framework/ControlValues.h"

namespace pantrio {

namespace {

// The unit shows twice, once beside the par and order and once beside the price it is the unit of.
const QStringList captions{"Name",  "Par",        "Unit", "Order",     "Section", "Purveyor",
                           "Price", "Price Unit", "Note", "Stock No.", "Count",   "ID_Inventory"};

} // namespace

OrderSheetModel::OrderSheetModel(QObject* parent)
    : QAbstractTableModel(parent) {}

void OrderSheetModel::showRows(QList<OrderRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    shown_.clear();
    endResetModel();
}

// An item missing from pars keeps the par it has. A par is not typed on the sheet, so shown_ is
// left alone. The whole Par column is announced as one range, which needs at least one row to have
// a last index.
void OrderSheetModel::showPars(const QHash<qint64, std::optional<double>>& pars) {
    for (OrderRow& row : rows_)
        if (pars.contains(row.key))
            row.par = pars.value(row.key);
    if (!rows_.isEmpty())
        Q_EMIT dataChanged(index(0, Par), index(int(rows_.size()) - 1, Par));
}

// Follows the lines in their present order, the order before the count on each. A cell typed back
// to its first value is still listed, since only its mark in shown_ is looked at.
QList<OrderEdit> OrderSheetModel::edits() const {
    QList<OrderEdit> edits;
    for (int row = 0; row < rows_.size(); ++row)
        for (OrderField field : {OrderField::Order, OrderField::Count})
            if (const auto shown = shown_.constFind({rows_[row].key, int(field)}); shown != shown_.cend())
                edits.append({{rows_[row].key, field, value(row, field)}, *shown});
    return edits;
}

// The stored value goes in through setValue and not setData, which would mark the cell as typed on
// again.
void OrderSheetModel::takeStored(const QList<OrderCell>& cells) {
    for (const OrderCell& cell : cells) {
        shown_.remove({cell.key, int(cell.field)});
        for (int row = 0; row < rows_.size(); ++row)
            if (rows_[row].key == cell.key)
                setValue(row, cell.field, cell.value);
    }
}

// A line without a count gives a null QVariant, and setValue turns that back into no count, so an
// empty count and a count of 0 stay apart.
QVariant OrderSheetModel::value(int row, OrderField field) const {
    const OrderRow& line = rows_[row];
    if (field == OrderField::Order)
        return line.order;
    return line.count ? QVariant(*line.count) : QVariant();
}

void OrderSheetModel::setValue(int row, OrderField field, const QVariant& value) {
    OrderRow& line = rows_[row];
    if (field == OrderField::Order)
        line.order = value.toString();
    else
        line.count = value.isNull() ? std::nullopt : std::optional(value.toDouble());
    const QModelIndex cell = index(row, field == OrderField::Order ? Order : Count);
    Q_EMIT dataChanged(cell, cell);
}

// Takes the same way as typing, so the raised order is remembered in shown_ and saved with the
// rest.
void OrderSheetModel::setOrder(int row, const QString& order) {
    setData(index(row, Order), order, Qt::EditRole);
}

// The reset makes the views drop their current cell and selection, as the rows under them move.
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
    // Display and edit share one text, so an editor opens on just what the cell shows.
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
    // Spaces alone count as empty, which clears a count and leaves an order blank.
    const QString text = value.toString().trimmed();
    QVariant typed = text;
    if (index.column() == Count) {
        const std::optional<double> count = NumberText::parse(text);
        if (!text.isEmpty() && !count)
            return false; // a count is a number, or nothing
        typed = count ? QVariant(*count) : QVariant();
    } else if (index.column() != Order) {
        return false;
    }
    // With an order shown as "2", typing 3 and then 4 keeps "2" in shown_, and edits() reports 4
    // against 2.
    const OrderField field = index.column() == Order ? OrderField::Order : OrderField::Count;
    // The first typing remembers what the sheet showed; typing again changes only what is written.
    if (!shown_.contains({rows_[index.row()].key, int(field)}))
        shown_.insert({rows_[index.row()].key, int(field)}, this->value(index.row(), field));
    setValue(index.row(), field, typed);
    Q_EMIT edited();
    return true;
}

Qt::ItemFlags OrderSheetModel::flags(const QModelIndex& index) const {
    const Qt::ItemFlags shown = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return index.column() == Order || index.column() == Count ? shown | Qt::ItemIsEditable : shown;
}

// captions is indexed by column number, so its entries have to keep the order of the Column enum.
QVariant OrderSheetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < captions.size())
        return captions[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace pantrio
