#pragma once

#include <QDialog>

class QStatusBar;

namespace pantrio {

struct AppContext;

// "Data Utility": the maintenance corner of the switchboard. Deleting records in quantity, compacting
// the kitchen database, choosing the data directory, and the backups (BackupsPanel). It blocks the other
// windows while it is open, as a modal window does, without holding up the caller.
class DataUtilityWindow : public QDialog {
    Q_OBJECT
public:
    explicit DataUtilityWindow(AppContext& context, QWidget* parent = nullptr);

    void openDataView();
    void compactDatabase();
    void chooseDataDirectory();

private:
    AppContext& context_;
    QStatusBar* status_ = nullptr;
};

} // namespace pantrio
