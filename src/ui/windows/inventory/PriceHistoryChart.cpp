/*
 * Draws a list of dated prices as a line with coloured points and answers tooltips over them.
 * Loading new prices derives the purveyor order, the top of the price axis and the accessible
 * text, and painting reads these afterwards. Layout is worked out afresh from the current width,
 * height and font at each call, so a resize needs no bookkeeping. Painting and tooltips share one
 * mapping from point to pixel, which keeps the tip where the dot is. The points must come in date
 * order, because the first and last are taken as the ends of the date axis.
 */
#include "windows/inventory/PriceHistoryChart.h"

#include "app/TextColors.h"
#include "format/DateText.h"
#include "format/Money.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QToolTip>

#include <cmath>

namespace pantrio {

namespace {

// Distinct enough side by side and for most colour blindness (Okabe and Ito).
const QColor purveyorColors[] = {QColor(0x00, 0x72, 0xb2), QColor(0xd5, 0x5e, 0x00),
                                 QColor(0x00, 0x9e, 0x73), QColor(0xcc, 0x79, 0xa7),
                                 QColor(0xe6, 0x9f, 0x00), QColor(0x56, 0xb4, 0xe9)};

// A round figure just above `value`: 1, 2, 2.5 or 5 times a power of ten.
double roundedUp(double value) {
    // Zero and negative values have no logarithm, and the 1 keeps top_ positive for the division
    // in position().
    if (value <= 0)
        return 1;
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    // For 0.979 the power is 0.1, and the steps 0.1, 0.2, 0.25 and 0.5 are too small, so the
    // result is 1. For 23.1 the power is 10 and the result is 25.
    for (double step : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (step * power >= value)
            return step * power;
    // The 10.0 step normally covers the value; this is for a logarithm rounded so that the power
    // comes out a little low.
    return 10 * power;
}

} // namespace

PriceHistoryChart::PriceHistoryChart(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("chtPriceHistory"));
    setAccessibleName(QStringLiteral("Price history"));
    setMinimumSize(220, 140);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // Reached with Tab, so a screen reader reads the prices its description lists.
    setFocusPolicy(Qt::StrongFocus);
}

QSize PriceHistoryChart::sizeHint() const {
    return {320, 200};
}

// points_ and unit_ are set before the loop because describe() reads both. The copy also lets the
// caller's list change or go away afterwards.
void PriceHistoryChart::showPrices(const QList<PricePoint>& points, const QString& unit) {
    points_ = points;
    unit_ = unit;
    purveyors_.clear();
    double highest = 0;
    QStringList lines;
    for (int i = 0; i < points_.size(); ++i) {
        // The place a purveyor gets here decides both its colour and its legend entry, so a
        // repeated name must not be added twice.
        if (!purveyors_.contains(points_[i].purveyor))
            purveyors_.append(points_[i].purveyor);
        highest = std::max(highest, points_[i].price);
        lines << describe(i);
    }
    // A tenth of headroom keeps the highest point off the upper edge: 0.89 becomes 0.979 and the
    // axis ends at 1. With no points, highest is 0 and the axis still ends at 1.
    top_ = roundedUp(highest * 1.1);
    setAccessibleDescription(lines.isEmpty() ? QStringLiteral("No dated prices") : lines.join(u'\n'));
    update();
}

QString PriceHistoryChart::nameOf(const QString& purveyor) {
    return purveyor.isEmpty() ? QStringLiteral("no purveyor") : purveyor;
}

QString PriceHistoryChart::describe(int point) const {
    const PricePoint& p = points_.at(point);
    return QStringLiteral("%1: %2 %3, %4")
               .arg(DateText::toDisplay(p.date), Money::currency(p.price), unit_, nameOf(p.purveyor)) +
           (p.primary ? QStringLiteral(" (primary price)") : QString());
}

QList<QPointF> PriceHistoryChart::legendPlaces() const {
    // Left to right, on as many lines as the width needs.
    const QFontMetricsF metrics(font());
    QList<QPointF> places;
    QPointF at(8, 8);
    for (const QString& purveyor : purveyors_) {
        // The name starts 12 pixels in, after the swatch, and 14 pixels separate it from the next
        // entry.
        const double wide = 12 + metrics.horizontalAdvance(nameOf(purveyor)) + 14;
        // The first test keeps an entry wider than the whole widget on the line it starts, instead
        // of leaving an empty line above it.
        if (at.x() > 8 && at.x() + wide > width() - 8)
            at = QPointF(8, at.y() + metrics.height() + 2);
        places.append(at);
        at.rx() += wide;
    }
    return places;
}

// The margins follow the text: the left one fits the label of the top price, the upper one grows
// with each line the legend wraps to, and the lower one holds the dates.
QRectF PriceHistoryChart::plotArea() const {
    const QFontMetricsF metrics(font());
    const double left = metrics.horizontalAdvance(Money::currency(top_)) + 12;
    const QList<QPointF> legend = legendPlaces();
    const double top = legend.isEmpty() ? 8 : legend.last().y() + metrics.height() + 8;
    return QRectF(left, top, width() - left - 16, height() - top - metrics.height() - 10);
}

// Needs at least one point. Across, a point stands by its share of the days, so uneven gaps show:
// 10 days into a span of 20 gives 0.5. Upwards it stands by its share of top_, subtracted from the
// bottom because y grows downwards.
QPointF PriceHistoryChart::position(int point) const {
    const QRectF area = plotArea();
    const QDate first = points_.first().date;
    const qint64 days = first.daysTo(points_.last().date);
    // A single day is drawn in the middle.
    const double x = days == 0 ? 0.5 : double(first.daysTo(points_.at(point).date)) / double(days);
    const double y = points_.at(point).price / top_;
    return {area.left() + x * area.width(), area.bottom() - y * area.height()};
}

// The six colours repeat, so a seventh purveyor shares the first one's. A name not in purveyors_
// has index -1, which is raised to 0 to stay inside the array.
QColor PriceHistoryChart::colorOf(const QString& purveyor) const {
    return TextColors::visible(
        purveyorColors[std::max(0, int(purveyors_.indexOf(purveyor))) % int(std::size(purveyorColors))],
        palette().color(QPalette::Base));
}

void PriceHistoryChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().base());
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.backgroundColor = palette().color(QPalette::Base);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
    const QColor text = palette().color(QPalette::Text);
    // Leaves before anything asks for the first or last point, which an empty list does not have.
    if (points_.isEmpty()) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("No dated prices to chart"));
        return;
    }
    const QRectF area = plotArea();
    const QFontMetricsF metrics(font());

    // The legend: a swatch and the name of each purveyor.
    const QList<QPointF> legend = legendPlaces();
    for (int i = 0; i < purveyors_.size(); ++i) {
        painter.setBrush(colorOf(purveyors_[i]));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(legend[i] + QPointF(4, metrics.height() / 2), 4, 4);
        painter.setPen(text);
        painter.drawText(legend[i] + QPointF(12, metrics.ascent()), nameOf(purveyors_[i]));
    }

    // The axes: prices from 0 to the top, the first and last date.
    const QColor axis = TextColors::visible(palette().color(QPalette::Mid), palette().color(QPalette::Base));
    painter.setPen(QPen(axis, 1));
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    painter.drawLine(area.bottomLeft(), area.topLeft());
    painter.setPen(QPen(palette().color(QPalette::Midlight), 1, Qt::DotLine));
    painter.drawLine(QPointF(area.left(), area.center().y()), QPointF(area.right(), area.center().y()));
    painter.setPen(text);
    for (double share : {0.0, 0.5, 1.0}) {
        const QString label = Money::currency(top_ * share);
        // Lowering the baseline by half the ascent centres the label on the height it stands for.
        painter.drawText(QPointF(area.left() - 6 - metrics.horizontalAdvance(label),
                                 area.bottom() - share * area.height() + metrics.ascent() / 2),
                         label);
    }
    const double baseline = area.bottom() + 4 + metrics.ascent();
    const QString first = DateText::toDisplay(points_.first().date);
    const QString last = DateText::toDisplay(points_.last().date);
    painter.drawText(QPointF(area.left(), baseline), first);
    // When both dates read the same, one label is enough.
    if (last != first)
        painter.drawText(QPointF(area.right() - metrics.horizontalAdvance(last), baseline), last);

    // The prices, joined in date order; each point in its purveyor's colour, the primary one ringed.
    QPainterPath line;
    for (int i = 0; i < points_.size(); ++i)
        i == 0 ? line.moveTo(position(i)) : line.lineTo(position(i));
    painter.setPen(QPen(axis, 1.5));
    painter.setBrush(Qt::NoBrush);
    // Drawn before the dots so that they lie over the line.
    painter.drawPath(line);
    for (int i = 0; i < points_.size(); ++i) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colorOf(points_[i].purveyor));
        painter.drawEllipse(position(i), 4, 4);
        if (points_[i].primary) {
            painter.setPen(QPen(text, 1.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(position(i), 7, 7);
        }
    }
}

bool PriceHistoryChart::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const QPointF at = static_cast<QHelpEvent*>(event)->pos();
    for (int i = 0; i < points_.size(); ++i) {
        // The reach of 8 pixels takes in the ring of radius 7 around a primary price. Where points
        // lie close together, the first in the list answers.
        if (QLineF(at, position(i)).length() <= 8) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), describe(i), this);
            return true;
        }
    }
    // Between points, a tip still on screen is taken down; ignoring the event lets it pass on to
    // the parent widget.
    QToolTip::hideText();
    event->ignore();
    return true;
}

} // namespace pantrio
