#pragma once

#include "framework/RecordListHost.h"
#include "records/RecordSearch.h"

#include <QMainWindow>

#include <functional>

class QAction;
class QComboBox;
class QLineEdit;
class QTreeView;

namespace pantrio {

struct AppContext;
class Database;
class SearchResultModel;

// What a list is opened for, when it is not the record window's search list: Combine Recipes picks
// the recipe to append with the same search.
struct ListPurpose {
    QString objectName; // "frmCombineRecipe"
    QString caption;    // "Combine Recipes"
    QString heading;    // "Select a recipe in the list box to combine with the recipe :"
    QString subject;    // the current recipe's name, under the heading (lblCombineRecipe)
    int tip = 81;
};

// The search companion of a record window: a field, a text, Enter, and the matching records in a
// list; choosing a row shows that record in the record window. One window serves every kind of
// record, as its kind describes it.
class RecordListWindow : public QMainWindow {
    Q_OBJECT
public:
    RecordListWindow(AppContext& context, const RecordListKind& kind, RecordListHost host, QWidget* parent,
                     const ListPurpose& purpose = {});

    void search();
    void chooseRow();

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addToolBar();
    void showMode();

    AppContext& context_;
    const RecordListKind& kind_;
    const RecordListHost host_;
    QLineEdit* text_ = nullptr;
    QComboBox* field_ = nullptr;
    QTreeView* list_ = nullptr;
    SearchResultModel* rows_ = nullptr;
    QLineEdit* count_ = nullptr;
    QAction* withinFilter_ = nullptr;
    QAction* wholeTable_ = nullptr;
    bool searchesWithinFilter_ = false;
    bool activatedOnce_ = false;
    int tip_ = 81;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

} // namespace pantrio
