#include "framework/FocusRules.h"

#include "format/NumberText.h"
#include "framework/Prompter.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace pantrio {

namespace {

class OnEnter : public QObject {
public:
    OnEnter(QWidget* widget, std::function<void()> action)
        : QObject(widget)
        , action_(std::move(action)) {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        action_();
        return true;
    }

private:
    std::function<void()> action_;
};

class NumberOnLeave : public QObject {
public:
    NumberOnLeave(QLineEdit* box, Prompter& prompter, QString message)
        : QObject(box)
        , prompter_(prompter)
        , message_(std::move(message)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::FocusOut)
            return false;
        // Only a move within the window counts as leaving; a message box or another window taking
        // the focus does not.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        QPointer<QLineEdit> box = static_cast<QLineEdit*>(watched);
        if (box->text().trimmed().isEmpty() || NumberText::parse(box->text()))
            return false;
        QTimer::singleShot(0, box, [this, box] {
            if (!box || !box->isVisible())
                return;
            prompter_.ask({message_, QStringLiteral("Pantrio"), Prompter::Icon::Warning});
            if (box) {
                box->setFocus(Qt::OtherFocusReason);
                box->selectAll();
            }
        });
        return false;
    }

private:
    Prompter& prompter_;
    const QString message_;
};

} // namespace

void onEnter(QWidget* widget, std::function<void()> action) {
    new OnEnter(widget, std::move(action));
}

void moveFocusOnEnter(QWidget* widget) {
    onEnter(widget, [widget] {
        for (QWidget* next = widget->nextInFocusChain(); next && next != widget;
             next = next->nextInFocusChain()) {
            if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() && next->isVisible()) {
                next->setFocus(Qt::TabFocusReason);
                return;
            }
        }
    });
}

void requireNumberOnLeave(QLineEdit* box, Prompter& prompter, const QString& message) {
    box->installEventFilter(new NumberOnLeave(box, prompter, message));
}

} // namespace pantrio
