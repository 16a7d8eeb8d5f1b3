#pragma once

#include <QString>
#include <QTextStream>

#include <cstdio>

// What every pantrio-cli command writes on standard error when it fails: one line, its own.
inline void fail(const QString& text) {
    QTextStream(stderr) << "pantrio-cli: " << text << "\n";
}
