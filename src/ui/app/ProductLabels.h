#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace pantrio {

// The version and product texts that the splash, wait and switchboard windows share.
namespace ProductLabels {

QString shortVersion(); // "Version 6.8"
QString fullVersion();  // "Version 6.8.0"
QString productTitle(); // "Pantrio"
inline const QString restaurant = QStringLiteral("K. Talvane Restaurant");
inline const QString warning =
    QStringLiteral("Warning:  Use of this program could lead to an organized kitchen and even better food!");

QLabel* label(QWidget* parent, const QString& objectName, const QString& text);
// A bold label whose font is `scale` times the normal size.
QLabel* heading(QWidget* parent, const QString& objectName, const QString& text, qreal scale);
// The program's logo drawn at the given size.
QLabel* logo(QWidget* parent, int size);

} // namespace ProductLabels
} // namespace pantrio
