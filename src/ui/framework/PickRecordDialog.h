#pragma once

#include <QDialog>

#include <optional>

class QComboBox;

namespace pantrio {

// What a small "Add ..." dialog asks for: the menu a recipe or wine is put on (frmAddMenuRec,
// frmAddMenuWin), or the recipe put on a menu (frmAddRecipe).
struct PickRecordText {
    QString objectName; // "frmAddMenuRec"
    QString caption;    // "Add Menu - Pantrio"
    QString frame;      // "Add menu"
    QString label;      // "Pick a menu"
    QString listName;   // "cboMenu"
    QString listTip;    // "Pick a menu", or none
};

// Picks one named record from a drop-down list in which typing finds a name by any part of it, so
// that a kitchen's thousands of recipes stay easy to pick from. Accept with nothing picked does
// nothing; the caller adds the line.
class PickRecordDialog : public QDialog {
    Q_OBJECT
public:
    PickRecordDialog(const PickRecordText& text, const QList<QPair<QString, qint64>>& records,
                     QWidget* parent = nullptr);

    std::optional<qint64> chosen() const;

private:
    void accept() override;

    QComboBox* list_ = nullptr;
};

} // namespace pantrio
