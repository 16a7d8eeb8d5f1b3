/*
 * Fills and reads combo boxes, and can put off the filling until a list is first used. A fill
 * handed to fillWhenNeeded waits in a small child object of the list until the user turns to it or
 * fillPending forces it; from then on a property marks the list as filled and later fills run at
 * once. The other functions set choices with a blank first row, which stands for no choice.
 */
#include "framework/PickLists.h"

#include <QComboBox>
#include <QEvent>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStringListModel>

namespace pantrio {

namespace {

// Waits on a list for its first focus; gone once it has filled the list.
class PendingFill : public QObject {
public:
    // As a child of the list it is deleted with it, so a list never used leaves nothing behind.
    PendingFill(QComboBox* list, std::function<void()> fill)
        : QObject(list)
        , list_(list)
        , fill_(std::move(fill)) {
        setObjectName(objectNameFor);
        list->installEventFilter(this);
    }

    static inline const QString objectNameFor = QStringLiteral("pendingFill");
    static inline const char* filled = "pantrioFilled";

    void run() {
        list_->removeEventFilter(this);
        // Set before the fill runs, so that a fillWhenNeeded call made inside it fills directly
        // instead of waiting again.
        list_->setProperty(filled, true);
        // Taken out first: the fill may set another fill on the list.
        const std::function<void()> fill = std::move(fill_);
        // Deletion is put off because eventFilter may still be running on this object. Until then
        // it remains a child of the list, and clearing its name keeps pendingOn from finding it.
        deleteLater();
        setObjectName({});
        fill();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A click on a list of a window not yet active drops it down before the focus arrives.
        const QEvent::Type type = event->type();
        if (watched == list_ && fill_ &&
            (type == QEvent::FocusIn || type == QEvent::MouseButtonPress || type == QEvent::Wheel))
            run();
        // The event goes on to the list, which handles the click or focus with its entries already
        // in.
        return false;
    }

private:
    QComboBox* list_;
    std::function<void()> fill_;
};

PendingFill* pendingOn(QComboBox* list) {
    return list->findChild<PendingFill*>(PendingFill::objectNameFor, Qt::FindDirectChildrenOnly);
}

} // namespace

// The latest fill wins: one still waiting is dropped without being run.
void fillWhenNeeded(QComboBox* list, std::function<void()> fill) {
    if (PendingFill* pending = pendingOn(list)) {
        list->removeEventFilter(pending);
        pending->setObjectName({});
        pending->deleteLater();
    }
    if (list->property(PendingFill::filled).toBool())
        fill();
    else
        new PendingFill(list, std::move(fill));
}

void fillPending(QComboBox* list) {
    if (PendingFill* pending = pendingOn(list))
        pending->run();
}

// Keeps the shown text across the change and emits no signals from the list. In a pick-only list,
// a shown "Cup" missing from the new choices is added at the end and stays chosen.
void refillChoices(QComboBox* list, const QStringList& choices) {
    const QSignalBlocker quiet(list);
    const QString shown = list->currentText();
    setChoices(list, choices);
    if (list->isEditable())
        list->setCurrentText(shown);
    else if (!shown.isEmpty())
        showListValue(list, shown);
    else
        list->setCurrentIndex(0);
}

void setChoices(QComboBox* list, const QStringList& choices) {
    auto* model = qobject_cast<QStringListModel*>(list->model());
    // A new combo box comes with another kind of model, so the first call replaces it and later
    // calls reuse the string list. Choices A and B give the rows blank, A, B.
    if (!model) {
        model = new QStringListModel(list);
        list->setModel(model);
    }
    model->setStringList(QStringList{QString()} + choices);
}

QComboBox* pickOnlyList(const QString& objectName, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(objectName);
    return list;
}

QComboBox* editableList(const QString& objectName, QWidget* parent) {
    QComboBox* list = pickOnlyList(objectName, parent);
    list->setEditable(true);
    // Without this, pressing Enter would add the typed text to the entries.
    list->setInsertPolicy(QComboBox::NoInsert);
    return list;
}

// findText matches whole text and case by default, so "cup" is added beside "Cup".
void showListValue(QComboBox* list, const QString& value) {
    if (list->findText(value) < 0)
        list->addItem(value);
    list->setCurrentIndex(list->findText(value));
}

void clearListValue(QComboBox* list) {
    // If the list has no blank row, findText gives -1, which leaves no entry current.
    list->setCurrentIndex(list->findText(QString()));
    if (list->isEditable())
        list->setEditText(QString());
}

void setKeyedChoices(QComboBox* list, const QList<QPair<QString, qint64>>& namesAndKeys) {
    // One model filled at once: item by item, a list of every recipe would redraw 20,000 times.
    auto* model = new QStandardItemModel(list);
    QList<QStandardItem*> rows;
    rows.reserve(namesAndKeys.size() + 1);
    // The blank row gets no key, which is how chosenKey tells it from a real entry.
    rows << new QStandardItem(QString());
    for (const auto& [name, key] : namesAndKeys) {
        auto* row = new QStandardItem(name);
        row->setData(key, Qt::UserRole);
        rows << row;
    }
    model->invisibleRootItem()->appendRows(rows);
    list->setModel(model);
}

// No current entry and the blank row both give invalid data and so nullopt; a key of 0 is still
// returned as a key.
std::optional<qint64> chosenKey(const QComboBox* list) {
    const QVariant key = list->currentData();
    return key.isValid() ? std::optional(key.toLongLong()) : std::nullopt;
}

} // namespace pantrio
