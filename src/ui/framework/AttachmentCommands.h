#pragma once

#include "records/RecordFiles.h"

#include <QObject>

#include <functional>
#include <optional>

class QLineEdit;
class QWidget;

namespace pantrio {

struct AppContext;
class Database;

// How the attachment commands reach the record window they serve.
struct AttachmentHost {
    QWidget* window = nullptr;
    std::function<Database&()> database;
    // The shown record, a new one saved first; none when it cannot be saved.
    std::function<std::optional<qint64>()> savedRecord;
    // The shown record as it is, none for a new one.
    std::function<std::optional<qint64>()> shownRecord;
    // Changes the attached-file box without the record counting as changed.
    std::function<void(const std::function<void()>&)> withoutTracking;
};

// One attached file per record (recipes, menus, articles): attaching a copy of any file, deleting it,
// exporting it and running it with the program its extension is associated with.
class AttachmentCommands : public QObject {
    Q_OBJECT
public:
    AttachmentCommands(AppContext& context, RecordFile file, QLineEdit* box, AttachmentHost host);

    void attach();
    void remove();
    void exportCopy();
    void run();

private:
    struct Stored {
        QString path; // the copy's name in the data directory; null when there is none
        QString name; // what the user called it
    };
    Stored stored(qint64 key);
    void showName(const QString& name);
    // Asks the name the attachment is shown by, for the record `key`; the file's own name to start.
    void askName(qint64 key, const QString& proposed);

    AppContext& context_;
    const RecordFile file_;
    QLineEdit* box_;
    const AttachmentHost host_;
};

} // namespace pantrio
