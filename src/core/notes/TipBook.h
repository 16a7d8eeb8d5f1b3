#pragma once

#include "store/Database.h"

#include <QString>
#include <optional>

namespace pantrio {

struct Tip {
    qint64 number = 0;
    QString text;
    bool hidden = false; // the user asked not to see it again
};

// The helpful tips of a kitchen database: which tip to show, and its "do not show again" flag.
class TipBook {
public:
    explicit TipBook(const QString& kitchenPath);

    // The tip with this number when it exists and has not been hidden.
    std::optional<Tip> tipToShow(qint64 number);
    void setHidden(qint64 number, bool hidden);
    // The next tip with text after the given number in table order, wrapping round to the first;
    // shown whatever its flag says. Empty only when no tip has text.
    std::optional<Tip> nextTip(qint64 afterNumber);
    void setAllHidden(bool hidden);

private:
    Database db_;
};

} // namespace pantrio
