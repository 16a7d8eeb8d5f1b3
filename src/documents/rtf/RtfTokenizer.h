#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace pantrio {

struct RtfToken {
    enum Type { End, GroupStart, GroupEnd, ControlWord, ControlSymbol, HexByte, Text };
    explicit RtfToken(Type t = End)
        : type(t) {}
    Type type;
    QByteArray word; // the control word's letters, or the text run
    int param = 0;   // the control word's number, or the byte of \'hh
    bool hasParam = false;
    char symbol = 0; // the character after the backslash of a control symbol
};

// Splits RTF into groups, control words, control symbols, \'hh bytes and text runs. Line breaks in
// the source are not text and are dropped. Work is linear in the input whatever it holds: numbers are
// clamped, words are capped, and a truncated control ends the input.
class RtfTokenizer {
public:
    explicit RtfTokenizer(QByteArrayView data)
        : data_(data) {}

    RtfToken next();
    // 0 to 15 for a hexadecimal digit, -1 for any other character.
    static int hexDigit(char c);
    // The raw bytes of a \binN control; fewer when the input ends first.
    QByteArrayView takeBinary(qint64 count);

private:
    RtfToken readControl();
    RtfToken readText();

    QByteArrayView data_;
    qsizetype pos_ = 0;
};

} // namespace pantrio
