/*
 * Shows one text field of a recipe in a window of its own and writes it straight back to the
 * Recipe table. showRecipe() loads a recipe's field, first storing the text of a different recipe
 * shown before, and done() stores the text when the window ends. Reads and writes each open the
 * kitchen database for themselves, so the window depends on its owner for nothing but the key.
 */
#include "windows/recipe/RecipeFieldWindow.h"

#include "framework/RichTextBox.h"
#include "records/RecordRows.h"
#include "records/RecordTable.h"
#include "store/Database.h"
#include "store/InsertRow.h"
#include "store/StoreError.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pantrio {

// Exactly one of plain_ and rich_ is made here and the other stays null; text() and showRecipe()
// choose their path by that.
RecipeFieldWindow::RecipeFieldWindow(Kind kind, QString kitchenPath, QWidget* parent)
    : QDialog(parent)
    , kind_(kind)
    , kitchenPath_(std::move(kitchenPath))
    , field_(kind == Description ? QStringLiteral("Description") : QStringLiteral("Ingredient")) {
    setObjectName(kind == Description ? "frmDescription" : "frmIngredient");
    setWindowFlag(Qt::Window);
    QWidget* box = nullptr;
    if (kind == Description) {
        plain_ = new QPlainTextEdit(this);
        plain_->setObjectName("txtDescription");
        box = plain_;
    } else {
        rich_ = new RichTextBox(this);
        rich_->setObjectName("txtIngredient");
        box = rich_;
    }
    auto* label = new QLabel(kind == Description ? "&Description:" : "&Ingredients:", this);
    label->setBuddy(box);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("cmdOK");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(box, 1);
    layout->addWidget(buttons);
    resize(520, 420);
}

QString RecipeFieldWindow::text() const {
    return plain_ ? plain_->toPlainText() : rich_->plainText();
}

void RecipeFieldWindow::showRecipe(qint64 key) {
    // keep() writes to key_, so it must run before the new key is taken over. The same key again
    // skips this and reloads the field from the table.
    if (key_ != 0 && key != key_)
        keep();
    key_ = key;
    try {
        Database db = Database::open(kitchenPath_);
        const QVariantMap row = RecordRows::read(db, RecordTable::of(RecordKind::Recipe), key);
        setWindowTitle(row.value("Name").toString());
        if (plain_)
            plain_->setPlainText(row.value(field_).toString());
        else
            rich_->setStoredText(row.value(field_).toString());
    } catch (const StoreError&) {
        // The recipe's own window reports a database it cannot read.
    }
}

// An empty box is stored as NULL. The result tells done() whether there is a stored value to
// announce.
bool RecipeFieldWindow::keep() {
    const QString value = text();
    try {
        Database db = Database::open(kitchenPath_);
        return updateRow(db, "Recipe", key_, {{field_, value.isEmpty() ? QVariant() : QVariant(value)}});
    } catch (const StoreError&) {
        return false;
    }
}

// OK, Escape and the close button all end here, so each of them keeps the text. A key of 0 means
// no recipe was ever shown.
void RecipeFieldWindow::done(int result) {
    if (key_ != 0 && keep())
        Q_EMIT kept(text());
    QDialog::done(result);
}

} // namespace pantrio
