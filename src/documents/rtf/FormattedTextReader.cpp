/*
 * Lays out stored text in a temporary QTextDocument to get its words, and registers that
 * conversion as FormattedText's reader.
 */
#include "rtf/FormattedTextReader.h"

#include "format/FormattedText.h"
#include "rtf/RichText.h"

#include <QTextDocument>

namespace pantrio::FormattedTextReader {

namespace {

QString wordsOf(const QString& rtf) {
    QTextDocument document;
    RichText::setStoredText(document, rtf);
    return RichText::plainText(document);
}

} // namespace

void install() {
    FormattedText::setReader(wordsOf);
}

} // namespace pantrio::FormattedTextReader
