#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace pantrio {

class Database;

// The rows a record window browses: the keys its statement selects, in order, and the current one.
// Only keys are held; the current row is read by key, so 20,000 recipes cost one narrow query.
// Moves stop at the ends; an empty set has no current row. Throws StoreError.
class RecordSet {
public:
    // `filterStatement` is a complete SELECT without ORDER BY; `sortOrder` its ORDER BY list.
    RecordSet(Database& db, QString keyColumn);

    void open(const QString& filterStatement, const QString& sortOrder);
    // Runs the statement again, staying on the current key when it is still there.
    void requery();

    int count() const { return int(keys_.size()); }
    bool isEmpty() const { return keys_.isEmpty(); }
    int position() const { return position_; }
    std::optional<qint64> currentKey() const;
    const QList<qint64>& keys() const { return keys_; }

    void first();
    void previous();
    void next();
    void last();
    // False (and no move) when the key is not in the set.
    bool moveTo(qint64 key);

private:
    Database& db_;
    QString keyColumn_;
    QString statement_;
    QList<qint64> keys_;
    int position_ = -1;
};

} // namespace pantrio
