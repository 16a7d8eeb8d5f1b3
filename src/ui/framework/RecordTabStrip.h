#pragma once

#include <QTabWidget>

#include <functional>

namespace pantrio {

// The tab strip of a record window: the index first, then the record tabs that show the current
// record, then the tabs that work on the whole record set (Sort/Filter, Print, Options). Selecting a
// tab runs what the tab needs on showing, then shows its helpful tip and focuses its first control.
class RecordTabStrip : public QTabWidget {
    Q_OBJECT
public:
    struct Tab {
        QWidget* page = nullptr;
        QString caption;
        int tip = 0;                 // 0 for none
        QWidget* focus = nullptr;    // takes the focus when the tab is selected
        std::function<void()> shown; // runs when the tab is selected, before its tip
        // Runs first; false (a new record that could not be saved) leaves the tab without its work
        // and its tip.
        std::function<bool()> ready = {};
    };

    RecordTabStrip(const QString& name, std::function<void(int tip)> showTip, QWidget* parent = nullptr);

    void addIndexTab(const Tab& tab);
    void addRecordTab(const Tab& tab);
    void addSetTab(const Tab& tab);
    // Ctrl+1 to Ctrl+9 select the tabs that are enabled, for the window the strip sits in.
    void addShortcuts(QWidget* window);

    QSize sizeHint() const override;
    // A tab's page as it was added (the strip shows it in a scroll area of its own).
    QWidget* page(int index) const;
    QWidget* currentPage() const { return page(currentIndex()); }
    void showPage(QWidget* page);
    // Takes a tab out of the strip for good (a login's role may not see it); its page stays the
    // window's, hidden.
    void withdraw(QWidget* page);

    int recordTabCount() const { return recordTabs_; }
    bool isRecordTab(int index) const { return index >= 1 && index <= recordTabs_; }
    // Record tabs need a record to show; while one is being edited the set tabs are out of reach. A
    // selected tab that goes out of reach gives way to the record's tab, or to the index.
    void enableFor(bool hasRecord, bool browsing);
    // While a window loads, selecting tabs shows no tips and moves no focus.
    void setQuiet(bool quiet) { quiet_ = quiet; }

private:
    void select(int index);

    std::function<void(int)> showTip_;
    QList<Tab> tabs_;
    int recordTabs_ = 0;
    bool quiet_ = true;
};

} // namespace pantrio
