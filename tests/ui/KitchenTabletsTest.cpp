// Tools > Kitchen Tablets: the program's tablet server started, a tablet paired and revoked, stopped.

#include "framework/KitchenTabletsDialog.h"
#include "framework/ReportList.h"
#include "notes/TipBook.h"
#include "shell/ProgramStart.h"
#include "support/ModalHandler.h"
#include "support/TestProgramDir.h"
#include "support/TopLevelWindows.h"
#include "support/WindowActions.h"
#include "tablet/TabletService.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace pantrio;

// Walks the tablet dialog through one whole session: start the server, read its address and
// pairing code, pair and revoke a tablet, stop, and revoke another. Each step is done by a button
// of the dialog or directly on the service, and the effect is then looked for on the other side.
// The steps build on one another, so their order matters. It all runs inside the modal handler,
// which is set before the menu entry opens the dialog.
TEST(KitchenTabletsTest, TheDialogServesTheKitchenShowsHowToReachItAndRevokesATablet) {
    TestContext t;
    TipBook(t.dir.kitchenPath()).setAllHidden(true);
    registerProgramWindows(t.context);
    QWidget* recipes = t.windows.open(WindowKind::Recipe);
    ASSERT_TRUE(recipes);
    onNextModal("frmKitchenTablets", [&](QWidget* dialog) {
        dialog->findChild<QLineEdit*>("txtPort")->setText("0"); // a port of the system's choosing
        auto* start = dialog->findChild<QPushButton*>("cmdStart");
        start->click();
        TabletService& service = TabletService::instance();
        ASSERT_TRUE(service.isRunning()) << t.prompter.texts().join('\n').toStdString();
        // Only the beginning can be compared, as the port is not known until the server has
        // started.
        EXPECT_TRUE(service.address().startsWith("http://127.0.0.1:")) << service.address().toStdString();
        EXPECT_TRUE(dialog->findChild<QLabel*>("lblAddress")->text().contains(service.address()));
        EXPECT_FALSE(dialog->findChild<QLabel*>("imgQrCode")->pixmap().isNull())
            << "the address as a QR code";
        const std::optional<TabletAccess::Code> code = service.access()->currentCode();
        ASSERT_TRUE(code);
        // Only the first four digits are looked for, which leaves the label free to set the code
        // out in groups.
        EXPECT_TRUE(dialog->findChild<QLabel*>("lblPairingCode")->text().contains(code->digits.left(4)));

        ASSERT_TRUE(service.access()->pair(code->digits, "Line tablet"));
        dialog->findChild<QPushButton*>("cmdNewCode")->click(); // shows the tablet it paired
        auto* tablets = dialog->findChild<ReportList*>("lvTablets");
        // Fatal, because the lines below use row 0 and would otherwise work on a missing item.
        ASSERT_EQ(tablets->topLevelItemCount(), 1);
        EXPECT_EQ(tablets->topLevelItem(0)->text(0), "Line tablet");
        // The row is made current first, to tell the dialog which tablet the button is meant for.
        tablets->setCurrentItem(tablets->topLevelItem(0));
        dialog->findChild<QPushButton*>("cmdRevoke")->click();
        EXPECT_TRUE(service.access()->tablets().isEmpty());
        EXPECT_EQ(tablets->notice(), "No tablet is paired yet");

        // Paired while the server still runs, so that a tablet is left over when it stops.
        ASSERT_TRUE(service.access()->pair(service.access()->newCode().digits, "Pastry tablet"));
        // The same button starts and stops the server; its caption goes back to Start.
        start->click();
        EXPECT_FALSE(service.isRunning());
        EXPECT_EQ(start->text(), "&Start");
        // Stopped, the paired tablets are still there to revoke.
        ASSERT_EQ(tablets->topLevelItemCount(), 1);
        EXPECT_EQ(tablets->topLevelItem(0)->text(0), "Pastry tablet");
        tablets->setCurrentItem(tablets->topLevelItem(0));
        dialog->findChild<QPushButton*>("cmdRevoke")->click();
        EXPECT_EQ(tablets->notice(), "No tablet is paired yet");
        dialog->close();
    });
    triggerAction(recipes, "Kitchen &Tablets...");
    // There is no fixture here to do this. The windows must go before `t` is destroyed at the end
    // of the test.
    deleteTopLevelWindows();
}
