#pragma once

#include "records/OrderSheet.h"

#include <QAbstractTableModel>
#include <QHash>

namespace pantrio {

// The order sheet's lines in the grid: the order and the count are typed in place; the other columns
// are shown only, as nothing writes them back. Remembers which cells were typed on, and what they
// showed before.
class OrderSheetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        Name,
        Par,
        Unit,
        Order,
        Section,
        Purveyor,
        Price,
        PriceUnit,
        Note,
        StockNo,
        Count,
        Key,
        Columns
    };

    explicit OrderSheetModel(QObject* parent = nullptr);

    void showRows(QList<OrderRow> rows);
    const QList<OrderRow>& rows() const { return rows_; }
    // The pars worked out again, without losing what was typed.
    void showPars(const QHash<qint64, std::optional<double>>& pars);
    QList<OrderEdit> edits() const;
    bool isChanged() const { return !shown_.isEmpty(); }
    void markSaved() { shown_.clear(); }
    // Cells changed elsewhere show what their items hold now, and are no longer typed on.
    void takeStored(const QList<OrderCell>& cells);
    void setOrder(int row, const QString& order);
    void sortBy(OrderSort sort);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

Q_SIGNALS:
    void edited();

private:
    QVariant value(int row, OrderField field) const;
    void setValue(int row, OrderField field, const QVariant& value);

    QList<OrderRow> rows_;
    QHash<std::pair<qint64, int>, QVariant> shown_; // by item and int(OrderField)
};

} // namespace pantrio
