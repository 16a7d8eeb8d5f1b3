/*
 * Checks how content gets into a QTextDocument and back out through RichText, from bytes, stored
 * strings and files. Each test fills a document and compares its plain text, and the first also
 * looks at the formatting to tell parsed RTF from text kept as it is. The file tests work in a
 * temporary folder and expect failures to arrive as StoreError.
 */
#include "rtf/RichText.h"
#include "store/StoreError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace pantrio {
namespace {

// Only content that begins with the RTF header is parsed; a single leading space makes the same
// characters plain text.
TEST(RichText, RtfShowsFormattedAndAnythingElseAsPlainText) {
    const struct {
        QByteArray bytes;
        QString text;
        bool bold;
    } cases[] = {
        {"{\\rtf1 {\\b Soup}}", "Soup", true},
        {"Soup {\\b not rtf}", "Soup {\\b not rtf}", false},
        {" {\\rtf1 leading space is text}", " {\\rtf1 leading space is text}", false},
        {"caf\xc3\xa9", u"café"_qs, false},
        {"caf\xe9 \x80", u"café €"_qs, false}, // not UTF-8: read as Windows-1252
    };
    for (const auto& c : cases) {
        QTextDocument document;
        RichText::setContent(document, c.bytes);
        EXPECT_EQ(RichText::plainText(document), c.text);
        // A cursor reports the format of the character before it, so it has to stand at the end to
        // see the formatting of the text.
        QTextCursor end(&document);
        end.movePosition(QTextCursor::End);
        EXPECT_EQ(end.charFormat().font().bold(), c.bold) << c.bytes.constData();
    }
}

TEST(RichText, StoredValuesKeepPlainTextAsItIs) {
    QTextDocument document;
    RichText::setStoredText(document, "2 cups {flour}\n\\sifted");
    EXPECT_EQ(RichText::plainText(document), "2 cups {flour}\n\\sifted");
    RichText::setStoredText(document, "{\\rtf1 2 cups\\par {\\i flour}}");
    EXPECT_EQ(RichText::plainText(document), "2 cups\nflour");
}

TEST(RichText, PlainTextLeavesOutPictures) {
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText("a");
    // Qt keeps an inline picture as a placeholder character in the text, which must not show up
    // between the two letters.
    cursor.insertImage(QImage(2, 2, QImage::Format_RGB32));
    cursor.insertText("b");
    EXPECT_EQ(RichText::plainText(document), "ab");
}

TEST(RichText, SavesAndLoadsFilesWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath("men7.rtf");
    QTextDocument document;
    document.setPlainText("Autumn menu");
    RichText::saveFile(document, path);
    document.setPlainText("Winter menu");
    RichText::saveFile(document, path);
    // Hidden files are listed too, so a leftover with a dot name would also be noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"men7.rtf"})
        << "no temporary file is left behind";

    QTextDocument loaded;
    RichText::loadFile(loaded, path);
    EXPECT_EQ(RichText::plainText(loaded), "Winter menu");
}

TEST(RichText, FailuresLeaveTheOldFileAndSayWhy) {
    QTemporaryDir dir;
    QTextDocument document;
    document.setPlainText("body");
    try {
        RichText::saveFile(document, dir.filePath("missing/men1.rtf"));
        FAIL() << "saved into a missing folder";
    } catch (const StoreError& error) {
        EXPECT_TRUE(error.text().startsWith("Cannot write ")) << error.text();
        EXPECT_TRUE(error.text().contains("men1.rtf")) << error.text();
    }
    try {
        RichText::loadFile(document, dir.filePath("inf9.rtf"));
        FAIL() << "loaded a missing file";
    } catch (const StoreError& error) {
        EXPECT_TRUE(error.text().startsWith("Cannot read ")) << error.text();
    }
    // A failed load must not clear the document first: it still holds the text set before both
    // attempts.
    EXPECT_EQ(RichText::plainText(document), "body");
}

} // namespace
} // namespace pantrio
