/*
 * Shows a grid of picture buttons built from one static table and opens the window behind the
 * button that is clicked. Each table row holds the texts, the icon and a ready OpenRequest, so the
 * constructor only lays the rows out and go() passes the request to openWindow(). Other code can
 * look up a row or its icon by window kind without a switchboard on screen. The window keeps a
 * reference to the context, which must outlive it.
 */
#include "app/SwitchboardWindow.h"

#include "app/AppContext.h"
#include "app/HelpWindow.h"
#include "app/ProductLabels.h"
#include "app/WindowManager.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace pantrio {

namespace {

constexpr int switchboardTip = 11;

// A leading colon marks a path in the Qt resources, such as ":/images/wine.svg". Other names, such
// as "accessories-calculator", are looked up in the desktop's icon theme and give an empty icon if
// the theme lacks them.
QIcon destinationIcon(const QString& name) {
    return name.startsWith(':') ? QIcon(name) : QIcon::fromTheme(name);
}

} // namespace

// The list is built on the first call and lives until the program ends, so references and pointers
// into it stay valid. The order of the rows is the order in the grid. The last field of each row
// tells whether go() names the switchboard as the window to close first: true for the six rows
// from Recipes to Purveyors, false for the other three.
const QList<SwitchboardWindow::Destination>& SwitchboardWindow::destinations() {
    static const QList<Destination> list{
        {"cmdShRecipe",
         "Show Recipes",
         "Recipes",
         ":/images/recipe.svg",
         {WindowKind::Recipe, "Loading Recipes... Please Be Patient!", switchboardTip, nullptr},
         true},
        {"cmdShInventory",
         "Show Inventory",
         "Inventory",
         ":/images/inventory.svg",
         {WindowKind::Inventory, "Loading Inventory... Please Be Patient!", switchboardTip, nullptr},
         true},
        {"cmdShMenu",
         "Show Menu",
         "Menus",
         ":/images/menu.svg",
         {WindowKind::Menu, "Loading Menus... Please Be Patient!", switchboardTip, nullptr},
         true},
        {"cmdShWine",
         "Show Wine",
         "Wine",
         ":/images/wine.svg",
         {WindowKind::Wine, "Loading Wines... Please Be Patient!", switchboardTip, nullptr},
         true},
        {"cmdShInformation",
         "Show Information",
         "Information",
         ":/images/information.svg",
         {WindowKind::Information, "Loading Information... Please Be Patient!", switchboardTip, nullptr},
         true},
        {"cmdShPurveyor",
         "Show Purveyor",
         "Purveyors",
         ":/images/purveyor.svg",
         {WindowKind::Purveyor, "Loading Purveyors... Please Be Patient!", switchboardTip, nullptr},
         true},
        {"cmdShConversion",
         "Show Conversion",
         "Conversion",
         "accessories-calculator",
         {WindowKind::Conversion, "Loading Conversions... Please Be Patient!", switchboardTip, nullptr},
         false},
        {"Command1",
         "Show Notes",
         "Notes",
         "accessories-text-editor",
         {WindowKind::Notes, "Loading Notes... Please Be Patient!", 0, nullptr},
         false},
        {"cmdShDataUtility",
         "Show Data Utilities",
         "Data Utilities",
         "applications-system",
         {WindowKind::DataUtilities, {}, 0, nullptr},
         false},
    };
    return list;
}

// The first row with the kind wins, so a kind should appear once in the table. Callers must allow
// for null, as iconOf() does by returning an empty icon.
const SwitchboardWindow::Destination* SwitchboardWindow::destinationOf(WindowKind kind) {
    for (const Destination& destination : destinations())
        if (destination.request.kind == kind)
            return &destination;
    return nullptr;
}

QIcon SwitchboardWindow::iconOf(WindowKind kind) {
    const Destination* destination = destinationOf(kind);
    return destination ? destinationIcon(destination->icon) : QIcon();
}

// The flags ask for minimize and close buttons but no maximize button, which suits the fixed size
// set on the layout below.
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
    // Columns 1 and 3 hold the labels, and 0 and 2 the buttons. The equal minimum widths keep the
    // two halves aligned although the captions differ in length.
    grid->setColumnMinimumWidth(1, 150);
    grid->setColumnMinimumWidth(3, 150);
    grid->setVerticalSpacing(8);
    const QList<Destination>& all = destinations();
    for (int i = 0; i < all.size(); ++i) {
        const Destination& d = all[i];
        auto* button = new QToolButton(this);
        button->setObjectName(d.objectName);
        button->setToolTip(d.toolTip);
        button->setAccessibleName(d.label);
        button->setAccessibleDescription(d.toolTip);
        button->setIcon(destinationIcon(d.icon));
        button->setIconSize(QSize(40, 40));
        button->setAutoRaise(false);
        button->setFocusPolicy(Qt::StrongFocus);
        // Asked once, while the window is built. The label copies the answer so that both look
        // disabled together.
        button->setEnabled(context_.windows.canOpen(d.request.kind));
        auto* label = new QLabel(d.label, this);
        label->setObjectName("lbl" + d.objectName);
        label->setEnabled(button->isEnabled());
        label->setBuddy(button);
        // Rows fill downwards, five to a column pair. Notes has index 7, so its button lands in
        // row 2, column 2, and its label in column 3. An eleventh destination would start a third
        // pair at column 4, which has no minimum width yet.
        const int row = i % 5;
        const int column = (i / 5) * 2;
        grid->addWidget(button, row, column);
        grid->addWidget(label, row, column + 1);
        // The lambda keeps its own copy of the row, so it does not depend on the loop's reference.
        connect(button, &QToolButton::clicked, this, [this, d] { go(d); });
    }

    auto* close =
        new QPushButton(QIcon::fromTheme(QStringLiteral("application-exit")), QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("cmdOK"));
    close->setToolTip(QStringLiteral("Close"));
    // In a plain QWidget this does not make Enter press the button, as it would in a QDialog. The
    // shortcuts at the end of the constructor do that.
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
    // Ties the window to the layout's size hint, so the user cannot resize it, and it follows when
    // its contents need more room.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Close is the default and the cancel button: Enter and Escape both close. F1 opens the help.
    for (const QKeySequence& key :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)})
        connect(new QShortcut(key, this), &QShortcut::activated, close, &QPushButton::click);
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, [this] { HelpWindow::showContents(context_); });
}

// Works on a copy because the table is constant and shared, while closeFirst must point to this
// very window. The rows themselves leave that pointer null.
void SwitchboardWindow::go(const Destination& destination) {
    OpenRequest request = destination.request;
    request.closeFirst = destination.closesSwitchboard ? this : nullptr;
    openWindow(context_, request, this);
}

} // namespace pantrio
