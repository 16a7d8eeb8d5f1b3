/*
 * Lets the user type a data directory or pick it from a drive list and folder tree, and switches
 * to it only on Apply or Return. load() fills the path box from the Options record and opens the
 * tree there; a click in the tree writes into the path box, whose text apply() hands to
 * DataPaths::change. The folder model fills in the background, so sought_ keeps the folder still
 * to be revealed, and revealing it is tried again as rows arrive. Choosing a drive or folder, or
 * input on the tree, empties sought_.
 */
#include "app/DataDirectoryFrame.h"
#include "app/ProgramIcons.h"

#include "app/AppContext.h"
#include "app/DataPaths.h"
#include "app/KitchenServerBox.h"
#include "app/Prompter.h"
#include "store/OptionsRecord.h"
#include "store/StoreError.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

namespace pantrio {

namespace {

constexpr int maxPathLength = 100;

// Gives a folder one spelling for the prefix comparisons: "/srv/kitchen//" becomes "/srv/kitchen",
// while a lone "/" stays, since chopping it would leave an empty path.
QString withoutTrailingSeparator(QString path) {
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}

} // namespace

DataDirectoryFrame::DataDirectoryFrame(AppContext& context, QWidget* parent)
    : QGroupBox(QStringLiteral("Data Directory"), parent)
    , context_(context) {
    setObjectName(QStringLiteral("fraDataDirectory"));

    auto* note = new QLabel(QStringLiteral("Change the Data directory"), this);
    note->setObjectName(QStringLiteral("lblDataPath"));
    path_ = new QLineEdit(this);
    path_->setObjectName(QStringLiteral("txtDataPath"));
    path_->setMaxLength(maxPathLength);
    note->setBuddy(path_);

    drives_ = new QComboBox(this);
    drives_->setObjectName(QStringLiteral("drvDataPath"));
    drives_->setAccessibleName(QStringLiteral("Drive"));
    for (const QString& root : driveRoots())
        drives_->addItem(programIcon(root == QDir::homePath() ? QStringLiteral("user-home")
                                                              : QStringLiteral("drive-harddisk")),
                         root, root);

    model_ = new QFileSystemModel(this);
    // Folders only: a file cannot be a data directory. Read-only keeps the tree from renaming or
    // moving them.
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    model_->setReadOnly(true);
    tree_ = new QTreeView(this);
    tree_->setObjectName(QStringLiteral("dirDataPath"));
    tree_->setAccessibleName(QStringLiteral("Directory"));
    tree_->setModel(model_);
    // Column 0 is the name; the size, type and date beside it are hidden.
    for (int column = 1; column < model_->columnCount(); ++column)
        tree_->hideColumn(column);
    tree_->header()->hide();
    tree_->setMinimumHeight(160);
    // The folders arrive as they are read; the sought one is opened to and kept in view as they do,
    // until the user takes over.
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this] {
        // The timer lets the model finish its insertion before the tree is expanded.
        // revealSought() tests sought_ again because the user may have taken over in between.
        if (!sought_.isEmpty())
            QTimer::singleShot(0, this, &DataDirectoryFrame::revealSought);
    });
    // Mouse and wheel input reaches the viewport, key presses the tree itself, so both are
    // watched.
    tree_->viewport()->installEventFilter(this);
    tree_->installEventFilter(this);

    server_ = new KitchenServerBox(context, this);
    auto* apply = new QPushButton(QStringLiteral("&Apply"), this);
    apply->setObjectName(QStringLiteral("cmdChngDir"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(note, 0, 0, 1, 2);
    layout->addWidget(path_, 1, 0);
    layout->addWidget(apply, 1, 1);
    layout->addWidget(drives_, 2, 0, 1, 2);
    layout->addWidget(tree_, 3, 0, 1, 2);
    layout->addWidget(server_, 4, 0, 1, 2);
    layout->setRowStretch(3, 1);

    connect(drives_, &QComboBox::activated, this, &DataDirectoryFrame::chooseDrive);
    connect(tree_, &QTreeView::clicked, this, &DataDirectoryFrame::chooseDirectory);
    connect(tree_, &QTreeView::activated, this, &DataDirectoryFrame::chooseDirectory);
    connect(apply, &QPushButton::clicked, this, &DataDirectoryFrame::apply);
    connect(path_, &QLineEdit::returnPressed, this, &DataDirectoryFrame::apply);
}

QStringList DataDirectoryFrame::driveRoots() {
    // The places a kitchen's folder may be: the user's home, the whole computer, and the volumes that
    // hold files, not the system's own (/proc, /sys, /run and the like).
    static const QStringList systemTypes{
        "proc",   "sysfs",       "tmpfs",    "devtmpfs", "devpts",   "cgroup",  "cgroup2",   "securityfs",
        "pstore", "bpf",         "debugfs",  "tracefs",  "configfs", "fusectl", "mqueue",    "hugetlbfs",
        "autofs", "binfmt_misc", "squashfs", "efivarfs", "nsfs",     "ramfs",   "rpc_pipefs"};
    static const QStringList systemFolders{"/proc", "/sys", "/dev", "/run", "/snap", "/boot"};
    QStringList roots{QDir::homePath(), QDir::rootPath()};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        // Either the type or the place is enough to drop a volume. "/boot/efi" goes because it
        // starts with "/boot/"; the added '/' keeps a mount such as "/bootleg" from matching.
        const bool system =
            systemTypes.contains(QString::fromLatin1(volume.fileSystemType())) ||
            std::any_of(systemFolders.cbegin(), systemFolders.cend(), [&](const QString& folder) {
                return root == folder || root.startsWith(folder + '/');
            });
        if (!system && volume.isValid() && volume.isReady() && QFileInfo(root).isDir())
            roots << root;
    }
    // The computer's root is a mounted volume too. The first occurrence stays, so the home and the
    // root head the list.
    roots.removeDuplicates();
    return roots;
}

void DataDirectoryFrame::offerPlaceHolding(const QString& folder) {
    // A data folder outside the home and every volume but the computer's root is offered from the
    // folder that holds it, so the tree opens beside it rather than at the top of the system.
    for (int i = 0; i < drives_->count(); ++i) {
        const QString root = drives_->itemData(i).toString();
        if (root != QDir::rootPath() && (folder == root || folder.startsWith(root + '/')))
            return;
    }
    // For "/srv/pantrio/data" the holder is "/srv/pantrio"; for "/data" it is "/", which the list
    // already has. Once added, a holder makes the loop above return for the folders in it, so
    // repeated calls add no second entry.
    const QString holder = QFileInfo(folder).path();
    if (holder != QDir::rootPath())
        drives_->addItem(programIcon(QStringLiteral("folder")), holder, holder);
}

void DataDirectoryFrame::load() {
    try {
        const QString stored = OptionsRecord(context_.state.optionsPath).dataPath();
        // Not reached when reading the record throws, so the path box then keeps its text.
        path_->setText(stored);
        pointTreeAt(stored);
        server_->load();
    } catch (const StoreError& e) {
        context_.prompter.critical(QStringLiteral("Cannot open the database. ") + e.text(),
                                   QStringLiteral("Database Error"));
    }
}

void DataDirectoryFrame::chooseDrive(int index) {
    const QString root = drives_->itemData(index).toString();
    if (!QDir(root).isReadable()) {
        context_.prompter.inform(QStringLiteral("The drive is not responding"));
        return;
    }
    // Forget the pending folder before the root changes, or rows arriving later would pull the
    // tree back to it. The path box keeps its text until a folder is chosen.
    sought_.clear();
    tree_->setRootIndex(model_->setRootPath(root));
    tree_->setCurrentIndex(tree_->rootIndex());
}

void DataDirectoryFrame::chooseDirectory(const QModelIndex& index) {
    sought_.clear();
    const QString path = model_->filePath(index);
    path_->setText(path);
    selectDriveOf(path);
}

// Returns false and leaves the tree and the drive list alone when the path is empty or not a
// folder. The order matters: offerPlaceHolding() may add the very entry that selectDriveOf() then
// picks, and the picked entry becomes the tree's root.
bool DataDirectoryFrame::pointTreeAt(const QString& path) {
    const QString folder = withoutTrailingSeparator(path);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    offerPlaceHolding(folder);
    selectDriveOf(folder);
    const QString root = drives_->currentData().toString();
    tree_->setRootIndex(model_->setRootPath(root.isEmpty() ? QDir::rootPath() : root));
    sought_ = folder;
    // Tried at once for a folder the model already knows; otherwise the arriving rows repeat it.
    revealSought();
    return true;
}

bool DataDirectoryFrame::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::KeyPress:
        sought_.clear(); // the user takes over the tree
        break;
    default:
        break;
    }
    return QGroupBox::eventFilter(watched, event);
}

void DataDirectoryFrame::revealSought() {
    if (sought_.isEmpty())
        return;
    const QModelIndex target = model_->index(sought_);
    if (!target.isValid())
        return;
    for (QModelIndex parent = target.parent(); parent.isValid(); parent = parent.parent())
        tree_->expand(parent);
    // sought_ stays set, so rows that arrive later and shift the target bring it back to the
    // centre.
    tree_->setCurrentIndex(target);
    tree_->scrollTo(target, QAbstractItemView::PositionAtCenter);
}

void DataDirectoryFrame::selectDriveOf(const QString& path) {
    // The drive of a folder is the deepest mounted volume that holds it. Choosing it here must not
    // move the tree, so the combo box keeps quiet.
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < drives_->count(); ++i) {
        const QString root = drives_->itemData(i).toString();
        const QString prefix = root.endsWith('/') ? root : root + '/';
        // With "/" and "/home/cook" in the list, "/home/cook/data" matches both, and the longer
        // root wins, 10 characters against 1. The '/' closing the prefix keeps "/mnt/usb" from
        // claiming "/mnt/usb2/data".
        if ((path == root || path.startsWith(prefix)) && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    const QSignalBlocker quiet(drives_);
    if (best >= 0)
        drives_->setCurrentIndex(best);
}

void DataDirectoryFrame::apply() {
    const QString typed = path_->text();
    try {
        switch (DataPaths::change(context_.state, typed)) {
        case DataPaths::ChangeResult::EmptyPath:
            context_.prompter.inform(QStringLiteral("The data directory must be a valid directory"));
            return;
        case DataPaths::ChangeResult::MissingFolder:
            context_.prompter.inform(QStringLiteral("The default directory must be a valid directory"));
            return;
        case DataPaths::ChangeResult::Changed:
            // Moved before the message, so the tree already shows the new folder while the user
            // reads it.
            pointTreeAt(typed);
            context_.prompter.inform(QStringLiteral("The data directory has been changed to ") + typed);
            return;
        }
    } catch (const StoreError&) {
        context_.prompter.inform(QStringLiteral("The default directory must be a valid directory"));
    }
}

} // namespace pantrio
