/*
 * Lists a menu's inventory, recipes and wines side by side, with the allergens of its dishes
 * below. showMenu fills all of it for one menu and remembers which, so that openRow can refuse
 * while there is none. The tab changes no records itself: opening a row, taking a recipe off the
 * menu and refreshing go out as signals. sections_ ties each list to the kind of window it opens
 * and to its messages, and its order is relied on throughout.
 */
#include "windows/menu/MenuSummaryTab.h"

#include "app/AppContext.h"
#include "app/Prompter.h"
#include "app/WindowManager.h"
#include "framework/IconButton.h"
#include "framework/RecordFields.h"
#include "framework/ReportList.h"
#include "records/Allergens.h"
#include "records/MenuLinks.h"
#include "store/StoreError.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pantrio {

namespace {

// Rows added by showMenu must keep to these places. Rows that just say a list is empty have a name
// alone, so their key cells read as empty.
constexpr int keyColumn = 2;
constexpr int recipeLineColumn = 1;

} // namespace

MenuSummaryTab::MenuSummaryTab(AppContext& context, QWidget* navigation, QWidget* parent)
    : QWidget(parent)
    , context_(context)
    , name_(RecordFields::makeNameCopy(this, "txtName3"))
    , allergens_("lblMenuAllergens", "Allergens:", "None declared by its dishes' items", this) {
    // Every list keeps its record's key in column 2; the recipe list also its line's, in column 1
    // beside the recipe's, so that one row both opens the recipe and comes off the menu.
    auto* inventory = new ReportList({{"Inventory name", 2325}, {"Section", 1000}, {{}, 0, true}}, this);
    inventory->setObjectName("lvInvList");
    // Each dish with what it contains, beside its name.
    auto* recipes =
        new ReportList({{"Recipe name", 2400}, {{}, 0, true}, {{}, 0, true}, {"Allergens", 2400}}, this);
    recipes->setObjectName("lvRecList");
    auto* wines = new ReportList({{"Wine name", 3450}, {{}, 0, true}, {{}, 0, true}}, this);
    wines->setObjectName("lvWinList");
    // showMenu fills these by position: 0 is inventory, 1 recipes, 2 wines. The placeholders and
    // labels below follow the same order, and firstList returns the first, so a change of order
    // has to be made in all of them.
    sections_ = {{inventory, WindowKind::Inventory, "No Inventory for this menu",
                  "There is no inventory item available."},
                 {recipes, WindowKind::Recipe, "No Recipes for this menu", "There is no recipe available."},
                 {wines, WindowKind::Wine, "No Wine for this menu", "There is no wine available."}};
    const QStringList placeholders{"No Inventory found", "No recipes found", "No wines found"};
    const QStringList labels{"Inventory", "Recipes", "Wines"};

    auto* grid = new QGridLayout;
    for (int i = 0; i < sections_.size(); ++i) {
        ReportList* list = sections_[i].list;
        // Seen until the first showMenu clears the lists.
        list->addRow({placeholders[i]});
        list->sortOnHeaderClicks();
        list->installEventFilter(this);
        // The position is captured, not a reference to the section, and looked up when a row is
        // double-clicked; sections_ must therefore keep its order and size.
        connect(list, &QTreeWidget::itemDoubleClicked, this, [this, i] { openRow(sections_[i]); });
        auto* label = new QLabel(labels[i], this);
        label->setBuddy(list);
        grid->addWidget(label, 0, i);
        grid->addWidget(list, 1, i);
    }
    QPushButton* refresh =
        iconButton("cmdRefreshSummary", ":/images/recalculate.svg", "Refresh Summary", this);
    // The tab doesn't read the menu again by itself. Whoever receives this signal is to call
    // showMenu with the store and the menu.
    connect(refresh, &QPushButton::clicked, this, &MenuSummaryTab::refreshRequested);

    auto* top = new QHBoxLayout;
    top->addWidget(name_, 1);
    top->addWidget(refresh);
    auto* allergensRow = new QHBoxLayout;
    allergensRow->addWidget(allergens_.caption);
    allergensRow->addWidget(allergens_.text, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(grid, 1);
    layout->addLayout(allergensRow);
    layout->addWidget(navigation);
}

QWidget* MenuSummaryTab::firstList() const {
    return sections_.first().list;
}

void MenuSummaryTab::showMenu(Database& db, std::optional<qint64> menu) {
    // Set before anything can fail, and also when there is no menu, so openRow goes by the present
    // state and not by an earlier menu.
    menu_ = menu;
    for (const Section& section : sections_)
        section.list->clear();
    allergens_.clear();
    // With no menu the lists stay wholly empty: the rows saying that a menu has none of a kind are
    // for a menu that exists.
    if (!menu)
        return;
    try {
        allergens_.show(Allergens::ofMenuDishes(db, *menu));
        for (const MenuLinks::MenuContent& item : MenuLinks::inventoryOfMenu(db, *menu))
            sections_[0].list->addRow({item.name, item.detail, QString::number(item.key)});
        for (const MenuLinks::MenuContent& recipe :
             MenuLinks::recipesOfMenu(db, *menu, MenuLinks::RecipeOrder::AsServed)) {
            // Looked up dish by dish, while the line under the lists covers the whole menu.
            const QString contained = Allergens::ofRecipe(db, recipe.key).join(QStringLiteral(", "));
            // Whole in its tip where the column is too narrow for it.
            sections_[1]
                .list
                ->addRow(
                    {recipe.name, QString::number(recipe.linkKey), QString::number(recipe.key), contained})
                ->setToolTip(3, contained);
        }
        // The empty middle cell keeps the wine's key in column 2, where openRow looks for it.
        for (const MenuLinks::MenuContent& wine : MenuLinks::winesOfMenu(db, *menu))
            sections_[2].list->addRow({wine.name, QString(), QString::number(wine.key)});
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
    // The row is added after the fill, to lists that got nothing. Its lack of a key makes openRow
    // answer with the section's message.
    for (const Section& section : sections_)
        if (section.list->topLevelItemCount() == 0)
            section.list->addRow({section.none});
}

// Checks from the general to the particular: a menu must be shown, the row must have a key, and
// the window kind must be one that can be opened. The first two failures are told to the user, the
// last is passed over in silence.
void MenuSummaryTab::openRow(const Section& section) {
    if (!menu_) {
        context_.prompter.inform("Please save a new record before using this feature");
        return;
    }
    const QString key = section.list->currentCell(keyColumn);
    if (key.isEmpty()) {
        context_.prompter.inform(section.missing);
        return;
    }
    // The Wine window arrives later; until then its rows only list.
    if (!context_.windows.canOpen(section.kind))
        return;
    // The name goes along with the key, taken from the row as it is shown.
    Q_EMIT openRequested(section.kind, key.toLongLong(), section.list->currentCell(0));
}

bool MenuSummaryTab::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        for (const Section& section : sections_) {
            if (watched != section.list)
                continue;
            // Enter is used up here, so the list doesn't act on it as well.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                openRow(section);
                return true;
            }
            // Delete works in the recipe list alone. What is sent is the key of the line on the
            // menu, not of the recipe, since the line is what comes off. A row without a line key
            // sends 0.
            if (key == Qt::Key_Delete && section.kind == WindowKind::Recipe) {
                Q_EMIT removeRequested(section.list->currentCell(recipeLineColumn).toLongLong(),
                                       section.list->currentCell(0));
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace pantrio
