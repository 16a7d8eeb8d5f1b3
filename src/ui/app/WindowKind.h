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

// Windows made for another window and belonging to it, any number at a time.
enum class Companion {
    RecordList, // a record window's search list
};

} // namespace pantrio
