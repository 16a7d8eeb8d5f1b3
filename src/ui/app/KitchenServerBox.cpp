/*
 * Lets the user type a PostgreSQL connection, try it and choose it as the kitchen. The field
 * starts empty until load() fills it from the options record. Both buttons go through tryTyped(),
 * so the label beside them and the message box tell the same result. Use goes on to
 * KitchenServer::choose() with the shared application state, and an empty field there means the
 * kitchen file.
 */
#include "app/KitchenServerBox.h"

#include "app/AppContext.h"
#include "app/BusyCursor.h"
#include "app/KitchenServer.h"
#include "app/Prompter.h"
#include "store/OptionsRecord.h"
#include "store/StoreError.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pantrio {

KitchenServerBox::KitchenServerBox(AppContext& context, QWidget* parent)
    : QGroupBox(QStringLiteral("Kitchen on a Server"), parent)
    , context_(context)
    , connection_(new QLineEdit(this))
    , status_(new QLabel(this)) {
    setObjectName(QStringLiteral("fraKitchenServer"));
    auto* label = new QLabel(QStringLiteral("Co&nnection:"), this);
    label->setBuddy(connection_);
    connection_->setObjectName(QStringLiteral("txtServer"));
    connection_->setPlaceholderText(
        QStringLiteral("host=office dbname=kitchen user=chef (empty: the kitchen file)"));
    connection_->setToolTip(
        QStringLiteral("A PostgreSQL connection string or postgresql:// address, without a "
                       "password: the password file (~/.pgpass) holds that."));
    status_->setObjectName(QStringLiteral("lblServerStatus"));
    status_->setWordWrap(true);
    auto* test = new QPushButton(QStringLiteral("&Test Connection"), this);
    test->setObjectName(QStringLiteral("cmdTestServer"));
    auto* use = new QPushButton(QStringLiteral("&Use"), this);
    use->setObjectName(QStringLiteral("cmdUseServer"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    layout->addWidget(connection_, 0, 1, 1, 3);
    layout->addWidget(status_, 1, 0, 1, 2);
    layout->addWidget(test, 1, 2);
    layout->addWidget(use, 1, 3);
    layout->setColumnStretch(1, 1);

    connect(test, &QPushButton::clicked, this, &KitchenServerBox::testConnection);
    connect(use, &QPushButton::clicked, this, &KitchenServerBox::use);
}

// A StoreError here goes to the status label only, without a message box, and the field keeps the
// text it had.
void KitchenServerBox::load() {
    try {
        connection_->setText(OptionsRecord(context_.state.optionsPath).kitchenServer());
    } catch (const StoreError& e) {
        status_->setText(e.text());
    }
}

void KitchenServerBox::testConnection() {
    context_.prompter.inform(tryTyped().message);
}

// The busy object lives just as long as this function, so it is gone before either caller opens a
// message box with the result.
KitchenServer::Trial KitchenServerBox::tryTyped() {
    const BusyCursor busy;
    const KitchenServer::Trial trial = KitchenServer::tryConnection(connection_->text());
    status_->setText(trial.message);
    return trial;
}

// The text is trimmed first, so a field holding only blanks counts as empty and skips the trial.
void KitchenServerBox::use() {
    const QString connection = connection_->text().trimmed();
    if (!connection.isEmpty()) {
        // An unusable connection stops here, before choose(), so the earlier choice stays in
        // force.
        if (const KitchenServer::Trial trial = tryTyped(); !trial.usable) {
            context_.prompter.inform(trial.message);
            return;
        }
    }
    try {
        KitchenServer::choose(context_.state, connection);
    } catch (const StoreError& e) {
        context_.prompter.inform(e.text());
        return;
    }
    // Composed after choose() has returned, so the path is read from the state as it stands after
    // the change.
    const QString told = connection.isEmpty()
                             ? QStringLiteral("The kitchen is the file %1.").arg(context_.state.kitchenPath)
                             : QStringLiteral("The kitchen is on the server now: windows opened from now on "
                                              "use it.");
    status_->setText(told);
    context_.prompter.inform(told);
}

} // namespace pantrio
