#include "windows/recipe/RecipeViewWindow.h"

#include "format/DateText.h"
#include "records/RecordRows.h"
#include "records/RecordTable.h"
#include "store/Database.h"
#include "store/StoreError.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace pantrio {

RecipeViewWindow::RecipeViewWindow(QString kitchenPath, QWidget* parent)
    : QDialog(parent)
    , kitchenPath_(std::move(kitchenPath))
    , name_(new QLabel(this)) {
    setObjectName("frmViewRec");
    setWindowTitle("RecipeDetails");
    setWindowFlag(Qt::Window);
    QFont bold = name_->font();
    bold.setBold(true);
    name_->setFont(bold);
    name_->setObjectName("lblName");
    auto* fields = new QFormLayout;
    for (const char* caption :
         {"Description:", "Restaurant:", "Source:", "Chapter:", "Savory:", "Yield", "Date"}) {
        auto* value = new QLabel(this);
        value->setWordWrap(true);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        fields->addRow(caption, value);
        values_.append({caption, value});
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(name_);
    layout->addLayout(fields);
    layout->addWidget(buttons);
    setFixedSize(420, 360);
}

void RecipeViewWindow::showRecipe(std::optional<qint64> key) {
    for (const auto& value : values_)
        value.second->clear();
    if (!key) {
        name_->setText("No Recipe");
        values_[0].second->setText("selected");
        return;
    }
    QVariantMap row;
    try {
        Database db = Database::open(kitchenPath_);
        row = RecordRows::read(db, RecordTable::of(RecordKind::Recipe), *key);
    } catch (const StoreError&) {
        return;
    }
    const auto text = [&](const char* field) { return row.value(field).toString(); };
    name_->setText(text("Name"));
    const QString yield =
        row.value("YieldQuantity").isNull()
            ? QString()
            : QString::number(row.value("YieldQuantity").toDouble(), 'g', 15) + ' ' + text("YieldUnit");
    const QStringList shown{text("Description"),
                            text("Restaurant"),
                            text("Source"),
                            text("Chapter"),
                            text("Savory"),
                            yield,
                            DateText::toDisplay(text("Date"))};
    for (qsizetype i = 0; i < values_.size(); ++i)
        values_[i].second->setText(shown[i]);
}

} // namespace pantrio
