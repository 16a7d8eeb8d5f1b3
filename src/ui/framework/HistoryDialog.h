#pragma once

#include "store/ChangeHistory.h"

#include <QDialog>

namespace pantrio {

// View > History: the changes to one record and its parts (a recipe's lines, a menu's dishes, an
// item's prices), newest first: when, who, which field, before and after.
class HistoryDialog : public QDialog {
    Q_OBJECT
public:
    // `table` is the record's own: its parts' changes name the part.
    HistoryDialog(const QString& recordName, const QString& table,
                  const QList<ChangeHistory::Change>& changes, QWidget* parent);
};

} // namespace pantrio
