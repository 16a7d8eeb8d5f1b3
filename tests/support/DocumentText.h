/*
 * Walks a rich-text document paragraph by paragraph and run by run and flattens it into plain
 * strings, so that one list comparison covers its text, alignment and formatting.
 */
#pragma once

#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

namespace pantrio::test {

// A document as lines a test can compare: one per paragraph with its alignment, one per run with
// its text and resolved character format, one per picture with its size.
inline QStringList describe(const QTextDocument& document) {
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // The mask drops vertical bits such as AlignVCenter, which would make the equality tests
        // below miss.
        const Qt::Alignment alignment = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        lines << (alignment == Qt::AlignHCenter   ? "paragraph center"
                  : alignment == Qt::AlignRight   ? "paragraph right"
                  : alignment == Qt::AlignJustify ? "paragraph justify"
                                                  : "paragraph left");
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat()) {
                const QTextImageFormat image = format.toImageFormat();
                lines << QStringLiteral("  picture %1x%2").arg(image.width()).arg(image.height());
                // A picture's run holds just a placeholder character, so its text and font are
                // left out.
                continue;
            }
            // A run stores just the font properties set on it. Resolving against the default font
            // fills in the rest, so a run that sets bold alone still reports a family and size.
            const QFont font = format.font().resolve(document.defaultFont());
            QString line = QStringLiteral("  \"%1\" %2 %3pt")
                               .arg(it.fragment().text(), font.families().value(0, font.family()))
                               .arg(font.pointSizeF());
            if (font.bold())
                line += " bold";
            if (font.italic())
                line += " italic";
            if (font.underline())
                line += " underline";
            if (font.strikeOut())
                line += " strike";
            // A run without a colour of its own adds nothing; a red one adds " #ff0000".
            if (format.foreground().style() != Qt::NoBrush)
                line += ' ' + format.foreground().color().name();
            lines << line;
        }
    }
    return lines;
}

} // namespace pantrio::test
