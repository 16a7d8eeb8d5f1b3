#pragma once

#include "framework/CommonDialogs.h"

#include <QTextEdit>

namespace pantrio {

// The formatted text box of the record windows: menu bodies, articles and notes. It reads and writes
// RTF (files, or values kept in the database) and gives the plain text that the database copies.
class RichTextBox : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextBox(QWidget* parent = nullptr);

    // A database value: RTF shows formatted, plain text as it is. Undo starts afresh.
    void setStoredText(const QString& stored);
    QString plainText() const;
    QByteArray rtf() const;

    // RTF files, or any other file as plain text. Throw StoreError; saving replaces the file whole.
    void loadFile(const QString& path);
    void saveFile(const QString& path) const;

    // Each inverts the state of the selection (or of what is typed next).
    void toggleBold();
    void toggleItalic();
    void toggleUnderline();

    FontChoice selectionFont() const;
    void applyFont(const FontChoice& choice);

private:
    void contentReplaced();
};

} // namespace pantrio
