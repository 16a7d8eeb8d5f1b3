/*
 * Fills a QTextDocument from file bytes or a database value and takes plain words or an RTF file
 * back out of it. Text that begins with the RTF signature goes to the RTF reader, the rest in as
 * plain text. Only file bytes need their encoding worked out.
 */
#include "rtf/RichText.h"

#include "rtf/RtfReader.h"
#include "rtf/RtfWriter.h"
#include "store/AtomicFile.h"

#include <QStringDecoder>
#include <QTextDocument>

namespace pantrio::RichText {

namespace {

// The error flag is known only after decoding, so UTF-8 is tried on all the bytes first. A lone
// byte E9 before a space is not valid UTF-8 and comes out as é from Windows-1252.
QString decodePlainText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringConverter::Utf8);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder windowsLatin("windows-1252");
    return windowsLatin.isValid() ? windowsLatin.decode(bytes) : QString::fromLatin1(bytes);
}

} // namespace

bool isRtf(QByteArrayView bytes) {
    return bytes.startsWith("{\\rtf");
}

void setContent(QTextDocument& document, const QByteArray& bytes) {
    if (isRtf(bytes))
        RtfReader::read(bytes, document);
    else
        document.setPlainText(decodePlainText(bytes));
}

void setStoredText(QTextDocument& document, const QString& stored) {
    // The string is turned into UTF-8 for the reader, which is told so, or characters beyond ASCII
    // could be taken for bytes of the document's code page.
    if (stored.startsWith(QLatin1String("{\\rtf")))
        RtfReader::read(stored.toUtf8(), document, RtfReader::RawBytes::Utf8);
    else
        document.setPlainText(stored);
}

QString plainText(const QTextDocument& document) {
    return document.toPlainText().remove(QChar::ObjectReplacementCharacter);
}

void loadFile(QTextDocument& document, const QString& path) {
    setContent(document, readWholeFile(path));
}

void saveFile(const QTextDocument& document, const QString& path) {
    writeFileAtomically(path, RtfWriter::write(document));
}

} // namespace pantrio::RichText
