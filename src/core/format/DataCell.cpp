/*
 * Turns typed cells into CSV or JSON bytes. The factory that makes a cell sets its kind, and the
 * kind tells append() which of the fields to read. appendCsvRow() and JsonMembers put the
 * separators between cells, and DataRowWriter builds on both to send rows to a device one by one.
 */
#include "format/DataCell.h"

#include <QIODevice>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace pantrio {

namespace {

void appendNumber(QByteArray& line, double value) {
    char digits[32];
    // Without a format, to_chars gives the shortest digits that read back the same, with a dot in
    // any locale: 0.1 is "0.1". The longest such double takes 24 characters, so the buffer is
    // large enough.
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    line.append(digits, end - digits);
}

void appendCsvText(QByteArray& line, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // Only these four characters call for quotes. The text 5" pan, deep is written "5"" pan,
    // deep".
    if (!utf8.contains(',') && !utf8.contains('"') && !utf8.contains('\n') && !utf8.contains('\r')) {
        line += utf8;
        return;
    }
    line += '"';
    line += QByteArray(utf8).replace('"', "\"\"");
    line += '"';
}

} // namespace

DataCell DataCell::number(const std::optional<double>& value) {
    DataCell cell;
    // Zero is a figure like any other; an absent value, an infinity and a NaN all leave the cell
    // as nothing.
    if (value && std::isfinite(*value)) {
        cell.kind = Kind::Number;
        cell.figure = *value;
    }
    return cell;
}

DataCell DataCell::text(const QString& text) {
    DataCell cell;
    // Null and empty differ here: in JSON a null text is null and an empty one is "". In CSV both
    // are an empty cell.
    if (!text.isNull()) {
        cell.kind = Kind::Text;
        cell.words = text;
    }
    return cell;
}

DataCell DataCell::key(qint64 key) {
    DataCell cell;
    cell.kind = Kind::Key;
    cell.id = key;
    return cell;
}

void DataCell::append(QByteArray& line, bool json) const {
    switch (kind) {
    case Kind::Nothing:
        if (json)
            line += "null";
        break;
    case Kind::Text:
        json ? appendJsonString(line, words) : appendCsvText(line, words);
        break;
    case Kind::Number:
        appendNumber(line, figure);
        break;
    case Kind::Key:
        line += QByteArray::number(id);
        break;
    }
}

void appendJsonString(QByteArray& line, const QString& text) {
    // Most texts are plain printable ASCII, which is written as it is.
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) {
            // Every character that passes is ASCII, so toLatin1() below loses nothing and gives
            // the same bytes as UTF-8.
            return c.unicode() >= 0x20 && c.unicode() < 0x7f && c != u'"' && c != u'\\';
        })) {
        line += '"';
        line += text.toLatin1();
        line += '"';
        return;
    }
    // Escaped as text first, so that a character beyond the BMP stays one pair, then encoded once.
    QString escaped;
    escaped.reserve(text.size() + 2);
    escaped += '"';
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"':
            escaped += QLatin1String("\\\"");
            break;
        case '\\':
            escaped += QLatin1String("\\\\");
            break;
        case '\n':
            escaped += QLatin1String("\\n");
            break;
        case '\r':
            escaped += QLatin1String("\\r");
            break;
        case '\t':
            escaped += QLatin1String("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                escaped += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                escaped += c;
        }
    }
    escaped += '"';
    line += escaped.toUtf8();
}

void appendCsvRow(QByteArray& line, const QList<DataCell>& cells) {
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i)
            line += ',';
        cells[i].appendCsv(line);
    }
    line += '\n';
}

JsonMembers::JsonMembers(const QStringList& names) {
    for (const QString& name : names) {
        QByteArray member;
        appendJsonString(member, name);
        names_.append(member + ": ");
    }
}

void JsonMembers::append(QByteArray& line, const QList<DataCell>& cells) const {
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i)
            line += ", ";
        // Paired by position, so there must be no more cells than names: value() past the end is
        // empty and the cell would stand without a name. With fewer cells, the last members are
        // left out.
        line += names_.value(i);
        cells[i].appendJson(line);
    }
}

DataRowWriter::DataRowWriter(QIODevice& out, bool json, const QStringList& columns)
    : out_(out)
    , json_(json)
    , members_(columns) {
    // The heading or opening bracket goes out on construction, so the device must be open for
    // writing by then, and must outlive this object.
    put(json_ ? QByteArray("[") : columns.join(',').toUtf8() + '\n');
}

void DataRowWriter::write(const QList<DataCell>& cells) {
    line_.clear();
    if (json_) {
        line_ += rows_ == 0 ? "\n  {" : ",\n  {";
        members_.append(line_, cells);
        line_ += '}';
    } else {
        appendCsvRow(line_, cells);
    }
    ++rows_;
    put(line_);
}

// Needed after the last row for the JSON to be complete; for CSV it writes nothing.
void DataRowWriter::finish() {
    if (json_)
        put("\n]\n");
}

void DataRowWriter::put(const QByteArray& bytes) {
    // A short write counts as a failure, and ok_ is never set back, so no later row can follow a
    // gap.
    if (ok_ && out_.write(bytes) != bytes.size())
        ok_ = false;
}

} // namespace pantrio
