#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace pantrio {

class Database;

// How the picture and attached-file commands reach the record window whose record they serve.
struct RecordFileHost {
    QWidget* window = nullptr;
    std::function<Database&()> database;
    // The shown record, none for a new one.
    std::function<std::optional<qint64>()> shownRecord;
    // The shown record, a new one saved first; none when it cannot be saved.
    std::function<std::optional<qint64>()> savedRecord;
    std::function<QString()> recordName;
    // True when the window refuses to take a picture now, having said why (the ingredient finder's
    // lock on the Inventory window).
    std::function<bool()> refusesPictures;
    std::function<void()> showOptionsTab;
    // After a command wrote the shown record's row itself: what is stored now is what the window shows,
    // not a change made elsewhere.
    std::function<void()> rowWritten;
    // Changes controls without the record counting as changed.
    std::function<void(const std::function<void()>&)> withoutTracking;
};

} // namespace pantrio
