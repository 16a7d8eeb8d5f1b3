// Changes one recipe's picture back and forth between two files until it is killed, so that a test can
// stop a change at any point of its copy, its update of the record, or its removal of the old file.
// Usage: picture_changer KITCHEN DATA_DIR RECIPE_KEY FIRST SECOND

#include "records/RecordFiles.h"
#include "store/Database.h"
#include "store/StoreError.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 6)
        return 2;
    try {
        pantrio::Database db = pantrio::Database::open(args[1]);
        const pantrio::RecordFile picture = pantrio::RecordFile::picture(pantrio::RecordKind::Recipe);
        for (int change = 0;; ++change)
            pantrio::RecordFiles::replace(db, picture, args[3].toLongLong(), args[2], args[4 + change % 2]);
    } catch (const pantrio::StoreError& e) {
        QTextStream(stderr) << e.text() << "\n";
        return 1;
    }
}
