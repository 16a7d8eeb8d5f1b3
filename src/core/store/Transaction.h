#pragma once

namespace pantrio {

class Database;

// Writes of more than one row run inside one of these: commit() makes them stick, and leaving the
// scope without committing (an exception on the way) rolls everything back.
class Transaction {
public:
    explicit Transaction(Database& db);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    void commit();

private:
    Database& db_;
    bool open_ = true;
};

} // namespace pantrio
