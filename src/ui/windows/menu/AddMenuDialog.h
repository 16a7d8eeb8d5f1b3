#pragma once

#include <QDialog>

#include <optional>

class QComboBox;

namespace pantrio {

// "Add Menu": picks the menu that the current recipe (frmAddMenuRec) or wine (frmAddMenuWin) is to
// be put on. Accept with no menu picked does nothing; the caller adds the line.
class AddMenuDialog : public QDialog {
    Q_OBJECT
public:
    AddMenuDialog(const QString& objectName, const QList<QPair<QString, qint64>>& menus,
                  QWidget* parent = nullptr);

    std::optional<qint64> chosenMenu() const;

private:
    void accept() override;

    QComboBox* menus_;
};

} // namespace pantrio
