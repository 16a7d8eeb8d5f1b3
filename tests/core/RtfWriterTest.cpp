/*
 * Builds documents with a text cursor, writes them as RTF and checks the result in two ways. The
 * round-trip tests read the bytes into a second document and compare descriptions, plain text and
 * picture pixels; the others look for exact byte sequences in the output. The formatted sample is
 * appended through one cursor, so the order of its calls is the order of its paragraphs, and the
 * round-trip test counts on the empty paragraph and the picture being the last two.
 */
#include "rtf/RtfWriter.h"
#include "rtf/RtfReader.h"
#include "support/DocumentText.h"

#include <QFontInfo>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace pantrio {
namespace {

using test::describe;

QTextCharFormat format(const QString& family, double points) {
    QTextCharFormat f;
    f.setFontFamilies({family});
    f.setFontPointSize(points);
    return f;
}

void newParagraph(QTextCursor& cursor, Qt::Alignment alignment) {
    QTextBlockFormat block;
    block.setAlignment(alignment);
    cursor.insertBlock(block);
}

// Every formatting the rich-text boxes offer, with text that RTF must escape or encode.
void fillFormattedDocument(QTextDocument& document) {
    QTextCursor cursor(&document);
    QTextBlockFormat centered;
    centered.setAlignment(Qt::AlignHCenter);
    // A new document already holds one empty block, so the first paragraph is formatted in place;
    // inserting a block here would leave an empty paragraph above the title.
    cursor.setBlockFormat(centered);
    QTextCharFormat title = format("DejaVu Serif", 18);
    title.setFontWeight(QFont::Bold);
    cursor.insertText(u"Crème Brûlée — 5 €"_qs, title);

    newParagraph(cursor, Qt::AlignRight);
    QTextCharFormat italic = format("DejaVu Sans", 10.5);
    italic.setFontItalic(true);
    cursor.insertText("italic ", italic);
    QTextCharFormat underline = format("DejaVu Sans", 10.5);
    underline.setFontUnderline(true);
    underline.setForeground(QColor(0x12, 0x34, 0x56));
    cursor.insertText("underlined blue ", underline);
    QTextCharFormat strike = format("DejaVu Sans", 10.5);
    strike.setFontStrikeOut(true);
    strike.setForeground(QColor(Qt::red));
    cursor.insertText("struck red", strike);

    newParagraph(cursor, Qt::AlignJustify);
    cursor.insertText(u"Specials \\ { } tab\there\u2028next line, nbsp\u00A0Борщ 日本 😀 ok"_qs,
                      format("DejaVu Sans Mono", 12));

    newParagraph(cursor, Qt::AlignLeft);
    // With no text to carry a font, the paragraph keeps its size in the block's own character
    // format.
    cursor.setBlockCharFormat(format("DejaVu Serif", 20));

    newParagraph(cursor, Qt::AlignLeft);
    cursor.insertText("Picture ", QTextCharFormat());
    // The pixel size differs from the 60 by 30 display size, so a reader or writer that mixes up
    // the two is caught.
    QImage image(6, 3, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    // The inserted image is only a name in the text; its pixels are found through the resource
    // stored under that same name.
    document.addResource(QTextDocument::ImageResource, QUrl("plate.png"), image);
    QTextImageFormat picture;
    picture.setName("plate.png");
    picture.setWidth(60);
    picture.setHeight(30);
    cursor.insertImage(picture);
    cursor.insertText(" after", QTextCharFormat());
}

TEST(RtfWriter, WhatItWritesReadsBackAsTheSameDocument) {
    QTextDocument original;
    original.setDefaultFont(QFont("DejaVu Sans", 11));
    fillFormattedDocument(original);
    const QByteArray rtf = RtfWriter::write(original);

    QTextDocument copy;
    // Text without a font of its own, such as the words around the picture, falls back on the
    // document's default, so both documents need the same one.
    copy.setDefaultFont(QFont("DejaVu Sans", 11));
    RtfReader::read(rtf, copy);
    EXPECT_EQ(describe(copy), describe(original));
    EXPECT_EQ(copy.toPlainText(), original.toPlainText());
    EXPECT_EQ(copy.lastBlock().previous().charFormat().fontPointSize(), 20)
        << "empty paragraph keeps its size";

    // The picture survives with its pixels, not just its place.
    QTextBlock pictureBlock = copy.lastBlock();
    QImage pixels;
    for (auto it = pictureBlock.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isImageFormat())
            pixels = copy.resource(QTextDocument::ImageResource,
                                   QUrl(it.fragment().charFormat().toImageFormat().name()))
                         .value<QImage>();
    ASSERT_FALSE(pixels.isNull());
    EXPECT_EQ(pixels.size(), QSize(6, 3));
    EXPECT_EQ(pixels.pixelColor(2, 1), QColor(Qt::darkGreen));
}

TEST(RtfWriter, WritesSevenBitRtfWithFallbacksForOlderReaders) {
    QTextDocument document;
    document.setPlainText(u"é Б"_qs);
    const QByteArray rtf = RtfWriter::write(document);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    // Where char is signed, a byte such as 0xE9 is negative and would pass the comparison without
    // the cast.
    EXPECT_TRUE(std::all_of(rtf.begin(), rtf.end(), [](char c) { return uchar(c) < 0x80; }));
    // é is U+00E9, decimal 233, and also byte E9 in code page 1252, so its fallback is exact. Б is
    // U+0411, decimal 1041, which that page lacks, so its fallback is a question mark.
    EXPECT_TRUE(rtf.contains("\\u233\\'e9 ")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("\\u1041 ?")) << rtf.constData();
    EXPECT_TRUE(rtf.endsWith("}\n"));
}

TEST(RtfWriter, NamesTheInstalledFontForAGenericDefault) {
    QTextDocument document;
    document.setDefaultFont(QFont("Sans Serif"));
    document.setPlainText("x");
    const QString installed = QFontInfo(document.defaultFont()).family();
    ASSERT_NE(installed, "Sans Serif");
    EXPECT_TRUE(RtfWriter::write(document).contains("\\fcharset0 " + installed.toLatin1() + ";"));
}

TEST(RtfWriter, EmptyDocumentRoundTrips) {
    QTextDocument empty;
    QTextDocument copy;
    RtfReader::read(RtfWriter::write(empty), copy);
    EXPECT_TRUE(copy.isEmpty());
    // A QTextDocument has one block even when empty, so a final paragraph mark must not be read as
    // a second one.
    EXPECT_EQ(copy.blockCount(), 1);
}

} // namespace
} // namespace pantrio
