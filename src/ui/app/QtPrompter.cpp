/*
 * Shows a Prompter message as a modal QMessageBox and turns the button pressed back into a
 * Prompter button. Two mappings translate icons and buttons into Qt's own; ask() uses the button
 * mapping both to build the box and to read its answer. The buttons must be added before captions,
 * default and escape button are set, because those steps refer to buttons already in the box.
 */
#include "app/QtPrompter.h"

#include "app/ModalLoop.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

namespace pantrio {

namespace {

QMessageBox::Icon boxIcon(Prompter::Icon icon) {
    switch (icon) {
    case Prompter::Icon::Warning:
        return QMessageBox::Warning;
    case Prompter::Icon::Critical:
        return QMessageBox::Critical;
    case Prompter::Icon::Question:
        return QMessageBox::Question;
    case Prompter::Icon::Information:
        break;
    }
    // Information leaves the switch to end here, as would a value outside the enum.
    return QMessageBox::Information;
}

QMessageBox::StandardButton boxButton(Prompter::Button button) {
    switch (button) {
    case Prompter::Cancel:
        return QMessageBox::Cancel;
    case Prompter::Yes:
        return QMessageBox::Yes;
    case Prompter::No:
        return QMessageBox::No;
    case Prompter::Ok:
        break;
    }
    return QMessageBox::Ok;
}

} // namespace

Prompter::Button QtPrompter::ask(const Message& message) {
    QMessageBox box(boxIcon(message.icon), message.title, message.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.setObjectName(QStringLiteral("dlgMessage"));
    // The desktop theme's information icon is a light bulb, the look of a helpful tip; a message
    // that tells a result shows the program's own "i" instead.
    if (message.icon == Icon::Information) {
        // The style's own message icon size keeps this picture as large as the icons of the other
        // kinds.
        const int size = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
        box.setIconPixmap(QIcon(QStringLiteral(":/images/information.svg")).pixmap(QSize(size, size)));
    }
    for (Button b : {Yes, No, Ok, Cancel})
        if (message.buttons.testFlag(b))
            box.addButton(boxButton(b));
    // button() gives null for a button that was not added, so a caption for an absent button is
    // ignored.
    if (!message.yesCaption.isEmpty() && box.button(QMessageBox::Yes))
        box.button(QMessageBox::Yes)->setText(message.yesCaption);
    if (!message.noCaption.isEmpty() && box.button(QMessageBox::No))
        box.button(QMessageBox::No)->setText(message.noCaption);
    box.setDefaultButton(boxButton(message.defaultButton));
    // Closing the box with Escape or its title bar picks the safe answer.
    box.setEscapeButton(box.button(boxButton(message.buttons.testFlag(Cancel) ? Cancel
                                             : message.buttons.testFlag(No)   ? No
                                                                              : Ok)));
    const int answer = ModalLoop::exec(box);
    // An answer matching none of the four buttons falls through to the message's default.
    for (Button b : {Yes, No, Ok, Cancel})
        if (answer == boxButton(b))
            return b;
    return message.defaultButton;
}

} // namespace pantrio
