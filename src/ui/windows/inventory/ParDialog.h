#pragma once

#include "costing/ParLevel.h"

#include <QDialog>

class QLabel;
class QLineEdit;

namespace pantrio {

class Database;
class Prompter;

// "Par Calculations": how much of an item makes how many finished products, and what share of the
// covers orders them, giving the item's par multiple (the amount needed per cover).
class ParDialog : public QDialog {
    Q_OBJECT
public:
    // `unit`: the unit the item is counted in, empty when none is known.
    ParDialog(Database& db, qint64 item, const QString& unit, Prompter& prompter, QWidget* parent = nullptr);

    // Stores the inputs (Accept, Ctrl+S); false, keeping the window open, when they cannot be.
    bool store();

Q_SIGNALS:
    // The item's pars changed: an open order sheet works its pars out again.
    void stored();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void accept() override;
    ParInputs inputs() const;
    void showMultiple();

    Database& db_;
    const qint64 item_;
    Prompter& prompter_;
    QLineEdit* inventory_ = nullptr;
    QLineEdit* product_ = nullptr;
    QLineEdit* percent_ = nullptr;
    QLabel* status_ = nullptr;
    ParInputs read_; // as stored when the window opened, or last saved
    std::optional<double> multiple_;
};

} // namespace pantrio
