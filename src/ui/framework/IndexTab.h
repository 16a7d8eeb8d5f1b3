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
    // Shows freshly counted groups, collapsed or expanded, with the matching button; their records
    // are read through `loader` as they come into sight.
    void showContents(QList<TocGroup> groups, TocModel::Loader loader, TocTree::Locator locator,
                      bool expanded);

Q_SIGNALS:
    void expandRequested();
    void collapseRequested();

private:
    TocTree* tree_ = nullptr;
    QPushButton* expand_ = nullptr;
    QPushButton* collapse_ = nullptr;
};

} // namespace pantrio
