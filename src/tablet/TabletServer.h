#pragma once

#include "tablet/TabletCertificate.h"

#include <QAbstractHttpServer>
#include <QHostAddress>
#include <QString>

#include <memory>
#include <optional>

class QHttpServerResponse;

namespace pantrio {

class Database;
class TabletAccess;

// The kitchen tablets' web server: the station pages (TabletPages) for paired tablets, the pairing
// page for the others, and the two writes a cook makes at the station (a prep tick, counts). Every
// answer but the pairing page's needs the tablet's token; a page is never cached and never framed,
// and a write must come from the server's own pages. It reads the kitchen through the program's store,
// file or server, on a connection of its own opened at the first request.
class TabletServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    static constexpr quint16 defaultPort = 8470;
    static inline const char* const cookieName = "pantrio_tablet";

    // `dataPath`: where the kitchen keeps its pictures.
    TabletServer(QString kitchenPath, QString dataPath, TabletAccess& access, QObject* parent = nullptr);
    ~TabletServer() override;

    // Listens on that address, speaking HTTPS with `certificate` when there is one; throws StoreError
    // when it cannot (the port is taken, say), and beyond the loopback without a certificate, where a
    // token would cross the kitchen's network in the clear. Returns the port, chosen by the system
    // when `port` is 0.
    quint16 start(const QHostAddress& address, quint16 port,
                  const std::optional<TabletCertificate>& certificate = std::nullopt);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    QHttpServerResponse answer(const QHttpServerRequest& request);
    QHttpServerResponse page(const QHttpServerRequest& request);
    QHttpServerResponse pair(const QHttpServerRequest& request);
    QHttpServerResponse picture(qint64 recipe);
    Database& kitchen();

    QString kitchenPath_;
    QString dataPath_;
    TabletAccess& access_;
    std::unique_ptr<Database> kitchen_;
};

} // namespace pantrio
