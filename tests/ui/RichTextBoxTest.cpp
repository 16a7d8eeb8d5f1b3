/*
 * Checks rich text from storage through editing to files, and the font dialog used along the way.
 * Text enters a `RichTextBox` as stored text or from a file, toolbar actions and commands change
 * the current selection, and the results are read from the underlying document. Scripted dialogs
 * give the queued answers and record what they were offered, so the commands run without a visible
 * dialog. Where formatting matters as a whole, two documents are compared through the same textual
 * description. The last tests build the real font dialog, one of them through its modal call.
 */
#include "framework/RichTextBox.h"
#include "framework/FontDialog.h"
#include "framework/FormatBar.h"
#include "framework/RichTextCommands.h"
#include "rtf/RtfReader.h"
#include "store/StoreError.h"
#include "support/DocumentText.h"
#include "support/ModalHandler.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontDialog>
#include <QFontInfo>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

using namespace pantrio;

namespace {

// Holds one box, a temporary directory for its files and the scripted dialogs. The default font is
// fixed so that unformatted text has a known family and size.
class RichTextBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        box.setObjectName("rtfMenu");
        box.document()->setDefaultFont(QFont("DejaVu Sans", 10));
    }

    // Selects the first occurrence of `word`.
    void select(const QString& word) {
        // `find` gives a null cursor when the word is absent. The assertion then leaves this
        // helper alone; the calling test continues.
        QTextCursor cursor = box.document()->find(word);
        ASSERT_FALSE(cursor.isNull()) << word;
        box.setTextCursor(cursor);
    }

    QTextCharFormat formatAt(const QString& word) {
        QTextCursor cursor = box.document()->find(word);
        // A cursor reports the format of the character before it, so it is placed one past the
        // start. In "Roast chicken breast" the word "chicken" starts at 6, and position 7 reports
        // the format of its "c".
        cursor.setPosition(cursor.selectionStart() + 1);
        return cursor.charFormat();
    }

    QAction* button(FormatBar& bar, const QString& text) {
        for (QAction* action : bar.actions())
            if (action->text() == text)
                return action;
        ADD_FAILURE() << "no button " << text;
        return nullptr;
    }

    // The file is flushed and closed when `file` goes out of scope, so the returned path can be
    // read at once. The temporary directory removes it after the test.
    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir dir;
    RichTextBox box;
    ScriptedDialogs dialogs;
};

TEST_F(RichTextBoxTest, ShowsStoredRtfFormattedAndPlainTextAsItIs) {
    // The bold applies just within the inner braces, and `\par` becomes a line break in the plain
    // text.
    box.setStoredText("{\\rtf1 Stock {\\b strong}\\par second}");
    EXPECT_EQ(box.plainText(), "Stock strong\nsecond");
    EXPECT_TRUE(formatAt("strong").font().bold());
    EXPECT_FALSE(box.document()->isUndoAvailable()) << "loading is not an edit to undo";

    // An opening brace alone does not make text RTF: without the `{\rtf` start, braces and
    // backslashes are kept as typed.
    box.setStoredText("{not rtf} \\b plain");
    EXPECT_EQ(box.plainText(), "{not rtf} \\b plain");
}

TEST_F(RichTextBoxTest, FormatBarTogglesTheSelectionAndAlignsItsParagraph) {
    FormatBar bar(&box);
    EXPECT_EQ(bar.objectName(), "Toolbar2");
    box.setStoredText("Roast chicken breast\nwith jus");

    select("chicken");
    for (const char* text : {"Bold", "Italic", "Underline"})
        button(bar, text)->trigger();
    QTextCharFormat chicken = formatAt("chicken");
    EXPECT_TRUE(chicken.font().bold() && chicken.font().italic() && chicken.font().underline());
    EXPECT_FALSE(formatAt("Roast").font().bold()) << "only the selection changes";
    EXPECT_TRUE(button(bar, "Bold")->isChecked()) << "the button shows the selection's state";

    // The selection is still in place after the first round, so this acts on the same word. Bold
    // goes while italic has to survive.
    button(bar, "Bold")->trigger();
    EXPECT_FALSE(formatAt("chicken").font().bold()) << "a second press inverts again";
    EXPECT_TRUE(formatAt("chicken").font().italic());

    const struct {
        const char* button;
        Qt::Alignment alignment;
    } alignments[] = {
        {"Align center", Qt::AlignHCenter}, {"Align right", Qt::AlignRight}, {"Align left", Qt::AlignLeft}};
    // Left comes last on purpose: it is the default, so it proves something only after the
    // paragraph has been centred and then moved right.
    for (const auto& a : alignments) {
        select("jus");
        button(bar, a.button)->trigger();
        // The mask leaves out the vertical alignment bits, which would otherwise spoil the
        // comparison.
        EXPECT_EQ(box.document()->lastBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                  a.alignment)
            << a.button;
        EXPECT_EQ(box.document()->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                  Qt::AlignLeft)
            << "other paragraphs keep theirs";
        EXPECT_TRUE(button(bar, a.button)->isChecked());
    }
}

TEST_F(RichTextBoxTest, FontCommandOffersTheSelectionsFontAndAppliesTheChoice) {
    // RTF gives sizes in half points, so `\fs28` is the 14 points the dialog must be offered.
    box.setStoredText("{\\rtf1{\\fonttbl{\\f0 DejaVu Sans;}}\\f0\\fs28 Crème brûlée}");
    select(u"brûlée"_qs);

    QFont chosen("DejaVu Serif", 20);
    chosen.setBold(true);
    chosen.setItalic(true);
    chosen.setUnderline(true);
    chosen.setStrikeOut(true);
    dialogs.answerFont(FontChoice{chosen, QColor(Qt::darkRed)});
    EXPECT_TRUE(RichTextCommands::chooseFont(box, dialogs));
    EXPECT_EQ(dialogs.offeredFont().font.family(), "DejaVu Sans");
    EXPECT_EQ(dialogs.offeredFont().font.pointSizeF(), 14);

    // The expected result is itself read from RTF. `\fs40` is 20 points, and the colour table
    // starts with an empty entry, so `\cf1` means red 128, the value of `Qt::darkRed`. "Crème"
    // lies outside the selection and keeps 14 points.
    QTextDocument expected;
    RtfReader::read(
        "{\\rtf1{\\fonttbl{\\f0 DejaVu Sans;}{\\f1 DejaVu Serif;}}{\\colortbl;\\red128\\green0\\blue0;}"
        "\\f0\\fs28 Cr\\'e8me {\\f1\\fs40\\b\\i\\ul\\strike\\cf1 br\\'fbl\\'e9e}}",
        expected);
    EXPECT_EQ(test::describe(*box.document()), test::describe(expected));

    // The RTF is taken after the accepted change, so the comparison shows that a cancelled dialog
    // leaves even that formatting as it was.
    const QByteArray before = box.rtf();
    dialogs.answerFont(std::nullopt);
    EXPECT_FALSE(RichTextCommands::chooseFont(box, dialogs));
    EXPECT_EQ(box.rtf(), before) << "Cancel changes nothing";
}

TEST_F(RichTextBoxTest, ImportsRtfFormattedAndOtherFilesAsPlainText) {
    dialogs.answerOpen(writeFile("menu.rtf", "{\\rtf1 {\\i Autumn} menu}"));
    EXPECT_TRUE(RichTextCommands::importFile(box, dialogs, "Import Menu"));
    EXPECT_EQ(box.plainText(), "Autumn menu");
    EXPECT_TRUE(formatAt("Autumn").font().italic());
    EXPECT_EQ(dialogs.requests().last().filter, RichTextCommands::importFilter);

    // The braces must arrive as ordinary characters, and the new text replaces the menu imported
    // before.
    dialogs.answerOpen(writeFile("notes.txt", "Soup {stock}\nbread"));
    EXPECT_TRUE(RichTextCommands::importFile(box, dialogs, "Import Menu"));
    EXPECT_EQ(box.plainText(), "Soup {stock}\nbread");

    dialogs.answerOpen(QString());
    EXPECT_FALSE(RichTextCommands::importFile(box, dialogs, "Import Menu"));
    EXPECT_EQ(box.plainText(), "Soup {stock}\nbread") << "Cancel changes nothing";

    // The path names a file that was never written. The failure is thrown as `StoreError`, not
    // returned as false like a cancelled dialog, and the box keeps its text.
    dialogs.answerOpen(dir.filePath("gone.rtf"));
    EXPECT_THROW(RichTextCommands::importFile(box, dialogs, "Import Menu"), StoreError);
    EXPECT_EQ(box.plainText(), "Soup {stock}\nbread");
}

TEST_F(RichTextBoxTest, ExportsRtfUnderTheRecordsName) {
    box.setStoredText("{\\rtf1\\qc {\\b Autumn} menu}");

    // The chosen name has no extension; the file is expected as "autumn.rtf" when it is read back
    // below.
    dialogs.answerSave(dir.filePath("autumn"));
    EXPECT_TRUE(RichTextCommands::exportFile(box, dialogs, "Export Menu", "Autumn/Winter Menu"));
    // The slash in the record's name becomes a hyphen, as it would otherwise separate a folder
    // from a file name.
    EXPECT_EQ(dialogs.requests().last().proposedName, "Autumn-Winter Menu.rtf")
        << "a name is never taken for a path";
    EXPECT_EQ(dialogs.requests().last().filter, RichTextCommands::exportFilter);

    RichTextBox reread;
    // The second box needs the same default font, or text without a font of its own would be
    // described differently in the two documents.
    reread.document()->setDefaultFont(box.document()->defaultFont());
    reread.loadFile(dir.filePath("autumn.rtf"));
    EXPECT_EQ(test::describe(*reread.document()), test::describe(*box.document()));

    dialogs.answerSave(QString());
    EXPECT_FALSE(RichTextCommands::exportFile(box, dialogs, "Export Menu", "Autumn"));
    // A listing with just the first export shows that the cancelled one created no file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"autumn.rtf"});
}

TEST(FontDialog, ReturnsTheFontWithItsEffectsAndTheChosenColour) {
    QFont initial("DejaVu Sans", 12);
    // This colour matches no entry of the list. It appears as "Custom", and the dialog must return
    // its exact value as long as no other is picked.
    FontDialog dialog(FontChoice{initial, QColor(0x12, 0x34, 0x56)});
    auto* colors = dialog.findChild<QComboBox*>("cboColor");
    ASSERT_NE(colors, nullptr);
    EXPECT_EQ(colors->currentText(), "Custom") << "a colour outside the list is kept";
    EXPECT_EQ(dialog.choice().color, QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(dialog.choice().font.family(), "DejaVu Sans");
    EXPECT_EQ(dialog.choice().font.pointSize(), 12);

    colors->setCurrentText("Red");
    // The font is set on the embedded Qt dialog, as if the user had chosen it there. The strikeout
    // shows that effects come back along with family and size.
    dialog.findChild<QFontDialog*>()->setCurrentFont([] {
        QFont f("DejaVu Serif", 16);
        f.setStrikeOut(true);
        return f;
    }());
    const FontChoice choice = dialog.choice();
    EXPECT_EQ(choice.color, QColor(Qt::red));
    EXPECT_EQ(choice.font.family(), "DejaVu Serif");
    EXPECT_EQ(choice.font.pointSize(), 16);
    EXPECT_TRUE(choice.font.strikeOut());
}

TEST(FontDialog, OffersTheStyleOfTheFontAsItIsDrawn) {
    const struct {
        QString family;
        bool bold;
        bool italic;
    } cases[] = {
        {"DejaVu Serif", false, false}, {"DejaVu Serif", true, false}, {"DejaVu Sans", false, true},
        {"DejaVu Sans", true, true},    {"Sans Serif", true, false},
    };
    for (const auto& c : cases) {
        QFont font(c.family, 12);
        font.setBold(c.bold);
        font.setItalic(c.italic);
        const QFont offered = FontDialog(FontChoice{font, Qt::black}).choice().font;
        EXPECT_EQ(offered.bold(), c.bold) << c.family << c.bold << c.italic;
        EXPECT_EQ(offered.italic(), c.italic) << c.family << c.bold << c.italic;
        // "Sans Serif" is a generic name that the system replaces with an installed family, so the
        // expected name is the one `QFontInfo` resolves for the font.
        EXPECT_EQ(offered.family(), QFontInfo(font).family());
        EXPECT_FALSE(offered.styleName().contains("Condensed")) << offered.styleName();
    }
}

TEST(FontDialog, QtDialogsAnswerNothingOnCancel) {
    QtCommonDialogs dialogs;
    // The handler has to be in place before `chooseFont` is called, because that call does not
    // return until the modal dialog is closed.
    onNextModal("dlgFont", [](QWidget* w) {
        w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    EXPECT_FALSE(dialogs.chooseFont(nullptr, FontChoice{QFont("DejaVu Sans", 12), Qt::black}).has_value());
}

} // namespace
