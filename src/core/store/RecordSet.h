#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace pantrio {

class Database;

// The rows a record window browses: where it stands among the rows its statement selects, in order.
// No list of keys is held: each move asks the engine for the row next to the current one in the
// sort order (a narrow query on the sort index), so a window on 200,000 recipes opens and moves as
// quickly as one on twenty. Rows that sort alike are ordered by their key. Moves stop at the ends; an
// empty set has no current row. Throws StoreError.
class RecordSet {
public:
    RecordSet(Database& db, QString keyColumn);

    // `filterStatement` is a complete SELECT without ORDER BY; `sortOrder` its ORDER BY list, columns
    // of the statement in ascending order ("Chapter, Name").
    void open(const QString& filterStatement, const QString& sortOrder);
    // Runs the statement again, staying on the current key when it is still there.
    void requery();

    int count() const { return count_; }
    bool isEmpty() const { return count_ == 0; }
    std::optional<qint64> currentKey() const;
    // The rows either side of the current one, when there are.
    std::optional<qint64> previousKey() const;
    std::optional<qint64> nextKey() const;

    void first();
    void previous();
    void next();
    void last();
    // False (and no move) when the key is not in the set.
    bool moveTo(qint64 key);

private:
    struct Row {
        qint64 key = 0;
        QVariantList sortValues; // the values of the sort columns, then the key
    };
    enum class Side { Before, After };

    // The row next to `row` on that side.
    std::optional<Row> beside(const Row& row, Side side);
    // The first row meeting `where` going that way (from the first row for After, the last for Before).
    std::optional<Row> fetch(const QString& where, const QVariantList& values, Side side);
    void stand(std::optional<Row> row);

    Database& db_;
    QString keyColumn_;
    QString statement_;
    QStringList columns_; // the sort columns and the key
    int count_ = 0;
    std::optional<Row> current_;
    std::optional<Row> previous_;
    std::optional<Row> next_;
};

} // namespace pantrio
