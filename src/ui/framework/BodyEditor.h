#pragma once

#include "records/BodyFile.h"

#include <QObject>

#include <optional>

namespace pantrio {

struct AppContext;
class Database;
class RichTextBox;

// What a record window says about its body file.
struct BodyTexts {
    QString missing;  // "Cannot locate menu in the data directory"
    QString question; // "Would you care to load the text of the menu from storage? ..."
    QString failure;  // put before the reason a file could not be read: "RTF Error"
    QString what;     // in the captions of the file dialogs: "Menu" gives "Import Menu"
};

// The formatted body of a menu or an article in its record window: shown from its file (or, when
// the file is lost and the user agrees, rebuilt from the stored plain text), written back with the
// record, imported, exported and given fonts. A body is written back only once it was loaded or
// edited: one whose lost file the user chose not to rebuild, or whose file could not be read, is
// empty on screen, not in storage.
class BodyEditor : public QObject {
    Q_OBJECT
public:
    BodyEditor(AppContext& context, RichTextBox* box, BodyKind kind, BodyTexts texts);

    BodyFile file() const;
    void show(Database& db, qint64 key);
    // A new record's body is whatever is typed into it.
    void startNew();
    // Inside the save's transaction, for row `key`. `copiedFrom`: the record saved as a new one.
    void write(Database& db, qint64 key, std::optional<qint64> copiedFrom) const;

    // The File and Edit commands; each tells the user what went wrong. Import is true when a file
    // was read.
    bool importFile();
    void exportFile(const QString& recordName);
    void chooseFont();

private:
    AppContext& context_;
    RichTextBox* box_ = nullptr;
    BodyKind kind_;
    BodyTexts texts_;
    bool writable_ = false;
};

} // namespace pantrio
