#pragma once

#include "store/RecordKind.h"

#include <QString>

namespace pantrio {

// The field names of the Options record, declared once for the schema and for every reader and writer.
namespace OptionsFields {

inline const QString dataPath = QStringLiteral("Datapath");
inline const QString windowOption = QStringLiteral("WindowOption");
inline const QString noteFilter = QStringLiteral("filternote");
inline const QString noteOpen = QStringLiteral("noteopen");
inline const QString recipeCostsStale = QStringLiteral("rcchange");
inline const QString foodCostsStale = QStringLiteral("fcchange");
inline const QString saveAlternatePrice = QStringLiteral("savealt");
inline const QString kitchenServer = QStringLiteral("KitchenServer");

// Beside the Options record, one row per kind of window: where it was last left on screen. A table of
// its own, made when first written, so that a settings file from before it reads as "nowhere yet".
inline const QString windowPlaceTable = QStringLiteral("WindowPlace");
inline const QString windowPlaceWindow = QStringLiteral("Window");
inline const QString windowPlaceGeometry = QStringLiteral("Geometry");

// Per kind of record ("FilterSaveRec", "FilterRec", "RecipeSortOrder", "showthumbRec", "listfilterrec").
// Throws StoreError for a kind without settings.
QString rememberFilter(RecordKind kind);
QString filter(RecordKind kind);
QString sortOrder(RecordKind kind);
QString showThumbnail(RecordKind kind);
QString listWithinFilter(RecordKind kind);

} // namespace OptionsFields
} // namespace pantrio
