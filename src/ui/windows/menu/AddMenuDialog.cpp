/*
 * Lets the user pick one of the menus passed in and keeps its key for the caller to read with
 * chosenMenu(). The dialog reads and stores nothing itself; the caller supplies both the choices
 * and the object name.
 */
#include "windows/menu/AddMenuDialog.h"

#include "framework/DialogButtons.h"
#include "framework/FocusRules.h"
#include "framework/PickLists.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pantrio {

AddMenuDialog::AddMenuDialog(const QString& objectName, const QList<QPair<QString, qint64>>& menus,
                             QWidget* parent)
    : QDialog(parent)
    , menus_(new QComboBox(this)) {
    setObjectName(objectName);
    setWindowTitle("Add Menu - Pantrio");
    menus_->setObjectName("cboMenu");
    menus_->setToolTip("Pick a menu");
    setKeyedChoices(menus_, menus);
    moveFocusOnEnter(menus_);

    auto* frame = new QGroupBox("Add menu", this);
    auto* label = new QLabel("Pick a menu", frame);
    label->setBuddy(menus_);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(label);
    frameLayout->addWidget(menus_);

    QHBoxLayout* buttons = acceptCancelButtons(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    setMinimumWidth(340);
}

std::optional<qint64> AddMenuDialog::chosenMenu() const {
    return chosenKey(menus_);
}

// Returning without QDialog::accept() leaves the dialog open, so a result of Accepted means that
// chosenMenu() holds a key.
void AddMenuDialog::accept() {
    if (chosenMenu())
        QDialog::accept();
}

} // namespace pantrio
