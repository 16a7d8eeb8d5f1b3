#pragma once

#include "records/Allergens.h"

#include <QListWidget>

namespace pantrio {

// The kitchen's allergens as a list of check boxes, one ticked for each an inventory item contains.
// Ticking one is an edit of the record (edited()); showing a record's is not.
class AllergenChecks : public QListWidget {
    Q_OBJECT
public:
    explicit AllergenChecks(QWidget* parent = nullptr);

    void setAllergens(const QList<Allergen>& allergens);
    void showContained(const QList<qint64>& allergenKeys);
    QList<qint64> contained() const;

Q_SIGNALS:
    void edited();

private:
    bool showing_ = false;
};

} // namespace pantrio
