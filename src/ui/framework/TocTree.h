#pragma once

#include "records/TableOfContents.h"

#include <QIcon>
#include <QTreeWidget>

namespace pantrio {

// The table of contents of a record window: group folders with the records under them. Group nodes
// are keyed by their text, record nodes by "ID" and the record key. It remembers the last node
// clicked; a double-click or Enter on a record asks for it to be shown, and the Right arrow asks the
// same while staying on the index.
class TocTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit TocTree(QIcon recordIcon, QWidget* parent = nullptr);

    void showContents(const QList<TocGroup>& groups);
    // Selects the node with that key; false when there is none.
    bool selectKey(const QString& key);
    QString currentKey() const;
    // Until a node is clicked this is 1, as for a letter group, so that opening does nothing.
    int lastClickedKeyLength() const { return lastKeyLength_; }
    qint64 lastClickedRecord() const { return lastRecord_; }

    static constexpr int keyRole = Qt::UserRole;

Q_SIGNALS:
    void recordRequested(qint64 key, bool stayOnIndex);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void remember(QTreeWidgetItem* item);
    void open(bool stayOnIndex);

    QIcon recordIcon_;
    QIcon folder_;
    QIcon openFolder_;
    int lastKeyLength_ = 1;
    qint64 lastRecord_ = 0;
};

} // namespace pantrio
