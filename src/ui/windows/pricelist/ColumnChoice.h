#pragma once

#include "costing/PriceListDates.h"

#include <QGroupBox>
#include <QList>

class QComboBox;
class QFormLayout;

namespace pantrio {

// The column step of an import from a CSV file: which column holds each role the import reads, a
// list of the file's headings for each, and the order the file writes its dates in. Tells of every
// change.
class ColumnChoice : public QGroupBox {
    Q_OBJECT
public:
    struct Role {
        const char* objectName; // of its list
        const char* label;      // with its mnemonic
    };

    ColumnChoice(const QStringList& header, const QList<Role>& roles, QWidget* parent);

    // The column chosen for the role, in the order given; -1 for none.
    int column(int role) const;
    void setColumn(int role, int column);
    DateOrder dateOrder() const;
    void setDateOrder(DateOrder order);
    // A further choice of the file's own, at the foot of the frame.
    void addRow(QWidget* choice);

Q_SIGNALS:
    void changed();

private:
    QFormLayout* form_ = nullptr;
    QList<QComboBox*> columns_;
    QComboBox* dateOrder_ = nullptr;
};

} // namespace pantrio
