/*
 * Lists the stored file associations and lets the user add, change or delete them. Each command
 * collects its input from the current row, the entry dialog or a confirmation, then hands a
 * database change to write(), which applies it and reloads the list through fill(). The first
 * column carries the record's key as text, and an empty key marks the placeholder row of an empty
 * list. The entry dialog only gathers and checks two values; it never touches the database itself.
 */
#include "framework/FileAssociationsDialog.h"
#include "app/ProgramIcons.h"

#include "app/AppContext.h"
#include "app/CommandGuard.h"
#include "app/ModalLoop.h"
#include "app/Prompter.h"
#include "framework/CommonDialogs.h"
#include "framework/DialogButtons.h"
#include "framework/ReportList.h"
#include "records/FileAssociations.h"
#include "store/Database.h"
#include "store/StoreError.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace pantrio {

FileAssociationsDialog::FileAssociationsDialog(AppContext& context, QWidget* parent)
    : QDialog(parent)
    , context_(context)
    , list_(new ReportList({{"ID_ExeList", 0, true}, {"Extension", 900}, {"File", 3750}}, this)) {
    setObjectName(QStringLiteral("frmExeList"));
    setWindowTitle(QStringLiteral("File Associations - Pantrio"));
    list_->setObjectName(QStringLiteral("lvExeList"));
    list_->setAccessibleName(QStringLiteral("File associations"));
    // The placeholder row has an empty key, so a double-click on it starts a new association; on a
    // stored one it opens the editor.
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (list_->currentCell(0).isEmpty())
            addAssociation();
        else
            editAssociation();
    });

    auto* buttons = new QVBoxLayout;
    // A new button needs only a row here, with a member function that takes no arguments and
    // returns nothing.
    const struct {
        const char* name;
        const char* icon;
        const char* tip;
        void (FileAssociationsDialog::*action)();
    } commands[] = {
        {"cmdAdd", "list-add", "Add a file association", &FileAssociationsDialog::addAssociation},
        {"cmdEdit", "document-edit", "Edit a file association", &FileAssociationsDialog::editAssociation},
        {"cmdDelete", "list-remove", "Delete a file association", &FileAssociationsDialog::deleteAssociation},
    };
    for (const auto& command : commands) {
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1String(command.name));
        button->setIcon(programIcon(QLatin1String(command.icon)));
        button->setToolTip(QLatin1String(command.tip));
        button->setAccessibleName(QLatin1String(command.tip));
        // The member pointer is copied into the handler because `commands` is a local array, gone
        // by the time a button is clicked.
        connect(
            button, &QToolButton::clicked, this,
            CommandGuard::guarded(context_.prompter, [this, action = command.action] { (this->*action)(); }));
        buttons->addWidget(button);
    }
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setIcon(programIcon(QStringLiteral("window-close")));
    close->setToolTip(QStringLiteral("Close"));
    close->setAccessibleName(QStringLiteral("Close"));
    // Nothing is pending at this point: each change was written when its own command ran, so
    // closing neither saves nor undoes anything.
    connect(close, &QToolButton::clicked, this, &QDialog::accept);
    buttons->addStretch();
    buttons->addWidget(close);

    auto* note =
        new QLabel(QStringLiteral("Note: Some applications do not conform to standard Windows conventions "
                                  "and will not cooperate with the 'Run Attached File' command"),
                   this);
    note->setWordWrap(true);
    auto* top = new QHBoxLayout;
    top->addWidget(list_, 1);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(note);
    resize(560, 320);
    fill();
}

// Rebuilds the whole list from the database, so the selection returns to the first row after every
// change. A store error is reported and does not leave the function, so the placeholder below also
// appears when the failure left no rows.
void FileAssociationsDialog::fill() {
    list_->clear();
    try {
        Database db = Database::open(context_.state.kitchenPath);
        for (const FileAssociation& association : FileAssociations::all(db))
            list_->addRow({QString::number(association.key), association.extension, association.program});
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
    // The words read as one phrase across the two columns. The empty key is what makes edit and
    // delete refuse this row, so it must stay empty.
    if (list_->topLevelItemCount() == 0)
        list_->addRow({QString(), QStringLiteral("No file"), QStringLiteral("associations")});
    // At least one row exists by now, so there is an item to select, and the commands have a
    // current row to read.
    list_->setCurrentItem(list_->topLevelItem(0));
}

// Runs `change` before returning, which is why callers may capture their local dialog and key by
// reference. Only StoreError is handled here; other exceptions pass on to the caller.
void FileAssociationsDialog::write(const std::function<void(Database&)>& change) {
    try {
        Database db = Database::open(context_.state.kitchenPath);
        change(db);
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
    // The database opened above is out of scope before fill() opens its own. Reloading after a
    // failed change as well makes the list show what is stored, not what was asked for.
    fill();
}

void FileAssociationsDialog::addAssociation() {
    AssociationDialog dialog(context_, QStringLiteral("Add Association"), this);
    if (ModalLoop::exec(dialog) != QDialog::Accepted)
        return;
    // The dialog object is still alive after it closes, so its fields can be read here. Its
    // accept() has already ensured that neither value is empty.
    write([&](Database& db) { FileAssociations::add(db, dialog.extension(), dialog.program()); });
}

void FileAssociationsDialog::editAssociation() {
    // The key identifies the record to change, so the extension itself may be edited freely.
    const QString key = list_->currentCell(0);
    if (key.isEmpty()) {
        context_.prompter.inform(QStringLiteral("Please select an association to change."));
        return;
    }
    AssociationDialog dialog(context_, QStringLiteral("Edit Association"), this);
    dialog.setValues(list_->currentCell(1), list_->currentCell(2));
    if (ModalLoop::exec(dialog) != QDialog::Accepted)
        return;
    // The key makes a round trip through the list's text: 12 is shown as "12" and converted back
    // to 12 here.
    write([&](Database& db) {
        FileAssociations::change(db, key.toLongLong(), dialog.extension(), dialog.program());
    });
}

void FileAssociationsDialog::deleteAssociation() {
    const QString key = list_->currentCell(0);
    if (key.isEmpty()) {
        context_.prompter.inform(QStringLiteral("No association to delete."));
        return;
    }
    if (!context_.prompter.confirm(QStringLiteral("Delete the association  '") + list_->currentCell(1) +
                                   u' ' + list_->currentCell(2) + QStringLiteral("' ?")))
        return;
    write([&](Database& db) { FileAssociations::remove(db, key.toLongLong()); });
}

AssociationDialog::AssociationDialog(AppContext& context, const QString& caption, QWidget* parent)
    : QDialog(parent)
    , context_(context)
    , extension_(new QLineEdit(this))
    , program_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("frmExeChoice"));
    setWindowTitle(caption);
    extension_->setObjectName(QStringLiteral("txtName"));
    program_->setObjectName(QStringLiteral("txtFile"));
    connect(extension_, &QLineEdit::returnPressed, program_, qOverload<>(&QWidget::setFocus));
    auto* browse = new QPushButton(QStringLiteral("Browse"), this);
    browse->setObjectName(QStringLiteral("cmdBrowse"));
    browse->setAutoDefault(false);
    // Cancelling the file dialog returns an empty name, which must not wipe out a path already
    // typed.
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString chosen = context_.dialogs.openFileName(this, QStringLiteral("Executable File"),
                                                             QStringLiteral("All Files (*)"));
        if (!chosen.isEmpty())
            program_->setText(chosen);
    });
    auto* frame = new QGroupBox(caption, this);
    auto* form = new QFormLayout(frame);
    form->addRow(QStringLiteral("Extention:"), extension_);
    auto* file = new QHBoxLayout;
    file->addWidget(program_, 1);
    file->addWidget(browse);
    form->addRow(QStringLiteral("Executable File (full path):"), file);
    // The field of this row is a layout, for which the form sets no buddy, so the label is tied to
    // the line edit by hand.
    qobject_cast<QLabel*>(form->labelForField(file))->setBuddy(program_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(acceptCancelButtons(this));
    resize(480, sizeHint().height());
}

void AssociationDialog::setValues(const QString& extension, const QString& program) {
    extension_->setText(extension);
    program_->setText(program);
}

QString AssociationDialog::extension() const {
    // Typed with or without its dot, the extension is kept without.
    QString text = extension_->text().trimmed();
    // Only leading dots go: " .txt " becomes "txt" and "..txt" also "txt", while "tar.gz" keeps
    // its inner dot. A lone "." becomes empty.
    while (text.startsWith(u'.'))
        text.remove(0, 1);
    return text;
}

QString AssociationDialog::program() const {
    return program_->text().trimmed();
}

// Tests the cleaned values that the caller will store, so an extension of "." or a path of spaces
// counts as missing. Returning without the base call keeps the dialog open with the text as typed.
void AssociationDialog::accept() {
    if (extension().isEmpty()) {
        context_.prompter.inform(
            QStringLiteral("Please enter an extension to be associated with an executable file"));
        return;
    }
    if (program().isEmpty()) {
        context_.prompter.inform(
            QStringLiteral("Please enter an executable file to be associated with an extension"));
        return;
    }
    QDialog::accept();
}

} // namespace pantrio
