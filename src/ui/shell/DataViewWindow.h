#pragma once

#include <QDialog>

class QStatusBar;
class QTabWidget;
class QTreeView;

namespace pantrio {

struct AppContext;
class DataViewModel;

// "Data View": every record of the six record tables, tab by tab, for deleting in quantity.
class DataViewWindow : public QDialog {
    Q_OBJECT
public:
    explicit DataViewWindow(AppContext& context, QWidget* parent = nullptr);

    void deleteRecords();

private:
    void fill(int tab);

    AppContext& context_;
    QTabWidget* tabs_ = nullptr;
    QList<QTreeView*> lists_;
    QList<DataViewModel*> models_;
    QStatusBar* status_ = nullptr;
};

} // namespace pantrio
