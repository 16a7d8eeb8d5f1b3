#pragma once

#include <QWidget>

class QCheckBox;
class QRadioButton;

namespace pantrio {

struct AppContext;
class DataDirectoryFrame;

// The Options tab every record window ends with: what to do with a window when it opens another,
// which filters are remembered across restarts (not in the Purveyor window, which has none), helpful
// tips on or off, and the data directory. Every choice is written to the Options record at once.
class RecordOptionsTab : public QWidget {
    Q_OBJECT
public:
    RecordOptionsTab(AppContext& context, bool withRememberedFilters, QWidget* parent = nullptr);

    // Shows the settings as they are now; run whenever the tab is selected.
    void load();

private:
    void chooseWindowOption(int index);
    void rememberFilter(int kindIndex, bool on);

    AppContext& context_;
    QList<QRadioButton*> windowOptions_;
    QList<QCheckBox*> rememberFilters_;
    DataDirectoryFrame* dataDirectory_ = nullptr;
};

} // namespace pantrio
