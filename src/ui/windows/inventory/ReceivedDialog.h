#pragma once

#include "records/OrderSheet.h"

#include <QDate>
#include <QDialog>

#include <optional>

class QLineEdit;
class QTableWidget;

namespace pantrio {

class Database;
class Prompter;

// "Mark Received": the items ordered on the sheet, each kept as delivered on a day at the quantity
// ordered and its price, or at what was really received and paid where that differs. Only lines with
// a quantity are kept; a day's deliveries of an item replace what was kept of it for that day.
class ReceivedDialog : public QDialog {
    Q_OBJECT
public:
    ReceivedDialog(Database& db, Prompter& prompter, const QList<OrderRow>& ordered, QWidget* parent);

    // How many lines were kept, and the day; nothing until they are.
    std::optional<int> kept() const { return kept_; }
    QDate day() const { return day_; }

    void accept() override;

private:
    Database& db_;
    Prompter& prompter_;
    QList<OrderRow> ordered_;
    QLineEdit* date_ = nullptr;
    QTableWidget* lines_ = nullptr;
    std::optional<int> kept_;
    QDate day_;
};

} // namespace pantrio
