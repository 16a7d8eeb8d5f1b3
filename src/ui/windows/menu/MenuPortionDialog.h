#pragma once

#include "costing/MenuPortions.h"

#include <QDialog>

class QLineEdit;

namespace pantrio {

class Prompter;

// The portion at which one menu line is served, with (à la carte) the dish's price and the recipe's
// sort number, as the menu detail edits them. Accept checks the values; the caller stores them.
class MenuPortionDialog : public QDialog {
    Q_OBJECT
public:
    MenuPortionDialog(const MenuPortionShown& shown, Prompter& prompter, QWidget* parent = nullptr);

    MenuPortion entry() const;

private:
    void accept() override;

    Prompter& prompter_;
    MenuPortion shown_;
    QLineEdit* portion_ = nullptr;
    QLineEdit* price_ = nullptr;
    QLineEdit* sortNumber_ = nullptr;
};

} // namespace pantrio
