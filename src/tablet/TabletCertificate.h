#pragma once

#include <QSslCertificate>
#include <QSslKey>
#include <QString>

namespace pantrio {

// The certificate the tablet server speaks HTTPS with beyond the loopback: one the kitchen gives, or one
// the program makes itself on first use and keeps in the program directory (the key readable by its
// owner alone). A tablet that trusts it once sees the same fingerprint each time.
struct TabletCertificate {
    QSslCertificate certificate;
    QSslKey key;

    // The kitchen's own files (PEM). Throws StoreError naming the file that cannot be read.
    static TabletCertificate fromFiles(const QString& certificatePath, const QString& keyPath);
    // The program's own in `programDir`, made there when it has none yet. Throws StoreError.
    static TabletCertificate ownIn(const QString& programDir);

    // "AB:12:…": the SHA-256 of the certificate, as a browser shows it.
    QString fingerprint() const;
};

} // namespace pantrio
