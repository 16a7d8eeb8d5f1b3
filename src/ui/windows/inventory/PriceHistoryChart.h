#pragma once

#include "costing/InventoryPricing.h"

#include <QWidget>

namespace pantrio {

// An item's prices over time, drawn: a line through them by date, each point in its purveyor's
// colour (named in the legend), the primary price ringed, the price axis starting at 0 so that a
// change looks as large as it is. Pointing at a point tells its date, price and purveyor; so does the
// accessible description, a point a line.
class PriceHistoryChart : public QWidget {
    Q_OBJECT
public:
    explicit PriceHistoryChart(QWidget* parent = nullptr);

    void showPrices(const QList<PricePoint>& points, const QString& unit);
    const QList<PricePoint>& points() const { return points_; }
    // "11/2/2026: $0.89 pound, Harbor Produce Co." for a point.
    QString describe(int point) const;
    // Where a point is drawn, in the widget's coordinates.
    QPointF position(int point) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    static QString nameOf(const QString& purveyor);
    // Where each purveyor's entry of the legend starts.
    QList<QPointF> legendPlaces() const;
    QRectF plotArea() const;
    QColor colorOf(const QString& purveyor) const;

    QList<PricePoint> points_;
    QStringList purveyors_; // in the order of their first point, for colours and the legend
    QString unit_;
    double top_ = 1; // the price at the top of the plot
};

} // namespace pantrio
