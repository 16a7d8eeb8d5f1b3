#pragma once

#include "reports/PrintJob.h"

namespace pantrio {

class Database;

// The costed menu in its two forms and the wine list.
namespace MenuReports {

enum class WineOrder { Name, PurveyorCategory, Category, Plu };

// The menu's recipe lines costed as the Menu Detail window costs them, à la carte or for the
// banquet, written to the print table in one transaction. A menu without lines prints its headers
// and footers. Throws StoreError.
PrintJob fillMenuDetail(Database& db, qint64 menu, bool banquet);

// The wines of `filterStatement` in the chosen order, each with its purveyor's name. Throws
// StoreError.
PrintJob fillWines(Database& db, const QString& filterStatement, WineOrder order);

} // namespace MenuReports
} // namespace pantrio
