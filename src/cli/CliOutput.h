#pragma once

#include <QString>
#include <QTextStream>

#include <cstdio>

// What every pantrio-cli command writes on standard error when it fails: one line, its own.
inline void fail(const QString& text) {
    QTextStream(stderr) << "pantrio-cli: " << text << "\n";
}

// A command's --help: its usage on standard output, 0 once it was written whole.
inline int printUsage(const char* usage) {
    QTextStream out(stdout);
    out << usage;
    out.flush();
    return out.status() == QTextStream::Ok && std::fflush(stdout) == 0 ? 0 : 1;
}
