/*
 * Moves a record's formatted text between its body file, the text box and the database. The flag
 * writable_ links the steps: loading, typing or starting a new record sets it, a failed or
 * declined load clears it, and write() consults it before replacing what is stored.
 */
#include "framework/BodyEditor.h"

#include "app/AppContext.h"
#include "app/Prompter.h"
#include "framework/RichTextBox.h"
#include "framework/RichTextCommands.h"
#include "store/StoreError.h"

#include <QTextCursor>

namespace pantrio {

BodyEditor::BodyEditor(AppContext& context, RichTextBox* box, BodyKind kind, BodyTexts texts)
    : QObject(box)
    , context_(context)
    , box_(box)
    , kind_(std::move(kind))
    , texts_(std::move(texts)) {
    // Fires for changes made by code as well as for typing, so code that must leave the flag false
    // has to lower it after touching the text.
    connect(box_, &QTextEdit::textChanged, this, [this] { writable_ = true; });
}

BodyFile BodyEditor::file() const {
    // Made anew on each call, so it follows the current data directory.
    return BodyFile(kind_, context_.state.dataPath);
}

void BodyEditor::show(Database& db, qint64 key) {
    const BodyFile bodies = file();
    try {
        switch (bodies.load(db, *box_->document(), key)) {
        case BodyFile::Found::File:
            break;
        case BodyFile::Found::MissingExpected:
            context_.prompter.inform(texts_.missing);
            if (context_.prompter.ask({texts_.question, "Pantrio", Prompter::Icon::Question,
                                       Prompter::Buttons(Prompter::Yes) | Prompter::No, Prompter::Yes}) !=
                Prompter::Yes) {
                // Cleared before the flag is lowered, because clear() emits textChanged and would
                // raise it again.
                box_->clear();
                writable_ = false;
                return;
            }
            bodies.rebuildFromStorage(db, *box_->document(), key);
            break;
        case BodyFile::Found::NoFile:
            bodies.rebuildFromStorage(db, *box_->document(), key);
            break;
        }
    } catch (const StoreError& error) {
        // A file that cannot be read is not overwritten by what little of it shows.
        context_.prompter.inform(texts_.failure + error.text());
        writable_ = false;
        return;
    }
    // Keeps Undo from stepping back through the load into the text shown before.
    box_->document()->clearUndoRedoStacks();
    box_->moveCursor(QTextCursor::Start);
    writable_ = true;
}

// Only allows writing; the contents of the box are left as they are.
void BodyEditor::startNew() {
    writable_ = true;
}

// When the text may not be written, a record saved as a new one gets the stored text of its
// source. With no source, or the same key, nothing is written and the stored body survives.
void BodyEditor::write(Database& db, qint64 key, std::optional<qint64> copiedFrom) const {
    if (writable_)
        file().write(db, *box_->document(), key);
    else if (copiedFrom && *copiedFrom != key)
        file().copyStoredText(db, *copiedFrom, key);
}

bool BodyEditor::importFile() {
    try {
        return RichTextCommands::importFile(*box_, context_.dialogs, "Import " + texts_.what);
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
        return false;
    }
}

void BodyEditor::exportFile(const QString& recordName) {
    try {
        RichTextCommands::exportFile(*box_, context_.dialogs, "Export " + texts_.what, recordName);
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
}

void BodyEditor::chooseFont() {
    RichTextCommands::chooseFont(*box_, context_.dialogs);
}

} // namespace pantrio
