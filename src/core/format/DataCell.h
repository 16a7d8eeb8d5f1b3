#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QIODevice;

namespace pantrio {

// A value as the program's data files (the cost exports) hold it: text, a number written plainly
// (a dot for decimals, the shortest digits that read back as the same double), a key, or nothing. A
// figure that is not finite is nothing: JSON has no word for it and a spreadsheet would misread it.
struct DataCell {
    enum class Kind { Nothing, Text, Number, Key };

    static DataCell number(const std::optional<double>& value);
    static DataCell text(const QString& text); // a null text is nothing
    static DataCell key(qint64 key);

    // Appended to a line of a CSV file (RFC 4180 quoting; nothing is an empty cell) or of a JSON
    // document (nothing is null).
    void appendCsv(QByteArray& line) const { append(line, false); }
    void appendJson(QByteArray& line) const { append(line, true); }

    Kind kind = Kind::Nothing;
    QString words;
    double figure = 0;
    qint64 id = 0;

private:
    void append(QByteArray& line, bool json) const;
};

// A JSON string: quoted, with its quotes, backslashes and control characters escaped.
void appendJsonString(QByteArray& line, const QString& text);

// A line of a CSV file: the cells separated by commas, and the line break.
void appendCsvRow(QByteArray& line, const QList<DataCell>& cells);

// The members of a JSON object, "name": value, in the order given (a JSON object from Qt would put
// the names in alphabetical order). The names are written out once, for the many objects of an export.
class JsonMembers {
public:
    explicit JsonMembers(const QStringList& names);
    void append(QByteArray& line, const QList<DataCell>& cells) const;

private:
    QList<QByteArray> names_; // each as it is written, quoted, with its colon
};

// Rows of cells written as they come: as CSV under a heading of the column names, or as a JSON list
// of objects with those names.
class DataRowWriter {
public:
    DataRowWriter(QIODevice& out, bool json, const QStringList& columns);
    // False once `out` stopped taking what was written; nothing more is written then.
    bool ok() const { return ok_; }
    void write(const QList<DataCell>& cells);
    // Closes the JSON list.
    void finish();

private:
    void put(const QByteArray& bytes);

    QIODevice& out_;
    bool json_;
    JsonMembers members_;
    QByteArray line_;
    qint64 rows_ = 0;
    bool ok_ = true;
};

} // namespace pantrio
