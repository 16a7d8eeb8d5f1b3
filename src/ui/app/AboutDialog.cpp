/*
 * Builds the About box and, from its second button, a list of facts about the system. The
 * constructor makes the widgets first and then nests them in layouts; showSystemInfo() runs its
 * own dialog on top and reads the facts from the stored context, which must therefore outlive the
 * box.
 */
#include "app/AboutDialog.h"
#include "Version.h"

#include "app/AppContext.h"
#include "app/ModalLoop.h"
#include "app/ProductLabels.h"
#include "app/SystemInfo.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <tuple>

namespace pantrio {

namespace {

// A line edit and not a label, so that the text can be selected and copied though not changed.
QLineEdit* readOnlyBox(QWidget* parent, const QString& objectName, const QString& text) {
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(objectName);
    box->setReadOnly(true);
    return box;
}

} // namespace

AboutDialog::AboutDialog(AppContext& context, QWidget* parent)
    : QDialog(parent)
    , context_(context) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Pantrio"));
    setModal(true);

    QLabel* title =
        ProductLabels::heading(this, QStringLiteral("lblTitle"), ProductLabels::productTitle(), 2);
    QLabel* description = ProductLabels::label(
        this, QStringLiteral("lblDescription"),
        QStringLiteral("A chef-designed program to make the culinary arts just a touch simpler!"));
    description->setWordWrap(true);

    // The addresses the build was given, and no made-up ones when it was given none.
    auto* addresses = new QFormLayout;
    // An empty address adds no row at all, so with both empty the form stays blank. Given as text,
    // the caption becomes a label tied to its box, which lets Alt+W and Alt+S move to the boxes.
    for (const auto& [name, caption, address] :
         {std::tuple{"txtWeb", "&Web:", version::webAddress},
          std::tuple{"txtSupport", "&Support:", version::supportAddress}})
        if (*address)
            addresses->addRow(QString::fromLatin1(caption),
                              readOnlyBox(this, QString::fromLatin1(name), QString::fromUtf8(address)));

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto* info = new QPushButton(QStringLiteral("&System Info..."), this);
    info->setObjectName(QStringLiteral("cmdSysInfo"));
    // Dialog buttons are auto-default unless told otherwise: with the focus here, Enter would
    // press this one. Switched off, Enter stays with OK.
    info->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(info, &QPushButton::clicked, this, &AboutDialog::showSystemInfo);

    auto* texts = new QVBoxLayout;
    texts->addWidget(title);
    texts->addWidget(ProductLabels::label(this, QStringLiteral("lblVersion"), ProductLabels::fullVersion()));
    texts->addWidget(description);
    texts->addLayout(addresses);
    auto* top = new QHBoxLayout;
    top->addWidget(ProductLabels::logo(this, 96), 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(info);
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // Takes up the spare height, so the buttons stay at the bottom edge when the dialog is made
    // taller.
    layout->addStretch();
    layout->addLayout(buttons);
    resize(520, 260);
}

void AboutDialog::showSystemInfo() {
    // Lives on the stack and owns its widgets, so everything goes when the method returns and each
    // opening reads the facts afresh.
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("frmSystemInfo"));
    dialog.setWindowTitle(QStringLiteral("System Information - Pantrio"));
    auto* list = new QTreeWidget(&dialog);
    list->setObjectName(QStringLiteral("lvSystemInfo"));
    list->setAccessibleName(QStringLiteral("System information"));
    list->setHeaderLabels({QStringLiteral("Item"), QStringLiteral("Value")});
    list->setRootIsDecorated(false);
    for (const auto& [item, value] : systemInfo(context_.state))
        list->addTopLevelItem(new QTreeWidgetItem({item, value}));
    // Done after the rows are in, since the width is taken from what the column holds.
    list->resizeColumnToContents(0);
    auto* close = new QPushButton(QStringLiteral("&Close"), &dialog);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(close, 0, Qt::AlignRight);
    dialog.resize(640, 320);
    ModalLoop::exec(dialog);
}

} // namespace pantrio
