#pragma once

#include "app/KitchenServer.h"

#include <QGroupBox>

class QLabel;
class QLineEdit;

namespace pantrio {

struct AppContext;

// "Kitchen on a Server": the connection to a PostgreSQL kitchen, tried with Test Connection and
// chosen with Use; an empty connection goes back to the kitchen file. Part of the data directory frame.
class KitchenServerBox : public QGroupBox {
    Q_OBJECT

public:
    KitchenServerBox(AppContext& context, QWidget* parent = nullptr);

    // Fills the connection from the settings.
    void load();
    void testConnection();
    void use();

private:
    // Tries the typed connection under the busy pointer and shows what it found beside the buttons.
    KitchenServer::Trial tryTyped();

    AppContext& context_;
    QLineEdit* connection_ = nullptr;
    QLabel* status_ = nullptr;
};

} // namespace pantrio
