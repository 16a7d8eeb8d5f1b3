#pragma once

#include "costing/MenuEngineering.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;

namespace pantrio {

struct AppContext;
class Database;
class MenuEngineeringChart;
class ReportList;

// "Menu Engineering": a menu's dishes over some days of sales, each with what it sold and earns and
// its class, and the four-quadrant chart of them. The days start on the last week of sales; Show
// works out the days typed. Prints, and writes PDF.
class MenuEngineeringWindow : public QDialog {
    Q_OBJECT
public:
    MenuEngineeringWindow(AppContext& context, Database& db, qint64 menuKey, const QString& menuName,
                          QWidget* parent);

    void showDays();

private:
    void printTo(const QString& pdfPath);

    AppContext& context_;
    Database& db_;
    qint64 menuKey_;
    QString menuName_;
    QLineEdit* from_ = nullptr;
    QLineEdit* to_ = nullptr;
    QLabel* summary_ = nullptr;
    ReportList* dishes_ = nullptr;
    MenuEngineeringChart* chart_ = nullptr;
    std::optional<EngineeredMenu> menu_;
    QDate shownFrom_, shownTo_;
};

} // namespace pantrio
