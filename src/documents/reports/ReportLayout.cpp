#include "reports/ReportLayout.h"

#include "format/DateText.h"
#include "format/Money.h"
#include "format/NumberText.h"
#include "reports/ReportFonts.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <list>
#include <map>

namespace pantrio::ReportLayout {

namespace {

std::optional<double> figureOf(const QVariant& value) {
    if (value.isNull())
        return std::nullopt;
    std::optional<double> figure;
    if (value.typeId() == QMetaType::QString) {
        figure = Money::parse(value.toString());
    } else {
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (ok)
            figure = d;
    }
    if (figure && !std::isfinite(*figure))
        return std::nullopt;
    return figure;
}

// Measures and breaks text as the painter will draw it. Reports repeat their labels and many values
// on every row, so each text is measured once per style.
class TextMeasure {
public:
    explicit TextMeasure(QString family)
        : family_(std::move(family)) {}

    double lineHeight(const TextStyle& style) { return styled(style).metrics.lineSpacing(); }

    double width(const QString& text, const TextStyle& style) {
        Styled& s = styled(style);
        const auto known = s.widths.constFind(text);
        if (known != s.widths.constEnd())
            return *known;
        // The labels and repeated values stay known; 60,000 names printed once each would not.
        if (s.widths.size() >= 4096)
            s.widths.clear();
        return *s.widths.insert(text, s.metrics.horizontalAdvance(text));
    }

    QString fitted(const QString& text, const TextStyle& style, double room) {
        QString line = text;
        line.replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('\r'));
        if (width(line, style) <= room)
            return line;
        return styled(style).metrics.elidedText(line, Qt::ElideRight, room);
    }

    // The lines of a text broken at word boundaries to a width; a blank line stays a line.
    QStringList wrapped(const QString& text, const TextStyle& style, double room) {
        QStringList lines;
        if (text.isEmpty())
            return lines;
        QString plain = text;
        plain.remove(QLatin1Char('\r'));
        for (const QString& paragraph : plain.split(QLatin1Char('\n'))) {
            if (paragraph.isEmpty() || width(paragraph, style) <= room) {
                lines << paragraph;
                continue;
            }
            QTextLayout layout(paragraph, styled(style).font);
            QTextOption option;
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(room);
                lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
            }
            layout.endLayout();
        }
        return lines;
    }

private:
    struct Styled {
        TextStyle style;
        QFont font;
        QFontMetricsF metrics;
        QHash<QString, double> widths;
    };

    Styled& styled(const TextStyle& style) {
        for (Styled& known : styles_)
            if (known.style == style)
                return known;
        const QFont font = reportFont(family_, style);
        styles_.push_back({style, font, QFontMetricsF(font), {}});
        return styles_.back();
    }

    QString family_;
    std::list<Styled> styles_;
};

// The running figures of the columns a footer sums, averages or takes the largest of, over the rows
// it closes: a report of 60,000 rows keeps three numbers a column, not its rows. Nulls are skipped.
class Tally {
public:
    explicit Tally(const Band& footer) {
        for (const ReportItem& item : footer.items)
            if (item.aggregate != Aggregate::None)
                columns_.insert(item.text, {});
    }

    void add(const ReportRow& row) {
        for (auto column = columns_.begin(); column != columns_.end(); ++column)
            if (const std::optional<double> figure = figureOf(row.value(column.key()))) {
                Figures& f = *column;
                f.sum += *figure;
                f.max = f.max ? std::max(*f.max, *figure) : *figure;
                ++f.count;
            }
    }

    void clear() {
        for (Figures& figures : columns_)
            figures = {};
    }

    QVariant value(Aggregate aggregate, const QString& column) const {
        const Figures figures = columns_.value(column);
        if (figures.count == 0)
            return {};
        switch (aggregate) {
        case Aggregate::Sum:
            return figures.sum;
        case Aggregate::Avg:
            return figures.sum / figures.count;
        case Aggregate::Max:
            return *figures.max;
        case Aggregate::None:
            break;
        }
        return {};
    }

private:
    struct Figures {
        double sum = 0;
        std::optional<double> max;
        int count = 0;
    };
    QHash<QString, Figures> columns_;
};

// The row a band's fields read, and the figures its aggregates read.
struct Scope {
    const ReportRow* row = nullptr;
    const Tally* tally = nullptr;
};

// A band made concrete for one row: its pieces in strips that share a top, which a page break
// never separates.
struct Strip {
    double top = 0;
    double height = 0;
    QList<PlacedText> texts;
    QList<PlacedShape> shapes;
    QList<qsizetype> figures; // which of the texts are figures, to be printed whole
};

struct Block {
    QList<Strip> strips;
    double height = 0;
    bool grows = false;
};

// Places bands on pages one after the other and hands each page on as soon as it is full: with
// the page count known beforehand, headers and footers and all; without it, to be finished by
// number() once every page is laid out.
class Layouter {
public:
    using PageDone = std::function<void(ReportPage&&)>;

    Layouter(const ReportDefinition& report, std::optional<qsizetype> pageCount, PageDone done)
        : report_(report)
        , pageCount_(pageCount)
        , done_(std::move(done))
        , measure_(report.fontFamily)
        , bodyTop_(report.margin + report.pageHeader.height)
        , bodyBottom_(report.page.height() - report.margin - report.pageFooter.height) {}

    // Page headers and footers read their fields from the first row.
    void setFirstRow(const ReportRow& row) { firstRow_ = row; }

    void add(const Band& band, const Scope& scope) {
        if (band.isEmpty() && band.height == 0)
            return;
        place(instantiate(band, scope, {}));
        if (band.repeats)
            repeated_ = Repeated{&band, *scope.row};
    }

    // The group a repeated header heads has ended.
    void endRepeat() { repeated_.reset(); }

    // A heading keeps room for what it heads, or goes to the next page with it.
    void keepRoomFor(double height) {
        if (page_ && cursor_ > bodyTop_ && cursor_ + height > bodyBottom_)
            newPage();
    }

    void breakPage() {
        if (cursor_ > bodyTop_)
            newPage();
    }

    // Hands on the last page; how many there were.
    qsizetype finish() {
        if (!page_)
            newPage();
        pageDone();
        return pagesDone_;
    }

    // The page header and footer of a page laid out before the page count was known.
    void number(ReportPage& page, qsizetype number, qsizetype count) {
        const Scope first{firstRow_ ? &*firstRow_ : nullptr, nullptr};
        const PageNumbers numbers{QString::number(number), QString::number(count)};
        put(page, instantiate(report_.pageHeader, first, numbers), report_.margin);
        put(page, instantiate(report_.pageFooter, first, numbers),
            report_.page.height() - report_.margin - report_.pageFooter.height);
    }

private:
    struct PageNumbers {
        QString number;
        QString count;
    };

    // "12/14/2026 5:04 PM", in the form dates are shown everywhere.
    QString printedText() const {
        return DateText::toDisplay(report_.printed.date()) + u' ' +
               report_.printed.time().toString(QStringLiteral("h:mm AP"));
    }

    QString labelText(const ReportItem& item, const PageNumbers& numbers) {
        QString text = item.text;
        if (!numbers.number.isNull())
            text.replace(QLatin1String("%p"), numbers.number)
                .replace(QLatin1String("%P"), numbers.count)
                .replace(QLatin1String("%d"), printedText());
        return text;
    }

    QVariant valueOf(const ReportItem& item, const Scope& scope) {
        if (item.aggregate == Aggregate::None)
            return scope.row ? scope.row->value(item.text) : QVariant();
        return scope.tally ? scope.tally->value(item.aggregate, item.text) : QVariant();
    }

    Block instantiate(const Band& band, const Scope& scope, const PageNumbers& numbers,
                      bool continued = false) {
        QList<const ReportItem*> items;
        for (const ReportItem& item : band.items)
            if (!(item.whenSeveralPages && numbers.count == QLatin1String("1")))
                items << &item;
        std::stable_sort(items.begin(), items.end(),
                         [](const ReportItem* a, const ReportItem* b) { return a->at.top() < b->at.top(); });
        // Items that begin below a grown memo move down by its growth; items side by side move
        // by the most any of them grew.
        std::map<double, Strip> strips;
        const auto stripAt = [&strips](double top) -> Strip& {
            Strip& strip = strips[top];
            strip.top = top;
            return strip;
        };
        Block block;
        double shift = 0;
        double rowGrowth = 0;
        int rowTop = items.isEmpty() ? 0 : items.first()->at.top();
        for (const ReportItem* item : items) {
            if (item->at.top() != rowTop) {
                shift += rowGrowth;
                rowGrowth = 0;
                rowTop = item->at.top();
            }
            const double top = item->at.top() + shift;
            // Positions run from the margins.
            QRectF rect(item->at);
            rect.moveTop(top);
            rect.translate(report_.margin, 0);
            switch (item->kind) {
            case ReportItem::Kind::Rule:
            case ReportItem::Kind::Box: {
                Strip& strip = stripAt(top);
                strip.shapes.append({item->kind == ReportItem::Kind::Box, rect});
                strip.height = std::max(strip.height, rect.height());
                break;
            }
            case ReportItem::Kind::Label:
            case ReportItem::Kind::Field: {
                const bool field = item->kind == ReportItem::Kind::Field;
                const QVariant value = field ? valueOf(*item, scope) : QVariant();
                const QString formatted = field ? format(value, item->format) : labelText(*item, numbers);
                const QString text =
                    formatted + (formatted.isEmpty() ? QString() : item->suffix) +
                    (continued && item->marksContinued ? QStringLiteral(" (continued)") : QString());
                if (!item->grows) {
                    Strip& strip = stripAt(top);
                    if (field && isFigure(*item, value)) {
                        strip.figures << strip.texts.size();
                        strip.texts.append(
                            {rect, text, item->style, item->align, measure_.width(text, item->style)});
                    } else {
                        const QString shown = measure_.fitted(text, item->style, rect.width());
                        strip.texts.append(
                            {rect, shown, item->style, item->align, measure_.width(shown, item->style)});
                    }
                    strip.height = std::max(strip.height, rect.height());
                    break;
                }
                const double lineHeight = measure_.lineHeight(item->style);
                const QStringList lines = measure_.wrapped(text, item->style, rect.width());
                for (qsizetype i = 0; i < lines.size(); ++i) {
                    const double lineTop = top + i * lineHeight;
                    Strip& strip = stripAt(lineTop);
                    // A wrapped line lies within its room by its making; measuring it again would cost
                    // as much as the wrapping.
                    strip.texts.append({QRectF(rect.left(), lineTop, rect.width(), lineHeight), lines[i],
                                        item->style, item->align, rect.width()});
                    strip.height = std::max(strip.height, lineHeight);
                }
                rowGrowth = std::max(rowGrowth, lines.size() * lineHeight - item->at.height());
                block.grows = true;
                break;
            }
            }
        }
        shift += rowGrowth;
        block.height = band.height + shift;
        for (auto& [top, strip] : strips) {
            settleFigures(strip);
            block.strips.append(std::move(strip));
        }
        return block;
    }

    // Numbers are figures whatever their format, and so are the codes a report keeps whole.
    static bool isFigure(const ReportItem& item, const QVariant& value) {
        if (item.format != ValueFormat::Plain || item.whole)
            return true;
        const int type = value.typeId();
        return type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong;
    }

    // A figure cut short would misinform. One wider than its room takes the room beside it, towards
    // the side it is not aligned to, up to the ink of its neighbour; where even that is too little it
    // prints smaller. So it is never cut, and never prints over the next column.
    void settleFigures(Strip& strip) {
        constexpr double gap = 60;       // twips kept clear between a figure and its neighbour
        constexpr double smallest = 6.0; // points
        const double pageLeft = report_.margin;
        const double pageRight = report_.page.width() - report_.margin;
        for (qsizetype f : strip.figures) {
            PlacedText& figure = strip.texts[f];
            if (figure.width <= figure.rect.width())
                continue;
            const bool leftward = (figure.align & Qt::AlignRight) != 0;
            double limit = leftward ? pageLeft : pageRight;
            for (qsizetype i = 0; i < strip.texts.size(); ++i) {
                if (i == f || strip.texts[i].text.isEmpty())
                    continue;
                const auto [left, right] = strip.texts[i].inked();
                if (leftward && right <= figure.rect.right())
                    limit = std::max(limit, right + gap);
                else if (!leftward && left >= figure.rect.left())
                    limit = std::min(limit, left - gap);
            }
            const double room = leftward ? figure.rect.right() - limit : limit - figure.rect.left();
            if (figure.width > room && room > 0) {
                figure.style.points = std::max(smallest, figure.style.points * room / figure.width);
                figure.width = measure_.width(figure.text, figure.style);
            }
            if (figure.width > figure.rect.width()) {
                if (leftward)
                    figure.rect.setLeft(figure.rect.right() - figure.width);
                else
                    figure.rect.setWidth(figure.width);
            }
        }
    }

    void newPage() {
        if (page_)
            pageDone();
        page_ = ReportPage();
        cursor_ = bodyTop_;
        if (repeated_) {
            // Made only for the pages that need it: most groups end on the page they began on.
            const Block header = instantiate(*repeated_->band, {&repeated_->row, nullptr}, {}, true);
            for (const Strip& strip : header.strips)
                putStrip(*page_, strip, cursor_);
            cursor_ += header.height;
        }
    }

    void pageDone() {
        ++pagesDone_;
        if (pageCount_)
            number(*page_, pagesDone_, *pageCount_);
        done_(std::move(*page_));
        page_.reset();
    }

    void place(const Block& block) {
        if (!page_)
            newPage();
        // A band that does not grow stays whole when it can.
        if (!block.grows && cursor_ + block.height > bodyBottom_ && cursor_ > bodyTop_)
            newPage();
        double origin = cursor_;
        for (const Strip& strip : block.strips) {
            if (origin + strip.top + strip.height > bodyBottom_ && origin + strip.top > bodyTop_) {
                newPage();
                origin = cursor_ - strip.top;
            }
            putStrip(*page_, strip, origin);
        }
        cursor_ = std::max(cursor_, origin + block.height);
    }

    static void putStrip(ReportPage& page, const Strip& strip, double origin) {
        for (PlacedText text : strip.texts) {
            text.rect.translate(0, origin);
            page.texts.append(std::move(text));
        }
        for (PlacedShape shape : strip.shapes) {
            shape.rect.translate(0, origin);
            page.shapes.append(shape);
        }
    }

    static void put(ReportPage& page, const Block& block, double origin) {
        for (const Strip& strip : block.strips)
            putStrip(page, strip, origin);
    }

    const ReportDefinition& report_;
    std::optional<qsizetype> pageCount_;
    PageDone done_;
    std::optional<ReportRow> firstRow_;
    TextMeasure measure_;
    double bodyTop_;
    double bodyBottom_;
    double cursor_ = 0;
    std::optional<ReportPage> page_;
    qsizetype pagesDone_ = 0;
    // The header of the group running now, when it repeats on the pages the group continues on.
    struct Repeated {
        const Band* band;
        ReportRow row;
    };
    std::optional<Repeated> repeated_;
};

// Lays out every row a source gives, in order. False when `progress` stops it.
bool layRows(const ReportDefinition& report, RowSource& rows, Layouter& layouter, const Progress& progress) {
    const bool grouped = !report.groupField.isEmpty();
    const bool hasChildren = !report.childHeader.isEmpty() || !report.childDetail.isEmpty();
    Tally all(report.reportFooter);
    Tally group(report.groupFooter);
    // The last row of the group running now, which its footer reads.
    std::optional<ReportRow> last;
    const auto closeGroup = [&] {
        layouter.add(report.groupFooter, {&*last, &group});
        layouter.endRepeat();
        group.clear();
    };
    qsizetype done = 0;
    while (const ReportRow* row = rows.next()) {
        if (progress && done % 50 == 0 && !progress(done, rows.size()))
            return false;
        if (done++ == 0)
            layouter.setFirstRow(*row);
        const bool groupStarts =
            grouped && (!last || last->value(report.groupField) != row->value(report.groupField));
        if (groupStarts && last)
            closeGroup();
        if (report.pagePerRow)
            layouter.breakPage();
        if (groupStarts) {
            layouter.keepRoomFor(report.groupHeader.height + report.detail.height);
            layouter.add(report.groupHeader, {row, nullptr});
        }
        layouter.add(report.detail, {row, nullptr});
        if (hasChildren) {
            if (report.childHeader.keepsWithNext)
                layouter.keepRoomFor(report.childHeader.height + (row->children.isEmpty()
                                                                      ? report.childFooter.height
                                                                      : report.childDetail.height));
            layouter.add(report.childHeader, {row, nullptr});
            Tally children(report.childFooter);
            for (const ReportRow& child : row->children) {
                layouter.add(report.childDetail, {&child, nullptr});
                children.add(child);
            }
            layouter.add(report.childFooter, {row, &children});
        }
        all.add(*row);
        group.add(*row);
        if (grouped)
            last = *row;
    }
    if (grouped && last)
        closeGroup();
    layouter.add(report.reportFooter, {nullptr, &all});
    return !progress || progress(done, done);
}

} // namespace

QString format(const QVariant& value, ValueFormat format) {
    if (format == ValueFormat::Plain) {
        if (value.typeId() == QMetaType::Double) {
            const double d = value.toDouble();
            return std::isfinite(d) ? NumberText::plain(d) : QString();
        }
        return value.toString();
    }
    const std::optional<double> figure = figureOf(value);
    if (!figure)
        return value.typeId() == QMetaType::QString && !value.toString().isEmpty() ? value.toString()
                                                                                   : QString();
    static const QLocale grouped(QLocale::English, QLocale::UnitedStates);
    if (format == ValueFormat::Percent)
        return QLocale::c().toString(*figure * 100, 'f', 2) + QLatin1Char('%');
    const QString amount = grouped.toString(std::abs(Money::cents(*figure)), 'f', 2);
    return (*figure < 0 && amount != QLatin1String("0.00") ? QLatin1String("-$") : QLatin1String("$")) +
           amount;
}

std::optional<PageModel> layOut(const ReportDefinition& report, RowSource& rows, const Progress& progress) {
    QList<ReportPage> pages;
    Layouter layouter(report, std::nullopt, [&pages](ReportPage&& page) { pages.append(std::move(page)); });
    if (!layRows(report, rows, layouter, progress))
        return std::nullopt;
    layouter.finish();
    for (qsizetype i = 0; i < pages.size(); ++i)
        layouter.number(pages[i], i + 1, pages.size());
    return PageModel{report.caption, report.fontFamily, QSizeF(report.page), pages};
}

std::optional<PageModel> layOut(const ReportDefinition& report, const QList<ReportRow>& rows,
                                const Progress& progress) {
    RowList list(rows);
    return layOut(report, list, progress);
}

std::optional<qsizetype> countPages(const ReportDefinition& report, RowSource& rows,
                                    const Progress& progress) {
    Layouter layouter(report, std::nullopt, [](ReportPage&&) {});
    if (!layRows(report, rows, layouter, progress))
        return std::nullopt;
    return layouter.finish();
}

bool layOutPages(const ReportDefinition& report, RowSource& rows, qsizetype pageCount, const PageSink& done,
                 const Progress& progress) {
    Layouter layouter(report, pageCount, [&done](ReportPage&& page) { done(page); });
    if (!layRows(report, rows, layouter, progress))
        return false;
    layouter.finish();
    return true;
}

} // namespace pantrio::ReportLayout
