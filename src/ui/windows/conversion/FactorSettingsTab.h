#pragma once

#include "costing/ConversionCatalog.h"

#include <QWidget>

#include <optional>

class QLabel;

namespace pantrio {

struct AppContext;
class FactorList;
class ReportList;

// Keeps the conversion factors and their units: add, change and delete, with the refusal for those
// an inventory item uses.
class FactorSettingsTab : public QWidget {
    Q_OBJECT
public:
    FactorSettingsTab(AppContext& context, QWidget* parent = nullptr);

    void fillFactors();
    void fillUnits();
    // Selects a factor by key or by name; false when the list has no such factor.
    bool selectFactor(qint64 key);
    bool selectFactorNamed(const QString& name);
    std::optional<ConversionFactor> selectedFactor() const;

    void addFactor();
    void changeFactor();
    void deleteFactor();
    void addUnit();
    void changeUnit();
    void deleteUnit();

Q_SIGNALS:
    void factorsChanged();
    void closeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openUnitDialog(const QString& mode);
    bool tryChange(const std::function<void(ConversionCatalog&)>& change);
    void reselectFactor(qint64 key);
    void reselectUnit(qint64 key);
    bool onLastOrEmptyUnitRow() const;

    AppContext& context_;
    // The kitchen as the window opened on it: a change of the data directory leaves it alone.
    const QString kitchenPath_;
    FactorList* factors_ = nullptr;
    ReportList* units_ = nullptr;
    QLabel* factorName_ = nullptr;
};

} // namespace pantrio
