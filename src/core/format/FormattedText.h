#pragma once

#include <QString>

namespace pantrio {

// The words of a text the kitchen keeps formatted (a recipe's ingredients, a note: RTF or plain text),
// for printing, listing and searching, read the one way on every engine: by the program, never by
// SQL. Reading RTF takes the documents library (QtGui), which hands its reader in at its start; a
// program without it (the plain command-line verbs) has each text as it is stored.
namespace FormattedText {

using Reader = QString (*)(const QString& rtf);
void setReader(Reader reader);

// The words of a stored text: RTF read as the windows read it, anything else as it is.
QString words(const QString& stored);

} // namespace FormattedText
} // namespace pantrio
