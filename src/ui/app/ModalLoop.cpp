/*
 * Counts nested modal runs in one depth shared by the program and holds back work that must wait
 * for the outermost to end. Both exec() functions hold a Run, whose destructor starts the work
 * queued by afterRuns().
 */
#include "app/ModalLoop.h"

#include "app/AccessibleNames.h"

#include <QDialog>
#include <QEventLoop>
#include <QList>
#include <QPointer>

namespace pantrio::ModalLoop {

namespace {

struct Pending {
    QPointer<QObject> context;
    std::function<void()> then;
};

int depth = 0;
QList<Pending> pending;

// Counts a run for as long as it lasts, and when the outermost ends, does what waited for it.
class Run {
public:
    Run() { ++depth; }
    ~Run() {
        if (--depth > 0)
            return;
        // The queue is emptied before the first callback, so one that starts another modal run,
        // whose end comes back here, cannot run the same entries twice.
        const QList<Pending> due = std::exchange(pending, {});
        for (const Pending& p : due)
            if (p.context)
                p.then();
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;
};

} // namespace

int exec(QDialog& dialog) {
    AccessibleNames::complete(&dialog);
    const Run run;
    return dialog.exec();
}

void exec(QEventLoop& loop) {
    const Run run;
    loop.exec();
}

void endDialogsOf(QWidget* window) {
    for (QDialog* dialog : window->findChildren<QDialog*>())
        if (dialog->isVisible())
            dialog->reject();
}

bool isRunning() {
    return depth > 0;
}

void afterRuns(QObject* context, std::function<void()> then) {
    if (depth == 0) {
        then();
        return;
    }
    pending.append({context, std::move(then)});
}

} // namespace pantrio::ModalLoop
