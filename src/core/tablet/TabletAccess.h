#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace pantrio {

class Database;

// Who may read the kitchen through its tablet server. A tablet pairs once by typing a short code the
// server shows, which lasts ten minutes, pairs one tablet and dies after a few wrong tries; it is then
// given a long random token to keep in a cookie. The program keeps only each token's SHA-256 in its
// settings file (Options.mdb), never the token, and a token can be revoked there.
class TabletAccess {
public:
    // Throws StoreError when the settings file cannot be opened.
    explicit TabletAccess(const QString& optionsPath);
    ~TabletAccess();
    TabletAccess(const TabletAccess&) = delete;
    TabletAccess& operator=(const TabletAccess&) = delete;

    struct Code {
        QString digits; // "48213390"
        QDateTime expires;
    };
    static constexpr int codeMinutes = 10;
    static constexpr int triesPerCode = 5;

    // A fresh code; the one before it no longer pairs.
    Code newCode(const QDateTime& now = QDateTime::currentDateTimeUtc());
    // The code that pairs now, if any.
    std::optional<Code> currentCode(const QDateTime& now = QDateTime::currentDateTimeUtc()) const;
    // The token of a tablet that typed the current code in time; nothing for a wrong, spent or late
    // code. `label` says which tablet it was (its browser, its address). Throws StoreError.
    std::optional<QString> pair(const QString& code, const QString& label,
                                const QDateTime& now = QDateTime::currentDateTimeUtc());
    // The token is one a tablet was given and that was not revoked.
    bool admits(const QString& token);

    struct Tablet {
        qint64 key = 0;
        QString label;
        QString pairedAt; // UTC, ISO
    };
    QList<Tablet> tablets();
    void revoke(qint64 key);

private:
    std::unique_ptr<Database> options_;
    std::optional<Code> code_;
    int wrongTries_ = 0;
};

} // namespace pantrio
