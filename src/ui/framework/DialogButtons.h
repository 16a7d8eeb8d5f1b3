#pragma once

class QDialog;
class QHBoxLayout;

namespace pantrio {

// The "&Accept" and "&Cancel" buttons of the small dialogs, right-aligned: Accept calls the dialog's
// accept() (which checks before it closes), Cancel rejects. Accept is the default button: Enter in a
// one-line field accepts.
QHBoxLayout* acceptCancelButtons(QDialog* dialog);

} // namespace pantrio
