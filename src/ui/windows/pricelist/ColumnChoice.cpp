/*
 * Builds one list of the file's headings for each role, plus the date order, and signals changed
 * when the user picks another entry. Each entry carries its column number as data, so callers deal
 * in column numbers and not in list positions; the setters change a list without signalling.
 */
#include "windows/pricelist/ColumnChoice.h"

#include <QComboBox>
#include <QFormLayout>
#include <QSignalBlocker>

#include <algorithm>

namespace pantrio {

ColumnChoice::ColumnChoice(const QStringList& header, const QList<Role>& roles, QWidget* parent)
    : QGroupBox(QStringLiteral("Columns"), parent)
    , form_(new QFormLayout(this))
    , dateOrder_(new QComboBox(this)) {
    for (const Role& role : roles) {
        auto* column = new QComboBox(this);
        column->setObjectName(QLatin1String(role.objectName));
        column->addItem(QStringLiteral("(none)"), -1);
        // A blank heading is shown by its position counted from 1, while the data counts from 0:
        // the third column reads "(column 3)" and stores 2.
        for (int c = 0; c < header.size(); ++c)
            column->addItem(header[c].isEmpty() ? QStringLiteral("(column %1)").arg(c + 1) : header[c], c);
        form_->addRow(QLatin1String(role.label), column);
        connect(column, &QComboBox::currentIndexChanged, this, &ColumnChoice::changed);
        columns_ << column;
    }
    dateOrder_->setObjectName(QStringLiteral("cboDateOrder"));
    dateOrder_->addItem(QStringLiteral("Month/day (12/31/2026)"), int(DateOrder::MonthDay));
    dateOrder_->addItem(QStringLiteral("Day/month (31/12/2026)"), int(DateOrder::DayMonth));
    dateOrder_->addItem(QStringLiteral("Year first (26/12/31)"), int(DateOrder::YearFirst));
    form_->addRow(QStringLiteral("Date &order:"), dateOrder_);
    connect(dateOrder_, &QComboBox::currentIndexChanged, this, &ColumnChoice::changed);
}

// role is the position in the list given to the constructor and must lie within it.
int ColumnChoice::column(int role) const {
    return columns_[role]->currentData().toInt();
}

void ColumnChoice::setColumn(int role, int column) {
    const QSignalBlocker quiet(columns_[role]);
    // findData gives -1 for a column the file does not have, and max turns that into entry 0,
    // "(none)".
    columns_[role]->setCurrentIndex(std::max(0, columns_[role]->findData(column)));
}

DateOrder ColumnChoice::dateOrder() const {
    return DateOrder(dateOrder_->currentData().toInt());
}

void ColumnChoice::setDateOrder(DateOrder order) {
    const QSignalBlocker quiet(dateOrder_);
    dateOrder_->setCurrentIndex(dateOrder_->findData(int(order)));
}

void ColumnChoice::addRow(QWidget* choice) {
    // Before the date order, with the other choices of how the file writes its figures.
    form_->insertRow(form_->rowCount() - 1, choice);
}

} // namespace pantrio
