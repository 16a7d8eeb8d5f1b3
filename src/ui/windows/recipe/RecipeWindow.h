#pragma once

#include "framework/ContainsLine.h"
#include "framework/RecordWindow.h"
#include "reports/RecipeReports.h"

#include <QPointer>

#include <memory>

// Qt's classes live in the global namespace, so declaring them inside pantrio would create new,
// unrelated types.
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace pantrio {

class NutritionPanel;

class AttachedFileBox;
class CostingTab;
class MenusOfRecordFrame;
class PrepWindow;
class RecipeFieldWindow;
class RecipeViewWindow;
class RichTextBox;

// The recipes: name, ingredients, instructions and note; their classification, yield, source and
// date; and their rating.
class RecipeWindow : public RecordWindow {
    Q_OBJECT
public:
    explicit RecipeWindow(AppContext& context, QWidget* parent = nullptr);

protected:
    void clearFields() override;
    void showRow(const QVariantMap& row) override;
    FieldValues fieldValues() const override;
    void postAlso(Database& db, qint64 key) override;
    void fillPickLists() override;
    void startNewRecord() override;
    void refreshDependents() override;
    void closeCompanions() override;
    void copiedAsNew(qint64 original, qint64 copy) override;
    bool validateDetails() override;
    void leaveOutOfCopy(FieldValues& values) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void withholdFrom(KitchenRole role) override;

private:
    QWidget* recipePage();
    QWidget* detailPage();
    QWidget* costingPage();
    void openOther(WindowKind kind) override;
    void goToInventoryItem(std::optional<qint64> item, const QString& name);
    QMenu* addItemizedIngredientsMenu();
    // A cook sees no cost: none of the tools that work with costs.
    void refuseCostTools(const QList<QAction*>& costTools, QMenu* itemized);
    void importSales();
    QWidget* menusFrame(QWidget* parent);
    // What the shown recipe contains, read anew: its lines may have changed on the Costing tab.
    void showWhatIsInIt();
    void addPickListAdders();
    void openFieldWindow(int kind);
    void openDetails();
    void multiplyIngredients();
    void openPrepList();
    RecipeReports::Selection printSelection() const;
    void printRecipes(bool toPdf);
    void printContents();
    void printPrep(bool single);
    void openCombine();
    // Appends recipe `other` to the shown one after asking; false when the user declined.
    bool combineRecipe(qint64 other);
    void costsChanged();

    QLineEdit* name_ = nullptr;
    QList<QLineEdit*> nameCopies_;
    class RecipePrintTab* print_;
    RichTextBox* ingredients_ = nullptr;
    RichTextBox* instructions_ = nullptr;
    RichTextBox* note_ = nullptr;
    QPlainTextEdit* description_ = nullptr;
    QLineEdit* source_ = nullptr;
    QLineEdit* yieldQuantity_ = nullptr;
    QLineEdit* yieldUnit_ = nullptr;
    QLineEdit* sortNumber_ = nullptr;
    QLineEdit* plu_ = nullptr;
    QLineEdit* date_ = nullptr;
    QComboBox* savory_ = nullptr;
    QCheckBox* bookmark_ = nullptr;
    std::unique_ptr<ContainsLine> allergens_;
    NutritionPanel* nutrition_ = nullptr; // per yield unit and per 100 g, from the lines
    QComboBox* chapter_ = nullptr;
    QComboBox* restaurant_ = nullptr;
    QComboBox* index1_;
    QComboBox* reference_ = nullptr;
    AttachedFileBox* attachedFile_ = nullptr;
    MenusOfRecordFrame* menus_ = nullptr;
    CostingTab* costing_ = nullptr;
    bool yieldEdited_ = false;
    // A QPointer turns null when its window is destroyed, so test it before each use.
    QPointer<RecipeFieldWindow> descriptionWindow_;
    QPointer<RecipeFieldWindow> ingredientWindow_;
    QPointer<RecipeViewWindow> viewWindow_;
    // Kept while closed: it may be closed under its own dialog.
    PrepWindow* prep_ = nullptr;
};

} // namespace pantrio
