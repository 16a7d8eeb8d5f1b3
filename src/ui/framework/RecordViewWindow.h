#pragma once

#include <QDialog>

class QLabel;

namespace pantrio {

// A small read-only window that shows a few fields of the record another window is on, for a
// glance while working elsewhere; it follows that window's moves.
class RecordViewWindow : public QDialog {
    Q_OBJECT
public:
    RecordViewWindow(const QString& objectName, const QString& title, const QStringList& captions,
                     QWidget* parent = nullptr);

protected:
    // The values in the order of the captions; missing ones show empty.
    void showValues(const QString& name, const QStringList& values);

private:
    QLabel* name_ = nullptr;
    QList<QLabel*> values_;
};

} // namespace pantrio
