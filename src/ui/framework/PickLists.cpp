#include "framework/PickLists.h"

#include <QComboBox>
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

void setKeyedChoices(QComboBox* list, const QList<QPair<QString, qint64>>& namesAndKeys) {
    list->clear();
    list->addItem(QString());
    for (const auto& [name, key] : namesAndKeys)
        list->addItem(name, key);
}

std::optional<qint64> chosenKey(const QComboBox* list) {
    const QVariant key = list->currentData();
    return key.isValid() ? std::optional(key.toLongLong()) : std::nullopt;
}

} // namespace pantrio
