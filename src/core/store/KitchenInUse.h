#pragma once

#include <QString>

namespace pantrio {

// That a kitchen file is open somewhere, which its own locks do not tell: an idle connection holds none,
// and a file replaced under it would go on being read, and written, as the old one. Every connection to a
// kitchen file holds a shared lock on a mark beside it (Pantrio.mdb-inuse); a restore holds it alone.
class KitchenInUse {
public:
    enum class Hold { Shared, Alone };
    // Throws StoreError (cause Busy) when the other kind holds it: a restore is under way, or, to hold
    // it alone, the kitchen is open elsewhere. A folder that may not be written takes no mark, and its
    // kitchen is never restored.
    KitchenInUse(const QString& kitchenPath, Hold hold);
    ~KitchenInUse();
    KitchenInUse(const KitchenInUse&) = delete;
    KitchenInUse& operator=(const KitchenInUse&) = delete;

    static QString markOf(const QString& kitchenPath) { return kitchenPath + QStringLiteral("-inuse"); }

private:
    int fd_ = -1;
};

} // namespace pantrio
