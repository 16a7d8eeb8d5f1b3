/*
 * Gives SQL a function that returns the words of a stored text, reading RTF through a
 * QTextDocument and handing other text back as it is. SQLite runs addTo on each connection opened
 * after the registration, and addTo defines the function there.
 */
#include "rtf/PlainTextFunction.h"

#include "rtf/RichText.h"

#include <QString>
#include <QTextDocument>

#include <sqlite3.h>

namespace pantrio::PlainTextFunction {

namespace {

void plaintext(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // NULL stays NULL, so a query can still tell it from an empty text.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    QString text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])),
                                     sqlite3_value_bytes(argv[0]));
    if (text.startsWith(QStringLiteral("{\\rtf"))) {
        QTextDocument document;
        RichText::setStoredText(document, text);
        text = RichText::plainText(document);
    }
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which are freed when this function returns.
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

int addTo(sqlite3* db, char** error, const sqlite3_api_routines*) {
    const int added = sqlite3_create_function_v2(db, "plaintext", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                                 nullptr, plaintext, nullptr, nullptr, nullptr);
    // The message must come from SQLite's own allocator, because SQLite frees it.
    if (added != SQLITE_OK)
        *error = sqlite3_mprintf("%s", sqlite3_errmsg(db));
    return added;
}

} // namespace

void addToEveryKitchen() {
    // The engine's own way to extend every connection; it keeps one entry however often it is called.
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(addTo));
}

} // namespace pantrio::PlainTextFunction
