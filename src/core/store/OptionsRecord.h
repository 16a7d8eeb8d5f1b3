#pragma once

#include "store/Database.h"
#include "store/KitchenBackup.h"
#include "store/RecordKind.h"

#include <QVariant>

namespace pantrio {

// What a record window does with itself when it opens another main window.
enum class WindowOption { Close = 0, Minimise = 1, Leave = 2 };

// Per-kind on/off settings, each stored as a check-box value where only 1 means on.
enum class KindSwitch { RememberFilter, ShowThumbnail, ListWithinFilter };

// The single settings record of Options.mdb. Each instance opens the file for one operation and every
// write goes to the file at once, so nothing is cached between operations or across runs.
class OptionsRecord {
public:
    explicit OptionsRecord(const QString& optionsPath);

    QVariant value(const QString& field);
    void setValue(const QString& field, const QVariant& value);

    // Null when the data directory has never been set.
    QString dataPath();
    void setDataPath(const QString& path);

    // Anything but 0, 1 or 2 (a Null included) behaves as "leave alone".
    WindowOption windowOption();
    void setWindowOption(WindowOption option);

    bool isOn(KindSwitch which, RecordKind kind);
    void setOn(KindSwitch which, RecordKind kind, bool on);

    // The remembered filter statement; empty when there is none.
    QString filter(RecordKind kind);
    void setFilter(RecordKind kind, const QString& statement);
    QString sortOrder(RecordKind kind);
    void setSortOrder(RecordKind kind, const QString& order);

    // A Null category reads as "Unfiled".
    QString noteFilter();
    void setNoteFilter(const QString& category);
    QString noteOpen();
    void setNoteOpen(const QString& mode);

    // The costing flag stops its work only when it is explicitly False; a Null lets it run. (Whether
    // recipe prices wait for a recalculation is the kitchen's to say, not a terminal's settings.)
    bool foodCostsStale();
    void setFoodCostsStale(bool stale);
    // On only when True.
    bool saveAlternatePrice();
    void setSaveAlternatePrice(bool save);

    // The kitchen server's connection (a libpq connection string or URI); empty for the kitchen in
    // its file, and in a settings file older than the setting.
    QString kitchenServer();
    // Refuses a connection that holds a password: libpq's password or service file keeps those.
    void setKitchenServer(const QString& server);
    // What the refusal says.
    static QString passwordRefusal();

    // Where the window of that kind (its object name) was last left, as the toolkit saved it; empty
    // when it never was.
    QByteArray windowPlace(const QString& window);
    void setWindowPlace(const QString& window, const QByteArray& place);

    // How many of the program's own backups stay; 7 days and 4 weeks in a settings file that never said.
    KitchenBackup::Keeping backupKeeping();
    void setBackupKeeping(const KitchenBackup::Keeping& keeping);

    // The settings a newly made program directory starts with.
    static void writeDefaults(Database& db);

    static QString switchField(KindSwitch which, RecordKind kind);

private:
    bool hasKitchenServerField();

    Database db_;
};

} // namespace pantrio
