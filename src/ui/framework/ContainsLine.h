#pragma once

#include <QStringList>

class QLabel;
class QWidget;

namespace pantrio {

// The line that says what a dish or a menu contains: its allergens in the kitchen list's order, or
// that its items declare none (which is not saying that it contains none). Read only, selectable, and
// read out with its caption.
struct ContainsLine {
    ContainsLine(const QString& objectName, const QString& caption, const QString& none, QWidget* parent);

    void show(const QStringList& allergens);
    void clear();

    QLabel* caption;
    QLabel* text;
    QString none;
};

} // namespace pantrio
