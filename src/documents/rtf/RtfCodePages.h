#pragma once

#include <QString>
#include <QStringDecoder>

#include <map>

namespace pantrio {

// The code pages that RTF bytes are written in: the document's \ansicpg, or the one a font's
// \fcharset implies. Decoders are made once per code page; an unknown page reads as Windows-1252,
// the page nearly every RTF writer uses.
class RtfCodePages {
public:
    static constexpr int windowsLatin = 1252;
    static constexpr int utf8 = 65001;

    // The code page of a \fcharset number, or 0 when the charset does not name one.
    static int forCharset(int charset);

    QString decode(int codePage, QByteArrayView bytes);

private:
    std::map<int, QStringDecoder> decoders_;
};

} // namespace pantrio
