#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace pantrio {

class RichTextBox;

// A companion of the Recipe window that edits one long field of the shown recipe straight in the
// table: the Description window (plain text) and the Ingredient window (formatted text). Its caption
// is the recipe's name; closing it keeps what was typed.
class RecipeFieldWindow : public QDialog {
    Q_OBJECT
public:
    enum Kind { Description, Ingredient };

    RecipeFieldWindow(Kind kind, QString kitchenPath, QWidget* parent = nullptr);

    // Shows the field of that recipe, keeping what was typed for the one shown before.
    void showRecipe(qint64 key);
    void done(int result) override;

Q_SIGNALS:
    // The stored value after the window kept it, for the Recipe window's own box.
    void kept(const QString& value);

private:
    bool keep();
    QString text() const;

    const Kind kind_;
    const QString kitchenPath_;
    const QString field_;
    qint64 key_ = 0;
    QPlainTextEdit* plain_ = nullptr;
    RichTextBox* rich_ = nullptr;
};

} // namespace pantrio
