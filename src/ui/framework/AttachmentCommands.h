#pragma once

#include "framework/RecordFileHost.h"
#include "records/RecordFiles.h"

#include <QObject>

#include <optional>

class QLineEdit;

namespace pantrio {

struct AppContext;

// One attached file per record (recipes, menus, articles): attaching a copy of any file, deleting it,
// exporting it and running it with the program its extension is associated with.
class AttachmentCommands : public QObject {
    Q_OBJECT
public:
    AttachmentCommands(AppContext& context, RecordFile file, QLineEdit* box, RecordFileHost host);

    void attach();
    void remove();
    void exportCopy();
    void run();

private:
    // The shown record's attachment; none, having said `none`, when it has no file.
    std::optional<RecordFiles::StoredFile> shownAttachment(const QString& none);
    void showName(const QString& name);
    // Asks the name the attachment is shown by, for the record `key`; the file's own name to start.
    void askName(qint64 key, const QString& proposed);

    AppContext& context_;
    const RecordFile file_;
    QLineEdit* box_ = nullptr;
    const RecordFileHost host_;
};

} // namespace pantrio
