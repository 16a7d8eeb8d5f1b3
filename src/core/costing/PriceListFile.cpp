#include "costing/PriceListFile.h"

#include "format/NumberText.h"
#include "store/AtomicFile.h"
#include "store/StoreError.h"

#include <QByteArray>
#include <QStringDecoder>

#include <utility>

#include <csv.h>

namespace pantrio::PriceListFile {

namespace {

// What the parser hands over field by field and row by row.
struct Collector {
    QStringList fields;
    QStringList header;
    // What a row is taken by once the header is read; none while the sheet is only checked.
    const std::function<void(const QStringList&, int)>* take = nullptr;
    qsizetype rows = 0;
    int line = 1;   // where the row being read started
    int breaks = 0; // line breaks seen inside the row's quoted fields
    bool latin1 = false;

    QString text(const char* bytes, size_t size) const {
        const QByteArray raw(bytes, qsizetype(size));
        return latin1 ? QString::fromLatin1(raw) : QString::fromUtf8(raw);
    }
};

void takeField(void* bytes, size_t size, void* data) {
    auto* c = static_cast<Collector*>(data);
    const QString field = bytes ? c->text(static_cast<const char*>(bytes), size) : QString();
    // Counted before trimming, which would drop the breaks at a field's edges.
    c->breaks += int(field.count(u'\n'));
    c->fields.append(field.trimmed());
}

// Every line ending ends a row (an empty one for the second half of a CR LF or a blank line), so
// that the lines can be counted.
void endRow(int ending, void* data) {
    auto* c = static_cast<Collector*>(data);
    const bool blank = c->fields.isEmpty() || (c->fields.size() == 1 && c->fields.first().isEmpty());
    if (!blank) {
        if (c->header.isEmpty()) {
            c->header = c->fields;
        } else {
            ++c->rows;
            if (c->take)
                (*c->take)(c->fields, c->line);
        }
    }
    if (ending != '\r')
        c->line += 1;
    c->line += c->breaks;
    c->breaks = 0;
    c->fields.clear();
}

// Runs the parser over the whole text; false when it is no sheet, the reason then in `error`.
bool parse(const QByteArray& bytes, char delimiter, Collector& collected, int& error) {
    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL) != 0) {
        error = CSV_ENOMEM;
        return false;
    }
    csv_set_delim(&parser, static_cast<unsigned char>(delimiter));
    const size_t parsed =
        csv_parse(&parser, bytes.constData(), size_t(bytes.size()), takeField, endRow, &collected);
    const bool broken =
        parsed != size_t(bytes.size()) || csv_fini(&parser, takeField, endRow, &collected) != 0;
    error = csv_error(&parser);
    csv_free(&parser);
    return !broken;
}

} // namespace

char delimiterOf(const QByteArray& headerLine) {
    int commas = 0, semicolons = 0, tabs = 0;
    bool quoted = false;
    for (char c : headerLine) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == ',')
            ++commas;
        else if (!quoted && c == ';')
            ++semicolons;
        else if (!quoted && c == '\t')
            ++tabs;
    }
    // On a tie the comma beats both others, and the semicolon beats the tab.
    if (semicolons > commas && semicolons >= tabs)
        return ';';
    return tabs > commas ? '\t' : ',';
}

QString nameOf(Sheet sheet) {
    switch (sheet) {
    case Sheet::PriceList:
        return QStringLiteral("price list");
    case Sheet::Sales:
        return QStringLiteral("sales sheet");
    case Sheet::Count:
        return QStringLiteral("count sheet");
    case Sheet::Purchases:
        return QStringLiteral("purchase sheet");
    case Sheet::ItemFacts:
        return QStringLiteral("item facts sheet");
    }
    return QStringLiteral("sheet");
}

PriceListTable readFile(const QString& path, Sheet sheet) {
    return read(readWholeFile(path, largestSheet), sheet);
}

PriceListTable read(const QByteArray& file, Sheet sheet, std::optional<char> delimiter) {
    const QString name = nameOf(sheet);
    QByteArray bytes = file;
    // UTF-16 in either byte order becomes UTF-8, which the parser splits.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                          : QStringDecoder::Utf16BE);
        const QString text = utf16.decode(QByteArrayView(bytes).sliced(2));
        if (utf16.hasError())
            throw StoreError(QStringLiteral("The %1 cannot be read: its UTF-16 text is broken").arg(name));
        bytes = text.toUtf8();
    }
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    PriceListTable table;
    table.delimiter = delimiter ? *delimiter : delimiterOf(bytes.left(bytes.indexOf('\n')));

    Collector collected;
    // Decoded piece by piece only to learn whether the text is UTF-8: the whole would be twice the
    // file again.
    QStringDecoder utf8(QStringDecoder::Utf8);
    constexpr qsizetype piece = 1 << 16;
    for (qsizetype at = 0; at < bytes.size() && !utf8.hasError(); at += piece) {
        // Decoded once it is taken as text.
        const QString part =
            utf8.decode(QByteArrayView(bytes).sliced(at, std::min(piece, bytes.size() - at)));
        Q_UNUSED(part);
    }
    collected.latin1 = utf8.hasError();

    int error = 0;
    const bool broken = !parse(bytes, table.delimiter, collected, error);
    if (broken) {
        const QString reason =
            error == CSV_EPARSE
                ? QStringLiteral("a quoted field is not closed, or a quote stands inside a field")
                : QString::fromLatin1(csv_strerror(error));
        throw StoreError(
            QStringLiteral("The %1 cannot be read: line %2: %3").arg(name).arg(collected.line).arg(reason));
    }
    if (collected.header.isEmpty())
        throw StoreError(
            QStringLiteral("The %1 is empty: it needs a header row naming its columns").arg(name));
    table.header = std::move(collected.header);
    table.text_ = std::move(bytes);
    table.latin1_ = collected.latin1;
    table.rowCount_ = collected.rows;
    return table;
}

QString usableRows(qsizetype usable, qsizetype rows) {
    return QStringLiteral("%1 of %2 can be used")
        .arg(usable)
        .arg(NumberText::counted(double(rows), "row", "rows"));
}

} // namespace pantrio::PriceListFile

namespace pantrio {

void PriceListTable::forEachRow(const std::function<void(const QStringList& row, int line)>& take) const {
    PriceListFile::Collector collected;
    collected.latin1 = latin1_;
    collected.take = &take;
    int error = 0;
    // Read whole once already: it parses as it did.
    PriceListFile::parse(text_, delimiter, collected, error);
}

} // namespace pantrio
