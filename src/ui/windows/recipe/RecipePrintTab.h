#pragma once

#include "framework/ScopedPrintTab.h"

namespace pantrio {

// The Recipe window's print choices: one recipe or several, and how much of the food cost goes
// with the ingredients.
class RecipePrintTab : public ScopedPrintTab {
    Q_OBJECT
public:
    explicit RecipePrintTab(QWidget* parent = nullptr);
};

} // namespace pantrio
