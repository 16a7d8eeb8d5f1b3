#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;

namespace pantrio {

struct AppContext;
class FactorList;

// Converts a quantity between two units of one conversion factor.
class FoodConversionTab : public QWidget {
    Q_OBJECT
public:
    FoodConversionTab(AppContext& context, QWidget* parent = nullptr);

    // Refills the factors, keeping the selected one where it still exists, and its units.
    void fillFactors();
    // Refills both unit lists for the selected factor.
    void fillUnits();
    void focusFactors();

Q_SIGNALS:
    void closeRequested();

private:
    void chooseFactor();
    void convert();

    AppContext& context_;
    // The kitchen as the window opened on it: a change of the data directory leaves it alone.
    const QString kitchenPath_;
    FactorList* factors_ = nullptr;
    QLineEdit* value_ = nullptr;
    QListWidget* from_ = nullptr;
    QListWidget* to_ = nullptr;
    QLabel* original_ = nullptr;
    QLabel* middle_ = nullptr;
    QLabel* converted_ = nullptr;
};

} // namespace pantrio
