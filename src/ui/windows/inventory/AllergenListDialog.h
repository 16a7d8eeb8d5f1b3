#pragma once

#include <QDialog>

#include <optional>

class QLineEdit;
class QListWidget;

namespace pantrio {

class Database;
class Prompter;

// The kitchen's list of allergens (frmAllergens): a kitchen under other food law than the EU's adds
// its own or renames them; one taken off the list is taken off every item said to contain it. Each
// change is written at once.
class AllergenListDialog : public QDialog {
    Q_OBJECT
public:
    AllergenListDialog(Database& db, Prompter& prompter, QWidget* parent = nullptr);

private:
    void fill(std::optional<qint64> select = {});
    std::optional<qint64> selected() const;
    void add();
    void rename();
    void remove();

    Database& db_;
    Prompter& prompter_;
    QListWidget* list_ = nullptr;
    QLineEdit* name_ = nullptr;
};

} // namespace pantrio
