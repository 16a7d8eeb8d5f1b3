#pragma once

#include "records/PrepList.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace pantrio {

class Prompter;

// "Add Prep Item" / "Change Prep Item": one task of a prep list, its time column, category and sort
// number. Accept with no task text does nothing.
class PrepItemDialog : public QDialog {
    Q_OBJECT
public:
    enum class Purpose { Add, Change };
    PrepItemDialog(Purpose purpose, const PrepItem& shown, const QStringList& categories, Prompter& prompter,
                   QWidget* parent = nullptr);

    PrepItem item() const;

private:
    void accept() override;

    Prompter& prompter_;
    PrepItem shown_;
    QLineEdit* text_ = nullptr;
    QComboBox* column_ = nullptr;
    QComboBox* category_ = nullptr;
    QLineEdit* sort_ = nullptr;
};

} // namespace pantrio
