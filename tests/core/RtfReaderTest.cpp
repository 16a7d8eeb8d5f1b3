/*
 * Feeds RTF to RtfReader and compares the resulting QTextDocument with what a reader should see.
 * Tests that care only about characters go through plainTextOf, while those about fonts, colours,
 * alignment or pictures use describe, which turns a document into comparable lines. Small inline
 * snippets cover one rule at a time, broken input checks that reading still gives back what it
 * can, and sample files check whole documents.
 */
#include "rtf/RtfReader.h"
#include "rtf/RichText.h"
#include "support/DocumentText.h"

#include <QBuffer>
#include <QFile>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace pantrio {
namespace {

using test::describe;

QString plainTextOf(const QByteArray& rtf) {
    QTextDocument document;
    RtfReader::read(rtf, document);
    return RichText::plainText(document);
}

// The lines give a paragraph with its alignment, then its runs indented by two spaces with text,
// font, size and any style or colour. A picture gets a line with its size. Neighbouring text in
// the same format is one run.
QStringList describeRtf(const QByteArray& rtf) {
    QTextDocument document;
    RtfReader::read(rtf, document);
    return describe(document);
}

QByteArray sample(const char* name) {
    QFile file(QStringLiteral(PANTRIO_TEST_DATA "/rtf/") + name);
    // EXPECT is used because ASSERT returns without a value and so cannot stand in a function that
    // returns one. If the file does not open, the empty result also fails the comparison that
    // follows. The folder macro has to be a string literal, since it is joined to "/rtf/" at
    // compile time.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// One snippet and the text it must give; the description is printed when the comparison fails. It
// is a bare pointer kept until the tests run, so it should point at a string literal.
struct TextCase {
    const char* what;
    QByteArray rtf;
    QString text;
};

class RtfReaderText : public testing::TestWithParam<TextCase> {};

TEST_P(RtfReaderText, ReadsTheCharacters) {
    EXPECT_EQ(plainTextOf(GetParam().rtf), GetParam().text) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfReaderText,
    testing::Values(
        TextCase{"paragraphs and line breaks", R"({\rtf1 one\par two\line three})", "one\ntwo\nthree"},
        TextCase{"a line break in the source is not text", "{\\rtf1 a\r\nb}", "ab"},
        TextCase{"backslash-newline ends a paragraph", "{\\rtf1 a\\\nb}", "a\nb"},
        TextCase{"escaped specials", R"({\rtf1 \\ \{ \}})", "\\ { }"},
        TextCase{"the delimiter space belongs to the word", R"({\rtf1\b  bold})", " bold"},
        TextCase{"code page 1252", R"({\rtf1\ansi\ansicpg1252 caf\'e9 \'80 \'97})", u"café € —"_qs},
        TextCase{"code page 1251", R"({\rtf1\ansi\ansicpg1251 \'c1\'ee\'f0\'f9})", u"Борщ"_qs},
        TextCase{
            "a font's charset overrides the document's code page",
            R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0 Arial;}{\f1\fcharset204 Arial Cyr;}}\f1\'c1 \f0\'c1})",
            u"Б Á"_qs},
        TextCase{"double-byte code page", R"({\rtf1\ansi\ansicpg932 \'93\'fa\'96\'7b})", u"日本"_qs},
        TextCase{"raw bytes in the code page", "{\\rtf1\\ansi caf\xe9}", u"café"_qs},
        TextCase{"unicode with its fallback skipped", R"({\rtf1\uc1 \u8212\'97 and \u233?})", u"— and é"_qs},
        TextCase{"no fallback", R"({\rtf1\uc0\u8364 5})", u"€5"_qs},
        TextCase{"two-character fallback", R"({\rtf1\uc2\u8364 EUx})", u"€x"_qs},
        TextCase{"negative unicode and surrogate pairs", R"({\rtf1\u-3913?\u-10179?\u-8704?})",
                 u"\uF0B7😀"_qs},
        TextCase{"a group ends the fallback", R"({\rtf1\uc3{\u233}x})", u"éx"_qs},
        TextCase{"named characters",
                 R"({\rtf1\emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote\~\tab|})",
                 u"—–•‘’“” \t|"_qs},
        TextCase{"unknown starred destination skipped", R"({\rtf1 a{\*\unknowndest hidden}b})", "ab"},
        TextCase{"unknown words keep their text", R"({\rtf1 a{\unknownword kept}b})", "akeptb"},
        TextCase{"document parts that are not text",
                 R"({\rtf1{\info{\title T}}{\stylesheet{\s0 Normal;}}{\header H}body})", "body"},
        TextCase{"a field shows its result", R"({\rtf1{\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}}})",
                 "link"},
        TextCase{"hidden text", R"({\rtf1 a\v secret\v0 b})", "ab"},
        TextCase{"table cells and rows", R"({\rtf1\trowd a\cell b\cell\row c})", "a\tb\t\nc"},
        TextCase{"binary data is skipped", "{\\rtf1 a\\bin3 }}}b}", "ab"},
        TextCase{"text after the document is not read", R"({\rtf1 in}out)", "in"}));

// Font sizes are in half points, so \fs32 is 16pt. \pard resets the paragraph but not the
// characters, which is why the last paragraph still starts in Times New Roman 10pt. \plain does
// reset them, back to the default font from \deff0 at 12pt. The first colour entry is empty, so
// \cf0 means no colour of its own.
TEST(RtfReader, ReadsCharacterAndParagraphFormats) {
    const QByteArray rtf = R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}{\f1\froman Times New Roman;}})"
                           R"({\colortbl ;\red255\green0\blue0;\red0\green0\blue255;})"
                           R"(\pard\qc\b\fs32 Title\b0\par)"
                           R"(\pard\qr\f1\fs20 plain {\i italic} {\ul under\ulnone  not} {\strike gone}\par)"
                           R"(\pard\qj\cf1 red\cf2  blue\cf0  auto\plain  reset})";
    // The run " not " joins the word inside the group with the space after it, because both have
    // the same format once the underline is off.
    EXPECT_EQ(describeRtf(rtf), QStringList({
                                    "paragraph center",
                                    "  \"Title\" Arial 16pt bold",
                                    "paragraph right",
                                    "  \"plain \" Times New Roman 10pt",
                                    "  \"italic\" Times New Roman 10pt italic",
                                    "  \" \" Times New Roman 10pt",
                                    "  \"under\" Times New Roman 10pt underline",
                                    "  \" not \" Times New Roman 10pt",
                                    "  \"gone\" Times New Roman 10pt strike",
                                    "paragraph justify",
                                    "  \"red\" Times New Roman 10pt #ff0000",
                                    "  \" blue\" Times New Roman 10pt #0000ff",
                                    "  \" auto\" Times New Roman 10pt",
                                    "  \" reset\" Arial 12pt",
                                }));
}

// The goal size is in twips, 1440 to the inch, and is shown at 96 pixels to the inch: 600 becomes
// 40 and 300 becomes 20. It wins over the image's own 4 by 2 pixels.
TEST(RtfReader, ShowsPngAndJpegPicturesAtTheirGoalSize) {
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (const char* format : {"PNG", "JPEG"}) {
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(image.save(&buffer, format));
        // Wrapping the literal in QByteArray compares the characters; two plain char pointers
        // would compare addresses.
        const QByteArray blip = format == QByteArray("PNG") ? "\\pngblip" : "\\jpegblip";
        const QByteArray rtf =
            "{\\rtf1 a{\\pict" + blip + "\\picw4\\pich2\\picwgoal600\\pichgoal300 " + data.toHex() + "}b}";
        QTextDocument document;
        RtfReader::read(rtf, document);
        // The snippet has no font table, so the text falls back to the document's own default
        // font, which differs between machines and is therefore looked up.
        EXPECT_EQ(describe(document),
                  QStringList({"paragraph left", "  \"a\" " + document.defaultFont().family() + " 12pt",
                               "  picture 40x20", "  \"b\" " + document.defaultFont().family() + " 12pt"}))
            << format;
    }
}

// These hold a metafile, hex data with invalid digits, and a picture in two forms of which neither
// can be decoded. The text on both sides must still meet as "ab", with no picture data read as
// text.
TEST(RtfReader, LeavesOutPicturesItCannotShow) {
    for (const QByteArray& rtf : {
             QByteArray(R"({\rtf1 a{\pict\wmetafile8\picw10\pich10 0102030405}b})"),
             QByteArray(R"({\rtf1 a{\pict\pngblip 89504e47zz}b})"),
             QByteArray(R"({\rtf1 a{\*\shppict{\pict\pngblip 00}}{\nonshppict{\pict\wmetafile8 00}}b})"),
         })
        EXPECT_EQ(plainTextOf(rtf), "ab") << rtf.constData();
}

TEST(RtfReader, ReturnsWhatItCouldReadFromBrokenInput) {
    // The "b" lies 100,000 groups down and is dropped, but "c" is back in the outermost group and
    // must be read. Braces therefore have to be matched even at depths where the text is no longer
    // kept.
    const QByteArray deep = "{\\rtf1 a" + QByteArray(100000, '{') + "b" + QByteArray(100000, '}') + "c}";
    const struct {
        QByteArray rtf;
        QString text;
    } cases[] = {
        {"{\\rtf1 truncated \\b", "truncated "},
        {"{\\rtf1 truncated \\'4", "truncated "},
        {"{\\rtf1 broken \\'zz escape}", "broken zz escape"},
        {"{\\rtf1 open {\\b group", "open group"},
        {"{\\rtf1 a}}}}}} b", "a"},
        {"}}}{\\rtf1 a}", "a"},
        {"{\\rtf1\\fs999999999999999999999 huge\\u99999999999?}", "huge"},
        {"{\\rtf1\\uc99999999 \\u233 abc}", u"é"_qs},
        {"{\\rtf1\\bin99999999999 abc}", ""},
        {"{\\rtf1\\" + QByteArray(100000, 'x') + " word}", "word"},
        {"{\\rtf1\\uc0\\u0 nul\\'00 \\'07bell}", "nul bell"},
        {deep, "ac"},
    };
    // Some inputs are over 100,000 bytes long, so only their start goes into the message.
    for (const auto& c : cases)
        EXPECT_EQ(plainTextOf(c.rtf), c.text) << c.rtf.left(60).constData();
}

TEST(RtfReader, ReadsStoredTextWithRawUnicode) {
    QTextDocument document;
    // A stored string can hold the character itself as well as its escape, and both must give the
    // same letter. Turned into UTF-8 and then read as code page 1252, the first would come out as
    // two characters.
    RichText::setStoredText(document, u"{\\rtf1\\ansi caf\u00e9 \\'e9}"_qs);
    EXPECT_EQ(RichText::plainText(document), u"café é"_qs);
}

// A sample file's name within the test data folder and the lines describe must give for it.
struct SampleCase {
    const char* file;
    QStringList lines;
};

class RtfSamples : public testing::TestWithParam<SampleCase> {};

// Files written by word processors, each read with its text, styles and alignment.
TEST_P(RtfSamples, ReadAsTheirWriterShowsThem) {
    QTextDocument document;
    RtfReader::read(sample(GetParam().file), document);
    EXPECT_EQ(describe(document), GetParam().lines);
}

// A paragraph line with no run under it is an empty paragraph, as at the end of most samples.
// Bullets are expected as text, in a run of their own with a tab after them and in the bullet's
// own font. When describe changes its wording, all these lists change with it.
INSTANTIATE_TEST_SUITE_P(
    Writers, RtfSamples,
    testing::Values(SampleCase{"libreoffice-menu.rtf",
                               {
                                   "paragraph center",
                                   "  \"Autumn Tasting Menu\" DejaVu Serif 18pt bold",
                                   "paragraph left",
                                   u"  \"Crème brûlée — burnt sugar, 5 €\" DejaVu Sans 12pt"_qs,
                                   "paragraph right",
                                   u"  \"Chef’s choice\" DejaVu Serif 12pt italic"_qs,
                                   "  \" and \" DejaVu Serif 12pt",
                                   "  \"seasonal\" DejaVu Serif 12pt underline",
                                   "  \" \" DejaVu Serif 12pt",
                                   "  \"truffles\" DejaVu Serif 12pt strike",
                                   "paragraph justify",
                                   "  \"Red wine jus\" DejaVu Serif 12pt #c00000",
                                   u"  \" with “quotes” and a tab.\" DejaVu Serif 12pt"_qs,
                                   "paragraph left",
                                   "  \"Picture: \" DejaVu Serif 12pt",
                                   "  picture 32x24",
                                   "paragraph left",
                               }},
                    SampleCase{"libreoffice-article.rtf",
                               {
                                   "paragraph left",
                                   "  \"Stocks\" DejaVu Serif 12pt bold",
                                   u"  \" for the week — see \" DejaVu Serif 12pt"_qs,
                                   "  \"the guide\" DejaVu Serif 12pt underline #000080",
                                   "  \".\" DejaVu Serif 12pt",
                                   "paragraph left",
                                   u"  \"•\t\" OpenSymbol 12pt"_qs,
                                   "  \"Chicken stock\" DejaVu Serif 12pt",
                                   "paragraph left",
                                   u"  \"•\t\" OpenSymbol 12pt"_qs,
                                   "  \"Fish fumet\" DejaVu Serif 12pt",
                                   "paragraph left",
                                   "  \"Onions\t2 kg\t\" DejaVu Serif 12pt",
                                   "paragraph left",
                                   u"  \"Борщ and 日本 noted.\" DejaVu Serif 12pt"_qs,
                                   "paragraph left",
                               }},
                    SampleCase{"pandoc-prep.rtf",
                               {
                                   "paragraph left",
                                   "  \"Prep list\" Helvetica 18pt bold",
                                   "paragraph left",
                                   "  \"Bold\" Helvetica 12pt bold",
                                   "  \" and \" Helvetica 12pt",
                                   "  \"italic\" Helvetica 12pt italic",
                                   u"  \" text, café.\" Helvetica 12pt"_qs,
                                   "paragraph left",
                                   "  \"Second paragraph.\" Helvetica 12pt",
                                   "paragraph left",
                               }},
                    SampleCase{"wordpad-note.rtf",
                               {
                                   "paragraph center",
                                   "  \"Staff note\" Calibri 14pt bold",
                                   "paragraph left",
                                   "  \"Order \" Calibri 11pt #004dbb",
                                   "  \"more\" Calibri 11pt italic #004dbb",
                                   u"  \" shallots – and \" Calibri 11pt #004dbb"_qs,
                                   "  \"check\" Calibri 11pt underline #004dbb",
                                   "  \" the walk-in.\" Calibri 11pt #004dbb",
                                   "paragraph left",
                                   u"  \"·\t\" Symbol 11pt"_qs,
                                   "  \"Rinse the mussels\" Calibri 11pt",
                                   "paragraph left",
                                   u"  \"·\t\" Symbol 11pt"_qs,
                                   "  \"Pick the herbs\" Calibri 11pt",
                                   "paragraph left",
                                   "paragraph left",
                               }},
                    SampleCase{"textedit-line.rtf",
                               {
                                   "paragraph right",
                                   "  \"Mise en place\" Helvetica 12pt",
                                   "paragraph left",
                                   u"  \"Sauce béarnaise\" Helvetica-Bold 12pt bold"_qs,
                                   "  \": tarragon, shallot\" Helvetica 12pt",
                                   "paragraph left",
                                   "  \"vinegar reduction\" Helvetica 12pt",
                               }}),
    [](const testing::TestParamInfo<SampleCase>& info) {
        // Test names in GoogleTest may not contain dots or hyphens, so "a-b.rtf" becomes "ab". The
        // names must also be unique, so two samples may not differ only in hyphens or in what
        // follows the first dot.
        return QString::fromLatin1(info.param.file).section('.', 0, 0).remove('-').toStdString();
    });

} // namespace
} // namespace pantrio
