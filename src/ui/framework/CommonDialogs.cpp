#include "framework/CommonDialogs.h"

#include "app/ModalLoop.h"
#include "framework/FontDialog.h"

#include <QFileDialog>

namespace pantrio {

QString QtCommonDialogs::openFileName(QWidget* parent, const QString& caption, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

QString QtCommonDialogs::saveFileName(QWidget* parent, const QString& caption, const QString& filter,
                                      const QString& proposedName, bool confirmOverwrite) {
    return QFileDialog::getSaveFileName(parent, caption, proposedName, filter, nullptr,
                                        confirmOverwrite ? QFileDialog::Options()
                                                         : QFileDialog::DontConfirmOverwrite);
}

std::optional<FontChoice> QtCommonDialogs::chooseFont(QWidget* parent, const FontChoice& initial) {
    FontDialog dialog(initial, parent);
    if (ModalLoop::exec(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

} // namespace pantrio
