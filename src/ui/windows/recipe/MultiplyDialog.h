#pragma once

#include <QDialog>

#include <optional>

class QLineEdit;

namespace pantrio {

class Prompter;

// "Multiply Ingredients": the factor by which a recipe's yield and costed quantities are scaled.
class MultiplyDialog : public QDialog {
    Q_OBJECT
public:
    MultiplyDialog(Prompter& prompter, QWidget* parent = nullptr);

    // Once accepted: a number greater than 0.
    double factor() const;

private:
    void accept() override;

    Prompter& prompter_;
    QLineEdit* factor_ = nullptr;
};

} // namespace pantrio
