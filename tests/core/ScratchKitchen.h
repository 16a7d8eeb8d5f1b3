#pragma once

#include "app/DataPaths.h"
#include "app/ProgramDirectory.h"
#include "app/ProgramState.h"
#include "core/ServerDatabase.h"
#include "store/Database.h"
#include "store/KitchenCopy.h"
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

// A program directory laid out as the command-line tool does, its sample kitchen in the file or
// copied onto the test server.
struct ReadyKitchen {
    explicit ReadyKitchen(Engine engine = Engine::File)
        : server(engine == Engine::Server ? std::make_unique<ServerDatabase>() : nullptr)
        , db(laidOut()) {}
    // A connection of its own to the same kitchen, as a second terminal or program has.
    Database otherTerminal() const {
        return Database::open(server ? server->connection() : state.kitchenPath);
    }

    QTemporaryDir dir;
    ProgramState state;
    std::unique_ptr<ServerDatabase> server;
    Database db;

private:
    Database laidOut() {
        createProgramDirectory(dir.path());
        state = ProgramState::forProgramDir(dir.path());
        DataPaths::locate(state);
        Database file = Database::open(state.kitchenPath);
        if (!server)
            return file;
        Database onServer = Database::connect(server->connection());
        KitchenCopy::copy(file, onServer);
        return onServer;
    }
};

} // namespace pantrio
