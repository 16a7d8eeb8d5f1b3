#pragma once

#include "records/MenuLinks.h"

#include <QGroupBox>

#include <functional>
#include <optional>

namespace pantrio {

struct AppContext;
class Database;
class RecordStatusBar;
class ReportList;

// What differs between the recipe's and the wine's list of the menus they are on.
struct MenuMembership {
    QString title;              // "            Menus containing current recipe"
    int nameWidth = 0;          // of the "Menu name" column, in twips
    QString listTip;            // "Double click to go to menu"
    QString addTip;             // "Add current recipe to a menu"
    QString removeTip;          // "Delete current recipe from selected menu"
    QString none;               // the single line of a record on no menu
    QString dialogName;         // the "Add Menu" dialog: "frmAddMenuRec"
    bool quotedOnRemove = true; // "Delete 'Lunch' from list?" rather than "Delete Lunch from list?"
    std::function<QList<MenuLinks::MenuLine>(Database&, qint64 record)> menusOf;
    std::function<void(Database&, qint64 menu, qint64 record)> addTo;
};

// How the frame reaches the record window it sits in.
struct MenuFrameHost {
    std::function<Database&()> database;
    // For a record not saved yet: saves it and says whether it now has a key, or tells the user why not.
    std::function<bool()> saveNewRecord;
    RecordStatusBar* status = nullptr;
};

// The menus the shown record is on (lvMenu), with the buttons that put it on another menu and take
// it off one; double click or Enter opens the Menu window on a menu.
class MenusOfRecordFrame : public QGroupBox {
    Q_OBJECT
public:
    MenusOfRecordFrame(AppContext& context, MenuMembership membership, MenuFrameHost host,
                       QWidget* parent = nullptr);

    // The saved record to list; none for a new one, which is on no menu yet.
    void showRecord(std::optional<qint64> key);
    void addToMenu();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void removeFromMenu();
    void openMenuRow();
    void refill();
    void linesChanged();

    AppContext& context_;
    const MenuMembership membership_;
    const MenuFrameHost host_;
    ReportList* list_ = nullptr;
    std::optional<qint64> key_;
};

} // namespace pantrio
