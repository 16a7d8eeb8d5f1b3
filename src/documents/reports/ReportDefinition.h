#pragma once

#include <QDateTime>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

namespace pantrio {

// A report as data: bands of items at positions in twips (1440 to the inch), laid out over rows.

enum class ValueFormat {
    Plain,   // as stored: text, or a number with all its digits
    Money,   // "$"#,##0.00
    Percent, // 0.00%: a fraction shown times 100
};

// Over the rows a footer closes (all rows, a group's rows or one record's children); Nulls are
// skipped, and no value at all gives an empty field.
enum class Aggregate { None, Sum, Avg, Max };

struct TextStyle {
    double points = 10;
    bool bold = false;
    bool italic = false;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct ReportItem {
    enum class Kind {
        Label, // fixed text; in page headers and footers "%p" and "%P" stand for the page number and
               // the page count, "%d" for the date and time the report was printed
        Field, // the value of a row's column, formatted
        Rule,  // a line along the top of its rectangle
        Box,   // an empty ruled box to write in
    };
    Kind kind = Kind::Label;
    QRect at; // within its band
    QString text;
    ValueFormat format = ValueFormat::Plain;
    Aggregate aggregate = Aggregate::None;
    // A field whose text takes as many lines as it needs, pushing what lies below it down, and
    // which may continue on the next page.
    bool grows = false;
    // Printed only when the report has more than one page ("Page 1 of 1" tells nothing).
    bool whenSeveralPages = false;
    // A code kept as text (a PLU, a vintage) that prints whole like a figure, never cut short.
    bool whole = false;
    // In a band repeated on a page that continues it (Band::repeats), the text is marked so.
    bool marksContinued = false;
    Qt::Alignment align = Qt::AlignLeft;
    TextStyle style;
    // Printed after a field's value when it has one: "% yield" makes 80 read "80% yield".
    QString suffix;
};

struct Band {
    int height = 0;
    QList<ReportItem> items;
    // A group header printed again at the top of every page its group continues on, its marked
    // items followed by " (continued)": a page of columns must say whose they are.
    bool repeats = false;
    // Never left alone at the foot of a page: it goes to the next page with the first band after it.
    bool keepsWithNext = false;
    bool isEmpty() const { return items.isEmpty(); }
};

struct ReportDefinition {
    QString caption; // the preview window's title
    QString fontFamily = QStringLiteral("Arial");
    QSize page{12240, 15840}; // US Letter, portrait
    int margin = 720;

    Band pageHeader;
    Band groupHeader; // before each run of rows with the same `groupField`
    Band detail;
    Band childHeader; // before a row's children, even when it has none
    Band childDetail;
    Band childFooter;
    Band groupFooter;
    Band reportFooter;
    Band pageFooter;
    QString groupField;
    bool pagePerRow = false; // every row begins a page (a binder of recipes)
    // When it was printed, which every page footer tells: a count sheet or an order list without its
    // date is a trap.
    QDateTime printed = QDateTime::currentDateTime();
};

// Shorthands for declaring reports.
namespace ReportItems {

ReportItem label(const QString& text, int left, int top, int width, TextStyle style = {},
                 Qt::Alignment align = Qt::AlignLeft);
ReportItem field(const QString& name, int left, int top, int width, ValueFormat format = ValueFormat::Plain,
                 Qt::Alignment align = Qt::AlignLeft);
ReportItem memo(const QString& name, int left, int top, int width);
ReportItem total(Aggregate aggregate, const QString& name, int left, int top, int width, ValueFormat format);
ReportItem rule(int left, int top, int width);
ReportItem box(int left, int top, int width, int height);

} // namespace ReportItems
} // namespace pantrio

namespace pantrio::ReportItems {

// A column's caption: by default as wide as the gap to the next one, from its left edge.
struct Caption {
    QString text;
    int left = 0;
    int width = 0;
    Qt::Alignment align = Qt::AlignLeft; // right over figures
};

// A page header: the report's title, then its column captions between rules.
Band titledColumns(const QString& title, const QList<Caption>& captions, TextStyle captionStyle = {10, true});
// A page footer with the date and time of printing at the left, and the page number and count at
// the right: "%p", "of" and "%P" side by side, or one text after `lead` ("Page 2 of 5") when there is
// one; `whenSeveralPages` leaves the numbers off a report of one page.
Band pageNumbers(const QString& lead = {}, bool whenSeveralPages = false);

} // namespace pantrio::ReportItems
