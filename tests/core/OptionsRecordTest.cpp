#include "store/OptionsRecord.h"
#include "store/Database.h"
#include "store/OptionsFields.h"
#include "store/Schema.h"
#include "store/StoreError.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pantrio;

namespace {

class OptionsRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        Database db = Database::create(path());
        Schema::createOptions(db);
        OptionsRecord::writeDefaults(db);
    }
    QString path() const { return dir.filePath("Options.mdb"); }
    OptionsRecord options() const { return OptionsRecord(path()); }

    QTemporaryDir dir;
};

} // namespace

TEST_F(OptionsRecordTest, ANewRecordHoldsTheStartingValues) {
    OptionsRecord o = options();
    EXPECT_TRUE(o.value("Datapath").isNull());
    EXPECT_EQ(o.windowOption(), WindowOption::Leave);
    for (RecordKind kind : kindsWithSettings) {
        EXPECT_EQ(o.sortOrder(kind), "Name");
        EXPECT_EQ(o.filter(kind), "");
        EXPECT_FALSE(o.value(OptionsFields::filter(kind)).isNull());
        EXPECT_FALSE(o.value(OptionsRecord::switchField(KindSwitch::ShowThumbnail, kind)).isNull());
        EXPECT_FALSE(o.isOn(KindSwitch::RememberFilter, kind));
    }
    EXPECT_EQ(o.noteFilter(), "All");
    EXPECT_EQ(o.noteOpen(), "Last");
    EXPECT_TRUE(o.foodCostsStale());
}

TEST_F(OptionsRecordTest, SwitchesAreOnOnlyWhenOne) {
    const struct {
        QVariant stored;
        bool on;
    } cases[] = {{QVariant(), false}, {0, false}, {1, true}, {2, false}, {-1, false}};
    OptionsRecord o = options();
    for (const auto& c : cases) {
        for (KindSwitch which :
             {KindSwitch::RememberFilter, KindSwitch::ShowThumbnail, KindSwitch::ListWithinFilter}) {
            o.setValue(OptionsRecord::switchField(which, RecordKind::Menu), c.stored);
            EXPECT_EQ(o.isOn(which, RecordKind::Menu), c.on) << c.stored.toString().toStdString();
        }
    }
}

TEST_F(OptionsRecordTest, CostingFlagsStopOnlyWhenFalseAndSaveAltRunsOnlyWhenTrue) {
    const struct {
        QVariant stored;
        bool stale;
        bool saveAlt;
    } cases[] = {{QVariant(), true, false}, {0, false, false}, {-1, true, true}, {1, true, true}};
    OptionsRecord o = options();
    for (const auto& c : cases) {
        for (const char* field : {"fcchange", "savealt"})
            o.setValue(field, c.stored);
        EXPECT_EQ(o.foodCostsStale(), c.stale) << c.stored.toString().toStdString();
        EXPECT_EQ(o.saveAlternatePrice(), c.saveAlt);
    }
    o.setFoodCostsStale(false);
    EXPECT_EQ(o.value("fcchange").toLongLong(), 0);
    o.setSaveAlternatePrice(true);
    EXPECT_EQ(o.value("savealt").toLongLong(), -1);
}

TEST_F(OptionsRecordTest, UnusableValuesReadAsTheirFallback) {
    OptionsRecord o = options();
    for (const QVariant& stored : {QVariant(3), QVariant(-1), QVariant()}) {
        o.setValue("WindowOption", stored);
        EXPECT_EQ(o.windowOption(), WindowOption::Leave);
    }
    o.setWindowOption(WindowOption::Minimise);
    EXPECT_EQ(o.windowOption(), WindowOption::Minimise);
    o.setValue("filternote", QVariant());
    EXPECT_EQ(o.noteFilter(), "Unfiled");
}

TEST_F(OptionsRecordTest, EveryWriteReachesTheFileAtOnce) {
    options().setOn(KindSwitch::RememberFilter, RecordKind::Inventory, true);
    options().setFilter(RecordKind::Recipe, "SELECT * FROM Recipe WHERE Name LIKE '%O''Brien%'");
    options().setSortOrder(RecordKind::Wine, "PLU, Name");
    // A fresh connection sees what the last one wrote, in the field the Recipe window reads too.
    EXPECT_EQ(options().value("FilterSaveInv").toInt(), 1);
    EXPECT_EQ(options().filter(RecordKind::Recipe), "SELECT * FROM Recipe WHERE Name LIKE '%O''Brien%'");
    EXPECT_EQ(options().value("WineSortOrder").toString(), "PLU, Name");
}

TEST_F(OptionsRecordTest, OnlyDeclaredFieldsAndKindsWithSettingsAreReachable) {
    OptionsRecord o = options();
    EXPECT_THROW(o.value("Datapath\" FROM Options; --"), StoreError);
    EXPECT_THROW(o.setValue("Nonsense", 1), StoreError);
    EXPECT_THROW(o.filter(RecordKind::Purveyor), StoreError);
}

TEST_F(OptionsRecordTest, TheKitchenServerIsReadFromOlderSettingsAndNeverHoldsAPassword) {
    // A settings file made before the setting existed.
    Database::open(path()).exec("ALTER TABLE Options DROP COLUMN KitchenServer");
    EXPECT_EQ(options().kitchenServer(), "") << "no setting: the kitchen is its file";
    options().setKitchenServer("  host=db.example dbname=kitchen  ");
    EXPECT_EQ(options().kitchenServer(), "host=db.example dbname=kitchen");

    for (const QString& withPassword : {QString("host=db.example password=secret"),
                                        QString("postgresql://chef:secret@db.example/kitchen")}) {
        EXPECT_THROW(options().setKitchenServer(withPassword), StoreError) << withPassword.toStdString();
        EXPECT_EQ(options().kitchenServer(), "host=db.example dbname=kitchen");
    }
    options().setKitchenServer("");
    EXPECT_TRUE(options().value("KitchenServer").isNull());
}
