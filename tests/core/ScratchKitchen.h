#pragma once

#include "store/Database.h"
#include "store/OptionsRecord.h"
#include "store/Schema.h"

#include <QTemporaryDir>

namespace pantrio {

// An empty kitchen with every table and, beside it, a settings file with its defaults, in a folder of
// their own: what a test builds its few rows on.
struct ScratchKitchen {
    ScratchKitchen() {
        Schema::createKitchen(db);
        Database options = Database::create(optionsPath());
        Schema::createOptions(options);
        OptionsRecord::writeDefaults(options);
    }
    QString optionsPath() const { return dir.filePath("Options.mdb"); }

    QTemporaryDir dir;
    Database db = Database::create(dir.filePath("Pantrio.mdb"));
};

} // namespace pantrio
