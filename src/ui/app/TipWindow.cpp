/*
 * Builds the tip dialog and keeps the "do not show" box in step with the tip book. The number in
 * current_ decides which tip a change of the box is stored for, so showTip() has to run before the
 * box is set for a new tip. Failures of the book while flagging or paging are swallowed, and the
 * window stays usable.
 */
#include "app/TipWindow.h"
#include "app/ProgramIcons.h"

#include "app/ProductLabels.h"
#include "app/Tips.h"
#include "store/StoreError.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pantrio {

// The window takes ownership of the book but only refers to the prompter, which must outlive it.
TipWindow::TipWindow(std::unique_ptr<TipBook> book, const Tip& tip, Prompter& prompter, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , book_(std::move(book))
    , prompter_(prompter) {
    setObjectName(QStringLiteral("frmTip"));
    setWindowTitle(QStringLiteral("Helpful Tip"));

    QLabel* heading =
        ProductLabels::heading(this, QStringLiteral("lblHeading"), QStringLiteral("Did you know..."), 1.3);
    auto* icon = new QLabel(this);
    icon->setPixmap(programIcon(QStringLiteral("dialog-information")).pixmap(40, 40));

    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("txtTip"));
    text_->setReadOnly(true);
    text_->setAccessibleName(QStringLiteral("Tip"));
    doNotShow_ = new QCheckBox(QStringLiteral("&Do not show this tip again"), this);
    doNotShow_->setObjectName(QStringLiteral("chkDoNotShow"));
    turnOffAll_ = new QCheckBox(QStringLiteral("&Turn off all Helpful Tips"), this);
    turnOffAll_->setObjectName(QStringLiteral("chkTurnOffAll"));
    auto* next = new QPushButton(QStringLiteral("&Next Tip"), this);
    next->setObjectName(QStringLiteral("cmdNext"));
    // Without this, Next Tip would become the default button while it has the focus, and Enter
    // would page on instead of closing.
    next->setAutoDefault(false);
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setDefault(true);

    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addWidget(heading, 1);
    auto* buttons = new QHBoxLayout;
    auto* boxes = new QVBoxLayout;
    boxes->addWidget(doNotShow_);
    boxes->addWidget(turnOffAll_);
    buttons->addLayout(boxes, 1);
    buttons->addWidget(next, 0, Qt::AlignBottom);
    buttons->addWidget(close, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(text_, 1);
    layout->addLayout(buttons);
    // The size is fixed, so a long tip scrolls inside the text box.
    setFixedSize(460, 280);

    connect(doNotShow_, &QCheckBox::toggled, this, &TipWindow::storeShowFlag);
    connect(turnOffAll_, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            turnOffAll();
    });
    connect(next, &QPushButton::clicked, this, &TipWindow::nextTip);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    // This comes after the connections and before the tick below: the tick emits toggled, and
    // storeShowFlag() then writes to the number set here.
    showTip(tip);
    // Seen once is enough, unless the user says otherwise while it is shown: ticking the box stores it.
    doNotShow_->setChecked(true);
}

void TipWindow::showTip(const Tip& tip) {
    current_ = tip.number;
    text_->setPlainText(tip.text);
}

void TipWindow::storeShowFlag(bool hidden) {
    try {
        book_->setHidden(current_, hidden);
    } catch (const StoreError&) {
        // A tip that cannot be marked simply shows again next time.
    }
}

void TipWindow::nextTip() {
    try {
        // When the book has no tip to give, or reading it fails, the current tip and its box stay
        // as they are.
        if (const auto tip = book_->nextTip(current_)) {
            showTip(*tip);
            doNotShow_->setChecked(tip->hidden);
            // toggled fires only when the box changes. If it was ticked and the new tip is hidden
            // too, setChecked() emits nothing, and this call does the storing.
            storeShowFlag(tip->hidden);
        }
    } catch (const StoreError&) {
    }
}

void TipWindow::turnOffAll() {
    Tips::hideAll(*book_, prompter_);
    accept();
}

} // namespace pantrio
