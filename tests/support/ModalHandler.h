#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace pantrio {

// Runs `handler` on the next modal window named `objectName` once it is shown, so a test can drive a
// dialog that its caller runs with exec(). Fails the test if no such window appears in time.
void onNextModal(const QString& objectName, std::function<void(QWidget*)> handler);

} // namespace pantrio
