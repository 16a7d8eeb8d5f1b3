/*
 * Puts a titled contents tree under a pair of Expand and Collapse buttons and switches between the
 * two states. A click changes nothing by itself: it goes out as a signal, and the tab changes when
 * showContents is called with new groups and the wanted state. That one call replaces the tree's
 * contents, expands them if asked and swaps the buttons.
 */
#include "framework/IndexTab.h"
#include "app/ProgramIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pantrio {

IndexTab::IndexTab(const QString& heading, const QString& treeName, const QIcon& recordIcon, QWidget* parent)
    : QWidget(parent)
    , tree_(new TocTree(recordIcon, this))
    , expand_(new QPushButton(programIcon("list-add"), "E&xpand", this))
    , collapse_(new QPushButton(programIcon("list-remove"), "C&ollapse", this)) {
    tree_->setObjectName(treeName);
    expand_->setObjectName("cmdTreeExpand");
    expand_->setToolTip("Expand the table of contents");
    collapse_->setObjectName("cmdTreeCollapse");
    collapse_->setToolTip("Collapse the table of contents");
    connect(expand_, &QPushButton::clicked, this, &IndexTab::expandRequested);
    connect(collapse_, &QPushButton::clicked, this, &IndexTab::collapseRequested);

    auto* title = new QLabel(heading, this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setBuddy(tree_);
    tree_->setAccessibleName(heading);

    auto* top = new QHBoxLayout;
    top->addWidget(title, 1);
    top->addWidget(expand_);
    top->addWidget(collapse_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(tree_, 1);
    // Starts empty and collapsed, so that Expand is the button on show before any groups arrive.
    showContents({}, {}, {}, false);
}

void IndexTab::showContents(QList<TocGroup> groups, TocModel::Loader loader, TocTree::Locator locator,
                            bool expanded) {
    // The new contents must be in place first, as the expansion and the row count below work on
    // them.
    tree_->showContents(std::move(groups), std::move(loader), std::move(locator));
    if (expanded) {
        tree_->expandEverything();
        // Selecting the last group and then the first scrolls the expanded tree to its top; a tree of
        // one group selects nothing.
        if (const int count = tree_->contents()->rowCount(); count > 1) {
            // With three groups this selects row 2 and then row 0, which leaves the first group
            // current.
            tree_->setCurrentIndex(tree_->contents()->groupIndex(count - 1));
            tree_->setCurrentIndex(tree_->contents()->groupIndex(0));
        }
    }
    // Exactly one of the two buttons is visible and enabled after each call.
    expand_->setVisible(!expanded);
    expand_->setEnabled(!expanded);
    collapse_->setVisible(expanded);
    collapse_->setEnabled(expanded);
}

} // namespace pantrio
