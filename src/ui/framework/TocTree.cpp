/*
 * Shows the groups and records and turns mouse and keyboard actions into requests for a record. A
 * click only stores the node's key length and record number; a double click, Enter or Right stores
 * them and then opens. Opening looks at these stored values and not at the current node, so
 * remember has to run before open.
 */
#include "framework/TocTree.h"

#include <QKeyEvent>

namespace pantrio {

TocTree::TocTree(QIcon recordIcon, QWidget* parent)
    : QTreeView(parent)
    , model_(new TocModel(std::move(recordIcon), this)) {
    setModel(model_);
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setExpandsOnDoubleClick(true);
    setEditTriggers(NoEditTriggers);
    connect(this, &QTreeView::clicked, this, &TocTree::remember);
    connect(this, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        remember(index);
        open(false);
    });
    // The view keeps which folders are open; the model is told only so that it can switch their
    // icons.
    connect(this, &QTreeView::expanded, model_,
            [this](const QModelIndex& index) { model_->setExpanded(index, true); });
    connect(this, &QTreeView::collapsed, model_,
            [this](const QModelIndex& index) { model_->setExpanded(index, false); });
}

void TocTree::showContents(QList<TocGroup> groups, TocModel::Loader loader, Locator locator) {
    locator_ = std::move(locator);
    model_->setContents(std::move(groups), std::move(loader));
}

void TocTree::expandEverything() {
    expandAll();
    // The icons are switched in one sweep instead of relying on a signal for each folder.
    model_->setAllExpanded(true);
}

// For "ID42" the locator names the group of record 42, and recordIndex reads that group to find
// its row. A key that leads to no record is then compared with the group texts, so a group whose
// text begins with "ID" can still be found.
bool TocTree::selectKey(const QString& key) {
    QModelIndex found;
    if (key.startsWith(QLatin1String("ID"))) {
        bool isNumber = false;
        const qint64 record = key.mid(2).toLongLong(&isNumber);
        if (isNumber && locator_)
            found = model_->recordIndex(locator_(record), record);
    }
    for (int group = 0; !found.isValid() && group < model_->groups().size(); ++group)
        if (model_->groups()[group].text == key)
            found = model_->groupIndex(group);
    if (!found.isValid())
        return false;
    setCurrentIndex(found);
    scrollTo(found);
    return true;
}

QString TocTree::currentKey() const {
    return currentIndex().data(TocModel::keyRole).toString();
}

void TocTree::remember(const QModelIndex& index) {
    if (!index.isValid())
        return;
    const QString key = index.data(TocModel::keyRole).toString();
    lastKeyLength_ = int(key.size());
    // A record key such as "ID42" stores length 4 and record 42; the group "B" stores length 1 and
    // record 0.
    lastRecord_ = index.parent().isValid() ? key.mid(2).toLongLong() : 0;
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
        remember(currentIndex());
        open(false);
        return;
    }
    QTreeView::keyPressEvent(event);
}

void TocTree::keyReleaseEvent(QKeyEvent* event) {
    // The press has already gone to the base class, so the current node is the one it left. On a
    // group, Right keeps its usual meaning.
    if (event->key() == Qt::Key_Right && currentIndex().parent().isValid()) {
        remember(currentIndex());
        open(true);
        return;
    }
    QTreeView::keyReleaseEvent(event);
}

} // namespace pantrio
