#pragma once

#include <QColor>
#include <QPalette>

namespace pantrio {

// The program's few coloured texts (a count in dark blue, a warning in red) and drawn marks in shades
// that read on the palette in use: the colour itself on a light background, lightened on a dark one
// until it stands out as body text must (a contrast of 4.5 to 1) or a line must (3 to 1).
namespace TextColors {

QColor readable(const QColor& wanted, const QColor& background);
// For lines and marks, which need less to be seen than text does (3 to 1).
QColor visible(const QColor& wanted, const QColor& background);
// The contrast of two colours, 1 (none) to 21 (black on white).
double contrast(const QColor& a, const QColor& b);

// Against the background of `role` in `palette`: the window for a label, the base for a list or box.
QColor emphasis(const QPalette& palette, QPalette::ColorRole background = QPalette::Window);
QColor warning(const QPalette& palette, QPalette::ColorRole background = QPalette::Window);

} // namespace TextColors
} // namespace pantrio
