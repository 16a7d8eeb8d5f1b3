#pragma once

#include "core/ServerDatabase.h"
#include "store/Database.h"
#include "store/OptionsRecord.h"
#include "store/Schema.h"

#include <QTemporaryDir>

#include <memory>

namespace pantrio {

// An empty kitchen with every table, in a file or on the test server, and beside it a settings file
// with its defaults, in a folder of their own: what a test builds its few rows on.
struct ScratchKitchen {
    explicit ScratchKitchen(Engine engine = Engine::File)
        : server(engine == Engine::Server ? std::make_unique<ServerDatabase>() : nullptr)
        , db(server ? Database::connect(server->connection())
                    : Database::create(dir.filePath("Pantrio.mdb"))) {
        Schema::createKitchen(db);
        Database options = Database::create(optionsPath());
        Schema::createOptions(options);
        OptionsRecord::writeDefaults(options);
    }
    QString optionsPath() const { return dir.filePath("Options.mdb"); }
    // A connection of its own to the same kitchen, as a second terminal or program has.
    Database otherTerminal() const {
        return Database::open(server ? server->connection() : dir.filePath("Pantrio.mdb"));
    }

    QTemporaryDir dir;
    std::unique_ptr<ServerDatabase> server;
    Database db;
};

} // namespace pantrio
