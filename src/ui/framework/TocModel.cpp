/*
 * Serves a two-level tree whose records are read group by group. Row counts come from the counts
 * given with the groups, so a view can lay out the folders without reading them; the first request
 * for a record's data calls the loader and keeps its answer. If the number read differs from the
 * count, settle corrects the rows: at once when recordIndex did the reading, on a later turn of
 * the event loop when a view did. An index holds no pointer, only its row and an id that leads
 * back to its group.
 */
#include "framework/TocModel.h"
#include "app/ProgramIcons.h"

#include <QTimer>

namespace pantrio {

namespace {
// A record node's internal id is its group's row plus one; a group node's is 0.
constexpr quintptr groupNode = 0;
} // namespace

TocModel::TocModel(QIcon recordIcon, QObject* parent)
    : QAbstractItemModel(parent)
    , recordIcon_(std::move(recordIcon))
    , folder_(programIcon("folder"))
    , openFolder_(programIcon("folder-open")) {}

void TocModel::setContents(QList<TocGroup> groups, Loader loader) {
    beginResetModel();
    // A settling still waiting from the former contents sees another number and does nothing; its
    // group row may now mean a different group.
    ++contents_;
    groups_ = std::move(groups);
    loader_ = std::move(loader);
    loaded_.assign(std::size_t(groups_.size()), {});
    for (int i = 0; i < groups_.size(); ++i)
        loaded_[std::size_t(i)].shown = groups_[i].count;
    endResetModel();
}

const QList<TocRecord>& TocModel::recordsOf(int group) const {
    Loaded& loaded = loaded_[std::size_t(group)];
    // The optional tells a group not yet read from one read and found empty, so an empty group is
    // not loaded again.
    if (!loaded.records) {
        loaded.records = loader_ ? loader_(groups_[group]) : QList<TocRecord>();
        if (loaded.records->size() != loaded.shown) {
            // Not while a view is asking for data: the views hear of it once that is over.
            auto* self = const_cast<TocModel*>(this);
            // The model is also the timer's context, so the call is dropped if the model is
            // destroyed first.
            QTimer::singleShot(0, self, [self, group, contents = contents_] {
                if (contents == self->contents_)
                    self->settle(group);
            });
        }
    }
    return *loaded.records;
}

// The shown count must change between the begin and end calls, because rowCount reports it. With
// 12 shown and 10 read, rows 10 to 11 are removed; with 15 read, rows 12 to 14 are inserted. A
// second call finds the sizes equal and does nothing, so a waiting timer does no harm.
void TocModel::settle(int group) {
    Loaded& loaded = loaded_[std::size_t(group)];
    const int size = loaded.records ? int(loaded.records->size()) : loaded.shown;
    if (size > loaded.shown) {
        beginInsertRows(groupIndex(group), loaded.shown, size - 1);
        loaded.shown = size;
        endInsertRows();
    } else if (size < loaded.shown) {
        beginRemoveRows(groupIndex(group), size, loaded.shown - 1);
        loaded.shown = size;
        endRemoveRows();
    }
}

QModelIndex TocModel::recordIndex(int group, qint64 key) {
    if (group < 0 || group >= groups_.size())
        return {};
    const QList<TocRecord>& records = recordsOf(group);
    // The views must know of the rows before an index to one is handed out: a record in row 12 is
    // out of range while only 12 are shown.
    settle(group);
    for (int row = 0; row < records.size(); ++row)
        if (records[row].key == key)
            return createIndex(row, 0, quintptr(group) + 1);
    return {};
}

void TocModel::setExpanded(const QModelIndex& group, bool expanded) {
    if (!group.isValid() || group.internalId() != groupNode)
        return;
    loaded_[std::size_t(group.row())].expanded = expanded;
    Q_EMIT dataChanged(group, group, {Qt::DecorationRole});
}

void TocModel::setAllExpanded(bool expanded) {
    for (Loaded& loaded : loaded_)
        loaded.expanded = expanded;
    if (!groups_.isEmpty())
        Q_EMIT dataChanged(groupIndex(0), groupIndex(int(groups_.size()) - 1), {Qt::DecorationRole});
}

// A record's id carries its group: row 4 under group 2 gets id 3, and parent turns that back into
// row 2. Bounds are checked against the shown count, so making an index reads no records.
QModelIndex TocModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid())
        return row < groups_.size() ? createIndex(row, 0, groupNode) : QModelIndex();
    if (parent.internalId() != groupNode || row >= loaded_[std::size_t(parent.row())].shown)
        return {};
    return createIndex(row, 0, quintptr(parent.row()) + 1);
}

QModelIndex TocModel::parent(const QModelIndex& child) const {
    if (!child.isValid() || child.internalId() == groupNode)
        return {};
    return createIndex(int(child.internalId() - 1), 0, groupNode);
}

int TocModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid())
        return int(groups_.size());
    if (parent.internalId() != groupNode)
        return 0;
    return loaded_[std::size_t(parent.row())].shown;
}

int TocModel::columnCount(const QModelIndex&) const {
    return 1;
}

// Answered from the count, so a view can decide on the expand arrow without loading the group.
bool TocModel::hasChildren(const QModelIndex& parent) const {
    return rowCount(parent) > 0;
}

QVariant TocModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (index.internalId() == groupNode) {
        const TocGroup& group = groups_[index.row()];
        switch (role) {
        case Qt::DisplayRole:
        case keyRole:
            return group.text;
        case Qt::DecorationRole:
            return loaded_[std::size_t(index.row())].expanded ? openFolder_ : folder_;
        default:
            return {};
        }
    }
    const QList<TocRecord>& records = recordsOf(int(index.internalId() - 1));
    // Between reading a group and settling it, the views may still ask for rows that were counted
    // but not read; those show nothing.
    if (index.row() >= records.size())
        return {};
    const TocRecord& record = records[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return record.name;
    case keyRole:
        return record.nodeKey();
    case Qt::DecorationRole:
        return recordIcon_;
    default:
        return {};
    }
}

} // namespace pantrio
