/*
 * Passes a stored text that starts as RTF to the reader, if one is set; any other comes back
 * unchanged.
 */
#include "format/FormattedText.h"

#include <atomic>

namespace pantrio::FormattedText {

namespace {

std::atomic<Reader> reader{nullptr};

bool isRtf(const QString& stored) {
    return stored.startsWith(QLatin1String("{\\rtf"));
}

} // namespace

void setReader(Reader r) {
    reader = r;
}

QString words(const QString& stored) {
    // Loaded once, so the pointer tested is the one called, even if setReader() runs meanwhile.
    const Reader read = reader;
    return read && isRtf(stored) ? read(stored) : stored;
}

} // namespace pantrio::FormattedText
