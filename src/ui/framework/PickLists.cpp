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

} // namespace pantrio
