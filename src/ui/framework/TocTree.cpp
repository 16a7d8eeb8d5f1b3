#include "framework/TocTree.h"

#include <QKeyEvent>

namespace pantrio {

TocTree::TocTree(QIcon recordIcon, QWidget* parent)
    : QTreeWidget(parent)
    , recordIcon_(std::move(recordIcon))
    , folder_(QIcon::fromTheme("folder"))
    , openFolder_(QIcon::fromTheme("folder-open")) {
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setExpandsOnDoubleClick(true);
    connect(this, &QTreeWidget::itemClicked, this, &TocTree::remember);
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        remember(item);
        open(false);
    });
    connect(this, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* item) { item->setIcon(0, openFolder_); });
    connect(this, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* item) { item->setIcon(0, folder_); });
}

void TocTree::showContents(const QList<TocGroup>& groups) {
    setUpdatesEnabled(false);
    clear();
    QList<QTreeWidgetItem*> top;
    top.reserve(groups.size());
    for (const TocGroup& group : groups) {
        auto* folder = new QTreeWidgetItem(QStringList{group.text});
        folder->setData(0, keyRole, group.text);
        folder->setIcon(0, folder_);
        QList<QTreeWidgetItem*> children;
        children.reserve(group.records.size());
        for (const TocRecord& record : group.records) {
            auto* node = new QTreeWidgetItem(QStringList{record.name});
            node->setData(0, keyRole, record.nodeKey());
            node->setIcon(0, recordIcon_);
            children.append(node);
        }
        folder->addChildren(children);
        top.append(folder);
    }
    addTopLevelItems(top);
    setUpdatesEnabled(true);
}

bool TocTree::selectKey(const QString& key) {
    const QModelIndexList found =
        model()->match(model()->index(0, 0), keyRole, key, 1, Qt::MatchExactly | Qt::MatchRecursive);
    if (found.isEmpty())
        return false;
    setCurrentIndex(found.first());
    scrollTo(found.first());
    return true;
}

QString TocTree::currentKey() const {
    return currentItem() ? currentItem()->data(0, keyRole).toString() : QString();
}

void TocTree::remember(QTreeWidgetItem* item) {
    if (!item)
        return;
    const QString key = item->data(0, keyRole).toString();
    lastKeyLength_ = int(key.size());
    lastRecord_ = item->parent() ? key.mid(2).toLongLong() : 0;
}

void TocTree::open(bool stayOnIndex) {
    // A letter folder only opens and closes; any other node asks for its record (0 for a group,
    // which finds nothing).
    if (lastKeyLength_ == 1)
        return;
    Q_EMIT recordRequested(lastRecord_, stayOnIndex);
}

void TocTree::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        remember(currentItem());
        open(false);
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void TocTree::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Right && currentItem() && currentItem()->parent()) {
        remember(currentItem());
        open(true);
        return;
    }
    QTreeWidget::keyReleaseEvent(event);
}

} // namespace pantrio
