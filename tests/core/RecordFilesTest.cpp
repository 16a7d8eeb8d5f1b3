// Pictures and attached files in the data directory, file associations and compaction: the file
// names, what each operation leaves behind when it fails, and the thumbnail's shape.

#include "records/RecordFiles.h"
#include "app/DataPaths.h"
#include "app/ProgramDirectory.h"
#include "app/ProgramState.h"
#include "records/DataView.h"
#include "records/FileAssociations.h"
#include "store/Database.h"
#include "store/InsertRow.h"
#include "store/Statement.h"
#include "store/StoreError.h"
#include "support/ReadOnlyFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <random>

using namespace pantrio;

namespace {

// Gives each test a new program directory with one extra recipe in its kitchen. Members are
// destroyed in reverse order, so db closes its file before dir deletes the folder around it.
class RecordFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        createProgramDirectory(dir.path());
        state = ProgramState::forProgramDir(dir.path());
        DataPaths::locate(state);
        db.emplace(Database::open(state.kitchenPath));
        recipe = insertRow(*db, "Recipe", {{"Name", "Tarte Tatin"}});
        // write() makes no folders, so this one has to exist before a test puts a picture in it.
        ASSERT_TRUE(QDir().mkpath(dir.filePath("photos")));
    }
    // Takes a name relative to the temporary folder and returns the full path. The bytes are
    // flushed when the QFile goes out of scope, so callers can read the file at once.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // The marker keeps a missing file distinct from an empty one. The name is appended as it is,
    // so dataPath has to end with a slash.
    QByteArray stored(const QString& name) {
        QFile file(state.dataPath + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }

    QTemporaryDir dir;
    ProgramState state;
    // Optional so that a test can close the connection with reset() and leave the kitchen to
    // another process.
    std::optional<Database> db;
    qint64 recipe = 0;
    const RecordFile picture = RecordFile::picture(RecordKind::Recipe);
};

TEST_F(RecordFilesTest, NamesCarryTheKindTheKeyAndTheChosenName) {
    EXPECT_EQ(picture.storedName(7, "/anywhere/tart.jpg"), "Rec7_tart.jpg");
    // Attachments carry "Fil" between the kind and the key, so a picture and an attachment of the
    // same record and file name do not overwrite each other: Rec1_a.jpg against RecFil1_a.jpg.
    EXPECT_EQ(RecordFile::attachment(RecordKind::Information)->storedName(12, "/x/letter.doc"),
              "InfFil12_letter.doc");
    EXPECT_EQ(RecordFile::picture(RecordKind::Wine).storedName(3, "label.png"), "Win3_label.png");
    // These kinds have no attachment, which shows as an empty optional, so callers must test the
    // result before using it.
    EXPECT_FALSE(RecordFile::attachment(RecordKind::Inventory));
    EXPECT_FALSE(RecordFile::attachment(RecordKind::Wine));
    // Only what follows the last dot of the file name counts. The dot in "/dir.d/notes" belongs to
    // a folder, so that file has no extension.
    for (const auto& [name, extension] :
         {std::pair{"letter.doc", "doc"}, std::pair{"menu.final.html", "html"}, std::pair{"README", ""},
          std::pair{"/dir.d/notes", ""}})
        EXPECT_EQ(RecordFiles::extension(name), extension) << name;
}

TEST_F(RecordFilesTest, AReplacedFileIsInPlaceBeforeTheRecordNamesItAndTheOldOneGoesLast) {
    const QString tart = write("photos/tart.jpg", "first");
    EXPECT_EQ(RecordFiles::replace(*db, picture, recipe, state.dataPath, tart),
              picture.storedName(recipe, tart));
    const QString first = RecordFiles::storedName(*db, picture, recipe);
    EXPECT_EQ(stored(first), "first");
    EXPECT_TRUE(QFile::exists(tart)) << "the chosen file stays where it was";

    const QString plated = write("plated.jpg", "second");
    // Another chosen name gives another stored name, for key 7 Rec7_plated.jpg beside
    // Rec7_tart.jpg, so both files can exist while the record is switched from one to the other.
    const QString second = RecordFiles::replace(*db, picture, recipe, state.dataPath, plated);
    EXPECT_EQ(stored(second), "second");
    EXPECT_FALSE(QFile::exists(state.dataPath + first)) << "the old picture goes once no record names it";

    // The record's own copy chosen again: nothing to copy, and it is not removed.
    EXPECT_EQ(RecordFiles::replace(*db, picture, recipe, state.dataPath, state.dataPath + second), second);
    EXPECT_EQ(stored(second), "second");

    // A file that cannot be copied in changes nothing.
    EXPECT_THROW(RecordFiles::replace(*db, picture, recipe, state.dataPath, dir.filePath("gone.jpg")),
                 StoreError);
    {
        // The block limits how long the lock lives, since remove() has to write to the data folder
        // afterwards. effective() is asked first because file permissions do not hold back a
        // privileged user, for whom the copy would succeed.
        const ReadOnlyFiles locked(dir.path(), state.dataPath);
        if (locked.effective()) {
            EXPECT_THROW(RecordFiles::replace(*db, picture, recipe, state.dataPath, tart), StoreError);
        }
    }
    // After the failed attempts the record and its file must still agree on the second picture.
    EXPECT_EQ(RecordFiles::storedName(*db, picture, recipe), second);
    EXPECT_EQ(stored(second), "second");

    RecordFiles::remove(*db, picture, recipe, state.dataPath);
    EXPECT_TRUE(RecordFiles::storedName(*db, picture, recipe).isNull());
    EXPECT_FALSE(QFile::exists(state.dataPath + second));
}

TEST_F(RecordFilesTest, AStoredNameNeverReachesOutsideTheDataDirectory) {
    const QString victim = write("keep.txt", "mine");
    // The link lies inside the data directory but its target does not, so comparing path texts is
    // not enough: links have to be resolved.
    ASSERT_TRUE(QFile::link(victim, state.dataPath + "link.txt"));
    ASSERT_TRUE(QDir().mkpath(state.dataPath + "pictures"));
    // What counts is where a name ends up. "pictures/../tart.jpg" steps up but stays inside, while
    // "pictures/../../keep.txt" climbs one folder too far. "pictures/tart.jpg" is accepted
    // although no such file exists, so a name can be checked before its file is written.
    const struct {
        QString name;
        bool inside;
    } names[] = {{"Rec1_tart.jpg", true},
                 {"pictures/tart.jpg", true},
                 {"pictures/../tart.jpg", true},
                 {"../keep.txt", false},
                 {"pictures/../../keep.txt", false},
                 {victim, false},
                 {"link.txt", false},
                 {"", false}};
    for (const auto& n : names) {
        const std::optional<QString> path = DataPaths::fileInside(state.dataPath, n.name);
        EXPECT_EQ(path.has_value(), n.inside) << n.name.toStdString();
        if (n.inside) {
            EXPECT_TRUE(path->startsWith(state.dataPath)) << path->toStdString();
        } else if (!n.name.isEmpty()) {
            // Where fileInside() returns nothing, pathIn() throws. The empty name is left out of
            // this check.
            EXPECT_THROW(picture.pathIn(state.dataPath, n.name), StoreError) << n.name.toStdString();
        }
    }

    // Writes the outside name straight into the record, since replace() builds its own names and
    // would not produce one like this.
    updateRow(*db, "Recipe", recipe, {{"Picture", "../" + QFileInfo(victim).fileName()}});
    EXPECT_THROW(RecordFiles::exportTo(picture, state.dataPath, "../keep.txt", dir.filePath("copy.txt")),
                 StoreError);
    EXPECT_FALSE(QFile::exists(dir.filePath("copy.txt")));
    // Must come back without throwing and leave the file the record points at alone.
    RecordFiles::remove(*db, picture, recipe, state.dataPath);
    EXPECT_TRUE(QFile::exists(victim));
}

TEST_F(RecordFilesTest, APictureChangeKilledAtAnyPointLeavesTheOldOrTheNewPicture) {
    // Large enough that a kill lands inside the copy as often as between the steps.
    const QByteArray first(4 << 20, 'a');
    // Letters and lengths both differ, 4 MiB of a against 3 MiB of b, so a cut-off or mixed file
    // equals neither.
    const QByteArray second(3 << 20, 'b');
    const QString firstPath = write("photos/first.jpg", first);
    const QString secondPath = write("photos/second.jpg", second);
    RecordFiles::replace(*db, picture, recipe, state.dataPath, firstPath);
    db.reset(); // the changer has the kitchen to itself, as a second program would

    // The fixed seed repeats the same delays with a given standard library, so a failing one can
    // be met again.
    std::mt19937 random(18);
    std::uniform_int_distribution<int> killAfterMs(0, 400);
    QSet<QByteArray> seen;
    for (int run = 0; run < 25; ++run) {
        QProcess changer;
        changer.start(PANTRIO_PICTURE_CHANGER,
                      {state.kitchenPath, state.dataPath, QString::number(recipe), firstPath, secondPath});
        ASSERT_TRUE(changer.waitForStarted());
        const int after = killAfterMs(random);
        QThread::msleep(unsigned(after));
        // The helper has to be still at work when it is killed. If it has already ended, the run
        // proves nothing, and its error output is shown instead.
        ASSERT_EQ(changer.state(), QProcess::Running) << changer.readAllStandardError().toStdString();
        ::kill(pid_t(changer.processId()), SIGKILL);
        // SIGKILL cannot be caught, so the helper gets no chance to tidy up. Waiting makes sure it
        // is gone before the kitchen is opened.
        changer.waitForFinished(10000);

        // A connection opened afresh sees what the next program start would see. It closes at the
        // end of the loop body, before the next helper starts.
        Database kitchen = Database::open(state.kitchenPath);
        const QString name = RecordFiles::storedName(kitchen, picture, recipe);
        // A record naming a file that is not there yields "(missing)" and fails the comparison
        // below.
        const QByteArray shown = stored(name);
        EXPECT_TRUE(shown == first || shown == second)
            << "killed after " << after << " ms, the record names " << name.toStdString() << " holding "
            << shown.left(20).toStdString();
        seen << shown;
    }
    EXPECT_EQ(seen.size(), 2) << "the changes were under way when they were killed";
}

TEST_F(RecordFilesTest, AnAssociationIsFoundByTheWholeExtensionThenByItsLastThreeLetters) {
    // The kitchen may come with associations of its own, which would upset the lookups and the
    // final count.
    db->exec("DELETE FROM ExeList");
    FileAssociations::add(*db, "tml", "/usr/bin/old-browser");
    const qint64 doc = FileAssociations::add(*db, "DOC", "/usr/bin/writer");
    const QList<FileAssociation> associations = FileAssociations::all(*db);
    EXPECT_EQ(FileAssociations::forFile(associations, "InfFil12_letter.doc")->key, doc) << "any case";
    // No entry says "html", so its last three letters "tml" decide. The list was read before
    // "html" is added below, and for that reason later lookups call all() again.
    EXPECT_EQ(FileAssociations::forFile(associations, "RecFil1_menu.html")->program, "/usr/bin/old-browser");
    EXPECT_FALSE(FileAssociations::forFile(associations, "RecFil1_photo.jpg"));
    const qint64 html = FileAssociations::add(*db, "html", "/usr/bin/browser");
    // "tml" is still in the table and was added earlier, yet the match on the whole extension
    // wins.
    EXPECT_EQ(FileAssociations::forFile(FileAssociations::all(*db), "RecFil1_menu.html")->key, html);
    // A change keeps the key, so the entry is found under its new extension as the same record.
    FileAssociations::change(*db, doc, "docx", "/usr/bin/writer");
    EXPECT_EQ(FileAssociations::forFile(FileAssociations::all(*db), "a.docx")->key, doc);
    FileAssociations::remove(*db, doc);
    EXPECT_EQ(FileAssociations::all(*db).size(), 2);
}

TEST(ThumbnailTest, APictureKeepsItsShapeWithinTheBox) {
    // The last argument is the box's height over its width, 1695 / 1455 = 1.1649 rounded. A 300 by
    // 600 picture is taller in shape than that, so it fills the height and gets 1695 * 300 / 600 =
    // 847.5 in width. A 600 by 300 one fills the width and gets 727.5 in height.
    const QSizeF box(1455, 1695);
    EXPECT_EQ(thumbnailSize({300, 600}, box, 1.1649), QSizeF(847.5, 1695));
    EXPECT_EQ(thumbnailSize({600, 300}, box, 1.1649), QSizeF(1455, 727.5));
    // A picture of the box's own shape gets the box exactly, not 1455 * 1.1649 = 1694.88 for the
    // height.
    EXPECT_EQ(thumbnailSize({1000, 1164.9}, box, 1.1649), box);
    // A picture without a size has no shape to keep, so it takes the whole box.
    EXPECT_EQ(thumbnailSize({0, 0}, box, 1.1649), box);
    EXPECT_EQ(thumbnailSize({400, 400}, QSizeF(2055, 2415), 1.17518), QSizeF(2055, 2055));
}

TEST_F(RecordFilesTest, CompactingKeepsEveryRowAndGivesBackTheSpace) {
    // One transaction around the loop spares a commit for each of the 3000 rows.
    db->exec("BEGIN");
    Statement add = db->prepare("INSERT INTO Notes (Note) VALUES (?)");
    for (int i = 0; i < 3000; ++i) {
        // The statement is used again and again, so it has to be reset before new values are
        // bound.
        add.reset();
        add.bindAll({QString(400, QChar('a' + i % 26))}).execute();
    }
    db->exec("COMMIT");
    // Keeps only keys divisible by 3. Of about 1.2 million letters some 800,000 go, enough for the
    // file to shrink by more than a quarter.
    db->exec("DELETE FROM Notes WHERE ID_Note % 3 <> 0");
    // Returns -1 when there is no row, which cannot be mistaken for a real count.
    const auto count = [this](const QString& sql) {
        Statement row = db->prepare(sql);
        return row.step() ? row.integer(0) : -1;
    };
    const qint64 notes = count("SELECT count(*) FROM Notes");
    // Measured after the deletion, so the shrinking seen below is the work of compact() alone.
    const qint64 before = QFileInfo(state.kitchenPath).size();
    // Opened before compacting, to show that a connection from before still reads the kitchen
    // afterwards.
    Database other = Database::open(state.kitchenPath);
    db->compact();
    EXPECT_LT(QFileInfo(state.kitchenPath).size(), before * 3 / 4);
    EXPECT_EQ(count("SELECT count(*) FROM Notes"), notes);
    Statement still = other.prepare("SELECT count(*) FROM Notes");
    ASSERT_TRUE(still.step()) << "another connection goes on working";
    EXPECT_EQ(still.integer(0), notes);

    // Someone reading holds the file: the compaction gives up, saying so, and nothing is lost.
    Statement reading = other.prepare("SELECT ID_Note FROM Notes");
    // Stepped once and left unfinished, so the read stays open while compact() is tried.
    ASSERT_TRUE(reading.step());
    try {
        db->compact();
        ADD_FAILURE() << "compacted under a reader";
    } catch (const StoreError& error) {
        // EXPECT_THROW would check only the type, while the cause has to be Busy for the user to
        // learn that someone else is reading.
        EXPECT_EQ(error.cause(), StoreError::Cause::Busy) << error.text().toStdString();
    }
    EXPECT_EQ(count("SELECT count(*) FROM Notes"), notes);
}

} // namespace

namespace {

class DataViewTest : public RecordFilesTest {
protected:
    qint64 count(const QString& sql) {
        Statement row = db->prepare(sql);
        return row.step() ? row.integer(0) : -1;
    }
    // Hands out a reference into the list from all(), which therefore has to outlive the call. A
    // kind without a tab throws, so the test fails instead of going on with another table.
    const DataViewTable& table(RecordKind kind) {
        for (const DataViewTable& t : DataViewTable::all())
            if (t.kind == kind)
                return t;
        throw std::logic_error("no such tab");
    }
};

TEST_F(DataViewTest, ListsFiveColumnsWithDatesThatSortAsDates) {
    db->exec("DELETE FROM Recipe");
    insertRow(*db, "Recipe",
              {{"Name", "Tart"},
               {"Date", "2026-03-01"},
               {"Chapter", "Sweets"},
               {"Ingredient", "{\\rtf1\\ansi Apples\\par Butter\\par}"}});
    const QList<DataViewRow> rows = DataView::rows(*db, table(RecordKind::Recipe));
    ASSERT_EQ(rows.size(), 1);
    // The date is shortened for display, and of the formatted ingredients only the first paragraph
    // appears, as plain text.
    EXPECT_EQ(rows[0].cells, QStringList({"Tart", "26/03/01", "", "Sweets", "Apples"}));
    // Sorting uses the full date. By its displayed text 99/12/31 would come after 26/03/01,
    // although 1999 is the earlier year.
    EXPECT_EQ(rows[0].order[1], "2026-03-01");
}

TEST_F(DataViewTest, DeletesAsTheRecordWindowsDoAndNeverEveryRow) {
    db->exec("DELETE FROM Wine");
    QList<qint64> wines;
    for (int i = 0; i < 10; ++i)
        wines << insertRow(*db, "Wine", {{"Name", QString("Wine %1").arg(i)}});
    // mid(2, 3) picks Wine 2, 3 and 4, which leaves seven of the ten.
    EXPECT_EQ(DataView::deleteRows(*db, RecordKind::Wine, wines.mid(2, 3), state.dataPath),
              DataView::Deleted::Rows);
    EXPECT_EQ(count("SELECT count(*) FROM Wine"), 7);
    // The list still holds the three keys already deleted. It is refused because it covers all
    // seven remaining wines, and none of them may go, not even some.
    EXPECT_EQ(DataView::deleteRows(*db, RecordKind::Wine, wines, state.dataPath),
              DataView::Deleted::RefusedLastRecords);
    EXPECT_EQ(count("SELECT count(*) FROM Wine"), 7) << "nothing deleted";

    const qint64 purveyor = insertRow(*db, "Purveyor", {{"Name", "Gone Fishing"}});
    const qint64 item = insertRow(*db, "Inventory", {{"Name", "Halibut"}, {"Purveyor_ID", purveyor}});
    DataView::deleteRows(*db, RecordKind::Purveyor, {purveyor}, state.dataPath);
    // The row has to be there and its Purveyor_ID has to be NULL: deleting a purveyor clears the
    // reference and keeps the item.
    EXPECT_EQ(count(QString("SELECT count(*) FROM Inventory WHERE ID_Inventory = %1 AND Purveyor_ID IS NULL")
                        .arg(item)),
              1);

    const qint64 menu = insertRow(*db, "Menu", {{"Name", "Brunch"}});
    // A menu's formatted body lies in the data folder under its key, such as men5.rtf for key 5.
    // An empty file is enough to see whether it is deleted with the record.
    const QString card = state.dataPath + QString("men%1.rtf").arg(menu);
    QFile file(card);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    DataView::deleteRows(*db, RecordKind::Menu, {menu}, state.dataPath);
    EXPECT_FALSE(QFile::exists(card));
}

} // namespace
