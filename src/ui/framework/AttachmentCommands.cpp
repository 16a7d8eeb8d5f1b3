/*
 * Carries out the attachment commands of a record window. Each command first finds its record
 * through the host, then asks the user what it needs to, and only then changes the database or the
 * files. Attaching goes on to ask for a display name, which is separate from the stored file name
 * that locates the file on disk. A StoreError thrown on the way is caught in the command itself
 * and shown to the user.
 */
#include "framework/AttachmentCommands.h"

#include "app/AppContext.h"
#include "app/ModalLoop.h"
#include "app/Prompter.h"
#include "framework/CommonDialogs.h"
#include "framework/DialogButtons.h"
#include "framework/ProcessLauncher.h"
#include "records/FileAssociations.h"
#include "store/Database.h"
#include "store/StoreError.h"

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pantrio {

namespace {

// "File Name": the name an attachment is shown by. It has no close box: a name must be given.
class AttachmentNameDialog : public QDialog {
public:
    AttachmentNameDialog(Prompter& prompter, const QString& proposed, QWidget* parent)
        : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
        , prompter_(prompter)
        , name_(new QLineEdit(proposed, this)) {
        setObjectName(QStringLiteral("frmFileName"));
        setWindowTitle(QStringLiteral("File Name"));
        name_->setObjectName(QStringLiteral("txtFileName"));
        name_->setAccessibleName(QStringLiteral("Attached File Name"));
        auto* frame = new QGroupBox(QStringLiteral("Attached File Name"), this);
        auto* inFrame = new QVBoxLayout(frame);
        inFrame->addWidget(name_);
        auto* accept = new QPushButton(QStringLiteral("&Accept"), this);
        accept->setObjectName(QStringLiteral("cmdAccept"));
        accept->setDefault(true);
        // accept() is virtual, so the click reaches the override below and a blank name is
        // refused.
        connect(accept, &QPushButton::clicked, this, &QDialog::accept);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(frame);
        layout->addWidget(accept, 0, Qt::AlignRight);
        resize(360, sizeHint().height());
    }
    // Trimmed, so a name made only of spaces counts as empty.
    QString name() const { return name_->text().trimmed(); }
    void accept() override {
        if (name().isEmpty()) {
            prompter_.inform(QStringLiteral("Please enter a name for the attached file."));
            return;
        }
        QDialog::accept();
    }

protected:
    // Escape too must leave a name; the dialog still ends when its window closes.
    void keyPressEvent(QKeyEvent* event) override {
        // The base class would turn Escape into a reject and end the dialog.
        if (event->key() != Qt::Key_Escape)
            QDialog::keyPressEvent(event);
    }

private:
    Prompter& prompter_;
    QLineEdit* name_;
};

} // namespace

// The text box becomes the parent and deletes this object with itself, so box_ stays valid for as
// long as the commands exist. The context is held by reference and must outlive them.
AttachmentCommands::AttachmentCommands(AppContext& context, RecordFile file, QLineEdit* box,
                                       RecordFileHost host)
    : QObject(box)
    , context_(context)
    , file_(std::move(file))
    , box_(box)
    , host_(std::move(host)) {}

// With no record shown, an empty StoredFile stands in, so "no record" and "no file" end in the
// same message. The lookup reads the database and can throw, which is why the callers call it
// inside their try blocks.
std::optional<RecordFiles::StoredFile> AttachmentCommands::shownAttachment(const QString& none) {
    const std::optional<qint64> key = host_.shownRecord();
    const RecordFiles::StoredFile attached =
        key ? RecordFiles::stored(host_.database(), file_, *key) : RecordFiles::StoredFile{};
    if (attached.name.isNull()) {
        context_.prompter.inform(none);
        return std::nullopt;
    }
    return attached;
}

// By the time this is called the database already holds the new label, or has lost the attachment,
// so the change to the box is not an edit that still needs saving.
void AttachmentCommands::showName(const QString& name) {
    host_.withoutTracking([this, &name] { box_->setText(name); });
}

void AttachmentCommands::attach() {
    // The attachment is written to a database row, so this asks for the saved record, not just the
    // shown one. Without a key the command ends with no message of its own.
    const std::optional<qint64> key = host_.savedRecord();
    if (!key)
        return;
    try {
        const RecordFiles::StoredFile before = RecordFiles::stored(host_.database(), file_, *key);
        // The question comes only when the earlier file is still on disk. If the record names a
        // file that is gone, there is nothing to lose and the user goes straight to choosing a new
        // one.
        if (!before.name.isNull() && QFile::exists(file_.pathIn(context_.state.dataPath, before.name)) &&
            !context_.prompter.confirm(QStringLiteral("Delete attached file  '") + before.label +
                                           QStringLiteral("'  ?"),
                                       QStringLiteral("Delete File")))
            return;
        const QString chosen = context_.dialogs.openFileName(host_.window, QStringLiteral("Attach File"),
                                                             QStringLiteral("Any File (*)"));
        // Nothing has been deleted yet, even if the user agreed to it above, so cancelling here
        // keeps the earlier attachment.
        if (chosen.isEmpty())
            return;
        // The file is attached before its name is asked. If storing the label then fails, the
        // error is reported but the new attachment remains.
        RecordFiles::replace(host_.database(), file_, *key, context_.state.dataPath, chosen);
        askName(*key, QFileInfo(chosen).fileName());
    } catch (const StoreError& error) {
        context_.prompter.inform(QStringLiteral("File error: ") + error.text());
    }
}

// Runs inside the try block of attach(), which reports a StoreError thrown here.
void AttachmentCommands::askName(qint64 key, const QString& proposed) {
    AttachmentNameDialog dialog(context_.prompter, proposed, host_.window);
    ModalLoop::exec(dialog);
    // The dialog's result is ignored, so text typed before the window was closed still counts. If
    // the field was blank, the proposed name is used: with "menu.pdf" proposed and the field
    // emptied, the label becomes "menu.pdf".
    const QString name = dialog.name().isEmpty() ? proposed : dialog.name();
    // The name belongs to the record the file was attached to, whatever the window shows by now.
    RecordFiles::setLabel(host_.database(), file_, key, name);
    // An empty optional never equals a key, so when another record or none is shown the label is
    // stored and the window is left alone.
    if (host_.shownRecord() == key) {
        showName(name);
        host_.rowWritten();
    }
}

void AttachmentCommands::remove() {
    try {
        const auto before = shownAttachment(QStringLiteral("There is no attached file to delete"));
        if (!before)
            return;
        // The question shows the label, the name the user knows, and declining leaves both the
        // file and the record as they were.
        if (!context_.prompter.confirm(QStringLiteral("Delete attached file  '") + before->label +
                                           QStringLiteral("'  ?"),
                                       QStringLiteral("Delete File")))
            return;
        RecordFiles::remove(host_.database(), file_, *host_.shownRecord(), context_.state.dataPath);
        showName({});
        host_.rowWritten();
    } catch (const StoreError& error) {
        context_.prompter.inform(QStringLiteral("File error: ") + error.text());
    }
}

void AttachmentCommands::exportCopy() {
    try {
        const auto attached = shownAttachment(QStringLiteral("There is no attached file to export."));
        if (!attached)
            return;
        // The extension comes from the stored name, because the user may have given a label
        // without one.
        const QString extension = RecordFiles::extension(attached->name);
        QString proposed = attached->label;
        // With the extension "pdf", the label "Spring list" becomes "Spring list.pdf" and
        // "list.old" becomes "list.old.pdf", while "Spring list.PDF" is kept, since case is
        // ignored.
        if (!extension.isEmpty() &&
            RecordFiles::extension(proposed).compare(extension, Qt::CaseInsensitive) != 0)
            proposed += u'.' + extension;
        const QString target = askCopyTarget(
            context_.dialogs, context_.prompter, host_.window, QStringLiteral("Export Attached File"),
            extension.isEmpty() ? QStringLiteral("(*)") : QStringLiteral("(*.%1)").arg(extension), proposed);
        if (target.isEmpty())
            return;
        // The stored name finds the source file; the label served only to propose a name for the
        // copy.
        RecordFiles::exportTo(file_, context_.state.dataPath, attached->name, target);
    } catch (const StoreError& error) {
        context_.prompter.inform(QStringLiteral("File error: ") + error.text());
    }
}

void AttachmentCommands::run() {
    try {
        const auto found = shownAttachment(QStringLiteral("There is no attached file to run."));
        if (!found)
            return;
        const QString& stored = found->name;
        const QString path = file_.pathIn(context_.state.dataPath, stored);
        // Checked before the association, so a lost file is reported as such even when no program
        // is set for its extension. A directory of that name is refused too.
        if (!QFileInfo(path).isFile()) {
            context_.prompter.ask(
                {QStringLiteral("The attached file does not exist in the chosen data directory."),
                 QStringLiteral("Pantrio"), Prompter::Icon::Information});
            return;
        }
        // Used only in the messages; the association is looked up by the whole stored name. A name
        // without an extension shows its last three characters, so "README" gives "DME".
        const QString extension =
            RecordFiles::extension(stored).isEmpty() ? stored.right(3) : RecordFiles::extension(stored);
        const std::optional<FileAssociation> association =
            FileAssociations::forFile(FileAssociations::all(host_.database()), stored);
        if (!association) {
            context_.prompter.inform(
                QStringLiteral("There are no executable programs associated with the  '.") + extension +
                QStringLiteral("'  extension.\n") +
                QStringLiteral("In the Options tab, use the 'Association' button to create file "
                               "associations."));
            return;
        }
        // The file is one argument of the program, never text for a shell; the program starts in
        // the data directory.
        if (!context_.launcher.startDetached(association->program, {path}, context_.state.dataPath))
            context_.prompter.inform(
                QStringLiteral("There was a problem with the executable file associated with "
                               "the '.") +
                extension +
                QStringLiteral("'  extension. Please assure the path and file name for the "
                               "associated file is correct."));
    } catch (const StoreError& error) {
        context_.prompter.inform(QStringLiteral("File error: ") + error.text());
    }
}

} // namespace pantrio
