/*
 * Adds Enter and focus behaviour to existing widgets through event filters, so no control has to
 * be subclassed. Each filter is a child of the widget it watches and is destroyed with it. The
 * number, price and date rules all go through checkOnLeave() and differ only in the functions they
 * pass. Selecting text and returning the focus after a fault are queued with a zero timer, so they
 * run once the current event has been dealt with.
 */
#include "framework/FocusRules.h"

#include "app/Prompter.h"
#include "format/DateText.h"
#include "format/Money.h"
#include "format/NumberText.h"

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
        // Swallows the key press; passed on, it could also trigger the default button of the
        // dialog.
        return true;
    }

private:
    std::function<void()> action_;
};

// Never blocks the focus change; it lets the focus go and brings it back afterwards if the text is
// faulty. The prompter is held by reference and must outlive the box.
class CheckOnLeave : public QObject {
public:
    CheckOnLeave(QLineEdit* box, Prompter& prompter, std::function<QString(const QString&)> problem,
                 std::function<QString(const QString&)> tidy)
        : QObject(box)
        , prompter_(prompter)
        , problem_(std::move(problem))
        , tidy_(std::move(tidy)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::FocusOut)
            return false;
        // Only a move within the window counts as leaving; a message box or another window taking
        // the focus does not.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        // A box being destroyed is no longer one (its focus goes as it dies): nothing to check then.
        QPointer<QLineEdit> box = qobject_cast<QLineEdit*>(watched);
        if (!box)
            return false;
        // Text of spaces alone counts as empty, so neither `problem_` nor `tidy_` is called with
        // blank text. Otherwise both receive the text untrimmed.
        const QString message = box->text().trimmed().isEmpty() ? QString() : problem_(box->text());
        if (message.isEmpty()) {
            if (tidy_ && !box->text().trimmed().isEmpty())
                box->setText(tidy_(box->text()));
            return false;
        }
        // The focus is still moving during this event, so the message waits for the event loop. By
        // then the box may be destroyed or hidden, for instance because its dialog was cancelled,
        // and no message is due. It is tested again after inform(), during which it may also
        // disappear.
        QTimer::singleShot(0, box, [this, box, message] {
            if (!box || !box->isVisible())
                return;
            // The same message as the check on saving, so the same (information) icon.
            prompter_.inform(message);
            if (box) {
                box->setFocus(Qt::OtherFocusReason);
                box->selectAll();
            }
        });
        return false;
    }

private:
    Prompter& prompter_;
    const std::function<QString(const QString&)> problem_;
    const std::function<QString(const QString&)> tidy_;
};

class SelectOnFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            // After the click that brought the focus has placed the cursor.
            QPointer<QLineEdit> box = qobject_cast<QLineEdit*>(watched);
            if (!box)
                return false;
            QTimer::singleShot(0, box, [box] {
                if (box)
                    box->selectAll();
            });
        }
        return false;
    }
};

} // namespace

void selectAllOnFocus(QLineEdit* box) {
    box->installEventFilter(new SelectOnFocus(box));
}

void onEnter(QWidget* widget, std::function<void()> action) {
    // The constructor makes the widget the parent and installs the filter, so no pointer needs to
    // be kept.
    new OnEnter(widget, std::move(action));
}

void moveFocusOnEnter(QWidget* widget) {
    onEnter(widget, [widget] {
        // The focus chain is a ring, so coming back to `widget` means that no other control can
        // take the focus; Enter then does nothing.
        for (QWidget* next = widget->nextInFocusChain(); next && next != widget;
             next = next->nextInFocusChain()) {
            // The policy is a set of bits: StrongFocus contains TabFocus and passes, while
            // ClickFocus and NoFocus are skipped.
            if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() && next->isVisible()) {
                next->setFocus(Qt::TabFocusReason);
                return;
            }
        }
    });
}

void checkOnLeave(QLineEdit* box, Prompter& prompter, std::function<QString(const QString&)> problem,
                  std::function<QString(const QString&)> tidy) {
    box->installEventFilter(new CheckOnLeave(box, prompter, std::move(problem), std::move(tidy)));
}

void requireNumberOnLeave(QLineEdit* box, Prompter& prompter, const QString& message) {
    checkOnLeave(box, prompter,
                 [message](const QString& text) { return NumberText::parse(text) ? QString() : message; });
}

void requirePriceOnLeave(QLineEdit* box, Prompter& prompter) {
    // The second function dereferences the parse result unchecked. That holds because
    // checkOnLeave() tidies only text in which the first function has just found no problem.
    checkOnLeave(
        box, prompter,
        [](const QString& text) {
            return Money::parse(text) ? QString() : QStringLiteral("The price must be a valid number");
        },
        [](const QString& text) { return Money::currency(*Money::parse(text)); });
}

QString dateProblem(const QString& text, const QString& notADate) {
    // This return also protects front() below, which needs at least one character.
    if (text.isEmpty())
        return {};
    // "March 7" fails the digit test and "2/30/2004" passes it but names no day, so both give
    // `notADate`. "03/07/2004" passes both tests and gets the message about form.
    if (DateText::fromTyped(text))
        return {};
    // A day written in another form is a matter of form; no day at all ("2/30/2004", "March 7") is none.
    return text.front().isDigit() && DateText::namesADay(text)
               ? QStringLiteral("Date must be in m/d/yyyy format.")
               : notADate;
}

QString notAValidDate() {
    return QStringLiteral("The date must be a valid date, typed m/d/yyyy (as 11/30/2026).");
}

void requireDateOnLeave(QLineEdit* box, Prompter& prompter, const QString& notADate) {
    checkOnLeave(box, prompter, [notADate](const QString& text) { return dateProblem(text, notADate); });
}

} // namespace pantrio
