/*
 * Shows the program's HTML pages in a text browser and opens them for the rest of the program.
 * showPageFor() picks the page, has showContents() open the window through the window manager,
 * then looks that window up and turns it to the page. The pages are expected in the folder of the
 * index file given to the constructor.
 */
#include "app/HelpWindow.h"
#include "app/ProgramIcons.h"

#include "app/AppContext.h"
#include "app/HelpTopics.h"
#include "app/Prompter.h"
#include "app/WindowManager.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>

namespace pantrio {

HelpWindow::HelpWindow(const QString& indexFile)
    : folder_(QFileInfo(indexFile).path())
    , browser_(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Pantrio Help"));
    browser_->setObjectName(QStringLiteral("txtHelp"));
    browser_->setAccessibleName(QStringLiteral("Help"));
    browser_->setOpenExternalLinks(true);
    // The first page loaded is the one home() returns to, so this makes the Contents button lead
    // to the index.
    browser_->setSource(QUrl::fromLocalFile(indexFile));
    setCentralWidget(browser_);

    QToolBar* bar = addToolBar(QStringLiteral("Navigation"));
    bar->setObjectName(QStringLiteral("tbHelp"));
    bar->setMovable(false);
    QAction* back = bar->addAction(programIcon(QStringLiteral("go-previous")), QStringLiteral("&Back"),
                                   browser_, &QTextBrowser::backward);
    back->setShortcut(QKeySequence::Back);
    QAction* forward = bar->addAction(programIcon(QStringLiteral("go-next")), QStringLiteral("&Forward"),
                                      browser_, &QTextBrowser::forward);
    forward->setShortcut(QKeySequence::Forward);
    bar->addAction(programIcon(QStringLiteral("go-home")), QStringLiteral("&Contents"), browser_,
                   &QTextBrowser::home);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    // The signals above report changes only from here on; a new window has no page to go back or
    // forward to.
    back->setEnabled(false);
    forward->setEnabled(false);
    auto* close = new QAction(QStringLiteral("Close"), this);
    close->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(close, &QAction::triggered, this, &QWidget::close);
    // Its shortcut works only once the action belongs to the window, as it sits in no menu or tool
    // bar.
    addAction(close);
    connect(browser_, &QTextBrowser::sourceChanged, this,
            [this] { setWindowTitle(browser_->documentTitle() + QStringLiteral(" - Pantrio Help")); });
    // The index was loaded before sourceChanged was connected, so its title is set by hand.
    setWindowTitle(browser_->documentTitle() + QStringLiteral(" - Pantrio Help"));
    resize(760, 620);
}

QString HelpWindow::indexFile(const QString& helpDir) {
    // Nothing is put between the two, so helpDir has to end with a separator.
    return helpDir + QStringLiteral("index.html");
}

void HelpWindow::showContents(AppContext& context) {
    if (!QFileInfo(indexFile(context.state.helpDir)).isFile()) {
        context.prompter.inform(QStringLiteral(
            "The help file engine 'hh.exe' or the Pantrio help file 'RecHelp.chm' cannot be found"));
        return;
    }
    context.windows.open(WindowKind::Help);
}

void HelpWindow::showPageFor(AppContext& context, const QWidget* window) {
    const QString page = HelpTopics::pageFor(window);
    showContents(context);
    auto* help = qobject_cast<HelpWindow*>(context.windows.find(WindowKind::Help));
    if (!help)
        return;
    help->showPage(page);
    // Asked for from a dialog that holds the program, the help takes its turn above it, or it could
    // not be read; from a window it stays beside it.
    const Qt::WindowModality modality =
        QApplication::activeModalWidget() && QApplication::activeModalWidget() != help ? Qt::ApplicationModal
                                                                                       : Qt::NonModal;
    if (help->windowModality() != modality) {
        // Qt applies a changed modality only when a window is shown anew, hence the hide and show.
        help->hide();
        help->setWindowModality(modality);
        help->show();
    }
}

void HelpWindow::showPage(const QString& page) {
    // The anchor is split off because the file is looked for on disk: "menus.html#menu-detail"
    // gives the file "menus.html" and the fragment "menu-detail". A page without '#' opens at its
    // top.
    const QString file = page.section('#', 0, 0);
    if (!QFileInfo(folder_ + '/' + file).isFile())
        return; // the contents stay, rather than an empty page
    QUrl url = QUrl::fromLocalFile(folder_ + '/' + file);
    url.setFragment(page.section('#', 1));
    browser_->setSource(url);
}

} // namespace pantrio
