#include "store/RecordSet.h"

#include "store/Database.h"
#include "store/Statement.h"

namespace pantrio {

RecordSet::RecordSet(Database& db, QString keyColumn)
    : db_(db)
    , keyColumn_(std::move(keyColumn)) {}

void RecordSet::open(const QString& filterStatement, const QString& sortOrder) {
    // The filter's own columns stay visible to the ORDER BY, and only the key leaves the engine.
    statement_ =
        QStringLiteral("SELECT %1 FROM (%2) ORDER BY %3").arg(keyColumn_, filterStatement, sortOrder);
    keys_.clear();
    position_ = -1;
    requery();
    first();
}

void RecordSet::requery() {
    const std::optional<qint64> current = currentKey();
    Statement rows = db_.prepare(statement_);
    QList<qint64> keys;
    while (rows.step())
        keys.append(rows.integer(0));
    keys_ = std::move(keys);
    position_ = keys_.isEmpty() ? -1 : 0;
    if (current)
        moveTo(*current);
}

std::optional<qint64> RecordSet::currentKey() const {
    if (position_ < 0 || position_ >= keys_.size())
        return std::nullopt;
    return keys_[position_];
}

void RecordSet::first() {
    position_ = keys_.isEmpty() ? -1 : 0;
}

void RecordSet::previous() {
    if (position_ > 0)
        --position_;
}

void RecordSet::next() {
    if (position_ >= 0 && position_ + 1 < keys_.size())
        ++position_;
}

void RecordSet::last() {
    position_ = int(keys_.size()) - 1;
}

bool RecordSet::moveTo(qint64 key) {
    const qsizetype found = keys_.indexOf(key);
    if (found < 0)
        return false;
    position_ = int(found);
    return true;
}

} // namespace pantrio
