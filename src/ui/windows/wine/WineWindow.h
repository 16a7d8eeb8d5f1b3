#pragma once

#include "framework/RecordWindow.h"

#include <QVariant>

class QComboBox;
class QLineEdit;

namespace pantrio {

class MenusOfRecordFrame;
class RichTextBox;

// The wine list: each wine's type, vintage, description and notes; its cost, selling price, unit,
// PLU, code and stock; its category, grape, region, restaurant and purveyor; its rating; and the
// menus it is poured with.
class WineWindow : public RecordWindow {
    Q_OBJECT
public:
    explicit WineWindow(AppContext& context, QWidget* parent = nullptr);

protected:
    // A cook sees no cost or price of a wine; a chef sees them and changes neither.
    void withholdFrom(KitchenRole role) override;
    void clearFields() override;
    void showRow(const QVariantMap& row) override;
    FieldValues fieldValues() const override;
    void fillPickLists() override;
    void startNewRecord() override;
    void refreshDependents() override;

private:
    QWidget* winePage();
    QWidget* detailPage();
    QVariant purveyorToStore() const;
    void printWines(const class ScopedPrintTab& choices, bool toPdf);

    QLineEdit* name_ = nullptr;
    QLineEdit* nameCopy_ = nullptr;
    QLineEdit* type_ = nullptr;
    QLineEdit* date_ = nullptr;
    QLineEdit* vintage_ = nullptr;
    RichTextBox* description_ = nullptr;
    RichTextBox* note_ = nullptr;
    QLineEdit* cost_ = nullptr;
    QLineEdit* unit_ = nullptr;
    QLineEdit* sellPrice_ = nullptr;
    QLineEdit* plu_ = nullptr;
    QLineEdit* code_ = nullptr;
    QLineEdit* inventory_ = nullptr;
    QComboBox* category_ = nullptr;
    QComboBox* grape_ = nullptr;
    QComboBox* region_ = nullptr;
    QComboBox* restaurant_ = nullptr;
    QComboBox* purveyor_ = nullptr;
    MenusOfRecordFrame* menus_ = nullptr;
    // The purveyor as stored: kept unless the user picks another, so that two purveyors of one name,
    // or one without a name, are never swapped or cleared by a save.
    QVariant storedPurveyor_;
    bool purveyorPicked_ = false;
};

} // namespace pantrio
