/*
 * Shows a record's picture twice over: as a thumbnail in a box of fixed size, and at its own size
 * in a separate window made when first needed. A command asks the host which record is shown,
 * reads the stored name from the database and turns it into a path under the data folder; an empty
 * name means no picture. Work on the store runs inside guarded, which turns a StoreError into a
 * message and redraws the box. After a change, refresh reads everything again, so the box has no
 * state of its own to keep in step.
 */
#include "framework/PictureFrame.h"
#include "app/ProgramIcons.h"

#include "app/AppContext.h"
#include "app/DataPaths.h"
#include "app/Prompter.h"
#include "framework/CommonDialogs.h"
#include "framework/Twips.h"
#include "store/Database.h"
#include "store/OptionsRecord.h"
#include "store/StoreError.h"

#include <QCache>
#include <QCheckBox>
#include <QDateTime>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>

namespace pantrio {

namespace {

const QString pictureFilter =
    QStringLiteral("Pictures (*.jpg *.jpeg *.png *.bmp *.gif *.JPG *.JPEG *.PNG *.BMP *.GIF)");

// A picture decoded no larger than it is shown, with the size it has in its file; kept while its
// file stays as it was, so moving back to a record reads nothing.
struct Thumbnail {
    QImage image;
    // Size from the file, not that of the decoded image; refresh works out the proportions of the
    // thumbnail from it.
    QSize natural;
};

// The cache belongs to the whole program, so all frames share its 64 entries, each of cost 1. The
// file's modification time and the room are part of the key: a file saved again, or a box of
// another size, misses the cache and is decoded anew, while the old entry drops out in time.
Thumbnail thumbnail(const QString& path, const QSize& room) {
    static QCache<QString, Thumbnail> decoded(64);
    const QFileInfo info(path);
    const QString key = path + u'|' + QString::number(info.lastModified().toMSecsSinceEpoch()) + u'|' +
                        QString::number(room.width()) + u'x' + QString::number(room.height());
    // The cache owns the entry and may delete it at a later insert, so a copy is returned, not the
    // pointer.
    if (const Thumbnail* known = decoded.object(key))
        return *known;
    QImageReader reader(path);
    reader.setAutoTransform(true);
    Thumbnail read{{}, reader.size()};
    // The scaled size must be set before read(), which then decodes straight to it. A 4000 x 3000
    // picture in a room of 100 x 120 is read as 100 x 75. A small picture is enlarged the same
    // way: 40 x 30 also gives 100 x 75.
    if (read.natural.isValid())
        reader.setScaledSize(read.natural.scaled(room, Qt::KeepAspectRatio));
    read.image = reader.read();
    // A failed read is not kept, so the next refresh tries the file again.
    if (!read.image.isNull())
        decoded.insert(key, new Thumbnail(read));
    return read;
}

struct Kind {
    QString window;
    QString caption;
    // In twips; the frame converts it to pixels for the label.
    QSizeF box;
    // Goes to thumbnailSize together with the box. The values in kindOf equal the box's height
    // over its width: 1695 / 1455 = 1.1649 and 2415 / 2055 = 1.17518.
    double threshold;
};

Kind kindOf(RecordKind kind) {
    switch (kind) {
    case RecordKind::Recipe:
        return {"frmPictureRec", "Recipe Picture - Pantrio", {1455, 1695}, 1.1649};
    case RecordKind::Inventory:
        return {"frmPictureInv", "Inventory Picture - Pantrio", {1455, 1695}, 1.1649};
    case RecordKind::Menu:
        return {"frmPictureMen", "Menu Picture - Pantrio", {1455, 1695}, 1.1649};
    case RecordKind::Wine:
        return {"frmPictureWin", "Wine Picture - Pantrio", {1455, 1695}, 1.1649};
    // Both kinds leave the switch for the return below it. With no default label, a compiler that
    // checks switches can point out a RecordKind added later.
    case RecordKind::Information:
    case RecordKind::Purveyor:
        break;
    }
    return {"frmPictureInf", "Information Picture - Pantrio", {2055, 2415}, 1.17518};
}

} // namespace

PictureWindow::PictureWindow(const QString& objectName, const QString& caption, QWidget* parent)
    : QMainWindow(parent, Qt::Window)
    , area_(new QScrollArea(this))
    , picture_(new QLabel(area_)) {
    setObjectName(objectName);
    setWindowTitle(caption);
    picture_->setObjectName(QStringLiteral("imgPicture"));
    picture_->setAccessibleName(QStringLiteral("Picture"));
    // The scroll area takes the label over and, not being set to resize its widget, leaves it at
    // the size scaleTo gives it; scroll bars appear once that is larger than the view.
    area_->setWidget(picture_);
    area_->setAlignment(Qt::AlignCenter);
    area_->setAccessibleName(QStringLiteral("Picture"));
    setCentralWidget(area_);
    QToolBar* tools = addToolBar(QStringLiteral("Picture"));
    tools->setObjectName(QStringLiteral("Toolbar1"));
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tools->addAction(programIcon(QStringLiteral("zoom-out")), QStringLiteral("Contract"), this,
                     &PictureWindow::contract);
    tools->addAction(programIcon(QStringLiteral("zoom-in")), QStringLiteral("Expand"), this,
                     &PictureWindow::expand);
    // A main window does not close on Escape by itself as a dialog does, hence the shortcut.
    // Closing only hides the window, so PictureFrame can show the same one again.
    tools
        ->addAction(programIcon(QStringLiteral("window-close")), QStringLiteral("Close"), this,
                    &QWidget::close)
        ->setShortcut(QKeySequence(Qt::Key_Escape));
    resize(640, 520);
}

bool PictureWindow::showFile(const QString& path) {
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // Replaced even when reading fails: original_ is then null, and Contract and Expand do nothing
    // until a picture is read.
    original_ = QPixmap::fromImageReader(&reader);
    if (original_.isNull())
        return false;
    scaleTo(original_.size());
    return true;
}

void PictureWindow::clear() {
    original_ = {};
    picture_->clear();
}

// Scales from original_ each time, never from the pixmap on show, so going down and up again many
// times does not blur the picture further. Without a picture, or with a side below one pixel, it
// leaves everything as it was, shown_ included.
void PictureWindow::scaleTo(const QSize& size) {
    if (original_.isNull() || size.width() < 1 || size.height() < 1)
        return;
    shown_ = size;
    picture_->setPixmap(size == original_.size()
                            ? original_
                            : original_.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // Needed because the scroll area does not size the label to its new pixmap.
    picture_->resize(size);
}

// Sides are rounded to whole pixels: 800 x 600 becomes 600 x 450, and expand brings it back to 800
// x 600. A side of 1 stays 1, since 0.75 rounds up, so contracting never reaches zero.
void PictureWindow::contract() {
    scaleTo(shown_ * 0.75);
}

void PictureWindow::expand() {
    scaleTo(shown_ / 0.75);
}

PictureFrame::PictureFrame(AppContext& context, RecordKind kind, RecordFileHost host, QWidget* parent)
    : QWidget(parent)
    , context_(context)
    , file_(RecordFile::picture(kind))
    , host_(std::move(host))
    , boxTwips_(kindOf(kind).box)
    , threshold_(kindOf(kind).threshold)
    , box_(new QLabel(this))
    , showThumbnail_(new QCheckBox(kind == RecordKind::Inventory ? QStringLiteral("Show &Thumbnail")
                                                                 : QStringLiteral("Show T&humbnail"),
                                   this)) {
    box_->setObjectName(QStringLiteral("picBox"));
    box_->setAccessibleName(QStringLiteral("Picture"));
    box_->setAlignment(Qt::AlignCenter);
    box_->setFrameShape(QFrame::StyledPanel);
    box_->setFixedSize(twips(int(boxTwips_.width())), twips(int(boxTwips_.height())));
    // QLabel has no signal for a double click, so eventFilter watches for it.
    box_->installEventFilter(this);
    showThumbnail_->setObjectName(QStringLiteral("chkShowThumb"));
    // The clicked signal comes from the user only. The setChecked calls here and in showOrAdd do
    // not raise it, so they never write the option.
    connect(showThumbnail_, &QCheckBox::clicked, this, [this](bool on) {
        try {
            OptionsRecord(context_.state.optionsPath).setOn(KindSwitch::ShowThumbnail, file_.kind, on);
        } catch (const StoreError& error) {
            context_.prompter.critical("Cannot open the database. " + error.text(), "Database Error");
        }
        refresh();
    });
    auto* layout = new QGridLayout(this);
    layout->addWidget(box_, 0, 0, 4, 1, Qt::AlignTop);
    const struct {
        const char* name;
        const char* caption;
        void (PictureFrame::*action)();
    } buttons[] = {{"cmdPicAdd", "Show/Add Picture", &PictureFrame::showOrAdd},
                   {"cmdPicChange", "Change Picture", &PictureFrame::change},
                   {"cmdPicDelete", "Delete Picture", &PictureFrame::remove}};
    // After the three buttons row is 3, which puts the check box in the last of the four rows the
    // picture box spans.
    int row = 0;
    for (const auto& b : buttons) {
        auto* button = new QPushButton(QLatin1String(b.caption), this);
        button->setObjectName(QLatin1String(b.name));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, b.action);
        layout->addWidget(button, row++, 1);
    }
    layout->addWidget(showThumbnail_, row, 1, Qt::AlignTop);
    try {
        showThumbnail_->setChecked(
            OptionsRecord(context_.state.optionsPath).isOn(KindSwitch::ShowThumbnail, kind));
    } catch (const StoreError&) {
        // An option that cannot be read counts as off, without a message. Nothing is drawn yet
        // either: the box stays blank until refresh is called.
        showThumbnail_->setChecked(false);
    }
}

bool PictureFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == box_ && event->type() == QEvent::MouseButtonDblClick)
        showOrAdd();
    return QWidget::eventFilter(watched, event);
}

// May throw StoreError, so callers run it inside guarded or a try block of their own.
QString PictureFrame::storedName(qint64 key) {
    return RecordFiles::storedName(host_.database(), file_, key);
}

void PictureFrame::refresh() {
    const std::optional<qint64> key = host_.shownRecord();
    QString stored;
    try {
        // The database is asked only when a saved record is shown and thumbnails are on, so moving
        // through records with thumbnails off costs no query here.
        if (key && showThumbnail_->isChecked())
            stored = storedName(*key);
    } catch (const StoreError&) {
        stored.clear();
    }
    box_->setEnabled(key && showThumbnail_->isChecked());
    box_->clear();
    if (stored.isEmpty()) {
        // Thumbnails on and a saved record without a picture leave the box blank; with no saved
        // record, or thumbnails off, it says "No picture". A failed lookup ends here too, as an
        // empty name.
        box_->setText(key && showThumbnail_->isChecked() ? QString() : QStringLiteral("No picture"));
        return;
    }
    const std::optional<QString> path = DataPaths::fileInside(context_.state.dataPath, stored);
    // No path, a missing file and a file that cannot be decoded all give a null image, and so the
    // same text below.
    const Thumbnail picture =
        path && QFileInfo(*path).isFile() ? thumbnail(*path, box_->size()) : Thumbnail{};
    if (picture.image.isNull()) {
        box_->setText(QStringLiteral("Picture cannot be shown"));
        return;
    }
    // The result is in twips like the box and is turned into pixels for the final scaling.
    const QSizeF shown = thumbnailSize(picture.natural, boxTwips_, threshold_);
    box_->setPixmap(QPixmap::fromImage(picture.image)
                        .scaled(twips(int(shown.width())), twips(int(shown.height())), Qt::IgnoreAspectRatio,
                                Qt::SmoothTransformation));
}

// Within this class the name hides QWidget::window(), so a call gives the picture window, not the
// top-level one. The QPointer becomes null if the window is destroyed with its parent, and the
// next call makes a new one.
PictureWindow* PictureFrame::window() {
    if (!window_) {
        const Kind kind = kindOf(file_.kind);
        window_ = new PictureWindow(kind.window, kind.caption, host_.window);
    }
    return window_;
}

bool PictureFrame::choose(qint64 key) {
    const QString chosen =
        context_.dialogs.openFileName(host_.window, QStringLiteral("Picture"), pictureFilter);
    if (chosen.isEmpty())
        return false;
    try {
        const QString stored =
            RecordFiles::replace(host_.database(), file_, key, context_.state.dataPath, chosen);
        // Brings an existing picture window up to date but never creates or opens one.
        if (window_)
            window_->showFile(file_.pathIn(context_.state.dataPath, stored));
        return true;
    } catch (const StoreError& error) {
        // Reported here, so guarded never sees this error; the callers refresh only on true.
        context_.prompter.inform(QStringLiteral("Picture error: ") + error.text());
        return false;
    }
}

void PictureFrame::showOrAdd() {
    if (host_.refusesPictures())
        return;
    const std::optional<qint64> key = host_.shownRecord();
    if (!key) {
        context_.prompter.inform(QStringLiteral("Please save the new record before adding a new picture."));
        return;
    }
    guarded([&] {
        const QString stored = storedName(*key);
        if (stored.isEmpty()) {
            if (context_.prompter.ask(
                    {QStringLiteral("There is no picture attached to this entry. Would you care to "
                                    "attach one?"),
                     QStringLiteral("Add Picture"), Prompter::Icon::Question,
                     Prompter::Buttons(Prompter::Yes) | Prompter::No, Prompter::No}) != Prompter::Yes)
                return;
            if (choose(*key)) {
                // Turns the thumbnail on for this frame so that the new picture is seen, without
                // storing the option.
                showThumbnail_->setChecked(true);
                refresh();
            }
            return;
        }
        const QString path = file_.pathIn(context_.state.dataPath, stored);
        if (QFileInfo(path).isFile()) {
            if (!window()->showFile(path)) {
                context_.prompter.inform(QStringLiteral("Picture error: ") + stored +
                                         QStringLiteral(" is not a picture this program can show."));
                return;
            }
            window_->show();
            window_->raise();
            return;
        }
        // The name is stored but its file is missing. Yes leads to the options and leaves the
        // record alone; only after No is unlinking offered.
        if (context_.prompter.ask(
                {QStringLiteral("Your file cannot be found in the data directory. Would you care to "
                                "choose another data directory?"),
                 QStringLiteral("File Not Found"), Prompter::Icon::Question,
                 Prompter::Buttons(Prompter::Yes) | Prompter::No, Prompter::No}) == Prompter::Yes) {
            host_.showOptionsTab();
            return;
        }
        if (context_.prompter.confirm(QStringLiteral("Would you care to unlink the invalid picture file?"),
                                      QStringLiteral("Unlink File"))) {
            RecordFiles::remove(host_.database(), file_, *key, context_.state.dataPath);
            refresh();
        }
    });
}

void PictureFrame::change() {
    const std::optional<qint64> key = host_.shownRecord();
    if (!key) {
        context_.prompter.inform(
            QStringLiteral("Please save the new record before changing a (non-existent) picture."));
        return;
    }
    guarded([&] {
        if (storedName(*key).isEmpty()) {
            // With nothing to change, this becomes the offer to attach a picture. showOrAdd has
            // its own guarded call, so an error in there is reported once, not again by the outer
            // one.
            showOrAdd();
            return;
        }
        if (choose(*key))
            refresh();
    });
}

void PictureFrame::remove() {
    const std::optional<qint64> key = host_.shownRecord();
    if (!key) {
        context_.prompter.inform(
            QStringLiteral("Please save the new record before deleting a (non-existent) picture."));
        return;
    }
    guarded([&] {
        if (storedName(*key).isEmpty()) {
            context_.prompter.inform(QStringLiteral("There is no picture to delete"));
            return;
        }
        if (!context_.prompter.confirm(QStringLiteral("Delete picture?"), QStringLiteral("Delete Picture")))
            return;
        // The store comes first: if this throws, the picture window keeps its picture and guarded
        // redraws the box.
        RecordFiles::remove(host_.database(), file_, *key, context_.state.dataPath);
        if (window_) {
            window_->clear();
            window_->close();
        }
        refresh();
    });
}

void PictureFrame::exportCopy() {
    guarded([&] {
        const std::optional<qint64> key = host_.shownRecord();
        // An unsaved record and a record without a picture get the same message.
        const QString stored = key ? storedName(*key) : QString();
        if (stored.isEmpty()) {
            context_.prompter.inform(QStringLiteral("There is no picture to export."));
            return;
        }
        // The picture keeps its own kind: a PNG is not offered as a JPEG.
        const QString extension = RecordFiles::extension(stored);
        // For the extension png the filter reads "PNG Picture (*.png)" and the proposed name is
        // the record's name plus ".png". An empty target ends the command without writing.
        const QString target =
            askCopyTarget(context_.dialogs, context_.prompter, host_.window, QStringLiteral("Export Picture"),
                          QStringLiteral("%1 Picture (*.%2)").arg(extension.toUpper(), extension),
                          host_.recordName() + u'.' + extension);
        if (!target.isEmpty())
            RecordFiles::exportTo(file_, context_.state.dataPath, stored, target);
    });
}

// A picture command that fails in the store or on the disk says so; the window goes on as it was.
void PictureFrame::guarded(const std::function<void()>& command) {
    // The command runs before this returns, so the lambdas may capture locals by reference.
    // Exceptions other than StoreError pass through to the caller.
    try {
        command();
    } catch (const StoreError& error) {
        context_.prompter.inform(QStringLiteral("Picture error: ") + error.text());
        refresh();
    }
}

} // namespace pantrio
