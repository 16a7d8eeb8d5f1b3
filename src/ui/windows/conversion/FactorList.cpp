/*
 * Lists the conversion factors with their keys in a zero-width second column, by which a selection
 * is found again after a reload.
 */
#include "windows/conversion/FactorList.h"

#include "app/Prompter.h"
#include "store/StoreError.h"
#include "windows/conversion/CatalogAccess.h"

namespace pantrio {

FactorList::FactorList(QWidget* parent)
    : ReportList({{"Name", 2180}, {"Key", 0, true}}, parent) {}

// The selection is remembered by key, so it survives a rename. Signals are blocked until the
// return, so callers must refresh whatever depends on the selection.
void FactorList::refill(const QString& kitchenPath, Prompter& prompter) {
    const QString selected = currentCell(keyColumn);
    const QSignalBlocker quiet(this);
    clear();
    try {
        for (const ConversionFactor& factor :
             withCatalog(kitchenPath, [](ConversionCatalog& c) { return c.factors(); }))
            addRow({factor.name, QString::number(factor.key)});
    } catch (const StoreError&) {
        prompter.inform(listFillFailure);
    }
    if (!selectRow(keyColumn, selected) && topLevelItemCount() > 0)
        setCurrentItem(topLevelItem(0));
}

} // namespace pantrio
