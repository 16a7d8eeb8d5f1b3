/*
 * Makes text fit for a terminal, writes it and tells whether it got there. fail and LineWriter
 * pass their text through terminalText, while print writes what it is given unescaped.
 */
#include "CliOutput.h"

#include <QTextStream>

#include <cstdio>

namespace pantrio::cli {

QString terminalText(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        // Two ranges are escaped, 0x00 to 0x1f except the line break, and 0x7f to 0x9f: a tab
        // becomes \x09.
        if (code != u'\n' && (code < 0x20 || (code >= 0x7f && code < 0xa0)))
            shown += QStringLiteral("\\x%1").arg(code, 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

void fail(const QString& text) {
    QTextStream(stderr) << "pantrio-cli: " << terminalText(text) << "\n";
}

void keepToolkitRemarksOffStderr() {
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            fail(message);
    });
}

bool print(const QString& text) {
    QTextStream out(stdout);
    out << text;
    out.flush();
    return out.status() == QTextStream::Ok && std::fflush(stdout) == 0;
}

void LineWriter::line(const QString& text) {
    pending_ += terminalText(text);
    pending_ += u'\n';
    if (pending_.size() > (1 << 16))
        flush();
}

bool LineWriter::flush() {
    if (!pending_.isEmpty()) {
        // print stands first so that it runs even after an earlier failure; once false, ok_ stays
        // false.
        ok_ = print(pending_) && ok_;
        pending_.clear();
    }
    return ok_;
}

int printUsage(const QString& usage) {
    return print(usage) ? 0 : 1;
}

} // namespace pantrio::cli
