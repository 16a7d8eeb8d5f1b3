#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;

namespace pantrio {

class Prompter;

// Adds a unit to a conversion factor or changes one (mode "Add" or "Change"). Accept needs both a
// multiple and a unit, hands them to `save`, and closes only when that succeeds.
class UnitDialog : public QDialog {
    Q_OBJECT
public:
    using Save = std::function<bool(double multiple, const QString& unit)>;
    UnitDialog(const QString& mode, const QString& multiple, const QString& unit, Prompter& prompter,
               Save save, QWidget* parent = nullptr);

private:
    void accept() override;

    QLineEdit* multiple_ = nullptr;
    QLineEdit* unit_ = nullptr;
    Prompter& prompter_;
    Save save_;
};

} // namespace pantrio
