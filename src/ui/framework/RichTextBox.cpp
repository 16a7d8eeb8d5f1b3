/*
 * Moves the edit's document to and from stored text, RTF and files, and formats the selection.
 * Both ways of loading end in contentReplaced. The formatting commands build a format holding just
 * the properties they set and merge it, so the others stay as they are.
 */
#include "framework/RichTextBox.h"

#include "rtf/RichText.h"
#include "rtf/RtfWriter.h"

namespace pantrio {

RichTextBox::RichTextBox(QWidget* parent)
    : QTextEdit(parent) {}

void RichTextBox::setStoredText(const QString& stored) {
    RichText::setStoredText(*document(), stored);
    contentReplaced();
}

QString RichTextBox::plainText() const {
    return RichText::plainText(*document());
}

QByteArray RichTextBox::rtf() const {
    return RtfWriter::write(*document());
}

void RichTextBox::loadFile(const QString& path) {
    RichText::loadFile(*document(), path);
    contentReplaced();
}

void RichTextBox::saveFile(const QString& path) const {
    RichText::saveFile(*document(), path);
}

// Keeps Undo from reaching back past the load, and shows the new text from its beginning.
void RichTextBox::contentReplaced() {
    document()->clearUndoRedoStacks();
    moveCursor(QTextCursor::Start);
}

void RichTextBox::toggleBold() {
    QTextCharFormat format;
    // The current format decides for the whole selection, so a mixed one becomes uniform. Weights
    // from Bold up count as bold: Black turns Normal, while DemiBold turns Bold.
    format.setFontWeight(currentCharFormat().fontWeight() >= QFont::Bold ? QFont::Normal : QFont::Bold);
    mergeCurrentCharFormat(format);
}

void RichTextBox::toggleItalic() {
    QTextCharFormat format;
    format.setFontItalic(!currentCharFormat().fontItalic());
    mergeCurrentCharFormat(format);
}

void RichTextBox::toggleUnderline() {
    QTextCharFormat format;
    format.setFontUnderline(!currentCharFormat().fontUnderline());
    mergeCurrentCharFormat(format);
}

FontChoice RichTextBox::selectionFont() const {
    const QTextCharFormat format = currentCharFormat();
    // Text without a colour of its own is drawn in the palette's, so that is the colour reported.
    const QColor color = format.foreground().style() != Qt::NoBrush ? format.foreground().color()
                                                                    : palette().color(QPalette::Text);
    // The document's default font fills in whatever the format leaves unset.
    return {format.font().resolve(document()->defaultFont()), color};
}

void RichTextBox::applyFont(const FontChoice& choice) {
    QTextCharFormat format;
    format.setFontFamilies(choice.font.families().isEmpty() ? QStringList{choice.font.family()}
                                                            : choice.font.families());
    // A font sized in pixels has a point size of -1; the selection then keeps its current size.
    format.setFontPointSize(choice.font.pointSizeF() > 0 ? choice.font.pointSizeF()
                                                         : selectionFont().font.pointSizeF());
    format.setFontWeight(choice.font.bold() ? QFont::Bold : QFont::Normal);
    format.setFontItalic(choice.font.italic());
    format.setFontUnderline(choice.font.underline());
    format.setFontStrikeOut(choice.font.strikeOut());
    // An invalid colour leaves the text's colours alone.
    if (choice.color.isValid())
        format.setForeground(choice.color);
    mergeCurrentCharFormat(format);
}

} // namespace pantrio
