#pragma once

#include "app/WindowKinds.h"
#include "costing/KitchenCheck.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace pantrio {

struct AppContext;
class ReportList;

// What keeps the kitchen's food cost from being right, as a list: each finding opens the recipe or
// item it concerns (a unit's, the Conversion window), so the list can be worked through while the
// record windows put things right, then checked again.
class KitchenCheckWindow : public QDialog {
    Q_OBJECT
public:
    KitchenCheckWindow(AppContext& context, QWidget* parent);

    // The check window of `host`, made when it has none, shown with fresh findings.
    static KitchenCheckWindow* showFor(AppContext& context, QWidget* host);

    void check();
    void openRecipe();
    void openItem();

private:
    const KitchenFinding* current() const;
    void open(WindowKind kind, std::optional<qint64> key, const QString& name);
    void openCurrent();
    void showCommands();

    AppContext& context_;
    QCheckBox* olderThan_ = nullptr;
    QSpinBox* days_ = nullptr;
    ReportList* list_ = nullptr;
    QLabel* summary_ = nullptr;
    QPushButton* openRecipe_ = nullptr;
    QPushButton* openItem_ = nullptr;
    QList<KitchenFinding> findings_;
};

} // namespace pantrio
