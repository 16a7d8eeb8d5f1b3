#pragma once

namespace pantrio {

// Column widths and control sizes are given in twips: 15 to a pixel at 96 dots per inch.
constexpr int twips(int value) {
    return value / 15;
}

} // namespace pantrio
