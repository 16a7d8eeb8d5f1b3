#pragma once

#include <QDialog>

#include <optional>

class QLineEdit;

namespace pantrio {

class Database;
class Prompter;

// "Close Count": the Count column as it stands kept as the count of a day, at each item's price of
// that day, to open or close the periods the food cost is reckoned over. It says how many items have
// a count, and which days were closed before; a day closed again is replaced.
class CloseCountDialog : public QDialog {
    Q_OBJECT
public:
    CloseCountDialog(Database& db, Prompter& prompter, QWidget* parent);

    // How many items the closed count holds; nothing until it is closed.
    std::optional<int> closed() const { return closed_; }

    void accept() override;

private:
    Database& db_;
    Prompter& prompter_;
    QLineEdit* date_ = nullptr;
    std::optional<int> closed_;
};

} // namespace pantrio
