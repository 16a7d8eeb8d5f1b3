/*
 * Maps a window's object name and its current tab's caption to a help page, given as a file name
 * with an optional '#' anchor. The widget overload reads both from the live window and passes them
 * to the text overload, which looks from the most specific table to the most general. The keys are
 * the object names and captions set elsewhere in the program, so renaming a window or tab there
 * without changing its key here sends its help to a more general page.
 */
#include "app/HelpTopics.h"

#include <QHash>
#include <QTabWidget>
#include <QWidget>

namespace pantrio::HelpTopics {

namespace {

const QString contents = QStringLiteral("index.html");

// The tabs every record window shares tell the same wherever they are.
QString sharedTab(const QString& tab) {
    // A caption that is not listed gives an empty string, which pageFor() takes as "no shared
    // page" and looks further.
    static const QHash<QString, QString> pages{
        {QStringLiteral("Index"), QStringLiteral("record-windows.html#finding")},
        {QStringLiteral("Sort/Filter"), QStringLiteral("record-windows.html#filtering")},
        {QStringLiteral("Print"), QStringLiteral("printing.html")},
        {QStringLiteral("Options"), QStringLiteral("data-directory.html")},
    };
    return pages.value(tab);
}

} // namespace

// The first hit wins: the window's own tab, a tab shared by the record windows, the window itself,
// then the contents. "frmRecipe" with "Costing" gives the food cost section, with "Print" it gives
// "printing.html", and with a caption in neither table it gives the editing section.
QString pageFor(const QString& windowName, const QString& tabCaption) {
    static const QHash<QString, QString> tabPages{
        {QStringLiteral("frmRecipe/Costing"), QStringLiteral("record-windows.html#food-cost")},
        {QStringLiteral("frmInventory/Detail"), QStringLiteral("what-is-in-the-dish.html#yield")},
        {QStringLiteral("frmConversion/Food Conversion"), QStringLiteral("conversions.html#food-conversion")},
        {QStringLiteral("frmConversion/Unit Conversion"), QStringLiteral("conversions.html#unit-conversion")},
        {QStringLiteral("frmConversion/Conversion Factors"),
         QStringLiteral("conversions.html#conversion-factors")},
        {QStringLiteral("frmConversion/Unit Aliases"), QStringLiteral("conversions.html#unit-aliases")},
    };
    static const QHash<QString, QString> windowPages{
        {QStringLiteral("frmSwitch"), QStringLiteral("switchboard.html")},
        {QStringLiteral("frmRecipe"), QStringLiteral("record-windows.html#editing")},
        {QStringLiteral("frmInventory"), QStringLiteral("record-windows.html#inventory-prices")},
        {QStringLiteral("frmMenu"), QStringLiteral("menus.html")},
        {QStringLiteral("frmWine"), QStringLiteral("record-windows.html#wines")},
        {QStringLiteral("frmInformation"), QStringLiteral("record-windows.html#information")},
        {QStringLiteral("frmPurveyor"), QStringLiteral("record-windows.html#editing")},
        {QStringLiteral("frmConversion"), QStringLiteral("conversions.html")},
        {QStringLiteral("frmNote"), QStringLiteral("notes.html")},
        {QStringLiteral("frmMenuDetail"), QStringLiteral("menus.html#menu-detail")},
        {QStringLiteral("frmPrep"), QStringLiteral("record-windows.html#prep-lists")},
        {QStringLiteral("frmInvOrder"), QStringLiteral("record-windows.html#ordering")},
        {QStringLiteral("frmDataUtility"), QStringLiteral("data-utilities.html")},
        {QStringLiteral("frmData"), QStringLiteral("data-utilities.html")},
        {QStringLiteral("frmKitchenCheck"), QStringLiteral("cost-control.html#kitchen-check")},
        {QStringLiteral("frmImportPrices"), QStringLiteral("cost-control.html#price-lists")},
        {QStringLiteral("frmPriceImpact"), QStringLiteral("cost-control.html#price-change")},
        {QStringLiteral("frmTryPrice"), QStringLiteral("cost-control.html#price-change")},
        {QStringLiteral("frmFindInv"), QStringLiteral("record-windows.html#food-cost")},
        {QStringLiteral("frmConvQuantity"), QStringLiteral("record-windows.html#food-cost")},
        {QStringLiteral("frmMultiply"), QStringLiteral("record-windows.html#prep-lists")},
        {QStringLiteral("frmAddPriceConv"), QStringLiteral("record-windows.html#inventory-prices")},
        {QStringLiteral("frmAddPrice"), QStringLiteral("record-windows.html#inventory-prices")},
        {QStringLiteral("frmPar"), QStringLiteral("record-windows.html#ordering")},
        {QStringLiteral("frmAddMenuDetail"), QStringLiteral("menus.html#menu-detail")},
        {QStringLiteral("frmDirectorySet"), QStringLiteral("data-directory.html")},
        {QStringLiteral("frmAllergens"), QStringLiteral("allergens.html#list")},
        {QStringLiteral("frmItemFacts"), QStringLiteral("what-is-in-the-dish.html#sheets")},
        {QStringLiteral("frmImportSales"), QStringLiteral("cost-control.html#sales")},
        {QStringLiteral("frmCloseCount"), QStringLiteral("cost-control.html#counts")},
        {QStringLiteral("frmFoodCostVariance"), QStringLiteral("cost-control.html#variance")},
        {QStringLiteral("frmMenuEngineering"), QStringLiteral("cost-control.html#variance")},
        {QStringLiteral("dlgReportPreview"), QStringLiteral("printing.html")},
    };
    // Without a tab the key ends in '/', as in "frmMenu/", which matches no entry, so the search
    // goes on to the window's page.
    if (const QString page = tabPages.value(windowName + '/' + tabCaption); !page.isEmpty())
        return page;
    // Only windows the table knows get the shared pages. An unlisted window with a tab called
    // "Options" leads to the contents, not to the data directory page.
    if (windowPages.contains(windowName))
        if (const QString page = sharedTab(tabCaption); !page.isEmpty())
            return page;
    return windowPages.value(windowName, contents);
}

QString pageFor(const QWidget* window) {
    QString tab;
    // findChildren also goes down into dialogs that are children of this window; comparing
    // window() leaves their tabs out. Hidden tab strips are passed over, and the first one that
    // fits decides.
    for (const QTabWidget* tabs : window->findChildren<QTabWidget*>())
        if (tabs->isVisible() && tabs->window() == window) {
            // The caption may carry a mnemonic mark: "&Costing" has to become "Costing" to match
            // its key.
            tab = tabs->tabText(tabs->currentIndex()).remove('&');
            break;
        }
    return pageFor(window->objectName(), tab);
}

} // namespace pantrio::HelpTopics
