#pragma once

namespace pantrio {

class Database;

// Writes of more than one row run inside one of these: commit() makes them stick, and leaving the
// scope without committing (an exception on the way) rolls everything back. Opened inside another, it
// is a part of that one: its commit keeps its writes for the outer one to commit or roll back, so a
// change made of several changes (a price list applied, a change tried out and undone) is one.
class Transaction {
public:
    explicit Transaction(Database& db);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    void commit();

private:
    Database& db_;
    bool nested_;
    bool open_ = true;
};

} // namespace pantrio
