/*
 * Runs the kitchen tablet server from a dialog and shows how a tablet can reach it and which
 * tablets are paired. The server belongs to the shared TabletService, so it can already be running
 * when the dialog opens. The buttons act on the service or on the tablets' access, and refresh
 * then redraws the state from scratch. It is also called by the service's changed signal and by a
 * timer, so it must be fit to run at any moment.
 */
#include "framework/KitchenTabletsDialog.h"

#include "app/AppContext.h"
#include "app/Prompter.h"
#include "framework/ReportList.h"
#include "store/StoreError.h"
#include "tablet/TabletServer.h"
#include "tablet/TabletService.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <qrencode.h>

#include <memory>

namespace pantrio {

namespace {

// The text as a QR code a tablet's camera reads: dark on light with its quiet zone, each module a whole
// number of pixels so that its edges stay sharp, at most `size` pixels wide.
QPixmap qrCode(const QString& text, int size) {
    // Version 0 lets the library pick the smallest code that holds the text, and the final 1 keeps
    // upper and lower case apart. The library allocates the result, so QRcode_free has to release
    // it; a null result becomes an empty pixmap.
    const std::unique_ptr<QRcode, void (*)(QRcode*)> code(
        QRcode_encodeString(text.toUtf8().constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), QRcode_free);
    if (!code)
        return {};
    const int modules = code->width + 8; // four modules of quiet zone each side
    // A code 25 modules wide takes 33 with its margins; at size 180 that gives cells of 5 pixels
    // and an image of 165. A cell is never under one pixel, even if the image then grows past the
    // size.
    const int cell = std::max(1, size / modules);
    QImage image(modules * cell, modules * cell, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The modules lie row by row, one byte each, and only the lowest bit says dark; the other bits
    // have to be masked off. The offset of 4 leaves the quiet zone white at the top and left.
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x)
            if (code->data[y * code->width + x] & 1)
                painter.fillRect((x + 4) * cell, (y + 4) * cell, cell, cell, Qt::black);
    return QPixmap::fromImage(image);
}

} // namespace

// The list's third column, of width 0, carries each tablet's key, which revoke reads back as cell
// 2. The start button and the labels are made without text, as refresh supplies it at the end.
KitchenTabletsDialog::KitchenTabletsDialog(AppContext& context, QWidget* parent)
    : QDialog(parent)
    , context_(context)
    , thisComputer_(new QRadioButton("This &computer only", this))
    , kitchenNetwork_(new QRadioButton("Tablets on the kitchen's &network (HTTPS)", this))
    , port_(new QLineEdit(QString::number(TabletServer::defaultPort), this))
    , start_(new QPushButton(this))
    , address_(new QLabel(this))
    , qrCode_(new QLabel(this))
    , fingerprint_(new QLabel(this))
    , code_(new QLabel(this))
    , newCode_(new QPushButton("New &Code", this))
    , tablets_(new ReportList({{"Tablet", 5200}, {"Paired (UTC)", 2400}, {"Key", 0, true}}, this))
    , revoke_(new QPushButton("&Revoke", this))
    , clock_(new QTimer(this)) {
    setObjectName("frmKitchenTablets");
    setWindowTitle("Kitchen Tablets - Pantrio");
    thisComputer_->setObjectName("optThisComputer");
    kitchenNetwork_->setObjectName("optKitchenNetwork");
    thisComputer_->setChecked(true);
    port_->setObjectName("txtPort");
    // The upper bound keeps the port within the 16 bits startOrStop casts it to: 70000 cannot be
    // typed.
    port_->setValidator(new QIntValidator(0, 65535, port_));
    port_->setMaximumWidth(port_->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 24);
    start_->setObjectName("cmdStart");
    address_->setObjectName("lblAddress");
    address_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    qrCode_->setObjectName("imgQrCode");
    qrCode_->setAccessibleName("QR code of the address");
    fingerprint_->setObjectName("lblFingerprint");
    fingerprint_->setWordWrap(true);
    fingerprint_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    code_->setObjectName("lblPairingCode");
    newCode_->setObjectName("cmdNewCode");
    tablets_->setObjectName("lvTablets");
    tablets_->setAccessibleName("Paired tablets");
    revoke_->setObjectName("cmdRevoke");

    auto* serving = new QGroupBox("Serve the kitchen to", this);
    auto* servingLayout = new QFormLayout(serving);
    servingLayout->addRow(thisComputer_);
    servingLayout->addRow(kitchenNetwork_);
    auto* portLabel = new QLabel("&Port:", serving);
    portLabel->setBuddy(port_);
    auto* portRow = new QHBoxLayout;
    portRow->addWidget(port_);
    portRow->addWidget(start_);
    portRow->addStretch();
    servingLayout->addRow(portLabel, portRow);

    auto* reach = new QVBoxLayout;
    reach->addWidget(address_);
    reach->addWidget(fingerprint_);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(code_, 1);
    codeRow->addWidget(newCode_);
    reach->addLayout(codeRow);
    reach->addStretch();
    auto* shown = new QHBoxLayout;
    shown->addWidget(qrCode_);
    shown->addLayout(reach, 1);

    auto* tabletsLabel = new QLabel("Paired &tablets:", this);
    tabletsLabel->setBuddy(tablets_);
    auto* tabletRow = new QHBoxLayout;
    tabletRow->addWidget(tablets_, 1);
    tabletRow->addWidget(revoke_, 0, Qt::AlignTop);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setObjectName("cmdClose");
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(serving);
    layout->addLayout(shown);
    layout->addWidget(tabletsLabel);
    layout->addLayout(tabletRow, 1);
    layout->addWidget(buttons);

    connect(start_, &QPushButton::clicked, this, &KitchenTabletsDialog::startOrStop);
    connect(newCode_, &QPushButton::clicked, this, &KitchenTabletsDialog::newCode);
    connect(revoke_, &QPushButton::clicked, this, &KitchenTabletsDialog::revoke);
    // startOrStop does not redraw anything itself and relies on this signal. With the dialog as
    // receiver, Qt drops the connection when the dialog is destroyed.
    connect(&TabletService::instance(), &TabletService::changed, this, &KitchenTabletsDialog::refresh);
    // The code runs out while the dialog is open.
    connect(clock_, &QTimer::timeout, this, &KitchenTabletsDialog::refresh);
    // Every 15 seconds, so an expired code stays on show for about that long at most.
    clock_->start(15 * 1000);
    refresh();
    resize(720, 560);
}

// One button does both jobs, and the service's state at the click decides which, not the button's
// text.
void KitchenTabletsDialog::startOrStop() {
    TabletService& service = TabletService::instance();
    if (service.isRunning()) {
        service.stop();
        return;
    }
    try {
        // The reach and the port are read only here, at the start. An empty port box converts to
        // 0.
        service.start(context_.state,
                      kitchenNetwork_->isChecked() ? TabletService::Reach::KitchenNetwork
                                                   : TabletService::Reach::ThisComputer,
                      quint16(port_->text().toUInt()));
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
}

void KitchenTabletsDialog::newCode() {
    if (TabletAccess* access = TabletService::instance().access()) {
        access->newCode();
        refresh();
    }
}

// The caller does not own the result, and it may be null. The running server's access comes first,
// so that codes and revocations reach the object it uses.
TabletAccess* KitchenTabletsDialog::access() {
    if (TabletAccess* serving = TabletService::instance().access())
        return serving;
    // Stopped, the tablets paired before are still listed, and can be revoked.
    try {
        // Made on the first need and kept for the dialog's life. If construction throws, idle_
        // stays empty, null is returned and the next call tries again.
        if (!idle_)
            idle_ = std::make_unique<TabletAccess>(context_.state.optionsPath);
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
    return idle_.get();
}

// Acts on the current row. Without a key or an access object there is nothing to revoke.
void KitchenTabletsDialog::revoke() {
    TabletAccess* tablets = access();
    const QString key = tablets_->currentCell(2);
    if (!tablets || key.isEmpty())
        return;
    try {
        tablets->revoke(key.toLongLong());
    } catch (const StoreError& error) {
        context_.prompter.inform(error.text());
    }
    // Also after a failure, so that the list shows what is really stored.
    refresh();
}

void KitchenTabletsDialog::refresh() {
    const TabletService& service = TabletService::instance();
    const bool running = service.isRunning();
    start_->setText(running ? "S&top" : "&Start");
    // Locked while the server runs, since a change would not take effect until the next start.
    for (QWidget* choice : std::initializer_list<QWidget*>{thisComputer_, kitchenNetwork_, port_})
        choice->setEnabled(!running);
    newCode_->setEnabled(running);
    // The bold tags make the label read its text as HTML, so the address has to be escaped.
    address_->setText(running ? "A tablet opens: <b>" + service.address().toHtmlEscaped() + "</b>"
                              : QString("The tablet server is stopped."));
    qrCode_->setVisible(running);
    if (running)
        qrCode_->setPixmap(qrCode(service.address(), 180));
    fingerprint_->setVisible(!service.fingerprint().isEmpty());
    fingerprint_->setText("Certificate fingerprint (SHA-256): " + service.fingerprint());
    tablets_->clear();
    TabletAccess* paired = access();
    // A pairing code is looked up only while the server runs. Stopped, the label is empty; running
    // without a code, it says that the code ran out.
    const std::optional<TabletAccess::Code> code = running ? paired->currentCode() : std::nullopt;
    // The digits are split after the fourth for easier reading: 12345678 shows as 1234 5678.
    code_->setText(!running ? QString()
                   : code   ? QString("Pairing code: <b>%1 %2</b> until %3")
                                .arg(code->digits.left(4), code->digits.mid(4),
                                     code->expires.toLocalTime().toString("h:mm AP"))
                          : QString("The pairing code ran out: make a new one."));
    revoke_->setEnabled(paired != nullptr);
    if (!paired)
        return;
    // A failed read is told in the list itself rather than in a prompt, as this code also runs on
    // the timer. That row counts below, so the list does not claim as well that no tablet is
    // paired.
    try {
        for (const TabletAccess::Tablet& tablet : paired->tablets())
            tablets_->addRow({tablet.label, tablet.pairedAt, QString::number(tablet.key)});
    } catch (const StoreError& error) {
        tablets_->addNoticeRow(error.text());
    }
    if (tablets_->topLevelItemCount() == 0)
        tablets_->addNoticeRow("No tablet is paired yet");
}

} // namespace pantrio
