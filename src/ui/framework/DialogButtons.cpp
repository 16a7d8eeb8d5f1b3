#include "framework/DialogButtons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace pantrio {

QHBoxLayout* acceptCancelButtons(QDialog* dialog) {
    auto* acceptButton = new QPushButton("&Accept", dialog);
    acceptButton->setObjectName("cmdAccept");
    // Enter accepts from any one-line field, as in every dialog of the desktop; a multi-line box
    // keeps Enter for its new lines, and a focused Cancel is pressed by it instead.
    acceptButton->setDefault(true);
    auto* cancelButton = new QPushButton("&Cancel", dialog);
    cancelButton->setObjectName("cmdCancel");
    QObject::connect(acceptButton, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancelButton, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(acceptButton);
    buttons->addWidget(cancelButton);
    return buttons;
}

} // namespace pantrio
