#pragma once

#include "costing/ConversionCatalog.h"

#include <QDialog>

#include <functional>
#include <optional>

class QTabWidget;

namespace pantrio {

struct AppContext;
class FactorSettingsTab;
class FoodConversionTab;
class UnitAliasesTab;
class UnitConverterTab;

// Why a window opens the Conversion window modally, and what it refreshes once it closes.
struct ConversionPurpose {
    QString
        returnMode; // "Return" (ingredient finder), "Return2" (primary price), "Return3" (quantity converter)
    std::optional<qint64> factorKey; // the factor to show selected...
    QString factorName;              // ...or, when there is no key, its name
    // Runs after the window has closed, with the factor then selected on the settings tab.
    std::function<void(std::optional<ConversionFactor>)> refresh;
};

// The Conversion window: food conversion between the units of a factor, the fixed kitchen
// converters, and the maintenance of factors and units.
class ConversionWindow : public QDialog {
    Q_OBJECT
public:
    enum Tab { FoodConversion, UnitConversion, ConversionFactors, Aliases };

    explicit ConversionWindow(AppContext& context, QWidget* parent = nullptr);

    // Opens a new Conversion window on the settings tab for `purpose` (closing one that is open),
    // shows it modally under the return lock, and runs the purpose's refresh once it has closed.
    static void openFor(AppContext& context, const ConversionPurpose& purpose);

    void done(int result) override;

private:
    void showTab(int index);
    void switchToTab(int index);
    void runOnSettings(void (FactorSettingsTab::*command)());
    // Conversion factors and unit aliases are a manager's, as prices are: another role on a shared
    // kitchen sees them with the commands that change them off.
    void refuseCatalogChanges(QMenu* edit);

    AppContext& context_;
    QTabWidget* tabs_ = nullptr;
    FoodConversionTab* food_ = nullptr;
    UnitConverterTab* units_ = nullptr;
    FactorSettingsTab* factors_ = nullptr;
    UnitAliasesTab* aliases_ = nullptr;
    std::optional<ConversionPurpose> purpose_;
    QString lockBefore_;
    bool loaded_ = false;
    bool closing_ = false;
};

} // namespace pantrio
