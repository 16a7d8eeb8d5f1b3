/*
 * Turns bytes into text by code page number, and font charset numbers into code pages. Each
 * decoder is made at the first use of its page and then kept in the map for later calls.
 */
#include "rtf/RtfCodePages.h"

namespace pantrio {

namespace {

QStringDecoder decoderFor(int codePage) {
    // A kept decoder serves unrelated pieces of text, so it must carry nothing from one call to
    // the next; a character's bytes therefore have to arrive in one call.
    constexpr auto stateless = QStringConverter::Flag::Stateless;
    if (codePage == RtfCodePages::utf8)
        return QStringDecoder(QStringConverter::Utf8, stateless);
    const QByteArray number = QByteArray::number(codePage);
    // The names a decoder answers to depend on the Qt build, so several spellings are tried in
    // turn: 1251 as windows-1251, cp1251, then ibm-1251.
    const QByteArray names[] = {codePage == 10000 ? QByteArray("macintosh") : "windows-" + number,
                                "cp" + number, "ibm-" + number};
    for (const QByteArray& name : names) {
        QStringDecoder decoder(name.constData(), stateless);
        if (decoder.isValid())
            return decoder;
    }
    QStringDecoder latin("windows-1252", stateless);
    return latin.isValid() ? std::move(latin) : QStringDecoder(QStringConverter::Latin1, stateless);
}

} // namespace

int RtfCodePages::forCharset(int charset) {
    switch (charset) {
    case 0:
        return 1252;
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    default:
        return 0;
    }
}

QString RtfCodePages::decode(int codePage, QByteArrayView bytes) {
    auto found = decoders_.find(codePage);
    // A fallback decoder is kept under the number asked for, so an unknown page is searched for
    // only once.
    if (found == decoders_.end())
        found = decoders_.emplace(codePage, decoderFor(codePage)).first;
    return found->second.decode(bytes);
}

} // namespace pantrio
