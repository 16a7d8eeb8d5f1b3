/*
 * Shows and edits one purveyor record on a single tab. The constructor builds the controls and
 * registers them for change tracking, showRow() and clearFields() fill or empty them, and
 * fieldValues() gathers them again for saving. The list boxes_ pairs each single-line box with its
 * field name, so these methods share one set of fields.
 */
#include "windows/purveyor/PurveyorWindow.h"

#include "framework/ControlValues.h"
#include "framework/NavigationButtons.h"
#include "framework/RecordFields.h"
#include "framework/RichTextBox.h"
#include "records/RecordChanges.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace pantrio {

namespace {

RecordWindowTraits purveyorTraits() {
    RecordWindowTraits traits =
        RecordWindowTraits::named(RecordKind::Purveyor, WindowKind::Purveyor, "Purveyor",
                                  "Purveyor - Pantrio", "Table of Contents - Purveyors");
    traits.activationTip = 61;
    traits.sortModes = {{"Name", TocMode::letters()}};
    traits.withRememberedFilters = false;
    traits.ownButtonReopens = true;
    return traits;
}

} // namespace

PurveyorWindow::PurveyorWindow(AppContext& context, QWidget* parent)
    : RecordWindow(context, purveyorTraits(), parent) {
    auto* page = new QWidget;
    name_ = fields().makeNameBox(page);

    auto* form = new QFormLayout;
    // Adds a form row and records the field with its box. A box added through here needs no
    // further code in clearFields(), showRow() or fieldValues().
    const auto addBox = [&](const char* objectName, const char* field, const char* label) {
        QLineEdit* box = fields().makeBox(page, objectName);
        box->setMaxLength(255);
        form->addRow(label, box);
        boxes_.append({field, box});
    };
    // Contact has to be the first box added, because fieldValues() reads it as boxes_[0].
    addBox("txtContact", "Contact", "&Contact:");
    address_ = new QPlainTextEdit(page);
    address_->setObjectName("txtAddress");
    address_->setTabChangesFocus(true);
    address_->setMaximumHeight(70);
    form->addRow("A&ddress:", address_);
    fields().track(address_);
    addBox("txtCity", "City", "C&ity:");
    addBox("txtState", "State", "S&tate:");
    addBox("txtPostalCode", "PostalCode", "&Zip:");
    addBox("txtPhoneNumber", "PhoneNumber", "&Phone:");
    addBox("txtFaxNumber", "FaxNumber", "&Fax:");
    note_ = new RichTextBox(page);
    note_->setObjectName("txtNote");
    note_->setTabChangesFocus(true);
    form->addRow("N&ote:", note_);
    fields().track(note_);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(name_);
    layout->addLayout(form, 1);
    layout->addWidget(addNavigation());
    addRecordTab(page, "Purveyor", 62, name_);
    // Loading comes last because the overrides that fill and clear the window use the controls
    // created above.
    load();
}

void PurveyorWindow::clearFields() {
    name_->clear();
    address_->clear();
    note_->clear();
    for (const auto& [field, box] : boxes_)
        box->clear();
}

void PurveyorWindow::showRow(const QVariantMap& row) {
    name_->setText(row.value("Name").toString());
    address_->setPlainText(row.value("Address").toString());
    note_->setStoredText(row.value("Note").toString());
    for (const auto& [field, box] : boxes_)
        box->setText(row.value(field).toString());
}

FieldValues PurveyorWindow::fieldValues() const {
    FieldValues values;
    // An empty name is left out of the values altogether rather than passed on as an empty one.
    if (!name_->text().isEmpty())
        values.append({"Name", name_->text()});
    // Emptiness is judged by the plain text, since RTF can carry markup even when there is nothing
    // to read; such a note is stored as null.
    values.append(
        {"Note", note_->plainText().isEmpty() ? QVariant() : QVariant(QString::fromLatin1(note_->rtf()))});
    values.append({"Contact", textOrNull(boxes_[0].second->text())});
    values.append({"Address", textOrNull(address_->toPlainText())});
    // Starts at 1 because Contact was appended above, ahead of Address.
    for (qsizetype i = 1; i < boxes_.size(); ++i)
        values.append({boxes_[i].first, textOrNull(boxes_[i].second->text())});
    return values;
}

bool PurveyorWindow::deleteRow(Database& db, qint64 key) {
    return RecordChanges::deletePurveyor(db, key);
}

} // namespace pantrio
