#pragma once

#include <QByteArray>

class QTextDocument;

namespace pantrio {

namespace RtfWriter {

// Standard RTF (7-bit, Windows-1252 with \u escapes for every other character) that word processors
// open with the document's fonts, sizes, colours, bold, italic, underline, strike-through, paragraph
// alignment and pictures (as PNG). Reading it back gives the same document.
QByteArray write(const QTextDocument& document);

} // namespace RtfWriter
} // namespace pantrio
