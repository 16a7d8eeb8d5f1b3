/*
 * Holds a Tab description beside each page, in the same order, and runs the description's work
 * when its page becomes current. Positions carry the meaning: 0 is the index, 1 to recordTabs_ are
 * the record tabs and the rest are set tabs, so pages have to be added in that order. Nothing runs
 * until setQuiet(false), because the strip starts quiet.
 */
#include "framework/RecordTabStrip.h"

#include <QShortcut>

namespace pantrio {

RecordTabStrip::RecordTabStrip(const QString& name, std::function<void(int)> showTip, QWidget* parent)
    : QTabWidget(parent)
    , showTip_(std::move(showTip)) {
    setObjectName(name);
    connect(this, &QTabWidget::currentChanged, this, &RecordTabStrip::select);
}

void RecordTabStrip::addIndexTab(const Tab& tab) {
    // Listed before addTab(), which can signal a new current page at once; select() then finds the
    // entry.
    tabs_.append(tab);
    addTab(tab.page, tab.caption);
}

void RecordTabStrip::addRecordTab(const Tab& tab) {
    ++recordTabs_;
    tabs_.append(tab);
    addTab(tab.page, tab.caption);
}

void RecordTabStrip::addSetTab(const Tab& tab) {
    tabs_.append(tab);
    addTab(tab.page, tab.caption);
}

void RecordTabStrip::addShortcuts(QWidget* window) {
    for (int tab = 0; tab < count() && tab < 9; ++tab)
        new QShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + tab)), window, [this, tab] {
            if (isTabEnabled(tab))
                setCurrentIndex(tab);
        });
}

void RecordTabStrip::enableFor(bool hasRecord, bool browsing) {
    // Left to itself the strip would move to a neighbour, whose work on showing (saving a new
    // record, say) would run on a record it was never meant for.
    const int current = currentIndex();
    if (current > 0 && !(isRecordTab(current) ? hasRecord : browsing))
        setCurrentIndex(hasRecord ? 1 : 0);
    // Starting at 1 leaves the index reachable in every state.
    for (int tab = 1; tab < count(); ++tab)
        setTabEnabled(tab, isRecordTab(tab) ? hasRecord : browsing);
}

void RecordTabStrip::select(int index) {
    if (quiet_ || index < 0 || index >= tabs_.size())
        return;
    const Tab& tab = tabs_[index];
    if (tab.ready && !tab.ready())
        return;
    if (tab.shown)
        tab.shown();
    if (tab.tip > 0)
        showTip_(tab.tip);
    if (tab.focus)
        tab.focus->setFocus();
}

} // namespace pantrio
