#pragma once

#include "reports/ReportDefinition.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <utility>

namespace pantrio {

// What a laid-out report puts on its pages, in twips from the paper's top left corner: what the
// preview, the printer and a PDF all paint.
struct PlacedText {
    QRectF rect;
    QString text;
    TextStyle style;
    Qt::Alignment align = Qt::AlignLeft;
    double width = 0; // what the text takes across when painted, by its alignment within `rect`

    // Where the ink of the text lies across the page, from its left to its right.
    std::pair<double, double> inked() const;
};

struct PlacedShape {
    bool box = false; // else a rule along the top of `rect`
    QRectF rect;
};

struct ReportPage {
    QList<PlacedText> texts;
    QList<PlacedShape> shapes;

    // The page's text line by line from the top, each line's pieces from the left joined by " | ":
    // what a reader of the page sees, for checking a layout.
    QStringList lines() const;
};

struct PageModel {
    QString caption;
    QString fontFamily;
    QSizeF pageSize;
    QList<ReportPage> pages;
};

} // namespace pantrio
