#pragma once

class QMenu;

namespace pantrio {

// Edit "Cu&t", "&Copy" and "&Paste": each acts on whatever control has the focus, as its own keys
// would.
void addClipboardCommands(QMenu* edit);

} // namespace pantrio
