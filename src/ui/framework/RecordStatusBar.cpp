/*
 * Keeps five labels in a status bar and rewrites panels 3 and 4 from a repeating timer, so text
 * that a caller puts there lasts until the next tick at most.
 */
#include "framework/RecordStatusBar.h"

#include <QDate>
#include <QLabel>
#include <QTime>
#include <QTimer>

namespace pantrio {

RecordStatusBar::RecordStatusBar(QWidget* parent)
    : QStatusBar(parent) {
    setObjectName("sbStatus");
    for (int i = 0; i < 5; ++i) {
        auto* panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("sbStatusPanel%1").arg(i + 1));
        // The first two panels stretch by 3 and the others by 1, so those two share six ninths of
        // the stretch.
        addWidget(panel, i < 2 ? 3 : 1);
        panels_ << panel;
    }
    // A quarter-minute tick keeps the minute shown close enough to the clock's.
    auto* clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, &RecordStatusBar::showClock);
    clock->start(15000);
    showClock();
}

void RecordStatusBar::setPanel(int panel, const QString& text) {
    panels_[panel - 1]->setText(text);
}

QString RecordStatusBar::panel(int panel) const {
    return panels_[panel - 1]->text();
}

void RecordStatusBar::showClock() {
    setPanel(3, QTime::currentTime().toString("h:mm AP"));
    setPanel(4, QDate::currentDate().toString("M/d/yyyy"));
}

} // namespace pantrio
