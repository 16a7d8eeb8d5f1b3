#pragma once

#include <QGroupBox>

class QPushButton;
class QSpinBox;

namespace pantrio {

struct AppContext;
class ReportList;

// The Data Utility's backups: the copies in the data directory's Backups folder with when they were
// made and how big they are, "Back Up Now", "Restore..." of the chosen one, and how many of the
// program's own copies stay.
class BackupsPanel : public QGroupBox {
    Q_OBJECT
public:
    BackupsPanel(AppContext& context, QWidget* parent);

    void backUpNow();
    void restoreChosen();

private:
    // The program's own windows hold the kitchen open: each is closed as Ctrl on Exit closes it
    // (asking to save what was changed), so that only another program's hold stops a restore. False
    // when one stays open.
    bool closeTheProgramsWindows();
    void refill();
    void keep();

    AppContext& context_;
    ReportList* backups_ = nullptr;
    QPushButton* backUp_ = nullptr;
    QPushButton* restore_ = nullptr;
    QSpinBox* days_ = nullptr;
    QSpinBox* weeks_ = nullptr;
};

} // namespace pantrio
