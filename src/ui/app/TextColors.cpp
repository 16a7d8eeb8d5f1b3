/*
 * Measures the contrast of two colours from their luminance and shifts a wanted colour until it
 * stands out enough from its background. readable() and visible() differ only in the contrast they
 * demand, and emphasis() and warning() pass a fixed blue or red through readable().
 */
#include "app/TextColors.h"

#include <cmath>

namespace pantrio::TextColors {

namespace {

double channel(double value) {
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& color) {
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
           0.0722 * channel(color.blueF());
}

constexpr double bodyText = 4.5;
constexpr double mark = 3.0;

QColor shaded(const QColor& wanted, const QColor& background, double least) {
    // Towards white on a dark background, towards black on a light one, keeping the hue.
    const QColor end = luminance(background) < 0.18 ? QColor(Qt::white) : QColor(Qt::black);
    QColor shade = wanted;
    for (int step = 1; step <= 20 && contrast(shade, background) < least; ++step) {
        const double t = step / 20.0;
        shade = QColor::fromRgbF(float(wanted.redF() + (end.redF() - wanted.redF()) * t),
                                 float(wanted.greenF() + (end.greenF() - wanted.greenF()) * t),
                                 float(wanted.blueF() + (end.blueF() - wanted.blueF()) * t));
    }
    return shade;
}

} // namespace

double contrast(const QColor& a, const QColor& b) {
    const double x = luminance(a);
    const double y = luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

QColor readable(const QColor& wanted, const QColor& background) {
    return shaded(wanted, background, bodyText);
}

QColor visible(const QColor& wanted, const QColor& background) {
    return shaded(wanted, background, mark);
}

QColor emphasis(const QPalette& palette, QPalette::ColorRole background) {
    return readable(QColor(0, 0, 128), palette.color(background));
}

QColor warning(const QPalette& palette, QPalette::ColorRole background) {
    return readable(QColor(192, 0, 0), palette.color(background));
}

} // namespace pantrio::TextColors
