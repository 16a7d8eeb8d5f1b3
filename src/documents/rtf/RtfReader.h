#pragma once

#include <QByteArrayView>

class QTextDocument;

namespace pantrio {

namespace RtfReader {

// How bytes of 0x80 and above written as themselves (not as \'hh) are to be read: in the document's
// code page, as in files, or as UTF-8, as in RTF that was kept in a database text field.
enum class RawBytes { CodePage, Utf8 };

// Replaces the document's content with what the RTF holds: text, fonts, sizes, colours, bold,
// italic, underline, strike-through, paragraph alignment and PNG or JPEG pictures. Whatever the
// input, it returns with as much as could be read; it never fails.
void read(QByteArrayView rtf, QTextDocument& document, RawBytes raw = RawBytes::CodePage);

} // namespace RtfReader
} // namespace pantrio
