/*
 * Builds the font and colour tables piece by piece and answers lookups by number. Fonts are keyed
 * by the number they were given, while colours are numbered by their order, so each ";" in the
 * colour table must add an entry, even an empty one.
 */
#include "rtf/RtfTables.h"

#include <algorithm>

namespace pantrio {

void RtfTables::startFont(int number) {
    finishFont();
    fontNumber_ = number;
}

void RtfTables::addFontText(const QString& text) {
    for (const QChar c : text) {
        if (c == u';')
            finishFont();
        else if (fontNumber_ >= 0)
            fontEntry_.name += c;
    }
}

// May be called with no entry open: without a number or a name nothing is stored, and the state is
// reset either way.
void RtfTables::finishFont() {
    const QString name = fontEntry_.name.trimmed();
    if (fontNumber_ >= 0 && !name.isEmpty())
        fonts_.insert(fontNumber_, Font{name, fontEntry_.codePage});
    fontNumber_ = -1;
    fontEntry_ = Font{};
}

const RtfTables::Font* RtfTables::font(int number) const {
    const auto found = fonts_.constFind(number);
    return found != fonts_.cend() ? &*found : nullptr;
}

bool RtfTables::setColorComponent(const QByteArray& word, int value) {
    value = std::clamp(value, 0, 255);
    if (word == "red")
        red_ = value;
    else if (word == "green")
        green_ = value;
    else if (word == "blue")
        blue_ = value;
    else
        return false;
    colorGiven_ = true;
    return true;
}

void RtfTables::addColorText(QByteArrayView text) {
    for (const char c : text)
        if (c == ';')
            finishColor();
}

void RtfTables::finishColor() {
    // For ";\red255;" entry 0 is invalid, the automatic colour, and entry 1 is red.
    colors_.append(colorGiven_ ? QColor(red_, green_, blue_) : QColor());
    red_ = green_ = blue_ = 0;
    colorGiven_ = false;
}

QColor RtfTables::color(int index) const {
    return index >= 0 && index < colors_.size() ? colors_[index] : QColor();
}

} // namespace pantrio
