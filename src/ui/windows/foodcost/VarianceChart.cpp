/*
 * Draws item variances as horizontal bars from a common line, with the item's name at the left and
 * its money value at the bar's end. showItems picks the bars, describes them and sets the height,
 * and paintEvent lays them out from the measured names and values. Items are taken in the order
 * given, so the caller has to pass the largest first. sizeHint and paintEvent both reckon a row as
 * the font's height plus 6; if they differed, the last rows could be cut off.
 */
#include "windows/foodcost/VarianceChart.h"

#include "app/TextColors.h"
#include "format/Money.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace pantrio {

VarianceChart::VarianceChart(QWidget* parent)
    : QWidget(parent) {
    setObjectName("chtVariance");
    setAccessibleName("Largest variances");
    setFocusPolicy(Qt::StrongFocus);
    setMinimumHeight(120);
}

// Items that cannot be valued are passed over without using up the count: with a count of 10 and
// two such items among the first eleven, a valued twelfth is still charted.
void VarianceChart::showItems(const QList<ItemVariance>& items, int count) {
    bars_.clear();
    QStringList described;
    for (const ItemVariance& item : items) {
        if (bars_.size() >= count)
            break;
        if (const std::optional<double> value = item.varianceValue()) {
            bars_.append({item.item, *value});
            described << item.item + ": " + Money::currency(*value);
        }
    }
    setAccessibleDescription(described.isEmpty() ? QString("No variance to chart") : described.join("; "));
    // Every bar shows: the chart is never cut below its last.
    setMinimumHeight(sizeHint().height());
    // The size hint depends on the number of bars, so the layout has to be told to ask for it
    // again.
    updateGeometry();
    update();
}

QSize VarianceChart::sizeHint() const {
    const int line = QFontMetrics(font()).height() + 6;
    // The 16 is 8 pixels above the rows and 8 below. With rows of 20, ten bars ask for 216, while
    // three need 76 and get the floor of 120.
    return {520, std::max(120, int(bars_.size()) * line + 16)};
}

void VarianceChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().base());
    const QColor text = palette().color(QPalette::Text);
    if (bars_.isEmpty()) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(rect(), Qt::AlignCenter, "No variance to chart");
        return;
    }
    const QFontMetricsF metrics(font());
    double names = 0, largest = 0;
    bool over = false, under = false;
    // The largest is taken by size whatever its sign, so both directions share one scale. Zero
    // counts as over, here and in the drawing below.
    for (const Bar& bar : bars_) {
        names = std::max(names, metrics.horizontalAdvance(bar.item));
        largest = std::max(largest, std::abs(bar.value));
        (bar.value >= 0 ? over : under) = true;
    }
    const double line = metrics.height() + 6;
    // Names get at most 35% of the width; longer ones are shortened when drawn.
    const double left = std::min(names + 12, width() * 0.35);
    const double labelRoom = metrics.horizontalAdvance("($000.00)") + 8;
    // The line the bars grow from: in the middle when they go both ways, else at the side they leave.
    const double room = width() - left - (over && under ? 2 * labelRoom : labelRoom);
    // At width 520, with 120 for names and 60 for a value: both ways leaves room 280, the line at
    // 320 and 140 for each side; all over puts the line at 120 with 340 to its right; all under
    // puts it at 520 with 340 to its left.
    const double middle = over && under ? left + labelRoom + room / 2 : over ? left : left + labelRoom + room;
    // A very narrow widget can make the room negative; the floor of 1 keeps bar lengths from
    // turning negative too.
    const double half = std::max(1.0, over && under ? room / 2 : room);
    const QColor more = TextColors::warning(palette(), QPalette::Base);
    const QColor less =
        TextColors::visible(palette().color(QPalette::Highlight), palette().color(QPalette::Base));
    const QColor axis = TextColors::visible(palette().color(QPalette::Mid), palette().color(QPalette::Base));
    painter.setPen(QPen(axis, 1));
    painter.drawLine(QPointF(middle, 4), QPointF(middle, 8 + line * bars_.size()));
    for (int i = 0; i < bars_.size(); ++i) {
        const Bar& bar = bars_[i];
        const double top = 8 + i * line;
        painter.setPen(text);
        painter.drawText(QRectF(4, top, left - 8, line), Qt::AlignVCenter | Qt::AlignLeft,
                         metrics.elidedText(bar.item, Qt::ElideRight, left - 8));
        // When each value is zero there is no scale to divide by, and the bars have no length.
        // Otherwise, with 140 to a side and a largest of 200, a variance of -50 reaches 35 to the
        // left.
        const double length = largest > 0 ? std::abs(bar.value) / largest * half : 0;
        const QRectF shape = bar.value >= 0 ? QRectF(middle, top + 3, length, line - 6)
                                            : QRectF(middle - length, top + 3, length, line - 6);
        painter.fillRect(shape, bar.value >= 0 ? more : less);
        const QString value = Money::currency(bar.value);
        const double valueWidth = metrics.horizontalAdvance(value);
        painter.setPen(text);
        // The value stands 4 pixels beyond the bar's far end; on the left it is moved back by its
        // own width so that it ends there.
        painter.drawText(
            bar.value >= 0
                ? QPointF(shape.right() + 4, top + line / 2 + metrics.ascent() / 2 - 1)
                : QPointF(shape.left() - 4 - valueWidth, top + line / 2 + metrics.ascent() / 2 - 1),
            value);
    }
    if (hasFocus()) {
        painter.setPen(QPen(text, 1, Qt::DotLine));
        // No brush was set on this painter, so this draws an outline and leaves the bars visible.
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}

} // namespace pantrio
