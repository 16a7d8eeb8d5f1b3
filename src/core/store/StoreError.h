#pragma once

#include <QString>
#include <stdexcept>

namespace pantrio {

// Every failure of the storage layer. The text is written to follow a fixed lead-in such as
// "Cannot open the database. ", so it never starts with one of its own.
class StoreError : public std::runtime_error {
public:
    explicit StoreError(const QString& text)
        : std::runtime_error(text.toStdString())
        , text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

} // namespace pantrio
