#pragma once

#include "store/FilterStatement.h"

#include <QWidget>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QListView;
class QRadioButton;

namespace pantrio {

class RecordNamesModel;

// One box of a window's filter, in the order its condition is appended.
struct FilterField {
    enum Kind {
        Text,     // a text box: the column contains the text
        PickList, // a pick list (editable or not): the column contains its text
        Check,    // a check box: the column equals 1 when ticked
        Menu,     // the menu pick list: rows of menus whose name contains its text
        KeyPick,  // a list of names (a purveyor): the column equals the chosen one's key
    };
    QString objectName; // "txtFtName"
    QString label;      // "Name"
    QString column;     // "Name", or mdy(Date) for a date's shown text
    Kind kind = Text;
    QStringList fixedItems; // a pick list's own entries ("Savory", "Sweet"); others are filled by the window
};

struct SortOption {
    QString caption;   // "   Recipe Name"
    QString sortOrder; // "Name"
};

// The Sort/Filter tab: the filter boxes, And/Or, Filter and Clear Filter; the sort options and
// Sort; and the list of the records in their current order. It holds the user's choices; the window
// applies them.
class SortFilterTab : public QWidget {
    Q_OBJECT
public:
    SortFilterTab(const QList<FilterField>& fields, const QList<SortOption>& sorts, bool withMethod,
                  QWidget* parent = nullptr);

    // Fill a pick list, after its fixed entries, when it is first needed (see fillWhenNeeded),
    // keeping what it shows.
    void setPickItems(const QString& objectName, std::function<QStringList()> items);
    void setPickKeys(const QString& objectName, std::function<QList<QPair<QString, qint64>>()> namesAndKeys);
    // The conditions of the filled boxes, after the base query; the menu box's is what `onMenus` makes
    // of its text.
    FilterStatement
    filter(const QString& baseQuery,
           const std::function<QString(const QString& menuText, bool picked)>& onMenus = {}) const;
    void clearBoxes();

    // Selects the option of the sort order in force, which also makes it the pending one, and the
    // And method.
    void showSortOrder(const QString& sortOrder);
    QString pendingSortOrder() const { return pendingSortOrder_; }

    void showRecords(const QList<QPair<QString, qint64>>& namesAndKeys);

Q_SIGNALS:
    void applyRequested();
    void clearRequested();
    void sortRequested();
    void recordChosen(qint64 key);

private:
    QList<FilterField> fields_;
    QList<QWidget*> boxes_;
    QList<SortOption> sorts_;
    QList<QRadioButton*> sortButtons_;
    QString pendingSortOrder_;
    QRadioButton* orMethod_ = nullptr;
    QRadioButton* andMethod_ = nullptr;
    QListView* sortList_ = nullptr;
    RecordNamesModel* sortRecords_ = nullptr;
};

} // namespace pantrio
