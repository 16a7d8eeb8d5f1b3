/*
 * Builds the version texts and the ready-named labels that several windows put in their headers.
 */
#include "app/ProductLabels.h"

#include "Version.h"

#include <QIcon>
#include <QLabel>

namespace pantrio::ProductLabels {

QString shortVersion() {
    return QStringLiteral("Version %1.%2").arg(version::major).arg(version::minor);
}

QString fullVersion() {
    return QStringLiteral("Version %1.%2.%3").arg(version::major).arg(version::minor).arg(version::revision);
}

QString productTitle() {
    return QString::fromLatin1(version::productTitle);
}

QLabel* label(QWidget* parent, const QString& objectName, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(objectName);
    return l;
}

QLabel* heading(QWidget* parent, const QString& objectName, const QString& text, qreal scale) {
    QLabel* l = label(parent, objectName, text);
    QFont font = l->font();
    // Scales the point size, so 10 points at 2.2 gives 22. The font must be sized in points, since
    // Qt reports -1 for one sized in pixels.
    font.setPointSizeF(font.pointSizeF() * scale);
    font.setBold(true);
    l->setFont(font);
    return l;
}

QLabel* logo(QWidget* parent, int size) {
    auto* l = new QLabel(parent);
    l->setObjectName(QStringLiteral("imgLogo"));
    l->setPixmap(QIcon(QStringLiteral(":/images/pantrio.svg")).pixmap(size, size));
    // An icon may return a smaller pixmap than asked for, so the fixed size keeps the space in the
    // layout.
    l->setFixedSize(size, size);
    return l;
}

} // namespace pantrio::ProductLabels
