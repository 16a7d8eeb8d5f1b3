// File associations from a record window's Options tab, and the attached-file commands.

#include "app/WindowManager.h"
#include "notes/TipBook.h"
#include "shell/ProgramStart.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "support/ModalHandler.h"
#include "support/TestProgramDir.h"
#include "support/TopLevelWindows.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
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
    QStringList seen;
    onNextModal("frmExeList", [&](QWidget* list) {
        seen << rows(list).join(", ");
        onNextModal("frmExeChoice", [&](QWidget* choice) {
            auto* dialog = static_cast<QDialog*>(choice);
            choice->findChild<QLineEdit*>("txtName")->setText(".doc");
            dialog->accept();
            seen << t.prompter.texts().join(", ");
            t.dialogs.answerOpen("/usr/bin/libre office");
            choice->findChild<QPushButton*>("cmdBrowse")->click();
            dialog->accept();
        });
        list->findChild<QToolButton*>("cmdAdd")->click();
        seen << rows(list).join(", ");
        auto* lines = list->findChild<QTreeWidget*>("lvExeList");
        lines->setCurrentItem(lines->topLevelItem(0));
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
    EXPECT_EQ(t.prompter.texts().last(), "Delete the association  'pdf /usr/bin/xdg-open' ?");
}

} // namespace
