#pragma once

#include <QStatusBar>

class QLabel;

namespace pantrio {

// The five panels under a record window: the record or the running operation, the sort order or the
// running load or save, the time, the date, and whether a filter is on.
class RecordStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit RecordStatusBar(QWidget* parent = nullptr);

    // Panels count from 1, as the user reads them.
    void setPanel(int panel, const QString& text);
    QString panel(int panel) const;

private:
    void showClock();

    QList<QLabel*> panels_;
};

} // namespace pantrio
