/*
 * Pairs tablets by a one-time code and afterwards knows each by its token. The current code and
 * its count of wrong tries live in memory only, so a pending code ends with this object, while
 * pairings are rows of TabletToken and outlast it. pair() stores the digest of a new token, and
 * admits() looks for the digest of the token it is shown.
 */
#include "tablet/TabletAccess.h"

#include "store/Database.h"
#include "store/Statement.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace pantrio {

namespace {

// Has to give the same result for the same token, since admits() finds a tablet by equality;
// another hash or encoding here would shut out the tablets already paired.
QString digest(const QString& token) {
    return QString::fromLatin1(QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// 32 bytes are filled as 8 quint32 and come out as 43 characters of URL-safe Base64, without the
// closing "=".
QString randomToken() {
    QByteArray bytes(32, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    return QString::fromLatin1(
        bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

} // namespace

TabletAccess::TabletAccess(const QString& optionsPath)
    : options_(std::make_unique<Database>(Database::open(optionsPath, QStringLiteral("settings file")))) {
    options_->exec(
        QStringLiteral("CREATE TABLE IF NOT EXISTS TabletToken (ID_TabletToken INTEGER PRIMARY KEY "
                       "AUTOINCREMENT, Label TEXT, TokenHash TEXT NOT NULL UNIQUE, PairedAt TEXT) STRICT"));
}

TabletAccess::~TabletAccess() = default;

TabletAccess::Code TabletAccess::newCode(const QDateTime& now) {
    // The bound is exclusive, so 99999999 is the highest; 42 becomes "00000042".
    const quint32 number = QRandomGenerator::system()->bounded(100'000'000U);
    code_ = Code{QStringLiteral("%1").arg(number, 8, 10, QLatin1Char('0')), now.addSecs(codeMinutes * 60)};
    wrongTries_ = 0;
    return *code_;
}

std::optional<TabletAccess::Code> TabletAccess::currentCode(const QDateTime& now) const {
    if (code_ && now < code_->expires)
        return code_;
    return std::nullopt;
}

std::optional<QString> TabletAccess::pair(const QString& code, const QString& label, const QDateTime& now) {
    if (!currentCode(now))
        return std::nullopt;
    QString typed = code;
    typed.remove(QLatin1Char(' '));
    if (typed != code_->digits) {
        // Guessing a code of eight digits in a few tries is hopeless; past them the code is spent.
        if (++wrongTries_ >= triesPerCode)
            code_.reset();
        return std::nullopt;
    }
    // Spent before the row is written: if the insert throws, pairing needs a new code.
    code_.reset();
    const QString token = randomToken();
    options_->prepare(QStringLiteral("INSERT INTO TabletToken (Label, TokenHash, PairedAt) VALUES (?, ?, ?)"))
        .bindAll({label.left(200), digest(token), now.toUTC().toString(Qt::ISODate)})
        .execute();
    return token;
}

bool TabletAccess::admits(const QString& token) {
    if (token.isEmpty())
        return false;
    Statement known = options_->prepare(QStringLiteral("SELECT 1 FROM TabletToken WHERE TokenHash = ?"));
    known.bind(1, digest(token));
    return known.step();
}

QList<TabletAccess::Tablet> TabletAccess::tablets() {
    Statement rows = options_->prepare(
        QStringLiteral("SELECT ID_TabletToken, Label, PairedAt FROM TabletToken ORDER BY ID_TabletToken"));
    QList<Tablet> found;
    while (rows.step())
        found.append({rows.integer(0), rows.text(1), rows.text(2)});
    return found;
}

void TabletAccess::revoke(qint64 key) {
    options_->prepare(QStringLiteral("DELETE FROM TabletToken WHERE ID_TabletToken = ?"))
        .bindAll({key})
        .execute();
}

} // namespace pantrio
