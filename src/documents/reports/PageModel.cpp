/*
 * Works out where placed text lies across a page and which pieces read together as a line, from
 * rectangles and widths alone.
 */
#include "reports/PageModel.h"

#include <algorithm>

namespace pantrio {

// In a rectangle from 1000 to 2000, a width of 400 gives 1600 to 2000 right-aligned, 1300 to 1700
// centred and 1000 to 1400 otherwise.
std::pair<double, double> PlacedText::inked() const {
    if (align & Qt::AlignRight)
        return {rect.right() - width, rect.right()};
    if (align & Qt::AlignHCenter)
        return {rect.center().x() - width / 2, rect.center().x() + width / 2};
    return {rect.left(), rect.left() + width};
}

QStringList ReportPage::lines() const {
    QList<const PlacedText*> sorted;
    for (const PlacedText& text : texts)
        if (!text.text.isEmpty())
            sorted << &text;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const PlacedText* a, const PlacedText* b) { return a->rect.top() < b->rect.top(); });
    // Pieces whose tops lie within half a line of a line's first piece read as that line.
    QList<QList<const PlacedText*>> rows;
    for (const PlacedText* text : sorted) {
        // Measured from the line's first piece, so small steps cannot add up: at height 240, a
        // line begun at 100 takes a piece at 200, while one at 230 opens the next.
        if (rows.isEmpty() || text->rect.top() - rows.last().first()->rect.top() > text->rect.height() / 2)
            rows.append(QList<const PlacedText*>());
        rows.last() << text;
    }
    QStringList lines;
    for (QList<const PlacedText*>& row : rows) {
        std::stable_sort(row.begin(), row.end(), [](const PlacedText* a, const PlacedText* b) {
            return a->rect.left() < b->rect.left();
        });
        QStringList pieces;
        for (const PlacedText* text : row)
            pieces << text->text;
        lines << pieces.join(" | ");
    }
    return lines;
}

} // namespace pantrio
