#pragma once

#include <QString>
#include <stdexcept>

namespace pantrio {

// Every failure of the storage layer. The text is written to follow a fixed lead-in such as
// "Cannot open the database. ", so it never starts with one of its own.
class StoreError : public std::runtime_error {
public:
    // What the storage knows of the cause: a file it may not write, a full disk or another user of
    // the file that did not let go in time is the user's to mend, and is said as such; anything
    // else is a failure of the statement or the data.
    enum class Cause { Failure, ReadOnly, DiskFull, Busy };

    explicit StoreError(const QString& text, Cause cause = Cause::Failure)
        : std::runtime_error(text.toStdString())
        , text_(text)
        , cause_(cause) {}
    const QString& text() const { return text_; }
    Cause cause() const { return cause_; }
    // The text when the cause is known, otherwise the caller's own message for a failure of its kind.
    QString reasonOr(const QString& usual) const { return cause_ == Cause::Failure ? usual : text_; }

private:
    QString text_;
    Cause cause_;
};

} // namespace pantrio
