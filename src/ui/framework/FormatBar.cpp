/*
 * Builds a tool bar of six checkable actions over a RichTextBox and keeps their check marks in
 * step with it. A click first runs the box's own toggle or alignment call, and showState then
 * reads the result back from the box. The same showState follows the box's format and cursor
 * signals, so the buttons hold no formatting state of their own. The box must not be null, as the
 * constructor already reads it.
 */
#include "framework/FormatBar.h"
#include "app/ProgramIcons.h"

#include "framework/RichTextBox.h"

#include <QActionGroup>
#include <QIcon>

namespace pantrio {

namespace {

QAction* addButton(QToolBar* bar, const char* iconName, const QString& text) {
    QAction* action = bar->addAction(programIcon(iconName), text);
    action->setCheckable(true);
    return action;
}

} // namespace

FormatBar::FormatBar(RichTextBox* box, QWidget* parent)
    : QToolBar(parent)
    , box_(box)
    , bold_(addButton(this, "format-text-bold", "Bold"))
    , italic_(addButton(this, "format-text-italic", "Italic"))
    , underline_(addButton(this, "format-text-underline", "Underline"))
    , left_(nullptr)
    , center_(nullptr)
    , right_(nullptr) {
    setObjectName("Toolbar2");
    setIconSize(QSize(16, 16));
    // A tool bar lays out its actions in the order they are added, so the alignment actions have
    // to be made after this separator and not in the initialiser list.
    addSeparator();
    left_ = addButton(this, "format-justify-left", "Align left");
    center_ = addButton(this, "format-justify-center", "Align center");
    right_ = addButton(this, "format-justify-right", "Align right");
    // An action group is exclusive by default: checking one alignment unchecks the other two.
    auto* alignments = new QActionGroup(this);
    for (QAction* action : {left_, center_, right_})
        alignments->addAction(action);

    // The box decides the new state; the buttons only follow it.
    connect(bold_, &QAction::triggered, box_, &RichTextBox::toggleBold);
    connect(italic_, &QAction::triggered, box_, &RichTextBox::toggleItalic);
    connect(underline_, &QAction::triggered, box_, &RichTextBox::toggleUnderline);
    connect(left_, &QAction::triggered, box_, [this] { box_->setAlignment(Qt::AlignLeft); });
    connect(center_, &QAction::triggered, box_, [this] { box_->setAlignment(Qt::AlignHCenter); });
    connect(right_, &QAction::triggered, box_, [this] { box_->setAlignment(Qt::AlignRight); });
    // Connected after the box's slots, which Qt calls first, so showState reads the format already
    // changed. Unlike toggled, triggered is not emitted by setChecked, so showState cannot set off
    // another round.
    for (QAction* action : actions())
        connect(action, &QAction::triggered, this, &FormatBar::showState);
    connect(box_, &QTextEdit::currentCharFormatChanged, this, &FormatBar::showState);
    connect(box_, &QTextEdit::cursorPositionChanged, this, &FormatBar::showState);
    showState();
}

void FormatBar::showState() {
    const QTextCharFormat format = box_->currentCharFormat();
    bold_->setChecked(format.fontWeight() >= QFont::Bold);
    italic_->setChecked(format.fontItalic());
    underline_->setChecked(format.fontUnderline());
    const Qt::Alignment alignment = box_->alignment() & Qt::AlignHorizontal_Mask;
    // Left is the fallback: justified text, for one, is neither centred nor right-aligned and
    // checks this button.
    left_->setChecked(alignment != Qt::AlignHCenter && alignment != Qt::AlignRight);
    center_->setChecked(alignment == Qt::AlignHCenter);
    right_->setChecked(alignment == Qt::AlignRight);
}

} // namespace pantrio
