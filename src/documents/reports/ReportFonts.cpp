#include "reports/ReportFonts.h"

#include <cmath>

namespace pantrio {

QFont reportFont(const QString& family, const TextStyle& style) {
    QFont font(family);
    font.setPixelSize(int(std::lround(style.points * 20)));
    font.setBold(style.bold);
    font.setItalic(style.italic);
    // Hinted glyphs are as wide as a screen's pixels make them; a page must not depend on that.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

} // namespace pantrio
