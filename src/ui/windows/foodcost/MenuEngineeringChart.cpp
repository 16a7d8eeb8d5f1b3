/*
 * Paints the dishes of an engineered menu as points on a plot that two dashed lines split into
 * four named quadrants. showMenu keeps a copy of the menu, puts its dishes into words for the
 * accessible description and asks for a repaint; paintEvent then works out the scales afresh from
 * that copy and the current size, font and palette. Both apply the same test, passing over a dish
 * that lacks a class, a mix or a margin, so a change to one has to be made in the other.
 */
#include "windows/foodcost/MenuEngineeringChart.h"

#include "app/TextColors.h"
#include "format/Money.h"
#include "format/NumberText.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace pantrio {

MenuEngineeringChart::MenuEngineeringChart(QWidget* parent)
    : QWidget(parent) {
    setObjectName("chtMenuEngineering");
    setAccessibleName("Menu engineering chart");
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(360, 260);
}

// An empty menu clears the chart: no dish passes the test, so the description falls back to its
// fixed sentence. The mix is a fraction, so 0.125 is multiplied by 100 before it is read out as a
// percentage.
void MenuEngineeringChart::showMenu(const EngineeredMenu& menu) {
    menu_ = menu;
    QStringList described;
    for (const EngineeredDish& dish : menu_.dishes)
        if (dish.dishClass && dish.mix && dish.margin)
            described << QString("%1: %2, %3 of sales, margin %4")
                             .arg(dish.recipe, EngineeredDish::nameOf(*dish.dishClass),
                                  NumberText::fixed(*dish.mix * 100, 1) + '%', Money::currency(*dish.margin));
    setAccessibleDescription(described.isEmpty() ? QString("No dish sold to place") : described.join("; "));
    update();
}

QSize MenuEngineeringChart::sizeHint() const {
    return {520, 360};
}

void MenuEngineeringChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().base());
    const QColor text = palette().color(QPalette::Text);
    // The pointers lead into menu_, which stays unchanged while the paint runs.
    QList<const EngineeredDish*> placed;
    for (const EngineeredDish& dish : menu_.dishes)
        if (dish.dishClass && dish.mix && dish.margin)
            placed << &dish;
    // The popular mix and the average margin are dereferenced from here on, so a menu without
    // either has to stop at the notice.
    if (placed.isEmpty() || !menu_.popularMix || !menu_.averageMargin) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(rect(), Qt::AlignCenter, "No dish sold to place");
        return;
    }
    const QFontMetricsF metrics(font());
    // The left margin holds a money figure, the top one line for the margin's caption and the
    // bottom two lines for the mix's.
    const QRectF area = QRectF(rect()).adjusted(metrics.horizontalAdvance("$00.00") + 14,
                                                metrics.height() + 8, -12, -(metrics.height() * 2 + 8));
    // The scales run from 0 to past the largest figure, and past the lines that split them.
    double mixTop = *menu_.popularMix * 2, marginTop = *menu_.averageMargin * 2, marginBottom = 0;
    // Each figure gets a tenth of headroom. With a popular mix of 0.07 the scale starts out ending
    // at 0.14, and a dish at 0.20 stretches it to 0.22. The bottom stays at 0 until a dish loses
    // money: a margin of -2.00 lowers it to -2.20.
    for (const EngineeredDish* dish : placed) {
        mixTop = std::max(mixTop, *dish->mix * 1.1);
        marginTop = std::max(marginTop, *dish->margin * 1.1);
        marginBottom = std::min(marginBottom, *dish->margin * 1.1);
    }
    // Widget coordinates grow downwards, so the height is taken off the bottom edge. On a margin
    // scale from 0 to 10, a margin of 5 lands halfway up.
    const auto at = [&](double mix, double margin) {
        return QPointF(area.left() + mix / mixTop * area.width(),
                       area.bottom() - (margin - marginBottom) / (marginTop - marginBottom) * area.height());
    };
    const QPointF split = at(*menu_.popularMix, *menu_.averageMargin);
    const QColor axis = TextColors::visible(palette().color(QPalette::Mid), palette().color(QPalette::Base));
    painter.setPen(QPen(axis, 1));
    painter.drawRect(area);
    painter.setPen(QPen(axis, 1, Qt::DashLine));
    painter.drawLine(QPointF(split.x(), area.top()), QPointF(split.x(), area.bottom()));
    painter.drawLine(QPointF(area.left(), split.y()), QPointF(area.right(), split.y()));
    // The quadrants' names in their corners.
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(TextColors::readable(palette().color(QPalette::Mid), palette().color(QPalette::Base)));
    const qreal pad = 6;
    painter.drawText(area.adjusted(pad, pad, -pad, -pad), Qt::AlignTop | Qt::AlignRight, "Stars");
    painter.drawText(area.adjusted(pad, pad, -pad, -pad), Qt::AlignBottom | Qt::AlignRight, "Plowhorses");
    painter.drawText(area.adjusted(pad, pad, -pad, -pad), Qt::AlignTop | Qt::AlignLeft, "Puzzles");
    painter.drawText(area.adjusted(pad, pad, -pad, -pad), Qt::AlignBottom | Qt::AlignLeft, "Dogs");
    // The metrics were measured with the plain font, so it has to be back before the captions and
    // dish names are drawn.
    painter.setFont(font());
    painter.setPen(text);
    painter.drawText(QRectF(area.left(), area.bottom() + 4, area.width(), metrics.height() * 2),
                     Qt::AlignHCenter | Qt::AlignTop, "Menu mix (share of the dishes sold) \u2192");
    painter.drawText(QRectF(0, 0, width(), metrics.height() + 4), Qt::AlignLeft | Qt::AlignVCenter,
                     "\u2191 Contribution margin");
    // The average margin ends 6 pixels left of the plot, level with its dashed line. Text drawn at
    // a point stands on its baseline, hence the half ascent that centres it.
    painter.drawText(
        QPointF(area.left() - 6 - metrics.horizontalAdvance(Money::currency(*menu_.averageMargin)),
                split.y() + metrics.ascent() / 2),
        Money::currency(*menu_.averageMargin));
    const QColor dot =
        TextColors::visible(palette().color(QPalette::Highlight), palette().color(QPalette::Base));
    for (const EngineeredDish* dish : placed) {
        const QPointF point = at(*dish->mix, *dish->margin);
        painter.setBrush(dot);
        // Set again for each dish, because the name drawn after the dot needs a pen.
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(point, 5, 5);
        painter.setPen(text);
        const QString name = metrics.elidedText(dish->recipe, Qt::ElideRight, area.width() / 3);
        // Measured after shortening, so the side is chosen by the width really drawn. With the
        // right edge at 500, a point at 450 and a name 60 wide, 518 would overrun, so the name
        // starts at 382 instead.
        const double nameWidth = metrics.horizontalAdvance(name);
        // The name beside its point, inside the plot.
        const double x = point.x() + 8 + nameWidth > area.right() ? point.x() - 8 - nameWidth : point.x() + 8;
        painter.drawText(QPointF(x, point.y() + metrics.ascent() / 2 - 1), name);
    }
    if (hasFocus()) {
        painter.setPen(QPen(text, 1, Qt::DotLine));
        // The brush still holds the dot colour, and drawRect would fill the whole chart with it.
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}

} // namespace pantrio
