/*
 * Builds a print tab from a PrintScope and answers which choices are set. Radio buttons exclude
 * one another within their parent frame, so scope, order and a window's own choices are
 * independent groups. Choosing the scope switches the order buttons on or off, and `reset` brings
 * every group back to its start.
 */
#include "framework/ScopedPrintTab.h"

#include "framework/RecordFields.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pantrio {

ScopedPrintTab::ScopedPrintTab(const PrintScope& scope, QWidget* parent)
    : QWidget(parent)
    , name_(RecordFields::makeNameCopy(this, "txtName5"))
    , single_(new QRadioButton(scope.single, this))
    , multiple_(new QRadioButton(scope.multiple, this))
    , options_(new QHBoxLayout) {
    single_->setObjectName("chkSingle");
    multiple_->setObjectName("chkMultiple");
    // One connection serves both buttons: choosing the other unchecks this one, which toggles it
    // too.
    connect(single_, &QRadioButton::toggled, this, &ScopedPrintTab::showScope);

    QWidget* scopeFrame = scope.frame.isEmpty() ? new QWidget(this) : new QGroupBox(scope.frame, this);
    auto* scopeLayout = new QVBoxLayout(scopeFrame);
    scopeLayout->addWidget(single_);
    scopeLayout->addWidget(name_);
    scopeLayout->addWidget(multiple_);
    scopeLayout->addStretch();

    auto* sortFrame = new QGroupBox("Sort Options", this);
    auto* sortLayout = new QVBoxLayout(sortFrame);
    for (const QString& caption : scope.sorts) {
        auto* option = new QRadioButton(caption, sortFrame);
        option->setObjectName("optSortPrint");
        sortLayout->addWidget(option);
        sorts_ << option;
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (const auto& [name, caption] : scope.commands) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(name);
        buttons->addWidget(button);
        // The stretch counts as an item, so the count is 2 just after the first command. The
        // export button makes it 3, and later commands no longer match.
        if (scope.exports && buttons->count() == 2) {
            auto* exportPdf = new QPushButton(QStringLiteral("Export PDF..."), this);
            exportPdf->setObjectName(QStringLiteral("cmdExportPdf"));
            buttons->addWidget(exportPdf);
        }
    }

    // A window that prints only its list offers the order alone.
    scopeFrame->setVisible(!scope.single.isEmpty());
    options_->addWidget(scopeFrame, 1);
    options_->addWidget(sortFrame, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(options_);
    layout->addStretch();
    layout->addLayout(buttons);
    // Comes last, since it needs the finished groups. It takes the first order, so `scope.sorts`
    // must hold at least one.
    reset();
}

// The frame's buttons need `frame` as their parent to form a group of their own.
void ScopedPrintTab::addChoices(QWidget* frame, QRadioButton* initial) {
    options_->addWidget(frame, 1);
    initial_ << initial;
    initial->setChecked(true);
}

void ScopedPrintTab::reset() {
    (single_->text().isEmpty() ? multiple_ : single_)->setChecked(true);
    sorts_.first()->setChecked(true);
    for (QRadioButton* choice : initial_)
        choice->setChecked(true);
    // Called outright because a tab without a single choice never toggles `single_`, so the signal
    // would not come.
    showScope();
}

// Searches by object name, so it finds the export button as well; null when no button has that
// name.
QPushButton* ScopedPrintTab::command(const QString& objectName) const {
    return findChild<QPushButton*>(objectName);
}

bool ScopedPrintTab::printsSeveral() const {
    return multiple_->isChecked();
}

int checkedIndex(const QList<QRadioButton*>& options) {
    for (qsizetype i = 0; i < options.size(); ++i)
        if (options[i]->isChecked())
            return int(i);
    // With nothing checked the first option counts as chosen.
    return 0;
}

int ScopedPrintTab::sortChoice() const {
    return checkedIndex(sorts_);
}

void ScopedPrintTab::chooseSingle() {
    single_->setChecked(true);
}

// Disabling leaves the checked order as it is, so sortChoice still returns it while one record is
// chosen; printsSeveral tells whether it applies.
void ScopedPrintTab::showScope() {
    for (QRadioButton* option : sorts_)
        option->setEnabled(multiple_->isChecked());
}

} // namespace pantrio
