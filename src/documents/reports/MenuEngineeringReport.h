#pragma once

#include "costing/MenuEngineering.h"
#include "reports/ReportDefinition.h"
#include "reports/ReportRows.h"

namespace pantrio {

// Menu engineering on paper: the menu and its days, the lines its dishes are held against, then each
// dish with what it sold, its mix, price, portion cost, margin and class.
namespace MenuEngineeringReport {

// "500 dishes sold; popular from a 23.33% share; average margin $10.73".
QString summary(const EngineeredMenu& menu);
ReportDefinition definition(const QString& menuName, const QDate& from, const QDate& to,
                            const EngineeredMenu& menu);
QList<ReportRow> rows(const EngineeredMenu& menu);
// A dish's figures as the window and the report show them: sold, mix, price, portion cost, margin,
// class.
QStringList figures(const EngineeredDish& dish);

} // namespace MenuEngineeringReport
} // namespace pantrio
