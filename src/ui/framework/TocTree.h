#pragma once

#include "framework/TocModel.h"

#include <QTreeView>

namespace pantrio {

// The table of contents of a record window: group folders with the records under them, read as they
// come into sight. Group nodes are keyed by their text, record nodes by "ID" and the record key. It
// remembers the last node clicked; a double-click or Enter on a record asks for it to be shown, and
// the Right arrow asks the same while staying on the index.
class TocTree : public QTreeView {
    Q_OBJECT
public:
    // Which group holds a record; -1 for none.
    using Locator = std::function<int(qint64 key)>;

    explicit TocTree(QIcon recordIcon, QWidget* parent = nullptr);

    void showContents(QList<TocGroup> groups, TocModel::Loader loader, Locator locator);
    void expandEverything();
    // Selects the node with that key; false when there is none.
    bool selectKey(const QString& key);
    QString currentKey() const;
    // Until a node is clicked this is 1, as for a letter group, so that opening does nothing.
    int lastClickedKeyLength() const { return lastKeyLength_; }
    qint64 lastClickedRecord() const { return lastRecord_; }
    TocModel* contents() const { return model_; }

Q_SIGNALS:
    void recordRequested(qint64 key, bool stayOnIndex);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void remember(const QModelIndex& index);
    void open(bool stayOnIndex);

    TocModel* model_ = nullptr;
    Locator locator_;
    int lastKeyLength_ = 1;
    qint64 lastRecord_ = 0;
};

} // namespace pantrio
