#pragma once

namespace pantrio {

// Each kind of top-level window; the window manager keeps at most one of each.
enum class WindowKind {
    Switchboard,
    Recipe,
    Inventory,
    Menu,
    Wine,
    Information,
    Purveyor,
    Conversion,
    Notes,
    DataUtilities,
    Help,
};

} // namespace pantrio
