#pragma once

#include <QString>

#include <functional>

namespace pantrio {

class Database;

// How a record list reaches its record window.
struct RecordListHost {
    std::function<Database&()> database;
    // The statement of the record window's filter (its base query when none is applied).
    std::function<QString()> filterStatement;
    // Shows the record in the record window; false when it was not shown.
    std::function<bool(qint64 key)> findRecord;
    // The list has done its errand once a record is shown (the finder drives the record window).
    std::function<bool()> closesAfterFind;
    std::function<void()> closeAll;
};

} // namespace pantrio
