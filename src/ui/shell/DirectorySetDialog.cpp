/*
 * Puts a DataDirectoryFrame into a modal dialog with a single Close button; the frame does the
 * work, and callers reach it through frame().
 */
#include "shell/DirectorySetDialog.h"

#include "app/DataDirectoryFrame.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace pantrio {

DirectorySetDialog::DirectorySetDialog(AppContext& context, QWidget* parent)
    : QDialog(parent)
    , frame_(new DataDirectoryFrame(context, this)) {
    setObjectName(QStringLiteral("frmDirectorySet"));
    setWindowTitle(QStringLiteral("Set Data Directory - Pantrio"));
    setModal(true);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(QStringLiteral("&Close"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("cmdClose"));
    // Push buttons in a dialog are auto-default, so without this Enter pressed in the frame could
    // click Close.
    close->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame_, 1);
    layout->addWidget(buttons);
    resize(460, 420);
    frame_->load();
}

} // namespace pantrio
