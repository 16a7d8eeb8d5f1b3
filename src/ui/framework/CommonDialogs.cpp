/*
 * Puts the Qt file dialogs and the program's own font dialog behind the CommonDialogs interface,
 * and adds a save prompt that asks about overwriting in the program's words.
 */
#include "framework/CommonDialogs.h"

#include "app/Prompter.h"

#include "app/ModalLoop.h"
#include "framework/FontDialog.h"

#include <QFile>
#include <QFileDialog>

namespace pantrio {

QString QtCommonDialogs::openFileName(QWidget* parent, const QString& caption, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

QString askCopyTarget(CommonDialogs& dialogs, Prompter& prompter, QWidget* parent, const QString& caption,
                      const QString& filter, const QString& proposedName) {
    // Passing false turns off the dialog's own overwrite question, so the user is not asked twice.
    const QString target = dialogs.saveFileName(parent, caption, filter, proposedName, false);
    // A cancelled dialog or a new file name returns at once; only an existing file brings up the
    // question. Declining gives an empty result, so callers handle it just like a cancel.
    if (target.isEmpty() || !QFile::exists(target) ||
        prompter.confirm(target + QStringLiteral(" already exists. Overwrite?"),
                         QStringLiteral("Overwrite File")))
        return target;
    return {};
}

QString QtCommonDialogs::saveFileName(QWidget* parent, const QString& caption, const QString& filter,
                                      const QString& proposedName, bool confirmOverwrite) {
    return QFileDialog::getSaveFileName(parent, caption, proposedName, filter, nullptr,
                                        confirmOverwrite ? QFileDialog::Options()
                                                         : QFileDialog::DontConfirmOverwrite);
}

std::optional<FontChoice> QtCommonDialogs::chooseFont(QWidget* parent, const FontChoice& initial) {
    FontDialog dialog(initial, parent);
    // Any result but Accepted yields nothing, so the caller keeps its current font.
    if (ModalLoop::exec(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

} // namespace pantrio
