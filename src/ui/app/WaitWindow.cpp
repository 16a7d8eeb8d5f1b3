/*
 * Shows a frameless notice with the busy cursor while another window loads. It goes away by
 * itself, either at the first paint of the window given to closeWhenPainted() or when it loses
 * activation.
 */
#include "app/WaitWindow.h"

#include "app/ProductLabels.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace pantrio {

WaitWindow::WaitWindow(const QString& text)
    : QDialog(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmWait"));
    // Closing deletes the object, so it must be created with new and not used after it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    // Otherwise closing this notice while no other window is visible could end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(ProductLabels::productTitle());

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(24, 20, 28, 20);
    layout->setSpacing(18);
    layout->addWidget(ProductLabels::logo(this, 64), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->addWidget(
        ProductLabels::heading(this, QStringLiteral("lblProductName"), ProductLabels::productTitle(), 1.6));
    texts->addWidget(ProductLabels::label(this, QStringLiteral("lblVersion"), ProductLabels::shortVersion()));
    texts->addSpacing(8);
    message_ = ProductLabels::label(this, QStringLiteral("Label1"), text);
    texts->addWidget(message_);
    layout->addLayout(texts);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#frmWait { border: 1px solid palette(dark); }"));

    // Override cursors form a stack in Qt, so this push needs exactly the one restore in the
    // destructor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitWindow::~WaitWindow() {
    QApplication::restoreOverrideCursor();
}

void WaitWindow::setText(const QString& text) {
    message_->setText(text);
}

void WaitWindow::closeWhenPainted(QWidget* opened) {
    if (opened)
        opened->installEventFilter(this);
}

// The filter removes itself at the first paint and passes the event on, so the opened window still
// draws. close() defers the deletion to the event loop, so the base call is still valid.
bool WaitWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        close();
    }
    return QDialog::eventFilter(watched, event);
}

void WaitWindow::changeEvent(QEvent* event) {
    // The visibility test skips activation changes that arrive while the notice is hidden or
    // already closed.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        close();
    QDialog::changeEvent(event);
}

void WaitWindow::paintEvent(QPaintEvent* event) {
    // A window that loads for long may have changed the cursor; waiting means the busy cursor.
    if (QApplication::overrideCursor() && QApplication::overrideCursor()->shape() != Qt::WaitCursor)
        QApplication::changeOverrideCursor(Qt::WaitCursor);
    QDialog::paintEvent(event);
}

} // namespace pantrio
