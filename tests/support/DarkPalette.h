#pragma once

#include <QColor>
#include <QPalette>

#include <utility>

namespace pantrio {

// A dark palette as a dark desktop gives one, for the Fusion style.
inline QPalette darkPalette() {
    const QColor window(53, 53, 53), base(35, 35, 35), text(230, 230, 230);
    QPalette dark(window, window); // its bevels worked out from the button colour

    for (auto [role, color] :
         {std::pair{QPalette::Window, window}, std::pair{QPalette::WindowText, text},
          std::pair{QPalette::Base, base}, std::pair{QPalette::AlternateBase, window},
          std::pair{QPalette::Text, text}, std::pair{QPalette::Button, window},
          std::pair{QPalette::ButtonText, text}, std::pair{QPalette::Highlight, QColor(42, 130, 218)},
          std::pair{QPalette::HighlightedText, QColor(Qt::black)}, std::pair{QPalette::ToolTipBase, base},
          std::pair{QPalette::ToolTipText, text}, std::pair{QPalette::PlaceholderText, QColor(150, 150, 150)},
          std::pair{QPalette::Link, QColor(90, 160, 240)}})
        dark.setColor(role, color);
    return dark;
}

} // namespace pantrio
