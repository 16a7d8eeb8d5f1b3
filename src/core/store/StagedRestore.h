#pragma once

#include <QString>

namespace pantrio {

// A restore's change of the kitchen file and the data directory's files, made together or not at all.
// Everything is first copied into a folder beside the kitchen (Pantrio.mdb.restore), where a full disk
// or a stop changes nothing; a mark written last says the copies are whole, and from then on the
// change is carried out to the end, by this run or, when it was stopped, by the next connection to
// the kitchen: each file is renamed over the one it replaces and the kitchen last. Throws StoreError.
class StagedRestore {
public:
    // Under the restore's hold of the kitchen alone; a leftover folder of an earlier stop is settled
    // first.
    StagedRestore(const QString& kitchenPath, const QString& dataPath);
    // Removes what was copied unless it was carried out.
    ~StagedRestore();
    StagedRestore(const StagedRestore&) = delete;
    StagedRestore& operator=(const StagedRestore&) = delete;

    // A file of the backup's, to go into the data directory under its own name.
    void addFile(const QString& source);
    // The backup's kitchen file.
    void setKitchen(const QString& source);
    // Marks the copies whole and carries the change out.
    void carryOut();

    // What a stopped restore left beside the kitchen: carried out when it was marked whole, else
    // removed (the kitchen and its files were not touched). Nothing when there is none, or when the
    // kitchen is open elsewhere (that connection settles it). Throws StoreError when it cannot be
    // carried out.
    static void settle(const QString& kitchenPath);

    static QString folderOf(const QString& kitchenPath) { return kitchenPath + QStringLiteral(".restore"); }

private:
    QString kitchenPath_;
    QString dataPath_;
    QString folder_;
    bool carriedOut_ = false;
};

} // namespace pantrio
