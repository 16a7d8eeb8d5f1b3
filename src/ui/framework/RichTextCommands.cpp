/*
 * Links the file and font dialogs to the text box: each command asks first, returns false on a
 * cancel before touching the box, and lets errors from loading or saving pass to its caller.
 */
#include "framework/RichTextCommands.h"

#include "framework/CommonDialogs.h"
#include "framework/RichTextBox.h"

#include <QFileInfo>

namespace pantrio::RichTextCommands {

namespace {

// A record name is not a path: separators in it would send the proposal into another folder.
QString proposedFileName(const QString& recordName) {
    QString name = recordName.trimmed();
    // " Soup 1/2 " is proposed as "Soup 1-2.rtf"; a blank name gives an empty proposal, not a bare
    // ".rtf".
    name.replace(u'/', u'-').replace(u'\\', u'-').remove(QChar(0));
    return name.isEmpty() ? QString() : name + QStringLiteral(".rtf");
}

} // namespace

bool importFile(RichTextBox& box, CommonDialogs& dialogs, const QString& caption) {
    const QString path = dialogs.openFileName(&box, caption, importFilter);
    if (path.isEmpty())
        return false;
    box.loadFile(path);
    return true;
}

bool exportFile(RichTextBox& box, CommonDialogs& dialogs, const QString& caption, const QString& recordName) {
    QString path = dialogs.saveFileName(&box, caption, exportFilter, proposedFileName(recordName));
    if (path.isEmpty())
        return false;
    // The suffix is what follows the last dot, so "menu.v2" counts as having one and stays as
    // typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".rtf");
    box.saveFile(path);
    return true;
}

bool chooseFont(RichTextBox& box, CommonDialogs& dialogs) {
    const std::optional<FontChoice> choice = dialogs.chooseFont(&box, box.selectionFont());
    if (!choice)
        return false;
    box.applyFont(*choice);
    return true;
}

} // namespace pantrio::RichTextCommands
