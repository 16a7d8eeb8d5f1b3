/*
 * Edits an article record: its name and formatted text on one tab, its details on a second, and
 * print choices on a third. The traits tell the shared RecordWindow how this kind of record is
 * named, sorted and filtered. Column values reach the controls through showRow and go back through
 * fieldValues, while the article itself passes through articleFile_, which shows and writes it by
 * the record's key. Since those methods touch controls on several tabs, the constructor builds the
 * tabs before it loads a record.
 */
#include "windows/information/InformationWindow.h"

#include "app/AppContext.h"
#include "app/Prompter.h"
#include "format/DateText.h"
#include "framework/AttachedFileBox.h"
#include "framework/BodyEditor.h"
#include "framework/ControlValues.h"
#include "framework/FocusRules.h"
#include "framework/FormatBar.h"
#include "framework/PickLists.h"
#include "framework/RecordFields.h"
#include "framework/RichTextBox.h"
#include "framework/ScopedPrintTab.h"
#include "records/RecordRows.h"
#include "store/StoreError.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pantrio {

namespace {

RecordWindowTraits informationTraits() {
    RecordWindowTraits traits =
        RecordWindowTraits::named(RecordKind::Information, WindowKind::Information, "Information",
                                  "Information - Pantrio", "Table of Contents - Information");
    traits.activationTip = 51;
    // The labels here are repeated as the second text of each entry in sortOptions, so the two
    // lists have to be changed together.
    traits.sortModes = {{"Name", TocMode::letters()},
                        {"Source, Name", TocMode::byField("Source, Name", "Source")},
                        {"Chapter, Name", TocMode::byField("Chapter, Name", "Chapter")},
                        {"Date, Name", TocMode::byDate("Date, Name", "Date")}};
    using F = FilterField;
    // The four cboFt names are used again in fillPickLists, so renaming one means changing it
    // there as well.
    traits.filterFields = {
        {"txtFtName", "Name", "Name", F::Text, {}},
        {"txtFtInformationText", "Item", "InformationText", F::Text, {}},
        {"txtFtDescription", "Description", "Description", F::Text, {}},
        {"txtFtDate", "Date", "mdy(Date)", F::Text, {}},
        {"txtFtSource", "Source", "Source", F::Text, {}},
        {"cboFtChapter", "Chapter", "Chapter", F::PickList, {}},
        {"cboFtRestaurant", "Restaurant", "Restaurant", F::PickList, {}},
        {"cboFtIndex1", "Index", "Index1", F::PickList, {}},
        {"cboFtReference", "Reference", "Reference", F::PickList, {}},
    };
    traits.filterMethod = false;
    traits.sortOptions = {{"   Information Name", "Name"},
                          {"   Source", "Source, Name"},
                          {"   Chapter", "Chapter, Name"},
                          {"   Date", "Date, Name"}};
    traits.sortFilterTip = 56;
    traits.findQuestion = "Clear Information window filter and find Information item?";
    traits.loadFailure = "There was a problem loading the Information. All the filters will be cleared";
    traits.ownButtonReopens = true;
    return traits;
}

// The article is printed through its export: the tab keeps its choices for a later report.
class InformationPrintTab : public ScopedPrintTab {
public:
    // The prompter is captured by reference in the Print button's handler and has to outlive the
    // tab.
    InformationPrintTab(Prompter& prompter)
        : ScopedPrintTab({"            Print Options",
                          "Single Item",
                          "Multiple Items",
                          {"   Name", "   Chapter then Name"},
                          {{"cmdPrint", "&Print"}},
                          false}) {
        auto* pictures = new QGroupBox("Picture", this);
        auto* layout = new QVBoxLayout(pictures);
        QRadioButton* none = nullptr;
        // Radio buttons under one parent exclude each other, so the group box is enough to keep a
        // single choice. The four share one object name, so a lookup by name cannot tell them
        // apart.
        for (const char* caption : {"No picture", "Full picture", "With item", "Thumbnail"}) {
            auto* option = new QRadioButton(caption, pictures);
            option->setObjectName("optPicture");
            layout->addWidget(option);
            // Keeps the first button made, "No picture", to be handed to addChoices with its
            // group.
            if (!none)
                none = option;
        }
        addChoices(pictures, none);
        // Nothing is printed here: the button explains that and points to the export command. With
        // the tab as the connection's context, the handler goes when the tab does.
        connect(command("cmdPrint"), &QPushButton::clicked, this, [&prompter] {
            prompter.inform("Information printing features are not available with this version of Pantrio.\n"
                            "Use the File/Export Information... menu command as an alternative.\n\n"
                            "Please see the Help/About menu choice for information on Pantrio updates.");
        });
    }
};

} // namespace

InformationWindow::InformationWindow(AppContext& context, QWidget* parent)
    : RecordWindow(context, informationTraits(), parent) {
    // Each page makes the controls its tab then focuses.
    QWidget* information = informationPage();
    // The page is built in its own statement because C++ does not fix the order in which arguments
    // are evaluated. Built inside this call, name_ might be read before informationPage() had set
    // it.
    addRecordTab(information, "Information", 52, name_);
    QWidget* detail = detailPage();
    addRecordTab(detail, "Detail", 54, description_);
    auto* print = new InformationPrintTab(context_.prompter);
    // Joined to the copies before load(), so the print tab's caption follows the record's name
    // from the first one shown.
    nameCopies_ << print->nameCaption();
    addPrintTab(print, 58, [print] { print->reset(); });
    // showRow and clearFields reach into both pages and the print tab's caption, so these have to
    // exist by now.
    load();
    addCommands();
}

QWidget* InformationWindow::informationPage() {
    auto* page = new QWidget;
    name_ = fields().makeNameBox(page);
    article_ = new RichTextBox(page);
    article_->setObjectName("rtfInformation");
    article_->setAccessibleName("Information");
    fields().track(article_);
    // The editor works on the article box itself, so the box is made first. The texts passed here
    // are the wording of its messages for this kind of record.
    articleFile_ =
        new BodyEditor(context_, article_, BodyKind::information(),
                       {"Cannot locate Information in the data directory",
                        "Would you care to load the text of the Information from storage? This will "
                        "result in the loss of formatting and graphics.",
                        "RTF Error: ", "Information"});

    auto* heading = new QHBoxLayout;
    auto* label = new QLabel("&Item:", page);
    label->setBuddy(name_);
    heading->addWidget(label);
    heading->addWidget(name_, 1);
    heading->addWidget(new FormatBar(article_, page));
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(heading);
    layout->addWidget(article_, 1);
    layout->addWidget(addNavigation());
    return page;
}

QWidget* InformationWindow::detailPage() {
    auto* page = new QWidget;
    // The layout below picks this box up again with nameCopies_.last(), so nothing else may be
    // appended to the list in between.
    nameCopies_ << RecordFields::makeNameCopy(page, "txtName2");
    description_ = new RichTextBox(page);
    description_->setObjectName("txtDescription");
    // Tab moves on to the next field instead of being typed into the description.
    description_->setTabChangesFocus(true);
    fields().track(description_);
    source_ = fields().makeBox(page, "txtSource");
    date_ = fields().makeDateBox(page, notAValidDate());
    chapter_ = editableList("cboChapter", page);
    restaurant_ = editableList("cboRestaurant", page);
    index1_ = editableList("cboIndex1", page);
    reference_ = editableList("cboReference", page);
    for (QComboBox* list : {chapter_, restaurant_, index1_, reference_})
        fields().track(list);
    attachedFile_ = new AttachedFileBox(page);

    auto* details = new QGroupBox("            Details", page);
    auto* form = new QFormLayout(details);
    form->addRow("&Description", description_);
    form->addRow("&Source", source_);
    form->addRow("D&ate", date_);
    form->addRow("&Chapter", chapter_);
    form->addRow("&Restaurant", restaurant_);
    form->addRow("I&ndex ", index1_);
    form->addRow("Re&ference", reference_);
    form->addRow("Attached File", attachedFile_);
    // addRow makes the label the buddy of the whole attached file box; this points it at the name
    // field inside, the part that takes text.
    qobject_cast<QLabel*>(form->labelForField(attachedFile_))->setBuddy(attachedFile_->name());

    auto* body = new QHBoxLayout;
    body->addWidget(details, 1);
    // Aligned to the top, the picture frame keeps its own height instead of stretching with the
    // details.
    body->addWidget(addPictureFrame(page), 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(nameCopies_.last());
    layout->addLayout(body, 1);
    // Each of the two record pages gets its own navigation row, as the first page's is out of
    // sight when this tab is open.
    layout->addWidget(addNavigation());
    return page;
}

void InformationWindow::addCommands() {
    addCommand(fileMenu(), "&Import Information...", [this] {
        // The article sits on the first tab, so a successful import brings the record into view;
        // when importFile returns false the current tab stays.
        if (articleFile_->importFile())
            showRecordTab();
    });
    // The name is read when the command runs, so the export gets the name then in the box, even
    // one not yet saved.
    addCommand(fileMenu(), "&Export Information...", [this] { articleFile_->exportFile(name_->text()); });
    // Pictures and attached files arrive with their own windows.
    addAttachment(attachedFile_);
    editMenu()->addSeparator();
    editMenu()->addAction("&Font...", this, [this] { articleFile_->chooseFont(); });
}

// Blanks the same controls that showRow fills. A control added to one has to be added to the
// other, or a value of the previous record would stay on screen.
void InformationWindow::clearFields() {
    for (QLineEdit* box : {name_, source_, date_, attachedFile_->name()})
        box->clear();
    for (QLineEdit* copy : nameCopies_)
        copy->clear();
    article_->clear();
    description_->clear();
    // QComboBox::clear() would empty the list of choices too, so these boxes go through
    // clearListValue.
    for (QComboBox* list : {chapter_, restaurant_, index1_, reference_})
        clearListValue(list);
}

// A null or absent column turns into an empty string, so its control shows blank rather than
// keeping the last record's value.
void InformationWindow::showRow(const QVariantMap& row) {
    const auto text = [&](const char* field) { return row.value(field).toString(); };
    name_->setText(text("Name"));
    // The copies on the other tabs are set here from the same column, so they agree with the name
    // box once a row is shown.
    for (QLineEdit* copy : nameCopies_)
        copy->setText(text("Name"));
    description_->setStoredText(text("Description"));
    source_->setText(text("Source"));
    date_->setText(DateText::toDisplay(text("Date")));
    chapter_->setCurrentText(text("Chapter"));
    restaurant_->setCurrentText(text("Restaurant"));
    index1_->setCurrentText(text("Index1"));
    reference_->setCurrentText(text("Reference"));
    // The file name is shown just when the row also has a path; a name left beside a null path
    // shows as blank.
    attachedFile_->name()->setText(row.value("AttachFilePath").isNull() ? QString() : text("AttachFileName"));
    // The article is not taken from the row: the editor fetches it from the database by the
    // record's key.
    articleFile_->show(database(), row.value("ID_Information").toLongLong());
}

// A blank name is left out of the list altogether, whereas the other fields are listed even when
// blank, so that emptying a box reaches the record.
FieldValues InformationWindow::fieldValues() const {
    FieldValues values;
    if (!name_->text().isEmpty())
        values.append({"Name", name_->text()});
    values.append({"Source", textOrNull(source_->text())});
    // The description is stored as plain text, unlike the article, which has its own editor to
    // write it.
    values.append({"Description", textOrNull(description_->plainText())});
    values.append({"Restaurant", textOrNull(restaurant_->currentText())});
    values.append({"Chapter", textOrNull(chapter_->currentText())});
    values.append({"Index1", textOrNull(index1_->currentText())});
    values.append({"Reference", textOrNull(reference_->currentText())});
    return values;
}

// The last argument names the article to copy from. Saving a new record under key 31 while
// currentKey() is 12 passes 31 and 12; saving changes to record 12 passes 12 and no source.
void InformationWindow::postAlso(Database& db, qint64 key) {
    // Saved as a new article, the copy comes from the article shown until now.
    articleFile_->write(db, key, mode() == Mode::NewRecord ? currentKey() : std::nullopt);
}

// Returns true when this call removed the row and false when the row was already gone, in which
// case the article's file is left alone.
bool InformationWindow::deleteRow(Database& db, qint64 key) {
    // The row goes first; its article is kept aside, never under a later record. Whoever deleted a
    // row that is gone already dealt with its article.
    if (!RecordRows::remove(db, table_, key))
        return false;
    // A StoreError is stopped here because the row is already removed: the caller has to hear true
    // even if the file could not be moved.
    try {
        articleFile_->file().setAside(key);
    } catch (const StoreError& error) {
        // The article is deleted; only its file stays where it was.
        context_.prompter.inform(error.text());
    }
    return true;
}

// Each call names the box on the detail page and the filter control that goes with it, so both are
// served together. The reference list is filled from Name, while the other three are filled from
// the field they edit.
void InformationWindow::fillPickLists() {
    fillPickList(chapter_, "Chapter", "cboFtChapter");
    fillPickList(restaurant_, "Restaurant", "cboFtRestaurant");
    fillPickList(index1_, "Index1", "cboFtIndex1");
    fillPickList(reference_, "Name", "cboFtReference");
}

// Puts in today's date, which clearFields would blank again, so any clearing has to come before
// this.
void InformationWindow::startNewRecord() {
    date_->setText(DateText::toDisplay(QDate::currentDate()));
    articleFile_->startNew();
}

} // namespace pantrio
