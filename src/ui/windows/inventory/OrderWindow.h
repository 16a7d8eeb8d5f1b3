#pragma once

#include "records/OrderSheet.h"

#include <QMainWindow>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QTableView;

namespace pantrio {

struct AppContext;
class Database;
class OrderSheetModel;

// How the order sheet reaches the Inventory window it was built from.
struct OrderHost {
    std::function<Database&()> database;
    // Builds the sheet again from the Inventory window's selection; false when it could not.
    std::function<bool()> rebuild;
    // Shows the item in the Inventory window.
    std::function<void(qint64 item)> showItem;
    std::function<void()> closeAll;
};

// The order sheet: the items the Inventory window shows, to be counted and ordered, with the par of
// each for the covers expected. Counts and orders go back to the items; the order becomes a note.
class OrderWindow : public QMainWindow {
    Q_OBJECT
public:
    OrderWindow(AppContext& context, OrderHost host, QWidget* parent = nullptr);

    // Reads the sheet as built; what was typed and not saved is gone.
    void showSheet();
    bool isChanged() const;
    // Offers to save typed counts and orders; false when the user stays.
    bool settle();

    bool save();
    void closeCount();
    void markReceived();
    void clearOrder();
    void copyToNotepad();
    void refresh();
    void find(const QString& text);
    void raiseOrder(int row);
    void openPars();
    void openFind();
    // The pars for the covers typed, worked out again (after an item's par numbers changed).
    void showPars();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void addCommands();
    void showHint();
    std::optional<qint64> currentItem() const;
    // Show Stored, Overwrite, or nothing when the user keeps the sheet as typed.
    std::optional<ChangedElsewhere> askAboutChangedItems(const QList<OrderCell>& cells);

    AppContext& context_;
    const OrderHost host_;
    OrderSheetModel* sheet_ = nullptr;
    QTableView* grid_ = nullptr;
    QLineEdit* covers_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* coverage_ = nullptr;
    QString lastFind_;
};

} // namespace pantrio
