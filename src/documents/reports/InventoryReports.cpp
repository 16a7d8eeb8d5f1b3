/*
 * Copies the rows of the caller's filter statement into InventoryPrint and pairs them with one of
 * three fixed layouts. The sort is settled when the rows are inserted, and the job's query later
 * reads them back by rowid, so the layouts carry no order of their own. Their fields find values
 * by column name: Total and PurveyorName come from the copy, Unit from the join with Conversion.
 * The job holds only a query, so the print table must stay as filled until the job has been laid
 * out.
 */
#include "reports/InventoryReports.h"

#include "store/Database.h"
#include "store/Schema.h"
#include "store/Transaction.h"

namespace pantrio::InventoryReports {

namespace {

using namespace ReportItems;

// In the order of the tab's choices.
QString orderBy(Order order) {
    // Indexed by the enum's integer value, so the entries must keep the sequence of Order:
    // Order::Purveyor is 2 and sorts by the purveyor's key, not by its name.
    static const char* const orders[] = {"Name", "Section, Name", "Purveyor_ID, Section, Name", "Date, Name"};
    return QLatin1String(orders[int(order)]);
}

ReportDefinition inventoryList() {
    ReportDefinition report;
    report.caption = QStringLiteral("Inventory List");
    report.pageHeader = titledColumns("Inventory List", {{"Count", 0, 700, Qt::AlignRight},
                                                         {"Name", 1800},
                                                         {"Price", 5000, 900, Qt::AlignRight},
                                                         {"Total", 7200, 1200, Qt::AlignRight},
                                                         {"Section", 8600}});
    // Unit is placed twice, once after the count and once after the price, so that a row reads as
    // a count of units at a price per unit.
    report.detail.items << field("Count", 0, 0, 700, ValueFormat::Plain, Qt::AlignRight)
                        << field("Unit", 780, 0, 1000) << field("Name", 1800, 0, 3000)
                        << label("@", 4820, 0, 200)
                        << field("Price", 5000, 0, 900, ValueFormat::Money, Qt::AlignRight)
                        << field("Unit", 5980, 0, 1100)
                        << field("Total", 7200, 0, 1200, ValueFormat::Money, Qt::AlignRight)
                        << field("Section", 8600, 0, 2200);
    report.detail.height = 260;
    report.reportFooter.items << rule(7200, 60, 1200)
                              << label("Inventory Sum Total:", 4600, 120, 2500, {10, true})
                              << total(Aggregate::Sum, "Total", 7200, 120, 1200, ValueFormat::Money);
    // last() is the total just appended, so this line has to stay directly behind the items above.
    report.reportFooter.items.last().align = Qt::AlignRight;
    report.reportFooter.height = 420;
    report.pageFooter = pageNumbers();
    return report;
}

ReportDefinition purchaseList() {
    ReportDefinition report;
    report.caption = QStringLiteral("Purchase Report - Inventory");
    report.pageHeader = titledColumns(
        "Purchase List",
        {{"Name", 0}, {"Price", 3300, 1000, Qt::AlignRight}, {"Section", 6000}, {"Purveyor", 8200}});
    report.detail.items << field("Name", 0, 0, 3000) << label("@", 3040, 0, 200)
                        << field("Price", 3300, 0, 1000, ValueFormat::Money, Qt::AlignRight)
                        << field("Unit", 4400, 0, 1500) << field("Section", 6000, 0, 2100)
                        << field("PurveyorName", 8200, 0, 2600);
    report.detail.height = 260;
    report.pageFooter = pageNumbers();
    return report;
}

ReportDefinition purchaseByDay() {
    ReportDefinition report;
    report.caption = QStringLiteral("Purchase Report - Inventory");
    static const QStringList days{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    constexpr int firstDay = 6600;
    constexpr int dayWidth = 600;
    QList<Caption> captions{{"Name", 0}, {"Section", 2800}, {"Purveyor", 4700}};
    // Seven columns of 600 from 6600 end at 10800; Thu, at index 4, starts at 9000. The boxes of
    // the detail band use the same sum, which keeps them under their captions.
    for (qsizetype d = 0; d < days.size(); ++d)
        captions.append({days[d], firstDay + int(d) * dayWidth, dayWidth, Qt::AlignCenter});
    report.pageHeader = titledColumns("Purchase List", captions);
    report.detail.items << field("Name", 0, 0, 2700) << field("Section", 2800, 0, 1800)
                        << field("PurveyorName", 4700, 0, 1800);
    for (qsizetype d = 0; d < days.size(); ++d)
        report.detail.items << box(firstDay + int(d) * dayWidth, 0, dayWidth, 300);
    report.detail.height = 300;
    report.pageFooter = pageNumbers();
    return report;
}

} // namespace

PrintJob fill(Database& db, const QString& filterStatement, Kind kind, Order order) {
    const QString columns = Schema::kitchenTable(QStringLiteral("Inventory")).columnList();
    // A purveyor key of 0, or one whose purveyor is gone, names no purveyor.
    Transaction change(db);
    db.exec(QStringLiteral("DELETE FROM InventoryPrint"));
    // One column list serves both the target and the SELECT, so values and columns match by
    // position. Rounding each Total before it is stored makes the footer add what the lines show:
    // two totals of 1.004 print as 1.00 and sum to 2.00, not 2.01. The three-argument arg()
    // substitutes in a single pass, so a "%1" inside the filter statement is left alone.
    db.exec(
        QStringLiteral(
            "INSERT INTO InventoryPrint (%1, Total, PurveyorName) "
            "SELECT %1, round(Total, 2), "
            "(SELECT Purveyor.Name FROM Purveyor WHERE Purveyor.ID_Purveyor = Purveyor_ID) AS PurveyorName "
            "FROM (%2) ORDER BY %3")
            .arg(columns, filterStatement, orderBy(order)));
    change.commit();

    PrintJob job;
    job.report = kind == Kind::InventoryList  ? inventoryList()
                 : kind == Kind::PurchaseList ? purchaseList()
                                              : purchaseByDay();
    // The left join keeps an item whose Conversion_ID matches no conversion; its Unit is then
    // null.
    job.source.rows = QStringLiteral("SELECT Conversion.Unit, Conversion.ID_Conversion, InventoryPrint.* "
                                     "FROM InventoryPrint LEFT JOIN Conversion "
                                     "ON InventoryPrint.Conversion_ID = Conversion.ID_Conversion "
                                     "ORDER BY InventoryPrint.rowid");
    return job;
}

} // namespace pantrio::InventoryReports
