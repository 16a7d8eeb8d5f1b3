#pragma once

#include <QString>
#include <array>

namespace pantrio {

// The kinds of record the six record windows show. The first five have per-kind settings in the
// Options record; the purveyor window has none.
enum class RecordKind { Recipe, Inventory, Menu, Wine, Information, Purveyor };

inline constexpr std::array<RecordKind, 5> kindsWithSettings{
    RecordKind::Recipe, RecordKind::Inventory, RecordKind::Menu, RecordKind::Wine, RecordKind::Information};

// "Recipe", "Inventory", ...: the table and also the stem of the sort-order setting.
QString tableName(RecordKind kind);
// "Rec", "Inv", "Men", "Win", "Inf": the suffix of the per-kind settings.
QString settingSuffix(RecordKind kind);

} // namespace pantrio
