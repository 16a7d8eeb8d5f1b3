#pragma once

#include "tablet/TabletAccess.h"

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace pantrio {

struct AppContext;
class ReportList;

// Tools > Kitchen Tablets: starts and stops the program's tablet server (TabletService), shows the
// address a tablet opens as text and as a QR code to scan, the certificate's fingerprint when it speaks
// HTTPS, the pairing code, and the paired tablets, which it can revoke.
class KitchenTabletsDialog : public QDialog {
    Q_OBJECT
public:
    KitchenTabletsDialog(AppContext& context, QWidget* parent);

private:
    void startOrStop();
    void newCode();
    void revoke();
    // The tablets' access: the running server's, or the settings' own while it is stopped.
    TabletAccess* access();
    // Shows the server as it is now.
    void refresh();

    AppContext& context_;
    QRadioButton* thisComputer_ = nullptr;
    QRadioButton* kitchenNetwork_ = nullptr;
    QLineEdit* port_ = nullptr;
    QPushButton* start_ = nullptr;
    QLabel* address_ = nullptr;
    QLabel* qrCode_ = nullptr;
    QLabel* fingerprint_ = nullptr;
    QLabel* code_ = nullptr;
    QPushButton* newCode_ = nullptr;
    ReportList* tablets_ = nullptr;
    QPushButton* revoke_ = nullptr;
    QTimer* clock_ = nullptr;
    std::unique_ptr<TabletAccess> idle_;
};

} // namespace pantrio
