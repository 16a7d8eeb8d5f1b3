#pragma once

#include "app/WindowKind.h"
#include "framework/ContainsLine.h"

#include <QWidget>

#include <optional>

class QLineEdit;

namespace pantrio {

struct AppContext;
class Database;
class ReportList;

// What a menu takes: the inventory its recipes use, its recipes as served and its wines, each list
// sortable by a click on a column's header. A row opens its record's window; the Delete key takes a
// recipe line off the menu.
class MenuSummaryTab : public QWidget {
    Q_OBJECT
public:
    MenuSummaryTab(AppContext& context, QWidget* navigation, QWidget* parent = nullptr);

    QLineEdit* nameCaption() const { return name_; }
    QWidget* firstList() const;
    // Lists the saved menu's contents; nothing for a new menu, whose rows cannot be opened yet.
    void showMenu(Database& db, std::optional<qint64> menu);

Q_SIGNALS:
    void openRequested(pantrio::WindowKind kind, qint64 key, const QString& name);
    void removeRequested(qint64 lineKey, const QString& name);
    void refreshRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Section {
        ReportList* list;
        WindowKind kind;
        QString none;    // the empty result: "No Inventory for this menu"
        QString missing; // a row without a record: "There is no inventory item available."
    };
    void openRow(const Section& section);

    AppContext& context_;
    QLineEdit* name_ = nullptr;
    QList<Section> sections_;
    ContainsLine allergens_;
    std::optional<qint64> menu_;
};

} // namespace pantrio
