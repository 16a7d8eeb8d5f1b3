/*
 * Builds the items and ready-made bands from which reports are declared. field() starts from
 * label(), and memo() and total() start from field(), so a change to one reaches those built on
 * it. The two band builders assume 10800 twips between the margins: a page of 12240 less 720 on
 * each side.
 */
#include "reports/ReportDefinition.h"

#include <cmath>

namespace pantrio::ReportItems {

namespace {

// A line of text at a size, with room for its descenders.
int lineHeight(const TextStyle& style) {
    // A point is 20 twips, and the other 4 are the extra room: 10 points give 240.
    return int(std::lround(style.points * 24));
}

} // namespace

ReportItem label(const QString& text, int left, int top, int width, TextStyle style, Qt::Alignment align) {
    ReportItem item;
    item.at = QRect(left, top, width, lineHeight(style));
    item.text = text;
    item.style = style;
    item.align = align;
    return item;
}

ReportItem field(const QString& name, int left, int top, int width, ValueFormat format, Qt::Alignment align) {
    // The column's name travels in `text`, where the layout looks it up. The height is that of the
    // default 10 points and does not follow a style set later.
    ReportItem item = label(name, left, top, width, {}, align);
    item.kind = ReportItem::Kind::Field;
    item.format = format;
    return item;
}

ReportItem memo(const QString& name, int left, int top, int width) {
    ReportItem item = field(name, left, top, width);
    item.grows = true;
    return item;
}

ReportItem total(Aggregate aggregate, const QString& name, int left, int top, int width, ValueFormat format) {
    ReportItem item = field(name, left, top, width, format);
    item.aggregate = aggregate;
    return item;
}

ReportItem rule(int left, int top, int width) {
    ReportItem item;
    item.kind = ReportItem::Kind::Rule;
    item.at = QRect(left, top, width, 0);
    return item;
}

ReportItem box(int left, int top, int width, int height) {
    ReportItem item;
    item.kind = ReportItem::Kind::Box;
    item.at = QRect(left, top, width, height);
    return item;
}

} // namespace pantrio::ReportItems

namespace pantrio::ReportItems {

Band titledColumns(const QString& title, const QList<Caption>& captions, TextStyle captionStyle) {
    Band band;
    band.items << label(title, 0, 0, 10800, {14, true});
    band.items << rule(0, 420, 10800);
    for (qsizetype i = 0; i < captions.size(); ++i) {
        const Caption& caption = captions[i];
        // Captions must run from left to right. With lefts 0 and 6000 the widths are 6000 and
        // 4800; a gap under 400 is widened to 400.
        const int right = i + 1 < captions.size() ? captions[i + 1].left : 10800;
        band.items << label(caption.text, caption.left, 480,
                            caption.width > 0 ? caption.width : std::max(right - caption.left, 400),
                            captionStyle, caption.align);
    }
    band.items << rule(0, 760, 10800);
    band.height = 840;
    return band;
}

Band pageNumbers(const QString& lead, bool whenSeveralPages) {
    Band band;
    band.items << label("Printed %d", 0, 120, 4000, {8});
    if (lead.isEmpty())
        band.items << label("%p", 9460, 120, 500, {}, Qt::AlignRight)
                   << label("of", 10000, 120, 260, {}, Qt::AlignCenter) << label("%P", 10300, 120, 500);
    else
        band.items << label(lead + " %p of %P", 7800, 120, 3000, {}, Qt::AlignRight);
    // Starts after the first item, so the printing date stays when the numbers are left off.
    for (qsizetype i = 1; i < band.items.size(); ++i)
        band.items[i].whenSeveralPages = whenSeveralPages;
    band.height = 400;
    return band;
}

} // namespace pantrio::ReportItems
