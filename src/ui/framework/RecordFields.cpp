/*
 * Makes, watches and checks the input controls of a record form. Each control given to a track
 * overload joins tracked_ and has its change signal passed on as edited(), and holdAll later locks
 * the same list. Date and number boxes are checked twice: as the user leaves them, and again in
 * holdValues, which a save calls because a box can still hold bad text at that moment. The number
 * rules gather in numbers_, so boxes are checked in the order they were registered.
 */
#include "framework/RecordFields.h"

#include "app/Prompter.h"
#include "format/DateText.h"
#include "format/Money.h"
#include "format/NumberText.h"
#include "framework/FocusRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace pantrio {

namespace {

const QString dateFormatMessage = QStringLiteral("Date must be in m/d/yyyy format.");

} // namespace

RecordFields::RecordFields(Prompter& prompter, QObject* parent)
    : QObject(parent)
    , prompter_(prompter) {}

// textEdited comes only from the user's typing, so a setText from code raises no edited().
void RecordFields::track(QLineEdit* box) {
    tracked_ << box;
    connect(box, &QLineEdit::textEdited, this, &RecordFields::edited);
}

// textChanged also fires when code fills the box, unlike the line edit's signal, so the owner has
// to ignore edited() while it loads a record.
void RecordFields::track(QTextEdit* box) {
    tracked_ << box;
    connect(box, &QTextEdit::textChanged, this, &RecordFields::edited);
}

void RecordFields::track(QPlainTextEdit* box) {
    tracked_ << box;
    connect(box, &QPlainTextEdit::textChanged, this, &RecordFields::edited);
}

// Like the text boxes, this also reports a choice made by code, such as refilling the list.
void RecordFields::track(QComboBox* box) {
    tracked_ << box;
    connect(box, &QComboBox::currentTextChanged, this, &RecordFields::edited);
}

void RecordFields::track(QCheckBox* box) {
    tracked_ << box;
    connect(box, &QCheckBox::clicked, this, &RecordFields::edited);
}

// Works on the controls tracked so far; one tracked later stays editable. Read-only boxes still
// let the user select and copy.
void RecordFields::holdAll() {
    for (QWidget* control : tracked_) {
        if (auto* box = qobject_cast<QLineEdit*>(control))
            box->setReadOnly(true);
        else if (auto* text = qobject_cast<QTextEdit*>(control))
            text->setReadOnly(true);
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
            plain->setReadOnly(true);
        else
            control->setEnabled(false);
    }
}

QLineEdit* RecordFields::makeNameBox(QWidget* page) {
    name_ = makeBox(page, "txtName");
    name_->setAccessibleName("Name");
    name_->setMaxLength(255);
    QFont bold = name_->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    name_->setFont(bold);
    return name_;
}

QString RecordFields::name() const {
    return name_->text();
}

void RecordFields::focusName() {
    name_->setFocus();
}

QLineEdit* RecordFields::makeNameCopy(QWidget* page, const QString& objectName) {
    auto* box = new QLineEdit(page);
    box->setObjectName(objectName);
    box->setReadOnly(true);
    box->setAccessibleName("Name");
    return box;
}

QLineEdit* RecordFields::makeBox(QWidget* page, const QString& objectName, Qt::Alignment alignment) {
    auto* box = new QLineEdit(page);
    box->setObjectName(objectName);
    box->setAlignment(alignment);
    track(box);
    return box;
}

QLineEdit* RecordFields::makeDateBox(QWidget* page, const QString& notADate) {
    date_ = makeBox(page, "txtDate");
    notADate_ = notADate.isEmpty() ? dateFormatMessage : notADate;
    requireDateOnLeave(date_, prompter_, notADate_);
    selectAllOnFocus(date_);
    return date_;
}

void RecordFields::requireNumber(QLineEdit* box, const QString& message) {
    requireNumberOnLeave(box, prompter_, message);
    selectAllOnFocus(box);
    numbers_.append({box, message, [](const QString& text) { return NumberText::parse(text).has_value(); }});
}

void RecordFields::requireNumberWithin(QLineEdit* box, double least, double most, const QString& message) {
    // Both ends are allowed: from 1 to 100, the texts 1 and 100 pass while 0 and 100.5 fail. Text
    // that is no number fails too.
    const auto accepts = [least, most](const QString& text) {
        const std::optional<double> number = NumberText::parse(text);
        return number && *number >= least && *number <= most;
    };
    checkOnLeave(box, prompter_,
                 [accepts, message](const QString& text) { return accepts(text) ? QString() : message; });
    selectAllOnFocus(box);
    numbers_.append({box, message, accepts});
}

void RecordFields::requireAmount(QLineEdit* box, const QString& message) {
    // The second function dereferences the parse result untested, so it may run only on text the
    // first one accepted.
    checkOnLeave(
        box, prompter_, [message](const QString& text) { return Money::parse(text) ? QString() : message; },
        [](const QString& text) { return Money::currency(*Money::parse(text)); });
    selectAllOnFocus(box);
    numbers_.append({box, message, [](const QString& text) { return Money::parse(text).has_value(); }});
}

QVariant RecordFields::storedDate() const {
    const std::optional<QDate> date = date_ ? DateText::fromTyped(date_->text()) : std::nullopt;
    return date ? QVariant(DateText::toStored(*date)) : QVariant();
}

// Stops at the first problem, the date before the numbers, so the user gets one message per
// attempt. A box holding only spaces counts as empty and passes.
bool RecordFields::holdValues() {
    if (date_) {
        if (const QString problem = dateProblem(date_->text(), notADate_); !problem.isEmpty()) {
            prompter_.inform(problem);
            return false;
        }
    }
    for (const NumberBox& number : numbers_) {
        const QString text = number.box->text();
        if (!text.trimmed().isEmpty() && !number.accepts(text)) {
            prompter_.inform(number.message);
            return false;
        }
    }
    return true;
}

} // namespace pantrio
