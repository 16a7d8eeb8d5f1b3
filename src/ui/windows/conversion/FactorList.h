#pragma once

#include "framework/ReportList.h"

namespace pantrio {

class Prompter;

// The list of conversion factors by name, each row carrying its key, as both the food conversion
// and the factor settings show it.
class FactorList : public ReportList {
    Q_OBJECT
public:
    static constexpr int keyColumn = 1;

    explicit FactorList(QWidget* parent = nullptr);

    // Reads the factors afresh, keeping the selected one where it still exists (else the first),
    // without announcing the selection.
    void refill(const QString& kitchenPath, Prompter& prompter);
};

} // namespace pantrio
