#pragma once

class QWidget;

namespace pantrio {

// Screen readers and automation find an input by its accessible name. Qt gives a plain widget its
// buddy label's text, but not an item view, nor the line edit inside an editable combo box; this
// completes a window's inputs with the names they are shown by: their label, or the title of the
// frame that holds them alone, and names a tool bar's button for the commands it has no room for. An
// input with neither is named where it is made.
namespace AccessibleNames {

void complete(QWidget* window);

} // namespace AccessibleNames
} // namespace pantrio
