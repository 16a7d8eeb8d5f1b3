#pragma once

#include "records/TableOfContents.h"

#include <QAbstractItemModel>
#include <QIcon>

#include <functional>
#include <optional>
#include <vector>

namespace pantrio {

// The table of contents as a model: group folders, each with its records under it. A group's
// records are read only when something asks for them (the view showing the open group, or a record
// being selected), so a window over 200,000 records holds the few groups in sight, not a node per
// record. Group nodes are keyed by their text, record nodes by "ID" and the record key.
class TocModel : public QAbstractItemModel {
public:
    using Loader = std::function<QList<TocRecord>(const TocGroup&)>;
    static constexpr int keyRole = Qt::UserRole;

    TocModel(QIcon recordIcon, QObject* parent = nullptr);

    void setContents(QList<TocGroup> groups, Loader loader);
    const QList<TocGroup>& groups() const { return groups_; }
    QModelIndex groupIndex(int group) const { return index(group, 0); }
    // The node of that record in that group, reading the group first; invalid when it is not there.
    QModelIndex recordIndex(int group, qint64 key);
    void setExpanded(const QModelIndex& group, bool expanded);
    void setAllExpanded(bool expanded);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    struct Loaded {
        std::optional<QList<TocRecord>> records;
        int shown = 0; // the rows the views were told of: the group's count until it is read
        bool expanded = false;
    };

    const QList<TocRecord>& recordsOf(int group) const;
    // After a group was read with another number of records than counted (a change made meanwhile),
    // tells the views so.
    void settle(int group);

    QIcon recordIcon_;
    QIcon folder_;
    QIcon openFolder_;
    QList<TocGroup> groups_;
    Loader loader_;
    mutable std::vector<Loaded> loaded_;
    int contents_ = 0; // counts the contents set, so that a late settling knows its own
};

} // namespace pantrio
