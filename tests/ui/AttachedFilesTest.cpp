// File associations from a record window's Options tab, and the attached-file commands.

#include "app/WindowManager.h"
#include "framework/RecordWindow.h"
#include "notes/TipBook.h"
#include "shell/ProgramStart.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "support/ModalHandler.h"
#include "support/TestProgramDir.h"
#include "support/TopLevelWindows.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace pantrio;

namespace {

class AttachedFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        TipBook(t.dir.kitchenPath()).setAllHidden(true);
        registerProgramWindows(t.context);
    }
    void TearDown() override { deleteTopLevelWindows(); }

    // Gives each association as its extension and program, such as "pdf /usr/bin/xdg-open", in the
    // order the list shows them.
    static QStringList rows(QWidget* dialog) {
        QStringList lines;
        auto* list = dialog->findChild<QTreeWidget*>("lvExeList");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            lines << list->topLevelItem(i)->text(1) + " " + list->topLevelItem(i)->text(2);
        return lines;
    }

    TestContext t;
};

TEST_F(AttachedFilesTest, AssociationsAreAddedCheckedAndDeletedFromTheOptionsTab) {
    QWidget* recipes = t.windows.open(WindowKind::Recipe);
    ASSERT_TRUE(recipes);
    recipes->findChild<QTabWidget*>("tbRecipe")->setCurrentIndex(6);
    // Filled by the nested handlers and compared once after the dialogs have closed, so the order
    // of the steps is checked along with their results.
    QStringList seen;
    onNextModal("frmExeList", [&](QWidget* list) {
        seen << rows(list).join(", ");
        onNextModal("frmExeChoice", [&](QWidget* choice) {
            auto* dialog = static_cast<QDialog*>(choice);
            choice->findChild<QLineEdit*>("txtName")->setText(".doc");
            // No program is entered yet, so this accept is refused with a message and the dialog
            // stays open for the second try. The extension is typed with a dot but listed as
            // "doc".
            dialog->accept();
            seen << t.prompter.texts().join(", ");
            // The space in the path must come through unchanged into the list.
            t.dialogs.answerOpen("/usr/bin/libre office");
            choice->findChild<QPushButton*>("cmdBrowse")->click();
            dialog->accept();
        });
        list->findChild<QToolButton*>("cmdAdd")->click();
        seen << rows(list).join(", ");
        auto* lines = list->findChild<QTreeWidget*>("lvExeList");
        lines->setCurrentItem(lines->topLevelItem(0));
        // Without a queued Yes the prompter would answer with the message's default button. Row 0
        // is the pdf association, which is why it is the one missing from the last entry.
        t.prompter.answerNext(Prompter::Yes);
        list->findChild<QToolButton*>("cmdDelete")->click();
        seen << rows(list).join(", ");
        static_cast<QDialog*>(list)->accept();
    });
    recipes->findChild<QPushButton*>("cmdAssociation")->click();
    EXPECT_EQ(seen, QStringList({"pdf /usr/bin/xdg-open, txt /usr/bin/xdg-open",
                                 "Please enter an executable file to be associated with an extension",
                                 "pdf /usr/bin/xdg-open, txt /usr/bin/xdg-open, doc /usr/bin/libre office",
                                 "txt /usr/bin/xdg-open, doc /usr/bin/libre office"}));
    // The earlier message about the missing program is still recorded, so just the last text is
    // compared.
    EXPECT_EQ(t.prompter.texts().last(), "Delete the association  'pdf /usr/bin/xdg-open' ?");
}

TEST_F(AttachedFilesTest, AFileIsAttachedNamedRunAsOneArgumentExportedAndDeleted) {
    auto* recipes = qobject_cast<RecordWindow*>(t.windows.open(WindowKind::Recipe));
    ASSERT_TRUE(recipes);
    const qint64 key = *recipes->currentKey();
    // An unknown text triggers nothing and reports nothing; the checks after each call have to
    // show that the command ran.
    const auto trigger = [recipes](const QString& text) {
        for (QAction* action : recipes->findChildren<QAction*>())
            if (action->text() == text)
                action->trigger();
    };
    // A name a shell would take apart: spaces, a quote and a semicolon.
    QTemporaryDir outside;
    const QString chosen = outside.filePath("letter of 'mine'; rm -rf.doc");
    QFile source(chosen);
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write("dear chef");
    // Closed so that the bytes are on disk before the window copies the file.
    source.close();

    t.dialogs.answerOpen("");
    trigger("Attach &File...");
    // Reads the column through a new connection, so it shows what was stored rather than what the
    // window holds. A missing row gives a text instead of null, so the isNull() checks cannot pass
    // by mistake.
    const auto attached = [this, key](const QString& column) {
        Database db = Database::open(t.dir.kitchenPath());
        Statement row = db.prepare("SELECT " + column + " FROM Recipe WHERE ID_Recipe = ?");
        row.bind(1, key);
        return row.step() ? row.value(0) : QVariant("(no row)");
    };
    EXPECT_TRUE(attached("AttachFilePath").isNull()) << "cancelling changes nothing";

    t.dialogs.answerOpen(chosen);
    // Choosing the file is followed by a dialog for its display name, which is stored apart from
    // the file name.
    onNextModal("frmFileName", [](QWidget* dialog) {
        dialog->findChild<QLineEdit*>("txtFileName")->setText("Supplier letter");
        static_cast<QDialog*>(dialog)->accept();
    });
    trigger("Attach &File...");
    // The stored name is the record's key and the original file name, so key 12 gives
    // "RecFil12_letter of 'mine'; rm -rf.doc". It is relative to the data folder, as the checks
    // below show by adding that path.
    const QString stored = QString("RecFil%1_letter of 'mine'; rm -rf.doc").arg(key);
    EXPECT_EQ(attached("AttachFilePath").toString(), stored);
    EXPECT_EQ(attached("AttachFileName").toString(), "Supplier letter");
    EXPECT_TRUE(QFile::exists(t.dir.dataPath() + stored));
    EXPECT_EQ(recipes->findChild<QLineEdit*>("txtAttachFile")->text(), "Supplier letter");
    EXPECT_EQ(recipes->mode(), RecordWindow::Mode::Browse) << "naming the file is no edit of the record";

    {
        // Leaves a single association, so the program expected below can come from no other row.
        // The block closes the connection before the command runs.
        Database db = Database::open(t.dir.kitchenPath());
        db.exec("DELETE FROM ExeList");
        db.exec("INSERT INTO ExeList (Name, File) VALUES ('doc', '/usr/bin/writer')");
    }
    // The launcher fails the test on any launch until this is set.
    t.launcher.allowed = true;
    const QString ownFolder = QDir::currentPath();
    recipes->findChild<QPushButton*>("cmdRun")->click();
    // An ASSERT, because the lines below read the first launch and an empty list has none.
    ASSERT_EQ(t.launcher.launches.size(), 1);
    EXPECT_EQ(t.launcher.launches[0].program, "/usr/bin/writer");
    EXPECT_EQ(t.launcher.launches[0].arguments, QStringList({t.dir.dataPath() + stored}))
        << "the file by its whole path, which no program takes for an option";
    EXPECT_EQ(t.launcher.launches[0].workingDir, t.dir.dataPath());
    EXPECT_EQ(QDir::currentPath(), ownFolder) << "the program's own folder is not changed";

    // The launch is still allowed but now reports failure, which must reach the user as a message.
    // Clearing the prompter first leaves that message alone in the list.
    t.launcher.succeeds = false;
    t.prompter.clear();
    trigger("&Run Attached File");
    EXPECT_EQ(t.prompter.texts(),
              QStringList({"There was a problem with the executable file associated with the "
                           "'.doc'  extension. Please assure the path and file name for the "
                           "associated file is correct."}));

    const QString exported = outside.filePath("copy.doc");
    t.dialogs.answerSave(exported);
    trigger("&Export Attached File...");
    // The filter and proposed name take their extension from the stored file: "Supplier letter"
    // has none, so ".doc" is added.
    EXPECT_EQ(t.dialogs.requests().last().filter, "(*.doc)");
    EXPECT_EQ(t.dialogs.requests().last().proposedName, "Supplier letter.doc");
    EXPECT_TRUE(QFile::exists(exported));

    t.prompter.clear();
    t.prompter.answerNext(Prompter::Yes);
    trigger("&Delete Attached File");
    EXPECT_EQ(t.prompter.texts(), QStringList({"Delete attached file  'Supplier letter'  ?"}));
    EXPECT_TRUE(attached("AttachFilePath").isNull());
    EXPECT_TRUE(attached("AttachFileName").isNull());
    // Deleting clears both columns and also removes the copy from the data folder.
    EXPECT_FALSE(QFile::exists(t.dir.dataPath() + stored));
    EXPECT_EQ(recipes->findChild<QLineEdit*>("txtAttachFile")->text(), "");
}

TEST_F(AttachedFilesTest, ATypedNameIsSavedAndACopySavedAsNewKeepsTheNameButNotTheFile) {
    auto* menus = qobject_cast<RecordWindow*>(t.windows.open(WindowKind::Menu));
    ASSERT_TRUE(menus);
    const qint64 key = *menus->currentKey();
    {
        // The attachment is written straight into the table with no file behind it, since this
        // test follows the name and path alone.
        Database db = Database::open(t.dir.kitchenPath());
        Statement attach =
            db.prepare("UPDATE Menu SET AttachFilePath = ?, AttachFileName = 'Wine list' WHERE ID_Menu = ?");
        attach.bind(1, QString("MenFil%1_wines.pdf").arg(key));
        attach.bind(2, key);
        attach.step();
    }
    // The window read the record before the update, so it has to load it again to show the new
    // name.
    menus->reshow(key);
    auto* box = menus->findChild<QLineEdit*>("txtAttachFile");
    ASSERT_EQ(box->text(), "Wine list");

    box->selectAll();
    // Sent as key presses because setText() does not emit textEdited, the signal that tells typing
    // from a change made by code.
    QTest::keyClicks(box, "Wines by the glass");
    EXPECT_EQ(menus->mode(), RecordWindow::Mode::Changed) << "typing a name changes the record";
    ASSERT_TRUE(menus->save());
    // Returns the name and path stored for a menu, with "(none)" for a null path so that it
    // differs from an empty one.
    const auto attachment = [this](qint64 menu) {
        Database db = Database::open(t.dir.kitchenPath());
        Statement row = db.prepare("SELECT AttachFileName, AttachFilePath FROM Menu WHERE ID_Menu = ?");
        row.bind(1, menu);
        return row.step()
                   ? QStringList{row.value(0).toString(), row.value(1).isNull() ? "(none)" : row.text(1)}
                   : QStringList{"(no row)"};
    };
    // Renaming changes the display name; the path still points to the same file.
    EXPECT_EQ(attachment(key), QStringList({"Wines by the glass", QString("MenFil%1_wines.pdf").arg(key)}));

    menus->findChild<QLineEdit*>("txtName")->setText("Autumn copy");
    for (QAction* action : menus->findChildren<QAction*>())
        if (action->text() == "Save &As New...")
            action->trigger();
    // The window now shows the copy, so its current key is the new record's. If saving had made no
    // new record, the keys would match and the test would stop here.
    const qint64 copy = *menus->currentKey();
    ASSERT_NE(copy, key);
    EXPECT_EQ(attachment(copy), QStringList({"Wines by the glass", "(none)"}));
    // The copy's row keeps the name, yet the box stays blank because the path is null.
    EXPECT_EQ(box->text(), "") << "a copy has no attached file to show";
}

} // namespace
