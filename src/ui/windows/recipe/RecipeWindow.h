#pragma once

#include "framework/ContainsLine.h"
#include "framework/RecordWindow.h"
#include "reports/RecipeReports.h"

#include <QPointer>

#include <memory>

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

    QLineEdit* name_;
    QList<QLineEdit*> nameCopies_;
    class RecipePrintTab* print_;
    RichTextBox* ingredients_;
    RichTextBox* instructions_;
    RichTextBox* note_;
    QPlainTextEdit* description_;
    QLineEdit* source_;
    QLineEdit* yieldQuantity_;
    QLineEdit* yieldUnit_;
    QLineEdit* sortNumber_;
    QLineEdit* plu_;
    QLineEdit* date_;
    QComboBox* savory_;
    QCheckBox* bookmark_;
    std::unique_ptr<ContainsLine> allergens_;
    NutritionPanel* nutrition_ = nullptr; // per yield unit and per 100 g, from the lines
    QComboBox* chapter_;
    QComboBox* restaurant_;
    QComboBox* index1_;
    QComboBox* reference_;
    AttachedFileBox* attachedFile_;
    MenusOfRecordFrame* menus_;
    CostingTab* costing_;
    bool yieldEdited_ = false;
    QPointer<RecipeFieldWindow> descriptionWindow_;
    QPointer<RecipeFieldWindow> ingredientWindow_;
    QPointer<RecipeViewWindow> viewWindow_;
    // Kept while closed: it may be closed under its own dialog.
    PrepWindow* prep_ = nullptr;
};

} // namespace pantrio
