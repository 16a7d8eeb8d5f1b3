/*
 * Feeds arbitrary bytes to the RTF reader and traps when the plain text changes after a write and
 * a second read.
 */
#include "rtf/RichText.h"
#include "rtf/RtfReader.h"
#include "rtf/RtfWriter.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Must come before the application object, which picks its platform when constructed;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static, so that it outlives this function and serves all later inputs.
    static QGuiApplication app(*argc, *argv);
    return 0;
}

// Any bytes: reading must end, and what was read must survive a write and a second read.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QTextDocument document;
    pantrio::RtfReader::read(bytes, document);
    const QString text = pantrio::RichText::plainText(document);

    QTextDocument copy;
    pantrio::RtfReader::read(pantrio::RtfWriter::write(document), copy);
    if (pantrio::RichText::plainText(copy) != text)
        __builtin_trap();

    // Only has to end: nothing is compared, and the document still holds the first reading.
    pantrio::RtfReader::read(bytes, document, pantrio::RtfReader::RawBytes::Utf8);
    return 0;
}
