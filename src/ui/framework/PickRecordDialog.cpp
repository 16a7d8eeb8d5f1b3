#include "framework/PickRecordDialog.h"

#include "framework/DialogButtons.h"
#include "framework/FocusRules.h"
#include "framework/PickLists.h"

#include <QComboBox>
#include <QCompleter>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace pantrio {

PickRecordDialog::PickRecordDialog(const PickRecordText& text, const QList<QPair<QString, qint64>>& records,
                                   QWidget* parent)
    : QDialog(parent)
    , list_(new QComboBox(this)) {
    setObjectName(text.objectName);
    setWindowTitle(text.caption);
    list_->setObjectName(text.listName);
    list_->setToolTip(text.listTip);
    list_->setEditable(true);
    setKeyedChoices(list_, records);
    list_->setInsertPolicy(QComboBox::NoInsert);
    list_->completer()->setFilterMode(Qt::MatchContains);
    list_->completer()->setCompletionMode(QCompleter::PopupCompletion);
    list_->completer()->setCaseSensitivity(Qt::CaseInsensitive);

    auto* frame = new QGroupBox(text.frame, this);
    auto* label = new QLabel(text.label, frame);
    label->setBuddy(list_);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(label);
    frameLayout->addWidget(list_);

    QHBoxLayout* buttons = acceptCancelButtons(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    setMinimumWidth(340);
}

std::optional<qint64> PickRecordDialog::chosen() const {
    // A typed name counts once it names a record, whatever its case; of two records with one name,
    // the one picked from the list.
    const QString typed = list_->currentText().trimmed();
    if (typed.isEmpty())
        return std::nullopt;
    int row = list_->currentIndex();
    // Row 0 is the empty entry and -1 means no row. With rows "", Brunch, Lunch, Lunch, picking
    // the last keeps row 3, while typing "lunch" with Brunch current finds row 2.
    if (row <= 0 || list_->itemText(row).compare(typed, Qt::CaseInsensitive) != 0)
        row = list_->findText(typed, Qt::MatchFixedString);
    if (row <= 0)
        return std::nullopt;
    return list_->itemData(row).toLongLong();
}

void PickRecordDialog::accept() {
    if (chosen()) {
        QDialog::accept();
        return;
    }
    // The beginning of a name completes it: the one name it begins is taken at once; of several, the
    // first is shown with the completed part selected, for a second Enter or more typing.
    const QString typed = list_->currentText().trimmed();
    if (typed.isEmpty())
        return;
    QList<int> beginning;
    for (int row = 1; row < list_->count(); ++row)
        if (list_->itemText(row).startsWith(typed, Qt::CaseInsensitive))
            beginning << row;
    if (beginning.isEmpty())
        return;
    list_->setCurrentIndex(beginning.first());
    if (beginning.size() == 1)
        QDialog::accept();
    else
        list_->lineEdit()->setSelection(int(typed.size()), int(list_->currentText().size()));
}

} // namespace pantrio
