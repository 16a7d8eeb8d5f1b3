#pragma once

#include "app/ProgramState.h"
#include "records/RecordTable.h"
#include "records/TableOfContents.h"
#include "store/Database.h"
#include "store/RecordSet.h"

#include <functional>
#include <optional>

namespace pantrio {

// The rows a record window browses and how they are chosen: its own connection, its record set, and
// the filter statement and sort order it shares with the rest of the program and remembers in the
// Options record. Everything but the widgets of filtering and sorting. Throws StoreError.
class RecordBrowser {
public:
    // Told when the Options record cannot be written; browsing goes on without remembering.
    using OptionsFailure = std::function<void(const QString& error)>;

    RecordBrowser(ProgramState& state, const RecordTable& table, QStringList sortOrders, bool remembers,
                  OptionsFailure optionsFailure);

    // Opens the connection and takes the window option, and the remembered filter and sort order
    // the first time this run (a sort order not in the window's list falls back to its first).
    void openDatabase();
    // Opens the rows. When `recover` is set, a filter that breaks the statement is forgotten and
    // every row is opened instead; the answer says whether that happened.
    bool openRecords(bool recover);
    void reopen();

    Database& database() { return *db_; }
    RecordSet& records() { return *records_; }
    const RecordSet& records() const { return *records_; }
    QString filterStatement() const;
    QString sortOrder() const;
    bool isFiltered() const { return filterStatement() != table_.baseQuery(); }

    enum class FilterOutcome { Applied, NoMatches, Broken };
    // Applies and remembers a filter statement; one that matches nothing or cannot be run leaves
    // every row and nothing remembered.
    FilterOutcome applyFilter(const QString& statement);
    void clearFilter();
    void setSortOrder(const QString& sortOrder);

    QList<TocGroup> tocGroups(const TocMode& mode);
    QList<TocRecord> tocRecords(const TocMode& mode, const TocGroup& group);
    int tocGroupOf(const TocMode& mode, const QList<TocGroup>& groups, qint64 key);
    QList<QPair<QString, qint64>> namesInOrder();

private:
    void setFilter(const QString& statement);
    void remember(const QString& statement);

    ProgramState& state_;
    const RecordTable& table_;
    const QStringList sortOrders_;
    const bool remembers_;
    OptionsFailure optionsFailure_;
    std::optional<Database> db_;
    std::optional<RecordSet> records_;
};

} // namespace pantrio
