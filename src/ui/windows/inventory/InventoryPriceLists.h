#pragma once

#include "costing/InventoryPricing.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace pantrio {

struct AppContext;
class Database;
class RecordStatusBar;
class PriceHistoryChart;
class ReportList;

// How the price lists reach the Inventory window they sit in.
struct PriceListsHost {
    std::function<Database&()> database;
    // Saves pending changes of the item (a new one gets its key); false when they cannot be saved.
    std::function<bool()> saveRecord;
    std::function<QString()> itemName;
    // Brings the lists' tab forward before a dialog opens.
    std::function<void()> showTab;
    RecordStatusBar* status = nullptr;
};

// The item's primary price (lvPrimaryPrice) and its alternate prices (lvPrice), with the commands
// that change them.
class InventoryPriceLists : public QWidget {
    Q_OBJECT
public:
    InventoryPriceLists(AppContext& context, PriceListsHost host, QWidget* parent = nullptr);

    // The saved item to show; none for a new one.
    void showItem(std::optional<qint64> key);
    // For a login that may not see prices: hidden, and reading of the item only its unit and factor.
    void withhold();
    // The primary price shown: its unit is the one the item is counted in.
    const PrimaryPrice& primaryPrice() const { return primary_; }

    void changePrimaryPrice();
    void addAlternatePrice();
    void changeAlternatePrice();
    void deleteAlternatePrice();

Q_SIGNALS:
    // The primary price was accepted: what is priced from it needs recalculating, and the lists
    // showing again.
    void primaryPriceChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refill();
    bool saved();
    void openAlternateRow();

    AppContext& context_;
    const PriceListsHost host_;
    ReportList* primaryList_ = nullptr;
    ReportList* alternateList_ = nullptr;
    PriceHistoryChart* history_ = nullptr;
    PrimaryPrice primary_;
    QList<AlternatePrice> alternates_;
    std::optional<qint64> key_;
    bool withheld_ = false;
};

} // namespace pantrio
