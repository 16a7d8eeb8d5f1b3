// Replaces the kitchen of a program directory (made by `pantrio-cli init`) with the large kitchen,
// scaled, so that the command line and the program can be measured on it:
//   large_kitchen PROGRAM_DIR [SCALE]

#include "LargeKitchen.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "store/StoreError.h"

#include <QFile>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "Usage: large_kitchen PROGRAM_DIR [SCALE]\n");
        return 2;
    }
    const QString kitchen = QString::fromLocal8Bit(argv[1]) + "/Data/Pantrio.mdb";
    const int scale = argc == 3 ? std::atoi(argv[2]) : 1;
    if (scale < 1) {
        std::fprintf(stderr, "large_kitchen: the scale must be a whole number from 1\n");
        return 2;
    }
    try {
        if (QFile::exists(kitchen) && !QFile::remove(kitchen))
            throw pantrio::StoreError("Cannot replace " + kitchen);
        pantrio::Database db = pantrio::Database::create(kitchen);
        pantrio::Schema::createKitchen(db);
        pantrio::generateLargeKitchen(db, pantrio::LargeKitchenSize::times(scale));
    } catch (const pantrio::StoreError& e) {
        std::fprintf(stderr, "large_kitchen: %s\n", qPrintable(e.text()));
        return 1;
    }
    return 0;
}
