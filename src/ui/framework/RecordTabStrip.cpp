#include "framework/RecordTabStrip.h"

#include <QScrollArea>
#include <QShortcut>
#include <QStyle>
#include <QTabBar>

namespace pantrio {

namespace {

// A page scrolls when the window is smaller than it, so that on a small or scaled screen the window
// still fits, with its totals and status bar in sight, rather than growing past the screen's edge.
QWidget* scrolling(QWidget* page) {
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(page);
    return area;
}

} // namespace

RecordTabStrip::RecordTabStrip(const QString& name, std::function<void(int)> showTip, QWidget* parent)
    : QTabWidget(parent)
    , showTip_(std::move(showTip)) {
    setObjectName(name);
    connect(this, &QTabWidget::currentChanged, this, &RecordTabStrip::select);
}

void RecordTabStrip::addIndexTab(const Tab& tab) {
    tabs_.append(tab);
    addTab(scrolling(tab.page), tab.caption);
}

void RecordTabStrip::addRecordTab(const Tab& tab) {
    ++recordTabs_;
    tabs_.append(tab);
    addTab(scrolling(tab.page), tab.caption);
}

void RecordTabStrip::addSetTab(const Tab& tab) {
    tabs_.append(tab);
    addTab(scrolling(tab.page), tab.caption);
}

QSize RecordTabStrip::sizeHint() const {
    // The pages' own wishes, not their scroll areas': where the screen has room a window opens with
    // nothing to scroll.
    QSize pages;
    for (const Tab& tab : tabs_)
        pages = pages.expandedTo(tab.page->sizeHint().expandedTo(tab.page->minimumSizeHint()));
    const int frame = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) + 4;
    return QTabWidget::sizeHint().expandedTo(pages + QSize(frame, tabBar()->sizeHint().height() + frame));
}

QWidget* RecordTabStrip::page(int index) const {
    return index >= 0 && index < tabs_.size() ? tabs_[index].page : nullptr;
}

void RecordTabStrip::showPage(QWidget* page) {
    for (int index = 0; index < tabs_.size(); ++index)
        if (tabs_[index].page == page)
            setCurrentIndex(index);
}

void RecordTabStrip::withdraw(QWidget* page) {
    for (int index = 0; index < tabs_.size(); ++index)
        if (tabs_[index].page == page) {
            if (isRecordTab(index))
                --recordTabs_;
            QWidget* area = widget(index);
            tabs_.removeAt(index);
            removeTab(index);
            area->hide();
            return;
        }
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
