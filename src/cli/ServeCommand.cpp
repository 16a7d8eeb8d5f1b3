/*
 * Runs the tablets' web server in the foreground until SIGINT or SIGTERM arrives. serve checks its
 * arguments, finds the kitchen, decides between HTTP and HTTPS, starts the server and enters Qt's
 * event loop, which the code renewal and the stop signal both need. The signal handler only puts a
 * byte into a socket pair, and a notifier at the other end turns it into a quit. A
 * QCoreApplication must exist before serve is called.
 */
#include "ServeCommand.h"

#include "CliOutput.h"
#include "app/DataPaths.h"
#include "app/ProgramState.h"
#include "store/StoreError.h"
#include "tablet/TabletAccess.h"
#include "tablet/TabletCertificate.h"
#include "tablet/TabletServer.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace pantrio::cli {

namespace {

// SIGINT and SIGTERM end the event loop through a socket, since a signal handler may do little else.
int stopSignal[2] = {-1, -1};

void onStopSignal(int) {
    // write is among the few calls a signal handler may make. A failure could not be reported from
    // here, hence the unused result.
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(stopSignal[0], &byte, 1);
}

void stopOnSignals() {
    // The pair and its notifier are made before the handlers are installed, so onStopSignal never
    // writes to descriptor -1.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, stopSignal) != 0)
        throw StoreError(QStringLiteral("the server cannot watch for its stop signal"));
    // The application owns the notifier as its parent. The byte is not read, since its arrival
    // alone is enough to end the loop.
    auto* notifier = new QSocketNotifier(stopSignal[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, QCoreApplication::instance(),
                     &QCoreApplication::quit);
    struct sigaction stop {};
    stop.sa_handler = onStopSignal;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGINT, &stop, nullptr);
    sigaction(SIGTERM, &stop, nullptr);
}

// Splits the digits after the fourth for reading: 48213907 is shown as `4821 3907`.
QString codeLine(const TabletAccess::Code& code) {
    return QStringLiteral("Pairing code: %1 %2 (good until %3 UTC)\n")
        .arg(code.digits.left(4), code.digits.mid(4), code.expires.toUTC().toString(QStringLiteral("HH:mm")));
}

int serve(const Arguments& args) {
    const QHostAddress address(args.value(QStringLiteral("bind"), QStringLiteral("127.0.0.1")));
    // QHostAddress parses addresses and looks no names up, so `--bind localhost` gives a null
    // address and is refused.
    if (address.isNull())
        throw UsageError{
            QStringLiteral("--bind takes an address, as 127.0.0.1, not \"%1\"").arg(args.value("bind"))};
    bool whole = false;
    const uint port =
        args.value(QStringLiteral("port"), QString::number(TabletServer::defaultPort)).toUInt(&whole);
    // `-1` and `80a` fail the conversion and 70000 the range test. The range also keeps the later
    // cast to quint16 from cutting the number.
    if (!whole || port > 65535)
        throw UsageError{
            QStringLiteral("--port takes a port from 1 to 65535, or 0 for one that is free, not \"%1\"")
                .arg(args.value("port"))};
    if (args.has(QStringLiteral("certificate")) != args.has(QStringLiteral("key")))
        throw UsageError{QStringLiteral("--certificate FILE goes with --key FILE")};
    ProgramState state = ProgramState::forProgramDir(args.operands[0]);
    DataPaths::find(state);
    // Beyond this computer the tokens cross the kitchen's network: HTTPS, with the kitchen's certificate
    // or one of the program's own.
    std::optional<TabletCertificate> certificate;
    if (args.has(QStringLiteral("certificate")))
        certificate = TabletCertificate::fromFiles(args.value(QStringLiteral("certificate")),
                                                   args.value(QStringLiteral("key")));
    else if (!address.isLoopback())
        certificate = TabletCertificate::ownIn(state.programDir);
    TabletAccess access(state.optionsPath);
    TabletServer server(state.kitchenPath, state.dataPath, access);
    // Returns the port really taken, which differs from the argument when that is 0; the printed
    // address uses this one.
    const quint16 listening = server.start(address, quint16(port), certificate);
    stopOnSignals();
    // A code lasts ten minutes: a fresh one is told as the last runs out.
    QTimer renewal;
    // The timer is declared after `access` and so destroyed before it, which keeps the captured
    // reference valid.
    QObject::connect(&renewal, &QTimer::timeout, [&access] { print(codeLine(access.newCode())); });
    // In milliseconds: ten minutes are 10 * 60 * 1000 = 600000.
    renewal.start(TabletAccess::codeMinutes * 60 * 1000);
    const QString host = address.protocol() == QAbstractSocket::IPv6Protocol ? '[' + address.toString() + ']'
                                                                             : address.toString();
    if (!print(
            QStringLiteral("Serving the kitchen to tablets at %1://%2:%3/ until stopped (Ctrl+C)\n")
                .arg(certificate ? QStringLiteral("https") : QStringLiteral("http"), host)
                .arg(listening) +
            (certificate
                 ? QStringLiteral("Certificate fingerprint (SHA-256): %1\n").arg(certificate->fingerprint())
                 : QString()) +
            codeLine(access.newCode())))
        throw StoreError(QStringLiteral("the server could not report its address on standard output"));
    // A signal that came after stopOnSignals is not lost: its byte waits in the socket and ends
    // the loop once it runs.
    QCoreApplication::exec();
    return Done;
}

} // namespace

Command serveCommand() {
    return {QStringLiteral("serve"),
            QStringLiteral(
                "Usage: pantrio-cli serve DIR [--bind ADDR] [--port N] [--certificate FILE --key FILE]\n"
                "  Serves the kitchen of the program directory DIR to the kitchen tablets: recipes,\n"
                "  the day's prep, menus with their allergens, and counts, at ADDR:N (by default\n"
                "  127.0.0.1 and 8470; port 0 takes one that is free), until stopped. Beyond this\n"
                "  computer (--bind 0.0.0.0, say) it speaks HTTPS, with the certificate and key given\n"
                "  (PEM) or one it makes in DIR on first use, and prints its fingerprint. A tablet pairs\n"
                "  once with the pairing code printed here, which lasts ten minutes; a new one is\n"
                "  printed as it runs out. No page shows a price or a cost.\n") +
                statuses,
            {QStringLiteral("DIR")},
            1,
            {{QStringLiteral("bind")},
             {QStringLiteral("port")},
             {QStringLiteral("certificate")},
             {QStringLiteral("key")}},
            serve};
}

} // namespace pantrio::cli
