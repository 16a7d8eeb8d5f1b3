/*
 * Cuts RTF bytes into tokens in a single pass. next() looks at one byte to choose between a brace,
 * a control and a text run, and each path moves the position forward, so the caller's loop comes
 * to an end. The tokens carry no context: the caller tracks groups and must call takeBinary()
 * itself, right after the control word that announces raw bytes.
 */
#include "rtf/RtfTokenizer.h"

#include <algorithm>

namespace pantrio {

namespace {

// Longer words are not RTF; keeping the first letters bounds what a word can cost.
constexpr qsizetype maxWordLength = 32;
// Small enough for an int with either sign.
constexpr qint64 maxParam = 1'000'000'000;

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

int RtfTokenizer::hexDigit(char c) {
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

RtfToken RtfTokenizer::next() {
    while (pos_ < data_.size()) {
        const char c = data_[pos_];
        switch (c) {
        case '{':
            ++pos_;
            return RtfToken(RtfToken::GroupStart);
        case '}':
            ++pos_;
            return RtfToken(RtfToken::GroupEnd);
        case '\\':
            return readControl();
        case '\r':
        case '\n':
        case '\0':
            ++pos_;
            continue;
        default:
            return readText();
        }
    }
    return RtfToken();
}

QByteArrayView RtfTokenizer::takeBinary(qint64 count) {
    // A negative count takes nothing, and one past the end takes what is left.
    const qsizetype length = qsizetype(std::clamp<qint64>(count, 0, data_.size() - pos_));
    const QByteArrayView bytes = data_.sliced(pos_, length);
    pos_ += length;
    return bytes;
}

RtfToken RtfTokenizer::readControl() {
    ++pos_; // the backslash
    if (pos_ >= data_.size())
        return RtfToken();
    const char first = data_[pos_];
    if (!isLetter(first)) {
        ++pos_;
        if (first == '\'') {
            int value = 0;
            int digits = 0;
            while (digits < 2 && pos_ < data_.size() && hexDigit(data_[pos_]) >= 0) {
                value = value * 16 + hexDigit(data_[pos_++]);
                ++digits;
            }
            // The digits already read are used up; the empty text token lets reading go on.
            if (digits < 2)
                return RtfToken(RtfToken::Text); // a broken escape carries no character
            RtfToken token(RtfToken::HexByte);
            token.param = value;
            return token;
        }
        RtfToken token(RtfToken::ControlSymbol);
        token.symbol = first;
        return token;
    }

    RtfToken token(RtfToken::ControlWord);
    const qsizetype start = pos_;
    while (pos_ < data_.size() && isLetter(data_[pos_]))
        ++pos_;
    // All the letters are passed over even when only the first 32 are kept, so the rest does not
    // turn up as text.
    token.word = data_.sliced(start, std::min(pos_ - start, maxWordLength)).toByteArray();

    bool negative = false;
    // A minus belongs to the word only with a digit after it; in \b-x it is text.
    if (pos_ + 1 < data_.size() && data_[pos_] == '-' && isDigit(data_[pos_ + 1])) {
        negative = true;
        ++pos_;
    }
    if (pos_ < data_.size() && isDigit(data_[pos_])) {
        qint64 value = 0;
        while (pos_ < data_.size() && isDigit(data_[pos_])) {
            // Limiting after each digit keeps the next multiplication within 64 bits, however long
            // the number is.
            value = std::min(value * 10 + (data_[pos_] - '0'), maxParam);
            ++pos_;
        }
        token.hasParam = true;
        token.param = int(negative ? -value : value);
    }
    // Just one space is dropped: after \b, two spaces leave one as text.
    if (pos_ < data_.size() && data_[pos_] == ' ')
        ++pos_; // the delimiter belongs to the word
    return token;
}

RtfToken RtfTokenizer::readText() {
    const qsizetype start = pos_;
    while (pos_ < data_.size()) {
        const char c = data_[pos_];
        if (c == '{' || c == '}' || c == '\\' || c == '\r' || c == '\n' || c == '\0')
            break;
        ++pos_;
    }
    RtfToken token(RtfToken::Text);
    token.word = data_.sliced(start, pos_ - start).toByteArray();
    return token;
}

} // namespace pantrio
