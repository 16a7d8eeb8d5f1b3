/*
 * Reads report rows from queries and finds their values by column name. The rows of one Query
 * point to a single table of names, and Reader walks two queries side by side, hanging the
 * matching children under each row. It holds one child read ahead, which is how it notices that
 * the next child belongs to a later row.
 */
#include "reports/ReportRows.h"

#include "store/Database.h"
#include "store/Statement.h"

namespace pantrio {

// A row without columns and a name that is not among them both give an invalid QVariant, not an
// error.
QVariant ReportRow::value(const QString& column) const {
    if (!columns_)
        return {};
    // The reports name their columns as the queries do; only a name in another case is lowered.
    auto found = columns_->constFind(column);
    if (found == columns_->cend())
        found = columns_->constFind(column.toLower());
    return found == columns_->cend() ? QVariant() : values_.value(*found);
}

void ReportRow::set(const QString& column, const QVariant& value) {
    // The table may be shared with other rows, so the name is added to a copy and those rows keep
    // theirs.
    auto columns = columns_ ? std::make_shared<Columns>(*columns_) : std::make_shared<Columns>();
    const QString name = column.toLower();
    if (const auto known = columns->constFind(name); known != columns->cend()) {
        values_[*known] = value;
    } else {
        // The new value's place is the count before it is appended: with three values already
        // there, it is 3.
        columns->insert(name, int(values_.size()));
        values_.append(value);
    }
    columns_ = std::move(columns);
}

} // namespace pantrio

namespace pantrio::ReportRows {

// A query whose rows share the names of its columns.
class Reader::Query {
public:
    Query(Database& db, const QString& sql)
        : statement_(db.prepare(sql)) {
        auto columns = std::make_shared<ReportRow::Columns>();
        for (int c = 0; c < statement_.columnCount(); ++c) {
            // Under its own name too, which the reports mostly use: no lowering on every lookup then.
            columns->insert(statement_.columnName(c), c);
            // Inserting replaces an equal name, so where two columns have the same name the later
            // one is found.
            columns->insert(statement_.columnName(c).toLower(), c);
        }
        columns_ = std::move(columns);
    }

    std::optional<ReportRow> next() {
        if (!statement_.step())
            return std::nullopt;
        QVariantList values;
        values.reserve(statement_.columnCount());
        for (int c = 0; c < statement_.columnCount(); ++c)
            values << statement_.value(c);
        return ReportRow(columns_, std::move(values));
    }

private:
    Statement statement_;
    std::shared_ptr<const ReportRow::Columns> columns_;
};

Reader::Reader(Database& db, const ReportSource& source)
    : rows_(std::make_unique<Query>(db, source.rows))
    , key_(source.key)
    , childReference_(source.childReference) {
    // The row query is wrapped and run once more just to be counted; children are not part of the
    // figure.
    Statement count = db.prepare(QStringLiteral("SELECT count(*) FROM (%1) AS counted").arg(source.rows));
    size_ = count.step() ? count.integer(0) : 0;
    if (!source.children.isEmpty()) {
        children_ = std::make_unique<Query>(db, source.children);
        nextChild_ = children_->next();
    }
}

Reader::~Reader() = default;

const ReportRow* Reader::next() {
    std::optional<ReportRow> row = rows_->next();
    if (!row)
        return nullptr;
    current_ = std::move(*row);
    if (children_) {
        const QVariant key = current_.value(key_);
        // Keys are compared as whole numbers, and a null key takes no children. For rows 1, 2, 3
        // and children of 1, 1, 3, row 1 takes two, row 2 finds the child of 3 waiting and takes
        // none, and row 3 takes it. No child is passed over, so both queries must follow the same
        // order.
        while (nextChild_ && !key.isNull() &&
               nextChild_->value(childReference_).toLongLong() == key.toLongLong()) {
            current_.children.append(std::move(*nextChild_));
            nextChild_ = children_->next();
        }
    }
    return &current_;
}

} // namespace pantrio::ReportRows
