#pragma once

#include "store/Database.h"
#include "store/StoreError.h"

#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QUuid>

#include <optional>

namespace pantrio {

// The two engines a kitchen lives in, for the suites that run on both.
enum class Engine { File, Server };

inline std::string engineName(Engine engine) {
    return engine == Engine::File ? "File" : "Server";
}

// An empty database of its own on the throwaway server that the test run started (ctest starts it and
// writes its connection into the file PANTRIO_TEST_SERVER names), dropped when the test is done.
class ServerDatabase {
public:
    // The server's connection; nothing when the tests run without one.
    static std::optional<QString> server() {
        QFile info(QStringLiteral(PANTRIO_TEST_SERVER));
        if (!info.open(QIODevice::ReadOnly))
            return std::nullopt;
        return QString::fromUtf8(info.readAll()).trimmed();
    }

    ServerDatabase()
        : name_("kitchen_" + QUuid::createUuid().toString(QUuid::Id128)) {
        if (!server())
            throw StoreError("No test server: run the tests through ctest, which starts one.");
        admin().exec("CREATE DATABASE " + name_ + " TEMPLATE template0");
    }
    // Never throws: a server gone before the test ends must fail that test, not abort the run.
    ~ServerDatabase() {
        try {
            admin().exec("DROP DATABASE " + name_ + " WITH (FORCE)");
        } catch (const StoreError&) {
        }
    }
    ServerDatabase(const ServerDatabase&) = delete;
    ServerDatabase& operator=(const ServerDatabase&) = delete;

    QString connection() const { return server().value_or(QString()) + " dbname=" + name_; }
    // A name of this database's own among the server's roles, which all databases share.
    QString loginNamed(const QString& stem) const { return stem + "_" + name_.mid(8); }
    // The connection as that login.
    QString connectionAs(const QString& login) const { return connection() + " user=" + login; }

    // Hands the database to a role of its own that is no superuser, as a kitchen's owner is; returns
    // the connection as that role.
    QString ownedByAKitchenRole() const {
        const QString role = "chef_" + name_.mid(8);
        Database db = admin();
        db.exec("CREATE ROLE " + role + " LOGIN");
        db.exec("ALTER DATABASE " + name_ + " OWNER TO " + role);
        return connection() + " user=" + role;
    }

    // A terminal's role of its own that may read and write the kitchen's rows but not change its tables,
    // as a kitchen's other logins are; returns the connection as that role. Call it once the tables
    // are there; it connects as the owner, which gives the kitchen any columns it lacks.
    QString terminalRole() const {
        const QString role = "terminal_" + name_.mid(8);
        admin().exec("CREATE ROLE " + role + " LOGIN");
        Database kitchen = Database::connect(connection());
        kitchen.exec("GRANT USAGE ON SCHEMA public TO " + role);
        kitchen.exec("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO " + role);
        kitchen.exec("GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA public TO " + role);
        return connection() + " user=" + role;
    }

private:
    static Database admin() { return Database::connect(server().value_or(QString())); }

    QString name_;
};

} // namespace pantrio
