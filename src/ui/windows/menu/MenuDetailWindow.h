#pragma once

#include "framework/ContainsLine.h"
#include "records/Navigation.h"

#include <QMainWindow>

#include <functional>
#include <optional>

class QLineEdit;
class QTabWidget;

namespace pantrio {

struct AppContext;
class Database;
class CompanionMoves;
class ReportList;

// How the menu detail reaches the Menu window whose menu it costs.
struct MenuDetailHost {
    std::function<Database&()> database;
    // The shown menu; none while a new one is being added.
    std::function<std::optional<qint64>()> menu;
    std::function<Navigation()> navigation;
    std::function<void(int move)> move;
    std::function<void()> closeAll;
};

// The costing of the Menu window's menu at the portions its dishes are served: à la carte, each
// dish against its own price; banquet / prix fixe, the whole menu against one price per guest. It
// follows the Menu window as that moves, and its navigation moves the Menu window.
class MenuDetailWindow : public QMainWindow {
    Q_OBJECT
public:
    MenuDetailWindow(AppContext& context, MenuDetailHost host, QWidget* parent = nullptr);

    // Shows the window on the tab that suits the menu: the banquet when the menu has its price.
    void showFirstTime();
    // Reprices the items made from recipes when prices have changed, then refills the shown tab.
    void refreshMenuDetail();
    void editMenuLine();
    void goToRecipe();
    // Prints the shown tab's costing of the menu.
    void printMenuDetail();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // What the menu's dishes contain, under both tabs.
    void showAllergens();
    QWidget* cartePage();
    QWidget* banquetPage();
    void addCommands();
    bool banquetShown() const;
    ReportList* shownList() const;
    void populateCarteList();
    void populateBanquetList();
    void showNavigation();
    void storeMenuPrice(bool moveOn);

    AppContext& context_;
    const MenuDetailHost host_;
    QTabWidget* tabs_ = nullptr;
    ContainsLine allergens_;
    ReportList* carte_ = nullptr;
    ReportList* banquet_ = nullptr;
    QLineEdit* averageFoodCost_ = nullptr;
    QLineEdit* weightedFoodCost_ = nullptr;
    QLineEdit* price_ = nullptr;
    QLineEdit* totalCost_ = nullptr;
    QLineEdit* foodCost_ = nullptr;
    CompanionMoves* moves_ = nullptr;
    std::optional<double> menuPrice_;
};

} // namespace pantrio
