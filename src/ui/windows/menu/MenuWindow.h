#pragma once

#include "framework/RecordWindow.h"

#include <QPointer>

class QComboBox;
class QLineEdit;

namespace pantrio {

class AttachedFileBox;
class BodyEditor;
class MenuDetailWindow;
class MenuSummaryTab;
class ReportList;
class RichTextBox;

// The menus: each one's card as guests read it (a formatted body kept in a file beside the kitchen,
// its plain text in the record), its date, section, restaurant, rating and note, and the recipes and
// wines on it.
class MenuWindow : public RecordWindow {
    Q_OBJECT
public:
    explicit MenuWindow(AppContext& context, QWidget* parent = nullptr);

    // "Add Recipe": puts a recipe on the shown menu, saving a new menu first.
    void addRecipe();
    // "Write Recipes to Menu...": the names of the menu's recipes written into its body.
    void writeRecipes();
    void openMenuEngineering();
    void openMenuDetail();

protected:
    void clearFields() override;
    void showRow(const QVariantMap& row) override;
    FieldValues fieldValues() const override;
    void fillPickLists() override;
    void startNewRecord() override;
    void refreshDependents() override;
    void closeCompanions() override;
    void postAlso(Database& db, qint64 key) override;
    bool deleteRow(Database& db, qint64 key) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The grid of the allergens the shown menu's dishes contain.
    void printAllergens();
    QWidget* menuPage();
    QWidget* detailPage();
    void addCommands();
    void startBodyWithTitle();
    void refillRecipes();
    void removeRecipe(qint64 lineKey, const QString& name);
    // After a line was added or removed: this window's lists and the other windows' that show lines.
    void linesChanged();
    void openRecipeRow();
    void openRecord(WindowKind kind, qint64 key, const QString& name);
    bool refusedWhileNew();

    QLineEdit* name_ = nullptr;
    QList<QLineEdit*> nameCopies_;
    RichTextBox* body_ = nullptr;
    QLineEdit* date_ = nullptr;
    QComboBox* section_ = nullptr;
    QComboBox* restaurant_ = nullptr;
    RichTextBox* note_ = nullptr;
    AttachedFileBox* attachedFile_ = nullptr;
    ReportList* recipes_ = nullptr;
    MenuSummaryTab* summary_ = nullptr;
    BodyEditor* card_ = nullptr;
    QPointer<MenuDetailWindow> detail_;
};

} // namespace pantrio
