/*
 * Shows a ready-made list of changes as rows of a read-only report, with small helpers that turn
 * each stored change into cell text. The dialog reads nothing from the store itself and keeps no
 * reference to the changes: the constructor fills the list once, and Close is the one button.
 */
#include "framework/HistoryDialog.h"

#include "format/FormattedText.h"
#include "framework/ReportList.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pantrio {

namespace {

// The time of a change as the computer's clock shows it; the history keeps it in UTC.
QString localTime(const QString& at) {
    // The text has to carry its Z or offset, since ISODate takes one without as local time. On a
    // clock two hours ahead of UTC, 14:00:00Z shows as 4:00:00 PM; a text that cannot be parsed is
    // shown as it stands.
    const QDateTime utc = QDateTime::fromString(at, Qt::ISODate);
    return utc.isValid() ? utc.toLocalTime().toString(QStringLiteral("M/d/yyyy h:mm:ss AP")) : at;
}

// A value on one line; formatted text as its words.
QString shown(const std::optional<QString>& value) {
    // Line breaks and runs of spaces become single spaces. A missing value and an empty one both
    // give an empty cell.
    return value ? FormattedText::words(*value).simplified() : QString();
}

// Nothing for the record itself, "FoodCost 12" for one of its parts.
QString partName(const ChangeHistory::Change& change, const QString& table) {
    return change.table == table ? QString() : QStringLiteral("%1 %2").arg(change.table).arg(change.key);
}

} // namespace

HistoryDialog::HistoryDialog(const QString& recordName, const QString& table,
                             const QList<ChangeHistory::Change>& changes, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmHistory"));
    setWindowTitle(QStringLiteral("History - ") + recordName);
    auto* caption = new QLabel(QStringLiteral("Changes to %1, newest first:").arg(recordName), this);
    auto* list = new ReportList({{QStringLiteral("When"), 2200},
                                 {QStringLiteral("Who"), 1400},
                                 {QStringLiteral("Part"), 1500},
                                 {QStringLiteral("Field"), 1500},
                                 {QStringLiteral("Before"), 2200},
                                 {QStringLiteral("After"), 2200}},
                                this);
    list->setObjectName(QStringLiteral("lvHistory"));
    list->setAccessibleName(QStringLiteral("Changes"));
    caption->setBuddy(list);
    // Rows go in as they come, so the caller must pass the changes newest first for the caption to
    // be true.
    for (const ChangeHistory::Change& change : changes)
        list->addRow({localTime(change.at), change.who, partName(change, table), change.field,
                      shown(change.before), shown(change.after)});
    if (changes.isEmpty())
        list->addNoticeRow(QStringLiteral("No changes have been kept for this record"));
    list->fitColumnsToCells();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("cmdClose"));
    // A Close button has the reject role, so its click arrives as rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(list, 1);
    layout->addWidget(buttons);
    resize(900, 420);
}

} // namespace pantrio
