#pragma once

#include "framework/TocTree.h"

#include <QWidget>

class QPushButton;

namespace pantrio {

// The first tab of every record window: its heading, the table-of-contents tree and the expand and
// collapse buttons, of which only the usable one shows.
class IndexTab : public QWidget {
    Q_OBJECT
public:
    IndexTab(const QString& heading, const QString& treeName, const QIcon& recordIcon,
             QWidget* parent = nullptr);

    TocTree* tree() const { return tree_; }
    // Shows a freshly built tree, collapsed or expanded, with the matching button.
    void showContents(const QList<TocGroup>& groups, bool expanded);

Q_SIGNALS:
    void expandRequested();
    void collapseRequested();

private:
    TocTree* tree_;
    QPushButton* expand_;
    QPushButton* collapse_;
};

} // namespace pantrio
