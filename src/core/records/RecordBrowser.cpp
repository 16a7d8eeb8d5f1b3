/*
 * Keeps a record set in step with the filter statement and sort order held in the shared program
 * state under the table's kind. openDatabase comes first, since it creates the connection and the
 * record set that the other operations use, and openRecords then fetches the rows. Later changes
 * write the state first and call reopen, which reads both values back from there.
 */
#include "records/RecordBrowser.h"

#include "app/DataPaths.h"
#include "records/RecordRows.h"
#include "store/OptionsRecord.h"
#include "store/StoreError.h"

namespace pantrio {

RecordBrowser::RecordBrowser(ProgramState& state, const RecordTable& table, QStringList sortOrders,
                             bool remembers, OptionsFailure optionsFailure)
    : state_(state)
    , table_(table)
    , sortOrders_(std::move(sortOrders))
    , remembers_(remembers)
    , optionsFailure_(std::move(optionsFailure)) {}

void RecordBrowser::openDatabase() {
    // The record set is built on this connection, so the connection is made first. As the later
    // member, the record set is also destroyed first.
    db_.emplace(DataPaths::openKitchen(state_));
    records_.emplace(*db_, table_.keyColumn);
    OptionsRecord options(state_.optionsPath);
    state_.windowOption = options.windowOption();
    if (!state_.sortOrder.contains(table_.kind)) {
        // The sort order becomes part of a statement, so only the window's own orders are taken.
        const QString stored = remembers_ ? options.sortOrder(table_.kind) : QString();
        // An empty or unknown stored order gives the first of the list, which therefore must not
        // be empty.
        state_.sortOrder[table_.kind] = sortOrders_.contains(stored) ? stored : sortOrders_.first();
    }
    // Every opening starts from what the options say, so a filter that is not to be remembered ends
    // with the window that applied it.
    state_.filterStatement[table_.kind] =
        remembers_ ? table_.startingFilter(options.isOn(KindSwitch::RememberFilter, table_.kind),
                                           options.filter(table_.kind))
                   : table_.baseQuery();
}

bool RecordBrowser::openRecords(bool recover) {
    try {
        reopen();
        return false;
    } catch (const StoreError&) {
        // Without recovery the caller gets the error and the filter stays as it was.
        if (!recover)
            throw;
    }
    setFilter(table_.baseQuery());
    remember(QString());
    // This second attempt is outside the try: if the plain query fails too, the filter was not the
    // cause and the error goes to the caller.
    reopen();
    return true;
}

void RecordBrowser::reopen() {
    records_->open(filterStatement(), sortOrder());
}

QString RecordBrowser::filterStatement() const {
    return state_.filterStatement.value(table_.kind, table_.baseQuery());
}

QString RecordBrowser::sortOrder() const {
    return state_.sortOrder.value(table_.kind, sortOrders_.first());
}

void RecordBrowser::setFilter(const QString& statement) {
    state_.filterStatement[table_.kind] = statement;
}

// An empty statement stands for no filter. A failed write is only reported, so the filter in the
// program state still holds for this run.
void RecordBrowser::remember(const QString& statement) {
    try {
        OptionsRecord(state_.optionsPath).setFilter(table_.kind, statement);
    } catch (const StoreError& error) {
        optionsFailure_(error.text());
    }
}

RecordBrowser::FilterOutcome RecordBrowser::applyFilter(const QString& statement) {
    setFilter(statement);
    try {
        reopen();
    } catch (const StoreError&) {
        // reopen takes the statement from the state, so the base query has to be back there before
        // the rows are fetched again.
        setFilter(table_.baseQuery());
        reopen();
        return FilterOutcome::Broken;
    }
    if (records_->isEmpty()) {
        setFilter(table_.baseQuery());
        remember(QString());
        reopen();
        return FilterOutcome::NoMatches;
    }
    // Written only once the statement has run and matched something, so a later opening does not
    // start from one that failed here.
    remember(statement);
    return FilterOutcome::Applied;
}

void RecordBrowser::clearFilter() {
    setFilter(table_.baseQuery());
    remember(QString());
    reopen();
}

void RecordBrowser::setSortOrder(const QString& sortOrder) {
    // Set before the options are written, so the rows are reordered even when that write fails.
    state_.sortOrder[table_.kind] = sortOrder;
    try {
        OptionsRecord(state_.optionsPath).setSortOrder(table_.kind, sortOrder);
    } catch (const StoreError& error) {
        optionsFailure_(error.text());
    }
    reopen();
}

QList<TocGroup> RecordBrowser::tocGroups(const TocMode& mode) {
    // Worked out from the filter of the moment, so groups fetched before a filter change describe
    // the earlier rows.
    return TableOfContents(table_.table, table_.keyColumn).groups(*db_, filterStatement(), mode);
}

QList<TocRecord> RecordBrowser::tocRecords(const TocMode& mode, const TocGroup& group) {
    return TableOfContents(table_.table, table_.keyColumn).records(*db_, filterStatement(), mode, group);
}

int RecordBrowser::tocGroupOf(const TocMode& mode, const QList<TocGroup>& groups, qint64 key) {
    return TableOfContents(table_.table, table_.keyColumn).groupOf(*db_, filterStatement(), mode, groups, key);
}

QList<QPair<QString, qint64>> RecordBrowser::namesInOrder() {
    return RecordRows::namesInOrder(*db_, table_, filterStatement(), sortOrder());
}

} // namespace pantrio
