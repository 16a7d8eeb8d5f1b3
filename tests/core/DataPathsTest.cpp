#include "app/DataPaths.h"
#include "app/KitchenServer.h"
#include "app/ProgramState.h"
#include "core/ServerDatabase.h"
#include "store/Database.h"
#include "store/OptionsRecord.h"
#include "store/Schema.h"
#include "store/StoreError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pantrio;

namespace {

// A program directory with Options.mdb only; each test adds what it needs.
class DataPathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Database db = Database::create(state.optionsPath);
        Schema::createOptions(db);
        OptionsRecord::writeDefaults(db);
    }
    QString programDir() const { return state.programDir; }
    QString storedPath() { return OptionsRecord(state.optionsPath).dataPath(); }
    static void touch(const QString& path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    QTemporaryDir dir;
    ProgramState state = ProgramState::forProgramDir(dir.path());
};

} // namespace

TEST_F(DataPathsTest, ProgramStateFormsItsPathsWithSeparators) {
    EXPECT_TRUE(state.programDir.endsWith('/'));
    EXPECT_EQ(state.optionsPath, state.programDir + "Options.mdb");
}

TEST_F(DataPathsTest, ANullDataPathIsRepairedToTheDataFolder) {
    DataPaths::locate(state);
    EXPECT_EQ(storedPath(), programDir() + "Data/");
    EXPECT_EQ(state.dataPath, programDir() + "Data/");
    EXPECT_TRUE(QDir(programDir() + "Data").exists());
}

TEST_F(DataPathsTest, AVanishedDataFolderIsRepaired) {
    OptionsRecord(state.optionsPath).setDataPath(programDir() + "gone/");
    DataPaths::locate(state);
    EXPECT_EQ(storedPath(), programDir() + "Data/");
}

TEST_F(DataPathsTest, AnExistingDataFolderIsKeptAndGetsItsSeparator) {
    QDir(programDir()).mkdir("kitchen");
    OptionsRecord(state.optionsPath).setDataPath(programDir() + "kitchen");
    touch(programDir() + "kitchen/Pantrio.mdb");
    DataPaths::locate(state);
    EXPECT_EQ(state.dataPath, programDir() + "kitchen/");
    EXPECT_EQ(state.kitchenPath, programDir() + "kitchen/Pantrio.mdb");
    EXPECT_FALSE(QDir(programDir() + "Data").exists());
}

TEST_F(DataPathsTest, WithoutAKitchenInTheDataFolderTheProgramDirectoryOneIsUsed) {
    QDir(programDir()).mkdir("kitchen");
    OptionsRecord(state.optionsPath).setDataPath(programDir() + "kitchen/");
    DataPaths::locate(state);
    EXPECT_EQ(state.kitchenPath, programDir() + "Pantrio.mdb");
    EXPECT_EQ(state.dataPath, programDir() + "kitchen/") << "pictures are still sought in the data folder";
}

TEST_F(DataPathsTest, AMissingOptionsDatabaseFailsAndIsNotCreated) {
    QFile::remove(state.optionsPath);
    EXPECT_THROW(DataPaths::locate(state), StoreError);
    EXPECT_FALSE(QFile::exists(state.optionsPath));
}

TEST_F(DataPathsTest, ChangeRefusesEmptyAndMissingFoldersAndWritesNothing) {
    DataPaths::locate(state);
    const ProgramState before = state;
    EXPECT_EQ(DataPaths::change(state, ""), DataPaths::ChangeResult::EmptyPath);
    EXPECT_EQ(DataPaths::change(state, programDir() + "nowhere"), DataPaths::ChangeResult::MissingFolder);
    EXPECT_EQ(storedPath(), before.dataPath);
    EXPECT_EQ(state.dataPath, before.dataPath);
    EXPECT_EQ(state.kitchenPath, before.kitchenPath);
}

TEST_F(DataPathsTest, ChangeSetsTheNewFolderWithoutFallingBack) {
    QDir(programDir()).mkdir("elsewhere");
    EXPECT_EQ(DataPaths::change(state, programDir() + "elsewhere"), DataPaths::ChangeResult::Changed);
    EXPECT_EQ(storedPath(), programDir() + "elsewhere/");
    EXPECT_EQ(state.dataPath, programDir() + "elsewhere/");
    EXPECT_EQ(state.kitchenPath, programDir() + "elsewhere/Pantrio.mdb");
}

// The kitchen on a server is tried before it is chosen, and the data directory stays for the files.
TEST_F(DataPathsTest, AKitchenServerIsTriedThenChosenAndGivenUpAgain) {
    QDir(programDir()).mkdir("Data");
    touch(programDir() + "Data/Pantrio.mdb");
    DataPaths::locate(state);
    const QString file = state.kitchenPath;

    const ServerDatabase empty;
    const struct {
        QString connection;
        QString told;
    } refused[] = {
        {"", "Type the connection to the kitchen server first"},
        {dir.filePath("Pantrio.mdb"), "is not a connection to a server"},
        {empty.connection() + " password=secret", "The connection holds a password"},
        {empty.connection(), "holds no kitchen: copy one there with pantrio-cli migrate first."},
        {"host=/nonexistent/folder port=5 dbname=kitchen", "cannot be used: connection to server on socket"},
    };
    for (const auto& c : refused) {
        const KitchenServer::Trial trial = KitchenServer::tryConnection(c.connection);
        EXPECT_FALSE(trial.usable) << c.connection.toStdString();
        EXPECT_TRUE(trial.message.contains(c.told)) << trial.message.toStdString();
    }

    {
        Database kitchen = Database::connect(empty.connection());
        Schema::createKitchen(kitchen);
    }
    const KitchenServer::Trial trial = KitchenServer::tryConnection(empty.connection());
    EXPECT_TRUE(trial.usable) << trial.message.toStdString();
    EXPECT_TRUE(trial.message.endsWith("answers: 0 recipes.")) << trial.message.toStdString();

    KitchenServer::choose(state, empty.connection());
    EXPECT_EQ(state.kitchenPath, empty.connection());
    EXPECT_EQ(state.dataPath, programDir() + "Data/") << "the files beside the kitchen stay in the folder";
    EXPECT_TRUE(DataPaths::openKitchen(state).isServer());
    ProgramState next = ProgramState::forProgramDir(dir.path());
    DataPaths::locate(next);
    EXPECT_EQ(next.kitchenPath, empty.connection()) << "the next run finds the server";

    KitchenServer::choose(state, "");
    EXPECT_EQ(state.kitchenPath, file);
}
