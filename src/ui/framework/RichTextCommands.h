#pragma once

#include <QString>

class QWidget;

namespace pantrio {

class CommonDialogs;
class RichTextBox;

// The File and Edit commands of the windows that keep formatted text: import, export and font.
namespace RichTextCommands {

inline const QString importFilter = QStringLiteral("Any File (*)");
inline const QString exportFilter = QStringLiteral("Rich Text Format (*.rtf *.RTF)");

// Asks for a file and loads it into the box: RTF formatted, anything else as plain text. False when
// the user cancels. Throws StoreError when the file cannot be read.
bool importFile(RichTextBox& box, CommonDialogs& dialogs, const QString& caption);

// Asks for a file name, proposing the record's name, and writes the box there as RTF. A name typed
// without an extension gets ".rtf". False when the user cancels. Throws StoreError.
bool exportFile(RichTextBox& box, CommonDialogs& dialogs, const QString& caption, const QString& recordName);

// Edit > Font...: applies the chosen font and colour to the selection. False when the user cancels.
bool chooseFont(RichTextBox& box, CommonDialogs& dialogs);

} // namespace RichTextCommands
} // namespace pantrio
