#include "app/AccessibleNames.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolBar>
#include <QToolButton>

namespace pantrio::AccessibleNames {

namespace {

// "&Yield:" is read as "Yield".
QString spoken(const QString& caption) {
    QString text = caption;
    // Drops an ampersand unless another follows it, so "Salt && &Pepper:" becomes "Salt & Pepper:"
    // and loses its colon below.
    text.remove(QRegularExpression("&(?!&)"));
    text = text.trimmed();
    while (text.endsWith(':'))
        text.chop(1);
    // Trimmed again because "Yield :" still ends in a space once the colon is gone.
    return text.trimmed();
}

} // namespace

void complete(QWidget* window) {
    for (QLabel* label : window->findChildren<QLabel*>()) {
        QWidget* buddy = label->buddy();
        if (buddy && buddy->accessibleName().isEmpty() && !spoken(label->text()).isEmpty())
            buddy->setAccessibleName(spoken(label->text()));
    }
    // A frame that holds a single list names it by its title.
    for (QGroupBox* frame : window->findChildren<QGroupBox*>()) {
        const QList<QAbstractItemView*> lists =
            frame->findChildren<QAbstractItemView*>(Qt::FindDirectChildrenOnly);
        if (lists.size() == 1 && lists.first()->accessibleName().isEmpty())
            lists.first()->setAccessibleName(spoken(frame->title()));
    }
    for (QComboBox* box : window->findChildren<QComboBox*>())
        if (QLineEdit* edit = box->lineEdit(); edit && edit->accessibleName().isEmpty())
            edit->setAccessibleName(box->accessibleName());
    // The button a tool bar shows for the commands it has no room for.
    for (QToolBar* bar : window->findChildren<QToolBar*>())
        for (QToolButton* more : bar->findChildren<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
            more->setAccessibleName(QStringLiteral("More commands"));
}

} // namespace pantrio::AccessibleNames
