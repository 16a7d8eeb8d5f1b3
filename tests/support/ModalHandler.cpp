/*
 * Polls for the active modal window from a timer, which keeps firing inside the event loop of a
 * dialog's exec().
 */
#include "support/ModalHandler.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace pantrio {

void onNextModal(const QString& objectName, std::function<void(QWidget*)> handler) {
    auto* timer = new QTimer;
    auto attempts = std::make_shared<int>(0);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, attempts, objectName, handler] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == objectName && modal->isVisible()) {
            // Stopped before the handler runs, since the handler may open another dialog whose
            // event loop would fire this timer again.
            timer->stop();
            timer->deleteLater();
            handler(modal);
        } else if (++*attempts > 300) {
            // 300 misses at 10 ms apart give about three seconds.
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal window " << objectName.toStdString() << " appeared";
        }
    });
    timer->start();
}

} // namespace pantrio
