/*
 * Runs the tablet server for the program and keeps what belongs to it: access, certificate and
 * address. start() builds a new set and stop() takes it down, both announcing the change, so a
 * restart signals twice.
 */
#include "tablet/TabletService.h"

#include "app/ProgramState.h"
#include "tablet/TabletServer.h"

#include <QCoreApplication>
#include <QNetworkInterface>

namespace pantrio {

namespace {

// The address a tablet on the kitchen's network reaches this computer by: its first of IPv4.
QHostAddress networkAddress() {
    for (const QHostAddress& address : QNetworkInterface::allAddresses())
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback() &&
            !address.isLinkLocal())
            return address;
    return QHostAddress(QHostAddress::LocalHost);
}

} // namespace

TabletService::TabletService(QObject* parent)
    : QObject(parent) {}

TabletService& TabletService::instance() {
    // The application object owns the service, so it has to exist before the first call, and the
    // reference is good only while it lives.
    static TabletService* service = new TabletService(QCoreApplication::instance());
    return *service;
}

void TabletService::start(const ProgramState& state, Reach reach, quint16 port) {
    // Frees the port first, so a restart can take the same one. If a step below throws, the
    // service is left stopped, not back on its old server.
    stop();
    const bool network = reach == Reach::KitchenNetwork;
    std::optional<TabletCertificate> certificate;
    if (network)
        certificate = TabletCertificate::ownIn(state.programDir);
    // Held in locals until the server listens, so that a failure leaves the members empty and
    // isRunning() false.
    auto access = std::make_unique<TabletAccess>(state.optionsPath);
    auto server = std::make_unique<TabletServer>(state.kitchenPath, state.dataPath, *access);
    const quint16 listening =
        server->start(network ? QHostAddress(QHostAddress::AnyIPv4) : QHostAddress(QHostAddress::LocalHost),
                      port, certificate);
    access_ = std::move(access);
    server_ = std::move(server);
    certificate_ = std::move(certificate);
    address_ = QStringLiteral("%1://%2:%3/")
                   .arg(network ? QStringLiteral("https") : QStringLiteral("http"),
                        (network ? networkAddress() : QHostAddress(QHostAddress::LocalHost)).toString())
                   .arg(listening);
    access_->newCode();
    Q_EMIT changed();
}

void TabletService::stop() {
    if (!server_)
        return;
    // The server before the access it checks tokens with.
    server_.reset();
    access_.reset();
    certificate_.reset();
    address_.clear();
    Q_EMIT changed();
}

QString TabletService::fingerprint() const {
    return certificate_ ? certificate_->fingerprint() : QString();
}

} // namespace pantrio
