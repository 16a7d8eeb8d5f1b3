/*
 * Holds the table of window kinds with their names, icons, menu texts and opening details, and
 * answers lookups in it. iconOf() and waitTextOf() both go through of(), so a kind without a row
 * yields an empty icon or text instead of an error.
 */
#include "app/WindowKinds.h"
#include "app/ProgramIcons.h"

namespace pantrio::WindowKinds {

namespace {
// Shared by the rows from Recipe to Conversion; Notes and Data Utilities carry 0, meaning no tip.
constexpr int switchboardTip = 11;
}

const QList<WindowKindInfo>& all() {
    // Built on the first call and constant from then on, which keeps the pointers handed out by
    // of() valid. Values follow the field order of WindowKindInfo, so a new field there must be
    // matched in each row. An empty shortcut means the kind has none.
    static const QList<WindowKindInfo> kinds{
        {WindowKind::Recipe,
         "Recipes",
         ":/images/recipe.svg",
         "&Recipe",
         "Recipes",
         {},
         "Loading Recipes... Please Be Patient!",
         switchboardTip},
        {WindowKind::Inventory,
         "Inventory",
         ":/images/inventory.svg",
         "&Inventory",
         "Inventory",
         {},
         "Loading Inventory... Please Be Patient!",
         switchboardTip},
        {WindowKind::Menu,
         "Menus",
         ":/images/menu.svg",
         "&Menu",
         "Menus",
         {},
         "Loading Menus... Please Be Patient!",
         switchboardTip},
        {WindowKind::Wine,
         "Wine",
         ":/images/wine.svg",
         "&Wine",
         "Wine",
         {},
         "Loading Wines... Please Be Patient!",
         switchboardTip},
        {WindowKind::Information,
         "Information",
         ":/images/information.svg",
         "I&nformation",
         "Information",
         {},
         "Loading Information... Please Be Patient!",
         switchboardTip},
        {WindowKind::Purveyor,
         "Purveyors",
         ":/images/purveyor.svg",
         "&Purveyor",
         "Purveyor",
         {},
         "Loading Purveyors... Please Be Patient!",
         switchboardTip},
        {WindowKind::Conversion, "Conversion", "accessories-calculator", "&Conversion", "Conversion",
         QKeySequence(Qt::CTRL | Qt::Key_O), "Loading Conversions... Please Be Patient!", switchboardTip},
        {WindowKind::Notes, "Notes", "accessories-text-editor", "&Note", "Note",
         QKeySequence(Qt::CTRL | Qt::Key_T), "Loading Notes... Please Be Patient!", 0},
        {WindowKind::DataUtilities, "Data Utilities", "applications-system", {}, {}, {}, {}, 0},
    };
    return kinds;
}

const WindowKindInfo* of(WindowKind kind) {
    // The first matching row wins, so a second row for the same kind would never be found here.
    for (const WindowKindInfo& info : all())
        if (info.kind == kind)
            return &info;
    return nullptr;
}

QIcon iconOf(WindowKind kind) {
    const WindowKindInfo* info = of(kind);
    if (!info)
        return {};
    // A leading colon marks a Qt resource path: ":/images/wine.svg" is loaded directly, while
    // "accessories-calculator" is looked up by programIcon().
    return info->icon.startsWith(':') ? QIcon(info->icon) : programIcon(info->icon);
}

QString waitTextOf(WindowKind kind) {
    const WindowKindInfo* info = of(kind);
    // Data Utilities also gives an empty text, which an OpenRequest takes to mean no wait window.
    return info ? info->waitText : QString();
}

} // namespace pantrio::WindowKinds
