#pragma once

#include "tablet/TabletAccess.h"
#include "tablet/TabletCertificate.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace pantrio {

class TabletServer;
struct ProgramState;

// The program's one tablet server, started and stopped from Tools > Kitchen Tablets and running, once
// started, for as long as the program does, whichever window is open.
class TabletService : public QObject {
    Q_OBJECT
public:
    // The program's; made at the first call and gone with the application.
    static TabletService& instance();

    enum class Reach { ThisComputer, KitchenNetwork };
    // Starts serving `kitchenPath`, stopping what was served before. Throws StoreError (a taken port,
    // a certificate that cannot be made).
    void start(const ProgramState& state, Reach reach, quint16 port);
    void stop();
    bool isRunning() const { return server_ != nullptr; }

    // The address a tablet opens ("https://192.168.1.20:8470/"), empty while stopped.
    QString address() const { return address_; }
    // The certificate's fingerprint while it speaks HTTPS.
    QString fingerprint() const;
    // Pairing and the paired tablets; none while stopped.
    TabletAccess* access() const { return access_.get(); }

Q_SIGNALS:
    void changed();

private:
    explicit TabletService(QObject* parent);

    std::unique_ptr<TabletAccess> access_;
    std::unique_ptr<TabletServer> server_;
    std::optional<TabletCertificate> certificate_;
    QString address_;
};

} // namespace pantrio
