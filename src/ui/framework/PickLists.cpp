#include "framework/PickLists.h"

#include <QComboBox>
#include <QStandardItemModel>
#include <QStringListModel>

namespace pantrio {

void setChoices(QComboBox* list, const QStringList& choices) {
    auto* model = qobject_cast<QStringListModel*>(list->model());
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
    list->setInsertPolicy(QComboBox::NoInsert);
    return list;
}

void showListValue(QComboBox* list, const QString& value) {
    if (list->findText(value) < 0)
        list->addItem(value);
    list->setCurrentIndex(list->findText(value));
}

void setKeyedChoices(QComboBox* list, const QList<QPair<QString, qint64>>& namesAndKeys) {
    // One model filled at once: item by item, a list of every recipe would redraw 20,000 times.
    auto* model = new QStandardItemModel(list);
    QList<QStandardItem*> rows;
    rows.reserve(namesAndKeys.size() + 1);
    rows << new QStandardItem(QString());
    for (const auto& [name, key] : namesAndKeys) {
        auto* row = new QStandardItem(name);
        row->setData(key, Qt::UserRole);
        rows << row;
    }
    model->invisibleRootItem()->appendRows(rows);
    list->setModel(model);
}

std::optional<qint64> chosenKey(const QComboBox* list) {
    const QVariant key = list->currentData();
    return key.isValid() ? std::optional(key.toLongLong()) : std::nullopt;
}

} // namespace pantrio
