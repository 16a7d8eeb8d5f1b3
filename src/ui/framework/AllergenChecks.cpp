/*
 * Keeps a checkable list of allergens, each item carrying its key as user data, and reports ticks
 * made by the user. The list emits itemChanged for changes made in code too, so both filling
 * methods raise showing_ to hold back edited().
 */
#include "framework/AllergenChecks.h"

namespace pantrio {

AllergenChecks::AllergenChecks(QWidget* parent)
    : QListWidget(parent) {
    setObjectName(QStringLiteral("lstAllergens"));
    setSelectionMode(QAbstractItemView::NoSelection);
    connect(this, &QListWidget::itemChanged, this, [this] {
        if (!showing_)
            Q_EMIT edited();
    });
}

void AllergenChecks::setAllergens(const QList<Allergen>& allergens) {
    // Read before clear() deletes the items, so ticks survive a reload by key, even if a name
    // changed.
    const QList<qint64> shown = contained();
    showing_ = true;
    clear();
    for (const Allergen& allergen : allergens) {
        auto* item = new QListWidgetItem(allergen.name, this);
        item->setData(Qt::UserRole, allergen.key);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(shown.contains(allergen.key) ? Qt::Checked : Qt::Unchecked);
    }
    showing_ = false;
}

// Keys without a row in the list are passed over, so contained() will not return them.
void AllergenChecks::showContained(const QList<qint64>& allergenKeys) {
    showing_ = true;
    for (int row = 0; row < count(); ++row)
        item(row)->setCheckState(
            allergenKeys.contains(item(row)->data(Qt::UserRole).toLongLong()) ? Qt::Checked : Qt::Unchecked);
    showing_ = false;
}

QList<qint64> AllergenChecks::contained() const {
    QList<qint64> keys;
    for (int row = 0; row < count(); ++row)
        if (item(row)->checkState() == Qt::Checked)
            keys << item(row)->data(Qt::UserRole).toLongLong();
    return keys;
}

} // namespace pantrio
