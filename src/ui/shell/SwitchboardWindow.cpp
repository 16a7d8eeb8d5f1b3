/*
 * Lays out one button for each entry of a fixed list of destinations and opens the matching window
 * when it is clicked. Names, icons and wait texts come from WindowKinds, while the window manager
 * decides which buttons are enabled. An entry's closesSwitchboard flag has two uses: it tells the
 * opener whether to take this window along, and it marks the record windows that keep Escape from
 * closing the program. Enter is caught by an event filter on the buttons, Escape by the window's
 * own key handler.
 */
#include "shell/SwitchboardWindow.h"
#include "app/ProgramIcons.h"

#include "app/AppContext.h"
#include "app/CommandGuard.h"
#include "app/ProductLabels.h"
#include "app/WindowKinds.h"
#include "app/WindowManager.h"
#include "app/WindowOpener.h"

#include <QAbstractButton>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace pantrio {

// The list is built on the first call and shared afterwards, so the reference stays valid. Its
// order sets the positions in the grid, and the flag is true for the six kinds that count as
// record windows.
const QList<SwitchboardWindow::Destination>& SwitchboardWindow::destinations() {
    static const QList<Destination> list{
        {"cmdShRecipe", "Show Recipes", WindowKind::Recipe, true},
        {"cmdShInventory", "Show Inventory", WindowKind::Inventory, true},
        {"cmdShMenu", "Show Menu", WindowKind::Menu, true},
        {"cmdShWine", "Show Wine", WindowKind::Wine, true},
        {"cmdShInformation", "Show Information", WindowKind::Information, true},
        {"cmdShPurveyor", "Show Purveyor", WindowKind::Purveyor, true},
        {"cmdShConversion", "Show Conversion", WindowKind::Conversion, false},
        {"Command1", "Show Notes", WindowKind::Notes, false},
        {"cmdShDataUtility", "Show Data Utilities", WindowKind::DataUtilities, false},
    };
    return list;
}

// Naming the window hints one by one leaves out the maximize button, which would be of no use with
// the fixed-size layout set below.
SwitchboardWindow::SwitchboardWindow(AppContext& context)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , context_(context) {
    setObjectName(QStringLiteral("frmSwitch"));
    setWindowTitle(QStringLiteral("Pantrio"));

    auto* header = new QHBoxLayout;
    header->addWidget(ProductLabels::logo(this, 72));
    auto* titles = new QVBoxLayout;
    titles->addWidget(
        ProductLabels::heading(this, QStringLiteral("lblTitle"), ProductLabels::productTitle(), 2.2));
    titles->addWidget(
        ProductLabels::label(this, QStringLiteral("lblVersion"), ProductLabels::shortVersion()));
    titles->addWidget(ProductLabels::label(this, QStringLiteral("lblCompany"), ProductLabels::restaurant));
    header->addLayout(titles, 1);

    QLabel* caption = ProductLabels::label(this, QStringLiteral("lblCaption"),
                                           QStringLiteral("Where do you want to go today?"));
    QFont captionFont = caption->font();
    captionFont.setPointSizeF(captionFont.pointSizeF() * 1.25);
    caption->setFont(captionFont);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    // Columns 1 and 3 hold the labels, columns 0 and 2 the buttons.
    grid->setColumnMinimumWidth(1, 150);
    grid->setColumnMinimumWidth(3, 150);
    grid->setVerticalSpacing(8);
    const QList<Destination>& all = destinations();
    for (int i = 0; i < all.size(); ++i) {
        const Destination& d = all[i];
        // The result is dereferenced unchecked, so each kind in the list must be known to
        // WindowKinds.
        const WindowKindInfo& kind = *WindowKinds::of(d.kind);
        auto* button = new QToolButton(this);
        button->setObjectName(d.objectName);
        button->setToolTip(d.toolTip);
        button->setAccessibleName(kind.name);
        button->setAccessibleDescription(d.toolTip);
        button->setIcon(WindowKinds::iconOf(d.kind));
        button->setIconSize(QSize(40, 40));
        button->setAutoRaise(false);
        button->setFocusPolicy(Qt::StrongFocus);
        // Read once, while the window is built; the label below copies the state. The Escape key
        // asks the window manager afresh each time.
        button->setEnabled(context_.windows.canOpen(d.kind));
        auto* label = new QLabel(kind.name, this);
        label->setObjectName("lbl" + d.objectName);
        label->setEnabled(button->isEnabled());
        label->setBuddy(button);
        // Five destinations go down the left side and the rest down the right. Entry 7, the notes,
        // has row 7 % 5 = 2 and column (7 / 5) * 2 = 2, with its label in column 3.
        const int row = i % 5;
        const int column = (i / 5) * 2;
        grid->addWidget(button, row, column);
        grid->addWidget(label, row, column + 1);
        // The destination is captured by value, so the click does not depend on the loop's
        // reference.
        connect(button, &QToolButton::clicked, this,
                CommandGuard::guarded(context_.prompter, [this, d] { go(d); }));
    }

    auto* close =
        new QPushButton(programIcon(QStringLiteral("application-exit")), QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("cmdOK"));
    close->setToolTip(QStringLiteral("Close"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    QLabel* warning = ProductLabels::label(this, QStringLiteral("lblWarning"), ProductLabels::warning);
    warning->setWordWrap(true);
    QFont small = warning->font();
    small.setItalic(true);
    warning->setFont(small);

    auto* footer = new QHBoxLayout;
    footer->addWidget(warning, 1);
    footer->addSpacing(12);
    footer->addWidget(close, 0, Qt::AlignVCenter);

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->addLayout(header);
    layout->addSpacing(6);
    layout->addWidget(caption);
    layout->addLayout(grid);
    layout->addSpacing(4);
    layout->addWidget(rule);
    layout->addLayout(footer);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Enter presses the focused button as Space does, so a destination reached with Tab opens
    // rather than the default Close; Escape is left alone, since closing the switchboard ends the
    // program while a record window could still be opened from it.
    for (QAbstractButton* button : findChildren<QAbstractButton*>())
        button->installEventFilter(this);
}

// Returning true ends the key press here; passed on, Enter could press the default Close button
// instead of the focused one. With the focus on Close itself, Enter still closes the window. Other
// keys go on to the button as usual.
bool SwitchboardWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (button && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            button->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Escape closes the window only when no record window can be opened from it. Otherwise the key is
// handed to QWidget like any other.
void SwitchboardWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && !canOpenARecordWindow())
        close();
    else
        QWidget::keyPressEvent(event);
}

// Conversion, Notes and Data Utilities carry a false flag and do not count, even when they can be
// opened.
bool SwitchboardWindow::canOpenARecordWindow() const {
    for (const Destination& d : destinations())
        if (d.closesSwitchboard && context_.windows.canOpen(d.kind))
            return true;
    return false;
}

// For a recipe the switchboard passes itself as the window to close; for the notes it passes null
// there and stays open. The kind is dereferenced unchecked, as in the constructor.
void SwitchboardWindow::go(const Destination& destination) {
    const WindowKindInfo& kind = *WindowKinds::of(destination.kind);
    openWindow(context_,
               {destination.kind, kind.waitText, kind.switchboardTip,
                destination.closesSwitchboard ? this : nullptr},
               this);
}

} // namespace pantrio
