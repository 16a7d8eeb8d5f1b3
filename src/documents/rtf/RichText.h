#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace pantrio {

// Formatted text as the kitchen keeps it: menu bodies and articles in .rtf files, notes as RTF or
// plain text in the database, and the plain text that the database copies and searches.
namespace RichText {

bool isRtf(QByteArrayView bytes);

// Bytes of a file: RTF shows formatted, anything else as plain text (UTF-8, or Windows-1252 when it
// is not valid UTF-8).
void setContent(QTextDocument& document, const QByteArray& bytes);
// A database value: RTF shows formatted, plain text as it is.
void setStoredText(QTextDocument& document, const QString& stored);

// The text without formatting and without the placeholders of pictures.
QString plainText(const QTextDocument& document);

// Throw StoreError; saving replaces the file in one step.
void loadFile(QTextDocument& document, const QString& path);
void saveFile(const QTextDocument& document, const QString& path);

} // namespace RichText
} // namespace pantrio
