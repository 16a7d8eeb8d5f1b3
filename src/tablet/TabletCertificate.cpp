/*
 * Supplies the certificate and private key for the tablet server, either from given PEM files or
 * from a self-signed pair kept in the program directory. ownIn() has the pair made with OpenSSL
 * when it is not there, writes it to disk and then loads it through fromFiles(), so a new pair and
 * a stored one take the same path into Qt's types. Failures to read, make or encode the pair are
 * thrown as StoreError. fingerprint() gives the loaded certificate in a form people can compare.
 */
#include "tablet/TabletCertificate.h"

#include "store/AtomicFile.h"
#include "store/StoreError.h"

#include <QDir>
#include <QFile>
#include <QHostInfo>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <functional>
#include <memory>

namespace pantrio {

namespace {

// ownIn() finds an existing pair by these names alone, so changing one makes it create a new
// certificate with another fingerprint.
const char* const certificateFile = "tablet-certificate.pem";
const char* const keyFile = "tablet-key.pem";

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw StoreError(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    return file.readAll();
}

// The free function is a template argument, so the pointers below carry no extra data. It must
// return void, which is why memory BIOs use BIO_free_all: BIO_free returns an int.
template <typename T, void (*Free)(T*)> struct Freed {
    void operator()(T* p) const { Free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Freed<EVP_PKEY, EVP_PKEY_free>>;
using Certificate = std::unique_ptr<X509, Freed<X509, X509_free>>;
using Memory = std::unique_ptr<BIO, Freed<BIO, BIO_free_all>>;

// Runs one of OpenSSL's PEM writers against a memory buffer; any result but 1 counts as failure.
QByteArray written(const std::function<int(BIO*)>& write) {
    Memory bio(BIO_new(BIO_s_mem()));
    if (!bio || write(bio.get()) != 1)
        throw StoreError(QStringLiteral("The tablet server's certificate could not be written out."));
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    // `data` points into the BIO's own memory, which is freed on return, so the bytes are copied
    // here.
    return QByteArray(data, int(size));
}

// A P-256 key and a certificate for it, signed by itself, naming this computer, good for ten years.
QPair<QByteArray, QByteArray> madeCertificate() {
    const auto failed = [] {
        return StoreError(QStringLiteral("The tablet server's certificate could not be made."));
    };
    Key key(EVP_EC_gen("P-256"));
    Certificate certificate(X509_new());
    if (!key || !certificate)
        throw failed();
    // The field counts from zero, so 2 means X.509 version 3, the one that allows the extension
    // added below.
    X509_set_version(certificate.get(), 2);
    // Random, so that a certificate made again under the same issuer name does not repeat the
    // earlier serial number.
    unsigned char serial[16];
    if (RAND_bytes(serial, sizeof serial) != 1)
        throw failed();
    serial[0] &= 0x7f; // a positive number
    BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate.get()));
    BN_free(number);
    // Starts an hour in the past, so a tablet whose clock runs a little slow does not reject a new
    // certificate as not yet valid.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -60 * 60);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 10L * 365 * 24 * 60 * 60);
    X509_set_pubkey(certificate.get(), key.get());
    // A common name may have at most 64 characters; 60 bytes stays within that.
    const QByteArray host = QHostInfo::localHostName().toUtf8().left(60);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(host.constData()), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>("Pantrio tablets"), -1, -1, 0);
    // Issuer and subject are the same, as self-signing requires. The name is copied, so both
    // entries must be in it by now.
    X509_set_issuer_name(certificate.get(), name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate.get(), certificate.get(), nullptr, nullptr, 0);
    const QByteArray names = "DNS:" + host + ",DNS:localhost,IP:127.0.0.1";
    X509_EXTENSION* alternative =
        X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, names.constData());
    if (!alternative)
        throw failed();
    // The certificate takes a copy, so the extension still has to be freed here.
    X509_add_ext(certificate.get(), alternative, -1);
    X509_EXTENSION_free(alternative);
    // Signing comes last because the signature covers all the fields set above; a later change
    // would invalidate it.
    if (X509_sign(certificate.get(), key.get(), EVP_sha256()) == 0)
        throw failed();
    return {written([&](BIO* bio) { return PEM_write_bio_X509(bio, certificate.get()); }),
            written([&](BIO* bio) {
                // Written without a cipher or pass phrase, because fromFiles() supplies none when
                // it reads the key.
                return PEM_write_bio_PrivateKey(bio, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
            })};
}

} // namespace

TabletCertificate TabletCertificate::fromFiles(const QString& certificatePath, const QString& keyPath) {
    TabletCertificate own{QSslCertificate(readFile(certificatePath), QSsl::Pem), {}};
    if (own.certificate.isNull())
        throw StoreError(QStringLiteral("%1 holds no certificate (PEM).").arg(certificatePath));
    const QByteArray key = readFile(keyPath);
    // QSslKey has to be told the algorithm and is null when the data does not fit it, so each is
    // tried in turn. The program's own keys are elliptic-curve and match at once; RSA serves for
    // files from elsewhere.
    for (QSsl::KeyAlgorithm algorithm : {QSsl::Ec, QSsl::Rsa}) {
        own.key = QSslKey(key, algorithm, QSsl::Pem);
        if (!own.key.isNull())
            return own;
    }
    throw StoreError(QStringLiteral("%1 holds no private key (PEM) without a pass phrase.").arg(keyPath));
}

TabletCertificate TabletCertificate::ownIn(const QString& programDir) {
    const QDir dir(programDir);
    const QString certificatePath = dir.filePath(QLatin1String(certificateFile));
    const QString keyPath = dir.filePath(QLatin1String(keyFile));
    // If either file is missing, both are made anew, since a certificate fits only the key it was
    // made for. That also covers a stop between the two writes: the next call finds no certificate
    // and starts over.
    if (!QFile::exists(certificatePath) || !QFile::exists(keyPath)) {
        const auto [certificate, key] = madeCertificate();
        // The key first, and only for its owner: a certificate without its key would be no use.
        writeFileAtomically(keyPath, key);
        QFile::setPermissions(keyPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        writeFileAtomically(certificatePath, certificate);
    }
    return fromFiles(certificatePath, keyPath);
}

// The 32 bytes of the SHA-256 digest become 64 hexadecimal digits, then 32 pairs: bytes 0x0a and
// 0xff read "0A:FF".
QString TabletCertificate::fingerprint() const {
    const QByteArray digest = certificate.digest(QCryptographicHash::Sha256).toHex().toUpper();
    QStringList pairs;
    for (qsizetype i = 0; i < digest.size(); i += 2)
        pairs << QString::fromLatin1(digest.mid(i, 2));
    return pairs.join(QLatin1Char(':'));
}

} // namespace pantrio
