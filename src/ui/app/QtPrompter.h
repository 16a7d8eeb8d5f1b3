#pragma once

#include "app/Prompter.h"

namespace pantrio {

// Shows messages as QMessageBox dialogs over the active window.
class QtPrompter : public Prompter {
public:
    Button ask(const Message& message) override;
};

} // namespace pantrio
