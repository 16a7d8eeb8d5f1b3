/*
 * Answers file requests with QFileDialog's static functions, which block until the user decides
 * and return a null string on cancel.
 */
#include "framework/FileDialogs.h"

#include <QFileDialog>

namespace pantrio {

QString QtFileDialogs::openFileName(QWidget* parent, const QString& caption, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

QString QtFileDialogs::saveFileName(QWidget* parent, const QString& caption, const QString& filter) {
    return QFileDialog::getSaveFileName(parent, caption, QString(), filter);
}

} // namespace pantrio
