#pragma once

#include <QWidget>

class QTableWidget;

namespace pantrio {

struct AppContext;

// The names purveyors and cooks write for the kitchen's units ("LB" for pound), kept as they are
// typed: a row with both its alias and its unit is saved at once.
class UnitAliasesTab : public QWidget {
    Q_OBJECT
public:
    explicit UnitAliasesTab(AppContext& context, QWidget* parent = nullptr);

    // Reads the kitchen's aliases again.
    void fill();
    void addAlias();
    void deleteAlias();

private:
    void save();

    AppContext& context_;
    QTableWidget* aliases_ = nullptr;
};

} // namespace pantrio
