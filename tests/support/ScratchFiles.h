#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace pantrio {

// A file a test hands to a window, as a user would pick it: written whole, or the test fails.
inline QString writeScratchFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
    return path;
}

// A price list of Harbor Produce Co. with one row the sample kitchen takes: flour at $0.50 a pound.
inline const QByteArray flourPriceList = "SKU,Description,Unit,Price\nS-101,Flour,pound,0.50\n";

} // namespace pantrio
